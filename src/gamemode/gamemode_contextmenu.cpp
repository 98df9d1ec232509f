// The popup menu of commands for the actor under the pointer: the right
// button released over the player's homunculus, mercenary or pet, or over
// another player character. The menu window reports the chosen line's index;
// the command list kept beside it says what that line does.
#include <cstdio>
#include <string>

#include "3dlib/actorpicktree.h"
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/playerinput.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"

namespace {

constexpr int32_t kMenuWndId = 18;
constexpr int32_t kMenuStorageWnd = 33;
constexpr int32_t kMenuMsgAddLine = 31;
constexpr int32_t kMenuMsgFit = 30;
constexpr int32_t kMenuMsgSeparator = 72;
constexpr int32_t kMenuPetClassByte = 7;
// Formatted lines fill buffers of 128 bytes (player characters) and 256
// bytes (companions) with their terminators.
constexpr size_t kMenuPlayerLineMax = 127;
constexpr size_t kMenuCompanionLineMax = 255;
// Players' option word bits that hide the first two lines.
constexpr int32_t kMenuOptionHideBits = 0x6;
constexpr const char* kMenuHiddenName = "??????";

// Fills the menu window and m_contextMenuItems in step. The window reports only an index, so a
// command must be pushed for a line exactly when its text is sent, and in the same order.
class ContextMenuBuilder {
public:
    // Throws away an open menu and its command list before making the new window, so a builder may
    // be created only once it is certain that a menu will be shown.
    ContextMenuBuilder(CGameMode& mode, size_t lineMax) : mode_(mode), lineMax_(lineMax) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (windows && windows->GetWindow(kMenuWndId)) windows->DeleteWindow(kMenuWndId);
        mode_.m_contextMenuItems.clear();
        window_ = windows ? windows->MakeWindow(kMenuWndId) : nullptr;
    }
    void Line(int32_t command, const std::string& text) {
        mode_.m_contextMenuItems.push_back(command);
        // The cut leaves room for the terminator: with a limit of 127, a text of 130 bytes loses
        // its last three. The named copy also keeps the pointer valid until SendMsg returns.
        const std::string cut = text.substr(0, lineMax_);
        if (window_) window_->SendMsg(nullptr, kMenuMsgAddLine, reinterpret_cast<intptr_t>(cut.c_str()));
    }
    void Line(int32_t command, int32_t message) { Line(command, std::string(MsgStr(message))); }
    // A message string with one text argument: the actor's name.
    void NamedLine(int32_t command, int32_t message, const std::string& name) {
        Line(command, FormatMsg(MsgStr(message), name));
    }
    // A separator gets no entry in the command list, whose positions count command lines alone.
    void Separator() {
        if (window_) window_->SendMsg(nullptr, kMenuMsgSeparator);
    }
    void Finish() {
        if (!window_) return;
        window_->SendMsg(nullptr, kMenuMsgFit);
        window_->Move(g_mouse.GetXPos() + 1, g_mouse.GetYPos() + 1);
    }

private:
    CGameMode& mode_;
    size_t lineMax_;
    UIWindow* window_ = nullptr;
};

// A first test by class and pick category only. Passing it does not make the actor the player's
// own; MenuOpenCompanion settles that by id.
bool MenuIsCompanionCandidate(const ActorPickEntry& pick) {
    return (pick.classValue >= 45 && pick.classValue <= 999) || CGameActor::IsMonsterJob(pick.classValue) ||
           CClientData::IsCompanionJob(pick.classValue) || pick.pickCategory == playerinput::kPickCompanion;
}

// The companion menus; false when the actor is none of the player's own.
bool MenuOpenCompanion(CGameMode& mode, const ActorPickEntry& pick, const CClientData& data) {
    CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(pick.objectId) : nullptr;
    if (!actor) return false;
    const int32_t id = static_cast<int32_t>(pick.objectId);
    const bool homun = data.IsHomunId(id);
    const bool merc = !homun && data.IsMercId(id);
    // The three kinds exclude one another, homunculus first, then mercenary. A pet must match by
    // id and also carry object type 7.
    const bool pet = !homun && !merc && data.IsPetId(id) && actor->m_objectType == kMenuPetClassByte;
    if (!homun && !merc && !pet) return false;
    ContextMenuBuilder menu(mode, kMenuCompanionLineMax);
    // The command handler reads its target from here when a line is chosen, after the pick itself
    // is gone.
    mode.m_contextMenuActorId = id;
    if (homun) {
        menu.Line(37, 1112);
        menu.Line(38, 1113);
        menu.Line(39, 1114);
    } else if (merc) {
        // Texts 1112 and 1114 are shared with the homunculus menu, so the command alone tells the
        // two apart: 37 and 39 there, 40 and 41 here.
        menu.Line(40, 1112);
        menu.Line(41, 1114);
    } else {
        // Commands follow the display order, not their numbers: index 1 runs 29 and index 4 runs
        // 31.
        menu.Line(33, 596);
        menu.Line(29, 592);
        menu.Line(30, 593);
        menu.Line(32, 595);
        menu.Line(31, 594);
    }
    menu.Finish();
    return true;
}

