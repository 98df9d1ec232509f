/*
 * Picks its values out of the command line with plain, case-sensitive substring searches and
 * stores them in fixed-size process-wide buffers. ApplyCommandLine tests for a replay first,
 * because a replay line never takes the launcher's fields. ReplayFileName and FirstLoginStateFor
 * work from their arguments alone.
 */
#include "app/commandline.h"

#include <algorithm>
#include <cstring>

#include "app/shellglobals.h"
#include "base/clientinfo.h"

namespace {

// Copies at most `count` bytes and terminates at min(length, size - 1): a
// field that does not fit is cut, never overflowed.
template <size_t N>
void CopyField(char (&to)[N], const std::string& text) {
    std::memset(to, 0, N);
    size_t n = std::min(text.size(), N - 1);
    std::memcpy(to, text.data(), n);
}

// Needs a "-t:" in cmd. The tag begins three characters behind the second blank and runs to the
// end: "-t:abc bob xxDev" gives token abc, account bob and tag Dev.
void ParseLauncherFields(const std::string& cmd) {
    size_t start = cmd.find("-t:") + 3;
    size_t blank = cmd.find(' ', start);
    CopyField(LauncherToken, cmd.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    // Without the blanks that separate them the later fields stay empty.
    std::string account, tag;
    if (blank != std::string::npos) {
        size_t second = cmd.find(' ', blank + 1);
        account = cmd.substr(blank + 1, second == std::string::npos ? std::string::npos : second - blank - 1);
        if (second != std::string::npos && second + 3 <= cmd.size()) tag = cmd.substr(second + 3);
    }
    CopyField(AccountId, account);
    // Without a second blank g_launchTag keeps what the edition token gave it.
    if (blank != std::string::npos && cmd.find(' ', blank + 1) != std::string::npos) CopyField(g_launchTag, tag);
}

}  // namespace

void ApplyCommandLine(const std::string& cmd) {
    ReplayMode = cmd.find("Replay") != std::string::npos;
    // Comes before the launcher's fields, so a tag found there replaces this one.
    if (cmd.find("1kv1") != std::string::npos) {
        CopyField(g_launchTag, cmd.find("1plm1") != std::string::npos ? "KvPelmor" : "Dev");
    }
    if (cmd.find("-t:") != std::string::npos && !ReplayMode) {
        ParseLauncherFields(cmd);
        LauncherLogin = true;
    } else {
        LauncherLogin = false;
        std::memset(LauncherToken, 0, sizeof LauncherToken);
        std::memset(AccountId, 0, sizeof AccountId);
    }
    PcFlag = cmd.find("pc") != std::string::npos;

    CopyField(ClientInfoFileName, "sclientinfo.xml");
    size_t account = cmd.find("/account:");
    if (account != std::string::npos) {
        size_t start = account + 9;
        size_t end = cmd.find_first_of(std::string("\t ", 2), start);
        CopyField(ClientInfoFileName, cmd.substr(start, end == std::string::npos ? std::string::npos : end - start));
        g_customClientInfo = true;
    }
}

std::string ReplayFileName(const std::string& cmd) {
    if (cmd.find(".qrf") == std::string::npos) return {};
    size_t replay = cmd.find("Replay");
    if (replay == std::string::npos) return {};
    // Only the first blank separates, so "Replay my run.qrf" gives "my run.qrf" with its inner
    // blank kept.
    size_t blank = cmd.find(' ', replay);
    return blank == std::string::npos ? std::string() : cmd.substr(blank + 1);
}

int FirstLoginStateFor(int s, int t) {
    switch (s) {
        case 0: return 0;
        case 4:
        case 8:
        case 9:
        case 12: return 1;
        case 6: return t == 0 ? 1 : t == 5 ? 2 : 0;
        case 2:
        case 3:
        case 19: return 2;
        default: return t == 0 || t == 5 ? 2 : 0;
    }
}
