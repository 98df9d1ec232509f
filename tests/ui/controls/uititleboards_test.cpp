// The boards over actors (chat room and shop titles) and the windows that
// follow an actor (guild emblem, enemy marker): contents, clicks, colours,
// sizes and places.
#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "control_fixture.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "ui/controls/uititleboards.h"
#include "ui/windows/uiemblemwnd.h"
#include "ui/windows/uiserachstoreinfownd.h"

namespace {

class BoardGameMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        sent.emplace_back(message, value1);
        return 0;
    }
    std::vector<std::pair<int32_t, intptr_t>> sent;
};

// Windows of any id are made as recording windows; others can be put in by id.
class BoardWindowMgr : public UIWindowMgr {
public:
    UIWindow* MakeWindow(int32_t id) override {
        if (UIWindow* open = GetWindow(id)) return open;
        return Put(id, std::make_unique<RecordingParent>());
    }
    UIWindow* Put(int32_t id, std::unique_ptr<UIWindow> window) {
        window->SetId(static_cast<uint32_t>(id));
        UIWindow* raw = window.get();
        AddWindow(std::move(window));
        m_byId[id] = raw;
        return raw;
    }
};

class TitleBoardTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        CClientData::DestroyInstance();
        ASSERT_TRUE(CClientData::CreateInstance());
        previous = UIWindowMgr::ReplaceInstance(&boards);
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &game);
    }
    void TearDown() override {
        if (cwd) {
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
            boards.DeleteAllWindows();
            boards.ProcessPostDeletes();
            UIWindowMgr::ReplaceInstance(previous);
            CClientData::DestroyInstance();
        }
        ControlTest::TearDown();
    }
    template <typename T>
    T* AddBoard(std::unique_ptr<T> board) {
        T* raw = board.get();
        board->Create(UITitleBoard::kBoardW, UITitleBoard::kBoardH);
        boards.AddWindowAtBottom(std::move(board));
        return raw;
    }

    BoardWindowMgr boards;
    UIWindowMgr* previous = nullptr;
    BoardGameMode game;
};

}  // namespace

TEST_F(TitleBoardTest, ChatRoomBoardShowsTheRoomAndAsksToJoin) {
    WriteUIBitmap("chat_open.bmp", 20, 20, 0x11AA22);
    WriteUIBitmap("chat_close.bmp", 20, 20, 0x3344CC);
    auto* board = AddBoard(std::make_unique<UIChatRoomTitle>());
    ChatRoomInfo room{"Hi\rmore", "", 1, 3, 20, 77};
    board->SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(&room), 2);
    EXPECT_EQ(board->GetShownTitle(), "Hi (3/20)");
    EXPECT_EQ(board->GetTitle(), "Hi");
    EXPECT_EQ(board->GetStyle(), 2);
    board->OnDraw();
    EXPECT_EQ(Pixel(*board, 5, 5), 0x11AA22u);
    board->OnLBtnDblClk(5, 5);
    EXPECT_EQ(game.sent, (std::vector<std::pair<int32_t, intptr_t>>{{UIChatRoomTitle::kModeMsgJoinRoom, 77}}));

    room.type = 3;
    board->SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(&room), 0);
    EXPECT_EQ(board->GetShownTitle(), "Hi");
    game.sent.clear();
    board->OnLBtnDblClk(5, 5);
    EXPECT_TRUE(game.sent.empty());
    EXPECT_EQ(boards.GetWindow(UIChatRoomTitle::kPasswordWndId), nullptr);

    // A private room: the password window gets message 47 with the room id.
    room.type = 0;
    board->SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(&room), 0);
    board->OnDraw();
    EXPECT_EQ(Pixel(*board, 5, 5), 0x3344CCu);
    board->OnLBtnDblClk(5, 5);
    auto* password = static_cast<RecordingParent*>(boards.GetWindow(UIChatRoomTitle::kPasswordWndId));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->sent, (std::vector<SentMsg>{{board, UIChatRoomTitle::kMsgJoinWithPassword, 77, 0, 0, 0}}));
    EXPECT_TRUE(game.sent.empty());

    // No record: nothing changes; a hand cursor only over the board.
    board->SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, 0, 0);
    EXPECT_EQ(board->GetShownTitle(), "Hi (3/20)");
}

TEST_F(TitleBoardTest, ShopBoardClicksAndColours) {
    auto* shop = AddBoard(std::make_unique<UIMerchantShopTitle>(0));
    auto* buying = AddBoard(std::make_unique<UIMerchantShopTitle>(1));
    EXPECT_EQ(shop->GetId(), 189u);
    const char* title = "Fresh bread\rignored";
    shop->SendMsg(nullptr, UITitleBoard::MSG_SET_TITLE, reinterpret_cast<intptr_t>(title), 0);
    shop->SendMsg(nullptr, UIMerchantShopTitle::MSG_SET_OWNER, 501);
    buying->SendMsg(nullptr, UIMerchantShopTitle::MSG_SET_OWNER, 502);
    EXPECT_EQ(shop->GetShownTitle(), "Fresh bread");

    // The shop-title option off: a press does nothing, a double click still asks.
    game.m_shoppingSwitch = 0;
    shop->OnLBtnDown(5, 5);
    shop->OnRBtnDown(5, 5);
    EXPECT_TRUE(game.sent.empty());
    shop->OnLBtnDblClk(5, 5);
    buying->OnLBtnDblClk(5, 5);
    using Sent = std::vector<std::pair<int32_t, intptr_t>>;
    EXPECT_EQ(game.sent, (Sent{{UIMerchantShopTitle::kModeMsgBrowseShop, 501},
                               {UIMerchantShopTitle::kModeMsgBrowseBuyingShop, 502}}));

    // The option on: presses ask too, unless the shop window is open already.
    game.sent.clear();
    game.m_shoppingSwitch = 1;
    shop->OnLBtnDown(5, 5);
    boards.MakeWindow(UIMerchantShopTitle::kShopWndId);
    shop->OnLBtnDown(5, 5);
    shop->OnLBtnDblClk(5, 5);
    buying->OnLBtnDown(5, 5);
    shop->OnRBtnDown(5, 5);
    EXPECT_EQ(game.sent, (Sent{{UIMerchantShopTitle::kModeMsgBrowseShop, 501},
                               {UIMerchantShopTitle::kModeMsgBrowseBuyingShop, 502},
                               {UIMerchantShopTitle::kModeMsgCloseShop, 0}}));

    // White, or the search colour for the shop the store search points out.
    InstanceCClientData()->m_storeSearchSelectedAccount = 501;
    shop->OnDraw();
    buying->OnDraw();
    auto fill = [](const UIWindow& w) {
        const uint32_t p = Pixel(w, 70, 24);
        return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    };
    EXPECT_EQ(fill(*shop), UIMerchantShopTitle::kPointedOutFill);
    EXPECT_EQ(fill(*buying), 0xFFFFFFu);
}

