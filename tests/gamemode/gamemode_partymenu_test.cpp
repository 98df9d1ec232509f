// The player's popup menu over another player through the real menu window,
// the party it starts filling the real party window and the member's mini
// window, and the commands of the menu's lines, on the handler bench.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/actorpicktree.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "chat_bench.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/partymemberinfo.h"
#include "clientdata/skillinfo.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"
#include "platform/clipboard.h"
#include "support/recording_clipboard.h"
#include "support/recording_drawing.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uijoinacceptwnd.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uimessengergroupwnd.h"
#include "ui/windows/uipartysettingwnd.h"
#include "ui/windows/uiminipartywnd.h"

namespace chattest {
namespace {

constexpr uint32_t kOrrin = 2000555, kOrrinCharId = 3000555;
constexpr int32_t kPointerX = 300, kPointerY = 200;

class PartyMenuTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterMenuWindow();
        RegisterMessengerGroupWindow();
        windows_.realIds.insert({UIMenuWnd::kWindowId, UIMessengerGroupWnd::kWindowId});
        windows_.SetScreenSize(1024, 768);
        ActorAppearFields fields;
        fields.objectType = 0;
        fields.actorId = kOrrin;
        fields.charId = kOrrinCharId;
        fields.job = 1;
        Feed(testsupport::BuildAppearPacket(0x09FF, fields));
        orrin_ = Actor(kOrrin);
        mode_.SetActorName(static_cast<int32_t>(kOrrin), "Orrin");
        savedClipboard_ = platform::SetClipboardStore(&clipboard_);
    }
    void TearDown() override {
        platform::SetClipboardStore(savedClipboard_);
        g_mouse.ResetButtons();
        ChatBench::TearDown();
    }
    // The right button pressed and released at one place over the actor.
    void RightClick(uint32_t id, int32_t job = 1) {
        g_mouse.SetXPos(kPointerX);
        g_mouse.SetYPos(kPointerY);
        mode_.m_pressX = kPointerX;
        mode_.m_pressY = kPointerY;
        const platform::LPARAM at = platform::MAKELPARAM(kPointerX, kPointerY);
        g_mouse.OnWindowMessage(nullptr, platform::WM_RBUTTONDOWN, 0, at);
        g_mouse.ReadState();
        g_mouse.OnWindowMessage(nullptr, platform::WM_RBUTTONUP, 0, at);
        g_mouse.ReadState();
        ActorPickEntry pick;
        pick.objectId = id;
        pick.classValue = job;
        mode_.OnRightClickActor(&pick, 0);
        g_mouse.ResetButtons();
    }
    UIMenuWnd* Menu() { return dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId)); }
    // A click on the menu's entry as the player makes it.
    void Choose(int32_t entry) {
        UIMenuWnd* menu = Menu();
        ASSERT_NE(menu, nullptr);
        for (int32_t row = 0; row < static_cast<int32_t>(menu->GetRows().size()); ++row) {
            if (menu->EntryOfRow(row) != entry) continue;
            menu->OnLBtnUp(3, row * UIMenuWnd::kHalfRow + 1);
            return;
        }
        ADD_FAILURE() << "no entry " << entry;
    }
    static void ShortRecord(ByteWriter& w, uint32_t aid, const std::string& name, const std::string& map,
                            uint8_t role) {
        w.U32(aid).FixedString(name, 24).FixedString(map, 16).U8(role).U8(0);
    }

    CGameActor* orrin_ = nullptr;
    testsupport::RecordingClipboard clipboard_;
    platform::ClipboardStore* savedClipboard_ = nullptr;
};

