// The roulette on the handler bench, through the real window manager, the
// real roulette window and icon, the real manager and a recording renderer:
// the icon asks for the roulette, the board and the prize list open the
// window, a spin runs the highlight lap after lap on a fake clock and stops
// on the server's place, the prize is claimed and the window closed, each
// request read byte-exact by the listener. Then the board's edges: the top
// row, the arrow's climb by coins, the close refused during a spin, the
// animated overlays following the pointer, twin prizes, the 800 x 600 screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/roulette/roulettemgr.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uistatic.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uiroulettewnd.h"

namespace {

using testsupport::Bytes;

constexpr uint32_t kRouletteTestPrizeBase = 12001;

class RouletteTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        madeManager_ = CRoulletteMgr::CreateInstance();
        RegisterSmallWindows();
        RegisterRouletteWindow();
        windows_.realIds.insert({UIOpenRoulletteWnd::kWindowId, UIRoulletteWnd::kWindowId});
    }
    void TearDown() override {
        windows_.DeleteWindow(UIOpenRoulletteWnd::kWindowId);
        // Put away without the close notice: the manager goes with the test.
        if (madeManager_) CRoulletteMgr::DestroyInstance();
        windows_.DeleteWindow(UIRoulletteWnd::kWindowId);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }

    CRoulletteMgr& Roulette() { return *InstanceCRoulletteMgr(); }
    UIRoulletteWnd* Window() { return dynamic_cast<UIRoulletteWnd*>(windows_.GetWindow(UIRoulletteWnd::kWindowId)); }

    static Bytes Info(uint8_t row, uint8_t place, int32_t extra, uint32_t a, uint32_t b, uint32_t c) {
        return ByteWriter().U16(0x0A1A).U8(0).U32(0).U8(row).U8(place).U32(static_cast<uint32_t>(extra)).U32(a).U32(
                                   b).U32(c).Take();
    }
    // The whole board row by row, prize ids counting up from the base, a
    // count of the row + 1; `entries` cuts the list short.
    static Bytes PrizeList(size_t entries = 42, size_t trailing = 0) {
        ByteWriter body;
        body.U16(0x0A1C).U16(0).U32(0);
        size_t n = 0;
        for (int16_t row = 0; row < 7; ++row)
            for (int16_t p = 0; p < 9 - row; ++p, ++n)
                if (n < entries)
                    body.I16(row).I16(p).U32(kRouletteTestPrizeBase + static_cast<uint32_t>(n)).U16(
                                                  static_cast<uint16_t>(row + 1)).U16(0);
        body.Zeros(trailing);
        Bytes packet = body.Take();
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8);
        return packet;
    }
    static Bytes Spin(uint8_t result, uint16_t row, uint16_t place, uint32_t a, uint32_t b, uint32_t c) {
        return ByteWriter().U16(0x0A20).U8(result).U16(row).U16(place).U32(0xFFFFFFFFu).U32(a).U32(b).U32(c).Take();
    }
    // Opens the board: info, the prize list it asks for, the window.
    void OpenBoard(uint8_t row, uint32_t a, uint32_t b, uint32_t c) {
        Feed(Info(row, 255, -1, a, b, c));
        if (Roulette().m_prizes.empty()) Feed(PrizeList());
    }
    // One drawn frame of the window manager, the window painted again when
    // asked; the highlight queued in it (null when none was).
    const RenderPrim* Frame(bool repaint = true) {
        renderer_->ResetLists();
        if (UIRoulletteWnd* window = Window(); window && repaint) window->Invalidate();
        windows_.Render();
        const RenderPrim* found = nullptr;
        for (const KeyedPrim& keyed : renderer_->GetList(CRenderer::SelectList(CRoulletteMgr::kHighlightFlags, 1)))
            if (keyed.prim->vertexCount == 6 && keyed.prim->vertices[0].diffuse == 0x44FFFFFFu) found = keyed.prim;
        return found;
    }
    // Runs frames one millisecond apart until the spin ends: the times of
    // the highlight's moves and its x after each.
    struct Move {
        uint32_t at;
        float x;
    };
    std::vector<Move> RunSpin() {
        std::vector<Move> moves;
        const RenderPrim* first = Frame();
        if (!first) {
            ADD_FAILURE() << "no highlight drawn with the window";
            return moves;
        }
        float x = first->vertices[0].x;
        const uint32_t start = clock_.Now();
        for (int i = 0; i < 20000 && Roulette().m_spinning; ++i) {
            clock_.Advance(1);
            const RenderPrim* prim = Frame(false);
            if (!prim) {
                ADD_FAILURE() << "a frame without the highlight";
                break;
            }
            if (prim->vertices[0].x != x) moves.push_back({clock_.Now() - start, x = prim->vertices[0].x});
        }
        return moves;
    }

    ScopedRecordingRenderer renderer_{1024, 768};
    bool madeManager_ = false;
};

