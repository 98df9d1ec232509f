#pragma once
// An NPC's figure on disk: "npc\<name>" as a sprite of one w x h picture of
// one colour (0xRRGGBB), standing bottom-centred on its point, in every
// action.
#include <cstdint>
#include <string>

class TempDir;

void WriteNpcSprite(const TempDir& dir, const std::string& name, int w, int h, uint32_t rgb);
