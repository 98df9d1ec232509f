/*
 * Reads two sets of tips from text files and hands out copies of them. A getter checks its list's
 * loaded flag and, while it is unset, runs the load, which picks the file name and the reader by
 * g_serviceType and passes the text to AppendTips. Both lists are function-local statics, so all
 * callers share one state. Loading appends, so a list that is to be read again needs Clear first,
 * or its tips are there twice.
 */
#include "ui/windows/tiptextlist.h"


#include "base/clientinfo.h"
#include "base/file.h"
#include "platform/textmodefile.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr const char* kGuildTipFile = "GuildTip.txt";
// Service 0 reads this; service 19 one of the next two by the language the
// player chose at login (right to left: Arabic); the others the last one.
constexpr const char* kTipOfTheDayFile = "tipOfTheday.txt";
// Differs from the service 0 name in letter case alone, so a file system that ignores case opens
// the same file for both.
constexpr const char* kRightToLeftTipFile = "tipoftheday.txt";
constexpr const char* kEnglishTipFile = "tipOfTheday_Eng.txt";
constexpr const char* kLocalizedTipFile = "tipofday.txt";

// A file beside the program, read from the disk in text mode.
bool ReadFromDisk(CTipTextList& list, const char* name) {
    std::string text;
    if (!platform::ReadTextModeFile(name, text)) return false;
    list.AppendTips(text);
    return true;
}

// A data file, the language folder's copy when there is one, from the
// archives or the disk; its bytes arrive as they are.
bool ReadDataFile(CTipTextList& list, const char* name) {
    const std::string path = g_language ? g_language->GetLocalizedPath(name) : std::string(name);
    if (!CFile::IsExist(path, false)) return false;
    CFile file;
    if (!file.Open(path, CFile::MODE_READ, true, false)) return false;
    // AppendTips copies each line into its own string, so the view over the file's buffer need not
    // outlive this call. A CR before an LF is not stripped and stays at the end of its line.
    list.AppendTips(std::string_view(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize()));
    return true;
}

bool RightToLeftChosen() {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->m_rightToLeft;
}

}  // namespace

CTipTextList& CTipTextList::GuildTipList() {
    static CTipTextList list;
    return list;
}

CTipTextList& CTipTextList::TipOfTheDayList() {
    static CTipTextList list;
    return list;
}

bool CTipTextList::LoadGuildTips() {
    CTipTextList& list = GuildTipList();
    list.loaded = true;
    if (g_serviceType == kServiceKorea) return ReadFromDisk(list, kGuildTipFile);
    return ReadDataFile(list, kGuildTipFile);
}

bool CTipTextList::LoadTipsOfTheDay() {
    CTipTextList& list = TipOfTheDayList();
    list.loaded = true;
    if (g_serviceType == kServiceKorea) return ReadFromDisk(list, kTipOfTheDayFile);
    if (g_serviceType == kServiceUae)
        return ReadFromDisk(list, RightToLeftChosen() ? kRightToLeftTipFile : kEnglishTipFile);
    return ReadDataFile(list, kLocalizedTipFile);
}

std::vector<CTipTextList::Tip> CTipTextList::GetGuildTips() {
    if (!GuildTipList().loaded) LoadGuildTips();
    return GuildTipList().tips;
}

CTipTextList::Tip CTipTextList::GetTipOfTheDay(int32_t index) {
    if (!TipOfTheDayList().loaded) LoadTipsOfTheDay();
    const std::vector<Tip>& tips = TipOfTheDayList().tips;
    if (tips.empty()) return {};
    if (index < 0 || static_cast<size_t>(index) >= tips.size()) return tips.front();
    return tips[static_cast<size_t>(index)];
}

int32_t CTipTextList::GetTipOfTheDayCount() {
    if (!TipOfTheDayList().loaded) LoadTipsOfTheDay();
    return static_cast<int32_t>(TipOfTheDayList().tips.size());
}

void CTipTextList::AppendTips(std::string_view text) {
    Tip pending;
    size_t lineStart = 0;
    const auto takeLine = [&](size_t end) {
        const std::string_view line = text.substr(lineStart, end - lineStart);
        pending.emplace_back(line.substr(0, line.find('\0')));
        lineStart = end + 1;
    };
    // With "a\nb#\nc#d" the LF closes "a", and the first "#" closes "b" and stores {a, b}. The LF
    // after it closes an empty line, so the second tip is {"", c}, and "d" is never stored.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            takeLine(i);
        } else if (text[i] == '#') {
            takeLine(i);
            tips.push_back(std::move(pending));
            // The standard promises nothing about what a moved-from vector holds, so it is emptied
            // before the next tip collects lines.
            pending.clear();
        }
    }
}

void CTipTextList::Clear() {
    loaded = false;
    tips.clear();
}
