#pragma once

// What a command wrote, captured through temporary files, for the tests that
// run the binary's commands in-process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UiCommand.h"
#include "engine/app/CommandLine.h"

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

// Runs a command in-process on ARGS (its own word first), capturing what it
// writes. A refused command line fails the calling test and gives status 2.
using Command = int (*)(const CommandLine&, std::FILE*, std::FILE*);
inline Output RunCommand(Command command, const std::vector<std::string>& args) {
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    EXPECT_TRUE(cl) << error;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Output o;
    o.status = cl ? command(*cl, out, err) : 2;
    o.out = ReadAll(out);
    o.err = ReadAll(err);
    return o;
}

// Runs `lanternfall ui ARGS` in-process (ARGS without the word "ui") and
// returns its report. A refused command line or a failed run fails the
// calling test and gives an empty object.
inline nlohmann::json UiReport(std::vector<std::string> args) {
    args.insert(args.begin(), "ui");
    const Output o = RunCommand(RunUiCommand, args);
    EXPECT_EQ(o.status, 0) << o.err;
    return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json::object();
}

// A fresh folder for the running test: its name holds the process id, so the
// same test run at once from another build tree (or worktree) never shares
// it. Slashes of parameterised names become underscores.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace lf::test