TEST_F(PartyMenuTest, AnInvitationFromTheMenuMakesAPartyTheWindowsShow) {
    ASSERT_NE(orrin_, nullptr);
    // The player leads a party of one: the party window is made.
    Feed(ByteWriter().U16(0x00FA).U8(0).Take());
    data_->m_partyName = "Band";
    auto* party = dynamic_cast<UIMessengerGroupWnd*>(windows_.GetWindow(UIMessengerGroupWnd::kWindowId));
    ASSERT_NE(party, nullptr);

    RightClick(kOrrin);
    UIMenuWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(mode_.m_contextMenuItems, (std::vector<int32_t>{42, 4, 5, 20, 10, 58, 12, 57}));
    const std::vector<std::string> entries = menu->GetEntries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 7),
              (std::vector<std::string>{"M1360", "M391", "M392", "M360", "M358", "M2808", "M315"}));
    EXPECT_EQ(entries[7].rfind("[C-Code] : ", 0), 0u);
    EXPECT_EQ(std::count(menu->GetRows().begin(), menu->GetRows().end(), "-"), 3);
    EXPECT_EQ(menu->GetHeight(), static_cast<int32_t>(menu->GetRows().size()) * UIMenuWnd::kHalfRow);
    EXPECT_EQ(menu->GetX(), kPointerX + 1);

    // "Invite" goes out as the name in its 24 bytes; the menu closes.
    Choose(2);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(Requests(0x02C4, 1).front(), ByteWriter().U16(0x02C4).FixedString("Orrin", 24).Take());

    // The answers: accepted, then the list with both members.
    const std::string here = mode_.GetWorldName();
    Forget();
    ByteWriter list;
    list.FixedString("Band", 24);
    ShortRecord(list, data_->m_accountId, "Mage", here, 0);
    ShortRecord(list, kOrrin, "Orrin", here, 1);
    Feed({ByteWriter().U16(0x02C5).FixedString("Orrin", 24).U32(2).Take(), Var(0x00FB, list.Take())});
    EXPECT_EQ(Texts().front().text, "OrrinM2061");
    ASSERT_EQ(party->GetRows().size(), 2u);
    EXPECT_EQ(party->GetRows()[1].charName, "Orrin");
    EXPECT_EQ(party->RowText(party->GetRows()[1]).rfind("Lv.0 Orrin(", 0), 0u);

    // The member stands on the player's map: marked as a party member. The
    // whole list places its mini window where the player left it.
    Feed(ByteWriter().U16(0x01EC).U32(0).U32(kOrrin).FixedString(here, 16).Take());
    EXPECT_EQ(orrin_->m_partyMember, 1);
    data_->AddMiniPartySlot(static_cast<int32_t>(kOrrin), 1);
    ByteWriter full;
    full.FixedString("Band", 24);
    full.U32(data_->m_accountId).U32(data_->m_charId).FixedString("Mage", 24).FixedString(here, 16).U8(0).U8(0)
        .U16(1).U16(10);
    full.U32(kOrrin).U32(kOrrin + 1).FixedString("Orrin", 24).FixedString(here, 16).U8(1).U8(0).U16(1).U16(12);
    Feed(Var(0x0AE5, full.Take()));
    EXPECT_NE(windows_.FindMiniPartyWndByAid(static_cast<int32_t>(kOrrin)), nullptr);

    // The player's own name leaving ends the party.
    Feed(ByteWriter().U16(0x0105).U32(data_->m_accountId).FixedString("Mage", 24).U8(0).Take());
    EXPECT_EQ(data_->GetPartyMemberCount(), 0);
    EXPECT_EQ(data_->m_partyName, "");
    EXPECT_TRUE(party->GetRows().empty());
}

