// The level reader: a level is accepted whole or refused with one line naming the file.
#include <cstdlib>

#include "game/board/LevelFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto level = lf::ParseLevelFile(lf::fuzz::Text(data, size), "fuzz.json", error);
    if (level) {
        (void)lf::DesignProblems(*level);
        (void)level->Hero();
    } else if (error.rfind("fuzz.json:", 0) != 0 || error.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
