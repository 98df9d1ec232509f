// The mini-map in the top right corner and the number overlays: where the
// marks land, the glyphs of a time, and the real frame painting the map with
// its marks while the zoom window is open.
#include "3dlib/renderer.h"
#include "gamemode/minimapmarks.h"
#include "player_fixture.h"
#include "ui/minimapsettings.h"

namespace gamemodetest {
namespace {

TEST(MiniMapMarks, LandInsideTheSquareOrArePulledToItsBorder) {
    // On a 640-pixel screen the square spans x 496..624 and y 16..144.
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float lowerRight[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    const std::string arrow1 = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\quest_arrow1.bmp";
    struct Case {
        const float* window;
        int32_t x, y, half, kind;
        uint8_t arrow;
        int32_t mapW, mapH;
        bool visible;
        int32_t left, top;
        std::string image;
    };
    const Case cases[] = {
        // A 400 x 200 map fills a 128 x 64 band centred vertically (rows 48..112).
        {whole, 0, 200, 0, 2, 0, 400, 200, true, 496, 48, ""},
        {whole, 400, 0, 0, 2, 0, 400, 200, true, 624, 112, ""},
        {whole, 200, 100, 2, 2, 0, 400, 200, true, 558, 78, ""},
        // Beyond the left and the top edge at once: the top-left corner, side 1.
        {lowerRight, 10, 90, 4, 0, 1, 100, 100, true, 496, 16, arrow1},
        // Outside without the arrow flag, or at a negative cell: not drawn.
        {lowerRight, 10, 90, 4, 0, 0, 100, 100, false, 0, 0, ""},
        {whole, -1, 5, 2, 2, 0, 100, 100, false, 0, 0, ""},
        // The boss mark keeps its own picture when pulled.
        {lowerRight, 10, 90, 5, 5, 1, 100, 100, true, 496, 16, "boss.bmp"},
    };
    for (const Case& c : cases) {
        MiniMapMark mark;
        mark.textureWindow = c.window;
        mark.x = c.x, mark.y = c.y, mark.halfSize = c.half, mark.kind = c.kind, mark.arrow = c.arrow;
        if (c.kind == 5) mark.image = "boss.bmp";
        const minimap::MarkPlace place = minimap::PlaceMark(mark, 640, c.mapW, c.mapH);
        EXPECT_EQ(place.visible, c.visible) << c.x << "," << c.y;
        if (!c.visible) continue;
        EXPECT_EQ(place.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(place.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(place.right - place.left, 2 * c.half);
        EXPECT_EQ(place.image, c.image);
    }
}

TEST(MiniMapMarks, TheTextureWindowStaysInsideThePicture) {
    struct Case {
        int32_t x, y;
        float zoom;
        float expected[4];
    };
    const Case cases[] = {
        {50, 50, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {50, 50, 2.0f, {0.25f, 0.25f, 0.75f, 0.75f}},
        {0, 0, 2.0f, {0.0f, 0.5f, 0.5f, 1.0f}},
        {100, 100, 4.0f, {0.75f, 0.0f, 1.0f, 0.25f}},
    };
    for (const Case& c : cases) {
        float window[4];
        minimap::TextureWindow(c.x, c.y, 100, 100, c.zoom, window);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(window[i], c.expected[i]) << c.x << " zoom " << c.zoom;
    }
}

TEST(MiniMapNumbers, TimeGlyphsGroupTwoDigitsFromTheHighest) {
    struct Case {
        uint32_t seconds;
        bool secondsOnly;
        std::vector<int32_t> glyphs;
    };
    const Case cases[] = {
        {3725, false, {0, 1, 10, 0, 2, 10, 0, 5}},  // 3,725,000 ms elapsed
        {3600, false, {0, 1, 10, 0, 0, 10, 0, 0}},  // one hour brings minutes and seconds
        {59, false, {5, 9}},
        {60, false, {0, 1, 10, 0, 0}},
        {90061, false, {0, 1, 10, 0, 1, 10, 0, 1, 10, 0, 1}},  // a day, an hour, a minute, a second
        {123, true, {1, 2, 3}},
        {12345, true, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(minimap::TimeGlyphs(c.seconds, c.secondsOnly), c.glyphs) << c.seconds;
    EXPECT_EQ(minimap::Digits(407), (std::vector<int32_t>{7, 0, 4}));
    EXPECT_EQ(minimap::Digits(-3), (std::vector<int32_t>{0}));
}

class MiniMapFrameTest : public PlayerInputTest {
protected:
    void TearDown() override {
        g_miniMapOverlay = MiniMapOverlayState{};
        PlayerInputTest::TearDown();
    }
    // The screen overlay quads queued so far whose first corner is (x, y).
    size_t QuadsAt(float x, float y, uint32_t colour) const {
        size_t n = 0;
        for (const KeyedPrim& keyed : renderer_->GetList(RenderList::Overlay)) {
            const TLVertex& v = keyed.prim->vertices[0];
            n += v.x == x && v.y == y && v.diffuse == colour;
        }
        return n;
    }
    size_t CallsTo(int32_t window, int32_t message) const {
        size_t n = 0;
        for (const WindowCall& call : windows_.calls) n += call.id == window && call.message == message;
        return n;
    }
};

TEST_F(MiniMapFrameTest, TheFramePaintsTheMapWhileTheZoomWindowIsOpen) {
    windows_.MakeWindow(273);
    Frame();
    EXPECT_EQ(CallsTo(273, 465), 0u);
    renderer_->ResetLists();
    game_->DrawScreenMiniMap();
    EXPECT_EQ(QuadsAt(496.0f, 16.0f, g_minimapSettings.colour), 0u);
    windows_.MakeWindow(14);
    // The frame reports the player's cell to the mini-map window once, not every frame.
    Frame();
    EXPECT_EQ(CallsTo(273, 465), 1u);
    Frame();
    EXPECT_EQ(CallsTo(273, 465), 1u);
    renderer_->ResetLists();
    game_->DrawScreenMiniMap();
    EXPECT_EQ(QuadsAt(496.0f, 16.0f, g_minimapSettings.colour), 1u);
    // Party marks: counts and one member message per mark each frame.
    game_->m_memberMarks[7] = {30, 30, 0xFF00FF00u};
    windows_.calls.clear();
    Frame();
    EXPECT_EQ(CallsTo(273, 468), 2u);
    EXPECT_EQ(CallsTo(273, 467), 1u);  // the member message only: the mark sends no kind-2 message of its own
}

TEST_F(MiniMapFrameTest, NpcMarksBlinkAndTheUnkeptOnesGoAfterFifteenSeconds) {
    windows_.MakeWindow(14);
    const uint32_t now = platform::timeGetTime();
    game_->m_npcMarks[1] = {10, 10, 0xFF0000FFu, 0, now};
    game_->m_npcMarks[2] = {20, 20, 0xFF00FF00u, 1, now};
    clock_.Advance(14900);
    Frame();
    EXPECT_EQ(game_->m_npcMarks.size(), 2u);
    clock_.Advance(200);
    Frame();
    ASSERT_EQ(game_->m_npcMarks.size(), 1u);
    EXPECT_EQ(game_->m_npcMarks.count(2), 1u);
    clock_.Advance(60000);
    Frame();
    EXPECT_EQ(game_->m_npcMarks.size(), 1u);
}

TEST_F(MiniMapFrameTest, TimerKindsSwitchTheServerTimerOff) {
    game_->m_serverTimerOn = 1;
    game_->DrawTimeNumbers(0, 1);  // an elapsed time from 0
    EXPECT_EQ(game_->m_serverTimerOn, 0);
    game_->m_serverTimerOn = 1;
    game_->DrawTimeNumbers(platform::timeGetTime() - 5, 2);  // a time already past
    EXPECT_EQ(game_->m_serverTimerOn, 0);
    game_->m_serverTimerOn = 1;
    game_->m_timerStart = 0;
    game_->DrawTimeNumbers(42000, 0);
    clock_.Advance(5001);
    game_->DrawTimeNumbers(42000, 0);
    EXPECT_EQ(game_->m_serverTimerOn, 0);
    EXPECT_EQ(game_->m_timerStart, 0u);
    // Kind 3 counts its value down by one a call.
    game_->m_serverTimerOn = 1;
    game_->m_serverTimerValue = 90;
    game_->DrawTimeNumbers(game_->m_serverTimerValue, 3);
    EXPECT_EQ(game_->m_serverTimerValue, 89u);
    EXPECT_EQ(game_->m_serverTimerOn, 1);
}

}  // namespace
}  // namespace gamemodetest
