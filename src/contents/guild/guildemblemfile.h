#pragma once
// The guild emblem files on disk: the folder, the part of a name that tells
// server and guild, and the writing of one guild's emblem file in place of
// its older ones.
#include <cstdint>
#include <span>
#include <string>

// Below the working folder; the resource manager reaches it as "..\_tmpEmblem\".
inline constexpr const char* kGuildEmblemFolder = "_tmpEmblem\\";

// "<server>_<guild id>_": how every emblem file name of one guild on one
// server starts. The server name is made one literal part of a file name:
// separators, drive colons, wildcards and ".." become "_".
std::string GuildEmblemPrefix(const std::string& serverName, const std::string& guildId);

// Writes the bytes as the emblem file `fileName` (which starts with `prefix`)
// after deleting the other emblem files of that prefix, read-only ones too.
// The folder is made when missing; nothing is written when it cannot be, when
// the path is too long or when the file cannot be created.
void ReplaceGuildEmblemFile(const std::string& prefix, const std::string& fileName, std::span<const uint8_t> bytes);
