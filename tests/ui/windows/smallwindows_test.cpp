// The new-mail and roulette icons, the warp list and the small translucent
// menu, made by the real window manager on the handler bench.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "ui/controls/uilistbox.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uimerchantshopmakewnd.h"
#include "ui/windows/uinotewnd.h"

namespace {

using testsupport::Bytes;

// Sends command messages, mouse events and chat commands to windows made through the window
// manager, then reads the result from getters, chat lines and recorded requests. SetUp registers
// the four windows that the first tests share and adds their ids to realIds, so MakeWindow comes
// after it. TearDown deletes those windows and clears their registrations. The note and shop tests
// bring in further windows and clear those registrations themselves. Whether the roulette icon is
// shown is static state that outlives the window.
class SmallWindowsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the registration would go on over a half-built bench.
        if (HasFatalFailure()) return;
        RegisterSmallWindows();
        windows_.realIds.insert({UIOpenMailBoxWnd::kWindowId, UIOpenRoulletteWnd::kWindowId, UIShowWarpWnd::kWindowId,
                                 UITransMenuWnd::kWindowId});
    }
    void TearDown() override {
        for (int32_t id : {UIOpenMailBoxWnd::kWindowId, UIOpenRoulletteWnd::kWindowId, UIShowWarpWnd::kWindowId,
                           UITransMenuWnd::kWindowId}) {
            windows_.DeleteWindow(id);
            // Registration goes through the class and not through windows_, so it is not tied to
            // this fixture and has to be set back to null here.
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        // Deletes still pending are carried out before the base TearDown takes the bench apart.
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    // As a member it exists before SetUp and outlasts TearDown, so windows are made, drawn and
    // deleted while it is in place.
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(SmallWindowsTest, TheIconsOpenTheInboxAndAskForTheRoulette) {
    UIWindow* mail = windows_.MakeWindow(UIOpenMailBoxWnd::kWindowId);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->GetX(), windows_.GetScreenWidth() - 234);
    mail->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenMailBoxWnd::kIconButton);
    EXPECT_NE(windows_.GetWindow(263), nullptr);
    mail->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenMailBoxWnd::kIconButton);
    EXPECT_EQ(windows_.GetWindow(263), nullptr) << "a second click closes the inbox";
    // With 295 open the click must leave 263 closed and write one chat line. The comparison covers
    // the whole of chatLines, so the earlier opening and closing must have written nothing.
    windows_.MakeWindow(295);
    mail->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenMailBoxWnd::kIconButton);
    EXPECT_EQ(windows_.GetWindow(263), nullptr) << "not while refining";
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(2992)});

    UIWindow* roulette = windows_.MakeWindow(UIOpenRoulletteWnd::kWindowId);
    ASSERT_NE(roulette, nullptr);
    // The first click comes while 269 is open and must send nothing. The second comes after its
    // deletion and sends the one request counted below.
    windows_.MakeWindow(269);
    roulette->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenRoulletteWnd::kIconButton);
    windows_.DeleteWindow(269);
    roulette->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenRoulletteWnd::kIconButton);
    const std::vector<Bytes> asked = Requests(0x0A19, 1);
    // The request is the bare opcode, low byte first: 0x0A19 goes out as 19 0A.
    EXPECT_EQ(asked.front(), (Bytes{0x19, 0x0A}));
    EXPECT_EQ(Requests(0x0A19, 1).size(), 1u) << "none while the roulette is open";
}

