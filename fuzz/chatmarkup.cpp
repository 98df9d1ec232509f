// Reads fuzzed bytes as chat and window text with mark-up: the layout of tags
// and colour escapes into runs and lines, the word wraps that skip escapes
// and item tags, and the item and navigation links inside a line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "clientdata/itemrecord.h"
#include "fontsystem.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "scratchdir.h"
#include "silentboxes.h"
#include "ui/controls/createlineinfo.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/textsplit.h"

namespace {

UIWindow& Viewer() {
    static UIWindow* viewer = [] {
        SilenceMessageBoxes();
        ScratchDir();
        StartFontSystem();
        CResMgr::CreateInstance();
        RegisterResourceTypes();
        CFontMgr::CreateInstance();
        UIWindowMgr::CreateInstance();
        auto* made = new UIWindow();
        made->Create(300, 200);
        return made;
    }();
    return *viewer;
}

void WalkLinks(const std::string& text) {
    CTagMgr::HasLinkTag(text.c_str());
    const std::string navi = CTagMgr::ExtractNaviLink(text);
    std::string map;
    int32_t x = 0, y = 0;
    CTagMgr::ParseNaviLink(navi, map, x, y);
    CTagMgr::FormatNaviLink(navi, true);
    CTagMgr::ReplaceNaviLink(text);
    std::string rest = text, body;
    size_t offset = 0;
    for (int i = 0; i < 64 && CTagMgr::NextItemLinkBody(rest, body, offset, text); ++i) {
        ITEM_RECORD item{};
        CTagMgr::ReadItemLinkBody(body, item);
        CTagMgr::ItemIdOfBody(body);
    }
    CTagMgr::DecodeBase62(std::string_view(text).substr(0, 12));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UIWindow& viewer = Viewer();
    if (size > 4096) return 0;
    // A line of text ends at its first zero byte, as the windows hand it on.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* line = text.c_str();
    {
        CCreateLineInfo layout(&viewer, line, 280, 6, 0, 12, 0, false, 0xFFFFFF);
        layout.GetLines();
    }
    std::vector<std::string> lines;
    SplitTaggedTextByWidth(line, lines, 40, true);
    lines.clear();
    SplitTextByWidth(line, lines, 40);
    const char* end = line + std::char_traits<char>::length(line);
    for (const char* p = line; p < end; ++p) {
        int32_t length = 0, itemId = 0;
        ParseItemIdTag(p, end, length, itemId);
        uint32_t colour = 0;
        if (*p == '^') UIWindow::ParseColorCode(p, colour);
    }
    WalkLinks(std::string(line));
    return 0;
}
