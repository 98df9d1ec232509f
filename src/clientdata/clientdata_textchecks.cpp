// Display codes of ids, checks of typed text, and the byte forms of the skill
// and item lists that the replay start state stores.
#include <array>
#include <cstring>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"

namespace {

// The client's one digit permutation for shown codes: digit d is shown as
// kDisplayDigits[d]. Every place that shows a code goes through MakeDisplayCode.
constexpr std::array<char, 10> kDisplayDigits = {'3', '8', '1', '6', '0', '9', '4', '7', '2', '5'};

constexpr size_t kSkillRecordSize = 37;
constexpr size_t kSkillNameField = 24;

}  // namespace

std::string CClientData::MakeDisplayCode(uint32_t id) {
    std::string code;
    for (uint32_t divisor = 1000000000u; divisor >= 1; divisor /= 10) {
        const uint32_t digit = id / divisor;
        id %= divisor;
        if (divisor == 100 && !code.empty()) code += '-';
        if (digit == 0 && code.empty()) continue;
        code += kDisplayDigits[digit];
    }
    return code;
}

bool CClientData::CheckNumberText(char* text) {
    if (text == nullptr) return true;
    const size_t n = std::strlen(text);
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == ',') {
            std::memmove(text + i, text + i + 1, n - i - 1);
            text[n - 1] = ' ';
        }
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == ' ')) return false;
    }
    return true;
}

bool CClientData::HasControlChars(const char* text) {
    if (text == nullptr) return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        if (*p < 0x20 || *p == 0x7F) return true;
    return false;
}

int32_t* CClientData::ClearBit0x40(int32_t* value) {
    if (value != nullptr) *value &= ~0x40;
    return value;
}

void CClientData::WriteSkillListBlock(std::vector<uint8_t>& out, uint16_t packetId,
                                      const std::vector<CSkillInfo>& skills) {
    ByteWriter writer;
    writer.U16(packetId).U16(static_cast<uint16_t>(4 + kSkillRecordSize * skills.size()));
    for (const CSkillInfo& skill : skills) {
        writer.U16(static_cast<uint16_t>(skill.id)).I32(skill.type);
        writer.I16(static_cast<int16_t>(skill.level)).I16(static_cast<int16_t>(skill.spCost));
        writer.I16(static_cast<int16_t>(skill.range));
        // The last name byte stays 0: at most 23 bytes of the name.
        writer.FixedString(skill.name.substr(0, kSkillNameField - 1), kSkillNameField);
        writer.U8(skill.upgradable != 0 ? 1 : 0);
    }
    out.insert(out.end(), writer.Data().begin(), writer.Data().end());
}

std::vector<uint8_t> CClientData::WriteItemListTlv(const std::list<ITEM_RECORD>& items) {
    std::vector<uint8_t> out;
    for (const ITEM_RECORD& item : items) item.WriteTlv(out);
    return out;
}
