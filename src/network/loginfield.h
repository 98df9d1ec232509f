#pragma once
// The encrypted password fields of the login requests. The results are raw
// bytes that go into the request unchanged.
#include <cstdint>
#include <string_view>

// Service types whose login request 0x0064 carries an encrypted password.
inline constexpr int kServiceTypeTaiwan = 4;       // "taiwan"
inline constexpr int kServiceTypePhilippine = 7;   // "philippine"

// The 24-byte password field of login request 0x0064 from the first 24 bytes
// of the password buffer (the typed password and its zero byte): encrypted
// with the block-cipher material for Taiwan, with the login-field material
// (CAES) for the Philippines, copied unchanged for every other service type.
void FillLoginPasswordField24(int serviceType, const uint8_t password[24], uint8_t field[24]);

// The 32-byte password field of login request 0x0ACF: the password cut to 32
// bytes and zero-padded, encrypted with RijndaelEncryptBlock32.
void FillLoginPasswordField32(std::string_view password, uint8_t field[32]);
