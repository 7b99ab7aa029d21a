#pragma once

// What a command wrote, captured through temporary files, for the tests that
// run the binary's commands in-process.

#include <cstdio>
#include <string>

namespace lf::test {

struct Output {
    int status = 0;
    std::string out, err;
};

// Reads the whole temporary file from its start and closes it.
inline std::string ReadAll(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

}  // namespace lf::test
