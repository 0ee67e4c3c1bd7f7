// CRijndael with 256-bit blocks against libmcrypt's "rijndael-256", an implementation written
// independently of ours: single ECB blocks under many random keys of every length, and whole
// EncryptData buffers.
#include "cipher/rijndael.h"

#include <mcrypt.h>

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kBlockBytes = 32;

std::span<const uint8_t> bytesOf(const QByteArray& data)
{
    return {reinterpret_cast<const uint8_t*>(data.constData()), std::size_t(data.size())};
}

std::span<uint8_t> bytesOf(QByteArray& data)
{
    return {reinterpret_cast<uint8_t*>(data.data()), std::size_t(data.size())};
}

QByteArray randomBytes(QRandomGenerator& random, qsizetype count)
{
    QByteArray data(count, '\0');
    for (char& b : data)
        b = char(random.bounded(256));
    return data;
}

// An mcrypt descriptor for "rijndael-256" in ECB mode: every block enciphered on its own.
class McryptRijndael256 {
public:
    McryptRijndael256()
    {
        char algorithm[] = MCRYPT_RIJNDAEL_256;
        char mode[] = MCRYPT_ECB;
        td_ = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    }
    ~McryptRijndael256()
    {
        if (keyed_)
            mcrypt_generic_deinit(td_);
        if (td_ != MCRYPT_FAILED)
            mcrypt_module_close(td_);
    }
    McryptRijndael256(const McryptRijndael256&) = delete;
    McryptRijndael256& operator=(const McryptRijndael256&) = delete;

    bool opened() const { return td_ != MCRYPT_FAILED && mcrypt_enc_get_block_size(td_) == kBlockBytes; }

    // mcrypt silently zero-pads a key to the next length it supports (a 20-byte key becomes a
    // 192-bit one), so the key is only taken when its length is one of those as it stands.
    bool setKey(QByteArray key)
    {
        if (!supportsKeyLength(int(key.size())))
            return false;
        if (keyed_)
            mcrypt_generic_deinit(td_);
        keyed_ = mcrypt_generic_init(td_, key.data(), int(key.size()), nullptr) >= 0;
        return keyed_;
    }

    bool encipher(QByteArray& data) { return keyed_ && mcrypt_generic(td_, data.data(), int(data.size())) == 0; }
    bool decipher(QByteArray& data) { return keyed_ && mdecrypt_generic(td_, data.data(), int(data.size())) == 0; }

private:
    bool supportsKeyLength(int length) const
    {
        int count = 0;
        int* sizes = mcrypt_enc_get_supported_key_sizes(td_, &count);
        const bool supported = sizes && std::find(sizes, sizes + count, length) != sizes + count;
        mcrypt_free(sizes);
        return supported;
    }

    MCRYPT td_ = MCRYPT_FAILED;
    bool keyed_ = false;
};

// The EncryptData buffer, laid out here on its own: length (32-bit little-endian), message,
// zero bytes up to a whole number of blocks.
QByteArray encryptDataBuffer(const QByteArray& message)
{
    QByteArray buffer(4, '\0');
    for (int i = 0; i < 4; ++i)
        buffer[i] = char(quint32(message.size()) >> (8 * i));
    buffer += message;
    buffer.append((kBlockBytes - buffer.size() % kBlockBytes) % kBlockBytes, '\0');
    return buffer;
}

}  // namespace

TEST(CRijndaelOracle, SingleBlocksMatchMcryptForEveryKeyLength)
{
    McryptRijndael256 oracle;
    ASSERT_TRUE(oracle.opened());
    QRandomGenerator random(0x52494A4E);
    for (int keyBytes : {16, 24, 32}) {
        SCOPED_TRACE(testing::Message() << "key bits " << keyBytes * 8);
        for (int keyIndex = 0; keyIndex < 100; ++keyIndex) {
            const QByteArray key = randomBytes(random, keyBytes);
            ASSERT_TRUE(oracle.setKey(key));
            CRijndael ours;
            ASSERT_TRUE(ours.gkey(8, keyBytes / 4, bytesOf(key)));
            for (int blockIndex = 0; blockIndex < 10; ++blockIndex) {
                const QByteArray block = randomBytes(random, kBlockBytes);
                QByteArray expected = block, actual = block;
                ASSERT_TRUE(oracle.encipher(expected));
                ASSERT_TRUE(ours.Encrypt(bytesOf(actual)));
                ASSERT_EQ(actual.toHex(), expected.toHex()) << "key " << keyIndex << " block " << blockIndex;

                // Deciphering random blocks, not only our own cipher texts.
                expected = actual = block;
                ASSERT_TRUE(oracle.decipher(expected));
                ASSERT_TRUE(ours.Decrypt(bytesOf(actual)));
                ASSERT_EQ(actual.toHex(), expected.toHex()) << "key " << keyIndex << " block " << blockIndex;
            }
        }
    }
}

TEST(CRijndaelOracle, EncryptDataIsMcryptEcbOverTheLengthPrefixedBuffer)
{
    McryptRijndael256 oracle;
    ASSERT_TRUE(oracle.opened());
    QRandomGenerator random(20240305);
    const struct {
        qsizetype messageBytes;
        qsizetype passwordBytes;  // below 32: zero-filled to a 256-bit key, above: cut
    } cases[] = {{0, 32}, {28, 5}, {29, 32}, {100, 40}, {1000, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.messageBytes << " message bytes, password " << c.passwordBytes);
        const QByteArray message = randomBytes(random, c.messageBytes);
        const QByteArray password = randomBytes(random, c.passwordBytes);

        // Given the short password itself, mcrypt would pad it to a 128- or 192-bit key.
        QByteArray key = password.left(32);
        key.resize(32, '\0');
        ASSERT_TRUE(oracle.setKey(key));
        QByteArray expected = encryptDataBuffer(message);
        ASSERT_TRUE(oracle.encipher(expected));

        const auto enciphered = CRijndael::EncryptData(message, password);
        ASSERT_TRUE(enciphered) << enciphered.errorText.toStdString();
        EXPECT_EQ(enciphered.value.toHex(), expected.toHex());
        const auto deciphered = CRijndael::DecryptData(expected, password);
        ASSERT_TRUE(deciphered) << deciphered.errorText.toStdString();
        EXPECT_EQ(deciphered.value, message);
    }
}