TEST_F(TitleBoardTest, EmblemAndMarkerFollowTheirActor) {
    int32_t x = 0, y = 0;
    PlaceOverActor(400, 300, 1.0f, 800, 600, 10, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(388, 175));
    PlaceOverActor(400, 300, 1.0f, 800, 600, 5, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(394, 175));

    boards.SetScreenSize(800, 600);
    CWorld world;
    game.m_world = &world;
    auto owned = std::make_unique<CPc>();
    owned->SetAID(4001);
    owned->m_screenAnchorX = 400;
    owned->m_screenAnchorY = 300;
    CGameActor* actor = world.AddActor(std::move(owned));
    ASSERT_NE(actor, nullptr);

    UIEmblemWnd emblem;
    EXPECT_EQ(emblem.GetWidth(), UIEmblemWnd::kPlainSize);
    emblem.SendMsg(nullptr, UIEmblemWnd::MSG_SET_ACTOR, 4001, 12);
    EXPECT_EQ(emblem.GetGuildId(), 12);
    emblem.OnProcess();
    EXPECT_EQ(std::make_pair(emblem.GetX(), emblem.GetY()), std::make_pair(388, 175));
    // The frame option switches the size on the next frame, both ways.
    InstanceCClientData()->m_bShowEmblemFrame = 1;
    emblem.OnProcess();
    EXPECT_EQ(emblem.GetWidth(), UIEmblemWnd::kFramedSize);
    EXPECT_EQ(emblem.GetHeight(), UIEmblemWnd::kFramedSize);
    InstanceCClientData()->m_bShowEmblemFrame = 0;
    emblem.OnProcess();
    EXPECT_EQ(emblem.GetWidth(), UIEmblemWnd::kPlainSize);
    // Not a guild-war map: nothing drawn; an unknown emblem draws nothing either.
    emblem.OnDraw();
    EXPECT_EQ(Pixel(emblem, 12, 12), 0xFF00FFu);

    UIWordDisplayWnd marker;
    marker.SendMsg(nullptr, UIWordDisplayWnd::MSG_SET_ACTOR, 4001);
    marker.OnProcess();
    EXPECT_EQ(std::make_pair(marker.GetX(), marker.GetY()), std::make_pair(394, 175));

    // The actor gone: the emblem leaves the screen, the marker stays.
    world.RemoveActor(4001);
    emblem.OnProcess();
    marker.OnProcess();
    EXPECT_EQ(std::make_pair(emblem.GetX(), emblem.GetY()), std::make_pair(-100, -100));
    EXPECT_EQ(std::make_pair(marker.GetX(), marker.GetY()), std::make_pair(394, 175));
    game.m_world = nullptr;
}

// The emblem frame shows on guild-war maps that are not of kind 19, whether the
// map is of that kind by its type or by its property: both set the world's flag.
TEST_F(TitleBoardTest, EmblemFrameShowsOnGuildWarMapsThatAreNotOfKind19) {
    WriteUIBitmap("emblem_frame.bmp", 28, 28, 0x3366CC);
    CWorld world;
    game.m_world = &world;
    InstanceCClientData()->m_bShowEmblemFrame = 1;
    UIEmblemWnd emblem;
    emblem.OnProcess();  // the frame option makes it 28 x 28
    struct Case {
        uint8_t guildWar, kind19;
        bool frame;
    };
    for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "guild war " << int{c.guildWar} << ", kind 19 " << int{c.kind19});
        world.m_isGuildWarMap = c.guildWar;
        world.m_isMapKind19 = c.kind19;  // a map of type 19 without property 19
        emblem.OnDraw();
        EXPECT_EQ(Pixel(emblem, 1, 1), c.frame ? 0x3366CCu : 0xFF00FFu);
    }
    InstanceCClientData()->m_bShowEmblemFrame = 0;
    game.m_world = nullptr;
}

// The marker only lays its bitmap over its back buffer; a missing bitmap
// leaves what was there.
TEST_F(TitleBoardTest, MarkerDrawsOnlyItsBitmap) {
    UIWordDisplayWnd marker;
    marker.ClearDC(0xFF123456u);
    marker.OnDraw();
    EXPECT_EQ(Pixel(marker, 3, 3), 0x563412u);  // the fill 0x00BBGGRR read back as 0xRRGGBB
}
