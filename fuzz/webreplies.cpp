// Hands fuzzed bytes to the web services' reply readers as the reply of a
// completed work: the first byte picks the reader, the rest is the reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "contents/hotkey/userhotkeymgr.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "contents/webservice/webservicejson.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemodesetup.h"
#include "network/connection.h"

namespace {

// The managers start from nothing on each reply, as after a log-in.
template <class Manager>
Manager& Fresh() {
    Manager::DestroyInstance();
    Manager::CreateInstance();
    return *Manager::Instance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpGameModeManagers();
    if (size < 1) return 0;
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    Json::Value root;
    webservice::ParseReply(reply, root);
    Fresh<CWhisperBlockMgr>();
    Fresh<CUserHotkeyMgr>();
    switch (data[0] % 11) {
        case 0: Fresh<CAccountLinkedUserDataMgr>().OnLoaded(true, 2000001, "Halvern", reply); break;
        case 1: Fresh<CCharacterLinkedUserDataMgr>().OnLoaded(true, 2000001, 150003, "Halvern", reply); break;
        case 2: Fresh<CEmblemDataMgr>().OnUploaded(true, reply, 77); break;
        case 3: Fresh<CEmblemDataMgr>().OnDownloaded(true, 200, reply, 77, 3); break;
        case 4: CMCStoreInfoBackup().OnLoaded(true, reply); break;
        case 5: CMCStoreInfoBackup().OnSaved(true, reply, CMCStoreInfoBackup::kBuyingShop); break;
        case 6: Fresh<CAdventurerAgencyMgr>().OnPartyRegistered(true, reply); break;
        case 7: Fresh<CAdventurerAgencyMgr>().OnPartyListLoaded(true, reply); break;
        case 8: Fresh<CAdventurerAgencyMgr>().OnMyPartyLoaded(true, reply); break;
        case 9: Fresh<CAdventurerAgencyMgr>().OnRecruitingStopped(true, reply); break;
        default: Fresh<CAdventurerAgencyMgr>().OnPartyMasterChanged(true, reply); break;
    }
    // What the emblem download placed in front of the received bytes goes.
    DestroyCTevConnection();
    return 0;
}
