#include "decimal/i_field.h"

#include "tests/support/field_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string text_of(std::int32_t value) {
    char text[kMaxIntegerText];
    return std::string(text, i_field_text(value, text));
}

// The text is the field without its leading blanks; a field of asterisks
// is a text longer than the width.
TEST(IField, TextsMatchTheHandCheckedFields) {
    for (const IFieldCase& c : kIFieldCases) {
        const std::string field = c.expected;
        if (field.find('*') != std::string::npos) {
            EXPECT_GT(text_of(c.value).size(), static_cast<std::size_t>(c.w)) << c.value;
        } else {
            EXPECT_EQ(text_of(c.value), field.substr(field.find_first_not_of(' '))) << c.value;
        }
    }
}

TEST(IField, TextIsTheDecimalNotation) {
    // Every digit count, both sides of each power of ten, zeros inside, both signs.
    std::vector<std::int32_t> values = {0, 2147483647, -2147483647 - 1, 100000001, 1000000001, 2000000000};
    for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
        for (std::int64_t near = power - 1; near <= power + 1; ++near) {
            values.push_back(static_cast<std::int32_t>(near));
            values.push_back(static_cast<std::int32_t>(-near));
        }
    }
    std::mt19937 random(2718);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t magnitude = static_cast<std::int32_t>(random() >> (1 + random() % 31));
        values.push_back(magnitude);
        values.push_back(-magnitude);
    }
    for (std::int32_t value : values) ASSERT_EQ(text_of(value), std::to_string(value));
}

}  // namespace
