// What an actor shows besides its sprite: markers, cart, birds and emotions
// (display objects the game mode makes), the windows that follow it (chat
// balloon, title boards, gauges), the colour tint, the level aura and the
// messages that launch or remove one fixed effect.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actorrareparts.h"
#include "actor/gameactor.h"
#include "actor/mercenaryai.h"
#include "actor/msgeffect.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "gamemode/gamemode.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uititleboards.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

// Turns actor messages into things shown on or over the actor: OnAttachmentMessage picks the
// handler, and the handlers create, update or drop display objects, windows, tint and effects.
// Display objects go into m_attachedObjects and, where a later message must find them again, into
// a slot too; both are cleared when the object reports that it is gone. Windows belong to the
// window manager, so the fields here are plain pointers that are nulled whenever a window is
// handed back through PostDelete. Repeated show messages mostly find the slot or window filled and
// keep or update it.
constexpr uint32_t kAttachHiddenBits = (1u << 1) | (1u << 2);
constexpr uint32_t kAuraHiddenBits = (1u << 1) | (1u << 2) | (1u << 6);
constexpr uint16_t kCastEndPacket = 0x02F1;
constexpr int32_t kBalloonLineBytes = 35;
constexpr int64_t kOwnEmotionFirst = 93;
constexpr int64_t kSpecialEmotion = 34;

// Kind of the cart for each cart type: normal and baby.
constexpr int32_t kCartKinds[14][2] = {{21, 30}, {1, 25},  {16, 26}, {17, 27}, {18, 28}, {19, 29}, {45, 46},
                                       {47, 48}, {49, 50}, {51, 52}, {54, 55}, {56, 57}, {58, 59}, {65, 66}};

CGameMode* AttachGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

// Without a window manager the height counts as 480, which makes the scaling below one to one.
int32_t AttachScreenHeight() {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->GetScreenHeight() : 480;
}

// Offsets are written for a screen 480 high. At a height of 768 an offset of 110 becomes 110 * 768
// / 480 = 176; multiplying first keeps the integer division from losing the fraction early.
int32_t AttachScaleToScreenHeight(int32_t y) { return y * AttachScreenHeight() / 480; }

int32_t Low32(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace

// The height of an actor's head above its screen anchor per unit of
// projected scale, fixed at the first use.
int32_t ActorHeadHeightFactor() {
    // At a height of 768 this gives 768 * 81 / 480 = 129, the fraction dropped. Being static, it
    // does not follow a later change of the screen height.
    static const int32_t k = AttachScreenHeight() * 81 / 480;
    return k;
}

CGameActor::~CGameActor() {
    // The companions' scripts stop before the actor they drive goes.
    if (m_rareParts)
        for (auto& host : m_rareParts->aiHosts) host.reset();
    // Most actors never had a window over them: nothing to hand back.
    if (HasWindowsOver()) ReleaseAttachedWindows();
    // The world keeps the display objects: each lets its owner go (most of
    // them end with it) and no longer reports to this actor.
    if (!m_attachedObjects.empty()) {
        // The list is moved out before the loop, so an object that reports back while detaching
        // finds nothing in OnAttachmentGone and cannot erase from the vector being walked.
        const std::vector<CMsgEffect*> attached = std::move(m_attachedObjects);
        m_attachedObjects.clear();
        for (CMsgEffect* object : attached) object->SendMsg(nullptr, CMsgEffect::MSG_DETACH);
    }
    // Most actors never showed an emblem: no call for them.
    if (m_emblemWnd) HideEmblem();
}

void CGameActor::ReleaseAttachedWindows() {
    // The array holds copies of the pointers, so the fields have to be nulled one by one below.
    // That happens even without a window manager, and a second call then finds nothing to delete.
    UIWindow* owned[] = {m_balloon, m_chatRoomTitle, m_shopTitle, m_shopTitle2, m_castGauge, m_hpGauge,
                         m_wordDisplayWnd};
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows)
        for (UIWindow* window : owned)
            if (window) windows->PostDelete(window);
    m_balloon = nullptr;
    m_chatRoomTitle = nullptr;
    m_shopTitle = m_shopTitle2 = nullptr;
    m_castGauge = nullptr;
    m_hpGauge = nullptr;
    m_wordDisplayWnd = nullptr;
}

