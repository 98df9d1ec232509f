#include "clientdata/minipartyfile.h"

#include <charconv>

#include "base/file.h"
#include "clientdata/clientdatatypes.h"

namespace {

bool ParseMiniPartyInt(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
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
        if (comma == std::string::npos || !ParseMiniPartyInt(body.substr(comma + 1), numbers[i])) return false;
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
        if (name.size() > kMiniPartyNameLimit || name != charName) continue;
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
