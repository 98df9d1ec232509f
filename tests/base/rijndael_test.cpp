/*
 * Checks CRijndael against known answers and against ReferenceRijndael, a slow second
 * implementation that shares no tables with it. The reference first has to reproduce a known
 * answer itself and is then compared with the cipher for the nine pairs of key and block length.
 * Further tests cover the number of rounds, the error texts and their order, the key kept after a
 * failed MakeKey, and encryption in place. The last ones check the one-block functions, which take
 * their key from built-in material, by giving the reference the same bytes.
 */
#include "base/rijndael.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/cipherkeys.h"

namespace {

// A plain, byte-by-byte Rijndael written from the algorithm's definition,
// independent of the table-driven cipher under test: the S-box comes from the
// field inverse and the affine map, the state is a 4 x Nb byte matrix.
class ReferenceRijndael {
public:
    ReferenceRijndael(const std::vector<uint8_t>& key, int blockBytes)
        : nk_(static_cast<int>(key.size()) / 4), nb_(blockBytes / 4) {
        // The key schedule below looks bytes up in the S-box, so the table has to be filled first.
        BuildSBox();
        // Lengths are counted in 4-byte words and the longer one decides: a 16-byte key with a
        // 32-byte block gives max(4, 8) + 6 = 14 rounds.
        rounds_ = std::max(nk_, nb_) + 6;
        // Key schedule as bytes: word i is w_[4i .. 4i+3].
        const int words = nb_ * (rounds_ + 1);
        // One round key as wide as the block is needed before the first round and one after each:
        // for 16 and 16 bytes that is 4 * 11 = 44 words, or 176 bytes.
        w_.assign(static_cast<size_t>(4 * words), 0);
        std::copy(key.begin(), key.end(), w_.begin());
        uint8_t rcon = 1;
        for (int i = nk_; i < words; ++i) {
            uint8_t t[4];
            for (int j = 0; j < 4; ++j) t[j] = w_[static_cast<size_t>(4 * (i - 1) + j)];
            if (i % nk_ == 0) {
                // The word is rotated by one byte and substituted in place, so its first byte is
                // saved before it is overwritten and used last.
                const uint8_t first = t[0];
                t[0] = static_cast<uint8_t>(sbox_[t[1]] ^ rcon);
                t[1] = sbox_[t[2]];
                t[2] = sbox_[t[3]];
                t[3] = sbox_[first];
                // Doubling in the field, not as a plain number: after 0x80 comes 0x1b.
                rcon = Mul(rcon, 2);
            } else if (nk_ > 6 && i % nk_ == 4) {
                // Only 32-byte keys get here, with 8 words to a key: the word halfway through each
                // group is substituted too, without rotation or round constant.
                for (auto& b : t) b = sbox_[b];
            }
            for (int j = 0; j < 4; ++j) {
                w_[static_cast<size_t>(4 * i + j)] =
                    static_cast<uint8_t>(w_[static_cast<size_t>(4 * (i - nk_) + j)] ^ t[j]);
            }
        }
    }

