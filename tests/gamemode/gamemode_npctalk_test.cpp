// An NPC's talk on the handler bench: the server's lines, Next, the menu and
// Close reach the real talk and menu windows, and the player's presses reach
// the listener byte for byte; then the menu's rows, the talk's ends and the
// NPC's picture.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "support/message_table.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "contents/replay/replaymgr.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemoderecords.h"
#include "support/appearpacket.h"
#include "support/handlerbench.h"
#include "support/hudwindowpictures.h"
#include "support/recording_drawing.h"
#include "support/loginservers.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uitagtextviewer.h"
#include "ui/replaywindowstate.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/uichoosewnd.h"
#include "ui/windows/uijoinacceptwnd.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/windows/uiselectcartwnd.h"
#include "ui/windows/uiselectlistwnd.h"
#include "ui/wordfilter.h"

namespace {

using testsupport::Bytes;

constexpr uint32_t kGuide = 110010;

Bytes Text(uint16_t id, uint32_t npc, const std::string& text) {
    ByteWriter w;
    w.U32(npc).Bytes(text).U8(0);
    return testsupport::VarPacket(id, w.Take());
}
Bytes Line(uint32_t npc, const std::string& text) { return Text(0x00B4, npc, text); }
Bytes Menu(uint32_t npc, const std::string& text) { return Text(0x00B7, npc, text); }
Bytes Next(uint32_t npc) { return ByteWriter().U16(0x00B5).U32(npc).Take(); }
Bytes Close(uint32_t npc) { return ByteWriter().U16(0x00B6).U32(npc).Take(); }
Bytes Request(uint16_t id, uint32_t npc) { return ByteWriter().U16(id).U32(npc).Take(); }

class NpcTalk : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterNpcTalkWindows();
        UISayDialogWnd::ForgetLastPress();
        windows_.realIds = {UISayDialogWnd::kWindowId, UIChooseWnd::kWindowId, UIChooseWarpWnd::kWindowId,
                            UINpcEditDialogWnd::kWindowId, UINpcTextEditDialogWnd::kWindowId};
    }
    UISayDialogWnd* Say() { return dynamic_cast<UISayDialogWnd*>(windows_.GetWindow(UISayDialogWnd::kWindowId)); }
    UIChooseWnd* Choose() { return dynamic_cast<UIChooseWnd*>(windows_.GetWindow(UIChooseWnd::kWindowId)); }
    size_t Count(uint16_t id) {
        size_t n = 0;
        for (const Bytes& p : server_.Packets())
            if (p.size() >= 2 && (p[0] | p[1] << 8) == id) ++n;
        return n;
    }
    std::map<uint16_t, size_t> answered_;  // requests of each id checked so far
    static std::vector<std::string> Lines(UISayDialogWnd& say) {
        const auto& texts = say.GetViewer()->GetTexts();
        return {texts.begin(), texts.end()};
    }
    static std::vector<std::string> Rows(UIChooseWnd& menu) {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < menu.GetList()->GetItemCount(); ++i) rows.push_back(menu.GetList()->GetItem(i));
        return rows;
    }
};

TEST_F(NpcTalk, LinesNextMenuAndCloseBetweenServerAndWindows) {
    // Two lines of the first page, then Next.
    Feed({Line(kGuide, "Welcome to the harbour."), Line(kGuide, "Ships leave at dawn."), Next(kGuide)});
    UISayDialogWnd* say = Say();
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    EXPECT_EQ(mode_.m_currentNpcId, kGuide);
    EXPECT_EQ(say->GetNpcId(), kGuide);
    EXPECT_EQ(Lines(*say), (std::vector<std::string>{"Welcome to the harbour.", "Ships leave at dawn."}));
    ASSERT_EQ(say->GetButtons().size(), 1u);
    EXPECT_EQ(say->GetDefaultControlId(), UISayDialogWnd::kButtonId);

    // Enter presses Next: one request, and the button is gone.
    windows_.OnEnterKey();
    windows_.OnEnterKey();
    EXPECT_EQ(Requests(0x00B9, 1)[0], Request(0x00B9, kGuide));
    EXPECT_TRUE(say->GetButtons().empty());
    EXPECT_EQ(say->GetDefaultControlId(), static_cast<int32_t>(UIWindow::kNoId));

    // The next page starts afresh; the menu takes the answer from the talk.
    Feed({Line(kGuide, "Where to?"), Next(kGuide), Menu(kGuide, "North:South::Stay")});
    EXPECT_EQ(Lines(*say), std::vector<std::string>{"Where to?"});
    EXPECT_TRUE(say->GetButtons().empty());
    UIChooseWnd* menu = Choose();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Rows(*menu), (std::vector<std::string>{"North", "South", "Stay"}));
    EXPECT_EQ(menu->GetNpcId(), kGuide);
    // The arrows move the menu's choice, not the talk's text.
    windows_.OnDownKey();
    windows_.OnDownKey();
    windows_.SendUpKey();
    ASSERT_EQ(menu->GetList()->GetCurSel(), 1);
    clock_.Advance(UISayDialogWnd::kPressGapMs);
    windows_.OnEnterKey();
    EXPECT_EQ(Requests(0x00B8, 1)[0], (Bytes{0xB8, 0x00, 0xBA, 0xAD, 0x01, 0x00, 2}));
    EXPECT_EQ(Choose(), nullptr);
    ASSERT_EQ(Say(), say);

    // Close: the talk ends, its windows go and the server is told.
    Feed({Line(kGuide, "Fair winds."), Close(kGuide)});
    ASSERT_EQ(say->GetButtons().size(), 1u);
    EXPECT_EQ(say->GetRequestMsg(), UISayDialogWnd::kCloseRequest);
    clock_.Advance(UISayDialogWnd::kPressGapMs);
    say->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISayDialogWnd::kButtonId);
    EXPECT_EQ(Requests(0x0146, 1)[0], Request(0x0146, kGuide));
    EXPECT_EQ(Say(), nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 0);
}

// A menu holds the player and names its NPC to the menu window only: the
// current NPC stays the one whose talk is open.
TEST_F(NpcTalk, AMenuLeavesTheCurrentNpcAsItWas) {
    Feed(Line(kGuide, "Choose."));
    mode_.m_interactionBlock = 0;
    mode_.m_leavePending = 1;
    Feed(Menu(kGuide + 7, "Yes:No"));
    EXPECT_EQ(mode_.m_currentNpcId, kGuide);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    EXPECT_EQ(mode_.m_leavePending, 0);
    ASSERT_NE(Choose(), nullptr);
    EXPECT_EQ(Choose()->GetNpcId(), kGuide + 7);
}

