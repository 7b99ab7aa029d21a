#include <gtest/gtest.h>

#include "engine/net/LoggableAddress.h"

namespace lf {
namespace {

struct Case {
    const char* url;
    const char* logged;
};

class LoggableAddressTest : public ::testing::TestWithParam<Case> {};

TEST_P(LoggableAddressTest, KeepsNoSecret) { EXPECT_EQ(LoggableAddress(GetParam().url), GetParam().logged); }

INSTANTIATE_TEST_SUITE_P(
    Urls, LoggableAddressTest,
    ::testing::Values(Case{"http://player:secret@ads.example/config?token=abc", "http://ads.example/config"},
                      Case{"http://player@ads.example/config", "http://ads.example/config"},
                      Case{"https://u:p@host:8080", "https://host:8080"},
                      Case{"https://host/a@b/c", "https://host/a@b/c"},
                      Case{"http://host/path#frag", "http://host/path"},
                      Case{"http://a:b@c@host/x", "http://host/x"},
                      Case{"http://127.0.0.1:5000/ads", "http://127.0.0.1:5000/ads"}));

}  // namespace
}  // namespace lf
