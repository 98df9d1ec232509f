#pragma once
// The client configuration: "sclientinfo.xml" (or the file named after
// "/account:"), "etcinfo.txt" and the user agreement, read once at start-up
// and partly again when the player picks a server. The results are the
// process-wide settings below, read across the client.
#include <cstdint>
#include <string>
#include <vector>

class CLanguage;
class CXmlNode;

// Services (g_serviceType) by number.
enum ServiceType : int32_t {
    kServiceKorea = 0,
    kServiceAmerica = 1,
    kServiceJapan = 2,
    kServiceChina = 3,
    kServiceTaiwan = 4,
    kServiceThai = 5,
    kServiceIndonesia = 6,
    kServicePhilippine = 7,
    kServiceMalaysia = 8,
    kServiceSingapore = 9,
    kServiceGermany = 10,
    kServiceIndia = 11,
    kServiceBrazil = 12,
    kServiceAustralia = 13,
    kServiceRussia = 14,
    kServiceVietnam = 15,
    kServiceNone = 16,
    kServiceChile = 17,
    kServiceFrance = 18,
    kServiceUae = 19,
    kServiceEu = 20,
};

// Server types (g_serverType).
enum ServerType : int32_t { kServerPrimary = 0, kServerTest = 1, kServerLocal = 2, kServerType3 = 3, kServerPk = 5 };

extern CXmlNode g_clientInfo;

extern int32_t g_serviceType;
extern int32_t g_serverType;
extern const char* g_loginAddress;
extern const char* g_loginPort;
extern const char* g_domain;
extern int32_t g_clientVersion;
extern const char* g_registrationWeb;
extern const char* g_secondAddress;
extern int32_t g_secondPort;
extern std::vector<int32_t> g_adminAids;
extern std::vector<int32_t> g_yellowAids;
// The four accounts that hold fixed privileges on the home service (the
// first kind 5, the second and third kinds 1 and 2, the fourth kind 1).
extern int32_t g_privilegeAids[4];
extern bool g_hideAccountList;
extern bool g_passwordEncrypt;
extern bool g_passwordEncrypt2;
extern bool g_readFolder;
extern char g_homePage[256];
extern std::vector<std::string> g_loadingScreens;
extern CLanguage* g_language;
extern int32_t g_languageType;
extern int32_t g_codePage;
extern bool g_charsetTag;
extern bool g_nameTextLayout;
extern bool g_nameTextBold;
extern int32_t g_nameFontSize;
extern int8_t g_loginBackgroundVariant;
extern const char* g_eulaFileName;
extern const char* g_registryKey;
extern const char* g_programName;
extern bool g_clientInfoRead;

// Inputs of the program's start-up, set before LoadClientInfo: the launch tag
// (at most 23 characters; "Dev" or "KvPelmor" for the internal test tokens)
// and whether "/account:" named the configuration file.
extern char g_launchTag[24];
extern bool g_customClientInfo;

// The start-up entry point: reads the file, the options, "etcinfo.txt", the
// connection defaults and the language.
void LoadClientInfo(const char* fileName);
void ReadClientInfo();
void ReadClientInfoOptions(CXmlNode* node);
void SetDefaultConnection();
void SetConnectionInfo(int index);
void SetSubConnectionInfo(int index, int subIndex);
void SetLanguageByServiceType();
void AddLoadingScreens(int count);
CXmlNode* GetClientInfoNode();
const char* GetEulaText();
bool IsAdminAid(int32_t aid);
bool IsYellowAid(int32_t aid);
int32_t GetAidNameColor(int32_t aid);
void SetNameTextFlags(int layout, int bold);
