#pragma once
// What the guild packets share: the guild windows told to redraw, a
// character's name for the guild model (the placeholder while the name
// dictionary has none), and the guild's own data read into the model.
#include <cstdint>
#include <span>
#include <string>

void RefreshGuildWindows();
// The dictionary's name of a character, else message string 581 followed
// by "<NAMELESS>".
std::string GuildCharName(uint32_t charId);
// The three packets of the guild's own data. The oldest one (0x0150) carries
// the member count alone; 0x01B6 gives the same number to the member count
// and the total; 0x0A84 names its master by character id and gives the
// number as the total only.
enum class GuildInfoLayout { kData, kInfo, kById };
void ApplyGuildInfo(std::span<const uint8_t> packet, GuildInfoLayout layout);
