// The two name balloons of the game mode: the hover balloon naming the actor
// or ground item under the pointer, and the target balloon over the player's
// target. Each shows the actor's name card, an emblem and a name colour, and
// stands beside the actor in one of four places.
#include <algorithm>
#include <memory>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/playerinput.h"
#include "ui/controls/uinameballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/wordfilter.h"

namespace {

// An actor displaying this job gets no hover balloon: ShowActorName returns before it clears the
// flag or fills anything.
constexpr int32_t kNameWarpPortalJob = 45;
// A monster displaying this job is passed 0 in place of its m_extraNameByte, in both balloons.
constexpr int32_t kNameNoExtraJob = 20269;
constexpr uint32_t kNameItemColour = 0x95EFFF;
// The name shown for a hidden name on player-fight and guild-war maps.
constexpr const char* kNameHidden = "??????";
// Object classes whose names go through the word filter.
constexpr uint8_t kNameFilteredClasses[] = {7, 8};
// Counts bytes, not characters: a 30-byte name is cut to its first 23 bytes before it is masked.
constexpr size_t kNameFilteredBytes = 23;
// The service of the special event names and their ids.
constexpr int32_t kNameEventService = 12;
// Both ends belong to the range, so it spans ten ids; the two excluded below leave eight.
constexpr uint32_t kNameEventFirst = 1610001, kNameEventLast = 1610010;
constexpr uint32_t kNameEventExcluded[] = {1610005, 1610008};
constexpr uint32_t kNameEventColour = 0xFF, kNameEventSecond = 0x646464;
// Monsters far above or below the player's level.
constexpr int32_t kNameStrongGap = -10, kNameWeakGap = 15;
constexpr uint32_t kNameStrongColour = 0xFF, kNameWeakColour = 0x9B9B9B;
// "유저인터페이스\group\group_%d.bmp" and "유저인터페이스\clan_system\clan_emblem%02d.bmp"
constexpr const char* kNameGroupEmblem =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\group\\group_%d.bmp";
constexpr const char* kNameClanEmblem =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\clan_system\\clan_emblem%02d.bmp";

// Without a world the answer is false, so the real name is shown.
bool NameHiddenOnMap(const CGameMode& mode, const CGameActor& actor) {
    const CWorld* world = mode.m_world;
    return actor.m_nameHidden == 1 && world && (world->m_mapModeFlags[CWorld::kPvpFlag] != 0 || playerinput::IsGuildWarMap(mode));
}

bool IsNpcClassJob(int32_t job) { return CClientData::IsNpcJob(job); }

// An NPC by the client data's test: an NPC job, or an actor of an NPC object
// class whatever its job (an NPC dressed as a player character).
bool NameIsNpcActor(const CGameActor& actor) {
    // The actor id counts only when the client data is there; without it the job alone decides.
    const CClientData* data = InstanceCClientData();
    return data ? data->IsNpcActor(actor.GetAID(), actor.GetJob()) : CClientData::IsNpcJob(actor.GetJob());
}

// The emblem beside the name: an NPC or monster group's, the guild's, or
// (for the hover balloon) the clan's.
void SetNameEmblem(const CGameMode& mode, UINameBalloonText& balloon, CGameActor& actor, const CActorNameCard& card,
                   bool withClan) {
    // One case wins, in this order: group, guild, clan, none. Each case ends in a SetEmblem call,
    // because the balloon is kept from actor to actor and would otherwise still carry the emblem
    // of the one before.
    const int32_t job = actor.GetJob();
    if ((IsNpcClassJob(job) || CClientData::IsMonsterActor(&actor)) && card.groupId != 0) {
        balloon.SetEmblem(FormatMsg(kNameGroupEmblem, card.groupId).c_str(), 0);
    } else if (actor.GetGuildId() != 0 && mode.m_showGuildEmblems && g_guildMgr) {
        // The frame needs both the guild-war map flag and the first display switch at 1; without a
        // world the emblem is unframed.
        const bool framed = mode.m_world && mode.m_world->m_isGuildWarMap != 0 && mode.m_displaySwitches[0] == 1;
        balloon.SetEmblem(g_guildMgr->GetEmblemName(actor.GetGuildId()).c_str(), framed ? 1 : 0);
    } else if (withClan && actor.m_clanMember != 0) {
        balloon.SetEmblem(FormatMsg(kNameClanEmblem, actor.m_clanId).c_str(), 0);
    } else {
        balloon.SetEmblem("", 0);
    }
}

// The card with the name the balloon shows.
CActorNameCard ShownCard(CGameMode& mode, CGameActor& actor) {
    // This is a copy, so putting another name on it leaves the stored card as it was.
    CActorNameCard card = mode.GetActorNameCard(actor.GetAID());
    card.name = NameHiddenOnMap(mode, actor) ? std::string(kNameHidden)
                                              : mode.GetNameCards().GetName(static_cast<uint32_t>(actor.GetAID()));
    return card;
}

}  // namespace