TEST_F(SmallWindowsTest, TheRouletteCommandHidesAndShowsAnOpenIconInTurn) {
    // The flag is static, so it is set to a known value before the first command.
    UIOpenRoulletteWnd::SetIconShown(true);
    const auto command = [this] {
        mode_.ExecuteCommand(217, nullptr);
        return windows_.GetWindow(UIOpenRoulletteWnd::kWindowId);
    };
    // No icon open: the command makes none and changes nothing.
    EXPECT_EQ(command(), nullptr);
    EXPECT_TRUE(UIOpenRoulletteWnd::IsIconShown());
    UIWindow* icon = windows_.MakeWindow(UIOpenRoulletteWnd::kWindowId);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetShow(), 1);
    EXPECT_EQ(icon->GetX(), windows_.GetScreenWidth() - 187);
    EXPECT_EQ(icon->GetY(), 71);
    EXPECT_EQ(command(), icon);
    EXPECT_EQ(icon->GetShow(), 0) << "the command hides the open icon";
    EXPECT_EQ(command(), icon);
    EXPECT_EQ(icon->GetShow(), 1) << "the next one shows it again";
    // The third command leaves the icon hidden: 1 at creation, then 0, 1 and 0. The deletion below
    // therefore happens with the wish at hidden, and the new icon must start with GetShow at 0.
    EXPECT_EQ(command(), icon);
    // Asked for again by anyone, the icon keeps the player's wish.
    windows_.DeleteWindow(UIOpenRoulletteWnd::kWindowId);
    UIWindow* again = windows_.MakeWindow(UIOpenRoulletteWnd::kWindowId);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetShow(), 0);
    UIOpenRoulletteWnd::SetIconShown(false);
}

TEST_F(SmallWindowsTest, TheWarpListNamesItsDestinations) {
    auto* warps = dynamic_cast<UIShowWarpWnd*>(windows_.MakeWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(warps, nullptr);
    // The name travels as a pointer inside the integer parameter. Four names go in and three lines
    // come out, because the empty one is skipped; "cancel" therefore ends up at index 2.
    for (const char* name : {"Random", "small", "", "cancel"})
        warps->SendMsg(nullptr, UIShowWarpWnd::kAddMapMsg, reinterpret_cast<intptr_t>(name));
    std::vector<std::string> lines;
    for (int32_t i = 0; i < warps->GetList()->GetItemCount(); ++i) lines.push_back(warps->GetList()->GetItem(i));
    ASSERT_EQ(lines.size(), 3u);
    // "Random" and "cancel" are shown as message table texts, not as the words that were sent.
    EXPECT_EQ(lines[0], MsgStr(212));
    EXPECT_EQ(lines[2], MsgStr(218));
    // No destination is chosen until the player picks one; the first step
    // down chooses the first.
    EXPECT_EQ(warps->GetList()->GetCurSel(), -1);
    warps->SendMsg(nullptr, 19);
    EXPECT_EQ(warps->GetList()->GetCurSel(), 0);
    warps->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIShowWarpWnd::kWindowId), nullptr);
}

TEST_F(SmallWindowsTest, TheTranslucentMenuDrawsEmptyAndChoosesItsEnabledEntries) {
    auto* menu = dynamic_cast<UITransMenuWnd*>(windows_.MakeWindow(UITransMenuWnd::kWindowId));
    ASSERT_NE(menu, nullptr);
    menu->Invalidate();
    windows_.Render();  // no entries: the box only, no division by nothing
    BOXINFO box;
    ASSERT_TRUE(menu->GetBoxInfo(&box));
    // The top byte is the alpha: 0x66 is 102 of 255, so the box is black at 40 percent.
    EXPECT_EQ(box.color, 0x66000000u);
    EXPECT_EQ(box.width, 30);
    menu->OnMouseMove(3, 8);
    EXPECT_EQ(menu->GetHover(), -1);

    menu->AddEntry("Follow", 1, true);
    menu->AddEntry("A name far longer than the room", 2, false);
    menu->FitToEntries();
    // The second text is 31 bytes long and must come back cut to kTextBytes.
    EXPECT_EQ(menu->GetEntries()[1].text.size(), UITransMenuWnd::kTextBytes);
    // Two rows of 14 pixels and 10 pixels of margin make 38.
    EXPECT_EQ(menu->GetHeight(), 2 * (2 + 12) + 10);
    menu->Move(50, 60);
    ASSERT_TRUE(menu->GetBoxInfo(&box));
    EXPECT_EQ(box.x, 50);
    EXPECT_EQ(box.height, menu->GetHeight());
    // Five pixels of margin and the 14 of the first row put y = 20 one pixel into the second row:
    // (20 - 5) / 14 = 1.
    menu->OnMouseMove(3, 5 + 14 + 1);
    EXPECT_EQ(menu->GetHover(), 1);
    menu->OnLBtnDown(3, 20);  // disabled: nothing
    // The argument is the command number given to AddEntry, not an index: command 2 is entry 1.
    menu->EnableCommand(2, true);
    EXPECT_TRUE(menu->GetEntries()[1].enabled);
    menu->Invalidate();
    // Draws once more, now with entries and a hovered row; the earlier Render covered the empty
    // menu.
    windows_.Render();
}

}  // namespace

