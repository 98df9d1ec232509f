#pragma once
// The client's block cipher object: Rijndael with key and block lengths of
// 16, 24 or 32 bytes each (a 16-byte block is AES). Misuse throws RijndaelError.
#include <cstdint>

#include "base/rijndaelcore.h"

class CRijndael {
public:
    CRijndael() = default;
    virtual ~CRijndael() = default;
    CRijndael(const CRijndael&) = delete;
    CRijndael& operator=(const CRijndael&) = delete;

    // Checks the key, then the key length, then the block length; a failed
    // call changes nothing, so an earlier key stays in force.
    void MakeKey(const uint8_t* key, int keyLength, int blockSize);
    // One block of the configured length; `in` and `out` may be the same.
    void EncryptBlock(const uint8_t* in, uint8_t* out);

    int KeyLength() const { return context_.keyLength; }
    int BlockSize() const { return context_.blockLength; }
    int Rounds() const { return context_.rounds; }

private:
    RijndaelContext context_;
};

// One 24-byte block under the first 24 bytes of the block-cipher key material.
void RijndaelEncryptBlock24(const uint8_t* in, uint8_t* out);
// One 32-byte block under the whole 32 bytes of the block-cipher key material.
void RijndaelEncryptBlock32(const uint8_t* in, uint8_t* out);