// The caller passes its own member by reference, so the new balloon is remembered there and
// reused. The window manager owns the window; the member is only a plain pointer to it. The class
// is chosen once, at creation: positions 2 and 3 get the vertical balloon. Null comes back when
// there is no window manager, so callers must check.
UINameBalloonText* CGameMode::EnsureNameBalloon(UINameBalloonText*& balloon) {
    if (balloon) return balloon;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return nullptr;
    std::unique_ptr<UINameBalloonText> made;
    if (m_nameBalloonPos >= 2) made = std::make_unique<UIVerticalNameBalloonText>();
    else made = std::make_unique<UINameBalloonText>();
    made->Create(8, 8);
    // The pointer has to be taken before the next line, which moves the window out of made.
    balloon = made.get();
    windows->AddWindowAtBottom(std::move(made));
    return balloon;
}

// The id is tried as an actor, then as the player's own account, then as a ground item, and the
// first match decides what is shown.
void CGameMode::ShowActorName(uint32_t actorId) {
    if (actorId == 0) return;
    // With 5 stored, a call with 7 raises the flag, stores 7 and returns; the next call with 7
    // goes on and clears the flag. A stored 0 means there was no actor before, so the first id is
    // handled at once.
    if (actorId != m_nameActorId && m_nameActorId != 0) {
        // A new actor under the pointer shows at its next call.
        m_balloonFlags[0] = 1;
        m_nameActorId = actorId;
        return;
    }
    m_nameActorId = actorId;
    if (!m_world) return;
    const CClientData* data = InstanceCClientData();
    if (CGameActor* actor = m_world->GetGameActorByAID(actorId)) {
        if (actor->GetDisplayJob() == kNameWarpPortalJob) return;
        m_balloonFlags[0] = 0;
        FillActorNameBalloon(*actor);
        // Only an admin account with m_copyName set gets this: pointing at a player-job actor also
        // passes its name on as the whisper name.
        if (m_copyName && CClientData::IsPcJob(actor->GetJob()) && data &&
            IsAdminAid(static_cast<int32_t>(data->m_accountId)))
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                std::string name;
                GetActorName(actor->GetAID(), name);
                windows->SelectWhisperName(name.c_str());
            }
        return;
    }
    // Reached when the actor lookup did not find the player's own id; the balloon is then filled
    // from m_player.
    if (data && actorId == data->m_accountId && m_world->m_player) {
        m_balloonFlags[0] = 0;
        FillActorNameBalloon(*m_world->m_player);
        return;
    }
    CItem* item = m_world->GetItem(actorId);
    if (!item) return;
    m_balloonFlags[0] = 0;
    UINameBalloonText* balloon = EnsureNameBalloon(m_nameWindow);
    if (!balloon) return;
    // The same balloon serves actors, so name, emblem and both colours are all set again for an
    // item.
    balloon->SetName(item->m_text.c_str());
    balloon->SetEmblem("", 0);
    balloon->m_textColor = kNameItemColour;
    balloon->m_secondColor = 0;
    // Despite their names, these two hold the balloon's width and height, not a position.
    m_nameWindowX = balloon->GetWidth();
    m_nameWindowY = balloon->GetHeight();
    PlaceNameBalloon(*balloon, *item);
}

// Names and emblem are set first, then the colours, and the placing comes last because it reads
// the balloon's size.
void CGameMode::FillActorNameBalloon(CGameActor& actor) {
    UINameBalloonText* balloon = EnsureNameBalloon(m_nameWindow);
    if (!balloon) return;
    const CActorNameCard& stored = GetActorNameCard(actor.GetAID());
    // Until the card is complete, the balloon's text, colours and place stay untouched.
    if (!stored.complete) return;
    CActorNameCard card = ShownCard(*this, actor);
    const int32_t job = actor.GetJob();
    const bool pc = CClientData::IsPcJob(job);
    if (CClientData::IsMonsterActor(&actor)) {
        balloon->SetActorNames(card, !pc, actor.GetDisplayJob() == kNameNoExtraJob ? 0 : actor.m_extraNameByte);
    } else if (std::find(std::begin(kNameFilteredClasses), std::end(kNameFilteredClasses), actor.m_objectType) !=
               std::end(kNameFilteredClasses)) {
        std::string cut = card.name.substr(0, kNameFilteredBytes);
        // The cut name is taken over only when MaskText returns true; otherwise the card keeps its
        // full name, even beyond 23 bytes.
        if (g_wordFilter.MaskText(cut)) card.name = cut;
        balloon->SetActorNames(card, !pc, 0);
    } else {
        // The flag is false only for a real player character. An NPC dressed as one has a player
        // job, yet NameIsNpcActor is true for it, so the flag becomes true as for other NPCs.
        balloon->SetActorNames(card, !(pc && !NameIsNpcActor(actor)), 0);
    }
    SetNameEmblem(*this, *balloon, actor, card, true);
    m_nameWindowX = balloon->GetWidth();
    m_nameWindowY = balloon->GetHeight();

    const uint32_t id = static_cast<uint32_t>(actor.GetAID());
    // Service, range and exclusion must all agree: 1610004 gets the event colours on that service,
    // while 1610005 takes the ordinary path below.
    const bool eventName = g_serviceType == kNameEventService && id >= kNameEventFirst && id <= kNameEventLast &&
                           std::find(std::begin(kNameEventExcluded), std::end(kNameEventExcluded), id) ==
                               std::end(kNameEventExcluded);
    if (eventName) {
        balloon->m_textColor = kNameEventColour;
        balloon->m_secondColor = kNameEventSecond;
    } else {
        // The colour follows the displayed job, while the player and monster tests use the actor's
        // own job.
        balloon->m_textColor = static_cast<uint32_t>(GetActorNameColor(actor.GetDisplayJob(), id));
        balloon->m_secondColor = 0;
        const CClientData* data = InstanceCClientData();
        if (!pc && actor.m_baseLevel > 0 && CClientData::IsMonsterActor(&actor) && data) {
            // The gap is the player's level minus the monster's. At player level 50, a level 61
            // monster gives -11 and the strong colour, and a level 34 one gives 16 and the weak
            // colour; levels 60 and 35 sit on the limits and keep the normal colour.
            const auto gap = static_cast<int16_t>(data->m_baseLevel - actor.m_baseLevel);
            if (gap < kNameStrongGap) balloon->m_textColor = kNameStrongColour;
            else if (gap > kNameWeakGap) balloon->m_textColor = kNameWeakColour;
        }
    }
    PlaceNameBalloon(*balloon, actor);
}