// A null object is ignored, so callers can pass on the result of a failed creation unchecked.
// Objects attached without a slot are known only through m_attachedObjects and stay there until
// they report gone or the actor is destroyed.
void CGameActor::AttachDisplayObject(CMsgEffect* object, CMsgEffect** slot) {
    if (!object) return;
    m_attachedObjects.push_back(object);
    object->SendMsg(this, CMsgEffect::MSG_ATTACH);
    if (slot) *slot = object;
}

void CGameActor::DetachDisplayObject(CMsgEffect*& slot) {
    if (!slot) return;
    CMsgEffect* object = slot;
    // The slot is emptied before the object is told to finish, so a new one can be shown at once
    // while the old one winds down. The object stays in m_attachedObjects until OnAttachmentGone
    // removes it.
    slot = nullptr;
    object->SendMsg(nullptr, CMsgEffect::MSG_FINISH);
}

void CGameActor::ClearDisplaySlot(const CGameObject* object) {
    // Each slot that can hold an attached object has to be listed here, or it would keep pointing
    // at an object that has gone. The object is only compared, and the search ends at the first
    // match.
    CMsgEffect** slots[] = {&m_cartSlot, &m_falconSlot, &m_markerA,  &m_markerB, &m_curseSlot,
                            &m_sleepSlot, &m_stunSlot,  &m_markerD,  &m_markerE, &m_markerC,
                            &m_specialEmotionSlot,      &m_cursorSlot, &m_markerF};
    for (CMsgEffect** slot : slots)
        if (*slot == object) {
            *slot = nullptr;
            return;
        }
}

void CGameActor::OnAttachmentGone(CGameObject* sender) {
    // Only objects in the list are handled, so a late or unknown sender changes nothing.
    const auto it = std::find(m_attachedObjects.begin(), m_attachedObjects.end(), sender);
    if (it == m_attachedObjects.end()) return;
    ClearDisplaySlot(sender);
    m_attachedObjects.erase(it);
}

void CGameActor::ShowMarker(int32_t kind, CMsgEffect** slot, int32_t displayFlag) {
    // A filled slot makes a repeated show do nothing. With a null slot each call makes another
    // marker, and several can be up at once.
    if (slot && *slot) return;
    CGameMode* mode = AttachGameMode();
    if (!mode) return;
    // A marker the game mode cannot make is skipped.
    AttachDisplayObject(mode->CreateMsgEffect(kind, m_pos, m_serverId, static_cast<uint8_t>(displayFlag != 0)), slot);
}

void CGameActor::ShowCart() {
    // Nothing is made while option bit 1 or 2 is set, or while the slot is taken, be it by a cart
    // or by what ShowWolf put there.
    if ((static_cast<uint32_t>(m_optionWord) & kAttachHiddenBits) != 0 || m_cartSlot) return;
    const int32_t job = GetDisplayJob();
    // Super novice jobs use row 0 whatever m_cartType says. For other jobs the type is the row:
    // type 3 on a baby job reads kCartKinds[3][1], which is 27. The range check below guards the
    // 14 rows.
    int32_t type = CClientData::IsAnySuperNoviceJob(job) ? 0 : m_cartType;
    if (type < 0 || type > 13) return;  // no cart of that type
    const int32_t baby = CClientData::IsBabyJob(job) ? 1 : 0;
    ShowMarker(kCartKinds[type][baby], &m_cartSlot, 1);
}

void CGameActor::ShowWolf() {
    // Shares m_cartSlot with ShowCart, so an actor shows one or the other, and the hide-cart
    // messages remove this one as well.
    if (m_cartSlot) return;
    const int32_t job = GetDisplayJob();
    int32_t kind = 0;
    if (job == 4056 || job == 4062 || job == 4084 || job == 4085)
        kind = 35;
    else if (job == 4098 || job == 4111)
        kind = 42;
    else
        return;
    ShowMarker(kind, &m_cartSlot, 1);
}