TEST_F(PartyMenuTest, AYoungPartyMemberIsOfferedAdoptionAndAnAdministratorSeesTheBansGiven) {
    ASSERT_NE(orrin_, nullptr);
    UseTexts({{713, "bans %d"}});
    data_->m_baseLevel = 70;
    CPartyMemberInfo member;
    member.accountId = static_cast<int32_t>(kOrrin);
    member.charName = "Orrin";
    member.state = 1;
    data_->AddPartyMember(member);
    orrin_->m_baseLevel = 40;
    // The guiding skill in the skill list of the log-in is not yet the
    // skill the entry asks for: only its arrival as a new skill counts.
    const auto guiding = [](ByteWriter w) {
        return w.U16(CClientData::kAdoptionSkill).U32(1).U16(1).U16(10).U16(2).Zeros(24).U8(0).Take();
    };
    Feed(Var(0x010F, guiding(ByteWriter())));
    ASSERT_NE(data_->m_skillBundle.FindSkillEntry(CClientData::kAdoptionSkill), nullptr);
    RightClick(kOrrin);
    EXPECT_EQ(mode_.m_contextMenuItems, (std::vector<int32_t>{42, 4, 20, 10, 58, 12, 57}));
    Feed(guiding(ByteWriter().U16(0x0111)));
    RightClick(kOrrin);
    EXPECT_EQ(mode_.m_contextMenuItems, (std::vector<int32_t>{42, 4, 36, 20, 10, 58, 12, 57}));

    // The administrator's lines count the bans this machine gave the
    // character on this server.
    const std::vector<int32_t> savedAdmins = g_adminAids;
    g_adminAids = {static_cast<int32_t>(data_->m_accountId)};
    CHAT_BAN_RECORD ban;
    ban.targetGid = orrin_->m_gid;
    std::snprintf(ban.serverName, sizeof ban.serverName, "%s", data_->m_serverName.c_str());
    data_->m_chatBanLog.assign(2, ban);
    RightClick(kOrrin);
    g_adminAids = savedAdmins;
    data_->m_chatBanLog.clear();
    EXPECT_EQ(mode_.m_contextMenuItems,
              (std::vector<int32_t>{28, 42, 4, 36, 20, 10, 58, 12, 44, 23, 24, 35, 34, 57}));
    ASSERT_NE(Menu(), nullptr);
    const std::vector<std::string> entries = Menu()->GetEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "bans 2"), entries.end());
}

TEST_F(PartyMenuTest, MenuCommandsAskTheirConditions) {
    // An index past the list does nothing.
    Forget();
    mode_.m_contextMenuActorId = static_cast<int32_t>(kOrrin);
    mode_.m_contextMenuItems = {4};
    mode_.SendMsg(24, 1);
    // Trade while an NPC talks: refused with its line, nothing sent.
    windows_.MakeWindow(16);
    mode_.SendMsg(24, 0);
    EXPECT_EQ(Texts(), (std::vector<testsupport::RecordingGameWindows::ChatText>{{1, "M1923", 0x00FFFFFF, 0, ""}}));
    windows_.DeleteWindow(16);
    windows_.ProcessPostDeletes();
    EXPECT_TRUE(SentUntilMarker().empty());

    // The count boxes are for the yellow list and the administrators only.
    const std::vector<int32_t> savedAdmins = g_adminAids, savedYellow = g_yellowAids;
    const size_t windowsBefore = static_cast<size_t>(windows_.GetWindowIds(nullptr));
    mode_.m_contextMenuItems = {23, 24};
    mode_.SendMsg(24, 0);
    mode_.SendMsg(24, 1);
    EXPECT_EQ(static_cast<size_t>(windows_.GetWindowIds(nullptr)), windowsBefore);
    g_yellowAids = {static_cast<int32_t>(data_->m_accountId)};
    mode_.SendMsg(24, 0);
    mode_.SendMsg(24, 1);
    EXPECT_EQ(static_cast<size_t>(windows_.GetWindowIds(nullptr)), windowsBefore + 1) << "yellow: the first box only";
    g_adminAids = {static_cast<int32_t>(data_->m_accountId)};
    mode_.SendMsg(24, 1);
    EXPECT_EQ(static_cast<size_t>(windows_.GetWindowIds(nullptr)), windowsBefore + 2);
    g_adminAids = savedAdmins;
    g_yellowAids = savedYellow;

    // The display code goes to the clipboard; a non-player has none.
    mode_.m_contextMenuItems = {57};
    Forget();
    mode_.SendMsg(24, 0);
    ASSERT_FALSE(CClientData::MakeDisplayCode(kOrrinCharId).empty());
    EXPECT_EQ(clipboard_.utf8, CClientData::MakeDisplayCode(kOrrinCharId));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().text, "C-Code copied to clipboard");
    clipboard_.utf8.clear();
    // A clipboard that cannot be had: nothing is copied, shown or said.
    ASSERT_TRUE(platform::OpenClipboard(nullptr));
    Forget();
    mode_.SendMsg(24, 0);
    platform::CloseClipboard();
    EXPECT_TRUE(clipboard_.utf8.empty());
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_CHAT), 0);
    EXPECT_TRUE(Texts().empty());
    mode_.m_contextMenuActorId = 12345;
    mode_.SendMsg(24, 0);
    EXPECT_TRUE(clipboard_.utf8.empty());

    // The whisper window's short menu asks for the name it was opened for.
    mode_.SendMsg(101, reinterpret_cast<intptr_t>("Quill"));
    EXPECT_EQ(mode_.m_contextMenuItems, (std::vector<int32_t>{11, 21}));
    mode_.SendMsg(24, 1);
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{ByteWriter().U16(0x0202).FixedString("Quill", 24).Take()}));
}

