/*
 * Checks the field layout of the signature's plain text, including a counter beyond 32 bits, an
 * overlong payment type and negative values. It also checks that enciphering is repeatable,
 * deciphers back to the plain text and fails without a key.
 */
#include "booking/receipt_signature.h"

#include "cipher/cipher_key.h"
#include "cipher/rijndael.h"

#include <gtest/gtest.h>

namespace {

TEST(ReceiptSignature, FieldsInTheirPlacesAndWidths)
{
    // The initializer follows SignedFigures in order: bunr, date, time, sum0 to sum3, counter,
    // payment type. So sum0, here 100, lands after the zero field.
    SignedFigures f{4711, QDate(2024, 3, 5), "14:05:09", 100, 2590, 700, 0, 123456, "EC"};
    EXPECT_EQ(Signatur0Plain(f), "000000" "00004711" "20240305" "140509" "00002590" "00000700" "00000000" "00000000"
                                 "00000100" "0000123456" "EC    ");
    f.counter = 98'765'432'100;  // beyond 32 bits: the last ten digits, as ZeroPadLong cuts
    f.zahlart = "KREDITKARTE";
    EXPECT_TRUE(Signatur0Plain(f).endsWith("8765432100KREDIT"));
    f.counter = -5;
    f.sum1 = -2590;
    // -2590 at width 8 keeps one place for the sign: '-' and then seven digits.
    EXPECT_TRUE(Signatur0Plain(f).contains("-0002590"));
    EXPECT_TRUE(Signatur0Plain(f).contains("-000000005"));
}

TEST(ReceiptSignature, EnciphersDeterministicallyAndDeciphersBack)
{
    const CipherKey key = CipherKey::fromBytes(QByteArray(32, '\x11'));
    const SignedFigures f{1, QDate(2024, 12, 31), "23:59:58", 0, 2590, 0, 0, 0, "BAR"};
    const auto a = Signatur0Text(f, key);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.value, Signatur0Text(f, key).value);
    const auto plain = CRijndael::DecryptData(QByteArray::fromHex(a.value.toLatin1()), key.bytes());
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(QString::fromLatin1(plain.value), Signatur0Plain(f));
    EXPECT_FALSE(Signatur0Text(f, CipherKey()).ok);
}

}  // namespace