    // The input must be exactly one block of the length given to the constructor, as the loops run
    // over nb_ columns whatever its size.
    std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& in) const {
        // state[row][column]
        std::vector<std::vector<uint8_t>> s(4, std::vector<uint8_t>(static_cast<size_t>(nb_)));
        // Bytes fill the matrix column by column: byte 5 goes to row 1 of column 1.
        for (int c = 0; c < nb_; ++c)
            for (int r = 0; r < 4; ++r) s[r][c] = in[static_cast<size_t>(4 * c + r)];
        AddRoundKey(s, 0);
        for (int round = 1; round <= rounds_; ++round) {
            for (auto& row : s)
                for (auto& b : row) b = sbox_[b];
            // Blocks of 8 columns shift rows 2 and 3 by 3 and 4; the shorter ones use 2 and 3.
            const int shifts[4] = {0, 1, nb_ == 8 ? 3 : 2, nb_ == 8 ? 4 : 3};
            for (int r = 1; r < 4; ++r) {
                // A copy is needed because the row is overwritten while its old values are still
                // being read.
                std::vector<uint8_t> row = s[r];
                for (int c = 0; c < nb_; ++c) s[r][c] = row[static_cast<size_t>((c + shifts[r]) % nb_)];
            }
            // The last round leaves out the mixing of columns.
            if (round != rounds_) {
                for (int c = 0; c < nb_; ++c) {
                    // All four old values are read first, since each new one depends on all of
                    // them.
                    const uint8_t a0 = s[0][c], a1 = s[1][c], a2 = s[2][c], a3 = s[3][c];
                    s[0][c] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
                    s[1][c] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
                    s[2][c] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
                    s[3][c] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
                }
            }
            AddRoundKey(s, round);
        }
        std::vector<uint8_t> out(in.size());
        for (int c = 0; c < nb_; ++c)
            for (int r = 0; r < 4; ++r) out[static_cast<size_t>(4 * c + r)] = s[r][c];
        return out;
    }

private:
    // Multiplies in the field of 256 elements by shifting and adding, where adding is XOR.
    // Mul(0x80, 2) shifts the top bit out, puts in 0x1b for it and gives 0x1b.
    static uint8_t Mul(uint8_t a, uint8_t b) {
        uint8_t p = 0;
        for (int i = 0; i < 8; ++i) {
            if (b & 1) p ^= a;
            // The top bit is read before the shift drops it.
            const bool high = a & 0x80;
            a = static_cast<uint8_t>(a << 1);
            if (high) a ^= 0x1b;
            b >>= 1;
        }
        return p;
    }
    void BuildSBox() {
        for (int x = 0; x < 256; ++x) {
            uint8_t inv = 0;
            // The inverse is found by trying every value. Zero has none and keeps 0, so its entry
            // is 0x63.
            for (int y = 1; y < 256 && x != 0; ++y) {
                if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) inv = static_cast<uint8_t>(y);
            }
            uint8_t out = 0x63;
            // XORs the inverse rotated left by 0 to 4 bits into 0x63. For x = 1 the rotations give
            // 0x1f together, and the entry is 0x7c.
            for (int i = 0; i < 5; ++i) out ^= static_cast<uint8_t>((inv << i) | (inv >> (8 - i)));
            sbox_[x] = out;
        }
    }
    void AddRoundKey(std::vector<std::vector<uint8_t>>& s, int round) const {
        // The key for a round starts at word round * nb_, one word for each column.
        for (int c = 0; c < nb_; ++c)
            for (int r = 0; r < 4; ++r) s[r][c] ^= w_[static_cast<size_t>(4 * (round * nb_ + c) + r)];
    }

    int nk_, nb_, rounds_ = 0;
    uint8_t sbox_[256] = {};
    std::vector<uint8_t> w_;
};

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> v;
    // Takes two digits at a time; a single digit left at the end is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) v.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return v;
}

std::vector<uint8_t> Sequence(size_t n, uint8_t start = 0, uint8_t step = 1) {
    std::vector<uint8_t> v(n);
    // The cast lets long sequences wrap around at 256.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + step * i);
    return v;
}

std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& block) {
    CRijndael cipher;
    cipher.MakeKey(key.data(), static_cast<int>(key.size()), static_cast<int>(block.size()));
    std::vector<uint8_t> out(block.size());
    cipher.EncryptBlock(block.data(), out.data());
    return out;
}

// Another type of exception is not caught here and fails the test that called this.
std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const RijndaelError& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(Rijndael, AesKnownAnswers) {
    const std::vector<uint8_t> plain = FromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(Encrypt(Sequence(16), plain), FromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    EXPECT_EQ(Encrypt(Sequence(24), plain), FromHex("dda97ca4864cdfe06eaf70a0ec0d7191"));
    EXPECT_EQ(Encrypt(Sequence(32), plain), FromHex("8ea2b7ca516745bfeafc49904b496089"));
    EXPECT_EQ(Encrypt(FromHex("2b7e151628aed2a6abf7158809cf4f3c"), FromHex("3243f6a8885a308d313198a2e0370734")),
              FromHex("3925841d02dc09fbdc118597196a0b32"));
}

TEST(Rijndael, EveryKeyAndBlockLengthMatchesReference) {
    ReferenceRijndael aes(Sequence(16), 16);
    ASSERT_EQ(aes.Encrypt(FromHex("00112233445566778899aabbccddeeff")),
              FromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));  // the reference itself is sound
    for (int keyLength : {16, 24, 32}) {
        for (int blockLength : {16, 24, 32}) {
            // The step of 7 is odd, so all bytes of even the longest key differ and a misplaced
            // one changes the result.
            const auto key = Sequence(static_cast<size_t>(keyLength), 0x1f, 7);
            for (uint8_t seed : {0x00, 0x5a, 0xff}) {
                const auto block = Sequence(static_cast<size_t>(blockLength), seed, 13);
                ReferenceRijndael reference(key, blockLength);
                EXPECT_EQ(Encrypt(key, block), reference.Encrypt(block))
                    << "key " << keyLength << " block " << blockLength;
            }
        }
    }
}

TEST(Rijndael, RoundCounts) {
    // Rows stand for the key length and columns for the block length.
    const int expected[3][3] = {{10, 12, 14}, {12, 12, 14}, {14, 14, 14}};
    const int lengths[3] = {16, 24, 32};
    for (int k = 0; k < 3; ++k) {
        for (int b = 0; b < 3; ++b) {
            CRijndael cipher;
            // Long enough for all three key lengths, so MakeKey never reads past its end.
            const auto key = Sequence(32);
            cipher.MakeKey(key.data(), lengths[k], lengths[b]);
            EXPECT_EQ(cipher.Rounds(), expected[k][b]);
        }
    }
}