TEST_F(PartyMenuTest, OthersInvitationsAreAnsweredThroughTheirBoxes) {
    RegisterJoinAcceptWindows();
    windows_.realIds.insert({UIJoinPartyAcceptWnd::kWindowId, UIJoinFriendAcceptWnd::kWindowId});
    Feed(ByteWriter().U16(0x02C6).U32(kOrrin).FixedString("Band", 24).Take());
    auto* party = dynamic_cast<UIJoinPartyAcceptWnd*>(windows_.GetWindow(UIJoinPartyAcceptWnd::kWindowId));
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetQuestion(), "(Band)M94");
    party->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExchangeAcceptWnd::kOkId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIJoinPartyAcceptWnd::kWindowId), nullptr);
    EXPECT_EQ(Requests(0x02C7, 1).front(), ByteWriter().U16(0x02C7).U32(kOrrin).U8(1).Take());

    Feed(ByteWriter().U16(0x0207).U32(5).U32(6).FixedString("Cy", 24).Take());
    auto* friendBox = dynamic_cast<UIJoinFriendAcceptWnd*>(windows_.GetWindow(UIJoinFriendAcceptWnd::kWindowId));
    ASSERT_NE(friendBox, nullptr);
    EXPECT_EQ(friendBox->GetQuestion(), "M818");
    friendBox->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIExchangeAcceptWnd::kCancelId);
    EXPECT_EQ(Requests(0x0208, 1).front(), ByteWriter().U16(0x0208).U32(5).U32(6).U32(0).Take());
}

TEST_F(PartyMenuTest, PartyOptionsChangeOnlyForTheLeaderAndOnlyWhenChanged) {
    RegisterPartySettingWindows();
    windows_.realIds.insert({UIPartySettingWnd::kWindowId, UIPartySettingWnd::kMakeWindowId});
    const std::string here = mode_.GetWorldName();
    auto party = [&](uint8_t ownRole) {
        ByteWriter list;
        list.FixedString("Band", 24);
        ShortRecord(list, data_->m_accountId, "Mage", here, ownRole);
        ShortRecord(list, kOrrin, "Orrin", here, ownRole == 0 ? 1 : 0);
        Feed(Var(0x00FB, list.Take()));
    };
    auto settings = [&] {
        return dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kWindowId));
    };
    // A member who does not lead: OK closes the window and sends nothing.
    party(1);
    UIPartySettingWnd* window = settings();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetHeight(), UIPartySettingWnd::kPartyHeight);
    window->SendMsg(window->GetRadio(UIPartySettingWnd::kPickup, 1), UIFrameWnd::kCommandMsg, UIPartySettingWnd::kRadioId);
    EXPECT_EQ(Texts().back().text, "M294");
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPartySettingWnd::kWindowId), nullptr);
    EXPECT_TRUE(SentUntilMarker().empty());

    // The leader: nothing without a change; a changed distribution sends all three.
    party(0);
    window = settings();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
    windows_.ProcessPostDeletes();
    EXPECT_TRUE(SentUntilMarker().empty());
    window = settings();
    ASSERT_NE(window, nullptr);
    window->SendMsg(window->GetRadio(UIPartySettingWnd::kDistribution, 1), UIFrameWnd::kCommandMsg,
                    UIPartySettingWnd::kRadioId);
    EXPECT_EQ(window->GetChoice(UIPartySettingWnd::kDistribution), 1);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(SentUntilMarker(), (std::vector<Bytes>{ByteWriter().U16(0x07D7).U32(0).U8(0).U8(1).Take()}));

    // The making form refuses names with "#" and empty ones and stays open.
    Feed(ByteWriter().U16(0x0105).U32(data_->m_accountId).FixedString("Mage", 24).U8(0).Take());
    auto* making = dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kMakeWindowId));
    ASSERT_NE(making, nullptr);
    ASSERT_NE(making->GetNameEdit(), nullptr);
    Forget();
    making->GetNameEdit()->SetText("Ba#nd");
    making->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
    making->GetNameEdit()->SetText("");
    making->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0].text, "M2839");
    EXPECT_EQ(Texts()[1].text, "M2073");
    EXPECT_NE(windows_.GetWindow(UIPartySettingWnd::kMakeWindowId), nullptr);
    windows_.DeleteWindow(UIPartySettingWnd::kMakeWindowId);
    windows_.ProcessPostDeletes();

    // The options of a party about to be made close when the party's option arrives.
    window = settings();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetHeight(), UIPartySettingWnd::kOptionsHeight);
    Feed(ByteWriter().U16(0x0101).U32(1).Take());
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPartySettingWnd::kWindowId), nullptr);
}

