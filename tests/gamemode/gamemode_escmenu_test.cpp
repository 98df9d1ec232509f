// The Esc menu on the handler bench: Esc and the player's death open it
// through the real window manager, its mode follows the death and the ways
// back, and its buttons' requests reach the map listener byte-exact.
#include <algorithm>
#include <map>
#include <vector>

#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "contents/webservice/adventureragencymgr.h"
#include "platform/keystate.h"
#include "support/handlerbench.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiescoptionwnd.h"
#include "gamemode/statuslists.h"

namespace {

using testsupport::Bytes;

constexpr platform::LPARAM kEscMenuEscapePress = 0x00010001;

Bytes EscMenuVanish(uint32_t id, uint8_t type) {
    ByteWriter w;
    w.U16(0x0080).U32(id).U8(type);
    return w.Take();
}

class EscMenuTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        savedServiceType_ = g_serviceType;
        g_serviceType = 0;
        RegisterEscOptionWindow();
        madeAgency_ = CAdventurerAgencyMgr::Instance() == nullptr && CAdventurerAgencyMgr::CreateInstance();
        windows_.realIds = {UIEscOptionWnd::kWindowId};
    }
    void TearDown() override {
        windows_.DeleteWindow(UIEscOptionWnd::kWindowId);
        windows_.ProcessPostDeletes();
        UIWindowMgr::RegisterWindow(UIEscOptionWnd::kWindowId, nullptr);
        InstanceCClientData()->ClearInventory();
        g_statusIconList.clear();
        g_serviceType = savedServiceType_;
        if (madeAgency_) CAdventurerAgencyMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    UIEscOptionWnd* Menu() { return dynamic_cast<UIEscOptionWnd*>(windows_.GetWindow(UIEscOptionWnd::kWindowId)); }
    void Escape() { windows_.OnKeyDown(platform::VK_ESCAPE, kEscMenuEscapePress, 1); }
    void Press(int32_t control) {
        ASSERT_NE(Menu(), nullptr);
        Menu()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control);
        windows_.ProcessPostDeletes();
    }
    // The shown buttons' control ids by their y; parked ones left out.
    std::map<int32_t, int32_t> Shown() {
        std::map<int32_t, int32_t> shown;
        for (const auto& child : Menu()->Children())
            if (child->GetY() != -100) {
                EXPECT_EQ(child->GetX(), 29);
                shown[child->GetY()] = static_cast<int32_t>(child->GetId());
            }
        return shown;
    }
    int32_t savedServiceType_ = 0;
    bool madeAgency_ = false;
};

TEST_F(EscMenuTest, EscapeOpensTheMenuWhoseButtonsLeaveOrGoBackToTheCharacterSelection) {
    Escape();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->GetMode(), UIEscOptionWnd::MODE_ALIVE);
    EXPECT_EQ(Menu()->GetHeight(), 17 + 122);
    EXPECT_EQ(Shown(), (std::map<int32_t, int32_t>{{22, 355}, {45, 442}, {68, 354}, {91, 235}, {114, 169}}));

    // The hot-key settings open beside the menu, which stays.
    Press(UIEscOptionWnd::ID_HOTKEYS);
    EXPECT_NE(windows_.GetWindow(156), nullptr);
    ASSERT_NE(Menu(), nullptr);
    Press(UIEscOptionWnd::ID_HOTKEYS);
    EXPECT_EQ(windows_.GetWindow(156), nullptr);

    // Leaving: the menu closes and the leave request goes out.
    Press(UIEscOptionWnd::ID_LEAVE);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(Requests(0x018A, 1)[0], (Bytes{0x8A, 0x01, 0, 0}));

    // The character selection: recruiting stops, 0x00B2 with 1, the menu
    // and the roulette close.
    Escape();
    windows_.MakeWindow(269);
    // The party's entry is on the board: its withdrawal names the player.
    InstanceCAdventurerAgencyMgr()->OnMyPartyLoaded(true, R"({"Type":1,"data":{}})");
    ASSERT_TRUE(InstanceCAdventurerAgencyMgr()->IsRecruiting());
    Press(UIEscOptionWnd::ID_CHAR_SELECT);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(windows_.GetWindow(269), nullptr);
    EXPECT_EQ(InstanceCAdventurerAgencyMgr()->GetStopTarget(), InstanceCClientData()->m_accountId);
    EXPECT_EQ(Requests(0x00B2, 1)[0], (Bytes{0xB2, 0x00, 1}));

    // Escape again with the menu open closes it.
    Escape();
    ASSERT_NE(Menu(), nullptr);
    Escape();
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(EscMenuTest, TheDeadPlayersMenuOffersTheRestartAfterTheQuestion) {
    Feed(EscMenuVanish(kPlayerAid, 1));
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->GetMode(), UIEscOptionWnd::MODE_DEAD);
    EXPECT_EQ(Menu()->GetHeight(), 17 + 53);
    EXPECT_EQ(Shown(), (std::map<int32_t, int32_t>{{22, 356}, {45, 169}}));

    // No to the question: nothing goes out and the menu stays.
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;
    Press(UIEscOptionWnd::ID_RESTART);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], MsgStr(1548));
    EXPECT_NE(Menu(), nullptr);
    // Yes: the restart request, the menu closes.
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    Press(UIEscOptionWnd::ID_RESTART);
    EXPECT_EQ(Menu(), nullptr);
    const std::vector<Bytes> restarts = Requests(0x00B2, 1);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], (Bytes{0xB2, 0x00, 0}));
}

TEST_F(EscMenuTest, ARevivalItemOrStatusAddsTheWayBackAndTheModeStaysWhileOpen) {
    mode_.m_inputLocked = 1;
    struct Case {
        const char* what;
        int32_t itemId;
        int32_t status;
        UIEscOptionWnd::Mode mode;
    } cases[] = {
        {"nothing", 0, 0, UIEscOptionWnd::MODE_DEAD},
        {"a revival item", 7621, 0, UIEscOptionWnd::MODE_DEAD_REVIVABLE},
        {"the revival status", 0, 580, UIEscOptionWnd::MODE_DEAD_REVIVABLE},
    };
    for (const Case& c : cases) {
        CClientData& data = *InstanceCClientData();
        data.ClearInventory();
        g_statusIconList.clear();
        if (c.itemId) {
            ITEM_RECORD item;
            item.index = 2;
            item.count = 1;
            item.itemIdText = std::to_string(c.itemId);
            data.AddInventoryItem(item, false);
        }
        if (c.status) g_statusIconList.push_back({c.status, StatusIconEntry::kNoEnd, 0, 0, 0});
        Escape();
        ASSERT_NE(Menu(), nullptr) << c.what;
        EXPECT_EQ(Menu()->GetMode(), c.mode) << c.what;
        windows_.DeleteWindow(UIEscOptionWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    // A revived character's open menu keeps its dead buttons.
    Escape();
    mode_.m_inputLocked = 0;
    EXPECT_EQ(Shown(), (std::map<int32_t, int32_t>{{22, 337}, {45, 356}, {68, 169}}));
    EXPECT_EQ(Menu()->GetHeight(), 17 + 76);
    // The revival by item: 0x0292, then the menu closes.
    Press(UIEscOptionWnd::ID_REVIVAL_ITEM);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(Requests(0x0292, 1).size(), 1u);
}

}  // namespace
