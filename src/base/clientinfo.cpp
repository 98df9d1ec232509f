#include "base/clientinfo.h"
#include "base/programfiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/commonobject.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "base/filemgr.h"
#include "base/languagemakers.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "base/resourcequery.h"
#include "base/scriptlinks.h"
#include "base/textutil.h"
#include "base/webservicehosts.h"
#include "base/xmlnode.h"
#include "platform/window.h"

constinit CXmlNode g_clientInfo{"XMLDocument"};

constinit int32_t g_serviceType = kServiceKorea;
constinit int32_t g_serverType = kServerTest;
constinit const char* g_loginAddress = "";
constinit const char* g_loginPort = "";
constinit const char* g_domain = "";
constinit int32_t g_clientVersion = 0;
constinit const char* g_registrationWeb = "";
constinit const char* g_secondAddress = "127.0.0.1";
constinit int32_t g_secondPort = 6950;
constinit std::vector<int32_t> g_adminAids;
constinit std::vector<int32_t> g_yellowAids;
constinit int32_t g_privilegeAids[4] = {1900101, 1900102, 1900103, 1900104};
constinit bool g_hideAccountList = false;
constinit bool g_passwordEncrypt = false;
constinit bool g_passwordEncrypt2 = false;
constinit bool g_readFolder = false;
constinit char g_homePage[256] = {};
constinit std::vector<std::string> g_loadingScreens;
constinit CLanguage* g_language = nullptr;
constinit int32_t g_languageType = 0;
constinit int32_t g_codePage = 0;
constinit bool g_charsetTag = false;
constinit bool g_nameTextLayout = false;
constinit bool g_nameTextBold = false;
constinit int32_t g_nameFontSize = 12;
constinit int8_t g_loginBackgroundVariant = 0;
constinit const char* g_eulaFileName = "";
constinit const char* g_registryKey = "";
constinit const char* g_programName = "";
constinit const char* g_updateFileName = "";
constinit bool g_clientInfoRead = false;
constinit char g_launchTag[24] = {};
constinit bool g_customClientInfo = false;