TEST(Rijndael, MisuseThrowsFixedTexts) {
    const auto key = Sequence(32);
    CRijndael cipher;
    uint8_t block[32] = {};
    EXPECT_EQ(ThrownText([&] { cipher.EncryptBlock(block, block); }), "Object not Initialized");
    // Both lengths are wrong as well, which shows that the missing key is reported first.
    EXPECT_EQ(ThrownText([&] { cipher.MakeKey(nullptr, 7, 7); }), "Empty key");
    // With two bad lengths the key's is the one reported.
    EXPECT_EQ(ThrownText([&] { cipher.MakeKey(key.data(), 20, 20); }), "Incorrect key length");
    EXPECT_EQ(ThrownText([&] { cipher.MakeKey(key.data(), 16, 20); }), "Incorrect block length");
    // None of the failed MakeKey calls above left the cipher usable.
    EXPECT_EQ(ThrownText([&] { cipher.EncryptBlock(block, block); }), "Object not Initialized");
}

TEST(Rijndael, FailedMakeKeyKeepsEarlierKey) {
    const auto key = Sequence(16);
    const auto plain = FromHex("00112233445566778899aabbccddeeff");
    CRijndael cipher;
    cipher.MakeKey(key.data(), 16, 16);
    const auto other = Sequence(32, 9);
    // One call has a good key length and a bad block length, the next the reverse; neither may
    // touch the stored key or block size.
    EXPECT_THROW(cipher.MakeKey(other.data(), 32, 20), RijndaelError);
    EXPECT_THROW(cipher.MakeKey(other.data(), 12, 32), RijndaelError);
    std::vector<uint8_t> out(16);
    cipher.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(out, FromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    EXPECT_EQ(cipher.BlockSize(), 16);
}

TEST(Rijndael, EncryptsInPlace) {
    for (int blockLength : {16, 24, 32}) {
        const auto key = Sequence(24, 3);
        auto block = Sequence(static_cast<size_t>(blockLength), 40);
        // Worked out with separate buffers first, because encrypting in place destroys the input.
        const auto expected = Encrypt(key, block);
        CRijndael cipher;
        cipher.MakeKey(key.data(), 24, blockLength);
        cipher.EncryptBlock(block.data(), block.data());
        EXPECT_EQ(block, expected) << blockLength;
    }
}

TEST(Rijndael, OneBlockFunctionsUseBuiltInMaterial) {
    const CipherKeyMaterial& material = BlockCipherKeyMaterial();
    // The 16-byte value stored twice: the 24-byte key repeats its first 8 bytes.
    EXPECT_EQ(0, std::memcmp(material.data(), material.data() + 16, 16));
    EXPECT_EQ(material[0], 0xc7);
    EXPECT_EQ(material[15], 0x2d);

    const auto in24 = Sequence(24, 0x30);
    std::vector<uint8_t> out24(24);
    RijndaelEncryptBlock24(in24.data(), out24.data());
    // The 24-byte function uses the first 24 bytes of the material as key. The sizes passed here
    // make the reference use 6 words for both key and block, and so 12 rounds.
    EXPECT_EQ(out24, ReferenceRijndael(std::vector<uint8_t>(material.begin(), material.begin() + 24), 24).Encrypt(in24));

    const auto in32 = Sequence(32, 0x41);
    std::vector<uint8_t> out32(32);
    RijndaelEncryptBlock32(in32.data(), out32.data());
    // The 32-byte function uses all of the material, which makes 8 words each and 14 rounds.
    EXPECT_EQ(out32, ReferenceRijndael(std::vector<uint8_t>(material.begin(), material.end()), 32).Encrypt(in32));
}

// The one-block functions' material is built in: the 16-byte value twice.
TEST(Rijndael, BuiltInMaterialIsTheFixedValueTwice) {
    const auto value = FromHex("c7e15d9b3f28a6c4e09d7b15f3a86e2d");
    const CipherKeyMaterial& material = BlockCipherKeyMaterial();
    EXPECT_EQ(std::vector<uint8_t>(material.begin(), material.begin() + 16), value);
    EXPECT_EQ(std::vector<uint8_t>(material.begin() + 16, material.end()), value);
    const auto in = Sequence(32);
    std::vector<uint8_t> first(32), second(32);
    RijndaelEncryptBlock32(in.data(), first.data());
    RijndaelEncryptBlock32(in.data(), second.data());
    EXPECT_EQ(first, second) << "nothing survives from one call to the next";
}

}  // namespace
