// The party and friends window, the mini party windows and the friend
// options through the real windows, the window manager and the game mode on
// the handler bench: party lists from the listener, HP updates, the row menu
// with its confirmations, the drag out into mini windows and their slots.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/mouse.h"
#include "chat_bench.h"
#include "clientdata/partymemberinfo.h"
#include "contents/playername/playernamedictionary.h"
#include "gamemode/actorappearlayouts.h"
#include "support/appearpacket.h"
#include "support/font_fixture.h"
#include "support/image_writer.h"
#include "platform/keystate.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windowlayouts.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uifriendoptionwnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uiminipartywnd.h"

namespace chattest {
namespace {

constexpr uint32_t kPwOrrin = 2000555, kPwQuill = 2000777, kPwTamsin = 2000999;
using PwWindow = UIMessengerGroupWnd;

class PartyWindowTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterMenuWindow();
        RegisterMessengerGroupWindow();
        RegisterFriendOptionWindow();
        windows_.realIds.insert(
            {UIMenuWnd::kWindowId, PwWindow::kWindowId, PwWindow::kOpenerId, UIFriendOptionWnd::kWindowId});
        windows_.SetScreenSize(1024, 768);
        PwWindow::s_locked = 0;
        data_->m_hp = 50;
        data_->m_maxHp = 100;
        here_ = mode_.GetWorldName();
    }
    void TearDown() override {
        PwWindow::s_locked = 0;
        platform::SetKeyStateSource(nullptr);
        g_mouse.ResetButtons();
        ChatBench::TearDown();
    }
    static void Record(ByteWriter& w, uint32_t aid, const std::string& name, const std::string& map, uint8_t role,
                       uint8_t offline, uint16_t level) {
        w.U32(aid).U32(aid + 1).FixedString(name, 24).FixedString(map, 16).U8(role).U8(offline).U16(1).U16(level);
    }
    struct Member {
        uint32_t aid;
        std::string name, map;
        uint8_t role, offline;
    };
    void Party(const std::vector<Member>& members) {
        ByteWriter list;
        list.FixedString("Band", 24);
        for (const Member& m : members) Record(list, m.aid, m.name, m.map, m.role, m.offline, 10);
        Feed(Var(0x0AE5, list.Take()));
    }
    PwWindow* List() { return dynamic_cast<PwWindow*>(windows_.GetWindow(PwWindow::kWindowId)); }
    UIMenuWnd* Menu() { return dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId)); }
    // The middle of a visible row, in window coordinates.
    static int32_t RowY(const PwWindow& w, int32_t visible) { return 17 + visible * w.GetRowHeight() + 5; }
    void Choose(int32_t entry) {
        UIMenuWnd* menu = Menu();
        ASSERT_NE(menu, nullptr);
        for (int32_t row = 0; row < static_cast<int32_t>(menu->GetRows().size()); ++row)
            if (menu->EntryOfRow(row) == entry) return menu->OnLBtnUp(3, row * UIMenuWnd::kHalfRow + 1);
        ADD_FAILURE() << "no entry " << entry;
    }
    std::vector<int32_t> Actions(const PwWindow& w) {
        std::vector<int32_t> codes;
        for (const auto& entry : w.GetMenuEntries()) codes.push_back(entry.second);
        return codes;
    }
    int32_t IndexOfRow(const PwWindow& w, uint32_t aid) {
        for (size_t i = 0; i < w.GetRows().size(); ++i)
            if (static_cast<uint32_t>(w.GetRows()[i].accountId) == aid) return static_cast<int32_t>(i);
        return -1;
    }

    // A left click at a screen point through the window manager, as a
    // frame of the game reads the mouse: the pointer moves there (the
    // mouse takes its place from the moves only), then the press, then the
    // release.
    void ClickAt(int32_t sx, int32_t sy) {
        clock_.Advance(1000);  // never a double click
        for (uint32_t message : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP}) {
            g_mouse.OnWindowMessage(nullptr, message, 0, platform::MAKELPARAM(sx, sy));
            g_mouse.ReadState();
            windows_.ProcessInput(g_mouse);
        }
        windows_.ProcessPostDeletes();
    }

    std::string here_;
    std::set<int32_t> keys_;
};

