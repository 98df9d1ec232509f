#include "base/cipherkeys.h"

namespace {

// A 16-byte value stored twice in a row.
constexpr CipherKeyMaterial kDefaultBlockCipherMaterial = {
    0xc7, 0xe1, 0x5d, 0x9b, 0x3f, 0x28, 0xa6, 0xc4, 0xe0, 0x9d, 0x7b, 0x15, 0xf3, 0xa8, 0x6e, 0x2d,
    0xc7, 0xe1, 0x5d, 0x9b, 0x3f, 0x28, 0xa6, 0xc4, 0xe0, 0x9d, 0x7b, 0x15, 0xf3, 0xa8, 0x6e, 0x2d,
};

// The same first 16 bytes, then a second value of its own.
constexpr CipherKeyMaterial kDefaultLoginFieldMaterial = {
    0xc7, 0xe1, 0x5d, 0x9b, 0x3f, 0x28, 0xa6, 0xc4, 0xe0, 0x9d, 0x7b, 0x15, 0xf3, 0xa8, 0x6e, 0x2d,
    0x58, 0xc2, 0xe7, 0xa1, 0xf0, 0x4d, 0x96, 0xb3, 0xe2, 0xa7, 0x5c, 0x0d, 0x18, 0xf4, 0xb6, 0x9e,
};

// Constant-initialised: no code runs before the program entry.
CipherKeyMaterial g_blockCipherMaterial = kDefaultBlockCipherMaterial;
CipherKeyMaterial g_loginFieldMaterial = kDefaultLoginFieldMaterial;

}  // namespace

const CipherKeyMaterial& BlockCipherKeyMaterial() { return g_blockCipherMaterial; }
const CipherKeyMaterial& LoginFieldKeyMaterial() { return g_loginFieldMaterial; }

void SetBlockCipherKeyMaterial(const CipherKeyMaterial& material) { g_blockCipherMaterial = material; }
void SetLoginFieldKeyMaterial(const CipherKeyMaterial& material) { g_loginFieldMaterial = material; }

void ResetCipherKeyMaterial() {
    g_blockCipherMaterial = kDefaultBlockCipherMaterial;
    g_loginFieldMaterial = kDefaultLoginFieldMaterial;
}