// Mode message 10 contacts an NPC; an NPC of kind 45 (leaving the server)
// is contacted once until the leaving flag is cleared.
TEST_F(NpcTalk, AContactTalksOnceToTheLeavingKind) {
    NpcContactRecord guide{static_cast<int32_t>(kGuide), 0, 3};
    mode_.SendMsg(10, reinterpret_cast<intptr_t>(&guide));
    EXPECT_EQ(Requests(0x0090, 1)[0], (Bytes{0x90, 0x00, 0xBA, 0xAD, 0x01, 0x00, 3}));
    EXPECT_EQ(mode_.m_leavePending, 0);
    NpcContactRecord ferry{static_cast<int32_t>(kGuide) + 1, 45, 1};
    mode_.SendMsg(10, reinterpret_cast<intptr_t>(&ferry));
    EXPECT_EQ(mode_.m_leavePending, 1);
    EXPECT_EQ(mode_.m_leaveTime, platform::timeGetTime());
    mode_.SendMsg(10, reinterpret_cast<intptr_t>(&ferry));
    EXPECT_EQ(Requests(0x0090, 2).size(), 2u);
    mode_.m_leavePending = 0;
    mode_.SendMsg(10, reinterpret_cast<intptr_t>(&ferry));
    EXPECT_EQ(Requests(0x0090, 3)[2], (Bytes{0x90, 0x00, 0xBB, 0xAD, 0x01, 0x00, 1}));
    EXPECT_EQ(Count(0x0090), 3u);
}

// Enter on Close (default control 185) ends the talk without the time
// check; Close with no talk open ends it at once.
TEST_F(NpcTalk, TheTalkEndsByEnterOnCloseAndAtOnceWithoutTheWindow) {
    Feed({Line(kGuide, "Goodbye."), Close(kGuide)});
    ASSERT_NE(Say(), nullptr);
    EXPECT_EQ(Say()->GetDefaultControlId(), UIFrameWnd::kCloseButtonId);
    windows_.OnEnterKey();
    EXPECT_EQ(Requests(0x0146, 1)[0], Request(0x0146, kGuide));
    EXPECT_EQ(Say(), nullptr);

    windows_.MakeWindow(226);
    mode_.m_interactionBlock = 1;
    Feed(Close(kGuide + 1));
    EXPECT_EQ(mode_.m_interactionBlock, 0);
    EXPECT_EQ(mode_.m_currentNpcId, kGuide + 1);
    EXPECT_EQ(windows_.GetWindow(226), nullptr);
    EXPECT_EQ(Say(), nullptr);  // not made
    EXPECT_EQ(Count(0x0146), 1u);
}

// Cancel answers 255 and ends the talk with every NPC window; OK on a menu
// without rows cancels; OK within the press gap of Next does nothing.
TEST_F(NpcTalk, CancelEndsTheWholeTalk) {
    Feed({Line(kGuide, "Pick one."), Next(kGuide)});
    windows_.OnEnterKey();
    Feed(Menu(kGuide, "Yes:No"));
    windows_.OnEnterKey();  // within the gap of Next's press
    Requests(0x00B9, 1);
    EXPECT_EQ(Count(0x00B8), 0u);
    ASSERT_NE(Choose(), nullptr);
    windows_.MakeWindow(23);  // a shop window of the NPC
    Choose()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIChooseWnd::kCancelId);
    EXPECT_EQ(Requests(0x00B8, 1)[0], (Bytes{0xB8, 0x00, 0xBA, 0xAD, 0x01, 0x00, 0xFF}));
    EXPECT_EQ(Choose(), nullptr);
    EXPECT_EQ(Say(), nullptr);
    EXPECT_EQ(windows_.GetWindow(23), nullptr);
    EXPECT_EQ(mode_.m_interactionBlock, 0);

    Feed(Menu(kGuide, ":::"));
    ASSERT_NE(Choose(), nullptr);
    EXPECT_EQ(Choose()->GetList()->GetItemCount(), 0);
    clock_.Advance(UISayDialogWnd::kPressGapMs);
    Choose()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIChooseWnd::kOkId);
    EXPECT_EQ(Requests(0x00B8, 2)[1], (Bytes{0xB8, 0x00, 0xBA, 0xAD, 0x01, 0x00, 0xFF}));
}

// Hidden items count toward the answer; the item tag shows an item's name.
TEST_F(NpcTalk, MenuRowsAndTheirAnswers) {
    const std::string hidden = MsgStr(666);
    ASSERT_FALSE(hidden.empty());
    Feed(Menu(kGuide, "Apples:Pears " + hidden + ":^nItemID^0:^nItemID^:^nItemID^1234567890:Plums"));
    UIChooseWnd* menu = Choose();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Rows(*menu),
              (std::vector<std::string>{"Apples", "", "^nItemID^", "^nItemID^1234567890", "Plums"}));
    menu->GetList()->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_INDEX, 4);
    clock_.Advance(UISayDialogWnd::kPressGapMs);
    menu->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIChooseWnd::kOkId);
    EXPECT_EQ(Requests(0x00B8, 1)[0].back(), 6);  // the sixth item, the hidden one counted

    struct Case {
        const char* item;
        bool shown;
        const char* row;
    };
    ITEM_RECORD known;
    known.SetItemId(501);
    known.isIdentified = 1;
    const std::string name501 = known.GetItemName();
    for (const Case& c : {Case{"^nItemID^501", true, name501.c_str()}, Case{"^nItemID^501x", true, name501.c_str()},
                          Case{"^nItemID^0", true, ""}, Case{"^nItemID^", true, "^nItemID^"},
                          Case{"nItemID^501", true, "nItemID^501"}}) {
        std::string row = "?";
        EXPECT_EQ(UIChooseWnd::RowText(c.item, row), c.shown) << c.item;
        EXPECT_EQ(row, c.row) << c.item;
    }
    std::string row;
    EXPECT_FALSE(UIChooseWnd::RowText("Go " + hidden, row));
}

