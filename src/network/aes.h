#pragma once
// The login-field cipher object: the client's Rijndael, keyed at construction
// from the login-field key material (its first keyLength bytes).
#include <cstddef>
#include <cstdint>

#include "base/rijndaelcore.h"

class CAES {
public:
    // Throws RijndaelError "Incorrect key length", then "Incorrect block length".
    CAES(int keyLength, int blockSize);
    virtual ~CAES() = default;
    CAES(const CAES&) = delete;
    CAES& operator=(const CAES&) = delete;

    // One block; `in` and `out` may be the same. A CAES is always keyed.
    void EncryptBlock(const uint8_t* in, uint8_t* out) { context_.Encrypt(in, out); }

    int KeyLength() const { return context_.keyLength; }
    int BlockSize() const { return context_.blockLength; }

private:
    RijndaelContext context_;
};

// Encrypts the whole buffer as one block, key length = block length = length
// (16, 24 or 32; anything else throws "Incorrect key length" and writes
// nothing). `in` and `out` may be the same.
void AESEncryptBuffer(const uint8_t* in, uint8_t* out, size_t length);
