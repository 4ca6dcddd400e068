/*
 * Checks parse_format element by element. Each element is an op with two integers a and b, all
 * literal text is collected in one literals string, and reversion is an element index. Format
 * parses its text when constructed and keeps any fault, and builtin_format performs the same parse
 * at compile time; its view must agree with the run-time result.
 */
#include "reports/format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

struct Expected {
    FormatOp op;
    std::int32_t a;
    std::int32_t b;
};

void expect_elements(const ParsedFormat& parsed, const std::vector<Expected>& expected) {
    // Sizes are asserted first so the loop never reads past either vector.
    ASSERT_EQ(parsed.elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parsed.elements[i].op, expected[i].op) << i;
        EXPECT_EQ(parsed.elements[i].a, expected[i].a) << i;
        EXPECT_EQ(parsed.elements[i].b, expected[i].b) << i;
    }
}

TEST(Format, ParsesEveryElementAndStopsAtTheClosingParenthesis) {
    ParsedFormat parsed;
    // parse_format returns false on success, and text after the closing parenthesis is ignored.
    // Literal a and b are offset 0 and length 3 in literals, where the doubled quote became one.
    // GroupStart at index 7 has b = 9, the index of its GroupEnd, whose a of 7 points back;
    // reversion is 7.
    ASSERT_FALSE(parse_format("('a''b',2/,/,T35,1P,I10,E25.15,3(E20.9)) and 'more'", parsed));
    expect_elements(parsed, {{FormatOp::Literal, 0, 3},
                             {FormatOp::RecordEnd, 2, 0},
                             {FormatOp::RecordEnd, 1, 0},
                             {FormatOp::Tab, 35, 0},
                             {FormatOp::Scale, 1, 0},
                             {FormatOp::IField, 10, 0},
                             {FormatOp::EField, 25, 15},
                             {FormatOp::GroupStart, 3, 9},
                             {FormatOp::EField, 20, 9},
                             {FormatOp::GroupEnd, 7, 0},
                             {FormatOp::FormatEnd, 0, 0}});
    EXPECT_EQ(parsed.literals, "a'b");
    EXPECT_EQ(parsed.reversion, 7);
    EXPECT_TRUE(parsed.reversion_has_data);
}

TEST(Format, ReversionIsTheLastGroupDirectlyInsideTheOuterParentheses) {
    ParsedFormat parsed;
    ASSERT_FALSE(parse_format("(2(I1,3(I2)),I3,(I4,(I5)),'x')", parsed));
    // Outer-level groups start at indexes 0 and 7. Reversion picks the last one, the I4 group, not
    // the nested I5 group inside it.
    EXPECT_EQ(parsed.elements[static_cast<std::size_t>(parsed.reversion)].op, FormatOp::GroupStart);
    EXPECT_EQ(parsed.elements[static_cast<std::size_t>(parsed.reversion) + 1].a, 4);  // the group of I4

    ASSERT_FALSE(parse_format("(I5,'x')", parsed));
    EXPECT_EQ(parsed.reversion, 0);
    EXPECT_TRUE(parsed.reversion_has_data);

    // A group holding only a literal gives reversion_has_data false.
    ASSERT_FALSE(parse_format("(I5,2('x'))", parsed));
    EXPECT_FALSE(parsed.reversion_has_data);
}

TEST(Format, ARunTimeTextIsParsedWhenMadeAndKeepsItsFault) {
    const Format good("(I9,1P,E25.15)");
    EXPECT_FALSE(good.fault());
    EXPECT_EQ(good.view().elements[2].op, FormatOp::EField);

    const Format bad("(I9,1P,E25.15");
    ASSERT_TRUE(bad.fault());
    // An unclosed text gives failure 6980, the same number the writer's fault table expects.
    EXPECT_EQ(failure_number(*bad.fault()), 6980);
}

// The compile-time parse is the run-time one: the same elements, literals and
// reversion for a text with every kind of element.
constexpr auto kBuiltin = builtin_format("('a''b',2/,T35,1P,I10,2(E25.15,3('x')),'y')");

TEST(Format, ABuiltInTextIsParsedAsAtRunTime) {
    ParsedFormat parsed;
    ASSERT_FALSE(parse_format("('a''b',2/,T35,1P,I10,2(E25.15,3('x')),'y')", parsed));
    const FormatView view = kBuiltin.view();
    // The loop runs over the run-time element count and reads the same indexes from the built-in
    // view.
    for (std::size_t i = 0; i < parsed.elements.size(); ++i) {
        EXPECT_EQ(view.elements[i].op, parsed.elements[i].op) << i;
        EXPECT_EQ(view.elements[i].a, parsed.elements[i].a) << i;
        EXPECT_EQ(view.elements[i].b, parsed.elements[i].b) << i;
    }
    EXPECT_EQ(std::string(view.literals, parsed.literals.size()), parsed.literals);
    EXPECT_EQ(view.reversion, parsed.reversion);
    EXPECT_EQ(view.reversion_has_data, parsed.reversion_has_data);
}

}  // namespace