// Texts past their buffers are cut; while a mail is written the talk takes
// nothing and says so.
TEST_F(NpcTalk, LongTextsAreCutAndAMailInProgressRefusesTheTalk) {
    Feed(Line(kGuide, std::string(3000, 'a')));
    ASSERT_NE(Say(), nullptr);
    ASSERT_EQ(Lines(*Say()).size(), 1u);
    EXPECT_EQ(Lines(*Say())[0].size(), 2049u);
    Feed(Menu(kGuide, std::string(2000, 'x') + ":" + std::string(100, 'y')));
    ASSERT_NE(Choose(), nullptr);
    ASSERT_EQ(Choose()->GetList()->GetItemCount(), 2);
    EXPECT_EQ(Choose()->GetList()->GetItem(1), std::string(45, 'y'));  // 2046 bytes in all

    windows_.MakeWindow(UISayDialogWnd::kMailComposeWnd);
    windows_.chatLines.clear();
    Feed(Line(kGuide, "Not now."));
    EXPECT_EQ(Lines(*Say()).size(), 1u);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(2730)});
}

// A replay's start gives the talk its lines and its flag back, and the menu
// its rows; a block that is not a talk's, or whose lengths lie, restores
// nothing past the lie, and a line longer than the restore buffer is cut.
TEST_F(NpcTalk, TheTalkAndTheMenuComeBackFromTheirSnapshots) {
    Feed({Line(kGuide, "First."), Line(kGuide, "Second."), Next(kGuide)});
    windows_.OnEnterKey();  // Next: the next line clears the page
    Feed(Menu(kGuide, "Up:Down"));
    const Bytes talk = Say()->GetReplayState();
    const Bytes menu = Choose()->GetReplayState();
    windows_.DeleteWindow(UISayDialogWnd::kWindowId);
    windows_.DeleteWindow(UIChooseWnd::kWindowId);

    auto restore = [](UIWindow* window, const Bytes& state) {
        window->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                        static_cast<intptr_t>(state.size()));
    };
    UIWindow* say = windows_.MakeWindow(UISayDialogWnd::kWindowId);
    restore(say, talk);
    EXPECT_EQ(Lines(*Say()), (std::vector<std::string>{"First.", "Second."}));
    ASSERT_NE(Say()->GetViewer(), nullptr);
    UIWindow* restoredMenu = windows_.MakeWindow(UIChooseWnd::kWindowId);
    Say()->SendMsg(nullptr, UISayDialogWnd::MSG_OFFER_NEXT);
    restore(restoredMenu, menu);
    EXPECT_EQ(Rows(*Choose()), (std::vector<std::string>{"Up", "Down"}));
    EXPECT_TRUE(Say()->GetButtons().empty());  // the restored menu takes the answer
    Feed(Line(kGuide, "Third."));  // the flag came back: the page starts afresh
    EXPECT_EQ(Lines(*Say()), std::vector<std::string>{"Third."});

    auto block = [](uint16_t tag, int32_t length, const std::string& payload) {
        return ByteWriter().U16(tag).I32(length).Bytes(payload).Take();
    };
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Bytes begin = block(UISayDialogWnd::kStateBegin, 0, ""), end = block(UISayDialogWnd::kStateEnd, 0, "");
    struct Case {
        const char* what;
        Bytes state;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a menu's block", join({block(UIChooseWnd::kStateBegin, 0, ""), block(22503, 3, "abc"), end}), {}},
        {"a negative length", join({begin, block(22503, 2, "ok"), block(22503, -4, "lost"), block(22503, 1, "x"), end}),
         {"ok"}},
        {"a length past the end", join({begin, block(22503, 2, "ok"), block(22503, 40, "short")}), {"ok"}},
        {"a cut header", join({begin, block(22503, 2, "ok"), Bytes{0xD7, 0x57, 1}}), {"ok"}},
        {"a 300-byte line", join({begin, block(22503, 300, std::string(300, 'L')), end}),
         {std::string(kTlvTextLimit, 'L')}},
        {"a short flag and an unknown tag", join({begin, block(22504, 2, "\1\0"), block(9, 1, "?"), end}), {}},
        {"nothing", Bytes{}, {}},
    };
    for (const Case& c : cases) {
        windows_.DeleteWindow(UISayDialogWnd::kWindowId);
        UIWindow* fresh = windows_.MakeWindow(UISayDialogWnd::kWindowId);
        restore(fresh, c.state);
        EXPECT_EQ(Lines(*Say()), c.lines) << c.what;
    }
    // The windows' own snapshots stop at a lie about a length as well.
    windows_.DeleteWindow(UIChooseWnd::kWindowId);
    restore(windows_.MakeWindow(UIChooseWnd::kWindowId),
            join({block(UIChooseWnd::kStateBegin, 0, ""), block(UIChooseWnd::kStateRow, 3, "One"),
                  block(UIChooseWnd::kStateRow, 1000, "Two")}));
    EXPECT_EQ(Rows(*Choose()), std::vector<std::string>{"One"});
}

// The warp list: its places as the map names show them, a random place and
// "cancel" in their own words; OK answers the name as the server sent it,
// Cancel answers "cancel", and either closes the list.
TEST_F(NpcTalk, TheWarpListAnswersTheChosenPlace) {
    auto list = [](uint16_t code, std::initializer_list<std::string> names) {
        ByteWriter w;
        w.U16(0x011C).U16(code);
        size_t n = 0;
        for (const std::string& name : names) w.FixedString(name, 16), ++n;
        for (; n < 4; ++n) w.Zeros(16);
        return w.Take();
    };
    auto warp = [this] { return dynamic_cast<UIChooseWarpWnd*>(windows_.GetWindow(UIChooseWarpWnd::kWindowId)); };
    auto answer = [](uint16_t code, const std::string& name) {
        std::string field = name;
        field.resize(16, '\0');
        return ByteWriter().U16(0x011B).U16(code).Bytes(field).Take();
    };
    // A name of the whole 16 bytes keeps all of them.
    Feed(list(27, {"harbor.gat", "Random", "", "sixteen_chars.ga"}));
    ASSERT_NE(warp(), nullptr);
    EXPECT_EQ(warp()->GetPlaces(),
              (std::vector<std::string>{"harbor.gat", "Random", "sixteen_chars.ga", "cancel"}));
    std::vector<std::string> rows;
    for (int32_t i = 0; i < warp()->GetList()->GetItemCount(); ++i) rows.push_back(warp()->GetList()->GetItem(i));
    EXPECT_EQ(rows, (std::vector<std::string>{UIChooseWarpWnd::RowText("harbor.gat"), MsgStr(212),
                                              UIChooseWarpWnd::RowText("sixteen_chars.ga"), MsgStr(218)}));
    EXPECT_EQ(warp()->GetDefaultControlId(), UIChooseWarpWnd::kOkId);

    // The list starts on its first row; the arrows move the choice.
    windows_.OnDownKey();
    windows_.OnDownKey();
    ASSERT_EQ(warp()->GetList()->GetCurSel(), 2);
    const Bytes state = warp()->GetReplayState();
    windows_.OnEnterKey();
    EXPECT_EQ(Requests(0x011B, 1)[0], answer(27, "sixteen_chars.ga"));
    EXPECT_EQ(warp(), nullptr);

    // A fresh list from a snapshot, then Cancel.
    UIWindow* restored = windows_.MakeWindow(UIChooseWarpWnd::kWindowId);
    restored->SendMsg(nullptr, UIChooseWarpWnd::MSG_REQUEST_CODE, 27);
    restored->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                      static_cast<intptr_t>(state.size()));
    EXPECT_EQ(warp()->GetPlaces().size(), 4u);
    warp()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIChooseWarpWnd::kCancelId);
    EXPECT_EQ(Requests(0x011B, 2)[1], answer(27, "cancel"));
    EXPECT_EQ(warp(), nullptr);
}