TEST_F(PartyWindowTest, ThePartyListFillsTheWindowItsGaugesMenuAndDragOut) {
    CGameActor* orrin = StandPlayerCharacter(kPwOrrin, 1);
    ASSERT_NE(orrin, nullptr);
    Feed(ByteWriter().U16(0x00FA).U8(0).Take());
    PwWindow* party = List();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetTab(), PwWindow::kPartyTab);
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, "Orrin", here_, 1, 0}, {kPwQuill, "Quill", "far.rsw", 1, 0}});
    EXPECT_EQ(party->GetTitle(), "M103(Band)");
    ASSERT_EQ(party->GetRows().size(), 3u);
    EXPECT_EQ(party->RowText(party->GetRows()[2]).rfind("Lv.10 Quill(", 0), 0u);

    // Member HP: the gauge of the member's row moves; one without an actor
    // keeps its gauge hidden; an unknown account changes nothing.
    Feed(ByteWriter().U16(0x0106).U32(kPwOrrin).U16(30).U16(90).Take());
    const int32_t orrinRow = IndexOfRow(*party, kPwOrrin), quillRow = IndexOfRow(*party, kPwQuill);
    EXPECT_EQ(party->GetGauge(orrinRow)->GetValue(), 30);
    EXPECT_EQ(party->GetGauge(orrinRow)->GetMaximum(), 90);
    EXPECT_NE(party->GetGauge(orrinRow)->GetX(), -100);
    EXPECT_EQ(party->GetGauge(quillRow)->GetX(), -100);
    EXPECT_EQ(party->GetGauge(IndexOfRow(*party, data_->m_accountId))->GetValue(), 50);
    EXPECT_EQ(party->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kHpUpdate, kPwQuill, 1, 2), 1);
    EXPECT_EQ(party->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kHpUpdate, 4242, 1, 2), 0);

    // The leader expels Orrin through the row menu after a refresh reordered the rows.
    party->OnRBtnUp(40, RowY(*party, orrinRow));
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Actions(*party), (std::vector<int32_t>{58, 7, 0, 43, 60, 61}));
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwQuill, "Quill", "far.rsw", 1, 0}, {kPwOrrin, "Orrin", here_, 1, 0}});
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    Forget();
    Choose(2);
    EXPECT_EQ(windows_.boxTexts.back(), "M363");
    EXPECT_EQ(Requests(0x0103, 1).front(),
              ByteWriter().U16(0x0103).U32(kPwOrrin).FixedString("Orrin", 24).Take());
    windows_.ProcessPostDeletes();

    // Dragging Orrin out: released inside the window nothing opens; on the
    // left of the screen a mini window opens at the slot under the point.
    const int32_t row = IndexOfRow(*party, kPwOrrin);
    auto drag = [&](int32_t sx, int32_t sy) {
        party->OnLBtnDown(60, RowY(*party, row));
        ASSERT_TRUE(windows_.IsDraggingPartyWnd());
        windows_.MoveDraggedPartyWnd(sx, sy);
        auto* dragged = dynamic_cast<UIDragMiniPartyWnd*>(windows_.GetWindowAt(sx, sy));
        ASSERT_NE(dragged, nullptr);
        int32_t dx = 0, dy = 0;
        dragged->GetScreenPos(dx, dy);
        dragged->OnLBtnUp(sx - dx, sy - dy);
        windows_.ProcessPostDeletes();
        EXPECT_FALSE(windows_.IsDraggingPartyWnd());
    };
    drag(party->GetX() + 100, party->GetY() + 60);
    EXPECT_TRUE(windows_.GetMiniPartyWnds().empty());
    drag(30, 315);
    UIMiniPartyWnd* mini = windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwOrrin));
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->GetSlot(), 2);
    EXPECT_EQ(mini->GetX(), 20);
    EXPECT_EQ(mini->GetY(), 310);
    EXPECT_EQ(data_->GetMiniPartySlot(static_cast<int32_t>(kPwOrrin)).slot, 2);
    // Its HP follows the member's packets; a member who leaves takes it along.
    Feed(ByteWriter().U16(0x0106).U32(kPwOrrin).U16(45).U16(90).Take());
    ASSERT_NE(mini->GetInfoWnd(), nullptr);
    EXPECT_EQ(mini->GetInfoWnd()->GetGauge()->GetValue(), 45);
    Party({{data_->m_accountId, "Mage", here_, 0, 0}});
    CMouse mouse;
    windows_.ProcessInput(mouse);
    EXPECT_EQ(windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwOrrin)), nullptr);
}

// A server shows another player without an HP bar over it; the party's HP
// packets give the member's character the party gauge, which is the bar the
// party list and a mini window opened later read.
TEST_F(PartyWindowTest, AMemberShownWithoutAnHpBarShowsThePartysHp) {
    ActorAppearFields pc;
    pc.objectType = 0;
    pc.actorId = kPwOrrin;
    pc.job = 1;
    pc.hp = pc.maxHp = -1;
    Feed(testsupport::BuildAppearPacket(0x09FF, pc));
    CGameActor* orrin = Actor(kPwOrrin);
    ASSERT_NE(orrin, nullptr);
    EXPECT_EQ(orrin->m_hpGauge, nullptr);
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, "Orrin", here_, 1, 0}});
    Feed(ByteWriter().U16(0x080E).U32(kPwOrrin).I32(70).I32(90).Take());
    EXPECT_EQ(orrin->m_hpGauge, nullptr) << "no monster's bar over a player";

    windows_.MakeWindow(PwWindow::kWindowId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    w->OpenMiniPartyWnd(0, data_->GetPartyMemberByAid(static_cast<int32_t>(kPwOrrin)));
    UIMiniPartyWnd* mini = windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwOrrin));
    ASSERT_TRUE(mini && mini->GetInfoWnd() && mini->GetInfoWnd()->GetGauge());
    EXPECT_EQ(mini->GetInfoWnd()->GetGauge()->GetValue(), 70);
    EXPECT_EQ(mini->GetInfoWnd()->GetGauge()->GetMaximum(), 90);
    EXPECT_NE(mini->GetInfoWnd()->GetGauge()->GetX(), -100);
}

