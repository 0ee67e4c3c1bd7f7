/*
 * Checks CRijndael::EncryptData and DecryptData on their layout: a 4-byte little-endian length,
 * the message, and zero fill up to whole 32-byte blocks, each block enciphered under a key built
 * from the first 32 password bytes padded with zeros. The helpers repeat that block pass by hand
 * with CRijndael directly, so the tests can read a deciphered buffer and forge cipher texts with
 * broken layouts.
 */
#include "cipher/rijndael.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kPassword = "receipt-key-for-tests";

// Runs every 32-byte block of `buffer` through the cipher by hand, with the key EncryptData
// derives from `password`.
QByteArray throughBlocks(QByteArray buffer, const QByteArray& password, bool encipher)
{
    // Cuts or zero-pads the password to 32 bytes, the same key EncryptData is expected to use.
    QByteArray key = password.left(32);
    key.resize(32, '\0');
    CRijndael cipher;
    EXPECT_TRUE(cipher.gkey(8, 8, std::span(reinterpret_cast<const uint8_t*>(key.constData()), 32)));
    // Assumes the buffer length is a multiple of 32; each block is enciphered in place.
    for (qsizetype offset = 0; offset < buffer.size(); offset += 32) {
        const std::span block(reinterpret_cast<uint8_t*>(buffer.data()) + offset, 32);
        EXPECT_TRUE(encipher ? cipher.Encrypt(block) : cipher.Decrypt(block));
    }
    return buffer;
}

QByteArray decipherBuffer(const QByteArray& cipherText, const QByteArray& password)
{
    return throughBlocks(cipherText, password, false);
}

QByteArray encipherBuffer(const QByteArray& buffer, const QByteArray& password)
{
    return throughBlocks(buffer, password, true);
}

QByteArray allByteValues()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    return all;
}

}  // namespace

// Cipher texts from the independent reference in testdata/rijndael_reference.py.
TEST(EncryptData, MatchesReferenceLayout)
{
    // 28 bytes plus the 4-byte prefix fill exactly one block, so 29 bytes spill into a second.
    const struct {
        QByteArray message;
        const char* cipherHex;
    } cases[] = {
        {"", "3CD9075E475F2B9AB961491C1A6FCF187DC0BB8FE87C294C66E4645638D91172"},
        {QByteArray(28, 'x'), "57BB2D3CF677A5302F004D7C4FE2F8980B905767F535E6A4660FA95747F6F300"},
        {QByteArray(29, 'x'),
         "8EF4815E92B6C2A1EE64C05F93B5BBE56688BAA41F51171A420630A33BFB9197"
         "1C78D5BC28CA6347020D114655CCD67AFF2893F5CA8AF6BDFAC37A25332FD4FD"},
    };
    for (const auto& c : cases) {
        const auto result = CRijndael::EncryptData(c.message, kPassword);
        ASSERT_TRUE(result);
        EXPECT_EQ(result.value.toHex().toUpper(), QByteArray(c.cipherHex)) << c.message.size();
    }

    // Deciphered by hand: length first, little-endian, then the message and zero fill.
    const QByteArray buffer = decipherBuffer(CRijndael::EncryptData("abc", kPassword).value, kPassword);
    EXPECT_EQ(buffer, QByteArray("\x03\x00\x00\x00" "abc", 7) + QByteArray(25, '\0'));
}

// The cipher size is (4 + length) rounded up to 32. For example, 1000 gives 1004 and then 1024,
// all 256 byte values give 260 and then 288, and 40 zero bytes give 44 and then 64.
TEST(EncryptData, RoundTripsEveryLength)
{
    const struct {
        QByteArray message;
        qsizetype cipherBytes;
    } cases[] = {
        {"", 32},
        {"A", 32},
        {QByteArray(28, 'q'), 32},
        {QByteArray(29, 'q'), 64},
        {QByteArray(31, 'q'), 64},
        {QByteArray(32, 'q'), 64},
        {QByteArray(33, 'q'), 64},
        {QByteArray(1000, 'q'), 1024},
        {allByteValues(), 288},
        {QByteArray(40, '\0'), 64},
        {"Gr\xFC\xDF" "e \x80 5,00", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.size());
        const auto enciphered = CRijndael::EncryptData(c.message, kPassword);
        ASSERT_TRUE(enciphered);
        EXPECT_EQ(enciphered.value.size(), c.cipherBytes);
        // Enciphering the same message twice must give the same bytes.
        EXPECT_EQ(CRijndael::EncryptData(c.message, kPassword).value, enciphered.value);

        const auto deciphered = CRijndael::DecryptData(enciphered.value, kPassword);
        ASSERT_TRUE(deciphered) << deciphered.errorText.toStdString();
        EXPECT_EQ(deciphered.value, c.message);
    }
}

TEST(EncryptData, UsesTheFirst32PasswordBytesZeroFilled)
{
    const QByteArray message = "0000000000012345";
    const QByteArray longPassword = QByteArray(32, 'k') + "ignored tail";
    EXPECT_EQ(CRijndael::EncryptData(message, longPassword).value,
              CRijndael::EncryptData(message, QByteArray(32, 'k')).value);
    EXPECT_EQ(CRijndael::EncryptData(message, "short").value,
              CRijndael::EncryptData(message, QByteArray("short") + QByteArray(27, '\0')).value);
    EXPECT_NE(CRijndael::EncryptData(message, "short").value,
              CRijndael::EncryptData(message, "shorT").value);
}

TEST(DecryptData, RefusesDataItCannotHaveWritten)
{
    const QByteArray good = CRijndael::EncryptData("VERKAUF 12,50", kPassword).value;

    QByteArray lengthTooLarge(32, '\0');
    // Byte 0 is the low byte of the little-endian length, so this claims 29 bytes where one block
    // holds at most 28.
    lengthTooLarge[0] = 29;  // 29 message bytes do not fit behind the prefix of one block
    QByteArray negativeLength(32, '\0');
    // Setting the top bit of the last length byte makes the 32-bit length negative.
    negativeLength[3] = char(0x80);
    QByteArray dirtyFill("\x01\x00\x00\x00" "A", 5);
    dirtyFill.append(QByteArray(27, '\0'));
    // A nonzero byte in the fill must be refused even though the length and message fit.
    dirtyFill[31] = 1;
    QByteArray extraBlock("\x01\x00\x00\x00" "A", 5);
    // A length of 1 needs one block, so a 64-byte text with a second block is refused.
    extraBlock.append(QByteArray(59, '\0'));

    const struct {
        const char* what;
        QByteArray cipherText;
        QByteArray password;
    } cases[] = {
        {"empty", {}, kPassword},
        {"short", good.left(31), kPassword},
        {"not whole blocks", good + "x", kPassword},
        {"wrong password", good, "another key"},
        {"garbage", QByteArray(64, char(0x5A)), kPassword},
        {"length beyond the data", encipherBuffer(lengthTooLarge, kPassword), kPassword},
        {"negative length", encipherBuffer(negativeLength, kPassword), kPassword},
        {"fill not zero", encipherBuffer(dirtyFill, kPassword), kPassword},
        {"block beyond the message", encipherBuffer(extraBlock, kPassword), kPassword},
    };
    for (const auto& c : cases) {
        const auto result = CRijndael::DecryptData(c.cipherText, c.password);
        EXPECT_FALSE(result) << c.what;
        // A refusal carries no partial plain text, only an error text.
        EXPECT_TRUE(result.value.isEmpty()) << c.what;
        EXPECT_FALSE(result.errorText.isEmpty()) << c.what;
    }
}