// Every radio of the settings is 160 x 12, and 160 x 17 under service 12,
// whose labels are taller.
TEST_F(PartyMenuTest, TheSettingsRadiosAreTallerUnderServiceTwelve) {
    RegisterPartySettingWindows();
    windows_.realIds.insert(UIPartySettingWnd::kWindowId);
    ByteWriter list;
    list.FixedString("Band", 24);
    ShortRecord(list, data_->m_accountId, "Mage", mode_.GetWorldName(), 0);
    Feed(Var(0x00FB, list.Take()));
    const int32_t savedService = g_serviceType;
    for (const auto& [service, height] : {std::pair{0, 12}, std::pair{static_cast<int32_t>(kServiceBrazil), 17},
                                          std::pair{static_cast<int32_t>(kServiceIndonesia), 12}}) {
        g_serviceType = service;
        auto* window = dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kWindowId));
        ASSERT_NE(window, nullptr);
        for (auto group : {UIPartySettingWnd::kExperience, UIPartySettingWnd::kPickup, UIPartySettingWnd::kDistribution})
            for (int32_t index : {0, 1}) {
                const UIRadioBtn* radio = window->GetRadio(group, index);
                ASSERT_NE(radio, nullptr) << group << " " << index;
                EXPECT_EQ(radio->GetWidth(), 160) << service;
                EXPECT_EQ(radio->GetHeight(), height) << service;
            }
        windows_.DeleteWindow(UIPartySettingWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    g_serviceType = savedService;
}