// A click on a member, in the party window or in the member's mini window,
// is the game mode's click on that member: a skill waiting for a target is
// used on the member, not with Alt held, not by a dead player, and no click
// without one attacks a member.
TEST_F(PartyWindowTest, AClickOnAMemberUsesTheSkillWaitingForATarget) {
    ASSERT_NE(StandPlayerCharacter(kPwOrrin, 1), nullptr);
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, "Orrin", here_, 1, 0}});
    windows_.MakeWindow(PwWindow::kWindowId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    w->OpenMiniPartyWnd(0, data_->GetPartyMemberByAid(static_cast<int32_t>(kPwOrrin)));
    UIMiniPartyWnd* mini = windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwOrrin));
    ASSERT_TRUE(mini && mini->GetInfoWnd());
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    platform::SetKeyStateSource([this](int32_t key) { return keys_.count(key) != 0; });
    constexpr int32_t kHeal = 28;  // a skill aimed at players
    struct Case {
        const char* what;
        int32_t useKind, key, playerState, locked, inputLocked;
        bool used;
    };
    const Case cases[] = {
        {"a skill waiting", 2, 0, 0, 0, 0, true},
        {"a skill waiting, the windows locked", 2, 0, 0, 1, 0, true},
        {"Alt held", 2, platform::VK_MENU, 0, 0, 0, false},
        // The own death locks the input; the lock alone decides.
        {"the player dead", 2, 0, 3, 0, 1, false},
        {"the input locked", 2, 0, 0, 0, 1, false},
        {"no skill waiting", 0, 0, 0, 0, 0, false},
    };
    for (const bool inMini : {false, true}) {
        for (const Case& c : cases) {
            player->m_order = CPlayer::ORDER_NONE;
            player->m_orderTarget = 0;
            player->m_skillId = 0;
            player->m_state = c.playerState;
            mode_.m_skillTarget = SkillTargetState{};
            mode_.m_skillTarget.useKind = c.useKind;
            mode_.m_skillTarget.skillId = kHeal;
            mode_.m_skillTarget.level = 3;
            keys_.clear();
            if (c.key != 0) keys_.insert(c.key);
            PwWindow::s_locked = c.locked;
            mode_.m_inputLocked = c.inputLocked;
            int32_t sx = 0, sy = 0;
            if (inMini) {
                mini->GetInfoWnd()->GetScreenPos(sx, sy);
                sx += 5, sy += 5;
            } else {
                w->GetScreenPos(sx, sy);
                sx += 120, sy += RowY(*w, IndexOfRow(*w, kPwOrrin));
            }
            ClickAt(sx, sy);
            const bool used = player->m_order == CPlayer::ORDER_SKILL_ON_ACTOR && player->m_orderTarget == kPwOrrin &&
                              player->m_skillId == kHeal;
            EXPECT_EQ(used, c.used) << c.what << (inMini ? " (mini window)" : " (party window)");
            if (!c.used) {
                EXPECT_EQ(player->m_order, CPlayer::ORDER_NONE) << c.what;
            }
            EXPECT_FALSE(windows_.IsDraggingPartyWnd()) << c.what;
        }
    }
    player->m_state = 0;
    mode_.m_inputLocked = 0;
}

// A member whose name and map the row cuts short shows them whole in the
// game mode's balloon while the pointer rests on the row; a name the row
// shows whole needs no balloon.
TEST_F(PartyWindowTest, ARestingPointerShowsACutMemberNameWhole) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    const ScopedFontMgr fonts;  // names are measured to be cut
    const std::string longName = "WynnewoodMarrowmawWilde";
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, longName, here_, 1, 0}});
    windows_.MakeWindow(PwWindow::kWindowId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    // The pointer moves onto the point in one frame and rests there the next.
    auto restAt = [this](int32_t sx, int32_t sy) {
        mode_.HideBalloonText();
        windows_.ProcessPostDeletes();
        for (int frame = 0; frame < 2; ++frame) {
            g_mouse.OnWindowMessage(nullptr, platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(sx, sy));
            g_mouse.ReadState();
            windows_.ProcessInput(g_mouse);
        }
        return mode_.GetBalloon() ? mode_.GetBalloon()->GetText() : std::string();
    };
    int32_t sx = 0, sy = 0;
    w->GetScreenPos(sx, sy);
    const std::string whole = longName + "(" + data_->GetMapDisplayName(here_) + ")";
    EXPECT_EQ(restAt(sx + 120, sy + RowY(*w, IndexOfRow(*w, kPwOrrin))), whole);
    EXPECT_EQ(restAt(sx + 120, sy + RowY(*w, IndexOfRow(*w, data_->m_accountId))), "");
    mode_.HideBalloonText();
    windows_.ProcessPostDeletes();
}

