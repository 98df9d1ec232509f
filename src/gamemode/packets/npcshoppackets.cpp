// The shop packets the game mode hands to the barter managers: the offer
// lists of a barter market and of an expanded barter market. A list that
// does not hold together changes nothing; a good one replaces the manager's
// lists and the market's two windows rebuild from them. Beside them the
// NPC's question for a line of text.
#include <vector>

#include "3dlib/world.h"
#include "base/bytereader.h"
#include "contents/barter/barterpackets.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Makes (or finds) a market window and has it rebuild its list.
void RefreshBarterWindow(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->MakeWindow(id) : nullptr)
        window->SendMsg(nullptr, kBarterRefreshMsg, 0, 0, 0, 0);
}

// 0x0B0E: the offers of a barter market.
void RecvBarterMarketList(CGameMode&, const GamePacketArgs& args) {
    std::vector<CBarterItemInfo> offers;
    CBarterMarketItemMgr* barter = InstanceCBarterMarketItemMgr();
    if (!barter || !ParseBarterMarketList(args.packet, offers)) return;
    barter->Clear();
    for (const CBarterItemInfo& offer : offers) barter->AddMarketItem(offer);
    RefreshBarterWindow(kBarterMarketWnd);
    RefreshBarterWindow(kBarterPurchaseWnd);
}

// 0x0B56: the offers of an expanded barter market.
void RecvBarterOffers(CGameMode&, const GamePacketArgs& args) {
    std::vector<CExpandedBarterItemInfo> offers;
    CExpandedBarterMarketItemMgr* barter = InstanceCBarterMarketItem2Mgr();
    if (!barter || !ParseExpandedBarterMarketList(args.packet, offers)) return;
    barter->Clear();
    for (const CExpandedBarterItemInfo& offer : offers) barter->AddMarketItem(offer);
    RefreshBarterWindow(kExpandedBarterMarketWnd);
    RefreshBarterWindow(kExpandedBarterPurchaseWnd);
}

// 0x01D4: the NPC, or with id 0 the
// server, asks for a line of text.
void RecvNpcTextInput(CGameMode& mode, const GamePacketArgs& args) {
    constexpr int32_t kTextInputWnd = 100, kTextInputNpcMsg = 28;
    ByteReader reader(args.packet);
    reader.Skip(2);
    const uint32_t npcId = reader.U32();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (reader.Failed() || !windows) return;
    if (npcId != 0 && (!mode.m_world || !mode.m_world->GetGameActorByAID(npcId))) return;
    if (UIWindow* input = windows->MakeWindow(kTextInputWnd)) input->SendMsg(nullptr, kTextInputNpcMsg, npcId);
}

constexpr GameHandlerRoutine kNpcShopHandlers[] = {
    {"RecvBarterOffers", RecvBarterOffers},
    {"RecvNpcTextInput", RecvNpcTextInput},
};
constexpr GameInlineRow kNpcShopInlineRows[] = {
    {0x0B0E, RecvBarterMarketList},
};

}  // namespace

std::span<const GameHandlerRoutine> NpcShopHandlerRoutines() { return kNpcShopHandlers; }
std::span<const GameInlineRow> NpcShopInlineRows() { return kNpcShopInlineRows; }
