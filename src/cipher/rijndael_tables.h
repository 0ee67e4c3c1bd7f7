#pragma once
#include <array>
#include <cstdint>

// The fixed tables of Rijndael, computed by the compiler from the field GF(2^8) with the
// polynomial x^8 + x^4 + x^3 + x + 1, so no hand-typed table can hold a wrong entry.
// Round words pack row 0 of a column into the lowest byte.
struct RijndaelTables {
    std::array<uint8_t, 256> sbox{};
    std::array<uint8_t, 256> invSbox{};
    std::array<uint32_t, 256> encRound{};  // MixColumns contribution of sbox[x] in row 0
    std::array<uint32_t, 256> decRound{};  // InvMixColumns contribution of invSbox[x] in row 0
    std::array<uint8_t, 30> rcon{};        // x^i; a 256-bit block with a 128-bit key needs 29
};

namespace rijndael_field {

constexpr uint8_t xtime(uint8_t a)
{
    return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

constexpr uint8_t multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    for (; b != 0; b >>= 1, a = xtime(a)) {
        if (b & 1)
            product ^= a;
    }
    return product;
}

constexpr uint32_t column(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3)
{
    return uint32_t(r0) | uint32_t(r1) << 8 | uint32_t(r2) << 16 | uint32_t(r3) << 24;
}

}  // namespace rijndael_field

constexpr RijndaelTables gentables()
{
    using namespace rijndael_field;
    RijndaelTables t;

    // Powers of the generator 3 give the multiplicative inverses.
    std::array<uint8_t, 256> power{};
    std::array<uint8_t, 256> logarithm{};
    uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = static_cast<uint8_t>(i);
        x = static_cast<uint8_t>(x ^ xtime(x));
    }

    for (int a = 0; a < 256; ++a) {
        const uint8_t inverse = a == 0 ? 0 : power[(255 - logarithm[a]) % 255];
        uint8_t s = inverse;
        for (int shift = 1; shift <= 4; ++shift)
            s ^= static_cast<uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
        s ^= 0x63;
        t.sbox[a] = s;
        t.invSbox[s] = static_cast<uint8_t>(a);
    }

    for (int a = 0; a < 256; ++a) {
        const uint8_t s = t.sbox[a];
        t.encRound[a] = column(multiply(s, 2), s, s, multiply(s, 3));
        const uint8_t v = t.invSbox[a];
        t.decRound[a] = column(multiply(v, 14), multiply(v, 9), multiply(v, 13), multiply(v, 11));
    }

    uint8_t r = 1;
    for (auto& entry : t.rcon) {
        entry = r;
        r = xtime(r);
    }
    return t;
}

inline constexpr RijndaelTables kRijndaelTables = gentables();

static_assert(kRijndaelTables.sbox[0x00] == 0x63 && kRijndaelTables.sbox[0x53] == 0xED);
static_assert(kRijndaelTables.invSbox[0x63] == 0x00 && kRijndaelTables.rcon[9] == 0x36);