namespace {

// The built-in servers. Every one is the loopback address: a build without a
// configuration file talks to a server on this machine and nowhere else.
constexpr const char* kPrimaryLoginServer = "127.0.0.1";
constexpr const char* kTestLoginServer = "127.0.0.1";
constexpr const char* kDevelopmentServer = "127.0.0.1";
constexpr const char* kInternalTestServer = "127.0.0.1";
constexpr const char* kSecondServer = "127.0.0.1";
constexpr const char* kLocalNetworkServer = "127.0.0.1";
constexpr const char* kServerType3LoginServer = "127.0.0.1";
constexpr const char* kKoreanRegistrationWeb = "https://tervalon.example/register";
constexpr const char* kDefaultLoginPort = "6900";
constexpr int32_t kSecondPortBase = 6951;

// The built-in account lists of the Korean service.
constexpr size_t kBuiltInAdminCount = 45;
constexpr size_t kBuiltInYellowCount = 48;
constexpr int32_t kBuiltInAidBase = 1900001;

// Loading screens are numbered with two digits.
constexpr int kMaxLoadingScreens = 100;

constexpr const char* kEulaMissingText = "No EULA text file. (licence.txt)";

constexpr LanguageKind kBase = LanguageKind::Base;
constexpr LanguageKind kTC = LanguageKind::TraditionalChinese;
constexpr LanguageKind kTH = LanguageKind::Thai;
constexpr LanguageKind kARB = LanguageKind::Arabic;

struct ServiceEntry {
    const char* keyword;  // null: no keyword
    LanguageKind language;
    int32_t languageType;
    int32_t codePage;
    int8_t charsetTag;  // -1 unchanged, 0 off, 1 on
    int32_t loadingScreens;
};

constexpr std::array<ServiceEntry, 21> kServices = {{
    {"korea", kBase, 0, 949, -1, 7},
    {"america", kBase, 1, 0, -1, 12},
    {"japan", kBase, 2, 932, -1, 1},
    {"china", kTC, 3, 936, -1, 4},
    {"taiwan", kTC, 4, 950, -1, 1},
    {"thai", kTH, 5, 874, -1, 8},
    {"indonesia", kBase, 1, 0, -1, 9},
    {"philippine", kBase, 1, 0, -1, 8},
    {"malaysia", kBase, 1, 0, -1, 1},
    {"singapore", kBase, 1, 0, -1, 1},
    {"germany", kBase, 1, 0, 1, 1},
    {"india", kBase, 1, 0, 0, 1},
    {"brazil", kBase, 6, 1252, 0, 1},
    {"australia", kBase, 1, 0, -1, 1},
    {"russia", kBase, 1, 1251, 0, 1},
    {"vietnam", kBase, 7, 1258, 0, 1},
    {nullptr, kBase, 1, 0, -1, 1},
    {"chile", kBase, 1, 1145, 0, 1},
    {"france", kBase, 6, 1252, 0, 1},
    {"uae", kARB, 11, 1256, -1, 1},
    {"eu", kBase, 1, 0, -1, 1},
}};

bool IsKnownService(int32_t service) {
    return service >= 0 && service < static_cast<int32_t>(kServices.size()) && service != kServiceNone;
}

struct ServerEntry {
    const char* keyword;
    int32_t type;
};
constexpr ServerEntry kServers[] = {
    {"primary", kServerPrimary}, {"pelmor", kServerTest}, {"local", kServerLocal}, {"pk", kServerPk}};

// A decimal number as the configuration writes it; what is not a number is 0,
// and values beyond an int stop at its ends.
int32_t ParseDecimal(const std::string& text) {
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::vector<int32_t> BuiltInAids(size_t count) {
    std::vector<int32_t> aids;
    for (size_t i = 0; i < count; ++i) aids.push_back(kBuiltInAidBase + static_cast<int32_t>(i));
    return aids;
}

std::vector<int32_t> ReadAdminList(CXmlNode* list) {
    std::vector<int32_t> aids;
    for (CXmlNode* admin = list->FirstChild("admin"); admin; admin = admin->NextSibling("admin")) {
        aids.push_back(ParseDecimal(admin->GetText()));
    }
    std::sort(aids.begin(), aids.end());
    return aids;
}

CXmlNode* FindConnection(int index) {
    CXmlNode* info = GetClientInfoNode();
    CXmlNode* connection = info ? info->FirstChild("connection") : nullptr;
    for (int i = 0; connection && i < index; ++i) connection = connection->NextSibling("connection");
    return index < 0 ? nullptr : connection;
}

// Applies one connection or sub-connection element.
void ApplyConnection(CXmlNode* node, bool readDomain) {
    ReadClientInfoOptions(node);
    if (CXmlNode* e = node->FirstChild("address")) g_loginAddress = e->GetText().c_str();
    if (CXmlNode* e = node->FirstChild("port")) g_loginPort = e->GetText().c_str();
    if (readDomain) {
        if (CXmlNode* e = node->FirstChild("domain")) g_domain = e->GetText().c_str();
    }
    if (CXmlNode* e = node->FirstChild("version")) g_clientVersion = ParseDecimal(e->GetText());
    if (CXmlNode* e = node->FirstChild("langtype")) g_serviceType = ParseDecimal(e->GetText());
    if (CXmlNode* e = node->FirstChild("registrationweb")) g_registrationWeb = e->GetText().c_str();
    g_adminAids.clear();
    if (CXmlNode* aid = node->FirstChild("aid")) g_adminAids = ReadAdminList(aid);
    if (CXmlNode* yellow = node->FirstChild("yellow")) {
        g_yellowAids = ReadAdminList(yellow);
    } else {
        g_yellowAids = g_adminAids;
    }
    SetLanguageByServiceType();
}

}  // namespace

CXmlNode* GetClientInfoNode() { return g_clientInfo.FirstChild("clientinfo"); }

void LoadClientInfo(const char* fileName) {
    CFile file;
    if (fileName && file.Open(fileName, 0, true, false)) {
        const char* bytes = reinterpret_cast<const char*>(file.GetBuffer());
        g_clientInfo.Load(bytes, bytes + file.GetSize());
        file.Close();
    }
    ReadClientInfo();
    SetDefaultConnection();
    const bool bigNames = g_serviceType == kServiceKorea || g_serviceType == kServiceIndonesia;
    g_nameTextLayout = bigNames;
    g_nameTextBold = bigNames;
    g_nameFontSize = bigNames ? 13 : 12;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    g_loginBackgroundVariant = static_cast<int8_t>(local.tm_sec % 4);
    g_eulaFileName = "..\\licence.txt";
    g_registryKey = "Software\\Halvern Soft\\Tervalon";
    g_programName = "Tervalon";
    g_updateFileName = "Tervalon.new";
}

void ReadClientInfo() {
    if (CXmlNode* info = GetClientInfoNode()) ReadClientInfoOptions(info);
    if (CFile::IsExist("etcinfo.txt", false)) {
        g_loadingScreens.clear();
        CCommonObject loader;
        std::vector<char*> fields;
        loader.LoadTextTable(fields, "etcinfo.txt", 0);
        const size_t count = fields.size();
        for (size_t i = 0; i < count; ++i) {
            const char* field = fields[i];
            if (std::strcmp(field, "loadingscreen") == 0 && i + 1 < count) {
                const int32_t n = ParseDecimal(fields[++i]);
                if (n > 0) AddLoadingScreens(n);
            } else if (std::strcmp(field, "event") == 0 && i + 1 < count) {
                if (ParseDecimal(fields[++i]) > 0) CFileMgr::Instance().AddPak("event.vrf");
            } else if (std::strcmp(field, "weather") == 0 && i + 2 < count) {
                std::string map = fields[i + 1];
                std::string weather = fields[i + 2];
                MakeLowerDBCS(map);
                MakeLowerDBCS(weather);
                ScriptLinks().AddMapWeather(map, weather);
                i += 2;
            }
        }
    }
    if (g_loadingScreens.empty()) AddLoadingScreens(0);
}

void ReadClientInfoOptions(CXmlNode* node) {
    if (!node) return;
    if (CXmlNode* e = node->FirstChild("servicetype")) {
        const std::string& text = e->GetText();
        auto it = std::find_if(kServices.begin(), kServices.end(),
                               [&](const ServiceEntry& s) { return s.keyword && text == s.keyword; });
        if (it != kServices.end()) {
            g_serviceType = static_cast<int32_t>(it - kServices.begin());
        } else {
            ErrorMsg("ServiceType Error !!");
        }
    } else if (!g_clientInfoRead) {
        ErrorMsg("No ServiceType !!");
    }
    if (CXmlNode* e = node->FirstChild("servertype")) {
        const std::string& text = e->GetText();
        auto it = std::find_if(std::begin(kServers), std::end(kServers),
                               [&](const ServerEntry& s) { return text == s.keyword; });
        if (it != std::end(kServers)) {
            g_serverType = it->type;
        } else {
            ErrorMsg("ServerType Error !!");
        }
    } else if (!g_clientInfoRead) {
        ErrorMsg("No ServerType !!");
    }
    if (node->FirstChild("hideaccountlist")) g_hideAccountList = true;
    if (node->FirstChild("passwordencrypt")) g_passwordEncrypt = true;
    if (node->FirstChild("passwordencrypt2")) g_passwordEncrypt = g_passwordEncrypt2 = true;
    if (node->FirstChild("readfolder")) {
        g_readFolder = true;
        CFileMgr::Instance().SetReadFolder(true);
    }
    if (CXmlNode* loading = node->FirstChild("loading")) {
        for (CXmlNode* image = loading->FirstChild("image"); image; image = image->NextSibling("image")) {
            g_loadingScreens.push_back(kUIFolder + image->GetText());
        }
    }
    if (CXmlNode* home = node->FirstChild("viewhomepage")) {
        // A longer address does not fit: it is cut to the buffer.
        const std::string& text = home->GetText();
        const size_t length = std::min(text.size(), sizeof(g_homePage) - 1);
        std::memcpy(g_homePage, text.data(), length);
        g_homePage[length] = '\0';
    }
    if (CXmlNode* web = node->FirstChild("webservice")) {
        WebServiceHosts& hosts = GetWebServiceHosts();
        if (CXmlNode* e = web->FirstChild("main")) hosts.main = e->GetText();
        if (CXmlNode* e = web->FirstChild("development")) hosts.development = e->GetText();
        if (CXmlNode* e = web->FirstChild("internal")) hosts.internal = e->GetText();
    }
    g_clientInfoRead = true;
}

void SetDefaultConnection() {
    if (!IsKnownService(g_serviceType)) {
        ErrorMsg("Unknown ServiceType !!!");
    } else if (g_serviceType == kServiceKorea) {
        if (GetClientInfoNode()) SetConnectionInfo(0);
        if (!g_customClientInfo) {
            g_loginPort = kDefaultLoginPort;
            g_registrationWeb = kKoreanRegistrationWeb;
            g_domain = "";
            g_adminAids.clear();
            g_yellowAids.clear();
            bool lists = true;
            switch (g_serverType) {
                case kServerPrimary:
                    g_clientVersion = 19;
                    if (std::strstr(g_launchTag, "Dev")) {
                        g_loginAddress = kDevelopmentServer;
                        g_secondAddress = kDevelopmentServer;
                        g_secondPort = kSecondPortBase;
                    } else {
                        g_loginAddress = kPrimaryLoginServer;
                        g_secondAddress = kSecondServer;
                        g_secondPort = kSecondPortBase + ClientRand() % 3;
                    }
                    break;
                case kServerTest:
                    g_clientVersion = 29;
                    if (std::strstr(g_launchTag, "KvPelmor")) {
                        g_loginAddress = kInternalTestServer;
                        g_secondAddress = kDevelopmentServer;
                        g_secondPort = kSecondPortBase;
                    } else {
                        g_loginAddress = kTestLoginServer;
                        g_secondAddress = kSecondServer;
                        g_secondPort = kSecondPortBase + ClientRand() % 3;
                    }
                    break;
                case kServerLocal:
                    g_clientVersion = 14;
                    g_loginAddress = kLocalNetworkServer;
                    lists = false;
                    break;
                case kServerType3:
                    g_loginAddress = kServerType3LoginServer;
                    g_clientVersion = 29;
                    break;
                default: lists = false; break;
            }
            if (lists) {
                g_adminAids = BuiltInAids(kBuiltInAdminCount);
                g_yellowAids = BuiltInAids(kBuiltInYellowCount);
            }
        }
    } else {
        SetConnectionInfo(0);
    }
    SetLanguageByServiceType();
}

void SetConnectionInfo(int index) {
    CXmlNode* connection = FindConnection(index);
    if (!connection) return;
    ApplyConnection(connection, true);
}

void SetSubConnectionInfo(int index, int subIndex) {
    CXmlNode* connection = FindConnection(index);
    if (!connection) return;
    CXmlNode* sub = connection->FirstChild("subconnection");
    if (!sub) {
        ApplyConnection(connection, false);
        return;
    }
    for (int i = 0; sub && i < subIndex; ++i) sub = sub->NextSibling("subconnection");
    if (!sub || subIndex < 0) {
        SetLanguageByServiceType();
        return;
    }
    ApplyConnection(sub, false);
}

void SetLanguageByServiceType() {
    if (!IsKnownService(g_serviceType)) {
        ErrorMsg("no language setting !!!");
        g_language = MakeLanguage(kBase);
        g_languageType = 1;
        g_codePage = 0;
    } else {
        const ServiceEntry& entry = kServices[static_cast<size_t>(g_serviceType)];
        g_language = MakeLanguage(entry.language);
        g_languageType = entry.languageType;
        g_codePage = entry.codePage;
        if (entry.charsetTag >= 0) g_charsetTag = entry.charsetTag != 0;
    }
    if (g_serverType == kServerType3) g_charsetTag = true;
    // The traditional Chinese input shows the phonetic keys being typed in a
    // window of its own (drawn for that kind only), read from the keys the
    // input method ate.
    constexpr int kTraditionalChineseKind = 4;
    platform::ImeKeepReadingApart(IsKnownService(g_serviceType) &&
                                  kServices[static_cast<size_t>(g_serviceType)].language ==
                                      LanguageKind::TraditionalChinese &&
                                  g_languageType == kTraditionalChineseKind);
}

void AddLoadingScreens(int count) {
    if (count == 0) {
        count = IsKnownService(g_serviceType) ? kServices[static_cast<size_t>(g_serviceType)].loadingScreens : 1;
    }
    count = std::min(count, kMaxLoadingScreens);
    for (int i = 0; i < count; ++i) {
        std::string name = kUIFolder + FormatMsg("loading%02d.jpg", i);
        if (ResourceExists(name)) g_loadingScreens.push_back(std::move(name));
    }
}

const char* GetEulaText() {
    static std::string cache;
    if (cache.empty()) {
        CFile file;
        if (file.Open(g_eulaFileName, 0, true, false)) {
            cache.assign(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
        }
        if (cache.empty()) cache = kEulaMissingText;
    }
    return cache.c_str();
}

bool IsAdminAid(int32_t aid) { return std::find(g_adminAids.begin(), g_adminAids.end(), aid) != g_adminAids.end(); }

bool IsYellowAid(int32_t aid) {
    return std::find(g_yellowAids.begin(), g_yellowAids.end(), aid) != g_yellowAids.end();
}

int32_t GetAidNameColor(int32_t aid) { return 0; }

void SetNameTextFlags(int layout, int bold) {
    switch (g_serviceType) {
        case kServiceKorea:
        case kServiceIndonesia:
        case kServiceGermany:
        case kServiceBrazil:
            g_nameTextLayout = layout != 0;
            g_nameTextBold = bold != 0;
            break;
        default: break;
    }
}
