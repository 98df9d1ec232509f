/*
 * Builds the password fields for two login requests, choosing the cipher by service type for the
 * 24-byte one and using the 32-byte block cipher for the other. The temporary copies made here are
 * wiped before returning.
 */
#include "network/loginfield.h"

#include <cstring>

#include "base/rijndael.h"
#include "base/securewipe.h"
#include "network/aes.h"

void FillLoginPasswordField24(int serviceType, const uint8_t password[24], uint8_t field[24]) {
    if (serviceType == kServiceTypeTaiwan) {
        RijndaelEncryptBlock24(password, field);
    } else if (serviceType == kServiceTypePhilippine) {
        uint8_t encrypted[24];
        AESEncryptBuffer(password, encrypted, sizeof(encrypted));
        std::memcpy(field, encrypted, sizeof(encrypted));
        SecureWipe(encrypted, sizeof(encrypted));
    } else {
        std::memcpy(field, password, 24);
    }
}

void FillLoginPasswordField32(std::string_view password, uint8_t field[32]) {
    // As the text is formatted into a zeroed 33-byte area: up to its first
    // zero byte, at most 32 bytes.
    uint8_t plain[33] = {};
    size_t length = password.find('\0');
    if (length == std::string_view::npos) length = password.size();
    // A 40-character password is cut to 32 bytes, and a 5-character one leaves 27 zero bytes
    // behind it for the cipher.
    if (length > 32) length = 32;
    std::memcpy(plain, password.data(), length);
    RijndaelEncryptBlock32(plain, field);
    SecureWipe(plain, sizeof(plain));
}