// The friends tab reads each friend's name from the name dictionary as it
// draws: a name that came later than the list replaces the waiting text and
// goes back into the friend list; until then the row is nameless.
TEST_F(PartyWindowTest, FriendNamesComeFromTheNameDictionaryAsTheTabDraws) {
    constexpr uint32_t kCharId = 4711;
    Feed(Var(0x0201, ByteWriter().U32(kPwTamsin).U32(kCharId).Take()));
    windows_.MakeWindow(PwWindow::kOpenerId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 1);
    ASSERT_EQ(w->GetRows().size(), 1u);
    w->OnDraw();
    EXPECT_EQ(w->GetRows()[0].charName, "M581<NAMELESS>");
    windows_.boxTexts.clear();
    w->OnRBtnUp(40, RowY(*w, 0));
    Choose(0);  // whisper
    ASSERT_FALSE(windows_.boxTexts.empty());
    EXPECT_EQ(windows_.boxTexts.back(), "M3041");
    windows_.DeleteWindow(UIMenuWnd::kWindowId);
    windows_.ProcessPostDeletes();

    CPlayerNameDictionary::GetInstance()->SetName(kCharId, "Tamsin");
    w->OnDraw();
    EXPECT_EQ(w->GetRows()[0].charName, "Tamsin");
    EXPECT_TRUE(data_->IsFriendName("Tamsin"));
    // A friend the dictionary does not hold yet waits for the name it asks
    // for, whatever the list gave, and is written back once it came.
    CPartyMemberInfo other;
    other.state = 1;
    other.accountId = static_cast<int32_t>(kPwQuill);
    other.charId = 4712;
    other.charName = "Quill";
    data_->AddFriend(other);
    w->SendMsg(nullptr, PwWindow::kRefreshMsg);
    w->OnDraw();
    ASSERT_EQ(w->GetRows().size(), 2u);
    EXPECT_EQ(w->GetRows()[1].charName, "M581<NAMELESS>");
    const auto& pending = CPlayerNameDictionary::GetInstance()->GetPendingIds();
    EXPECT_NE(std::find(pending.begin(), pending.end(), 4712u), pending.end());
    CPlayerNameDictionary::GetInstance()->SetName(4712, "Quillon");
    w->OnDraw();
    EXPECT_EQ(w->GetRows()[1].charName, "Quillon");
    EXPECT_TRUE(data_->IsFriendName("Quillon"));
}

// The party tab's member count sits under its rows: without a party there
// is no row and no footer, so its corner looks like the friends tab's; with
// members the count is written there.
TEST_F(PartyWindowTest, ThePartyFooterComesWithThePartyRows) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    const ScopedFontMgr fonts;
    windows_.MakeWindow(PwWindow::kWindowId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    // The footer's corner, counted from the window's bottom right.
    auto corner = [w] {
        w->OnDraw();
        std::vector<uint32_t> pixels;
        const CDCBitmap* dc = w->GetDC();
        for (int32_t y = w->GetHeight() - 18; y < w->GetHeight() - 2; ++y)
            for (int32_t x = w->GetWidth() - 96; x < w->GetWidth(); ++x)
                pixels.push_back(dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x] & 0xFFFFFF);
        return pixels;
    };
    ASSERT_TRUE(w->GetRows().empty());
    const std::vector<uint32_t> noParty = corner();
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 1);
    ASSERT_TRUE(w->GetRows().empty());
    const std::vector<uint32_t> friends = corner();
    EXPECT_EQ(noParty, friends);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 2);
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, "Orrin", here_, 1, 0}});
    ASSERT_EQ(w->GetRows().size(), 2u);
    EXPECT_NE(corner(), friends);
}

// A dragged party row draws its member's job icon as the party list does:
// greyed for a member who is away, plain otherwise.
TEST_F(PartyWindowTest, ADraggedRowGreysTheIconOfAnAwayMember) {
    constexpr uint32_t kBlue = 0x0000BB;
    // "유저인터페이스" in UTF-8, the interface folder on disk.
    dir_.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/"
               "vessaraparty/icon_jobs_4321.bmp",
               [] {
                   const std::vector<uint8_t> bmp = WriteBmp24(20, 20, std::vector<uint32_t>(400, 0xFF000000u | kBlue));
                   return std::string(bmp.begin(), bmp.end());
               }());
    platform::ClearPathCache();
    auto iconPixel = [](int32_t offline) {
        CPartyMemberInfo member;
        member.state = 1;
        member.accountId = static_cast<int32_t>(kPwOrrin);
        member.charName = "Orrin";
        member.role = 1;
        member.offline = offline;
        member.jobId = 4321;
        UIDragMiniPartyWnd row;
        row.Create(273, 34);
        row.SetLayoutMode(0);
        row.SendMsg(nullptr, UIMiniPartyWnd::MSG_MEMBER_RECORD, reinterpret_cast<intptr_t>(&member));
        row.OnDraw();
        const CDCBitmap* dc = row.GetDC();
        return dc->Pixels()[6 * static_cast<size_t>(dc->m_width) + 6] & 0xFFFFFF;  // inside the icon at (5, 5)
    };
    EXPECT_EQ(iconPixel(0), kBlue);
    const uint32_t away = iconPixel(1);
    EXPECT_NE(away, kBlue);
    EXPECT_NE(away, 0xFFFFFFu);  // drawn, not left out
}

