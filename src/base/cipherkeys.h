#pragma once
// The key material of the login-field ciphers, kept in one place. The
// one-block functions' material is built in and constant; CAES's is a setting
// whose default is the value the login servers decrypt with (a deployment
// talking to other servers sets its own before the first login).
#include <array>
#include <cstdint>

using CipherKeyMaterial = std::array<uint8_t, 32>;

// Material of RijndaelEncryptBlock24 / RijndaelEncryptBlock32, a constant: a
// key of K bytes is its first K bytes.
const CipherKeyMaterial& BlockCipherKeyMaterial();
// Material that every CAES keys itself from (first K bytes for a K-byte key).
const CipherKeyMaterial& LoginFieldKeyMaterial();

void SetLoginFieldKeyMaterial(const CipherKeyMaterial& material);
// Back to the defaults (tests).
void ResetCipherKeyMaterial();
