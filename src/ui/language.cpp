#include "ui/language.h"

#include "base/clientinfo.h"
#include "base/file.h"
#include "base/msgformat.h"
#include "platform/codepage.h"
#include "platform/userlanguage.h"
#include "resource/resmgr.h"

CLanguage::CLanguage() {
    const uint16_t user = platform::UserDefaultLangID();
    m_keyboardLanguage = user;
    switch (user & 0x3FF) {
        case 7: m_languageFolder = "german\\", m_userLanguage = 7; break;
        case 16: m_languageFolder = "italian\\", m_userLanguage = 16; break;
        case 22: m_languageFolder = "portuguese\\", m_userLanguage = 22; break;
        case 31: m_languageFolder = "turkish\\", m_userLanguage = 31; break;
        default: m_languageFolder = "english\\", m_userLanguage = 9; break;
    }
}

CLanguage::~CLanguage() = default;

std::string CLanguage::GetCharsetTag(int useUserLanguage) const {
    if (!g_charsetTag) return std::string();
    const uint16_t language = useUserLanguage ? m_userLanguage : m_keyboardLanguage;
    return FormatMsgCut(19, "|%02x", CharsetOfLanguage(language));
}

std::string CLanguage::GetLocalizedPath(const std::string& name) const {
    if (g_serviceType == kServiceKorea || g_serviceType == kServiceJapan || g_serviceType == kServiceEu) return name;
    std::string localized = m_languageFolder + name;
    if (localized.size() >= 260) return name;
    bool exists = false;
    if (name.find(".txt") != std::string::npos || name.find(".xml") != std::string::npos) {
        exists = CFile::IsExist(localized, false);
    } else if (CResMgr* resMgr = InstanceCResMgr()) {
        exists = resMgr->IsExistString(localized);
    }
    return exists ? localized : name;
}

const char* CLanguage::CharNext(const char* text) const { return platform::CharNextExA(g_codePage, text); }

const char* LanguageCharNext(const char* text) {
    return g_language ? g_language->CharNext(text) : platform::CharNextExA(g_codePage, text);
}

int CharsetOfLanguage(uint16_t language) {
    const int primary = language & 0x3FF;
    const int sub = language >> 10;
    switch (primary) {
        case 1: return 178;
        case 2: case 25: case 34: case 35: return 204;
        case 4: return sub == 1 ? 136 : sub == 2 ? 134 : 161;
        case 5: case 14: case 21: case 24: case 26: case 27: case 36: case 47: return 238;
        case 8: return 161;
        case 13: return 177;
        case 17: return 128;
        case 18: return 129;
        case 30: return 222;
        case 31: return 162;
        case 37: case 38: case 39: return 186;
        case 42: return 163;
        default: return 0;
    }
}

int CodePageOfCharset(int charset) {
    switch (charset) {
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        default: return 1252;
    }
}

int CodePageOfLanguage(uint16_t language) { return CodePageOfCharset(CharsetOfLanguage(language)); }