void CGameActor::ShowFalcon() {
    if (m_falconSlot) return;
    const int32_t job = GetDisplayJob();
    // Kind 14 serves every job not named in the switch.
    int32_t kind = 14;
    switch (job) {
    case 4012: kind = 23; break;
    case 4034: kind = 24; break;
    case 4050: kind = 32; break;
    case 4051: kind = 33; break;
    case 4052: kind = 34; break;
    case 4056:
    case 4062:
    case 4098: kind = 53; break;
    default: break;
    }
    ShowMarker(kind, &m_falconSlot, 1);
    // The slot is still null when there is no game mode or it could not make the object, hence the
    // test.
    if (m_falconSlot) m_falconSlot->SetMotionSpeed(6.0f);
}

void CGameActor::HideFalcon() {
    if (!m_falconSlot) return;
    CMsgEffect* object = m_falconSlot;
    object->SendMsg(nullptr, CMsgEffect::MSG_FINISH);
    object->m_drawFlag = 0;
    m_falconSlot = nullptr;
}

void CGameActor::ShowEmotion(int64_t emotion) {
    CGameMode* mode = AttachGameMode();
    if (!mode) return;
    // Emotions from 93 up are passed to the game mode as a message without the number, and nothing
    // is attached to this actor.
    if (emotion >= kOwnEmotionFirst) {
        mode->SendMsg(CGameMode::MSG_OWN_EMOTION);
        return;
    }
    // Emotion 34 has its own slot, so a second one is ignored while the first is up, and
    // ACTOR_MSG_DELETE_SPECIAL_EMOTION can find it. Other emotions get no slot and may overlap.
    if (emotion == kSpecialEmotion) {
        if (m_specialEmotionSlot) return;
        AttachDisplayObject(mode->MakeEmotionEffect(Low32(emotion), m_pos, m_serverId), &m_specialEmotionSlot);
        return;
    }
    AttachDisplayObject(mode->MakeEmotionEffect(Low32(emotion), m_pos, m_serverId), nullptr);
}

void CGameActor::ShowBalloon(const char* text, int64_t colour) {
    if (!text) return;
    // Item links and colour tags show as the chat window shows them.
    const std::string shown = CTagMgr::ReplaceNaviLink(UINewChatWnd::ConvertChatTagsIfOpen(text));
    // Text that is empty after conversion leaves a balloon already up unchanged, with its old
    // time.
    if (shown.empty()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // Taken anew for each text, because a balloon already up is reused rather than replaced.
    m_balloonTime = platform::timeGetTime();
    if (!m_balloon) {
        m_balloon = windows->AddBalloonAtBottom();
    }
    // The player's own words in the font the client data keeps for him.
    const CClientData* data = InstanceCClientData();
    // The condition groups as (IsWorldPlayer() && data), so the player also falls back to
    // m_fontNumber when there is no client data.
    const int32_t font = IsWorldPlayer() && data ? data->m_playerFont : m_fontNumber;
    m_balloon->m_style = static_cast<uint8_t>(font);
    m_balloon->SetText(shown, kBalloonLineBytes);
    // Colour 0 means no colour was given and leaves the balloon's present one.
    if (colour != 0) m_balloon->m_textColor = static_cast<uint32_t>(colour);
    // Measured after SetText, since the size can depend on the text; the centring below uses the
    // new width. With a width of 120 and the anchor at 400, the left edge lands at 340.
    m_balloonWidth = m_balloon->GetWidth();
    m_balloonHeight = m_balloon->GetHeight();
    m_balloon->Move(m_screenAnchorX - m_balloonWidth / 2, m_screenAnchorY - AttachScaleToScreenHeight(110));
}

void CGameActor::ShowChatRoomTitle(int64_t record) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (!m_chatRoomTitle) {
        auto title = std::make_unique<UIChatRoomTitle>();
        title->Create(140, 34);
        // The bare pointer is taken before the move hands ownership to the window manager;
        // afterwards title is empty. The shop titles and both gauges are set up in the same order.
        m_chatRoomTitle = title.get();
        windows->AddWindowAtBottom(std::move(title));
    }
    m_chatRoomTitle->SendMsg(nullptr, UIChatRoomTitle::MSG_SET_TITLE, static_cast<intptr_t>(record), m_fontNumber);
    // 70 is half the width of 140 given to Create, which centres the board on the anchor.
    m_chatRoomTitle->Move(m_screenAnchorX - 70, m_screenAnchorY - AttachScaleToScreenHeight(110));
}

