/*
 * Builds the layout script as one string, then swaps it onto disk. Format writes the drag flag and
 * passes each list entry to AppendTable, which adds one numbered table to the shared output
 * string. WriteFile knows nothing of that content and only stores the finished text.
 */
#include "ui/chatlayoutfile.h"

#include <cstdint>
#include <cstdio>

#include "base/file.h"
#include "base/luaquote.h"
#include "platform/folderops.h"
#include "platform/pathrename.h"
#include "ui/chatsubwndlist.h"

namespace chatlayout {

namespace {

// A long bracket ends at the first "]]" and a control byte could break the
// line, so such a name is written quoted and escaped instead.
bool FitsLongBracket(const std::string& name) {
    // A final "]" would merge with the closing bracket: "a]" would become "[[a]]]", which ends one
    // character early.
    if (name.find("]]") != std::string::npos || (!name.empty() && name.back() == ']')) return false;
    // Unsigned, because bytes from 0x80 up in double-byte names could be negative as plain char
    // and pass for control bytes.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void AppendTable(std::string& out, int32_t number, const ChatSubWndInfo& info, bool onStrip) {
    // Holds only fixed text and numbers; the name goes straight to out, so its length does not
    // matter here.
    char line[96];
    std::snprintf(line, sizeof line, "ChatSubWnd_%d = {\r\n", number);
    out += line;
    std::snprintf(line, sizeof line, "\tXPos = %d,\r\n\tYPos = %d,\r\n", onStrip ? 0 : info.x, onStrip ? 0 : info.y);
    out += line;
    std::snprintf(line, sizeof line, "\tWidth = %d,\r\n\tHeight = %d,\r\n", onStrip ? 0 : info.width,
                  onStrip ? 0 : info.height);
    out += line;
    out += onStrip ? "\tTabState = \"On\",\r\n" : "\tTabState = \"Off\",\r\n";
    out += "\tTabName = ";
    out += onStrip && FitsLongBracket(info.tabName) ? "[[" + info.tabName + "]]" : QuoteScriptString(info.tabName);
    out += ",\r\n";
    for (int n = 1; n <= ChatSubWndInfo::kOptionCount; ++n) {
        std::snprintf(line, sizeof line, "\toption%d = %d,\r\n", n, info.options[n - 1] ? 1 : 0);
        out += line;
    }
    out += "}\r\n\r\n";
}

}  // namespace

std::string Format(bool canDrag, const ChatSubWndList& tabs, const ChatSubWndList& tornOff) {
    std::string out = canDrag ? "CanDragWnd = 1\r\n\r\n" : "CanDragWnd = 0\r\n\r\n";
    // One number runs through both lists, as each has its own keys from 0: three tabs and two
    // torn-off ones give ChatSubWnd_1 to ChatSubWnd_5.
    int32_t number = 1;
    for (const auto& [key, info] : tabs) AppendTable(out, number++, info, true);
    for (const auto& [key, info] : tornOff) AppendTable(out, number++, info, false);
    return out;
}

bool WriteFile(const std::string& path, const std::string& text) {
    // A missing save folder would lose the layout on every run.
    if (const size_t end = path.find_last_of("\\/"); end != std::string::npos && end > 0)
        if (const std::string folder = path.substr(0, end); !platform::PathExists(folder)) platform::MakeFolder(folder);
    const std::string temp = path + ".tmp";
    CFile file;
    if (!file.Open(temp, CFile::MODE_WRITE, false, true)) return false;
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size()));
    // Closed before the rename, since Windows normally refuses to rename a file that is still
    // open.
    file.Close();
    return written && platform::RenamePath(temp, path);
}

}  // namespace chatlayout
