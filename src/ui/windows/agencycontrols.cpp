/*
 * Builds the party finder's role toggles and board rows. A row is filled by SetPartyInfo, which
 * copies the party and prepares its texts, and is then painted by OnDraw from those copies until
 * Clear empties it. Both the toggle and the row drive the bitmap button they derive from through
 * its state and picture names.
 */
#include "ui/windows/agencycontrols.h"

#include <array>

#include "ui/controls/controlservices.h"
#include "ui/windows/uiadvenpartyboardwnd.h"
#include "ui/windows/uiapplyforpartywnd.h"

namespace {

// The order is shared with the role flags in OnDraw: defence, healing, attack, support.
constexpr std::array<const char*, 4> kAgencyRoleStems = {"btn_job_def", "btn_job_heal", "btn_job_atk", "btn_job_buf"};
constexpr std::array<int32_t, 4> kRowRoleX = {109, 127, 145, 163};
constexpr int32_t kRowTextY = 5, kRowRoleY = 3, kRowNameWidth = 119;
constexpr uint32_t kRowTextColour = 0x000000, kRowTransparent = 0xFFFF00FF;

}  // namespace

// A role past the table takes the first stem, so the lookup stays in range; role 1 switched on
// gives btn_job_heal_on.bmp.
std::string AgencyRolePicture(size_t role, bool on) {
    const char* stem = kAgencyRoleStems[role < kAgencyRoleStems.size() ? role : 0];
    return controls::UIPath((std::string("UIadventurerAgency\\") + stem + (on ? "_on.bmp" : "_off.bmp")).c_str());
}

// The constructor only stores the two names, so this call is what hands them to the button. While
// held down, the toggle shows the opposite picture, the state a release would bring.
void UIJobSlotButton::SetOn(int32_t value) {
    isOn = value != 0 ? 1 : 0;
    m_state = STATE_NORMAL;
    const std::string& shown = isOn ? m_onPicture : m_offPicture;
    const std::string& pressed = isOn ? m_offPicture : m_onPicture;
    SetBitmapName(shown.c_str(), BITMAP_NORMAL);
    SetBitmapName(shown.c_str(), BITMAP_OVER);
    SetBitmapName(pressed.c_str(), BITMAP_PRESSED);
    Invalidate();
}

void UIJobSlotButton::OnLBtnUp(int32_t x, int32_t y) {
    UIBitmapButton::OnLBtnUp(x, y);
    // Every release turns the toggle over, also one that the button itself
    // does not report (released off it): the windows read `isOn` itself.
    SetOn(isOn ? 0 : 1);
}

void UIPartyInfoWnd::SetPartyInfo(const CAdvenPartyInfo& party) {
    m_party = party;
    // Both bounds are printed whole, however large the service sent them.
    m_levelText = std::to_string(party.MinLV) + "~" + std::to_string(party.MaxLV);
    m_memoText = party.Memo;
    m_nameText = party.CharName;
    m_type = party.Type;
    m_disabled = false;
    m_hasData = 1;
}

// Disabling the row as well makes OnLBtnUp and OnRBtnUp ignore it.
void UIPartyInfoWnd::Clear() {
    m_hasData = 0;
    m_party = CAdvenPartyInfo();
    m_levelText.clear();
    m_nameText.clear();
    m_memoText.clear();
    m_type = 0;
    m_disabled = true;
    Invalidate();
}

void UIPartyInfoWnd::OnDraw() {
    // Clearing comes before the data check, so an emptied row leaves no old text behind.
    ClearDC(kRowTransparent);
    if (!m_hasData) return;
    if (m_state == kDisabledState && !m_bitmaps[BITMAP_DISABLED].empty())
        DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmaps[BITMAP_DISABLED]), false);
    else
        UIBitmapButton::OnDraw();
    TextOut(11, kRowTextY, m_levelText.c_str(), 0, 0, 12, kRowTextColour);
    TextOut(64, kRowTextY, GetPartyTypeName(m_type), 0, 0, 12, kRowTextColour);
    // Must follow the order of kAgencyRoleStems, since the index picks both flag and picture.
    const bool roles[4] = {m_party.Tanker, m_party.Healer, m_party.Dealer, m_party.Assist};
    for (size_t i = 0; i < kRowRoleX.size(); ++i)
        DrawBitmap(kRowRoleX[i], kRowRoleY, controls::LoadUIBitmap(AgencyRolePicture(i, roles[i])), true);
    // Cut to 119 pixels, the name ends by 192 + 119 = 311, short of the memo at 315.
    TextOut(192, kRowTextY, FitStringToWidth(m_nameText.c_str(), kRowNameWidth).c_str(), 0, 0, 12, kRowTextColour);
    TextOut(315, kRowTextY, m_memoText.c_str(), 0, 0, 12, kRowTextColour);
}

void UIPartyInfoWnd::OnLBtnUp(int32_t x, int32_t y) {
    if (m_disabled) return;
    UIBitmapButton::OnLBtnUp(x, y);
}

void UIPartyInfoWnd::OnRBtnUp(int32_t, int32_t) {
    if (m_disabled || !m_hasData) return;
    WhisperToPartyLeader(m_party);
}
