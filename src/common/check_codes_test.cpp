#include "common/check_codes.h"

#include <gtest/gtest.h>

namespace {

// Expected values come from a bitwise CRC-16/KERMIT written separately from the table-driven one.
TEST(Crc16Text, IsKermitLowByteFirst)
{
    EXPECT_EQ(Crc16Text(QStringLiteral("123456789")), QByteArray("\x89\x21", 2));  // the standard check
    EXPECT_EQ(Crc16Text(QString()), QByteArray(2, '\0'));
    // Characters count by their ANSI (code page 1252) code: ü is 0xFC, € is 0x80.
    EXPECT_EQ(HexText(Crc16Text(QStringLiteral("Tür €"))), "362A");
    EXPECT_EQ(Crc16Text(QStringLiteral("Tür €")), Crc16Text(QByteArrayView("T\xFCr \x80")));
}

TEST(HexText, WritesTwoUpperCaseDigitsPerCode)
{
    const struct {
        QString text;
        const char* hex;
    } cases[] = {
        {QString(), ""},
        {QString(QChar(0)) + QChar(0), "0000"},
        {QStringLiteral("\x0a"), "0A"},
        {QStringLiteral("AZ"), "415A"},
        {QStringLiteral("ÿ€"), "FF80"},
        {QStringLiteral("\u4e2d"), "3F"},  // no ANSI code: "?"
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexText(c.text).toStdString(), c.hex);
    EXPECT_EQ(HexText(Crc16Text(QString())), "0000");
}

TEST(CheckCode, HashesDateAndZeroPaddedNumbers)
{
    // "31.12.2024" + "0000001234" + "0000000005"
    EXPECT_EQ(CheckCode(QDate(2024, 12, 31), 1234, 5), "D33C");
    // "01.02.2025" + "-000000042" + "00000012.5"
    EXPECT_EQ(CheckCode(QDate(2025, 2, 1), -42, 12.5f), "6971");
}

}  // namespace