void CGameActor::ShowShopTitle(const char* text, bool second) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // A reference to the chosen field, so the code below creates and updates either board without
    // repeating itself.
    UIMerchantShopTitle*& field = second ? m_shopTitle2 : m_shopTitle;
    if (!field) {
        auto title = std::make_unique<UIMerchantShopTitle>(second ? 1 : 0);
        title->Create(140, 34);
        field = title.get();
        windows->AddWindowAtBottom(std::move(title));
    }
    field->SendMsg(nullptr, UIMerchantShopTitle::MSG_SET_TITLE, reinterpret_cast<intptr_t>(text), m_fontNumber);
    field->SendMsg(nullptr, UIMerchantShopTitle::MSG_SET_OWNER, m_serverId);
    field->Move(m_screenAnchorX - 70, m_screenAnchorY - AttachScaleToScreenHeight(110));
    // The player switched the shop boards off: a new board waits hidden
    // until the switch shows them all again.
    if (!windows->AreShopTitlesShown()) field->SetShow(0);
}

void CGameActor::ShowCastGauge(int64_t castTime) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A gauge already up is kept and only its times restart. The times are set even when no gauge
    // could be made.
    if (!m_castGauge && windows) {
        auto gauge = std::make_unique<UIRechargeGage>();
        gauge->Create(60, 6);
        // Centres the 60 wide gauge and lifts it to the head: with a factor of 81, a scale of 1.0
        // and the anchor at y 300 it sits at 219. A larger projected scale raises it further.
        gauge->Move(m_screenAnchorX - 30,
                    static_cast<int32_t>(static_cast<float>(m_screenAnchorY) -
                                         m_projectedScale * static_cast<float>(ActorHeadHeightFactor())));
        m_castGauge = gauge.get();
        windows->AddWindowAtBottom(std::move(gauge));
    }
    const uint32_t now = platform::timeGetTime();
    m_castBeginTime = now;
    // The sum is unsigned and may wrap with the millisecond clock: a start of 4294967040 plus 1000
    // gives 744. The unsigned difference of the two times is still 1000.
    m_castEndTime = now + static_cast<uint32_t>(castTime);
}

void CGameActor::HideCastGauge() {
    // With no gauge up nothing is sent and m_castNotify keeps its value, so a repeated hide cannot
    // send the packet twice.
    if (!m_castGauge) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_castGauge);
    m_castGauge = nullptr;
    if (!IsWorldPlayer()) return;
    if (m_castNotify) {
        // Low byte first, so 0x02F1 goes out as F1 02 whatever the byte order of the machine. Only
        // the player's own actor gets this far.
        uint8_t packet[2] = {static_cast<uint8_t>(kCastEndPacket & 0xFF), static_cast<uint8_t>(kCastEndPacket >> 8)};
        InstanceCTevConnection().SendPacket(static_cast<int>(sizeof packet), packet);
    }
    m_castNotify = 0;
}

void CGameActor::SetHpGauge(int64_t hp, int64_t maxHp, int64_t rebuild) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Nulls the field even without a window manager, so the code after it can rely on the field to
    // tell whether a gauge is needed.
    const auto drop = [this, windows] {
        if (m_hpGauge && windows) windows->PostDelete(m_hpGauge);
        m_hpGauge = nullptr;
    };
    // A value of -1 in either number asks for the gauge to be removed.
    if (hp == -1 || maxHp == -1) {
        drop();
        return;
    }
    // Dropping the old gauge here makes the next test build a new one in the same call; any other
    // rebuild value reuses the gauge.
    if (rebuild == 1 && m_hpGauge) drop();
    if (!m_hpGauge) {
        if (!windows) return;
        auto gauge = std::make_unique<UIMonsterGage>();
        gauge->Create(60, 5);
        m_hpGauge = gauge.get();
        windows->AddWindowAtBottom(std::move(gauge));
    }
    m_hpGauge->SetValue(Low32(hp), Low32(maxHp));
    // Below the anchor, with the distance scaled twice, by screen height and by projection. At a
    // height of 768 the 12 becomes 19; with a scale of 1.5 and the anchor at y 300 the gauge lands
    // at 328.
    m_hpGauge->Move(m_screenAnchorX - m_hpGauge->GetWidth() / 2,
                    static_cast<int32_t>(static_cast<float>(m_screenAnchorY) +
                                         static_cast<float>(AttachScaleToScreenHeight(12)) * m_projectedScale));
}

