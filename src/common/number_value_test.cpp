/*
 * Each NumberCase pairs a text with its expected checked whole number and real value. One
 * parameterized test checks all three functions against it, NumberValue being the checked result
 * with nullopt as 0, and a second test reads through a view that starts inside a string.
 */
#include "common/number_value.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* text;
    std::optional<qint32> whole;
    double real;
};

class LeadingNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumber, ReadsUpToTheFirstOtherCharacter)
{
    const NumberCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(NumberValueChecked(text), c.whole);
    EXPECT_EQ(NumberValue(text), c.whole.value_or(0));
    EXPECT_DOUBLE_EQ(NumberValueReal(text), c.real);
}

// The rows around 2147483647 and -2147483648 show both limits fitting and one step past either
// failing, while the real form still reads them; the minimum is written as -2147483647 - 1 so it
// stays an int expression.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumber,
    testing::Values(NumberCase{"12-Hans", 12, 12}, NumberCase{"abc", 0, 0}, NumberCase{"", 0, 0},
                    NumberCase{"-3", -3, -3}, NumberCase{"  42 ", 42, 42}, NumberCase{"+7x", 7, 7},
                    NumberCase{"1 2 3", 123, 123}, NumberCase{"\t- 4\n2z", -42, -42},
                    NumberCase{"12.7", 12, 12.7}, NumberCase{"1,5", 1, 1}, NumberCase{".5", 0, 0.5},
                    NumberCase{"-", 0, 0}, NumberCase{"--3", 0, 0}, NumberCase{"1.2.3", 1, 1.2},
                    NumberCase{"007", 7, 7}, NumberCase{"٣", 0, 0},  // only ASCII digits count
                    NumberCase{"2147483647", 2147483647, 2147483647.0},
                    NumberCase{"-2147483648", -2147483647 - 1, -2147483648.0},
                    NumberCase{"2147483648", std::nullopt, 2147483648.0},
                    NumberCase{"-2147483649", std::nullopt, -2147483649.0},
                    NumberCase{"99999999999999999999", std::nullopt, 1e20}));

TEST(LeadingNumber, ReadsFromAnOffset)
{
    const QString text = QStringLiteral("grp:7");
    EXPECT_EQ(NumberValue(QStringView(text).mid(4)), 7);
}

}  // namespace
