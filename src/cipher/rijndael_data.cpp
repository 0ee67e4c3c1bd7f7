/*
 * Wraps CRijndael into whole-message encryption with a fixed 256-bit block and key. EncryptData
 * lays out a length-prefixed, zero-filled buffer and enciphers each 32-byte block on its own.
 * DecryptData deciphers every block, then checks that layout before it hands back the message.
 * Both get their cipher from the password through keyedCipher.
 */
#include "cipher/rijndael.h"

#include <algorithm>
#include <cstring>
#include <limits>

// EncryptData / DecryptData: the length-prefixed ECB form in which receipt values are stored.

namespace {

constexpr int kWords = 8;                 // 256-bit block and 256-bit key
constexpr qsizetype kBlockBytes = kWords * 4;
constexpr qsizetype kKeyBytes = kWords * 4;
constexpr qsizetype kLengthBytes = 4;

std::array<uint8_t, kKeyBytes> keyFromPassword(QByteArrayView password)
{
    std::array<uint8_t, kKeyBytes> key{};
    // Passwords longer than 32 bytes are cut, and shorter ones leave the rest of the key zero: a
    // 5-byte password leaves 27 zero bytes.
    std::copy_n(reinterpret_cast<const uint8_t*>(password.data()),
                std::min(password.size(), kKeyBytes), key.begin());
    return key;
}

CRijndael keyedCipher(QByteArrayView password)
{
    const auto key = keyFromPassword(password);
    CRijndael cipher;
    (void)cipher.gkey(kWords, kWords, key);  // fixed, valid lengths: cannot fail
    return cipher;
}

std::span<uint8_t> blockAt(QByteArray& buffer, qsizetype offset)
{
    // Both callers step offset in whole blocks while it is below the buffer size, so all 32 bytes
    // lie inside the buffer.
    return {reinterpret_cast<uint8_t*>(buffer.data()) + offset, std::size_t(kBlockBytes)};
}

CipherResult<QByteArray> notDecipherable()
{
    return CipherResult<QByteArray>::failure(
        QStringLiteral("Chiffre: Daten lassen sich mit diesem Schlüssel nicht entschlüsseln."));
}

}  // namespace

CipherResult<QByteArray> CRijndael::EncryptData(QByteArrayView message, QByteArrayView password)
{
    // Keeps the size, with its length and fill, within int32 range, so the length fits the 4-byte
    // prefix.
    if (message.size() > std::numeric_limits<int32_t>::max() - kBlockBytes)
        return CipherResult<QByteArray>::failure(QStringLiteral("Chiffre: Daten zu lang."));

    // Rounds the length prefix plus the message up to whole blocks: 28 message bytes give 32, 29
    // give 64, and an empty message gives 32.
    const qsizetype size = (message.size() + kLengthBytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    QByteArray buffer(size, '\0');
    const auto length = static_cast<uint32_t>(message.size());
    for (int i = 0; i < kLengthBytes; ++i)
        buffer[i] = char(length >> (8 * i));
    if (!message.isEmpty())
        std::memcpy(buffer.data() + kLengthBytes, message.data(), std::size_t(message.size()));

    const CRijndael cipher = keyedCipher(password);
    for (qsizetype offset = 0; offset < size; offset += kBlockBytes) {
        if (auto done = cipher.Encrypt(blockAt(buffer, offset)); !done)
            return CipherResult<QByteArray>::failure(done.errorText);
    }
    return CipherResult<QByteArray>::success(std::move(buffer));
}

CipherResult<QByteArray> CRijndael::DecryptData(QByteArrayView cipherText, QByteArrayView password)
{
    if (cipherText.isEmpty() || cipherText.size() % kBlockBytes != 0)
        return CipherResult<QByteArray>::failure(
            QStringLiteral("Chiffre: Datenlänge %1 ist kein Vielfaches von 32 Bytes.").arg(cipherText.size()));

    QByteArray buffer = cipherText.toByteArray();
    const CRijndael cipher = keyedCipher(password);
    for (qsizetype offset = 0; offset < buffer.size(); offset += kBlockBytes) {
        if (auto done = cipher.Decrypt(blockAt(buffer, offset)); !done)
            return CipherResult<QByteArray>::failure(done.errorText);
    }

    // The length must fit the buffer and everything behind the message must be the zero fill
    // that EncryptData writes; otherwise the key is wrong or the text is damaged.
    uint32_t length = 0;
    for (int i = 0; i < kLengthBytes; ++i)
        length |= uint32_t(uint8_t(buffer[i])) << (8 * i);
    // Checked before end is computed, so a garbled length cannot point past the buffer.
    if (length > uint32_t(buffer.size() - kLengthBytes))
        return notDecipherable();
    const qsizetype end = kLengthBytes + qsizetype(length);
    // EncryptData adds fewer than 32 fill bytes, so a whole trailing block or any nonzero byte
    // after the message means a wrong key or damaged text. Example: a 64-byte buffer with length
    // 20 leaves 40 trailing bytes and is refused.
    if (buffer.size() - end >= kBlockBytes
        || std::any_of(buffer.cbegin() + end, buffer.cend(), [](char b) { return b != 0; }))
        return notDecipherable();

    return CipherResult<QByteArray>::success(buffer.mid(kLengthBytes, qsizetype(length)));
}
