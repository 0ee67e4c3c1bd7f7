#pragma once
#include "cipher/cipher_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <span>

// Rijndael with block and key lengths of 128, 192 or 256 bits each (AES is the subset with
// 128-bit blocks). Lengths are counted in 32-bit words: nb for the block, nk for the key.
class CRijndael {
public:
    // Expands `key` (nk × 4 bytes) for blocks of nb words; nb and nk are 4, 6 or 8.
    // On failure the object holds no key, so a caller that ignores the error cannot go on
    // enciphering with a previous key.
    CipherResult<> gkey(int nb, int nk, std::span<const uint8_t> key);

    // One block of nb × 4 bytes, in place, with the key of the last successful gkey.
    CipherResult<> Encrypt(std::span<uint8_t> block) const;
    CipherResult<> Decrypt(std::span<uint8_t> block) const;

    // The stored form of receipt values: key = the first 32 bytes of `password`, zero-filled;
    // 256-bit blocks, each enciphered on its own (ECB); the buffer holds the message length as
    // 32-bit little-endian, the message and zero bytes up to the next multiple of 32.
    static CipherResult<QByteArray> EncryptData(QByteArrayView message, QByteArrayView password);
    // The reverse; cipher text of the wrong length, or one that does not decipher to a
    // well-formed buffer (wrong key, damaged text), gives an error.
    static CipherResult<QByteArray> DecryptData(QByteArrayView cipherText, QByteArrayView password);

private:
    static constexpr int kMaxRoundWords = 8 * (14 + 1);

    int nb_ = 0;
    int rounds_ = 0;
    std::array<uint32_t, kMaxRoundWords> encKeys_{};
    std::array<uint32_t, kMaxRoundWords> decKeys_{};
    // Source column of each row after ShiftRows / InvShiftRows, per target column.
    std::array<std::array<uint8_t, 8>, 4> encSource_{};
    std::array<std::array<uint8_t, 8>, 4> decSource_{};
};
