#include "common/word_wrap.h"

#include <gtest/gtest.h>

namespace {

struct WrapCase {
    const char* text;
    int width;
    QStringList lines;
};

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, BreaksAtBlanksWithinTheWidth)
{
    EXPECT_EQ(WrapWords(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordWrap,
    ::testing::Values(
        WrapCase{"", 29, {""}},
        WrapCase{"Zahlung mit Eurocard/Mastercard", 29, {"Zahlung mit", "Eurocard/Mastercard"}},
        WrapCase{"exactly ten", 11, {"exactly ten"}},
        // A blank right at the width ends the line there; the blanks of the break go.
        WrapCase{"abcde   fgh", 5, {"abcde", "fgh"}},
        WrapCase{"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}},
        // An indent alone is no place to break: the word is cut instead; the next line keeps it.
        WrapCase{"  abcdefgh", 6, {"  abcd", "  efgh"}},
        WrapCase{"  2xBratkartoffeln, Kartoffelsalat", 29, {"  2xBratkartoffeln,", "  Kartoffelsalat"}},
        // An indent that would leave less than half the line is not repeated.
        WrapCase{"     abc def", 8, {"     abc", "def"}},
        WrapCase{"Unternehmen, den Rechnungsbetrag von", 29, {"Unternehmen, den", "Rechnungsbetrag von"}}));

}  // namespace
