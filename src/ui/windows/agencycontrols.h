#pragma once
// The party finder's own controls: the two-state role toggle and the entry
// row that shows one party of the board.
#include <cstdint>
#include <string>

#include "contents/webservice/advenpartyinfo.h"
#include "ui/controls/uibutton.h"

// A role toggle: its on and off pictures swap with every click.
class UIJobSlotButton : public UIBitmapButton {
public:
    UIJobSlotButton(std::string onPicture, std::string offPicture)
        : m_onPicture(std::move(onPicture)), m_offPicture(std::move(offPicture)) {}
    void SetOn(int32_t value);
    // Reports the click as a button does, then turns over on every release.
    void OnLBtnUp(int32_t x, int32_t y) override;

    int32_t isOn = 0;

private:
    std::string m_onPicture, m_offPicture;
};

// One party of the board drawn over its row picture: level range, type,
// wanted roles, leader and memo. Its value is the row's index.
class UIPartyInfoWnd : public UIBitmapButton {
public:
    // The drawing state that shows the disabled picture.
    static constexpr int32_t kDisabledState = 3;
    void SetPartyInfo(const CAdvenPartyInfo& party);
    void Clear();
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // A whisper to the leader of another player's party.
    void OnRBtnUp(int32_t x, int32_t y) override;

    const CAdvenPartyInfo& GetParty() const { return m_party; }
    bool HasData() const { return m_hasData != 0; }
    const std::string& GetLevelText() const { return m_levelText; }

private:
    CAdvenPartyInfo m_party;
    std::string m_levelText, m_nameText, m_memoText;
    int32_t m_type = 0;
    uint8_t m_hasData = 0;
};

// The party finder windows' backgrounds, under the user-interface folder:
// the board, the registration and application windows, the join request.
inline constexpr const char* kAgencyListBackground = "UIadventurerAgency\\bg_agencyList.bmp";
inline constexpr const char* kAgencyRegisterBackground = "UIadventurerAgency\\bg_agency_register.bmp";
inline constexpr const char* kAgencyAdmitBackground = "UIadventurerAgency\\bg_agency_admit.bmp";

// The role pictures of the party finder, "UIadventurerAgency\" + stem + "_on.bmp" / "_off.bmp".
std::string AgencyRolePicture(size_t role, bool on);
