/*
 * Builds a one-picture sprite in memory and writes its two parts under data/sprite/npc/ with a
 * shared base name, as .spr and .act.
 */
#include "support/npc_sprite.h"

#include <string>

#include "support/sprite_writer.h"
#include "support/temp_dir.h"

void WriteNpcSprite(const TempDir& dir, const std::string& name, int w, int h, uint32_t rgb) {
    const OnePictureLayer layer = WriteOnePictureLayer(w, h, 0, rgb);
    const std::string base = "data/sprite/npc/" + name;
    dir.Write(base + ".spr", std::string(layer.spr.begin(), layer.spr.end()));
    dir.Write(base + ".act", std::string(layer.act.begin(), layer.act.end()));
}
