// Palette layers of a sprite motion are drawn from the renderer's sprite cache.
#include <gtest/gtest.h>

#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/sprres.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"

// Draws the same palette picture twice and checks that both primitives share one page, then reads
// the page's texels to see what the cell holds.
TEST(ModeSpriteCache, PaletteLayersDrawFromTheirCacheCell) {
    platform::ScopedFakeClock clock{5000};
    ScopedRecordingRenderer renderer;
    SprFile sprFile;
    SprPicture picture;
    picture.width = 40;  // a 64 x 32 cell
    picture.height = 10;
    // All 40 x 10 pixels use palette entry 3, so any texel of the picture can be checked against
    // that entry.
    picture.indices.assign(400, 3);
    sprFile.palettePictures.push_back(picture);
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromMemory("pal.spr", WriteSpr(sprFile)));
    ActFile actFile;
    ActMotion motion;
    ActClip clip;
    clip.sprIndex = 0;
    clip.sprType = 0;
    motion.clips = {clip};
    actFile.actions.push_back({motion});
    CActRes act;
    ASSERT_TRUE(act.LoadFromMemory("pal.act", WriteAct(actFile)));

    CMode::DrawSprite(10, 10, &act, &spr, 0, 0, 1.0f, 0, 0xFFFFFFFFu, 0x201);
    CMode::DrawSprite(10, 10, &act, &spr, 0, 0, 1.0f, 0, 0xFFFFFFFFu, 0x201);
    const auto& overlay = renderer->GetList(RenderList::Overlay);
    ASSERT_EQ(overlay.size(), 2u);
    CTexture* page = overlay[0].prim->texture;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(overlay[1].prim->texture, page) << "the second draw finds the cached cell";
    EXPECT_EQ(page->m_width, 256);
    // The coordinates end at the picture's 40 x 10 and not at the cell's 64 x 32, so the unused
    // rest of the cell is not drawn.
    EXPECT_FLOAT_EQ(overlay[0].prim->vertices[3].u, 40.0f / 256);
    EXPECT_FLOAT_EQ(overlay[0].prim->vertices[3].v, 10.0f / 256);
    // (39, 9) is the picture's last pixel, stored as the 16-bit palette colour. Column 40 is still
    // inside the cell but past the picture, and stays 0.
    EXPECT_EQ(page->TexelAt(39, 9), static_cast<uint16_t>(spr.m_palette[3]));
    EXPECT_EQ(page->TexelAt(40, 9), 0u);
}
