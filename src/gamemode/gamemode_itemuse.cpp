// The effects and sound of an item an actor used.
#include <algorithm>
#include <iterator>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/soundmgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"

namespace {

// One run of item ids with the same effects: the main effect (-1 none), a
// second effect (0 none), a sound, and the classic effects launched first.
struct ItemUseItemUseRow {
    // Both ends of the run belong to it, so a single item repeats its id: {501, 501} covers only
    // 501, while {555, 557} covers 555, 556 and 557.
    int32_t first, last;
    // A row with -1 here still goes through the range table afterwards, whereas 0 would skip that
    // lookup and also start nothing.
    int32_t mainEffect;
    const char* sound = nullptr;
    int32_t secondEffect = 0;
    // Zero slots are skipped, so {261, 0} launches one effect and {375, 440} launches two, in that
    // order.
    int32_t classic[2] = {0, 0};
};

constexpr const char* kItemUseHealWave = "_heal_effect.wav";
constexpr const char* kItemUsePokjukWave = "effect\\itempokjuk.wav";

// The search stops at the first row that contains the id. Rows may therefore stand in any order,
// but an id listed twice would only ever get its earlier row.
constexpr ItemUseItemUseRow kItemUseItemUseRows[] = {
    // 204
    {501, 501, 204}, {507, 507, 204}, {545, 545, 204}, {569, 569, 204}, {578, 578, 204}, {598, 598, 204},
    {11567, 11568, 204}, {11570, 11570, 204}, {14601, 14601, 204},
    // 205
    {502, 502, 205}, {579, 579, 205}, {599, 599, 205}, {11569, 11569, 205}, {12574, 12574, 205},
    // 206
    {503, 503, 206}, {508, 508, 206}, {546, 546, 206}, {11500, 11500, 206}, {11566, 11566, 206},
    {11574, 11574, 206},
    // 207
    {504, 504, 207}, {509, 509, 207}, {547, 547, 207}, {555, 557, 207}, {11501, 11501, 207},
    {11503, 11503, 207}, {11548, 11548, 207}, {11557, 11558, 207}, {11565, 11565, 207}, {11573, 11573, 207},
    // 208
    {505, 505, 208}, {510, 510, 208}, {11502, 11502, 208}, {11504, 11504, 208}, {11549, 11549, 208},
    {11572, 11572, 208},
    // 209
    {506, 506, 209}, {511, 511, 209}, {11571, 11571, 209},
    // 210
    {512, 513, 210}, {515, 516, 210}, {531, 532, 210}, {534, 535, 210}, {548, 550, 210}, {574, 574, 210},
    {582, 582, 210}, {682, 682, 210}, {12342, 12342, 210}, {12344, 12344, 210},
    // 211
    {514, 514, 211}, {533, 533, 211}, {568, 568, 211}, {607, 607, 211}, {680, 680, 211}, {683, 683, 211},
    {12333, 12333, 211}, {12343, 12343, 211}, {12345, 12345, 211}, {12353, 12353, 211},
    // 7
    {517, 521, 7}, {526, 526, 7}, {528, 530, 7}, {536, 544, 7}, {551, 553, 7}, {562, 567, 7}, {570, 572, 7},
    {575, 577, 7}, {580, 581, 7}, {583, 586, 7}, {663, 663, 7}, {11547, 11547, 7}, {11575, 11582, 7},
    // sounds only
    {522, 522, -1, kItemUseHealWave},
    {523, 523, -1, "effect\\EF_Blessing.wav"},
    // 491
    {554, 554, 491, kItemUseHealWave}, {12122, 12124, 491, kItemUseHealWave}, {12195, 12198, 491, kItemUseHealWave},
    {12238, 12239, 491, kItemUseHealWave}, {22551, 22553, 491, kItemUseHealWave},
    {558, 558, 364}, {561, 561, 364}, {11584, 11584, 364}, {11587, 11587, 364}, {12237, 12237, 364},
    {559, 560, 363}, {11585, 11586, 363}, {11701, 11701, 363},
    {573, 573, 509}, {596, 597, 509}, {11583, 11583, 509}, {12234, 12234, 509},
    {645, 645, 218}, {14509, 14509, 218}, {22542, 22542, 218},
    {656, 656, 219}, {14510, 14510, 219}, {22544, 22544, 219},
    {657, 657, 220}, {14511, 14511, 220}, {22543, 22543, 220},
    {662, 662, 507, "effect\\mapae.wav"}, {12262, 12262, 507, "effect\\mapae.wav"},
    {684, 684, 220, nullptr, 0, {261, 0}},
    {685, 685, 492},
    {12016, 12016, 519, "effect\\fast.wav"}, {22545, 22545, 519, "effect\\fast.wav"},
    {12017, 12017, 38}, {22546, 22546, 38},
    {12018, 12018, 508, kItemUsePokjukWave},
    {12023, 12023, 545, kItemUsePokjukWave},
    {12027, 12027, -1, "wraith_die.wav"}, {22669, 22669, -1, "wraith_die.wav"},
    {12028, 12028, 576}, {12029, 12029, 577}, {12030, 12030, 578}, {12031, 12031, 579}, {12032, 12032, 580},
    {12033, 12033, 581},
    {12034, 12034, -1, "ork_warrior_breath.wav"},
    {12118, 12118, 603, "evil_cloud_hermit_attack.wav"}, {12119, 12119, 51, "evil_cloud_hermit_attack.wav"},
    {12120, 12120, 147, "evil_cloud_hermit_attack.wav"}, {12121, 12121, 52, "evil_cloud_hermit_attack.wav"},
    {12131, 12131, 612},
    {12218, 12218, -1, nullptr, 0, {375, 440}},
    {12250, 12250, 593}, {12251, 12251, 596}, {12252, 12252, 594}, {12253, 12253, 597}, {12254, 12254, 598},
    {12255, 12255, 595},
    {12310, 12311, 699}, {12315, 12315, 338}, {12316, 12316, 705}, {12317, 12317, 706, "effect\\storm.wav"},
    {12318, 12318, 707}, {12326, 12326, 709, "effect\\pokjuk_jap.wav"},
    {12696, 12696, 987, kItemUsePokjukWave}, {12697, 12697, 988, kItemUsePokjukWave}, {12788, 12788, 1006, kItemUsePokjukWave},
    {12928, 12928, 86},
    {14546, 14546, 682}, {14547, 14547, 683}, {14548, 14548, 684}, {14549, 14549, 685}, {14550, 14550, 686},
    {100147, 100149, 1597, nullptr, 1598}, {100150, 100150, 1595, nullptr, 1596},
};

// Items the table leaves without a main effect take one by range.
struct ItemUseItemUseRange {
    int32_t first, last, effect;
};
// These runs do not overlap, and none of their ids has a row in the table above. The scan does not
// stop at a match, so if two runs shared an id the later one would win.
constexpr ItemUseItemUseRange kItemUseItemUseRanges[] = {
    {12041, 12045, 593}, {12071, 12075, 593}, {12202, 12202, 593}, {12046, 12050, 594}, {12076, 12080, 594},
    {12204, 12204, 594}, {12051, 12055, 595}, {12081, 12085, 595}, {12207, 12207, 595}, {12056, 12060, 596},
    {12086, 12090, 596}, {12203, 12203, 596}, {12061, 12065, 597}, {12091, 12095, 597}, {12205, 12205, 597},
    {12066, 12070, 598}, {12096, 12100, 598}, {12206, 12206, 598},
};

// The item whose use also prints a line, by the player's job group.
constexpr int32_t kItemUseNoticeItem = 12563;
constexpr int32_t kItemUseNoticeMsgDoram = 1796;
constexpr int32_t kItemUseNoticeMsgOther = 1795;
constexpr int32_t kItemUseNoticeFirstJob = 4054;
constexpr int32_t kItemUseNoticeLastJob = 4112;
constexpr uint32_t kItemUseNoticeColour = 0xFFFF00;
constexpr intptr_t kItemUseNoticeChatKind = 7;

// Restarts an effect instead of stacking it: copies the actor already carries are removed first,
// then one new one is started. The removal count is fixed before the loop, so with two attached
// effects it sends at most three messages and still ends if the actor goes on reporting the
// effect.
void ItemUseMakeItemEffectAnew(CGameActor& actor, int32_t effectId) {
    // At most as many removals as effects the actor carries.
    for (size_t guard = actor.GetAttachedEffects().size() + 1; guard > 0 && actor.HasEffect(effectId); --guard)
        actor.SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, effectId);
    CEffectMgr* manager = InstanceCEffectMgr();
    // An effect id is served by one of two systems. Registered ids are created by the manager and
    // tied to the actor through its account id; the return keeps the same id from being launched a
    // second time below.
    if (manager && manager->IsRegistered(effectId)) {
        manager->CreateEffect(actor.GetAID(), effectId, 0.0f, 0.0f, 0.0f, 0, -1);
        return;
    }
    // Reached when there is no effect manager or the id is not registered with it.
    actor.LaunchEffect(effectId, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
}

}  // namespace

