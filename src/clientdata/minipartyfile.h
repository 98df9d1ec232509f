#pragma once
// "savedata\MiniPartyInfo.lua": the places of the mini party windows, one
// line "{name,flag,key,slot}" per entry (CR LF on disk). The writer and the
// reader of the client data share the layout here.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct MINI_PARTY_SLOT;

inline constexpr const char* kMiniPartyFile = "savedata\\MiniPartyInfo.lua";
// The reader keeps names in a 24-byte buffer: longer names are skipped.
inline constexpr size_t kMiniPartyNameLimit = 23;

struct MiniPartyFileEntry {
    int32_t flag = 0;
    int32_t key = 0;
    int32_t slot = 0;
};

// The file's text for these entries of the named character.
std::string FormatMiniPartyFile(const std::string& charName, const std::list<MINI_PARTY_SLOT>& slots);
// The entries of the text whose name contains charName, in order; lines
// without the braces and three commas are skipped.
std::vector<MiniPartyFileEntry> ParseMiniPartyText(const std::string& text, const std::string& charName);
// Reads the file (nothing when it is missing).
std::vector<MiniPartyFileEntry> ReadMiniPartyFile(const std::string& charName);
