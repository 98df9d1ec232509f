#include "clientdata/minipartyfile.h"

#include <charconv>

#include "base/file.h"
#include "clientdata/clientdatatypes.h"

namespace {

// A decimal number as the file holds it: spaces, a sign and the digits that
// follow; anything else ends it (no digits: 0).
int32_t ParseMiniPartyInt(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    int32_t value = 0;
    std::from_chars(first, last, value);
    return value;
}

// Whether the name holds the character's name, compared only from the start
// of a character: the second byte of a double-byte character (lead byte 0x81
// and above) never begins a match.
bool NameHoldsCharName(const std::string& name, const std::string& charName) {
    if (charName.empty()) return true;
    for (size_t i = 0; i + charName.size() <= name.size();) {
        if (name.compare(i, charName.size(), charName) == 0) return true;
        i += static_cast<uint8_t>(name[i]) >= 0x81 && i + 1 < name.size() ? 2 : 1;
    }
    return false;
}

// One "{name,flag,key,slot}" line; the numbers are taken from the right so a
// comma inside the name does not shift them.
bool ParseMiniPartyLine(const std::string& line, std::string& name, MiniPartyFileEntry& entry) {
    const size_t open = line.find('{');
    const size_t close = line.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close <= open) return false;
    std::string body = line.substr(open + 1, close - open - 1);
    int32_t numbers[3] = {};
    for (int i = 2; i >= 0; --i) {
        const size_t comma = body.rfind(',');
        if (comma == std::string::npos) return false;
        numbers[i] = ParseMiniPartyInt(body.substr(comma + 1));
        body.resize(comma);
    }
    name = body;
    entry = {numbers[0], numbers[1], numbers[2]};
    return true;
}

}  // namespace

std::string FormatMiniPartyFile(const std::string& charName, const std::list<MINI_PARTY_SLOT>& slots) {
    std::string text;
    for (const MINI_PARTY_SLOT& slot : slots) {
        text += '{';
        text += charName;
        text += ',' + std::to_string(slot.flag) + ',' + std::to_string(slot.key) + ',' + std::to_string(slot.slot);
        text += "}\r\n";
    }
    return text;
}

std::vector<MiniPartyFileEntry> ParseMiniPartyText(const std::string& text, const std::string& charName) {
    std::vector<MiniPartyFileEntry> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::string name;
        MiniPartyFileEntry entry;
        if (!ParseMiniPartyLine(line, name, entry)) continue;
        if (name.size() > kMiniPartyNameLimit || !NameHoldsCharName(name, charName)) continue;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<MiniPartyFileEntry> ReadMiniPartyFile(const std::string& charName) {
    CFile file;
    if (!file.Open(kMiniPartyFile, CFile::MODE_READ, false, true)) return {};
    const char* bytes = reinterpret_cast<const char*>(file.GetBuffer());
    const std::string text(bytes, bytes + file.GetSize());
    file.Close();
    return ParseMiniPartyText(text, charName);
}