// Works like FillActorNameBalloon but on the second balloon, and without the word filter, the clan
// emblem, the event colours and the level colours.
void CGameMode::ShowTargetName(CGameActor& actor) {
    UINameBalloonText* balloon = EnsureNameBalloon(m_nameWindow2);
    if (!balloon) return;
    const CActorNameCard& stored = GetActorNameCard(actor.GetAID());
    if (!stored.complete) return;
    const CActorNameCard card = ShownCard(*this, actor);
    const int32_t job = actor.GetJob();
    const bool pc = CClientData::IsPcJob(job);
    if (CClientData::IsMonsterActor(&actor))
        balloon->SetActorNames(card, !pc, actor.GetDisplayJob() == kNameNoExtraJob ? 0 : actor.m_extraNameByte);
    else balloon->SetActorNames(card, !(pc && !NameIsNpcActor(actor)), 0);
    SetNameEmblem(*this, *balloon, actor, card, false);
    // Both balloons write their size here, so the values belong to the one filled last.
    m_nameWindowX = balloon->GetWidth();
    m_nameWindowY = balloon->GetHeight();
    balloon->m_textColor = static_cast<uint32_t>(GetActorNameColor(actor.GetDisplayJob(), static_cast<uint32_t>(actor.GetAID())));
    balloon->m_secondColor = 0;
    PlaceNameBalloon(*balloon, actor);
}

// Offsets are given for a 640 by 480 screen, stretched to the real screen, multiplied by the
// object's scale and added to its screen anchor.
void CGameMode::PlaceNameBalloon(UINameBalloonText& balloon, const CRenderObject& object) {
    const int32_t screenW = g_renderer ? g_renderer->m_width : 640;
    const int32_t screenH = g_renderer ? g_renderer->m_height : 480;
    const int32_t w = balloon.GetWidth(), h = balloon.GetHeight();
    const float s = object.m_scale;
    const auto scaled = [s](int32_t value) { return static_cast<int32_t>(static_cast<float>(value) * s); };
    // An object that is not visible uses place 0, whatever the player chose.
    const int32_t style = object.m_isVisible == 0 ? 0 : m_nameBalloonPos;
    int32_t dx = -(w / 2), dy = 0;
    switch (style) {
        // On a 960-pixel-high screen this is 960 * -100 / 480 = -200, and a scale of 1.5 makes it
        // -300. Multiplying before dividing keeps the integer result from collapsing to 0.
        case 1: dy = scaled(screenH * -100 / 480); break;
        case 2:
            // Centres the balloon on a point to the left of the anchor: with a 1280-pixel screen,
            // scale 1 and a width of 100, dx is -60 - 50 = -110. Place 3 mirrors this to the
            // right.
            dx = scaled(screenW * -30 / 640) - w / 2;
            dy = scaled(screenH * -25 / 480) - h / 2;
            break;
        case 3:
            dx = scaled(screenW * 30 / 640) - w / 2;
            dy = scaled(screenH * -25 / 480) - h / 2;
            break;
        default: dy = scaled(screenH * 20 / 480); break;
    }
    // The balloon may hang over the screen edge by 3 pixels: on a 640-pixel screen a width of 100
    // allows x from -3 to 543. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires, when the balloon is wider than the screen.
    const int32_t x = std::clamp(object.m_screenAnchorX + dx, -3, std::max(-3, screenW - w + 3));
    const int32_t y = std::clamp(object.m_screenAnchorY + dy, -3, std::max(-3, screenH - h + 3));
    balloon.Move(x, y);
}
