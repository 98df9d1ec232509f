/*
 * Reads the keypad constants from the client configuration and turns a seed into an order of the
 * ten digits. The same seed and constants give the same table each time, which is what lets the
 * server work out the same one.
 */
#include "ui/windows/secondpwdrandom.h"

#include <charconv>
#include <string>
#include <utility>

#include "base/clientinfo.h"
#include "base/xmlnode.h"

namespace {

// A decimal 32-bit value in the whole text; false otherwise.
bool ReadConstant(CXmlNode* parent, const char* name, uint32_t& value) {
    CXmlNode* node = parent ? parent->FirstChild(name) : nullptr;
    if (!node) return false;
    const std::string& text = node->GetText();
    uint32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Trailing characters, signs and values above 4294967295 are refused, and value then keeps its
    // default.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = parsed;
    return true;
}

}  // namespace

SecondPwdConstants SecondPwdSetting() {
    SecondPwdConstants constants;
    CXmlNode* info = GetClientInfoNode();
    CXmlNode* keypad = info ? info->FirstChild("pinkeypad") : nullptr;
    ReadConstant(keypad, "multiplier", constants.multiplier);
    ReadConstant(keypad, "addend", constants.addend);
    return constants;
}

void CSecondPwdRandom::Shuffle(std::span<uint8_t> values) {
    for (size_t k = 1; k < values.size(); ++k) {
        // One number is drawn for each k, even when nothing is swapped; skipping a draw would
        // shift all later ones. With seed 0 and the defaults, the first draw is 12345, and 12345 %
        // 2 = 1 equals k, so nothing moves.
        const size_t j = Next() % static_cast<uint32_t>(k + 1);
        if (j != k) std::swap(values[k], values[j]);
    }
}

std::array<uint8_t, 10> MakeSecondPwdKeyTable(uint32_t seed, const SecondPwdConstants& constants) {
    std::array<uint8_t, 10> table{};
    for (uint8_t i = 0; i < table.size(); ++i) table[i] = i;
    CSecondPwdRandom random(seed, constants);
    random.Shuffle(table);
    return table;
}
