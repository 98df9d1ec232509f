#pragma once
// The Rijndael algorithm shared by the client's two cipher objects (CRijndael
// and CAES): key expansion and one-block encryption for key and block lengths
// of 16, 24 and 32 bytes. State columns and key words are big-endian.
#include <cstdint>
#include <stdexcept>

// Misuse of a cipher object; what() is one of the fixed texts below.
class RijndaelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char kRijndaelEmptyKey[] = "Empty key";
inline constexpr const char kRijndaelBadKeyLength[] = "Incorrect key length";
inline constexpr const char kRijndaelBadBlockLength[] = "Incorrect block length";
inline constexpr const char kRijndaelNotInitialized[] = "Object not Initialized";

inline constexpr int kRijndaelMaxRounds = 14;
inline constexpr int kRijndaelMaxColumns = 8;

using RijndaelRoundKeys = uint32_t[kRijndaelMaxRounds + 1][kRijndaelMaxColumns];
using RijndaelWords = uint32_t[kRijndaelMaxColumns];

// 16, 24 or 32.
bool RijndaelIsValidLength(int bytes);
// Nr: the larger of Nk and Nb, plus 6 (lengths must be valid).
int RijndaelRoundCount(int keyLength, int blockLength);
// Derives the round keys (rows 0 to Nr, Nb words each) from `keyLength` key
// bytes. `keyWords` is the caller's work area for the key words.
void RijndaelExpandKey(const uint8_t* key, int keyLength, int blockLength, RijndaelRoundKeys roundKeys,
                       RijndaelWords keyWords);
// Encrypts one block of `blockLength` bytes. The whole block is read before
// anything is written, so `in` and `out` may be the same. 24- and 32-byte
// blocks use the two work areas.
void RijndaelEncryptBlock(const RijndaelRoundKeys roundKeys, int blockLength, int rounds, const uint8_t* in,
                          uint8_t* out, RijndaelWords work, RijndaelWords next);

// The keyed state of one cipher object: lengths, round keys and the work
// areas. It wipes itself when destroyed, since the work areas held plain text
// (a password) and the round keys the key.
struct RijndaelContext {
    RijndaelContext() = default;
    ~RijndaelContext();
    RijndaelContext(const RijndaelContext&) = delete;
    RijndaelContext& operator=(const RijndaelContext&) = delete;

    // Lengths must be valid; replaces any earlier key.
    void SetKey(const uint8_t* key, int keyLength, int blockLength);
    void Encrypt(const uint8_t* in, uint8_t* out) {
        RijndaelEncryptBlock(roundKeys, blockLength, rounds, in, out, work, next);
    }

    bool keyReady = false;
    RijndaelRoundKeys roundKeys = {};
    int keyLength = 0;
    int blockLength = 0;
    int rounds = 0;
    RijndaelWords keyWords = {};
    RijndaelWords work = {};
    RijndaelWords next = {};
};
