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
// The guild's own data (0x0150, 0x01B6; with `byId` 0x0A84, whose master
// is named by character id and whose count is the total only).
void ApplyGuildInfo(std::span<const uint8_t> packet, bool byId);