// The number question: asked only by an NPC in view, answered with the
// number the C library reads from the field, the dialog gone after.
TEST_F(NpcTalk, TheNumberQuestionAnswersTheTypedNumber) {
    auto field = [this] {
        auto* input = dynamic_cast<UINpcEditDialogWnd*>(windows_.GetWindow(UINpcEditDialogWnd::kWindowId));
        return input ? input->GetField() : nullptr;
    };
    Feed(Request(0x0142, kGuide));  // not in view
    EXPECT_EQ(field(), nullptr);
    ASSERT_NE(StandPlayerCharacter(kGuide, 0), nullptr);
    Feed(Request(0x0142, kGuide));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->GetText(), "0");
    EXPECT_EQ(field()->m_maxLength, UINpcEditDialogWnd::kMaxDigits);

    struct Case {
        const char* typed;
        int32_t sent;
    };
    size_t answers = 0;
    for (const Case& c : {Case{"-5", -5}, Case{"12abc", 12}, Case{"abc", 0}, Case{" +7", 7}}) {
        Feed(Request(0x0142, kGuide));
        field()->SetText(c.typed);
        windows_.OnEnterKey();
        ++answers;
        EXPECT_EQ(Requests(0x0143, answers).back(), ByteWriter().U16(0x0143).U32(kGuide).I32(c.sent).Take()) << c.typed;
        EXPECT_EQ(field(), nullptr) << c.typed;
    }
    // An empty field answers nothing and the dialog stays.
    Feed(Request(0x0142, kGuide));
    field()->SetText("");
    windows_.OnEnterKey();
    EXPECT_NE(field(), nullptr);
    EXPECT_EQ(Count(0x0143), answers);
}

// The text question: the first line of the field goes to the NPC; a
// forbidden word turns the field red, typed link markers and a mix of link
// kinds clear it, and in all of these the dialog stays and sends nothing.
// While a recording is being played (not paused or held) the text question
// shows the stand-in text in place of what was typed.
TEST_F(NpcTalk, TheTextQuestionShowsTheStandInOnlyWhileARecordingPlays) {
    CReplayMgr* replay = InstanceCReplayMgr();
    struct Case {
        int32_t state;
        bool standIn;
    };
    for (const Case c : {Case{6, false}, Case{7, true}, Case{8, false}, Case{1, false}}) {
        Feed(Request(0x01D4, 0));
        auto* dialog = dynamic_cast<UINpcTextEditDialogWnd*>(windows_.GetWindow(UINpcTextEditDialogWnd::kWindowId));
        ASSERT_NE(dialog, nullptr) << c.state;
        dialog->GetField()->SetText("north");
        replay->SetPlayState(c.state);
        dialog->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 0);
        replay->SetPlayState(1);
        EXPECT_EQ(dialog->GetField()->GetText() == UINpcTextEditDialogWnd::kPlaybackText, c.standIn) << c.state;
        windows_.DeleteWindow(UINpcTextEditDialogWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
}

TEST_F(NpcTalk, TheTextQuestionSendsOneCleanLine) {
    g_wordFilter.AddWord("grimspell");
    auto input = [this] {
        return dynamic_cast<UINpcTextEditDialogWnd*>(windows_.GetWindow(UINpcTextEditDialogWnd::kWindowId));
    };
    auto text = [](uint32_t npc, const std::string& line) {
        ByteWriter w;
        w.U16(0x01D5).U16(static_cast<uint16_t>(8 + line.size())).U32(npc).Bytes(line);
        return w.Take();
    };
    Feed(Request(0x01D4, kGuide));  // not in view
    EXPECT_EQ(input(), nullptr);
    Feed(Request(0x01D4, 0));  // the server itself asks
    ASSERT_NE(input(), nullptr);
    EXPECT_EQ(input()->GetField()->GetId(), UINpcTextEditDialogWnd::kFieldId);
    input()->GetField()->SetText("north\nsouth");
    windows_.OnEnterKey();
    EXPECT_EQ(Requests(0x01D5, 1)[0], text(0, "north"));
    EXPECT_EQ(input(), nullptr);

    struct Case {
        const char* typed;
        int32_t chatText;
        const char* left;  // the field's text after OK
    };
    for (const Case& c : {Case{"a grimspell on you", 14, "a grimspell on you"}, Case{"<ITEML>x</ITEML>", 3042, ""},
                          Case{"go <NAVIL>", 3042, ""}}) {
        Feed(Request(0x01D4, 0));
        windows_.chatLines.clear();
        input()->GetField()->SetText(c.typed);
        windows_.OnEnterKey();
        ASSERT_NE(input(), nullptr) << c.typed;
        EXPECT_EQ(input()->GetField()->GetText(), c.left) << c.typed;
        EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(c.chatText)}) << c.typed;
        windows_.DeleteWindow(UINpcTextEditDialogWnd::kWindowId);
    }
    EXPECT_EQ(Count(0x01D5), 1u);
    // A link form past 361 bytes is cut there.
    const std::string linked(400, 'x');
    mode_.SendMsg(UINpcTextEditDialogWnd::kAnswerRequest, 0, reinterpret_cast<intptr_t>("typed"),
                  reinterpret_cast<intptr_t>(linked.c_str()));
    EXPECT_EQ(Requests(0x01D5, 2)[1], text(0, std::string(361, 'x')));
}

