#pragma once
// The adventurer agency: the party finder's board on the web service. It
// asks for list pages, searches and the player's own entry, publishes and
// withdraws the player's party, keeps the last list and whether the player's
// party is on the board, and hands every outcome to the board window or the
// chat.
#include <cstdint>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "contents/webservice/advenpartyinfo.h"

namespace Json {
class Value;
}

class CAdventurerAgencyMgr : public CSingleton<CAdventurerAgencyMgr> {
public:
    enum class Operation { Register, List, Search, Withdraw, MyParty, Change };
    // The service address of an operation (empty for a server type without
    // a web service: the request then fails in transport).
    static std::string GetURL(Operation operation);

    const std::vector<CAdvenPartyInfo>& GetPartyList() const { return m_partyList; }
    bool IsRecruiting() const { return m_recruiting; }
    uint32_t GetStopTarget() const { return m_stopTarget; }

    void LoadPartyList(int32_t page);
    void SearchPartyList(const CAdvenPartyInfo& conditions, int32_t page);
    void LoadMyParty();
    void RegisterParty(const CAdvenPartyInfo& party);
    // Withdraws the player's own entry; nothing while it is not on the board.
    void StopRecruiting();
    // Withdraws the entry of the party led by the account.
    void StopRecruitingOf(uint32_t accountId);
    void ChangePartyMaster(uint32_t accountId, uint32_t charId, const std::string& charName);

    // The works' completions (main thread).
    void OnPartyRegistered(bool result, const std::string& reply);
    void OnPartyListLoaded(bool result, const std::string& reply);
    void OnMyPartyLoaded(bool result, const std::string& reply);
    void OnRecruitingStopped(bool result, const std::string& reply);
    void OnPartyMasterChanged(bool result, const std::string& reply);

    // One entry of a reply; false when a member has a type that does not
    // convert (the reply is then ignored as a whole).
    static bool ReadPartyInfo(const Json::Value& entry, CAdvenPartyInfo& out);
    // Replaces the list with the entries of "data"; false as above (the list
    // is then left as it was).
    bool ReadPartyList(const Json::Value& data);

private:
    friend class CSingleton<CAdventurerAgencyMgr>;
    CAdventurerAgencyMgr() = default;

    void RequestStop(uint32_t masterAccountId);

    bool m_recruiting = false;
    uint32_t m_stopTarget = 0;
    std::vector<CAdvenPartyInfo> m_partyList;
};

inline CAdventurerAgencyMgr* InstanceCAdventurerAgencyMgr() { return CAdventurerAgencyMgr::Instance(); }