TEST_F(RouletteTest, TheIconOpensTheBoardASpinStopsOnTheServersPlaceAndThePrizeIsClaimed) {
    UIWindow* icon = windows_.MakeWindow(UIOpenRoulletteWnd::kWindowId);
    ASSERT_NE(icon, nullptr);
    icon->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenRoulletteWnd::kIconButton);
    EXPECT_EQ(Requests(0x0A19, 1).front(), (Bytes{0x19, 0x0A}));

    // The state before the prizes: the list is asked for, no window yet.
    Feed(Info(0, 255, -1, 20, 0, 1));
    EXPECT_EQ(Requests(0x0A1B, 1).front(), (Bytes{0x1B, 0x0A}));
    EXPECT_EQ(Window(), nullptr);
    Feed(PrizeList());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetX(), 1024 / 2 - 320);
    EXPECT_EQ(Window()->GetY(), 768 / 2 - 240);
    ASSERT_EQ(Roulette().m_prizes.size(), 42u);
    EXPECT_EQ(Roulette().m_prizes[9].row, 1) << "the board keeps its arrival order";
    Frame();
    EXPECT_EQ(Window()->GetCoinText(0)->GetText(), "20");
    EXPECT_EQ(Window()->GetCoinText(2)->GetText(), "1");
    EXPECT_EQ(Window()->GetStartButton()->GetX(), UIRoulletteWnd::kStartX);

    // Start sends one spin request, however often it is pressed.
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIRoulletteWnd::kStartButtonId);
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIRoulletteWnd::kStartButtonId);
    Feed(Spin(0, 0, 3, 20, 0, 0));
    const std::vector<Bytes> spins = Requests(0x0A1F, 1);
    EXPECT_EQ(spins.front(), (Bytes{0x1F, 0x0A}));
    size_t spinRequests = 0;
    for (const Bytes& p : server_.Packets()) spinRequests += p.size() >= 2 && p[0] == 0x1F && p[1] == 0x0A;
    EXPECT_EQ(spinRequests, 1u);
    ASSERT_TRUE(Roulette().m_spinning);
    EXPECT_FALSE(Window()->IsStartAllowed());

    const int32_t ox = 1024 / 2 - 320;
    const std::vector<Move> moves = RunSpin();
    // Steps go left by a column; a lap's end puts the highlight back on
    // column 8 without counting as a step. Row 0: seven laps of 8 steps,
    // each lap slower, then 5 steps at 257 ms to column 3.
    std::vector<uint32_t> stepGaps;
    size_t lapEnds = 0;
    uint32_t lastStep = 0;
    float x = moves.empty() ? 0.0f : static_cast<float>(461 + ox - 18);
    for (const Move& m : moves) {
        if (m.x > x) {
            ++lapEnds;
            EXPECT_FLOAT_EQ(m.x, static_cast<float>(461 + ox - 18));
        } else {
            EXPECT_FLOAT_EQ(x - m.x, 36.0f);
            stepGaps.push_back(m.at - lastStep);
            lastStep = m.at;
        }
        x = m.x;
    }
    std::vector<uint32_t> expected;
    for (uint32_t interval : {35u, 46u, 61u, 81u, 108u, 144u, 192u}) expected.insert(expected.end(), 8, interval);
    expected.insert(expected.end(), 5, 257u);
    EXPECT_EQ(lapEnds, 7u);
    EXPECT_EQ(stepGaps, expected);
    EXPECT_FLOAT_EQ(moves.back().x, static_cast<float>(281 + ox - 18));
    EXPECT_TRUE(Roulette().m_won);
    EXPECT_TRUE(Window()->IsStartAllowed());

    // The claim carries the button's value byte; the result refreshes.
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIRoulletteWnd::kClaimButtonId, 0);
    EXPECT_EQ(Requests(0x0A21, 1).front(), (Bytes{0x21, 0x0A, 0x00}));
    Feed(ByteWriter().U16(0x0A22).U8(0).U32(0xFFFFFFFFu).Take());
    EXPECT_FALSE(Roulette().m_won);
    EXPECT_EQ(Roulette().m_extraItem.count, 0) << "an extra item of -1 empties it";

    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(Requests(0x0A1D, 1).front(), (Bytes{0x1D, 0x0A}));
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(RouletteTest, RefusalsAndTheCloseResultGoThroughTheChat) {
    OpenBoard(0, 20, 0, 0);
    ASSERT_NE(Window(), nullptr);
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIRoulletteWnd::kStartButtonId);
    struct Case {
        uint8_t result;
        int32_t msg;
    };
    for (const Case& c : {Case{1, 2634}, Case{2, 2635}, Case{4, 2693}, Case{5, 2700}}) {
        Window()->SetStartAllowed(false);
        Feed(Spin(c.result, 2, 1, 0, 0, 0));
        ASSERT_FALSE(windows_.chatTexts.empty());
        EXPECT_EQ(windows_.chatTexts.back().text, MsgStr(c.msg));
        EXPECT_EQ(windows_.chatTexts.back().colour, 0x64FFFFu);
        EXPECT_TRUE(Window()->IsStartAllowed()) << int(c.result);
        EXPECT_EQ(Roulette().m_row, 0) << "a refusal leaves the board";
    }
    // The other refusals: the board, the claim and the close.
    struct Refusal {
        Bytes packet;
        int32_t msg;
    };
    for (const Refusal& r : {Refusal{ByteWriter().U16(0x0A1A).U8(1).Zeros(22).Take(), 2632},
                             Refusal{ByteWriter().U16(0x0A22).U8(1).U32(0).Take(), 2636},
                             Refusal{ByteWriter().U16(0x0A22).U8(3).U32(0).Take(), 2638},
                             Refusal{ByteWriter().U16(0x0A1E).U8(1).Take(), 2633}}) {
        Feed(r.packet);
        EXPECT_EQ(windows_.chatTexts.back().text, MsgStr(r.msg));
        EXPECT_EQ(windows_.chatTexts.back().colour, 0x6464FFu) << r.msg;
    }
    EXPECT_NE(Window(), nullptr);
    // A counter of another number changes nothing but still refreshes.
    Feed({ByteWriter().U16(0x0A33).U8(1).U32(30).Take(), ByteWriter().U16(0x0A33).U8(3).U32(99).Take()});
    EXPECT_EQ(Roulette().m_secondCoins, 30);
    EXPECT_EQ(Roulette().m_firstCoins, 20);
    Feed(ByteWriter().U16(0x0A1E).U8(0).Take());
    EXPECT_EQ(Window(), nullptr);
}

