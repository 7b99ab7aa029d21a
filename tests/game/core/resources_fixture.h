/*
 * Gives the core tests a common starting point: paths to shipped and fixture files, and a base
 * fixture that resets the process-wide store, event lists and clock around each test. Fixtures
 * that override SetUp or TearDown must call the base versions, or state leaks between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"

namespace lf::testing {

// LF_ASSET_DIR and LF_FIXTURE_DIR must be defined by the build as string literals.
inline std::string AssetPath(const std::string& relative) { return std::string(LF_ASSET_DIR) + "/" + relative; }
inline std::string CatalogPath(const std::string& name) { return AssetPath("catalogs/" + name); }
inline std::string FixturePath(const std::string& relative) { return std::string(LF_FIXTURE_DIR) + "/" + relative; }

// A fresh in-memory store, empty event lists and a frozen clock for every test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        EventController::ClearAll();
        Clock::SetNow(*Clock::Make(2024, 3, 10, 12, 0, 0));
    }
    void TearDown() override {
        // Drops handlers that may still refer to the finished test's objects.
        EventController::ClearAll();
        Clock::UseSystem();
        Store::Install(std::make_unique<MemoryStore>());
    }

    // A scratch file for malformed-catalog cases; removed with the test's folder.
    std::string WriteTemp(const std::string& name, const std::string& text) {
        // The folder is made on first use and shared by later calls in the same test.
        if (_dir.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string tag = std::string(info->test_suite_name()) + "_" + info->name();
            // Names of parameterised tests contain slashes, which would otherwise act as path
            // separators.
            for (char& c : tag)
                if (c == '/') c = '_';
            _dir = (std::filesystem::temp_directory_path() / ("lf_" + std::to_string(::getpid()) + "_" + tag)).string();
            std::filesystem::create_directories(_dir);
        }
        std::string path = _dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    ~CoreTest() override {
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }

private:
    std::string _dir;
};

}  // namespace lf::testing