// The request boxes: each set-up shows its question; OK and Cancel delete
// the box and answer through the game mode once.
TEST_F(NpcTalk, RequestBoxesAskAndAnswerOnce) {
    RegisterJoinAcceptWindows();
    for (int32_t id : {35, 70, 72, 104, 105, 109, 110, 119, 138, 163}) windows_.realIds.insert(id);
    const auto name = [](const char* text) { return reinterpret_cast<intptr_t>(text); };
    struct Case {
        int32_t window, setUp;
        intptr_t w, l, x;
        std::string question;
        int32_t okMsg, cancelMsg;  // 0: no game-mode message
        intptr_t answered;         // the first value of the answer
    };
    const Case cases[] = {
        {35, 56, 77, name("Band"), 0, std::string("(Band)") + MsgStr(94), 60, 60, 77},
        {70, 73, 88, name("Keep"), 0, std::string("(Keep)") + MsgStr(377), 114, 114, 88},
        {72, 74, 99, name("Ally"), 0, std::string("(Ally)") + MsgStr(393), 120, 120, 99},
        {104, 90, 5, name("Wren"), 0, std::string("(Wren)") + MsgStr(737), 167, 167, 5},
        {109, 95, 5, 6, name("Cy"), FormatMsg(MsgStr(818), "Cy"), 175, 175, 5},
        {119, 91, 10, 0, 0, MsgStr(1263), 190, 0, 10},
        {119, 91, 3, 0, 0, MsgStr(1028), 190, 0, 3},
        {163, 91, 0, 0, 0, MsgStr(1584), 266, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool ok : {true, false}) {
            UIWindow* box = windows_.MakeWindow(c.window);
            ASSERT_NE(box, nullptr) << c.window;
            box->SendMsg(nullptr, c.setUp, c.w, c.l, c.x);
            EXPECT_EQ(dynamic_cast<UIExchangeAcceptWnd*>(box)->GetQuestion(), c.question) << c.window;
            mode_.messages.clear();
            const int32_t press = ok ? UIExchangeAcceptWnd::kOkId : UIExchangeAcceptWnd::kCancelId;
            box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, press);
            box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, press);  // before its deletion: nothing
            EXPECT_EQ(windows_.GetWindow(c.window), nullptr) << c.window;
            const int32_t expected = ok ? c.okMsg : c.cancelMsg;
            std::vector<std::pair<int32_t, intptr_t>> want;
            if (expected) want.emplace_back(expected, c.answered);
            EXPECT_EQ(mode_.messages, want) << c.window << (ok ? " OK" : " Cancel");
            windows_.ProcessPostDeletes();
        }
    }

    // Adoption: OK asks again in a second box, whose Cancel refuses once.
    windows_.MakeWindow(105)->SendMsg(nullptr, 91, 42, name("Pip"));
    mode_.messages.clear();
    windows_.GetWindow(105)->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExchangeAcceptWnd::kOkId);
    EXPECT_EQ(windows_.GetWindow(105), nullptr);
    auto* second = dynamic_cast<UIExchangeAcceptWnd*>(windows_.GetWindow(110));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetQuestion(), MsgStr(2965));
    EXPECT_TRUE(mode_.messages.empty());
    second->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExchangeAcceptWnd::kCancelId);
    EXPECT_EQ(mode_.messages, (std::vector<std::pair<int32_t, intptr_t>>{{173, 42}}));
    windows_.ProcessPostDeletes();

    // A second invitation while the first waits: the box shows the second
    // and sends nothing for the first.
    UIWindow* party = windows_.MakeWindow(35);
    party->SendMsg(nullptr, 56, 77, name("Band"));
    mode_.messages.clear();
    party->SendMsg(nullptr, 56, 78, name("Crew"));
    EXPECT_TRUE(mode_.messages.empty());
    EXPECT_EQ(dynamic_cast<UIExchangeAcceptWnd*>(party)->GetQuestion(), std::string("(Crew)") + MsgStr(94));
    // Its snapshot sets a fresh box up again; another box's snapshot does not.
    const Bytes state = party->GetReplayState();
    windows_.DeleteWindow(35);
    windows_.ProcessPostDeletes();
    auto restore = [](UIWindow* window, const Bytes& bytes) {
        window->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(bytes.data()),
                        static_cast<intptr_t>(bytes.size()));
    };
    UIWindow* guild = windows_.MakeWindow(70);
    restore(guild, state);
    EXPECT_EQ(dynamic_cast<UIExchangeAcceptWnd*>(guild)->GetQuestion(), "");
    UIWindow* fresh = windows_.MakeWindow(35);
    mode_.messages.clear();
    restore(fresh, state);
    EXPECT_EQ(dynamic_cast<UIExchangeAcceptWnd*>(fresh)->GetQuestion(), std::string("(Crew)") + MsgStr(94));
    EXPECT_TRUE(mode_.messages.empty());

    // The equip confirmation sends its own request.
    UIWindow* equip = windows_.MakeWindow(138);
    equip->SendMsg(nullptr, 91, 0x10005, 0x20);
    EXPECT_EQ(dynamic_cast<UIExchangeAcceptWnd*>(equip)->GetQuestion(), MsgStr(1327));
    equip->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExchangeAcceptWnd::kOkId);
    EXPECT_EQ(Requests(0x0998, 1)[0], (Bytes{0x98, 0x09, 0x05, 0x00, 0x20, 0x00, 0x00, 0x00}));
}