TEST_F(PartyWindowTest, TabsTitlesSizesAndTheLock) {
    LayoutRecord* record = windows_.GetLayouts().ByStem("MESSENGERGROUPWNDINFO");
    ASSERT_NE(record, nullptr);
    record->SetDefault(ScreenLayoutContext());
    *record->Field("RADIO") = 0;
    for (uint32_t i = 0; i < 3; ++i) {
        CPartyMemberInfo friendRow;
        friendRow.state = 1;
        friendRow.accountId = static_cast<int32_t>(kPwTamsin + i);
        friendRow.charId = static_cast<int32_t>(kPwTamsin + 10 + i);
        friendRow.charName = "Friend" + std::to_string(i);
        data_->AddFriend(friendRow);
    }
    windows_.MakeWindow(PwWindow::kOpenerId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTab(), PwWindow::kFriendsTab);
    EXPECT_EQ(w->GetTitle(), "M102(3/40)");

    // The party tab: the bare name outside a party; the resize rule.
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 2);
    EXPECT_EQ(w->GetTitle(), "M103");
    struct Case {
        int32_t w, h, wantW, wantH;
    };
    for (const Case& c : {Case{500, 1000, 273, 466}, Case{300, 400, 273, 398}, Case{10, 10, 273, 296}}) {
        w->SendMsg(nullptr, PwWindow::kResizeMsg, 7, c.w, c.h);
        EXPECT_EQ(w->GetWidth(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(w->GetHeight(), c.wantH) << c.w << "x" << c.h;
    }
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kCompact);
    EXPECT_EQ(w->GetWidth(), PwWindow::kCompactWidth);
    EXPECT_EQ(w->GetRowHeight(), 27);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kFullSize);
    EXPECT_EQ(w->GetWidth(), PwWindow::kFullWidth);

    // Outside a party the bar offers "create"; inside, "invite" and "leave".
    auto shown = [&](int32_t index) { return w->GetCommandButton(index)->GetX() != -100; };
    EXPECT_TRUE(shown(7));
    EXPECT_FALSE(shown(8) || shown(9));
    Party({{data_->m_accountId, "Mage", here_, 1, 0}, {kPwOrrin, "Orrin", here_, 0, 0}});
    EXPECT_FALSE(shown(7));
    EXPECT_TRUE(shown(8) && shown(9));

    // Locked: no whisper, menu, drag or party command; tabs, layout, the board and scrolling still work.
    UIBitmapButton* lock = w->GetCommandButton(6);
    w->SendMsg(lock, PwWindow::kCommandMsg, PwWindow::kLockPair);
    EXPECT_EQ(PwWindow::s_locked, 1);
    EXPECT_TRUE(shown(5));
    Forget();
    windows_.boxTexts.clear();
    w->OnLBtnDown(60, RowY(*w, 1));
    EXPECT_FALSE(windows_.IsDraggingPartyWnd());
    w->OnLBtnDblClk(60, RowY(*w, 1));
    w->OnRBtnUp(60, RowY(*w, 1));
    for (int32_t control : {216, 217, 218, 219, 220, 429, 430, 431}) w->SendMsg(nullptr, PwWindow::kCommandMsg, control);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 0);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_TRUE(SentUntilMarker().empty());
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kCompact);
    EXPECT_EQ(w->GetLayoutMode(), PwWindow::kCompactLayout);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kBoard);
    EXPECT_NE(windows_.GetWindow(324), nullptr);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 1);
    EXPECT_EQ(w->GetTab(), PwWindow::kFriendsTab);
    w->SendMsg(w->GetCommandButton(5), PwWindow::kCommandMsg, PwWindow::kLockPair);
    EXPECT_EQ(PwWindow::s_locked, 0);
    EXPECT_TRUE(shown(6));

    // Scrolling stops at the last page; a list that fits stays at the top.
    for (uint32_t i = 3; i < 30; ++i) {
        CPartyMemberInfo more;
        more.state = 1;
        more.charId = static_cast<int32_t>(kPwTamsin + 100 + i);
        more.charName = "More" + std::to_string(i);
        data_->AddFriend(more);
    }
    w->SendMsg(nullptr, PwWindow::kRefreshMsg);
    const int32_t lines = static_cast<int32_t>(w->GetRows().size());
    w->SendMsg(nullptr, PwWindow::kScrollMsg, 100);
    EXPECT_EQ(w->GetFirstRow(), lines - w->GetVisibleRows());
    w->OnWheel(120);
    EXPECT_EQ(w->GetFirstRow(), lines - w->GetVisibleRows() - 3);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 2);
    w->SendMsg(nullptr, PwWindow::kScrollMsg, 5);
    EXPECT_EQ(w->GetFirstRow(), 0);

    // Closing through its button closes window 34 and keeps the tab.
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kClose);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(*record->Field("RADIO"), PwWindow::kPartyTab);
    EXPECT_EQ(*record->Field("SIZEMODE"), PwWindow::kCompactLayout);
}

