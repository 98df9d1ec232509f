// Item names as the item windows paint them: the equipment, trade, shop,
// exchange, storage and item information windows all draw a crafted item's
// name in its pieces, the creator's name in its own colour; the exchange
// windows are their own classes and show no prices; a long Korean name in
// the shop list is cut between characters, never inside one.
#include <algorithm>
#include <string>
#include <vector>

#include "clientdata/itemtables.h"
#include "contents/playername/playernamedictionary.h"
#include "item_bench.h"
#include "platform/codepage.h"
#include "support/recording_drawing.h"
#include "ui/windows/itemnamesegments.h"
#include "ui/windows/shopwindowsupport.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiexchangewnd.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uiitemsellwnd.h"
#include "ui/windows/uiitemshopwnd.h"
#include "ui/windows/uiitemstorewnd.h"

namespace itemtest {
namespace {

constexpr int32_t kHelm = 5140, kLongHelm = 5141;
constexpr uint32_t kSmith = 150099;
constexpr int16_t kHelmIndex = 7;

// An Equip-67 record whose four card slots are given.
Bytes WornWithSlots(int16_t index, uint32_t itemId, uint32_t wear, const int32_t (&slots)[4]) {
    ByteWriter w;
    w.I16(index).U32(itemId).U8(4).U32(wear).U32(wear).U8(0);
    for (int32_t slot : slots) w.I32(slot);
    w.U32(0).U16(0).U16(0).U8(0).Zeros(25).U8(1);
    return w.Take();
}

class ItemNameWindows : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterShopWindows();
        RegisterTradeWindows();
        RegisterItemCollectionWindows();
        windows_.realIds = {UIEquipWnd::kOwnWindowId,     UIExchangeWnd::kWindowId,
                            UIItemShopWnd::kWindowId,     UIItemShopWnd::kExchangeWindowId,
                            UIItemSellWnd::kExchangeWindowId, UIItemStoreWnd::kWindowId,
                            UIItemCollectionWnd::kWindowId, UIItemCollectionWnd::kComparisonWindowId,
                            UIItemCollectionWnd::kCardWindowId, UIItemCollectionWnd::kCardComparisonWindowId};
        ItemDescTable()[kHelm].identifiedName = "Helm";
        // 가 (thirty times): wider than two rows of the shop list's name column.
        for (int i = 0; i < 30; ++i) longName_ += "\xb0\xa1";
        ItemDescTable()[kLongHelm].identifiedName = longName_.c_str();
        madeNames_ = CPlayerNameDictionary::CreateInstance();
        ASSERT_NE(CPlayerNameDictionary::GetInstance(), nullptr);
        CPlayerNameDictionary::GetInstance()->SetName(kSmith, "Smith");
    }
    void TearDown() override {
        if (madeNames_) CPlayerNameDictionary::DestroyInstance();
        ItemDescTable().erase(kHelm);
        ItemDescTable().erase(kLongHelm);
        ItemBench::TearDown();
    }
    // A helm forged with fire and strength by Smith.
    static ITEM_RECORD ForgedHelm(int32_t itemId = kHelm) {
        ITEM_RECORD item;
        item.index = kHelmIndex;
        item.count = 1;
        item.type = 4;
        item.isIdentified = 1;
        item.SetItemId(itemId);
        const int32_t slots[4] = {ITEM_RECORD::kForgedMark, 1 | (5 << 8), static_cast<int32_t>(kSmith & 0xFFFF),
                                  static_cast<int32_t>(kSmith >> 16)};
        std::copy(std::begin(slots), std::end(slots), std::begin(item.slot));
        return item;
    }
    // The texts the window drew in one colour, joined in drawing order (a
    // name wrapped onto two lines is painted character by character).
    static std::string JoinedIn(const RecordingDrawing& drawing, const UIWindow& window, uint32_t colour) {
        std::string joined;
        for (const auto& call : drawing.calls)
            if (call.kind == RecordingDrawing::Kind::kText && call.window == &window && call.colour == colour)
                joined += call.text;
        return joined;
    }
    // The window paints the forged helm through the item-name painter: the
    // creator in the creator's colour, the name in the item's name colour.
    static void ExpectPaintedName(UIWindow& window) {
        RecordingDrawing drawing;
        drawing.Attach(window);
        window.OnDraw();
        EXPECT_NE(JoinedIn(drawing, window, itemname::kCreatorColour).find("Smith"), std::string::npos)
            << ::testing::PrintToString(drawing.Texts());
        EXPECT_NE(JoinedIn(drawing, window, itemname::NameColour(ForgedHelm())).find("Helm"), std::string::npos)
            << ::testing::PrintToString(drawing.Texts());
    }

    bool madeNames_ = false;
    std::string longName_;
};

