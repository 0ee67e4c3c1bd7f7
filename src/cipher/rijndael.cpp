/*
 * Implements Rijndael for 4, 6 or 8-word blocks and keys with precomputed tables. gkey checks the
 * lengths, expands the key into encKeys_, builds decKeys_ for the equivalent inverse cipher and
 * fills the per-row source-column tables, and only then sets nb_ and rounds_. Encrypt and Decrypt
 * share one shape: key whitening, rounds_ - 1 table rounds in mixedRound, then finalRound with a
 * plain S-box. A word holds one column with row 0 in its lowest byte.
 */
#include "cipher/rijndael.h"

#include "cipher/rijndael_tables.h"

#include <algorithm>
#include <bit>

namespace {

const RijndaelTables& tables = kRijndaelTables;

bool isWordCount(int n)
{
    return n == 4 || n == 6 || n == 8;
}

// Row shifts of the Rijndael proposal; wider blocks move rows 2 and 3 further apart.
std::array<int, 4> rowShifts(int nb)
{
    if (nb == 8)
        return {0, 1, 3, 4};
    return {0, 1, 2, 3};
}

// Little-endian load: byte 0 of the column lands in the lowest byte, which rowByte(w, 0) reads
// back.
uint32_t loadWord(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void storeWord(uint8_t* p, uint32_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

uint8_t rowByte(uint32_t w, int row)
{
    return uint8_t(w >> (8 * row));
}

// Puts each of the four bytes of the word through the S-box, each staying in its own row.
uint32_t subWord(uint32_t w)
{
    return rijndael_field::column(tables.sbox[rowByte(w, 0)], tables.sbox[rowByte(w, 1)],
                                  tables.sbox[rowByte(w, 2)], tables.sbox[rowByte(w, 3)]);
}

uint32_t invMixColumn(uint32_t w)
{
    // decRound[sbox[b]] is InvMixColumns of b alone in its row.
    uint32_t mixed = 0;
    for (int row = 0; row < 4; ++row)
        mixed ^= std::rotl(tables.decRound[tables.sbox[rowByte(w, row)]], 8 * row);
    return mixed;
}

// nb_ stays 0 until gkey succeeds, so a block for an unkeyed object is refused before any byte is
// touched.
CipherResult<> checkBlock(int nb, std::size_t size)
{
    if (nb == 0)
        return CipherResult<>::failure(QStringLiteral("Chiffre: kein Schlüssel gesetzt."));
    if (size != std::size_t(nb) * 4)
        return CipherResult<>::failure(
            QStringLiteral("Chiffre: Block hat %1 statt %2 Bytes.").arg(size).arg(nb * 4));
    return CipherResult<>::success();
}

// One full round of table look-ups: byte-substitution, row shift and column mix in one step.
template <std::size_t N>
void mixedRound(const uint32_t* in, uint32_t* out, int nb, const uint32_t* roundKey,
                const std::array<uint32_t, 256>& round,
                const std::array<std::array<uint8_t, 8>, N>& source)
{
    for (int c = 0; c < nb; ++c) {
        // Row r of output column c comes from input column source[r][c]. Rotating the table word
        // by 8 × r bits turns the row-0 contribution into the one for a byte in row r. Row 0 has
        // no shift, so in[c] is read directly.
        out[c] = round[rowByte(in[c], 0)]
                 ^ std::rotl(round[rowByte(in[source[1][c]], 1)], 8)
                 ^ std::rotl(round[rowByte(in[source[2][c]], 2)], 16)
                 ^ std::rotl(round[rowByte(in[source[3][c]], 3)], 24) ^ roundKey[c];
    }
}

// The last round has no column mix.
template <std::size_t N>
void finalRound(const uint32_t* in, uint32_t* out, int nb, const uint32_t* roundKey,
                const std::array<uint8_t, 256>& box,
                const std::array<std::array<uint8_t, 8>, N>& source)
{
    for (int c = 0; c < nb; ++c) {
        out[c] = rijndael_field::column(box[rowByte(in[c], 0)], box[rowByte(in[source[1][c]], 1)],
                                        box[rowByte(in[source[2][c]], 2)],
                                        box[rowByte(in[source[3][c]], 3)])
                 ^ roundKey[c];
    }
}

}  // namespace

CipherResult<> CRijndael::gkey(int nb, int nk, std::span<const uint8_t> key)
{
    // Cleared before any check, which is how a failed call drops an earlier key.
    nb_ = 0;
    rounds_ = 0;
    if (!isWordCount(nb) || !isWordCount(nk))
        return CipherResult<>::failure(
            QStringLiteral("Chiffre: Block- und Schlüssellänge müssen 4, 6 oder 8 Worte sein."));
    if (key.size() != std::size_t(nk) * 4)
        return CipherResult<>::failure(
            QStringLiteral("Chiffre: Schlüssel hat %1 statt %2 Bytes.").arg(key.size()).arg(nk * 4));

    // For example, nb = 8 with nk = 4 gives 14 rounds and 8 × 15 = 120 round-key words, the most
    // kMaxRoundWords holds.
    const int rounds = std::max(nb, nk) + 6;
    const int words = nb * (rounds + 1);

    for (int i = 0; i < nk; ++i)
        encKeys_[i] = loadWord(key.data() + 4 * i);
    for (int i = nk; i < words; ++i) {
        uint32_t temp = encKeys_[i - 1];
        // Every nk-th word gets RotWord (rotr by 8 moves row 1 into row 0), SubWord and the round
        // constant. 8-word keys add a SubWord at position 4 of each group.
        if (i % nk == 0)
            temp = subWord(std::rotr(temp, 8)) ^ tables.rcon[i / nk - 1];
        else if (nk > 6 && i % nk == 4)
            temp = subWord(temp);
        encKeys_[i] = encKeys_[i - nk] ^ temp;
    }

    // Equivalent inverse cipher: round keys in reverse order, the inner ones passed through
    // InvMixColumns so decryption runs the same table-driven round shape as encryption.
    for (int round = 0; round <= rounds; ++round) {
        for (int c = 0; c < nb; ++c) {
            const uint32_t w = encKeys_[(rounds - round) * nb + c];
            // The first and last decryption keys are added without a column mix, so only the inner
            // ones are transformed.
            decKeys_[round * nb + c] = (round == 0 || round == rounds) ? w : invMixColumn(w);
        }
    }

    const auto shifts = rowShifts(nb);
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < nb; ++c) {
            // Encryption reads row r of column c from column c + shift, decryption from column c -
            // shift, both modulo nb. With nb = 8, encryption takes row 3 of column 6 from column
            // (6 + 4) % 8 = 2.
            encSource_[row][c] = uint8_t((c + shifts[row]) % nb);
            decSource_[row][c] = uint8_t((c + nb - shifts[row]) % nb);
        }
    }

