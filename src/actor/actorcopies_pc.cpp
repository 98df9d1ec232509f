// The copies of a player character: made from the character's looks without
// its headgear, tinted and faded by messages, and drawn as the character
// draws itself.
#include "3dlib/world.h"
#include "actor/actorcopies.h"
#include "actor/actorcopybasics.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "platform/clock.h"

namespace {

constexpr uint32_t kCopyPulseFlag = 0x10;
constexpr int16_t kCopyPulseStep = 45;
constexpr int32_t kAdminLanguage = 4;

// The source actor as the world still knows it; null once it has gone.
const CPc* LiveSource(const CPc* source, int32_t sourceId) {
    CWorld* world = CurrentWorld();
    if (!world || !source) return nullptr;
    if (reinterpret_cast<const CPc*>(world->m_player) == source) return source;
    const CGameActor* actor = world->GetGameActorByAID(static_cast<uint32_t>(sourceId));
    return actor == source ? source : nullptr;
}

// The administrator copies other players do not see under the language of
// type 4.
bool HiddenAdminCopy(int32_t aid) {
    if (g_languageType != kAdminLanguage || !IsAdminAid(aid)) return false;
    CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
    return !player || player->m_serverId != aid;
}

}  // namespace

CPcCopy::CPcCopy(CPc& source) : m_source(&source) {
    actorcopy::TakeIdentity(source, *this);
    m_altForm = source.m_altForm;
    m_specialCostume = source.m_specialCostume;
    // The job loads the body of the display job; the layer files below
    // replace it with the character's own.
    SetJob(source.GetDisplayJob());
    actorcopy::TakeStance(source, *this);
    if (source.GetActRes()) SetActName(source.GetActName());
    m_headPalette = source.m_headPalette;
    m_headPaletteName = source.GetHeadPaletteName();
    m_usePaletteName = source.m_usePaletteName;
    m_paletteName = source.m_paletteName;
    m_singleSprite = source.m_singleSprite;
    LayerNames names;
    source.GetLayerActNames(names);
    SetLayerActs(names);
    source.GetLayerSprNames(names);
    SetLayerSprs(names);
    m_imfName = source.m_imfName;
    SetGuildId(source.GetGuildId());
    m_serverId = source.m_serverId;
    // Copies never show headgear, nor the garment (also when worn as one).
    m_garmentId = 0;
    m_helmRobe = 0;
    for (const PcLayer layer : {PcLayer::AccessoryBottom, PcLayer::AccessoryTop, PcLayer::AccessoryMid,
                                PcLayer::HelmRobe}) {
        SetLayerAct(static_cast<int32_t>(layer), "");
        SetLayerSpr(static_cast<int32_t>(layer), "");
    }
    m_startTime = platform::timeGetTime();
}

void CPcCopy::Tint(int32_t red, int32_t green, int32_t blue) { m_color = actorcopy::TintColour(red, green, blue); }

void CPcCopy::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    const auto tint = [this](int32_t red, int32_t green, int32_t blue) { Tint(red, green, blue); };
    if (!actorcopy::TakeFadingCopyMessage(*this, message, arg1, arg2, arg3, tint))
        CPc::SendMsg(sender, message, arg1, arg2, arg3, arg4);
}

void CPcCopy::FollowSourcePulse() {
    const CPc* source = LiveSource(m_source, m_serverId);
    if (!source) m_source = nullptr;
    if (source && (source->m_renderFlags & kCopyPulseFlag)) {
        m_renderFlags = kCopyPulseFlag;
        m_effectStep = kCopyPulseStep;
    }
}

void CPcCopy::RenderCopy(const C3dMatrix& viewMatrix, int32_t drawMode, uint8_t drawSubMode, bool shadow) {
    if ((static_cast<uint32_t>(m_optionWord) & actorcopy::kHiddenOptionBits) != 0 || !m_isVisible) {
        ProjectAnchor(viewMatrix);
        return;
    }
    if (shadow) {
        if (HiddenAdminCopy(m_serverId)) {
            ProjectAnchor(viewMatrix);
            return;
        }
        if (m_state != 3 && m_state != 6) RenderShadow(viewMatrix, m_scale);
        if (IsSpecialAid(m_serverId)) {
            RenderBodyOnly(viewMatrix);
            return;
        }
        if (m_singleSprite) {
            RenderBody(viewMatrix, false);
            return;
        }
    }
    RenderLayers(viewMatrix, drawMode, drawSubMode);
}

bool CBlurPC::OnProcess() {
    FollowSourcePulse();
    if (m_color < m_fadeStep) return false;
    m_color -= m_fadeStep;
    return true;
}

void CBlurPC::Render(const C3dMatrix& viewMatrix) { RenderCopy(viewMatrix, 1, 2, true); }

CHalluPC::CHalluPC(CPc& source) : CPcCopy(source) {
    // The body of the source's style; the copy keeps the source's scale.
    const float scale = m_scale;
    SetBodyStyle(source.m_bodyStyle, 1);
    m_scale = scale;
}

bool CHalluPC::OnProcess() {
    FollowSourcePulse();
    return actorcopy::StepHallucination(*this, m_counter, m_fadeStep);
}

void CHalluPC::Render(const C3dMatrix& viewMatrix) { RenderCopy(viewMatrix, 1, 0, true); }

bool CHalluPC2::OnProcess() {
    FollowSourcePulse();
    ++m_counter;
    if (m_color < m_fadeStep) return false;
    m_color -= m_fadeStep;
    return true;
}

void CHalluPC2::Render(const C3dMatrix& viewMatrix) { RenderCopy(viewMatrix, 1, 1, false); }

void CHalluPC2::Tint(int32_t, int32_t, int32_t) { CPcCopy::Tint(255, 55, 55); }
