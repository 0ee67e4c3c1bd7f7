#!/usr/bin/env python3
"""Textbook Rijndael, written apart from the C++ code, to derive and cross-check test vectors.

Byte-by-byte state, S-box from the field inverse and the affine map, no lookup tables for the
round function. Run it to print the vectors used in rijndael_test.cpp and encrypt_data_test.cpp:

    python3 src/cipher/testdata/rijndael_reference.py
"""
import struct


def gmul(a, b):
    p = 0
    for _ in range(8):
        if b & 1:
            p ^= a
        a = ((a << 1) ^ (0x1B if a & 0x80 else 0)) & 0xFF
        b >>= 1
    return p


def ginv(a):
    if a == 0:
        return 0
    return next(x for x in range(1, 256) if gmul(a, x) == 1)


def affine(x):
    y = 0x63
    for shift in range(5):
        y ^= ((x << shift) | (x >> (8 - shift))) & 0xFF
    return y


SBOX = [affine(ginv(x)) for x in range(256)]
INV_SBOX = [SBOX.index(y) for y in range(256)]
SHIFTS = {4: (0, 1, 2, 3), 6: (0, 1, 2, 3), 8: (0, 1, 3, 4)}


def expand_key(key, nb):
    nk = len(key) // 4
    nr = max(nb, nk) + 6
    w = [list(key[4 * i:4 * i + 4]) for i in range(nk)]
    rcon = 1
    for i in range(nk, nb * (nr + 1)):
        t = list(w[i - 1])
        if i % nk == 0:
            t = [SBOX[b] for b in t[1:] + t[:1]]
            t[0] ^= rcon
            rcon = gmul(rcon, 2)
        elif nk > 6 and i % nk == 4:
            t = [SBOX[b] for b in t]
        w.append([a ^ b for a, b in zip(w[i - nk], t)])
    return [sum(w[r * nb:(r + 1) * nb], []) for r in range(nr + 1)]


def add(state, rk):
    return [a ^ b for a, b in zip(state, rk)]


def shift_rows(s, nb, sign):
    out = list(s)
    for c in range(nb):
        for r in range(4):
            out[4 * c + r] = s[4 * ((c + sign * SHIFTS[nb][r]) % nb) + r]
    return out


def mix(s, nb, m):
    out = []
    for c in range(nb):
        col = s[4 * c:4 * c + 4]
        for r in range(4):
            v = 0
            for k in range(4):
                v ^= gmul(m[(k - r) % 4], col[k])
            out.append(v)
    return out


MIX = (2, 3, 1, 1)
INV_MIX = (14, 11, 13, 9)


def encrypt_block(block, key):
    nb = len(block) // 4
    rks = expand_key(key, nb)
    s = add(list(block), rks[0])
    for rnd in range(1, len(rks)):
        s = shift_rows([SBOX[b] for b in s], nb, +1)
        if rnd != len(rks) - 1:
            s = mix(s, nb, MIX)
        s = add(s, rks[rnd])
    return bytes(s)


def decrypt_block(block, key):
    nb = len(block) // 4
    rks = expand_key(key, nb)
    s = add(list(block), rks[-1])
    for rnd in range(len(rks) - 2, -1, -1):
        s = [INV_SBOX[b] for b in shift_rows(s, nb, -1)]
        s = add(s, rks[rnd])
        if rnd != 0:
            s = mix(s, nb, INV_MIX)
    return bytes(s)


def encrypt_data(message, password):
    key = password[:32].ljust(32, b"\0")
    size = (len(message) + 4 + 31) // 32 * 32
    buf = (struct.pack("<i", len(message)) + message).ljust(size, b"\0")
    return b"".join(encrypt_block(buf[i:i + 32], key) for i in range(0, size, 32))


# Published known answers (FIPS-197 appendices and Gladman's Rijndael vector set).
PUBLISHED = [
    ("000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"),
    ("000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"),
    ("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"),
    ("2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"),
    ("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"),
    ("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"),
    ("2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"),
    ("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"),
    ("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"),
]


def main():
    for key, plain, cipher in PUBLISHED:
        got = encrypt_block(bytes.fromhex(plain), bytes.fromhex(key)).hex()
        assert got == cipher, (key, plain, got)
        assert decrypt_block(bytes.fromhex(cipher), bytes.fromhex(key)).hex() == plain
    print("published vectors: ok")

    print("all-zero key and block:")
    for nb in (4, 6, 8):
        for nk in (4, 6, 8):
            c = encrypt_block(bytes(4 * nb), bytes(4 * nk))
            print(f"  nb={nb} nk={nk} {c.hex()}")

    password = b"receipt-key-for-tests"
    for text in (b"", b"x" * 28, b"x" * 29):
        print(f"EncryptData({text!r}, {password!r}) = {encrypt_data(text, password).hex().upper()}")

    # A receipt value as the receipt header builds it: prefix, receipt number, date, time,
    # sums 1..3, 0, sum 0, turnover counter, payment type.
    receipt = ("000000" "00001234" "20240305" "123045" "00001250" "00000000" "00000000"
               "00000000" "00001250" "0000123450" "BAR   ").encode("cp1252")
    key = bytes(range(32))
    print(f"receipt value {receipt.decode()!r} under key 00..1f = {encrypt_data(receipt, key).hex().upper()}")

if __name__ == "__main__":
    main()