// The board packet keeps the wheel's value; another result than 0 and 1
// keeps the whole state and shows nothing.
TEST_F(RouletteTest, TheBoardKeepsTheWheelsValueAndOtherResultsChangeNothing) {
    auto board = [](uint8_t result, uint32_t wheel, uint8_t row, uint32_t coins) {
        ByteWriter w;
        w.U16(0x0A1A).U8(result).U32(wheel).U8(row).U8(255).U32(0xFFFFFFFFu);
        return w.U32(coins).U32(0).U32(0).Take();
    };
    Feed(board(0, 0x12345678u, 2, 40));
    EXPECT_EQ(Roulette().m_wheelValue, 0x12345678u);
    EXPECT_EQ(Roulette().m_row, 2);
    EXPECT_EQ(Roulette().m_firstCoins, 40);
    windows_.chatTexts.clear();
    Feed(board(2, 7, 5, 99));
    EXPECT_EQ(Roulette().m_wheelValue, 0x12345678u);
    EXPECT_EQ(Roulette().m_row, 2);
    EXPECT_EQ(Roulette().m_firstCoins, 40);
    EXPECT_TRUE(windows_.chatTexts.empty());
}

TEST_F(RouletteTest, TheTopRowTheArrowsClimbAndTheCloseDuringASpin) {
    OpenBoard(6, 50, 50, 50);
    ASSERT_NE(Window(), nullptr);
    Frame();
    EXPECT_EQ(Window()->GetStartButton()->GetX(), UIRoulletteWnd::kHiddenPlace) << "no start on the top row";

    // Coins (0, 12, 0): the next spin climbs two rows.
    Feed(Info(1, 255, -1, 0, 12, 0));
    EXPECT_EQ(Window()->GetNextRowStep(), 2);
    mode_.SetCursorType(2);
    Window()->GetStartButton()->SetState(UIButton::STATE_OVER);
    Window()->OnProcess();
    EXPECT_EQ(Window()->GetArrowSprite()->GetY(), 337 - 40 * (1 + 2));
    EXPECT_EQ(Window()->GetStartSprite()->GetX(), UIRoulletteWnd::kStartX) << "the overlay follows the hover";
    EXPECT_EQ(Window()->GetStartSprite()->GetToolTip(), MsgStr(2684));
    // The pointer leaves the buttons: the overlays go.
    mode_.SetCursorType(0);
    Window()->OnProcess();
    EXPECT_EQ(Window()->GetStartSprite()->GetX(), UIRoulletteWnd::kHiddenPlace);
    EXPECT_EQ(Window()->GetArrowSprite()->GetX(), UIRoulletteWnd::kHiddenPlace);

    // A won prize with the climb not ended: the arrow shows the next row.
    Feed(Info(3, 2, -1, 0, 0, 0));
    EXPECT_EQ(Window()->GetNextRowStep(), 1);
    mode_.SetCursorType(2);
    Window()->GetStartButton()->SetState(UIButton::STATE_OVER);
    Window()->OnProcess();
    EXPECT_EQ(Window()->GetArrowSprite()->GetY(), 297 - 40 * 3);

    // During a spin the close button only says so.
    Feed(Spin(0, 2, 1, 0, 12, 0));
    Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(windows_.chatTexts.back().text, MsgStr(2640));
    EXPECT_EQ(windows_.chatTexts.back().colour, 0x6464FFu);
}