// The settings' record holds only at 280 x 180: the one the window stores
// at its own width of 130 fails, and the window opens at the record's
// defaults again. The invitation window refuses an empty name and stays for
// the next.
TEST_F(PartyMenuTest, TheSettingsTakeOnlyARecordOfTheirFixedSizeAndAnEmptyInvitationIsRefused) {
    RegisterPartySettingWindows();
    windows_.realIds.insert({UIPartySettingWnd::kWindowId, UIPartySettingWnd::kMakeWindowId,
                             UIPartyInvitationToWnd::kWindowId});
    LayoutRecord* record = windows_.GetLayouts().ForWindow(UIPartySettingWnd::kWindowId);
    ASSERT_NE(record, nullptr);
    UIWindow* window = windows_.MakeWindow(UIPartySettingWnd::kWindowId);
    ASSERT_NE(window, nullptr);
    record->X() = 40, record->Y() = 60, record->W() = 280, record->H() = 180;
    window->SendMsg(nullptr, windowmsg::LAYOUT_RECORD, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(window->GetX(), 40);
    EXPECT_EQ(window->GetY(), 60);
    window->Move(50, 70);
    window->StoreInfo();
    EXPECT_EQ(record->X(), 50);
    EXPECT_EQ(record->W(), window->GetWidth());
    window->SendMsg(nullptr, windowmsg::LAYOUT_RECORD, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(window->GetX(), 280);
    EXPECT_EQ(window->GetY(), 246);
    EXPECT_EQ(record->W(), 280);
    EXPECT_EQ(record->H(), 180);

    auto* invite = dynamic_cast<UIPartyInvitationToWnd*>(windows_.MakeWindow(UIPartyInvitationToWnd::kWindowId));
    ASSERT_NE(invite, nullptr);
    Forget();
    invite->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "M2072");
    EXPECT_NE(windows_.GetWindow(UIPartyInvitationToWnd::kWindowId), nullptr);
}

// The settings window has its close button (185, "Alt+P") at the title bar's
// right end; both windows paint the body below the title bar.
TEST_F(PartyMenuTest, TheSettingsHaveACloseButtonAndBothPaintTheirBody) {
    RegisterPartySettingWindows();
    windows_.realIds.insert({UIPartySettingWnd::kWindowId, UIPartyInvitationToWnd::kWindowId});
    auto* settings = dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kWindowId));
    ASSERT_NE(settings, nullptr);
    const UIWindow* close = nullptr;
    for (const auto& child : settings->Children())
        if (child->GetId() == UIFrameWnd::kCloseButtonId) close = child.get();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetX(), settings->GetWidth() - 14);
    EXPECT_EQ(close->GetY(), 3);
    EXPECT_EQ(dynamic_cast<const UIBitmapButton*>(close)->GetToolTip(), "Alt+P");
    auto* invite = dynamic_cast<UIPartyInvitationToWnd*>(windows_.MakeWindow(UIPartyInvitationToWnd::kWindowId));
    ASSERT_NE(invite, nullptr);
    for (UIWindow* window : {static_cast<UIWindow*>(settings), static_cast<UIWindow*>(invite)}) {
        RecordingDrawing drawing;
        drawing.Attach(*window);
        window->OnDraw();
        bool inside = false;
        for (const RecordingDrawing::Call& call : drawing.calls)
            if (call.kind == RecordingDrawing::Kind::kFill && call.x == 1 && call.w == window->GetWidth() - 2)
                inside = true;
        EXPECT_TRUE(inside) << "the body's inside, one pixel in from each side";
    }
    settings->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(windows_.GetWindow(UIPartySettingWnd::kWindowId), nullptr);
}

// The settings and the making form are one window: asked for either id, the
// open one answers; both take the record of the settings and leave their
// place in it when closed (where, at their own width, it no longer holds).
TEST_F(PartyMenuTest, TheSettingsAndTheMakingFormAreOneWindowOfOneRecord) {
    RegisterPartySettingWindows();
    windows_.realIds.insert({UIPartySettingWnd::kWindowId, UIPartySettingWnd::kMakeWindowId});
    LayoutRecord* record = windows_.GetLayouts().ForWindow(UIPartySettingWnd::kWindowId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(windows_.GetLayouts().ForWindow(UIPartySettingWnd::kMakeWindowId), record);
    record->X() = 40, record->Y() = 60, record->W() = 280, record->H() = 180;
    const size_t before = windows_.WindowCount();
    UIWindow* making = windows_.MakeWindow(UIPartySettingWnd::kMakeWindowId);
    ASSERT_NE(making, nullptr);
    EXPECT_EQ(making->GetHeight(), UIPartySettingWnd::kMakeHeight);
    EXPECT_EQ(making->GetX(), 40);
    EXPECT_EQ(making->GetY(), 60);
    EXPECT_EQ(windows_.MakeWindow(UIPartySettingWnd::kWindowId), making);
    EXPECT_EQ(windows_.MakeWindow(UIPartySettingWnd::kMakeWindowId), making);
    EXPECT_EQ(windows_.WindowCount(), before + 1);
    making->Move(50, 70);
    making->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kCancelId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPartySettingWnd::kMakeWindowId), nullptr);
    EXPECT_EQ(windows_.WindowCount(), before);
    EXPECT_EQ(record->X(), 50);
    EXPECT_EQ(record->Y(), 70);

    // Open as the settings, the making form's id finds them too; the record
    // the form left at its own size puts them at the defaults' place.
    UIWindow* settings = windows_.MakeWindow(UIPartySettingWnd::kWindowId);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetX(), 280);
    EXPECT_EQ(settings->GetY(), 246);
    EXPECT_EQ(windows_.MakeWindow(UIPartySettingWnd::kMakeWindowId), settings);
    EXPECT_EQ(windows_.WindowCount(), before + 1);
}

