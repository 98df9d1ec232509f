/*
 * Checks the encryption of login passwords against a second computation made here with the plain
 * cipher class. The buffer length picks the key length and the block length together, so a buffer
 * is one block of 16, 24 or 32 bytes, and other lengths throw. On top of that sit two field
 * fillers: the 24-byte one picks its key, or no encryption, by service type, and the 32-byte one
 * first brings the text to full length.
 */
#include "network/aes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/cipherkeys.h"
#include "base/rijndael.h"
#include "network/loginfield.h"

namespace {

std::vector<uint8_t> Sequence(size_t n, uint8_t start = 0) {
    std::vector<uint8_t> v(n);
    // The sum wraps at 256: with start 5, byte 23 is 258, stored as 2.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + 11 * i);
    return v;
}

// The expected result, with one length for both key and block. The block must hold that many
// bytes, since EncryptBlock is given no size.
std::vector<uint8_t> WithRijndael(const uint8_t* key, int length, const std::vector<uint8_t>& block) {
    CRijndael cipher;
    cipher.MakeKey(key, length, length);
    std::vector<uint8_t> out(block.size());
    cipher.EncryptBlock(block.data(), out.data());
    return out;
}

TEST(LoginFieldCipher, BufferEqualsRijndaelUnderLoginMaterial) {
    const CipherKeyMaterial& material = LoginFieldKeyMaterial();
    // Both materials begin with the same 16 bytes, so a 16-byte key cannot tell them apart. The 24
    // and 32 byte rounds below can.
    EXPECT_EQ(0, std::memcmp(material.data(), BlockCipherKeyMaterial().data(), 16));
    EXPECT_EQ(material[16], 0x58);
    EXPECT_EQ(material[31], 0x9e);
    for (size_t length : {16u, 24u, 32u}) {
        const auto in = Sequence(length, 5);
        std::vector<uint8_t> out(length);
        AESEncryptBuffer(in.data(), out.data(), length);
        EXPECT_EQ(out, WithRijndael(material.data(), static_cast<int>(length), in)) << length;
    }
}

TEST(LoginFieldCipher, BadLengthsThrowAndWriteNothing) {
    // 48 is a multiple of 16 and is still refused, as the buffer is never split into blocks.
    for (size_t length : {0u, 8u, 20u, 48u}) {
        std::vector<uint8_t> in(64, 1), out(64, 0xEE);
        try {
            AESEncryptBuffer(in.data(), out.data(), length);
            ADD_FAILURE() << "no exception for " << length;
        } catch (const RijndaelError& e) {
            EXPECT_STREQ(e.what(), "Incorrect key length");
        }
        EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE));
    }
    try {
        // A good key length with a bad block length gets its own message.
        CAES aes(16, 20);
        ADD_FAILURE();
    } catch (const RijndaelError& e) {
        EXPECT_STREQ(e.what(), "Incorrect block length");
    }
}

TEST(LoginFieldCipher, EncryptsInPlace) {
    auto buffer = Sequence(24, 9);
    std::vector<uint8_t> expected(24);
    // The expected bytes have to be made first, because the next call overwrites its own input.
    AESEncryptBuffer(buffer.data(), expected.data(), 24);
    AESEncryptBuffer(buffer.data(), buffer.data(), 24);
    EXPECT_EQ(buffer, expected);
}

TEST(LoginFieldCipher, PasswordField24ByServiceType) {
    uint8_t password[24] = {};
    // Seven bytes take the closing zero along. The rest of the field is zero too, and the full 24
    // bytes are encrypted.
    std::memcpy(password, "secret", 7);
    uint8_t taiwan[24], philippine[24], other[24];
    FillLoginPasswordField24(kServiceTypeTaiwan, password, taiwan);
    FillLoginPasswordField24(kServiceTypePhilippine, password, philippine);
    // For service type 1 the field is the password as it stands, unencrypted.
    FillLoginPasswordField24(1, password, other);

    const std::vector<uint8_t> in(password, password + 24);
    EXPECT_EQ(std::vector<uint8_t>(taiwan, taiwan + 24), WithRijndael(BlockCipherKeyMaterial().data(), 24, in));
    EXPECT_EQ(std::vector<uint8_t>(philippine, philippine + 24),
              WithRijndael(LoginFieldKeyMaterial().data(), 24, in));
    // The two 24-byte keys differ only in their last 8 bytes, yet the fields differ.
    EXPECT_NE(0, std::memcmp(taiwan, philippine, 24));
    EXPECT_EQ(0, std::memcmp(other, password, 24));
}

TEST(LoginFieldCipher, PasswordField32CutsAndPads) {
    // Of the 40 characters just the first 32 count.
    const std::string longPassword(40, 'p');
    uint8_t field[32];
    FillLoginPasswordField32(longPassword, field);
    std::vector<uint8_t> first32(32, 'p');
    uint8_t expected[32];
    RijndaelEncryptBlock32(first32.data(), expected);
    EXPECT_EQ(0, std::memcmp(field, expected, 32));

    // The field still holds the earlier result, so the zeros after "abcde" must come from the
    // padding.
    FillLoginPasswordField32("abcde", field);
    std::vector<uint8_t> padded(32, 0);
    std::memcpy(padded.data(), "abcde", 5);
    RijndaelEncryptBlock32(padded.data(), expected);
    EXPECT_EQ(0, std::memcmp(field, expected, 32));
}

}  // namespace