TEST_F(RouletteTest, TwinPrizesAndTheBoardsHitTest) {
    Feed(Info(0, 255, -1, 0, 0, 0));
    Feed(PrizeList(42, 0));
    ASSERT_EQ(Roulette().m_prizes.size(), 42u);
    // The same board again: every place twice; the extra item takes the
    // first twin, the prize the last (both carry the same item here, so the
    // counts tell them apart).
    Roulette().AddPrizeItem(0, 3, 555, 7);
    Roulette().AddPrizeItem(0, 3, 555, 9);
    Roulette().m_row = 0;
    Roulette().SetPrize(3, true, false);
    EXPECT_EQ(Roulette().m_prizeItem.count, 9);
    Roulette().SetExtraItem(555);
    EXPECT_EQ(Roulette().m_extraItem.count, 7);
    Roulette().SetExtraItem(-1);
    EXPECT_EQ(Roulette().m_extraItem.count, 0);

    // The hit test: (x, y) of a place's icon gives its row and place.
    ASSERT_NE(Window(), nullptr);
    const ITEM_RECORD hit = Window()->GetPrizeItemAt(158 + 36 * (2 + 4) + 5, 344 - 40 * 2 + 5);
    EXPECT_EQ(Window()->GetHitRow(), 2);
    EXPECT_EQ(Window()->GetHitPosition(), 4);
    EXPECT_EQ(hit.GetItemId(), static_cast<int32_t>(kRouletteTestPrizeBase + 9 + 8 + 4));
    EXPECT_EQ(Window()->GetPrizeItemAt(10, 10).count, 0);
}

TEST_F(RouletteTest, AShortPrizeListReadsOnlyWholeEntries) {
    Feed(Info(0, 255, -1, 0, 0, 0));
    Bytes list = PrizeList(10, 5);
    Feed(list);
    EXPECT_EQ(Roulette().m_prizes.size(), 10u);
    EXPECT_NE(Window(), nullptr);
}

TEST_F(RouletteTest, TheTopRowsSpinEndsOnTheFirstFrameOfTheLastLapAndTheSmallScreenLowersTheHighlight) {
    OpenBoard(6, 0, 0, 1);
    Feed(Spin(0, 6, 2, 0, 0, 1));
    const std::vector<Move> moves = RunSpin();
    EXPECT_EQ(Roulette().m_laps, 7);
    EXPECT_EQ(Roulette().m_steps, 0) << "no step in the last lap";
    ASSERT_FALSE(moves.empty());
    const int32_t ox = 1024 / 2 - 320, oy = 768 / 2 - 240;
    EXPECT_FLOAT_EQ(moves.back().x, static_cast<float>(461 + ox - 18)) << "at column 8";
    const float top = Roulette().m_quad[0].y;
    EXPECT_FLOAT_EQ(top, static_cast<float>(341 - 240 + oy + 35));

    ScopedRecordingRenderer small(800, 600);
    Roulette().PlaceHighlight(461, 101, CRoulletteMgr::ScreenOffsetX(), CRoulletteMgr::ScreenOffsetY());
    const float lowered = Roulette().m_quad[0].y;
    ScopedRecordingRenderer other(800, 601);
    Roulette().PlaceHighlight(461, 101, CRoulletteMgr::ScreenOffsetX(), 60);
    EXPECT_FLOAT_EQ(lowered - Roulette().m_quad[0].y, 6.0f);
}

}  // namespace
