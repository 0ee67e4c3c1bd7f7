/*
 * Checks CardScheme on each known prefix, on a 15-digit number that must fail despite its AMEX
 * prefix, on unknown prefixes, on a 19-digit VISA number and on the empty text.
 */
#include "common/card_scheme.h"

#include <gtest/gtest.h>

namespace {

TEST(CardScheme, NeedsSixteenCharactersAndAKnownPrefix)
{
    const struct {
        const char* number;
        const char* scheme;
    } cases[] = {
        {"5100000000000008", "MASTER"}, {"4111111111111111", "VISA"},
        {"3400000000000009", "AMEX"},   {"3700000000000002", "AMEX"},
        {"370000000000002", ""},        // 15 digits
        {"3600000000000008", "DINERS"}, {"3800000000000006", "DINERS"},
        {"3500000000000000", ""},       {"6011000000000004", ""},
        {"4111111111111111111", "VISA"}, {"", ""},
    };
    // Each failure carries its number, so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(CardScheme(QString::fromLatin1(c.number)).toStdString(), c.scheme) << c.number;
}

}  // namespace
