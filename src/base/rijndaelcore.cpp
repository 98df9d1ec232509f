/*
 * Expands a key into round keys and encrypts single blocks with them, using tables that merge the
 * substitution and column mixing of a round. RijndaelContext::SetKey must run first, since it
 * fills the round keys and lengths that Encrypt passes on. RijndaelEncryptBlock then takes an
 * unrolled path for 16-byte blocks and a general loop for wider ones. Both paths XOR in row 0, run
 * the table rounds and end with a round that has no column mixing.
 */
#include "base/rijndaelcore.h"

#include <array>

#include "base/securewipe.h"

namespace {

constexpr uint8_t kSBox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// Round constants, each the previous one doubled in GF(2^8); a 32-byte block
// under a 16-byte key uses 29 of them.
constexpr uint8_t kRoundConstants[30] = {
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36, 0x6c, 0xd8, 0xab, 0x4d, 0x9a,
    0x2f, 0x5e, 0xbc, 0x63, 0xc6, 0x97, 0x35, 0x6a, 0xd4, 0xb3, 0x7d, 0xfa, 0xef, 0xc5, 0x91,
};

// Multiplies by 2 in GF(2^8); a bit shifted out at the top is folded back as 0x1b, so Double(0x80)
// is 0x1b.
constexpr uint8_t Double(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }
// n must be 1 to 31, as a shift by 32 is undefined; MakeRoundTable therefore handles rotation 0
// itself.
constexpr uint32_t RotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Round table rotated right by `rotation` bits; unrotated, entry x holds the
// bytes 2*S[x], S[x], S[x], 3*S[x] (most significant first): SubBytes and
// MixColumns for one state byte. Built by the compiler, not at run time.
constexpr std::array<uint32_t, 256> MakeRoundTable(int rotation) {
    std::array<uint32_t, 256> table{};
    for (int x = 0; x < 256; ++x) {
        // For x = 0, s is 0x63, s2 is 0xc6 and s3 is 0xa5, giving the word 0xc66363a5; rotated by
        // 8 it becomes 0xa5c66363.
        const uint8_t s = kSBox[x];
        const uint8_t s2 = Double(s);
        const uint8_t s3 = static_cast<uint8_t>(s2 ^ s);
        const uint32_t word = uint32_t(s2) << 24 | uint32_t(s) << 16 | uint32_t(s) << 8 | s3;
        table[x] = rotation ? RotateRight(word, rotation) : word;
    }
    return table;
}

// One table per state row: the rotation lines up each byte's mixing factors with the row it comes
// from, so a column is just the XOR of four look-ups.
constexpr std::array<uint32_t, 256> kT0 = MakeRoundTable(0);
constexpr std::array<uint32_t, 256> kT1 = MakeRoundTable(8);
constexpr std::array<uint32_t, 256> kT2 = MakeRoundTable(16);
constexpr std::array<uint32_t, 256> kT3 = MakeRoundTable(24);

inline uint32_t LoadWord(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline uint32_t SubWord(uint32_t w) {
    return uint32_t(kSBox[w >> 24]) << 24 | uint32_t(kSBox[(w >> 16) & 0xff]) << 16 |
           uint32_t(kSBox[(w >> 8) & 0xff]) << 8 | kSBox[w & 0xff];
}

// a, b, c and d are the columns that supply rows 0 to 3 after the row shift. The caller performs
// that shift by its choice of arguments.
inline uint32_t RoundColumn(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key) {
    return kT0[a >> 24] ^ kT1[(b >> 16) & 0xff] ^ kT2[(c >> 8) & 0xff] ^ kT3[d & 0xff] ^ key;
}

// The last round has no MixColumns, so it uses the plain S-box instead of the round tables. The
// casts keep only the key byte that belongs to each output byte.
inline void FinalColumn(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key, uint8_t* out) {
    out[0] = static_cast<uint8_t>(kSBox[a >> 24] ^ (key >> 24));
    out[1] = static_cast<uint8_t>(kSBox[(b >> 16) & 0xff] ^ (key >> 16));
    out[2] = static_cast<uint8_t>(kSBox[(c >> 8) & 0xff] ^ (key >> 8));
    out[3] = static_cast<uint8_t>(kSBox[d & 0xff] ^ key);
}

// The common 16-byte block: four columns in locals, the column loop unrolled.
void EncryptBlock16(const RijndaelRoundKeys rk, int rounds, const uint8_t* in, uint8_t* out) {
    uint32_t s0 = LoadWord(in) ^ rk[0][0];
    uint32_t s1 = LoadWord(in + 4) ^ rk[0][1];
    uint32_t s2 = LoadWord(in + 8) ^ rk[0][2];
    uint32_t s3 = LoadWord(in + 12) ^ rk[0][3];
    for (int r = 1; r < rounds; ++r) {
        // Each new column needs bytes of all four old ones, so the state is replaced only after t0
        // to t3 are complete.
        const uint32_t t0 = RoundColumn(s0, s1, s2, s3, rk[r][0]);
        const uint32_t t1 = RoundColumn(s1, s2, s3, s0, rk[r][1]);
        const uint32_t t2 = RoundColumn(s2, s3, s0, s1, rk[r][2]);
        const uint32_t t3 = RoundColumn(s3, s0, s1, s2, rk[r][3]);
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    FinalColumn(s0, s1, s2, s3, rk[rounds][0], out);
    FinalColumn(s1, s2, s3, s0, rk[rounds][1], out + 4);
    FinalColumn(s2, s3, s0, s1, rk[rounds][2], out + 8);
    FinalColumn(s3, s0, s1, s2, rk[rounds][3], out + 12);
}

}  // namespace

bool RijndaelIsValidLength(int bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

int RijndaelRoundCount(int keyLength, int blockLength) {
    const int nk = keyLength / 4;
    const int nb = blockLength / 4;
    // A 16-byte key with a 16-byte block gives 10 rounds; if either is 32 bytes, the result is 14.
    return (nk > nb ? nk : nb) + 6;
}

void RijndaelExpandKey(const uint8_t* key, int keyLength, int blockLength, RijndaelRoundKeys roundKeys,
                       RijndaelWords keyWords) {
    const int nk = keyLength / 4;
    const int nb = blockLength / 4;
    const int rounds = RijndaelRoundCount(keyLength, blockLength);
    for (int i = 0; i < nk; ++i) keyWords[i] = LoadWord(key + 4 * i);

    // Sized for the largest case, 15 rows of 8 words; a 32-byte block reaches exactly these 120.
    uint32_t w[(kRijndaelMaxRounds + 1) * kRijndaelMaxColumns];
    const int total = (rounds + 1) * nb;
    for (int i = 0; i < total; ++i) {
        if (i < nk) {
            w[i] = keyWords[i];
            continue;
        }
        uint32_t t = w[i - 1];
        // The first word of each key-length group is rotated by one byte, substituted and given a
        // round constant. Since i is at least nk here, the constant's index starts at 0: with nk =
        // 4, word 4 uses entry 0 and word 8 entry 1.
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (uint32_t(kRoundConstants[i / nk - 1]) << 24);
        } else if (nk == 8 && i % 8 == 4) {
            // For 32-byte keys only, the middle word of each group of eight, such as word 12 or
            // 20, gets an additional substitution without rotation or constant.
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }
    // The schedule is generated in key-sized groups but used in block-sized rows: with nb = 6,
    // word 13 lands in row 2, column 1.
    for (int i = 0; i < total; ++i) roundKeys[i / nb][i % nb] = w[i];
    // w holds the complete key schedule, which would otherwise stay behind in stack memory.
    SecureWipe(w, sizeof(w));
}

// blockLength and rounds must be those the round keys were expanded for, because they determine
// how the rows are filled and which row is last.
void RijndaelEncryptBlock(const RijndaelRoundKeys roundKeys, int blockLength, int rounds, const uint8_t* in,
                          uint8_t* out, RijndaelWords work, RijndaelWords next) {
    if (blockLength == 16) {
        EncryptBlock16(roundKeys, rounds, in, out);
        return;
    }
    const int nb = blockLength / 4;
    // Row shifts of the wider blocks: (1, 2, 3) for 24 bytes, (1, 3, 4) for 32.
    const int s1 = 1;
    const int s2 = nb == 8 ? 3 : 2;
    const int s3 = nb == 8 ? 4 : 3;
    for (int c = 0; c < nb; ++c) work[c] = LoadWord(in + 4 * c) ^ roundKeys[0][c];
    for (int r = 1; r < rounds; ++r) {
        for (int c = 0; c < nb; ++c) {
            // The modulo wraps the row shift around the block: with nb = 8, column 6 takes its
            // bytes from columns 6, 7, 1 and 2. Results go to next because later columns still
            // read the old values in work.
            next[c] = RoundColumn(work[c], work[(c + s1) % nb], work[(c + s2) % nb], work[(c + s3) % nb],
                                  roundKeys[r][c]);
        }
        for (int c = 0; c < nb; ++c) work[c] = next[c];
    }
    for (int c = 0; c < nb; ++c) {
        // Reads only work and the round keys, so writing out cannot disturb the remaining columns
        // even when it is the input buffer.
        FinalColumn(work[c], work[(c + s1) % nb], work[(c + s2) % nb], work[(c + s3) % nb], roundKeys[rounds][c],
                    out + 4 * c);
    }
}

RijndaelContext::~RijndaelContext() {
    SecureWipe(roundKeys, sizeof(roundKeys));
    SecureWipe(keyWords, sizeof(keyWords));
    SecureWipe(work, sizeof(work));
    SecureWipe(next, sizeof(next));
}

void RijndaelContext::SetKey(const uint8_t* key, int keyLength_, int blockLength_) {
    keyLength = keyLength_;
    blockLength = blockLength_;
    rounds = RijndaelRoundCount(keyLength_, blockLength_);
    RijndaelExpandKey(key, keyLength_, blockLength_, roundKeys, keyWords);
    // Set last, once the round keys are in place; CRijndael::EncryptBlock refuses to run until it
    // is true.
    keyReady = true;
}