void MenuOpenPlayer(CGameMode& mode, const ActorPickEntry& pick, CClientData& data) {
    const int32_t id = static_cast<int32_t>(pick.objectId);
    const bool admin = IsAdminAid(static_cast<int32_t>(data.m_accountId));
    if (pick.objectId == static_cast<uint32_t>(data.m_accountId)) return;
    if (!CClientData::IsPlayerJob(pick.classValue)) return;  // also for administrators
    if (data.IsNpcActor(id, pick.classValue)) return;
    // Other players need a name card and a name that is not empty before the menu opens;
    // administrators pass without either.
    if (!admin && !mode.GetNameCards().HasCard(pick.objectId)) return;
    std::string name;
    mode.GetActorName(id, name);
    if (!admin && name.empty()) return;
    // Moving between the press and the release over the actor opens nothing.
    if (g_mouse.GetXPos() != mode.m_pressX || g_mouse.GetYPos() != mode.m_pressY) return;
    CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(pick.objectId) : nullptr;
    if (!actor) return;
    // An actor with this costume value gives administrators a menu of one line, and nobody else a
    // menu.
    if (actor->m_specialCostume == 1) {
        if (!admin) return;
        ContextMenuBuilder menu(mode, kMenuPlayerLineMax);
        mode.m_contextMenuActorId = id;
        menu.Line(65, 3493);
        menu.Finish();
        return;
    }
    // The world cannot be null here, because the actor was found through it.
    const CWorld& world = *mode.m_world;
    // On player-fight and guild-war maps a hidden name stays hidden here too,
    // whichever map packet marked the map for the guild war.
    if (actor->m_nameHidden == 1 && (world.m_mapModeFlags[CWorld::kPvpFlag] == 1 || playerinput::IsGuildWarMap(mode)))
        name = kMenuHiddenName;
    const CGameActor* self = world.m_player;
    // Without a player actor both values are 0: the first two lines stay, and the guild lines are
    // left out.
    const int32_t ownOption = self ? self->m_optionWord : 0;
    const int32_t ownGuild = self ? self->GetGuildId() : 0;

    ContextMenuBuilder menu(mode, kMenuPlayerLineMax);
    mode.m_contextMenuActorId = id;
    if (admin) menu.NamedLine(28, 458, name);
    // The player's own option word is tested, not the target's. A word of 2 or 4 hides both lines;
    // a word of 1 does not.
    if ((ownOption & kMenuOptionHideBits) == 0) {
        menu.NamedLine(42, 1360, name);
        menu.NamedLine(4, 391, name);
    }
    const bool inParty = !data.m_partyName.empty() || data.GetPartyMemberCount() > 0;
    if (inParty && data.GetPartyMemberByName(name).state == 0) menu.NamedLine(5, 392, name);
    if (data.CanOfferAdoption(id)) menu.NamedLine(36, 887, name);
    // With own guild 7, a target in guild 0 can be invited and one in guild 12 cannot. The
    // master's lines below ask only for a different guild, so both targets get them.
    if (ownGuild != 0 && g_guildInfo.canInvite && actor->GetGuildId() == 0) menu.NamedLine(22, 382, name);
    if (ownGuild != 0 && g_guildInfo.isMaster && actor->GetGuildId() != ownGuild) {
        menu.Separator();
        menu.Line(25, 399);
        menu.Line(26, 403);
    }
    menu.Separator();
    menu.Line(20, 360);
    if (!IsAdminAid(id) && !data.IsFriendName(name)) menu.Line(10, 358);
    menu.Line(58, 2808);
    menu.Separator();
    const CWhisperBlockMgr* blocks = InstanceCWhisperBlockMgr();
    // One of the two lines is present in every player menu built here; without a block manager it
    // is the blocking one.
    if (blocks && blocks->IsBlocked(name)) menu.Line(13, 316);
    else menu.Line(12, 315);
    if (admin) {
        menu.Separator();
        menu.Line(44, 1590);
        menu.Line(23, 389);
        menu.Line(24, 390);
        menu.Line(35, FormatMsg(MsgStr(713), data.CountChatBanLogs(id)));
        char line[kMenuPlayerLineMax + 1];
        // snprintf stops at 127 characters plus the terminator, so Line has nothing left to cut.
        std::snprintf(line, sizeof line, "%s : %d (GID) : %s", data.GetCharName(), id, name.c_str());
        menu.Line(34, line);
    }
    menu.Separator();
    if (dynamic_cast<const CPc*>(actor)) menu.Line(57, "[C-Code] : " + CClientData::MakeDisplayCode(actor->m_gid));
    menu.Finish();
}

}  // namespace

// Opens a menu only as the right button is released, with the left not held and neither Shift nor
// Alt down. The companion menu is tried first; a candidate that is not the player's own goes on to
// MenuOpenPlayer, which turns away classes that are no player job.
void CGameMode::OnRightClickActor(const ActorPickEntry* pick, int32_t flag) {
    if (ReplayPlaybackFlag || g_mouse.GetLBtn() == CMouse::kHeld) return;
    if (playerinput::ShiftHeld() || playerinput::AltHeld()) return;
    if (!pick || flag != 0 || g_mouse.GetRBtn() != CMouse::kReleased) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->GetWindow(kMenuStorageWnd)) return;
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (MenuIsCompanionCandidate(*pick) && MenuOpenCompanion(*this, *pick, *data)) return;
    MenuOpenPlayer(*this, *pick, *data);
}