void CGameActor::Tint(int64_t red, int64_t green, int64_t blue) {
    m_colorLocked = 1;
    // Four zero bytes mean that nothing is saved yet. A second tint before the end message
    // therefore keeps the colour from before the first one instead of saving the tint. A colour of
    // 0xFF804020 is saved as 255, 128, 64, 32.
    if (m_savedColor[0] == 0 && m_savedColor[1] == 0 && m_savedColor[2] == 0 && m_savedColor[3] == 0) {
        m_savedColor[0] = static_cast<uint8_t>(m_color >> 24);
        m_savedColor[1] = static_cast<uint8_t>(m_color >> 16);
        m_savedColor[2] = static_cast<uint8_t>(m_color >> 8);
        m_savedColor[3] = static_cast<uint8_t>(m_color);
    }
    // Only the low byte of each part counts, so 256 becomes 0.
    const auto r = static_cast<uint8_t>(red), g = static_cast<uint8_t>(green), b = static_cast<uint8_t>(blue);
    m_tintColor[0] = 255;
    m_tintColor[1] = r;
    m_tintColor[2] = g;
    m_tintColor[3] = b;
    // Packed as alpha, red, green, blue from the top byte down, with alpha always full: 255, 128,
    // 0 gives 0xFFFF8000.
    m_color = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

void CGameActor::LaunchOrCreate(int32_t effectId, bool viaManager) {
    CEffectMgr* manager = viaManager ? InstanceCEffectMgr() : nullptr;
    // The actor launches the effect itself when the manager was not asked for, does not exist or
    // reports failure, so only one of the two ways takes effect.
    if (manager && manager->CreateEffect(m_serverId, effectId, m_pos.x, m_pos.y, m_pos.z)) return;
    LaunchEffect(effectId, C3dVector{}, 0.0f);
}

void CGameActor::LevelAura(int64_t message) {
    // Set before any of the tests, so it stays 1 even when no aura is launched now.
    m_auraPending = 1;
    const CClientData* data = InstanceCClientData();
    const int32_t cap = data ? data->Tables().levelCaps.baseLevel : 0;
    // Both sides are cut to one byte because m_auraShown stores only that. A cap of 175 becomes
    // -81 on both sides and still matches, so a repeated message does not stack a second aura.
    if (static_cast<int8_t>(m_auraShown) == static_cast<int8_t>(cap)) return;
    // Leaves before m_auraShown is written, so a later message can still bring the aura up once
    // bits 1, 2 and 6 are clear.
    if ((static_cast<uint32_t>(m_optionWord) & kAuraHiddenBits) != 0) return;
    const int32_t job = GetDisplayJob();
    // These job ranges are refused for the plain aura message only; the other three messages skip
    // this test.
    if (message == ACTOR_MSG_LEVEL_AURA &&
        (IsMonsterJob(job) || (job >= 1324 && job <= 1363) || (job >= 1938 && job <= 1955) || job == 1732))
        return;
    m_auraShown = static_cast<uint8_t>(cap);
    int32_t first = 0, second = 0;
    switch (message) {
    case ACTOR_MSG_LEVEL_AURA:
        // Jobs from 1638 to 4000 are turned away unless one of the baby, super novice or homun
        // tests accepts them; jobs below 1638 or above 4000 go on.
        if (!CClientData::IsBabyJob(job) && job <= 4000 && !CClientData::IsSuperNoviceJob(job) &&
            !CClientData::IsHomunJob(job) && job >= 1638)
            return;
        first = 200;
        second = 976;
        break;
    case ACTOR_MSG_LEVEL_AURA_146:
        first = CClientData::IsHomunJob(job) ? 978 : 1022;
        second = CClientData::IsHomunJob(job) ? 979 : 1023;
        break;
    case ACTOR_MSG_LEVEL_AURA_147:
        first = 978;
        second = 979;
        break;
    // OnAttachmentMessage passes four messages here, so this branch serves
    // ACTOR_MSG_LEVEL_AURA_150.
    default:
        first = 1226;
        second = 1227;
        break;
    }
    // With the "/aura" switch on the effect manager makes both effects for
    // the actor's id; with it off the actor launches them on itself.
    const CGameMode* mode = AttachGameMode();
    // Without a game mode the switch counts as off.
    const bool viaManager = mode && mode->m_aura == 1;
    LaunchOrCreate(first, viaManager);
    LaunchOrCreate(second, viaManager);
}

// Returns true for each message it knows, even if there was nothing to do, and false for the rest
// so the caller can tell they were not handled. The meaning of the arguments depends on the
// message: arg1 can be a number, a time or a text pointer carried as an integer.
bool CGameActor::OnAttachmentMessage(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2,
                                     int64_t arg3) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Generic because the window fields have different types. It takes the field by reference and
    // nulls it, so the next show message builds a new window.
    const auto postDelete = [windows](auto*& field) {
        if (field && windows) windows->PostDelete(field);
        field = nullptr;
    };
    switch (message) {
    case ACTOR_MSG_ATTACHMENT_GONE: OnAttachmentGone(sender); return true;
    case ACTOR_MSG_SHOW_MARKER: ShowMarker(2, &m_markerA, 1); return true;
    case ACTOR_MSG_HIDE_MARKER: DetachDisplayObject(m_markerA); return true;
    case ACTOR_MSG_SHOW_MARKER_58: ShowMarker(3, &m_markerB, EffectDisplayGate() ? 1 : 0); return true;
    case ACTOR_MSG_HIDE_MARKER_59:
    case ACTOR_MSG_HIDE_MARKER_107: DetachDisplayObject(m_markerB); return true;
    // Shown without a slot, so no hide message here can reach it; the same goes for the other
    // markers passed with nullptr.
    case ACTOR_MSG_SHOW_MARKER_62: ShowMarker(4, nullptr, EffectDisplayGate() ? 1 : 0); return true;
    case ACTOR_MSG_SHOW_MARKER_63: ShowMarker(5, nullptr, 1); return true;
    case ACTOR_MSG_SHOW_MARKER_67: ShowMarker(6, &m_curseSlot, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_68: DetachDisplayObject(m_curseSlot); return true;
    case ACTOR_MSG_SHOW_MARKER_69:
        // ShowMarker would skip a filled slot by itself, but SetState below would still run and
        // start state 10 again.
        if (m_sleepSlot) return true;
        ShowMarker(7, &m_sleepSlot, 1);
        SetState(10, 1);
        return true;
    case ACTOR_MSG_HIDE_MARKER_70:
        // Without the marker the state is left alone, so a stray hide message cannot push the
        // actor out of whatever it is doing.
        if (!m_sleepSlot) return true;
        DetachDisplayObject(m_sleepSlot);
        SetState(m_prevRestState, 1);
        return true;
    case ACTOR_MSG_SHOW_MARKER_71: ShowMarker(8, &m_stunSlot, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_72: DetachDisplayObject(m_stunSlot); return true;
    case ACTOR_MSG_SHOW_MARKER_73: ShowMarker(9, &m_markerC, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_74: DetachDisplayObject(m_markerC); return true;
    case ACTOR_MSG_SHOW_MARKER_75: ShowMarker(10, &m_markerD, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_76: DetachDisplayObject(m_markerD); return true;
    case ACTOR_MSG_SHOW_MARKER_78: ShowMarker(11, &m_markerE, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_79: DetachDisplayObject(m_markerE); return true;
    case ACTOR_MSG_SHOW_MARKER_92: ShowMarker(12, nullptr, 1); return true;
    case ACTOR_MSG_SHOW_MARKER_95: ShowMarker(13, nullptr, 1); return true;
    case ACTOR_MSG_SHOW_MARKER_131: ShowMarker(22, nullptr, 1); return true;
    case ACTOR_MSG_SHOW_MARKER_134: ShowMarker(31, &m_cursorSlot, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_135: DetachDisplayObject(m_cursorSlot); return true;
    case ACTOR_MSG_SHOW_MARKER_152: ShowMarker(67, &m_markerF, 1); return true;
    case ACTOR_MSG_HIDE_MARKER_153: DetachDisplayObject(m_markerF); return true;
    case ACTOR_MSG_SHOW_CART: ShowCart(); return true;
    case ACTOR_MSG_HIDE_CART:
    case ACTOR_MSG_HIDE_CART_138: DetachDisplayObject(m_cartSlot); return true;
    case ACTOR_MSG_SHOW_WOLF: ShowWolf(); return true;
    case ACTOR_MSG_SHOW_FALCON: ShowFalcon(); return true;
    case ACTOR_MSG_HIDE_FALCON: HideFalcon(); return true;
    case ACTOR_MSG_EMOTION: ShowEmotion(arg1); return true;
    case ACTOR_MSG_DELETE_SPECIAL_EMOTION:
        if (m_specialEmotionSlot) {
            // Taken out of the world directly, unlike the other slots, whose objects are asked to
            // finish.
            if (CWorld* world = CurrentWorld()) world->RemoveGameObject(m_specialEmotionSlot);
            m_specialEmotionSlot = nullptr;
        }
        return true;
    case ACTOR_MSG_CHAT_BALLOON: ShowBalloon(reinterpret_cast<const char*>(static_cast<intptr_t>(arg1)), arg2); return true;
    case ACTOR_MSG_SHOW_CHAT_ROOM_TITLE: ShowChatRoomTitle(arg1); return true;
    case ACTOR_MSG_HIDE_CHAT_ROOM_TITLE: postDelete(m_chatRoomTitle); return true;
    case ACTOR_MSG_SHOW_SHOP_TITLE:
    case ACTOR_MSG_SHOW_SHOP_TITLE2:
        ShowShopTitle(reinterpret_cast<const char*>(static_cast<intptr_t>(arg1)), message == ACTOR_MSG_SHOW_SHOP_TITLE2);
        return true;
    case ACTOR_MSG_HIDE_SHOP_TITLE: postDelete(m_shopTitle); return true;
    case ACTOR_MSG_HIDE_SHOP_TITLE2: postDelete(m_shopTitle2); return true;
    case ACTOR_MSG_SHOW_CAST_GAUGE: ShowCastGauge(arg1); return true;
    case ACTOR_MSG_HIDE_CAST_GAUGE: HideCastGauge(); return true;
    case ACTOR_MSG_HP_GAUGE: SetHpGauge(arg1, arg2, arg3); return true;
    case ACTOR_MSG_TINT: Tint(arg1, arg2, arg3); return true;
    case ACTOR_MSG_END_TINT:
        // Zeroes mark the saved colour as empty, so the next Tint saves the colour current at that
        // time. m_color is not written here.
        std::fill(std::begin(m_savedColor), std::end(m_savedColor), uint8_t{0});
        m_colorLocked = 0;
        return true;
    case ACTOR_MSG_LEVEL_AURA:
    case ACTOR_MSG_LEVEL_AURA_146:
    case ACTOR_MSG_LEVEL_AURA_147:
    case ACTOR_MSG_LEVEL_AURA_150: LevelAura(message); return true;
    case ACTOR_MSG_LAUNCH_EFFECT_7: LaunchEffect(7, C3dVector{}, 0.0f); return true;
    case ACTOR_MSG_LAUNCH_EFFECT_68: LaunchEffect(68, C3dVector{}, 0.0f); return true;
    case ACTOR_MSG_LAUNCH_EFFECT_336: LaunchEffect(336, C3dVector{}, 0.0f); return true;
    case ACTOR_MSG_LAUNCH_EFFECT_790: LaunchEffect(790, C3dVector{}, 0.0f); return true;
    case ACTOR_MSG_REMOVE_EFFECT_790: SendMsg(nullptr, EFFECT_MSG_REMOVE, 790); return true;
    default: return false;
    }
}
