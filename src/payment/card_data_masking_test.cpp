/*
 * Checks on fixed inputs that the request copy masks only the PAN and Spur lines and keeps CRLF
 * and the other fields. Also checks that free text loses long digit runs but keeps short numbers.
 */
#include "payment/card_data_masking.h"

#include <gtest/gtest.h>

namespace {

TEST(CardDataMasking, TheRequestCopyKeepsNoCardNumberOrTrack)
{
    const QByteArray masked = MaskedRequestCopy("Funktion:10\r\nBetrag:1250\r\nValuta:2\r\nPAN:5500000000000004\r\n"
                                                "Verfalldatum:2612\r\nSpur2:4111111111111111=2512101\r\n"
                                                "Spur3:59123456780=1234567890\r\n");
    // Spur2 keeps the card part masked like the PAN, and the part after "=" turns into stars.
    // Spur3, with no card-length run, is starred in full.
    EXPECT_EQ(masked, QByteArray("Funktion:10\r\nBetrag:1250\r\nValuta:2\r\nPAN:550000******0004\r\n"
                                 "Verfalldatum:2612\r\nSpur2:411111******1111********\r\n"
                                 "Spur3:**********************\r\n"));
}

TEST(CardDataMasking, LongDigitRunsInTextsAreMaskedShortNumbersStay)
{
    // Trace 000042 has six digits and Beleg 0815 has four, both under the twelve that count as a
    // card number.
    EXPECT_EQ(ScrubbedText(QStringLiteral("Karte 4111111111111111 gesperrt, Trace 000042, Beleg 0815")),
              QStringLiteral("Karte 411111******1111 gesperrt, Trace 000042, Beleg 0815"));
}

}  // namespace
