#pragma once
// The generator behind the PIN keypad: a 32-bit linear congruential sequence
// whose multiplier and addend the character server shares. Both are settings
// of the client configuration (<pinkeypad><multiplier>, <addend>, decimal),
// with one default each kept here, so that a server with other values is
// matched without a new program.
#include <array>
#include <cstdint>
#include <span>

struct SecondPwdConstants {
    static constexpr uint32_t kDefaultMultiplier = 1103515245u;
    static constexpr uint32_t kDefaultAddend = 12345u;
    uint32_t multiplier = kDefaultMultiplier;
    uint32_t addend = kDefaultAddend;
};

// The configured constants; the defaults for a missing or unreadable value.
SecondPwdConstants SecondPwdSetting();

class CSecondPwdRandom {
public:
    CSecondPwdRandom(uint32_t seed, const SecondPwdConstants& constants)
        : m_state(seed), m_multiplier(constants.multiplier), m_addend(constants.addend) {}
    // state := state * multiplier + addend (mod 2^32); the new state.
    uint32_t Next() {
        m_state = m_state * m_multiplier + m_addend;
        return m_state;
    }
    // For k = 1 .. n - 1: j := next mod (k + 1); a[k] and a[j] swap when j != k.
    void Shuffle(std::span<uint8_t> values);

private:
    uint32_t m_state;
    uint32_t m_multiplier;
    uint32_t m_addend;
};

// The digits 0-9 shuffled from the server's seed: key i shows digit table[i].
std::array<uint8_t, 10> MakeSecondPwdKeyTable(uint32_t seed, const SecondPwdConstants& constants);