namespace {

TEST_F(SmallWindowsTest, TheNoteWrapsItsTextAndScrollsByTwelvePixels) {
    RegisterNoteWindow();
    windows_.realIds.insert(UINoteWnd::kWindowId);
    auto* note = dynamic_cast<UINoteWnd*>(windows_.MakeWindow(UINoteWnd::kWindowId));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetWidth(), UINoteWnd::kWidth);
    UINoteWnd_Scroll* pane = note->GetPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetWidth(), UINoteWnd::kWidth - 35);
    // One short line: one line high.
    ASSERT_NE(pane->GetText(), nullptr) << "the window manager handed it its text";
    pane->AddText("one line");
    EXPECT_EQ(pane->GetText()->GetHeight(), 12);
    // Thirty lines: 360 pixels, scrolled 12 at a time by the wheel.
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "line " + std::to_string(i) + "\n";
    pane->AddText(thirty.c_str());
    // 30 lines of 12 pixels make 360. The line break at the very end adds no 31st line, which
    // would give 372.
    EXPECT_EQ(pane->GetText()->GetHeight(), 360);
    pane->OnWheel(-120);
    EXPECT_EQ(pane->GetScrollY(), 12);
    // The wheel is turned over the text this time, yet it is the pane's offset that goes back from
    // 12 to 0.
    pane->GetText()->OnWheel(120);
    EXPECT_EQ(pane->GetScrollY(), 0);
    note->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UINoteWnd::kWindowId), nullptr);
    // TearDown does not cover this id, so the test clears the registration itself.
    UIWindowMgr::RegisterWindow(UINoteWnd::kWindowId, nullptr);
}

TEST_F(SmallWindowsTest, TheShopSetUpsInformationButtonOpensOneNoteBesideIt) {
    RegisterNoteWindow();
    RegisterShopMakeWindows();
    windows_.realIds.insert({UINoteWnd::kWindowId, UIMerchantShopMakeWnd::kVendingId});
    UIWindow* setUp = windows_.MakeWindow(UIMerchantShopMakeWnd::kVendingId);
    ASSERT_NE(setUp, nullptr);
    setUp->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerchantShopMakeWnd::kShopInfoId);
    UIWindow* note = windows_.GetWindow(UINoteWnd::kWindowId);
    ASSERT_NE(note, nullptr);
    // Made five pixels right of the set-up; the window snap may pull it against the edge.
    const int32_t right = setUp->GetX() + setUp->GetWidth();
    EXPECT_GE(note->GetX(), right);
    EXPECT_LE(note->GetX(), right + 5);
    EXPECT_EQ(note->GetY(), setUp->GetY());
    // A second press keeps the one note.
    setUp->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerchantShopMakeWnd::kShopInfoId);
    // The same pointer shows that the note was neither closed nor made anew.
    EXPECT_EQ(windows_.GetWindow(UINoteWnd::kWindowId), note);
    for (int32_t id : {UINoteWnd::kWindowId, UIMerchantShopMakeWnd::kVendingId}) {
        windows_.DeleteWindow(id);
        UIWindowMgr::RegisterWindow(id, nullptr);
    }
    windows_.ProcessPostDeletes();
}

}  // namespace