// The party's options reach the making form as well as the settings: either
// packet reloads the form's item choices.
TEST_F(PartyMenuTest, ThePartyOptionPacketsRefreshTheMakingForm) {
    RegisterPartySettingWindows();
    windows_.realIds.insert({UIPartySettingWnd::kWindowId, UIPartySettingWnd::kMakeWindowId});
    auto* making = dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kMakeWindowId));
    ASSERT_NE(making, nullptr);
    ASSERT_EQ(making->GetChoice(UIPartySettingWnd::kPickup), 0);
    Feed(ByteWriter().U16(0x07D8).U32(0).U8(1).U8(1).Take());
    EXPECT_EQ(making->GetChoice(UIPartySettingWnd::kPickup), 1);
    EXPECT_EQ(making->GetChoice(UIPartySettingWnd::kDistribution), 1);
    Feed(ByteWriter().U16(0x0101).U32(1).Take());
    EXPECT_EQ(making->GetChoice(UIPartySettingWnd::kExperience), 1);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPartySettingWnd::kMakeWindowId), making) << "the form stays open";
}

// A refused party name is a chat line as the chat stands; only a refused
// radio click opens the chat window for its line.
TEST_F(PartyMenuTest, OnlyARefusedRadioClickOpensTheChatWindow) {
    RegisterPartySettingWindows();
    windows_.realIds.insert({UIPartySettingWnd::kWindowId, UIPartySettingWnd::kMakeWindowId,
                             UIPartyInvitationToWnd::kWindowId});
    auto* making = dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kMakeWindowId));
    ASSERT_NE(making, nullptr);
    ASSERT_NE(making->GetNameEdit(), nullptr);
    auto* invite = dynamic_cast<UIPartyInvitationToWnd*>(windows_.MakeWindow(UIPartyInvitationToWnd::kWindowId));
    ASSERT_NE(invite, nullptr);
    const struct {
        const char* name;
        UIWindow* window;
        const char* text;
    } refusals[] = {{"Ba#nd", making, "M2839"}, {"<ITEML>x</ITEML>", making, "M2812"}, {"", making, "M2073"},
                    {"", invite, "M2072"}};
    for (const auto& refusal : refusals) {
        Forget();
        (refusal.window == making ? making->GetNameEdit() : invite->GetInviteEdit())->SetText(refusal.name);
        refusal.window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPartySettingWnd::kOkId);
        ASSERT_EQ(Texts().size(), 1u) << refusal.text;
        EXPECT_EQ(Texts()[0].text, refusal.text);
        EXPECT_EQ(Texts()[0].colour, 0x0000FFu) << refusal.text;
        EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_CHAT), 0) << refusal.text;
    }
    windows_.DeleteWindow(UIPartySettingWnd::kMakeWindowId);
    windows_.ProcessPostDeletes();

    // A member who does not lead clicks a radio: the chat opens for message 294.
    const std::string here = mode_.GetWorldName();
    ByteWriter list;
    list.FixedString("Band", 24);
    ShortRecord(list, data_->m_accountId, "Mage", here, 1);
    ShortRecord(list, kOrrin, "Orrin", here, 0);
    Feed(Var(0x00FB, list.Take()));
    auto* settings = dynamic_cast<UIPartySettingWnd*>(windows_.MakeWindow(UIPartySettingWnd::kWindowId));
    ASSERT_NE(settings, nullptr);
    Forget();
    settings->SendMsg(settings->GetRadio(UIPartySettingWnd::kPickup, 1), UIFrameWnd::kCommandMsg,
                      UIPartySettingWnd::kRadioId);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "M294");
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_CHAT), 1);
}

}  // namespace
}  // namespace chattest
