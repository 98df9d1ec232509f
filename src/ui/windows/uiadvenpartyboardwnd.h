#pragma once
// The party finder's board (window 324), in the least form the agency's
// replies need: the rows of the last list, the page count, the player's own
// entry with its recruiting state, the refresh command (page 1, and the own
// entry for a party leader) and the stop-recruiting command. Its controls
// and drawing come with the board itself (kept here in its header until
// then).
#include <cstdint>
#include <vector>

#include "clientdata/clientdata.h"
#include "contents/webservice/advenpartyinfo.h"
#include "contents/webservice/adventureragencymgr.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiframewnd.h"

class UIAdvenPartyBoardWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 324;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    // The agency's list changed: the rows are built again from it.
    static constexpr int32_t kRebuildRowsMsg = 60;
    static constexpr int32_t kStopRecruitingButton = 394;
    static constexpr int32_t kRefreshButton = 399;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override {
        CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
        if (message == kRebuildRowsMsg) {
            m_rows = agency ? agency->GetPartyList() : std::vector<CAdvenPartyInfo>();
            Invalidate();
            return 0;
        }
        if (message == kCommandMsg && wparam == kRefreshButton) {
            Refresh(1);
            return 0;
        }
        if (message == kCommandMsg && wparam == kStopRecruitingButton) {
            if (agency) agency->StopRecruiting();
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }

    // Asks for the page and, for a party leader, the player's own entry.
    void Refresh(int32_t page) {
        CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
        if (!agency) return;
        agency->LoadPartyList(page);
        const CClientData* data = InstanceCClientData();
        if (data && data->m_partyValue != 0) agency->LoadMyParty();
    }
    void SetPageCount(int32_t pages) { m_pageCount = pages; }
    int32_t GetPageCount() const { return m_pageCount; }
    void SetRecruiting(bool on) { m_recruiting = on; }
    bool IsRecruiting() const { return m_recruiting; }
    void ShowMyParty(const CAdvenPartyInfo& entry) {
        m_myParty = entry;
        m_recruiting = true;
        m_stopEnabled = true;
        Invalidate();
    }
    const CAdvenPartyInfo& GetMyParty() const { return m_myParty; }
    void EnableStopButton(bool on) { m_stopEnabled = on; }
    bool IsStopButtonEnabled() const { return m_stopEnabled; }
    const std::vector<CAdvenPartyInfo>& GetRows() const { return m_rows; }

private:
    std::vector<CAdvenPartyInfo> m_rows;
    CAdvenPartyInfo m_myParty;
    int32_t m_pageCount = 1;
    bool m_recruiting = false;
    bool m_stopEnabled = false;
};