// A resize glues the party tab's settings window (53, or 207 while a party
// is made) and leaves the invitation window where it stands; a drag glues
// that one too. A saved layout mode past the two layouts opens the full one.
TEST_F(PartyWindowTest, AResizeGluesTheSettingsWindowAndADragAlsoTheInvitation) {
    LayoutRecord* record = windows_.GetLayouts().ByStem("MESSENGERGROUPWNDINFO");
    ASSERT_NE(record, nullptr);
    record->SetDefault(ScreenLayoutContext());
    *record->Field("RADIO") = PwWindow::kPartyTab;
    *record->Field("SIZEMODE") = 2;
    windows_.MakeWindow(PwWindow::kOpenerId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetTab(), PwWindow::kPartyTab);
    EXPECT_EQ(w->GetLayoutMode(), PwWindow::kFullLayout);

    UIWindow* invitation = windows_.MakeWindow(208);
    ASSERT_NE(invitation, nullptr);
    invitation->Move(5, 5);
    const auto glued = [&](const UIWindow& other) {
        return other.GetX() == w->GetX() + w->GetWidth() + 2 && other.GetY() == w->GetY();
    };
    w->SendMsg(nullptr, PwWindow::kResizeMsg, 7, 300, 400);
    EXPECT_EQ(invitation->GetX(), 5) << "a resize leaves the invitation window";
    EXPECT_EQ(invitation->GetY(), 5);
    for (int32_t settings : {207, 53}) {
        UIWindow* window = windows_.MakeWindow(settings);
        ASSERT_NE(window, nullptr);
        window->Move(5, 5);
        w->SendMsg(nullptr, PwWindow::kResizeMsg, 7, 300, 400);
        EXPECT_TRUE(glued(*window)) << settings;
        windows_.DeleteWindow(settings);
        windows_.ProcessPostDeletes();
    }
    EXPECT_FALSE(glued(*invitation));
    w->OnMouseMove(10, 5);
    EXPECT_TRUE(glued(*invitation)) << "the drag's companion is the invitation window";
}

TEST_F(PartyWindowTest, RowMenusByTabRoleAndStateAndTheirAnswers) {
    StandPlayerCharacter(kPwOrrin, 1);
    Feed(ByteWriter().U16(0x00FA).U8(0).Take());
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    CPartyMemberInfo friendRow;
    friendRow.state = 1;
    friendRow.accountId = static_cast<int32_t>(kPwTamsin);
    friendRow.charId = static_cast<int32_t>(kPwTamsin + 1);
    friendRow.charName = "Tamsin";
    data_->AddFriend(friendRow);
    struct Case {
        uint8_t ownRole;
        uint32_t row;
        uint8_t offline;
        int32_t tab;
        std::vector<int32_t> actions;
    };
    const Case cases[] = {
        {0, 0, 0, PwWindow::kPartyTab, {58, 9, 60, 61}},          // the player's own row
        {0, kPwOrrin, 0, PwWindow::kPartyTab, {58, 7, 0, 43, 60, 61}},  // the leader, another member online
        {1, kPwOrrin, 0, PwWindow::kPartyTab, {58, 7, 60, 61}},     // a member, another member
        {0, kPwOrrin, 1, PwWindow::kPartyTab, {58, 7, 0, 43}},      // an offline member
        {0, kPwTamsin, 0, PwWindow::kFriendsTab, {7, 58, 19, 5}},   // the leader, an online friend outside the party
        {1, kPwTamsin, 0, PwWindow::kFriendsTab, {7, 58, 19}},      // not the leader
    };
    for (const Case& c : cases) {
        data_->m_partyValue = 0;
        Party({{data_->m_accountId, "Mage", here_, c.ownRole, 0}, {kPwOrrin, "Orrin", here_, uint8_t(1 - c.ownRole), c.offline}});
        w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, c.tab + 1);
        const uint32_t aid = c.row == 0 ? data_->m_accountId : c.row;
        w->OnRBtnUp(40, RowY(*w, IndexOfRow(*w, aid)));
        EXPECT_EQ(Actions(*w), c.actions) << "role " << int(c.ownRole) << " row " << c.row << " tab " << c.tab;
        windows_.DeleteWindow(UIMenuWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }

    // Leaving from the own row asks 357 and leaves; hand-over asks 1533.
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, "Orrin", here_, 1, 0}, {kPwQuill, "Quill", here_, 1, 1}});
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 2);
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    windows_.boxTexts.clear();
    w->OnRBtnUp(40, RowY(*w, IndexOfRow(*w, kPwOrrin)));
    Choose(3);
    EXPECT_EQ(windows_.boxTexts.back(), "M1533");
    EXPECT_EQ(Requests(0x07DA, 1).front(), ByteWriter().U16(0x07DA).U32(kPwOrrin).Take());
    // To an offline member: the chat line, no question.
    windows_.boxTexts.clear();
    Forget();
    w->OnRBtnUp(40, RowY(*w, IndexOfRow(*w, kPwQuill)));
    Choose(3);
    EXPECT_TRUE(windows_.boxTexts.empty());
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().text, "M1534");
    w->OnRBtnUp(40, RowY(*w, IndexOfRow(*w, data_->m_accountId)));
    Choose(1);
    EXPECT_EQ(windows_.boxTexts.back(), "M357");
    EXPECT_EQ(Requests(0x0100, 1).front(), ByteWriter().U16(0x0100).Take());

    // Inviting while not the leader is refused with 2070.
    data_->m_partyValue = 0;
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kInvite);
    EXPECT_EQ(windows_.boxTexts.back(), "M2070");
    EXPECT_EQ(windows_.GetWindow(208), nullptr);

    // A friend whose name is not known yet: any entry gives 3041 and nothing more.
    CPartyMemberInfo nameless;
    nameless.state = 1;
    nameless.charId = 77;
    nameless.charName = "Fen<NAMELESS>";
    data_->AddFriend(nameless);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 1);
    Forget();
    w->OnRBtnUp(40, RowY(*w, static_cast<int32_t>(w->GetRows().size()) - 1));
    Choose(0);
    EXPECT_EQ(windows_.boxTexts.back(), "M3041");
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 0);
}