    nb_ = nb;
    rounds_ = rounds;
    return CipherResult<>::success();
}

CipherResult<> CRijndael::Encrypt(std::span<uint8_t> block) const
{
    if (auto check = checkBlock(nb_, block.size()); !check)
        return check;

    uint32_t state[8];
    uint32_t next[8];
    for (int c = 0; c < nb_; ++c)
        state[c] = loadWord(block.data() + 4 * c) ^ encKeys_[c];
    for (int round = 1; round < rounds_; ++round) {
        mixedRound(state, next, nb_, &encKeys_[round * nb_], tables.encRound, encSource_);
        // mixedRound needs separate input and output arrays. Working in place would read columns
        // that were already overwritten.
        std::copy_n(next, nb_, state);
    }
    finalRound(state, next, nb_, &encKeys_[rounds_ * nb_], tables.sbox, encSource_);
    for (int c = 0; c < nb_; ++c)
        storeWord(block.data() + 4 * c, next[c]);
    return CipherResult<>::success();
}

CipherResult<> CRijndael::Decrypt(std::span<uint8_t> block) const
{
    if (auto check = checkBlock(nb_, block.size()); !check)
        return check;

    uint32_t state[8];
    uint32_t next[8];
    for (int c = 0; c < nb_; ++c)
        state[c] = loadWord(block.data() + 4 * c) ^ decKeys_[c];
    for (int round = 1; round < rounds_; ++round) {
        mixedRound(state, next, nb_, &decKeys_[round * nb_], tables.decRound, decSource_);
        std::copy_n(next, nb_, state);
    }
    // Decryption ends with the inverse S-box and decKeys_ for round rounds_, which is the first
    // encryption round key.
    finalRound(state, next, nb_, &decKeys_[rounds_ * nb_], tables.invSbox, decSource_);
    for (int c = 0; c < nb_; ++c)
        storeWord(block.data() + 4 * c, next[c]);
    return CipherResult<>::success();
}
