#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/NumberFormat.h"

using namespace lf;

namespace {

struct GroupCase {
    int64_t value;
    const char* separator;
    const char* expected;
};

class Grouping : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Grouping, GroupsThousands) {
    const auto& c = GetParam();
    EXPECT_EQ(NumberFormat::Grouped(c.value, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Grouping,
    ::testing::Values(GroupCase{12345, ",", "12,345"}, GroupCase{0, ",", "0"}, GroupCase{999, ",", "999"},
                      GroupCase{1000, ",", "1,000"}, GroupCase{-1000, ",", "-1,000"},
                      GroupCase{-999999, ",", "-999,999"}, GroupCase{2147483647, ",", "2,147,483,647"},
                      GroupCase{-2147483647 - 1, ",", "-2,147,483,648"},
                      GroupCase{INT64_MIN, ",", "-9,223,372,036,854,775,808"},
                      GroupCase{1234567, ".", "1.234.567"},
                      GroupCase{1234567, "\xE2\x80\xAF", "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567"},
                      GroupCase{1234567, "", "1234567"}));

TEST(NumberFormat, CurrentLocaleAndFormatterAreSwappable) {
    NumberFormat::SetLocale({});
    NumberFormat::SetFormatter({});
    EXPECT_EQ(NumberFormat::Format(12345), "12,345");
    NumberLocale german;
    german.groupSeparator = ".";
    NumberFormat::SetLocale(german);
    EXPECT_EQ(NumberFormat::Format(12345), "12.345");
    NumberLocale indian;  // a locale whose data says groups of two would plug in a formatter instead
    NumberFormat::SetFormatter([](int64_t v) { return "<" + std::to_string(v) + ">"; });
    EXPECT_EQ(NumberFormat::Format(12345), "<12345>");
    NumberFormat::SetFormatter({});
    NumberFormat::SetLocale({});
    EXPECT_EQ(NumberFormat::Format(-5), "-5");
}

}  // namespace
