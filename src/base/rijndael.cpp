/*
 * Puts argument and state checks, which throw RijndaelError, in front of RijndaelContext, and adds
 * one-shot helpers that key a temporary cipher and encrypt a single block.
 */
#include "base/rijndael.h"

#include "base/cipherkeys.h"

void CRijndael::MakeKey(const uint8_t* key, int keyLength, int blockSize) {
    if (key == nullptr) throw RijndaelError(kRijndaelEmptyKey);
    if (!RijndaelIsValidLength(keyLength)) throw RijndaelError(kRijndaelBadKeyLength);
    if (!RijndaelIsValidLength(blockSize)) throw RijndaelError(kRijndaelBadBlockLength);
    context_.SetKey(key, keyLength, blockSize);
}

void CRijndael::EncryptBlock(const uint8_t* in, uint8_t* out) {
    if (!context_.keyReady) throw RijndaelError(kRijndaelNotInitialized);
    context_.Encrypt(in, out);
}

namespace {

void EncryptWithBlockCipherMaterial(int length, const uint8_t* in, uint8_t* out) {
    CRijndael cipher;
    // The length serves as both key and block length: 24 gives 12 rounds, 32 gives 14. The
    // cipher's context wipes itself on leaving the function.
    cipher.MakeKey(BlockCipherKeyMaterial().data(), length, length);
    cipher.EncryptBlock(in, out);
}

}  // namespace

void RijndaelEncryptBlock24(const uint8_t* in, uint8_t* out) { EncryptWithBlockCipherMaterial(24, in, out); }

void RijndaelEncryptBlock32(const uint8_t* in, uint8_t* out) { EncryptWithBlockCipherMaterial(32, in, out); }
