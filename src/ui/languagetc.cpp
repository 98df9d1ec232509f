/*
 * Turns the keys the input method consumes into a four-slot Big5 reading, ordered by phonetic
 * class and not by typing order. The constructor fills a table indexed by key code; OnReadingKey
 * uses it to edit the list of held keys, and GetReadingString builds its answer from both on each
 * call. The composition callbacks trim or empty that list.
 */
#include "ui/languagetc.h"

#include <algorithm>

#include "platform/winmsg.h"

namespace {

struct LanguageTcZhuyinKey {
    uint8_t key;
    uint8_t phoneticClass;
    uint8_t trail;  // every symbol's lead byte is 0xA3
};

// The standard Zhuyin keyboard: the key, its class and its symbol's Big5 trail byte.
constexpr LanguageTcZhuyinKey kLanguageTcZhuyinKeys[] = {
    // initials: ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙ
    {'1', 0, 0x74}, {'Q', 0, 0x75}, {'A', 0, 0x76}, {'Z', 0, 0x77}, {'2', 0, 0x78}, {'W', 0, 0x79},
    {'S', 0, 0x7A}, {'X', 0, 0x7B}, {'E', 0, 0x7C}, {'D', 0, 0x7D}, {'C', 0, 0x7E}, {'R', 0, 0xA1},
    {'F', 0, 0xA2}, {'V', 0, 0xA3}, {'5', 0, 0xA4}, {'T', 0, 0xA5}, {'G', 0, 0xA6}, {'B', 0, 0xA7},
    {'Y', 0, 0xA8}, {'H', 0, 0xA9}, {'N', 0, 0xAA},
    // medials: ㄧㄨㄩ
    {'U', 1, 0xB8}, {'J', 1, 0xB9}, {'M', 1, 0xBA},
    // finals: ㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦ
    {'8', 2, 0xAB}, {'I', 2, 0xAC}, {'K', 2, 0xAD}, {platform::VK_OEM_COMMA, 2, 0xAE}, {'9', 2, 0xAF},
    {'O', 2, 0xB0}, {'L', 2, 0xB1}, {platform::VK_OEM_PERIOD, 2, 0xB2}, {'0', 2, 0xB3}, {'P', 2, 0xB4},
    {platform::VK_OEM_1, 2, 0xB5}, {platform::VK_OEM_2, 2, 0xB6}, {platform::VK_OEM_MINUS, 2, 0xB7},
    // tones: ˊˇˋ˙
    {'6', 3, 0xBD}, {'3', 3, 0xBE}, {'4', 3, 0xBF}, {'7', 3, 0xBB},
};
constexpr uint8_t kLanguageTcZhuyinLead = 0xA3;

}  // namespace

CLanguageTC::CLanguageTC() {
    // A zeroed entry would read as class 0, an initial, so unused keys need kNoSymbol set
    // explicitly.
    for (auto& entry : m_keyTable) entry = {kNoSymbol, 0, 0, 0};
    for (const LanguageTcZhuyinKey& k : kLanguageTcZhuyinKeys) m_keyTable[k.key] = {k.phoneticClass, kLanguageTcZhuyinLead, k.trail, 0};
}

CLanguageTC::~CLanguageTC() = default;

void CLanguageTC::OnReadingKey(uint32_t key) {
    const auto code = static_cast<uint8_t>(key & 0xFF);
    if (code == platform::VK_BACK) {
        if (!m_keys.empty()) m_keys.pop_back();
        return;
    }
    const uint8_t phoneticClass = ClassOfKey(code);
    // A new key replaces the held one of its class, kNoSymbol included, so 1 followed by Q leaves
    // only Q.
    auto same = std::find_if(m_keys.begin(), m_keys.end(), [&](uint8_t k) { return ClassOfKey(k) == phoneticClass; });
    if (same != m_keys.end()) m_keys.erase(same);
    m_keys.push_back(code);
}

const char* CLanguageTC::GetReadingString() {
    // Empty classes stay as NUL pairs and the result is eight bytes long: U alone gives two NULs,
    // A3 B8, then four NULs.
    char slots[8] = {};
    for (uint8_t key : m_keys) {
        const auto& entry = m_keyTable[key];
        if (entry[0] >= kNoSymbol) continue;
        slots[entry[0] * 2] = static_cast<char>(entry[1]);
        slots[entry[0] * 2 + 1] = static_cast<char>(entry[2]);
    }
    m_readingText.assign(slots, sizeof slots);
    return m_readingText.c_str();
}

int32_t CLanguageTC::GetReadingLength() {
    // The result counts keys, not bytes; a key without a symbol gives 0 only when it is alone.
    if (m_keys.size() == 1 && ClassOfKey(m_keys.front()) == kNoSymbol) return 0;
    return static_cast<int32_t>(m_keys.size());
}

void CLanguageTC::OnCompositionChanged() {
    if (m_keys.empty()) return;
    const uint8_t last = m_keys.back();
    // Only the latest key can survive, and only with a symbol: J, I, 3 becomes just 3.
    m_keys.clear();
    if (ClassOfKey(last) < kNoSymbol) m_keys.push_back(last);
}

void CLanguageTC::OnEndComposition() { m_keys.clear(); }
