#pragma once
// The text-input object of the Chinese services: it keeps the phonetic
// (Zhuyin) keys the input method is composing and offers them as the reading
// string the key-stroke window shows, one symbol per phonetic class.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/language.h"

class CLanguageTC : public CLanguage {
public:
    // Phonetic classes: initial, medial, final, tone; 4 for keys without a symbol.
    enum : uint8_t { kInitial = 0, kMedial = 1, kFinal = 2, kTone = 3, kNoSymbol = 4 };

    CLanguageTC();
    ~CLanguageTC() override;

    const char* GetReadingString() override;
    int32_t GetReadingLength() override;
    void OnReadingKey(uint32_t key) override;
    void OnEndComposition() override;
    void OnCompositionChanged() override;

    // The class and Big5 symbol (lead byte first) of a key.
    uint8_t ClassOfKey(uint8_t key) const { return m_keyTable[key][0]; }
    const std::vector<uint8_t>& GetKeys() const { return m_keys; }

private:
    std::vector<uint8_t> m_keys;                          // the reading keys in typing order
    std::array<std::array<uint8_t, 4>, 256> m_keyTable{};  // class, symbol lead, symbol trail, 0
};