TEST_F(PartyWindowTest, WhisperTagsNameFriendsAndGuildMembers) {
    CPartyMemberInfo member;
    member.state = 1;
    member.charId = 31;
    member.charName = "Tamsin";
    EXPECT_EQ(miniparty::WhisperTag(member), "");
    const auto savedGuild = g_guildInfo.members;
    GUILD_MEMBER_RECORD guildMember;
    guildMember.charId = member.charId;
    g_guildInfo.members.push_back(guildMember);
    EXPECT_EQ(miniparty::WhisperTag(member), "GuildMember");
    g_guildInfo.members = savedGuild;
    data_->AddFriend(member);
    EXPECT_EQ(miniparty::WhisperTag(member), "M102");
    Forget();
    miniparty::WhisperTo(member);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 1);
    member.charName = "Mage";  // the player's own name
    miniparty::WhisperTo(member);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 1);
}

TEST_F(PartyWindowTest, MiniWindowSlotsMovesAndLooks) {
    // No menu icon bar on a 768-line screen: the top is 230, ten rows a column.
    int32_t x = 0, y = 0;
    windows_.GetMiniPartySlotPlace(12, &x, &y);
    EXPECT_EQ(x, 174);
    EXPECT_EQ(y, 310);
    Party({{data_->m_accountId, "Mage", here_, 0, 0}, {kPwOrrin, "Orrin", here_, 1, 0}, {kPwQuill, "Quill", here_, 1, 1},
           {kPwTamsin, "Tamsin", here_, 1, 0}});
    windows_.MakeWindow(PwWindow::kWindowId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    w->OpenMiniPartyWnd(0, data_->GetPartyMemberByAid(static_cast<int32_t>(kPwOrrin)));
    w->OpenMiniPartyWnd(1, data_->GetPartyMemberByAid(static_cast<int32_t>(kPwQuill)));
    UIMiniPartyWnd* orrin = windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwOrrin));
    UIMiniPartyWnd* quill = windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwQuill));
    ASSERT_TRUE(orrin && quill);
    orrin->OnDraw();
    quill->OnDraw();
    EXPECT_EQ(orrin->GetBackgroundQuads(), 3);
    EXPECT_EQ(quill->GetBackgroundQuads(), 1);

    // A release in screen coordinates, relative to the window's corner.
    auto release = [&](UIMiniPartyWnd* window, int32_t sx, int32_t sy) {
        window->OnLBtnDown(5, 5);
        window->OnLBtnUp(sx - window->GetX(), sy - window->GetY());
    };
    release(orrin, 171, 235 + 40 * 3);
    EXPECT_EQ(orrin->GetSlot(), 3);
    release(orrin, 172, 235 + 40 * 3);
    EXPECT_EQ(orrin->GetSlot(), 13);
    EXPECT_EQ(data_->GetMiniPartySlot(static_cast<int32_t>(kPwOrrin)).slot, 13);
    // Into an occupied slot: the one there moves on.
    release(orrin, 30, 235 + 40);
    EXPECT_EQ(orrin->GetSlot(), 1);
    EXPECT_EQ(quill->GetSlot(), 2);
    EXPECT_EQ(quill->GetY(), 230 + 80);
    // The last slot, once taken, refuses another window.
    const int32_t last = windows_.GetMiniPartyCapacity() - 1;
    int32_t lx = 0, ly = 0;
    windows_.GetMiniPartySlotPlace(last, &lx, &ly);
    release(quill, lx + 5, ly + 5);
    EXPECT_EQ(quill->GetSlot(), last);
    windows_.boxTexts.clear();
    release(orrin, lx + 5, ly + 5);
    EXPECT_EQ(orrin->GetSlot(), 1);
    ASSERT_FALSE(windows_.boxTexts.empty());
    EXPECT_EQ(windows_.boxTexts.back(), "M3145");
    // Outside the slots the window stays put.
    release(orrin, 5000, 5000);
    EXPECT_EQ(orrin->GetSlot(), 1);

    // The mini window's menu closes it; its member commands wait while locked.
    orrin->GetInfoWnd()->OnRBtnUp(3, 3);
    EXPECT_EQ(orrin->GetInfoWnd()->GetMenuEntries().back().second, PwWindow::kActCloseMini);
    PwWindow::s_locked = 1;
    Forget();
    orrin->GetInfoWnd()->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kWhisper);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 0);
    PwWindow::s_locked = 0;
    orrin->GetInfoWnd()->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kWhisper);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 1);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->GetTarget(), UIMenuWnd::kMiniPartyTarget);
    Choose(static_cast<int32_t>(orrin->GetInfoWnd()->GetMenuEntries().size()) - 1);
    CMouse mouse;
    windows_.ProcessInput(mouse);
    EXPECT_EQ(windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kPwOrrin)), nullptr);
    EXPECT_EQ(data_->GetMiniPartySlot(static_cast<int32_t>(kPwOrrin)).flag, 0);
}

