/*
 * Tests CRijndael on known-answer vectors across block and key lengths, and on round trips under
 * random keys for all nine length pairs. It also tests refusals of bad lengths and of unkeyed use,
 * and that a refused block stays as it was.
 */
#include "cipher/rijndael.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Hex text to bytes; the lengths of the plain text and key vectors then give nb and nk.
std::vector<uint8_t> bytes(const char* hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    return {raw.begin(), raw.end()};
}

// source only labels a vector in the trace output; key, plain and cipher are hex.
struct KnownAnswer {
    const char* source;
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendices B and C; Gladman's Rijndael vectors for 192- and 256-bit blocks; and the
// all-zero cases from the independent reference in testdata/rijndael_reference.py.
const KnownAnswer kKnownAnswers[] = {
    {"FIPS-197 B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2", "000102030405060708090a0b0c0d0e0f1011121314151617",
     "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"Gladman 192/128", "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
    {"Gladman 192/192", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {"Gladman 192/256", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
    {"Gladman 256/128", "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"Gladman 256/192", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"Gladman 256/256", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"zero 128/128", "00000000000000000000000000000000", "00000000000000000000000000000000",
     "66e94bd4ef8a2c3b884cfa59ca342b2e"},
    {"zero 192/128", "00000000000000000000000000000000",
     "000000000000000000000000000000000000000000000000",
     "a92732eb488d8bb98ecd8d95dc9c02e052f250ad369b3849"},
    {"zero 192/256", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000000000000000000000000000",
     "17004e806faef168fc9cd56f98f070982075c70c8132b945"},
    {"zero 256/192", "000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "f927363ef5b3b4984a9eb9109844152ec167f08102644e3f9028070433df9f2a"},
    {"zero 256/256", "0000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
};

}  // namespace

TEST(CRijndael, EnciphersAndDeciphersKnownAnswers)
{
    for (const auto& v : kKnownAnswers) {
        SCOPED_TRACE(v.source);
        const auto key = bytes(v.key);
        const auto plain = bytes(v.plain);
        CRijndael cipher;
        // nb and nk come from the vector lengths: a 24-byte plain text with a 16-byte key gives nb
        // = 6 and nk = 4.
        ASSERT_TRUE(cipher.gkey(int(plain.size() / 4), int(key.size() / 4), key));

        auto block = plain;
        ASSERT_TRUE(cipher.Encrypt(block));
        EXPECT_EQ(block, bytes(v.cipher));
        // Deciphering with the same object checks decKeys_ and decSource_ against the encryption
        // path.
        ASSERT_TRUE(cipher.Decrypt(block));
        EXPECT_EQ(block, plain);
    }
}

TEST(CRijndael, RoundTripsEveryBlockAndKeyLength)
{
    // A fixed seed gives the same keys and blocks on every run, so a failure repeats.
    QRandomGenerator random(20240305);
    for (int nb : {4, 6, 8}) {
        for (int nk : {4, 6, 8}) {
            SCOPED_TRACE(testing::Message() << "nb=" << nb << " nk=" << nk);
            std::vector<uint8_t> key(std::size_t(nk) * 4);
            for (auto& b : key)
                b = uint8_t(random.bounded(256));
            CRijndael cipher;
            ASSERT_TRUE(cipher.gkey(nb, nk, key));
            for (int trial = 0; trial < 20; ++trial) {
                std::vector<uint8_t> plain(std::size_t(nb) * 4);
                for (auto& b : plain)
                    b = uint8_t(random.bounded(256));
                auto block = plain;
                ASSERT_TRUE(cipher.Encrypt(block));
                // Also catches an Encrypt that leaves the block unchanged, which a round trip
                // alone would pass.
                EXPECT_NE(block, plain);
                ASSERT_TRUE(cipher.Decrypt(block));
                EXPECT_EQ(block, plain);
            }
        }
    }
}

TEST(CRijndael, RejectsWrongLengthsWithoutTouchingTheBlock)
{
    const std::vector<uint8_t> key16(16, 1);
    const struct {
        int nb, nk;
        std::size_t keyBytes;
    } badKeys[] = {{5, 4, 16}, {4, 5, 20}, {0, 4, 16}, {4, 4, 15}, {4, 4, 24}, {8, 8, 16}};
    for (const auto& bad : badKeys) {
        CRijndael cipher;
        const std::vector<uint8_t> key(bad.keyBytes, 1);
        const auto result = cipher.gkey(bad.nb, bad.nk, key);
        EXPECT_FALSE(result) << bad.nb << "/" << bad.nk << "/" << bad.keyBytes;
        EXPECT_FALSE(result.errorText.isEmpty());
    }

    // A never-keyed object has nb_ 0, so both directions fail on a 16-byte block.
    CRijndael unkeyed;
    std::vector<uint8_t> block(16, 7);
    EXPECT_FALSE(unkeyed.Encrypt(block));
    EXPECT_FALSE(unkeyed.Decrypt(block));
    EXPECT_EQ(block, std::vector<uint8_t>(16, 7));

    CRijndael keyed;
    ASSERT_TRUE(keyed.gkey(4, 4, key16));
    // A 4-word key expects 16-byte blocks, so 32 bytes are refused and left as they were.
    std::vector<uint8_t> wide(32, 7);
    EXPECT_FALSE(keyed.Encrypt(wide));
    EXPECT_EQ(wide, std::vector<uint8_t>(32, 7));

    // A failed re-key must not leave the old key in use.
    EXPECT_FALSE(keyed.gkey(4, 4, std::vector<uint8_t>(3, 0)));
    // gkey cleared nb_ before it rejected the 3-byte key, so Encrypt fails and the block keeps its
    // sevens.
    EXPECT_FALSE(keyed.Encrypt(block));
    EXPECT_EQ(block, std::vector<uint8_t>(16, 7));
}