// The selection lists, one table: the list packet fills the rows, four show
// and the scroll stops at the last; a click chooses, OK and Cancel answer
// their requests byte for byte and close the list (the egg list stays for
// the server's answer).
TEST_F(NpcTalk, SelectionListsOfferRowsAndAnswer) {
    for (int32_t id : {73, 74, 90, 94, 99}) windows_.realIds.insert(id);
    for (int16_t index = 2; index < 8; ++index) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(500 + index);
        item.count = 1;
        item.isIdentified = 1;
        data_->AddInventoryItem(item, false);
    }
    mode_.m_lastRequestValue = 7;  // the card used
    auto indexes = [](uint16_t id, std::initializer_list<int16_t> list) {
        ByteWriter w;
        for (int16_t index : list) w.I16(index);
        return testsupport::VarPacket(id, w.Take());
    };
    auto itemIds = [](uint16_t id, std::initializer_list<uint32_t> list) {
        ByteWriter w;
        for (uint32_t itemId : list) w.U32(itemId);
        return testsupport::VarPacket(id, w.Take());
    };
    ByteWriter spells;
    spells.U16(0x01CD);
    for (uint32_t skill : {28u, 0u, 29u, 0u, 0u, 0u, 0u}) spells.U32(skill);
    struct Case {
        const char* what;
        Bytes packet;
        int32_t window, rows;
        Bytes ok, cancel;  // the answers with the second row chosen; none: empty
        bool staysAfterOk;
    };
    const Case cases[] = {
        {"identify", indexes(0x0177, {2, 3, 4, 5, 6, 7, 99}), 73, 6, Bytes{0x78, 0x01, 3, 0}, Bytes{0x78, 0x01, 0xFF, 0xFF},
         false},
        {"card", indexes(0x017B, {2, 3}), 74, 2, Bytes{0x7C, 0x01, 7, 0, 3, 0}, Bytes{0x7C, 0x01, 0xFF, 0xFF, 0xFF, 0xFF},
         false},
        {"egg", indexes(0x01A6, {4, 5}), 90, 2, Bytes{0xA7, 0x01, 5, 0}, Bytes{}, true},
        {"arrows", itemIds(0x01AD, {1750, 1751}), 94, 2, Bytes{0xAE, 0x01, 0xD7, 0x06, 0, 0},
         Bytes{0xAE, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"spells", spells.Take(), 99, 2, Bytes{0xCE, 0x01, 29, 0, 0, 0}, Bytes{0xCE, 0x01, 0, 0, 0, 0}, false},
    };
    auto list = [this](int32_t id) { return dynamic_cast<UIItemIdentifyWnd*>(windows_.GetWindow(id)); };
    auto sent = [this](const Bytes& answer) {
        if (answer.empty()) return Bytes{};
        const uint16_t id = static_cast<uint16_t>(answer[0] | answer[1] << 8);
        return Requests(id, ++answered_[id]).back();
    };
    for (const Case& c : cases) {
        for (bool ok : {true, false}) {
            Feed(c.packet);
            UIItemIdentifyWnd* window = list(c.window);
            ASSERT_NE(window, nullptr) << c.what;
            ASSERT_EQ(window->GetRowCount(), c.rows) << c.what;
            // Four rows show; the wheel stops at the last row.
            for (int i = 0; i < 4; ++i) window->OnWheel(-1);
            EXPECT_EQ(window->GetFirstRow(), std::max(c.rows - UIItemIdentifyWnd::kVisibleRows, 0)) << c.what;
            window->SendMsg(nullptr, UIItemIdentifyWnd::MSG_SCROLL, -100);
            // Playback ignores clicks; the second row is clicked.
            ReplayPlaybackFlag = true;
            window->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + UIItemIdentifyWnd::kRowHeight + 4);
            ReplayPlaybackFlag = false;
            EXPECT_EQ(window->GetSelectedRow(), -1) << c.what;
            window->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + UIItemIdentifyWnd::kRowHeight + 4);
            EXPECT_EQ(window->GetSelectedRow(), 1) << c.what;
            window->SendMsg(nullptr, UIFrameWnd::kCommandMsg,
                            ok ? UIItemIdentifyWnd::kOkId : UIItemIdentifyWnd::kCancelId);
            const Bytes& want = ok ? c.ok : c.cancel;
            EXPECT_EQ(sent(want), want) << c.what << (ok ? " OK" : " Cancel");
            EXPECT_EQ(list(c.window) != nullptr, ok && c.staysAfterOk) << c.what;
            windows_.DeleteWindow(c.window);
            windows_.ProcessPostDeletes();
        }
    }

    // A double click answers with its row at once.
    Feed(indexes(0x0177, {2, 3}));
    list(73)->OnLBtnDblClk(20, UIItemIdentifyWnd::kListTop + 4);
    EXPECT_EQ(sent(Bytes{0x78, 0x01, 2, 0}), (Bytes{0x78, 0x01, 2, 0}));
    windows_.ProcessPostDeletes();

    // A second identify list while the window is open replaces its rows and
    // keeps the row that was selected.
    Feed(indexes(0x0177, {2, 3, 4}));
    ASSERT_NE(list(73), nullptr);
    list(73)->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + UIItemIdentifyWnd::kRowHeight + 4);
    ASSERT_EQ(list(73)->GetSelectedRow(), 1);
    Feed(indexes(0x0177, {5, 6, 7}));
    ASSERT_NE(list(73), nullptr);
    EXPECT_EQ(list(73)->GetRowCount(), 3);
    EXPECT_EQ(list(73)->GetSelectedRow(), 1);
    windows_.DeleteWindow(73);
    windows_.ProcessPostDeletes();

    // A snapshot fills the identify list again as its packet would, the rows
    // past the stated length or out of the inventory left out.
    Feed(indexes(0x0177, {2, 3, 4}));
    Bytes state = list(73)->GetReplayState();
    windows_.DeleteWindow(73);
    windows_.ProcessPostDeletes();
    UIWindow* fresh = windows_.MakeWindow(73);
    auto restore = [](UIWindow* window, const Bytes& bytes) {
        window->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(bytes.data()),
                        static_cast<intptr_t>(bytes.size()));
    };
    restore(fresh, state);
    EXPECT_EQ(list(73)->GetRowCount(), 3);
    // The stated length of the kept packet says two rows though three follow.
    state[14] = 8;
    restore(fresh, state);
    EXPECT_EQ(list(73)->GetRowCount(), 2);
    // A stated length past the block restores nothing.
    state[14] = 200;
    restore(fresh, state);
    EXPECT_EQ(list(73)->GetRowCount(), 2);

    // The card list comes back with the game mode's card, and OK answers with it.
    Feed(indexes(0x017B, {2, 3, 99}));
    Bytes cardState = list(74)->GetReplayState();
    windows_.DeleteWindow(74);
    windows_.ProcessPostDeletes();
    mode_.m_lastRequestValue = 6;
    UIWindow* card = windows_.MakeWindow(74);
    restore(card, cardState);
    auto* composition = dynamic_cast<UIItemCompositionWnd*>(windows_.GetWindow(74));
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->GetCardIndex(), 6);
    EXPECT_EQ(composition->GetRowCount(), 2);
    composition->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + 4);
    composition->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemIdentifyWnd::kOkId);
    EXPECT_EQ(sent(Bytes{0x7C, 0x01, 6, 0, 2, 0}), (Bytes{0x7C, 0x01, 6, 0, 2, 0}));
    windows_.ProcessPostDeletes();
}