TEST_F(PartyWindowTest, FriendOptionsSetTheirValuesAndOpenAtTheDefaultPlace) {
    windows_.MakeWindow(PwWindow::kOpenerId);
    PwWindow* w = List();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kTab, 1);
    w->SendMsg(nullptr, PwWindow::kCommandMsg, PwWindow::kOptions);
    auto* options = dynamic_cast<UIFriendOptionWnd*>(windows_.GetWindow(UIFriendOptionWnd::kWindowId));
    ASSERT_NE(options, nullptr);
    // Glued to the right edge.
    EXPECT_NEAR(options->GetX(), w->GetX() + w->GetWidth() + 2, 3);  // the snapping may pull it onto the edge
    EXPECT_EQ(options->GetY(), w->GetY());
    struct Case {
        UIFriendOptionWnd::Box box;
        int32_t CClientData::*value;
        const char* key;
    };
    for (const Case& c : {Case{UIFriendOptionWnd::kOthers, &CClientData::m_isShowWhisperWnd, "AutoOpen1to1Window"},
                          Case{UIFriendOptionWnd::kFriends, &CClientData::m_isShowWhisperWnd_Friend,
                               "AutoOpen1to1Window_Friend"},
                          Case{UIFriendOptionWnd::kSound, &CClientData::m_isPlayWhisperOpenSound,
                               "PlaySound_Open1to1Window"}}) {
        UICheckBox* box = options->GetBox(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetCheck(), data_->*c.value) << c.key;
        box->OnLBtnDown(1, 1);
        EXPECT_EQ(data_->*c.value, 0) << c.key;
    }
    dir_.Write("SaveData/OptionInfo.lua", "-- kept\n");
    data_->SaveOptions();
    std::ifstream file(dir_.Path() / "SaveData" / "OptionInfo.lua", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* key : {"AutoOpen1to1Window", "AutoOpen1to1Window_Friend", "PlaySound_Open1to1Window"})
        EXPECT_NE(saved.find(std::string("OptionInfoList[\"") + key + "\"] = 0\r\n"), std::string::npos) << key;

    // Moved and closed, it opens again at its default place: its 213 x 90
    // never passes the record's 280 x 120 test, also after the layouts are
    // saved and read again.
    options->Move(400, 300);
    options->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIFriendOptionWnd::kWindowId), nullptr);
    WindowLayouts& layouts = windows_.GetLayouts();
    ASSERT_TRUE(layouts.Save("Software\\PartyWindowTest"));
    layouts.SetAllDefaults(ScreenLayoutContext());
    ASSERT_TRUE(layouts.Load("Software\\PartyWindowTest", ScreenLayoutContext()));
    options = dynamic_cast<UIFriendOptionWnd*>(windows_.MakeWindow(UIFriendOptionWnd::kWindowId));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetX(), 200);
    EXPECT_NEAR(options->GetY(), 120, 10) << "the snapping may pull it onto the party window's edge";
    EXPECT_EQ(options->GetWidth(), 213);
}

}  // namespace
}  // namespace chattest
