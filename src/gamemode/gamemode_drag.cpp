// The drag record of the game mode: what the item and skill windows hand it
// when the player presses on an item, a skill or a barter offer, kept until
// the left button is let go (mode message 17) or the drag is cancelled.
#include <algorithm>
#include <iterator>

#include "clientdata/clientdata.h"
#include "contents/barter/bartermarketitemmgr.h"
#include "contents/barter/expandedbartermarketitemmgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kDragCountBoxWnd = 15;

// Every start hides the count box first: a new drag never inherits its
// question.
void HideDragCountBox() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetWindowShow(kDragCountBoxWnd, 0);
}

// The item fields an offer shares with an item drag; barter offers are
// always identified.
void FillDragFromOffer(DragState& drag, int32_t kind, const std::string& itemIdText, int32_t count, int32_t extra) {
    drag.kind = kind;
    drag.isSkill = 0;
    drag.count = count;
    drag.identified = 1;
    drag.name = itemIdText;
    drag.spriteName = CClientData::GetItemSpriteName(itemIdText, true);
    drag.extra = extra;
}

}  // namespace

void CGameMode::ClearDragRecord() {
    DragState& drag = *m_drag;
    drag.kind = DragState::KIND_NONE;
    drag.index = drag.valueA = drag.count = drag.refine = drag.level = 0;
    drag.extra = -1;
    drag.barterValue = -1;
    drag.identified = 0;
    std::fill(std::begin(drag.cards), std::end(drag.cards), 0);
    drag.spriteName.clear();
    drag.name.clear();
}

void CGameMode::BeginDragItem(int32_t kind, const ITEM_RECORD& item, int32_t count, int32_t extra) {
    HideDragCountBox();
    ClearDragRecord();
    if (item.index == 0) return;
    DragState& drag = *m_drag;
    drag.kind = kind;
    drag.isSkill = 0;
    drag.index = item.index;
    drag.count = count;
    drag.spriteName = CClientData::GetItemSpriteName(item.itemIdText, item.isIdentified != 0);
    drag.name = item.itemIdText;
    drag.valueA = item.price;
    drag.valueB = item.secondAmount;
    drag.itemType = item.type;
    drag.identified = item.isIdentified;
    drag.extra = extra;
    drag.refine = item.refiningLevel;
    std::copy(std::begin(item.slot), std::end(item.slot), drag.cards);
    // The count comes from item packets: more than the five slots would copy
    // past both option arrays.
    drag.optionCount = std::clamp(item.optionCount, 0, ITEM_RECORD::kMaxOptions);
    std::copy(item.options, item.options + drag.optionCount, drag.options);
    drag.itemByte = item.matchByIndex;
}

void CGameMode::BeginDragSkill(int32_t kind, int32_t skillId, const std::string& skillName, int32_t level,
                               int32_t extra) {
    HideDragCountBox();
    ClearDragRecord();
    DragState& drag = *m_drag;
    drag.kind = kind;
    drag.index = skillId;
    drag.identified = 0;
    const CClientData* data = InstanceCClientData();
    drag.spriteName = data ? data->GetSkillSpriteName(skillId) : std::string();
    drag.name = skillName;
    drag.skillName = skillName;
    drag.level = level;
    drag.isSkill = 1;
    drag.extra = extra;
}

void CGameMode::BeginDragBarterItem(int32_t kind, const CBarterItemInfo& offer, int32_t count, int32_t extra) {
    HideDragCountBox();
    ClearDragRecord();
    DragState& drag = *m_drag;
    FillDragFromOffer(drag, kind, offer.itemIdText, count, extra);
    drag.valueA = offer.currencyAmount;
    drag.itemType = offer.itemType;
    drag.barterValue = offer.marketIndex;
}

void CGameMode::BeginDragExpandedBarterItem(int32_t kind, const CExpandedBarterItemInfo& offer, int32_t count,
                                            int32_t extra) {
    HideDragCountBox();
    ClearDragRecord();
    DragState& drag = *m_drag;
    FillDragFromOffer(drag, kind, offer.itemIdText, count, extra);
    drag.valueA = offer.price;
    drag.itemType = offer.itemType;
    drag.refine = offer.refine;
    drag.barterValue = offer.marketIndex;
}

std::string CGameMode::GetDragItemName() const {
    if (m_drag->kind == DragState::KIND_WORN || m_drag->kind == DragState::KIND_WORN2) {
        const CClientData* data = InstanceCClientData();
        if (!data) return {};
        return data->GetEquipItem(m_drag->extra).itemIdText;
    }
    return m_drag->name;
}
