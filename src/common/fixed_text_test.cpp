/*
 * Tests fixed-width text: PadLeft and PadRight filling or cutting to exact widths, ZeroPad and
 * ZeroPadLong with sign, truncation and single precision under a German locale, and SplitField
 * counting from 1 within its limits.
 */
#include "common/fixed_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct PadCase {
    const char* text;
    int width;
    const char* left;
    const char* right;
};

TEST(PadText, GivesExactlyTheWidth)
{
    // "Größe" shows that widths count characters, not UTF-8 bytes; a width of 0 or below gives the
    // empty text on both sides.
    const PadCase cases[] = {
        {"12345", 3, "345", "123"},  {"12", 5, "   12", "12   "}, {"abc", 3, "abc", "abc"},
        {"", 2, "  ", "  "},         {"abc", 0, "", ""},           {"abc", -4, "", ""},
        {"Größe", 7, "  Größe", "Größe  "},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
        EXPECT_EQ(PadLeft(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.left));
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.right));
    }
}

struct ZeroPadCase {
    float number;
    int width;
    const char* expected;
};

// Each case runs with a German default locale, restored afterwards, so a decimal comma leaking in
// from the locale fails the test.
class ZeroPadding : public testing::TestWithParam<ZeroPadCase> {
protected:
    // A locale that writes a decimal comma must not change the result.
    void SetUp() override
    {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(saved_); }
    QLocale saved_;
};

TEST_P(ZeroPadding, PadsWithZerosAndAPoint)
{
    const ZeroPadCase& c = GetParam();
    EXPECT_EQ(ZeroPad(c.number, c.width).toStdString(), c.expected);
}

// -0.0f is not below zero, so it pads as "000" without a sign; 1e10f has 11 digits and keeps its
// last 10; 16777217 becomes 16777216 in single precision; width 1 for -7 holds only the sign.
INSTANTIATE_TEST_SUITE_P(Numbers, ZeroPadding,
                         testing::Values(ZeroPadCase{-5, 6, "-00005"}, ZeroPadCase{1.5f, 6, "0001.5"},
                                         ZeroPadCase{0, 3, "000"}, ZeroPadCase{-0.0f, 3, "000"},
                                         ZeroPadCase{1234, 10, "0000001234"},
                                         ZeroPadCase{0.1f, 5, "000.1"},  // single, not double, digits
                                         ZeroPadCase{-2.25f, 8, "-0002.25"},
                                         ZeroPadCase{12345678, 10, "0012345678"},
                                         ZeroPadCase{1e10f, 10, "0000000000"},  // cut from the left
                                         ZeroPadCase{float(16777217), 10, "0016777216"},  // single precision
                                         ZeroPadCase{7, 0, ""}, ZeroPadCase{-7, 1, "-"}));

TEST(ZeroPadLongNumber, PadsWholeNumbersWithTheSignInFront)
{
    EXPECT_EQ(ZeroPadLong(42, 5), "00042");
    EXPECT_EQ(ZeroPadLong(-5, 6), "-00005");
    EXPECT_EQ(ZeroPadLong(0, 1), "0");
    EXPECT_EQ(ZeroPadLong(2147483647, 12), "002147483647");
    // The most negative qint32 has no 32-bit positive counterpart, yet its magnitude 2147483648
    // must be written in full.
    EXPECT_EQ(ZeroPadLong(-2147483647 - 1, 12), "-02147483648");
    EXPECT_EQ(ZeroPadLong(123456, 3), "456");
}

struct SplitCase {
    const char* text;
    int index;
    const char* separator;
    const char* expected;
};

class FieldSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(FieldSplitting, TakesTheFieldCountedFromOne)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitField(QString::fromUtf8(c.text), c.index, QString::fromUtf8(c.separator)).toStdString(),
              c.expected);
}

// Field 1 of "  a  ;b  ;  c" keeps its leading blanks and loses the trailing ones; "||" shows a
// separator of more than one character.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldSplitting,
    testing::Values(SplitCase{"a;b;c", 1, ";", "a"}, SplitCase{"a;b;c", 3, ";", "c"},
                    SplitCase{"a;b;c", 0, ";", ""}, SplitCase{"a;b;c", 4, ";", ""},
                    SplitCase{"a;b;c", -1, ";", ""}, SplitCase{"a;b;c", 256, ";", ""},
                    SplitCase{"a;b;c", 2, "", "b"},                // empty separator: ";"
                    SplitCase{"  a  ;b  ;  c", 1, ";", "  a"},   // right-trimmed only
                    SplitCase{"a;;c", 2, ";", ""}, SplitCase{"a;b;", 3, ";", ""},
                    SplitCase{"", 1, ";", ""}, SplitCase{"x", 1, ";", "x"},
                    SplitCase{"1||22||333", 2, "||", "22"}, SplitCase{"a,b", 1, ";", "a,b"}));

// The line has 210 fields, yet index 200 is the last that returns one; 201 and 255 give the empty
// text although those fields exist.
TEST(FieldSplitting, TakesAtMost200Fields)
{
    QStringList fields;
    for (int i = 1; i <= 210; ++i)
        fields << QString::number(i);
    const QString line = fields.join(u';');
    EXPECT_EQ(SplitField(line, 200), "200");
    EXPECT_EQ(SplitField(line, 201), "");
    EXPECT_EQ(SplitField(line, 255), "");
}

}  // namespace
