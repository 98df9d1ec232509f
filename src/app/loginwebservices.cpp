/*
 * Passes the steps of the login on to the settings managers, skipping a manager that does not
 * exist. Both loads name the world from g_login.serverName, so the server has to be chosen before
 * either is called, and a reset after a load drops what that load brought in.
 */
#include "app/loginwebservices.h"

#include <cstring>
#include <string>

#include "app/loginshared.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "contents/webservice/mcstoreinfobackup.h"

namespace {
std::string ChosenWorldName() {
    // The length is bounded by the field, so a name that fills all 21 bytes without a terminator
    // still gives 21 characters.
    return std::string(g_login.serverName, strnlen(g_login.serverName, sizeof g_login.serverName));
}
}  // namespace

void ResetWebServiceSettings() {
    if (CAccountLinkedUserDataMgr* account = InstanceCAccountLinkedUserDataMgr()) account->Init();
    if (CCharacterLinkedUserDataMgr* character = InstanceCCharacterLinkedUserDataMgr()) character->Init();
    if (CClientData* data = InstanceCClientData(); data && data->m_storeBackup) data->m_storeBackup->Init();
    if (g_guildMgr) g_guildMgr->ClearGuilds();
    if (CEmblemDataMgr* emblems = InstanceCEmblemDataMgr()) emblems->Init();
}

void LoadAccountSettings(uint32_t accountId) {
    if (CAccountLinkedUserDataMgr* account = InstanceCAccountLinkedUserDataMgr())
        account->Load(accountId, ChosenWorldName());
}

void LoadCharacterSettings(uint32_t accountId, uint32_t charId) {
    if (CCharacterLinkedUserDataMgr* character = InstanceCCharacterLinkedUserDataMgr())
        character->Load(accountId, charId, ChosenWorldName());
}