// Finds the actor, prints the notice if one is due, then builds one row for the item from the two
// tables and plays it: sound, classic effects, main effect, second effect. An id found in neither
// table plays nothing.
void CGameMode::PlayItemUseEffect(int32_t itemId, int32_t actorId) {
    if (!m_world) return;
    const CClientData* data = InstanceCClientData();
    // The player's own actor is taken straight from the world, others are looked up by id. Without
    // client data nobody counts as the own player and the lookup is used for every id.
    const bool own = data && static_cast<uint32_t>(actorId) == data->m_accountId;
    CGameActor* actor = own ? m_world->m_player : m_world->GetGameActorByAID(static_cast<uint32_t>(actorId));
    // Covers both a lookup that found nobody and a world that has no player yet; the notice and
    // the sound are dropped as well.
    if (!actor) return;
    // Another player using this item prints no line here. The item is in neither table, so the
    // line is all that its use produces.
    if (own && itemId == kItemUseNoticeItem) {
        const int32_t job = actor->GetDisplayJob();
        const int32_t line = job >= kItemUseNoticeFirstJob && job <= kItemUseNoticeLastJob ? kItemUseNoticeMsgDoram : kItemUseNoticeMsgOther;
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(line)), kItemUseNoticeColour, kItemUseNoticeChatKind);
    }
    // The default row has no sound, no classic or second effect and -1 as main effect, so an item
    // missing from the first table falls through to the range lookup.
    ItemUseItemUseRow row{itemId, itemId, -1};
    const auto* end = std::end(kItemUseItemUseRows);
    const auto* found = std::find_if(std::begin(kItemUseItemUseRows), end,
                                     [itemId](const ItemUseItemUseRow& r) { return itemId >= r.first && itemId <= r.last; });
    // The row is copied because the range lookup may change its main effect, and the table itself
    // is constant.
    if (found != end) row = *found;
    // Item 12043 has no row, arrives with -1 and gets 593 from the run 12041 to 12045. Item 522
    // has a sound-only row, matches no run and keeps -1.
    if (row.mainEffect == -1) {
        for (const ItemUseItemUseRange& range : kItemUseItemUseRanges)
            if (itemId >= range.first && itemId <= range.last) row.mainEffect = range.effect;
    }
    if (row.sound) {
        if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(row.sound, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    }
    // Classic effects go directly to the actor and skip the removal step, so copies from an
    // earlier use are not cleared here.
    for (int32_t classic : row.classic)
        if (classic > 0) actor->LaunchEffect(classic, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
    // The test also rejects the -1 that remains when neither table gave an effect.
    if (row.mainEffect >= 1) ItemUseMakeItemEffectAnew(*actor, row.mainEffect);
    // Comes after the main effect: item 100147 starts 1597 and then 1598.
    if (row.secondEffect > 0) ItemUseMakeItemEffectAnew(*actor, row.secondEffect);
}