TEST_F(ItemNameWindows, EveryItemWindowPaintsTheNameInItsPieces) {
    {
        SCOPED_TRACE("equipment");
        const ITEM_RECORD helm = ForgedHelm();
        int32_t slots[4];
        std::copy(std::begin(helm.slot), std::end(helm.slot), std::begin(slots));
        Feed(List(0x0A0D, {WornWithSlots(kHelmIndex, kHelm, 0x100, slots)}));
        UIWindow* equipment = windows_.MakeWindow(UIEquipWnd::kOwnWindowId);
        ASSERT_NE(equipment, nullptr);
        ExpectPaintedName(*equipment);
    }
    {
        SCOPED_TRACE("trade");
        data_->AddTheirExchangeItem(ForgedHelm());
        auto* trade = dynamic_cast<UIExchangeWnd*>(windows_.MakeWindow(UIExchangeWnd::kWindowId));
        ASSERT_NE(trade, nullptr);
        trade->SendMsg(nullptr, UIExchangeWnd::MSG_REFRESH);
        ASSERT_EQ(trade->GetPartnerRows().size(), 1u);
        ExpectPaintedName(*trade);
    }
    {
        SCOPED_TRACE("shop list");
        data_->AddShopItem(ForgedHelm());
        UIWindow* shop = windows_.MakeWindow(UIItemShopWnd::kWindowId);
        ASSERT_NE(shop, nullptr);
        shop->SendMsg(nullptr, shopwindows::MSG_REFRESH);
        ExpectPaintedName(*shop);
    }
    {
        SCOPED_TRACE("storage");
        data_->AddStorageItem(ForgedHelm(), false);
        auto* store = dynamic_cast<UIItemStoreWnd*>(windows_.MakeWindow(UIItemStoreWnd::kWindowId));
        ASSERT_NE(store, nullptr);
        store->SetListComplete(true);
        store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 2);
        ExpectPaintedName(*store);
    }
    {
        SCOPED_TRACE("item information");
        const ITEM_RECORD helm = ForgedHelm();
        UIWindow* info = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
        ASSERT_NE(info, nullptr);
        info->SendMsg(nullptr, UIItemCollectionWnd::MSG_SHOW, reinterpret_cast<intptr_t>(&helm), 1);
        ExpectPaintedName(*info);
    }
}

// The item exchange's list and cart are their own classes: names in pieces,
// no prices; the item information's variants are made as theirs.
TEST_F(ItemNameWindows, TheExchangeAndInformationVariantsAreTheirOwnClasses) {
    ITEM_RECORD helm = ForgedHelm();
    helm.price = 4321;
    data_->AddShopItem(helm);
    auto* list = dynamic_cast<UIItemShopWnd2*>(windows_.MakeWindow(UIItemShopWnd::kExchangeWindowId));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, shopwindows::MSG_REFRESH);
    RecordingDrawing drawing;
    drawing.Attach(*list);
    list->OnDraw();
    EXPECT_NE(JoinedIn(drawing, *list, itemname::kCreatorColour).find("Smith"), std::string::npos);
    EXPECT_EQ(drawing.FindText("4321"), nullptr) << "no price in the exchange";
    EXPECT_EQ(drawing.FindText("4,321"), nullptr) << "no price in the exchange";
    EXPECT_NE(dynamic_cast<UIItemSellWnd2*>(windows_.MakeWindow(UIItemSellWnd::kExchangeWindowId)), nullptr);

    EXPECT_NE(dynamic_cast<UIItemCollection_ComparisonWnd*>(
                  windows_.MakeWindow(UIItemCollectionWnd::kComparisonWindowId)),
              nullptr);
    EXPECT_NE(dynamic_cast<UICombinedCardItemCollectionWnd*>(windows_.MakeWindow(UIItemCollectionWnd::kCardWindowId)),
              nullptr);
    auto* cardComparison = dynamic_cast<UICombinedCardItemCollection_ComparisonWnd*>(
        windows_.MakeWindow(UIItemCollectionWnd::kCardComparisonWindowId));
    ASSERT_NE(cardComparison, nullptr);
    EXPECT_EQ(cardComparison->GetOwnId(), UIItemCollectionWnd::kCardComparisonWindowId);
}

// A Korean name too long for the shop list's column ends in "..." after a
// whole character: no run of the painted name holds half of one.
TEST_F(ItemNameWindows, AShopListNameIsCutBetweenCharacters) {
    const ITEM_RECORD helm = ForgedHelm(kLongHelm);
    data_->AddShopItem(helm);
    UIWindow* shop = windows_.MakeWindow(UIItemShopWnd::kWindowId);
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, shopwindows::MSG_REFRESH);
    RecordingDrawing drawing;
    drawing.Attach(*shop);
    shop->OnDraw();
    const std::string& name = longName_;
    // The runs of the name (its Korean characters, in the name's colour, not
    // their shadows), joined.
    std::string shown;
    for (const auto& call : drawing.calls) {
        if (call.kind != RecordingDrawing::Kind::kText || call.window != shop ||
            call.colour != itemname::NameColour(helm) || call.text.empty() ||
            !platform::IsCp949LeadByte(static_cast<unsigned char>(call.text[0])))
            continue;
        for (size_t i = 0; i < call.text.size(); i += 2)
            EXPECT_TRUE(i + 1 < call.text.size() && platform::IsCp949LeadByte(static_cast<unsigned char>(call.text[i])))
                << "a run holds half a character";
        shown += call.text;
    }
    ASSERT_FALSE(shown.empty()) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(shown.size() % 2, 0u) << "only whole characters of the name";
    EXPECT_EQ(name.compare(0, shown.size(), shown), 0);
    if (shop->GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, 12, false) > 2 * 100) {
        EXPECT_LT(shown.size(), name.size());
        EXPECT_NE(drawing.FindText("..."), nullptr) << "the cut name ends in dots";
    }
}

}  // namespace
}  // namespace itemtest