// The two other spell list forms reach the same list: the short-id form
// brings the kind the choice goes back with and offers every id; the wide
// form offers only ids above 0. Lists without an id open nothing.
TEST_F(NpcTalk, TheSpellListFormsWithKindAndWideIds) {
    windows_.realIds.insert(UISpellListWnd::kWindowId);
    auto byKind = [](uint32_t kind, std::initializer_list<int16_t> ids, size_t extra = 0) {
        ByteWriter w;
        w.U32(kind);
        for (int16_t id : ids) w.I16(id);
        w.Zeros(extra);
        return testsupport::VarPacket(0x0442, w.Take());
    };
    auto wide = [](std::initializer_list<int32_t> ids, size_t extra = 0) {
        ByteWriter w;
        for (int32_t id : ids) w.I32(id);
        w.Zeros(extra);
        return testsupport::VarPacket(0x0AFB, w.Take());
    };
    struct Case {
        const char* what;
        Bytes packet;
        std::vector<int32_t> rows;  // none: no list
        Bytes ok;                   // the answer with the last row chosen
    };
    const Case cases[] = {
        {"kind 3, odd byte", byKind(3, {28, 29}, 1), {28, 29}, Bytes{0x43, 0x04, 3, 0, 0, 0, 29, 0}},
        {"kind 0, id 0 kept", byKind(0, {0, 30}), {0, 30}, Bytes{0xCE, 0x01, 30, 0, 0, 0}},
        {"kind, no ids", byKind(3, {}), {}, {}},
        {"kind, half an id", byKind(3, {}, 1), {}, {}},
        {"wide, none above 0", wide({0, -5, 0}), {}, {}},
        {"wide, cut id", wide({}, 3), {}, {}},
        {"wide", wide({0, 12, -1}, 2), {12}, Bytes{0xCE, 0x01, 12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Feed(c.packet);
        auto* list = dynamic_cast<UISpellListWnd*>(windows_.GetWindow(UISpellListWnd::kWindowId));
        if (c.rows.empty()) {
            EXPECT_EQ(list, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(list, nullptr) << c.what;
        EXPECT_EQ(list->GetSkillIds(), c.rows) << c.what;
        list->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + UIItemIdentifyWnd::kRowHeight *
                                                               static_cast<int32_t>(c.rows.size() - 1) + 4);
        list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemIdentifyWnd::kOkId);
        const uint16_t id = static_cast<uint16_t>(c.ok[0] | c.ok[1] << 8);
        EXPECT_EQ(Requests(id, ++answered_[id]).back(), c.ok) << c.what;
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.GetWindow(UISpellListWnd::kWindowId), nullptr) << c.what;
    }
    // OK without a chosen row sends nothing and the list still goes.
    Feed(wide({12}));
    auto* list = dynamic_cast<UISpellListWnd*>(windows_.GetWindow(UISpellListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemIdentifyWnd::kOkId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UISpellListWnd::kWindowId), nullptr);
    // The next answer is the only one since.
    Feed(wide({13}));
    list = dynamic_cast<UISpellListWnd*>(windows_.GetWindow(UISpellListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    list->OnLBtnDown(20, UIItemIdentifyWnd::kListTop + 4);
    list->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemIdentifyWnd::kOkId);
    const std::vector<Bytes> answers = Requests(0x01CE, ++answered_[0x01CE]);
    EXPECT_EQ(answers.size(), answered_[0x01CE]);
    EXPECT_EQ(answers.back(), (Bytes{0xCE, 0x01, 13, 0, 0, 0}));
    windows_.ProcessPostDeletes();
}

// The spell list alone of the selection lists shows the base-button picture
// at the left of its title bar, before its title.
TEST_F(NpcTalk, TheSpellListsTitleBarShowsTheBasePicture) {
    testsupport::WriteHudWindowPictures(dir_, {}, "none");
    windows_.realIds.insert({UISpellListWnd::kWindowId, 73});
    Feed(testsupport::VarPacket(0x0AFB, ByteWriter().I32(12).Take()));
    UIWindow* spells = windows_.GetWindow(UISpellListWnd::kWindowId);
    ASSERT_NE(spells, nullptr);
    UIWindow* identify = windows_.MakeWindow(73);
    ASSERT_NE(identify, nullptr);
    for (UIWindow* list : {spells, identify}) {
        RecordingDrawing drawing;
        drawing.Attach(*list);
        list->OnDraw();
        const RecordingDrawing::Call* base = drawing.FindPicture("basic_interface\\sys_base_off.bmp");
        const RecordingDrawing::Call* bar = drawing.FindPicture("basic_interface\\titlebar_left.bmp");
        ASSERT_NE(bar, nullptr) << "the title bar is drawn";
        if (list == identify) {
            EXPECT_EQ(base, nullptr) << "the identify list has no title picture";
            continue;
        }
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->x, 3);
        EXPECT_EQ(base->y, 3);
        EXPECT_GT(&*base, &*bar) << "over the title bar";
        const RecordingDrawing::Call* title = drawing.FindText(MsgStr(697));
        ASSERT_NE(title, nullptr);

        EXPECT_GT(title->x, base->x + base->w - 1) << "the title right of it";
    }
    // Below the title bar the body in the skin's colours and a bottom bar of
    // two rows of the plain pieces.
    for (UIWindow* list : {spells, identify}) {
        RecordingDrawing drawing;
        drawing.Attach(*list);
        list->OnDraw();
        std::vector<int> barRows;
        bool strip = false;
        for (const RecordingDrawing::Call& call : drawing.calls) {
            if (call.kind == RecordingDrawing::Kind::kPicture && call.text.ends_with("btnbar_left.bmp"))
                barRows.push_back(call.y);
            if (call.kind == RecordingDrawing::Kind::kFill && call.x == 0 && call.y == 17 && call.w == 200 &&
                call.h == 5)
                strip = true;
        }
        EXPECT_EQ(barRows, (std::vector<int>{176, 152}));
        EXPECT_TRUE(strip) << "the body's strip under the title bar";
    }
    // The list has no emptying message: a second list adds its rows.
    spells->SendMsg(nullptr, 75);
    spells->SendMsg(nullptr, 31, 14);
    EXPECT_EQ(dynamic_cast<UISpellListWnd*>(spells)->GetRowCount(), 2);
    // Its own title, not the identify list's.
    windows_.DeleteWindow(UISpellListWnd::kWindowId);
    ScopedMessageTable table;
    auto* again = dynamic_cast<UISpellListWnd*>(windows_.MakeWindow(UISpellListWnd::kWindowId));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTitle(), "M697");
    windows_.DeleteWindow(UISpellListWnd::kWindowId);
}

