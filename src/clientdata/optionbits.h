#pragma once
// The bits of an option word (the effect state of an actor or of the
// player): a test per bit, and for some bits a test whether it differs
// between an old and a new word.
#include <cstdint>

namespace optionbits_detail {
constexpr bool Bit(uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }
constexpr bool Changed(uint32_t oldWord, uint32_t newWord, int bit) { return Bit(oldWord ^ newWord, bit); }
}  // namespace optionbits_detail

#define TERVALON_OPTION_BIT(n) \
    constexpr bool IsOptionBit##n(uint32_t word) { return optionbits_detail::Bit(word, n); }
#define TERVALON_OPTION_CHANGE(n)                                        \
    constexpr bool OptionBit##n##Changed(uint32_t oldWord, uint32_t newWord) { \
        return optionbits_detail::Changed(oldWord, newWord, n);          \
    }

TERVALON_OPTION_BIT(0)
TERVALON_OPTION_BIT(1)
TERVALON_OPTION_BIT(2)
TERVALON_OPTION_BIT(4)
TERVALON_OPTION_BIT(5)
TERVALON_OPTION_BIT(6)
TERVALON_OPTION_BIT(11)
TERVALON_OPTION_BIT(12)
TERVALON_OPTION_BIT(13)
TERVALON_OPTION_BIT(14)
TERVALON_OPTION_BIT(15)
TERVALON_OPTION_BIT(16)
TERVALON_OPTION_BIT(18)
TERVALON_OPTION_BIT(19)
TERVALON_OPTION_BIT(20)
TERVALON_OPTION_BIT(21)
TERVALON_OPTION_BIT(22)
TERVALON_OPTION_BIT(23)
TERVALON_OPTION_BIT(24)
TERVALON_OPTION_BIT(25)
TERVALON_OPTION_BIT(26)
TERVALON_OPTION_BIT(27)
TERVALON_OPTION_BIT(28)

TERVALON_OPTION_CHANGE(0)
TERVALON_OPTION_CHANGE(1)
TERVALON_OPTION_CHANGE(2)
TERVALON_OPTION_CHANGE(4)
TERVALON_OPTION_CHANGE(5)
TERVALON_OPTION_CHANGE(6)
TERVALON_OPTION_CHANGE(13)
TERVALON_OPTION_CHANGE(15)
TERVALON_OPTION_CHANGE(19)
TERVALON_OPTION_CHANGE(20)
TERVALON_OPTION_CHANGE(21)
TERVALON_OPTION_CHANGE(23)
TERVALON_OPTION_CHANGE(24)
TERVALON_OPTION_CHANGE(25)
TERVALON_OPTION_CHANGE(26)

#undef TERVALON_OPTION_BIT
#undef TERVALON_OPTION_CHANGE

constexpr bool IsOptionZero(uint32_t word) { return word == 0; }

inline uint32_t* SetOptionBit6(uint32_t* word) {
    *word |= 1u << 6;
    return word;
}
