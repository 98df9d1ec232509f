#include "ui/chatlogfiles.h"

#include <cstdint>
#include <cstdio>

#include "app/shellglobals.h"
#include "base/folderutil.h"
#include "platform/folderops.h"
#include "ui/controls/uichathisbox.h"
#include "ui/uiwindowmgr.h"

namespace chatlog {

namespace {
constexpr uint32_t kSavedColour = 0x00FF00;
// Far more files than anyone keeps: the search ends (the save fails) rather
// than run on for ever in a folder that answers every name as taken.
constexpr int32_t kMaxCounter = 99999;
}  // namespace

std::string LogFolder(const char* name) {
    const std::string folder = std::string(CurrentDir[0] ? CurrentDir : ".") + "\\" + name;
    return MakeDirectories(folder) ? folder : std::string();
}

std::string FirstFreeName(const std::string& stem, const char* counterPrefix) {
    const std::string first = stem + ".txt";
    if (!platform::PathExists(first)) return first;
    for (int32_t n = 1; n <= kMaxCounter; ++n) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "%03d", n);
        std::string name = stem + counterPrefix + counter + ".txt";
        if (!platform::PathExists(name)) return name;
    }
    return std::string();
}

void ReportSaved(const std::string& path) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(UIWindowMgr::MSG_OPEN_CHAT);
    const std::string line = ShownFilePath(path) + " is Saved.";
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), kSavedColour, 0);
}

void SaveHistory(UIChatHisBox2* history, const char* folderName, const std::string& name, bool withDigest) {
    if (!history) return;
    const std::string folder = LogFolder(folderName);
    if (folder.empty()) return;
    // The name comes from another player or the server: it names a file,
    // never a folder.
    const std::string path = FirstFreeName(folder + "\\" + ReplaceInvalidFileNameChars(name), "");
    if (path.empty()) return;
    const int32_t saved = withDigest ? history->SaveToFileWithDigest(path.c_str()) : history->SaveToFile(path.c_str());
    if (saved) ReportSaved(path);
}

}  // namespace chatlog