// The cart choice: the looks by level and the window's height, the
// server's list (a byte past the looks skipped) and its answer; the taming
// machine: one click asks, the answer stops it on 7 or 3 and two seconds
// after it stands still it closes.
TEST_F(NpcTalk, CartChoiceAndTamingMachine) {
    RegisterSelectCartWindows();
    windows_.realIds.insert({UISelectCartWnd::kWindowId, UIPetTamingDeceiveWnd::kWindowId});
    struct Level {
        int32_t level;
        std::vector<int32_t> types;
    };
    const Level levels[] = {{0, {}},   {1, {1}},    {40, {1}}, {41, {1, 2}}, {101, {1, 2, 3, 4, 5, 6, 13}},
                            {131, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}}};
    for (const Level& c : levels)
        EXPECT_EQ(UISelectCartWnd::TypesForLevel(c.level), c.types) << c.level;
    data_->m_baseLevel = 131;
    auto* carts = dynamic_cast<UISelectCartWnd*>(windows_.MakeWindow(UISelectCartWnd::kWindowId));
    ASSERT_NE(carts, nullptr);
    EXPECT_EQ(carts->GetHeight(), 196);
    {
        // The skin's body under the title bar: its inside leaves a pixel on each side.
        RecordingDrawing drawing;
        drawing.Attach(*carts);
        carts->OnDraw();
        const bool body = std::any_of(drawing.calls.begin(), drawing.calls.end(), [&](const RecordingDrawing::Call& c) {
            return c.kind == RecordingDrawing::Kind::kFill && c.x == 1 && c.w == carts->GetWidth() - 2 &&
                   c.y + c.h == carts->GetHeight() - 2;
        });
        EXPECT_TRUE(body);
    }
    ByteWriter list;
    list.U16(0x097F).U16(11).U32(77).U8(3).U8(200).U8(5);
    Feed(list.Take());
    EXPECT_EQ(carts->GetTypes(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(carts->GetHeight(), 98);
    carts->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISelectCartWnd::kFirstCartId + 4);  // not offered
    EXPECT_NE(windows_.GetWindow(UISelectCartWnd::kWindowId), nullptr);
    carts->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISelectCartWnd::kFirstCartId + 5);
    EXPECT_EQ(Requests(0x0980, 1)[0], ByteWriter().U16(0x0980).U32(77).U8(5).Take());
    EXPECT_EQ(windows_.GetWindow(UISelectCartWnd::kWindowId), nullptr);

    for (uint8_t result : {1, 0}) {
        auto* machine = dynamic_cast<UIPetTamingDeceiveWnd*>(windows_.MakeWindow(UIPetTamingDeceiveWnd::kWindowId));
        ASSERT_NE(machine, nullptr);
        machine->SendMsg(nullptr, UIPetTamingDeceiveWnd::MSG_SET, 0, kGuide);
        machine->OnLBtnDown(10, 10);
        machine->OnLBtnDown(10, 10);  // a second click does nothing
        Requests(0x019F, result == 1 ? 1 : 2);
        Feed(ByteWriter().U16(0x01A0).U8(result).Take());
        EXPECT_EQ(machine->GetStopFrame(), result ? 7 : 3);
        for (int i = 0; i < 200 && !machine->StandsStill(); ++i) machine->Step();
        ASSERT_TRUE(machine->StandsStill());
        EXPECT_EQ(machine->GetFrame(), result ? 7 : 3);
        machine->OnProcess();
        clock_.Advance(UIPetTamingDeceiveWnd::kCloseAfterMs);
        machine->OnProcess();
        EXPECT_NE(windows_.GetWindow(UIPetTamingDeceiveWnd::kWindowId), nullptr);
        clock_.Advance(1);
        machine->OnProcess();
        EXPECT_EQ(windows_.GetWindow(UIPetTamingDeceiveWnd::kWindowId), nullptr);
        windows_.ProcessPostDeletes();
    }
    EXPECT_EQ(Requests(0x019F, 2)[0], ByteWriter().U16(0x019F).U32(kGuide).Take());
    EXPECT_EQ(Count(0x019F), 2u);

    // The capture aims at what is not a player character: one out of view or
    // an actor of another object type.
    constexpr uint32_t kSailor = 2001, kCrab = 2002;
    ASSERT_NE(StandPlayerCharacter(kSailor, 0), nullptr);
    ActorAppearFields crab;
    crab.objectType = 5;
    crab.actorId = kCrab;
    crab.job = 1002;
    Feed(testsupport::BuildAppearPacket(0x09FF, crab));
    ASSERT_NE(Actor(kCrab), nullptr);
    struct Aim {
        uint32_t target;
        bool machine;
    };
    for (const Aim& aim : {Aim{kSailor, false}, Aim{kCrab, true}, Aim{4242, true}}) {
        mode_.SendMsg(69, 10000, aim.target, 1, 0);
        auto* machine = dynamic_cast<UIPetTamingDeceiveWnd*>(windows_.GetWindow(UIPetTamingDeceiveWnd::kWindowId));
        EXPECT_EQ(machine != nullptr, aim.machine) << aim.target;
        if (machine) {
            EXPECT_EQ(machine->GetTargetId(), aim.target);
        }
        windows_.DeleteWindow(UIPetTamingDeceiveWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
}

// The NPC's picture: its name lower-cased, a bitmap unless it names its kind;
// place 255 takes it away.
TEST_F(NpcTalk, ThePictureNameAndPlace) {
    auto picture = [](const char* name, uint8_t place) {
        ByteWriter w;
        w.U16(0x0145);
        std::string field(name);
        field.resize(16, '\0');
        w.Bytes(field).U8(place);
        return w.Take();
    };
    Feed(picture("Guide_Face", 2));
    EXPECT_EQ(mode_.m_illustName, "guide_face.bmp");
    EXPECT_EQ(mode_.m_illustPosition, 2);
    Feed(picture("SAILOR.PNG", 0));
    EXPECT_EQ(mode_.m_illustName, "sailor.png");
    ByteWriter w;
    w.U16(0x01B3);
    std::string field = "captain";
    field.resize(64, '\0');
    w.Bytes(field).U8(255);
    Feed(w.Take());
    EXPECT_EQ(mode_.m_illustPosition, -1);
    EXPECT_EQ(mode_.m_illustName, "captain.bmp");
}

}  // namespace
