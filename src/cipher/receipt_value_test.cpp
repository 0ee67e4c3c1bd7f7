/*
 * Tests EncipherReceiptValue, which turns a receipt value and a key into hex cipher text. It
 * checks a fixed cipher text, the one-byte-per-character ANSI form of the text, and the error on
 * an unset key. Deciphering goes through CRijndael::DecryptData with the same 32-byte test key.
 */
#include "cipher/receipt_value.h"

#include "cipher/rijndael.h"

#include <gtest/gtest.h>

namespace {

CipherKey testKey()
{
    // Key bytes 0, 1, …, 31, so every test uses the same 256-bit key.
    QByteArray bytes;
    for (int i = 0; i < 32; ++i)
        bytes.append(char(i));
    return CipherKey::fromBytes(bytes);
}

QByteArray decipheredBytes(const QString& hex)
{
    // The hex text is turned back into bytes before deciphering, and the message comes back
    // without its length prefix or zero fill.
    return CRijndael::DecryptData(QByteArray::fromHex(hex.toLatin1()), testKey().bytes()).value;
}

}  // namespace

TEST(ReceiptValue, EnciphersAsUpperCaseHexOfTheReference)
{
    // A receipt value as the receipt header builds it; cipher text from
    // testdata/rijndael_reference.py.
    const QString value = "000000" "00001234" "20240305" "123045" "00001250" "00000000" "00000000"
                          "00000000" "00001250" "0000123450" "BAR   ";
    // The value has 84 characters; with the 4-byte length that is 88 bytes, filled to 96: three
    // 32-byte blocks, or 192 hex digits.
    const auto result = EncipherReceiptValue(value, testKey());
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value,
              "742C8092D9E8A0BD6BF4B4BE8F1A08D170FC1ECC2F1479B97DE86756F599C46B"
              "90394483182B6E7EE46E4FF2B48CFF6445CA9ADB9201BBA5ED53AAB394669782"
              "D1B3C63176CE7A54250660F50250B08F61DA81616805C54F907BD6CCC9775ADD");
    EXPECT_EQ(EncipherReceiptValue(value, testKey()).value, result.value);
}

TEST(ReceiptValue, TakesOneAnsiBytePerCharacter)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"", ""},
        {QString::fromUtf8("ÄÖÜäöüß"), "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"},
        {QString::fromUtf8("€ „Š“ – ™"), "\x80 \x84\x8A\x93 \x96 \x99"},
        {QString::fromUtf8("Łódź"), "?\xF3" "d?"},
    };
    for (const auto& c : cases) {
        const auto result = EncipherReceiptValue(c.text, testKey());
        ASSERT_TRUE(result);
        EXPECT_EQ(decipheredBytes(result.value), c.bytes) << c.text.toStdString();
    }
}

TEST(ReceiptValue, NeedsAValidKey)
{
    const auto result = EncipherReceiptValue("00000001", CipherKey());
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.value.isEmpty());
    EXPECT_FALSE(result.errorText.isEmpty());
}
