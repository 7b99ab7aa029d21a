#include <malloc.h>

#include <string>
#include <vector>

#include "app/Cli.h"

int main(int argc, char** argv) {
    // Pixel buffers come and go in megabytes (a raster per zoom step, then dropped). glibc raises
    // its mmap threshold past every such buffer freed, after which they land in the heap and stay
    // resident as free space; a fixed threshold hands each one back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    return lf::RunCli(args);
}
