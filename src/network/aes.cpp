/*
 * Encrypts a buffer as a single Rijndael block under the login-field key, its length serving as
 * both key and block size.
 */
#include "network/aes.h"

#include <climits>
#include <cstring>

#include "base/cipherkeys.h"
#include "base/securewipe.h"

CAES::CAES(int keyLength, int blockSize) {
    if (!RijndaelIsValidLength(keyLength)) throw RijndaelError(kRijndaelBadKeyLength);
    if (!RijndaelIsValidLength(blockSize)) throw RijndaelError(kRijndaelBadBlockLength);
    context_.SetKey(LoginFieldKeyMaterial().data(), keyLength, blockSize);
}

void AESEncryptBuffer(const uint8_t* in, uint8_t* out, size_t length) {
    // A length too large for int becomes 0, which the constructor rejects before anything is
    // written.
    const int size = length > INT_MAX ? 0 : static_cast<int>(length);
    CAES cipher(size, size);
    uint8_t work[128] = {};
    cipher.EncryptBlock(in, work);
    std::memcpy(out, work, length);
    SecureWipe(work, sizeof(work));
}
