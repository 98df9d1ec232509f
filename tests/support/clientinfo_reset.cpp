/*
 * Resets the configuration globals one by one, then the file manager's own setting. Each is named
 * by hand, so a setting that is not listed here keeps its value from one test to the next.
 */
#include "support/clientinfo_reset.h"

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/xmlnode.h"
#include "ui/languagemakers.h"

void ResetClientInfoSettings() {
    g_clientInfo.Clear();
    g_serviceType = kServiceKorea;
    g_serverType = kServerTest;
    g_loginAddress = g_loginPort = g_domain = g_registrationWeb = "";
    g_clientVersion = 0;
    g_secondAddress = "127.0.0.1";
    g_secondPort = 6950;
    g_adminAids.clear();
    g_yellowAids.clear();
    g_privilegeAids[0] = 1900101;
    g_privilegeAids[1] = 1900102;
    g_privilegeAids[2] = 1900103;
    g_privilegeAids[3] = 1900104;
    g_hideAccountList = g_passwordEncrypt = g_passwordEncrypt2 = g_readFolder = false;
    // Ending the text at its first character empties the buffer; the bytes behind it stay.
    g_homePage[0] = '\0';
    g_loadingScreens.clear();
    g_language = nullptr;
    InstallLanguageMakers();
    g_languageType = g_codePage = 0;
    g_charsetTag = g_nameTextLayout = g_nameTextBold = false;
    g_nameFontSize = 12;
    g_loginBackgroundVariant = 0;
    g_eulaFileName = g_registryKey = g_programName = "";
    g_clientInfoRead = false;
    g_launchTag[0] = '\0';
    g_customClientInfo = false;
    // The file manager is told separately, because clearing g_readFolder above only assigns the
    // global.
    CFileMgr::Instance().SetReadFolder(false);
}
