/*
 * Draws the clan information window from the data in the clan information manager. The base class
 * supplies the frame, the stored placement and the refresh message, and the derived tab adds the
 * emblem, illustration and texts. TextLines builds all texts with their positions, and OnDraw
 * paints them in two passes around the pictures and boxes, relying on the order of the lines.
 * Texts are read afresh at each draw, while the emblem is cached in m_emblem and reloaded on
 * creation and on refresh.
 */
#include "ui/windows/uiclanwnd.h"

#include <memory>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/clientdata.h"
#include "resource/resmgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"

namespace {

constexpr int32_t kClanRefreshMsg = 60;
constexpr int32_t kClanTabMsg = 2355, kClanNumberMsg = 2356, kClanNameMsg = 2357, kClanEmblemMsg = 2358,
                  kClanAlliesMsg = 2359, kClanFoesMsg = 2360, kClanSecondNameMsg = 2362, kClanOnlineMsg = 2363,
                  kClanMapMsg = 2364;
constexpr int32_t kClanFontHeight = 12;
constexpr int32_t kClanRelationRows = 3;
// The texts are formatted into a buffer of 1024 bytes.
constexpr size_t kClanTextBytes = 1023;
// The lines before the relation names.
constexpr size_t kClanFixedLines = 9;
// The online number's line among them, drawn after the marker.
constexpr size_t kClanOnlineNumberLine = 4;
constexpr const char* kClanFallbackIllust = "illust\\\xc6\xea_voz.bmp";  // "illust\펫_voz.bmp"

// Packs the skin colour with full alpha on top and red in the lowest byte: r 1, g 2, b 3 gives
// 0xFF030201. Without a skin manager the result is opaque black.
uint32_t ClanChipFill(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(r & 0xFF);
}

CBitmapRes* ClanPicture(const std::string& rest) { return controls::LoadUIBitmap(controls::UIPath(rest.c_str())); }

// A clan's own picture, which many clans do not have: looked for first, so a
// missing one falls back without the resource failure notice.
CBitmapRes* OwnClanPicture(const std::string& rest) {
    const std::string path = ResolveUIPath(controls::UIPath(rest.c_str()).c_str());
    CResMgr* resources = InstanceCResMgr();
    return resources && resources->IsExistString(path) ? controls::LoadBitmap(path) : nullptr;
}

}  // namespace

// ---- The tabbed frame ----

void UIClanWnd::StoreInfo() {
    // No record means the window was never given a placement, so there is nothing to write back.
    if (!m_placement) return;
    m_placement->X() = m_x;
    m_placement->Y() = m_y;
    m_placement->W() = m_w;
    m_placement->H() = m_h;
}

void UIClanWnd::OnDraw() {
    // Each wider fill goes first and the inset one over it, leaving a one-pixel edge in the first
    // colour; swapping them would cover the inner area.
    FillBox(0, 17, m_w, 24, ClanChipFill(10, 2));
    FillBox(1, 18, 64, 23, ClanChipFill(2, 2));
    DrawTitleBar(false, "", m_w);
    FillBox(0, 41, m_w, m_h - 41, ClanChipFill(14, 6));
    FillBox(1, 41, m_w - 2, m_h - 41, ClanChipFill(2, 2));
    DrawButtonBar(2, m_w, 1);
}

intptr_t UIClanWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                            intptr_t y) {
    switch (message) {
        case windowmsg::LAYOUT_RECORD:
            m_placement = reinterpret_cast<LayoutRecord*>(wparam);
            if (m_placement) {
                // The clan window's record holds only its own size at a place on the screen.
                LayoutContext context = ScreenLayoutContext();
                // A record that does not fit the screen is overwritten with the default place and
                // size, so the caller's record changes too. Only the position is applied here; the
                // size is merely stored.
                if (!m_placement->IsValid(context)) {
                    m_placement->X() = 0;
                    m_placement->Y() = 34;
                    m_placement->W() = kWidth;
                    m_placement->H() = kHeight;
                }
                Move(m_placement->X(), m_placement->Y());
            }
            return 0;
        case kClanRefreshMsg: InvalidateAll(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// ---- The information tab ----

void UIClanInfoManageWnd::OnCreate(int32_t w, int32_t) {
    // The label and close button are made only once, so a repeated call does not add them twice;
    // the clan data below is refreshed each time.
    if (!m_tabLabel) {
        auto label = std::make_unique<UIStaticText>();
        label->Create(62, 15);
        label->SetTextEllipsis(MsgStr(kClanTabMsg));
        label->Move(3, 22);
        m_tabLabel = label.get();
        AddChild(std::move(label));
        MakeCloseButton("Ctrl+G", w);
    }
    CClanInfoMgr* clan = InstanceCClanInfoMgr();
    // TextLines prints this field as the clan's number line, so that line reads 1 until something
    // else changes the field.
    if (clan && clan->m_hasClan) clan->m_windowCount = 1;
    LoadEmblem();
}

// Clan 3 looks for clan_emblem03.bmp and falls back to clan_emblem01.bmp. Without a clan the
// previous emblem stays in m_emblem, which is why OnDraw checks the clan id as well as the
// pointer.
void UIClanInfoManageWnd::LoadEmblem() {
    CClanInfoMgr* clan = InstanceCClanInfoMgr();
    if (!clan || !clan->m_hasClan) return;
    m_emblem = OwnClanPicture(FormatMsg("clan_system\\clan_emblem%02d.bmp", clan->m_clanId));
    if (!m_emblem) m_emblem = ClanPicture("clan_system\\clan_emblem01.bmp");
}

// "town.gat" becomes "town.rsw". The first ".gat" is replaced wherever it stands, and names of
// four characters or fewer are returned unchanged, so a bare ".gat" stays as it is.
std::string UIClanInfoManageWnd::MapLookupName(const std::string& mapName) {
    std::string name = mapName;
    if (name.size() > 4) {
        const size_t at = name.find(".gat");
        if (at != std::string::npos) name.replace(at, 4, ".rsw");
    }
    return name;
}

// The position depends on having a clan id, not on which picture is found: a clan without its own
// picture gets the fallback at 8, and only a missing clan moves it to 50. The pointer must not be
// null.
std::string UIClanInfoManageWnd::IllustrationPath(int32_t* x) const {
    const CClanInfoMgr* clan = InstanceCClanInfoMgr();
    *x = 8;
    if (clan && clan->m_clanId != 0) {
        const std::string own = FormatMsg("clan_system\\clan_illust%02d.bmp", clan->m_clanId);
        // Loaded here only to learn whether the picture exists; OnDraw loads it again from the
        // returned path.
        if (OwnClanPicture(own)) return controls::UIPath(own.c_str());
    } else {
        *x = 50;
    }
    return controls::UIPath(kClanFallbackIllust);
}

std::vector<UIClanInfoManageWnd::Line> UIClanInfoManageWnd::TextLines() const {
    const CClanInfoMgr* clan = InstanceCClanInfoMgr();
    std::string name, second, map;
    int32_t number = 0, online = 0;
    if (clan) {
        name = clan->m_clanName;
        second = clan->m_masterName;
        number = clan->m_windowCount;
        online = clan->m_memberCount1;
        const CClientData* data = InstanceCClientData();
        map = data ? data->GetMapDisplayName(MapLookupName(clan->m_clanMap)) : MapLookupName(clan->m_clanMap);
    }
    // OnDraw picks these lines by index, so their order and number must match kClanFixedLines and
    // kClanOnlineNumberLine. The online number is the fifth entry, index 4, and relations start at
    // index 9.
    std::vector<Line> lines = {
        {8, 49, FormatMsgCut(kClanTextBytes, "%s : %s", MsgStr(kClanNameMsg), name)},
        {8, 65, FormatMsgCut(kClanTextBytes, "%s : %d", MsgStr(kClanNumberMsg), number)},
        {8, 81, FormatMsgCut(kClanTextBytes, "%s : %s", MsgStr(kClanSecondNameMsg), second)},
        {8, 97, FormatMsgCut(kClanTextBytes, "%s : ", MsgStr(kClanOnlineMsg))},
        {138, 97, FormatMsgCut(kClanTextBytes, "   %d", online)},
        {8, 113, FormatMsgCut(kClanTextBytes, "%s : %s", MsgStr(kClanMapMsg), map)},
        {200, 65, MsgStr(kClanEmblemMsg)},
        {200, 139, MsgStr(kClanAlliesMsg)},
        {200, 213, MsgStr(kClanFoesMsg)},
    };
    if (!clan) return lines;
    // Kind 0 goes under the allies caption and kind 1 under the foes caption, each in the order
    // the manager holds them.
    for (int32_t kind = 0; kind < 2; ++kind) {
        const int32_t top = kind == 0 ? 157 : 231;
        int32_t y = top;
        for (const CClanInfoMgr::Relation& relation : clan->m_relations) {
            if (relation.kind != kind) continue;
            // Tested after the kind filter, so relations of the other kind use up no row. For kind
            // 0 the names stand at 157, 173 and 189; the next would be at 205, which is 157 + 48,
            // and the loop ends.
            if (y >= top + 16 * kClanRelationRows) break;
            lines.push_back({204, y, relation.clanName});
            y += 16;
        }
    }
    return lines;
}

void UIClanInfoManageWnd::OnDraw() {
    UIClanWnd::OnDraw();
    const std::vector<Line> lines = TextLines();
    auto draw = [this](const Line& line) {
        TextOut(line.x, line.y, line.text.c_str(), static_cast<int32_t>(line.text.size()), 0, kClanFontHeight, 0);
    };
    for (size_t i = 0; i < kClanFixedLines && i < lines.size(); ++i) {
        // The online number stands over the online marker.
        if (i == kClanOnlineNumberLine)
            if (CBitmapRes* online = ClanPicture("basic_interface\\grp_online.bmp")) DrawBitmap(128, 95, online, true);
        draw(lines[i]);
    }
    FillBox(279, 64, 26, 26, ClanChipFill(6, 2));
    const CClanInfoMgr* clan = InstanceCClanInfoMgr();
    if (clan && clan->m_clanId != 0 && m_emblem) DrawBitmap(280, 65, m_emblem, true);
    int32_t illustX = 0;
    // IllustrationPath fills illustX while the condition is evaluated, so the value is ready when
    // DrawBitmap reads it.
    if (CBitmapRes* illust = controls::LoadUIBitmap(IllustrationPath(&illustX))) DrawBitmap(illustX, 145, illust, true);
    // The height of 48 is three rows of 16 pixels, so a change to kClanRelationRows needs both
    // boxes and the spacing of the captions changed too.
    FillBox(200, 155, 168, 48, ClanChipFill(14, 6));
    FillBox(200, 229, 168, 48, ClanChipFill(14, 6));
    // The relation names go over their boxes.
    for (size_t i = kClanFixedLines; i < lines.size(); ++i) draw(lines[i]);
}

intptr_t UIClanInfoManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                      intptr_t y) {
    // Caught before the base class, which would only redraw and leave an emblem from the earlier
    // clan data in place.
    if (message == kClanRefreshMsg) {
        LoadEmblem();
        InvalidateAll();
        return 0;
    }
    // Commands stop here whatever their id, so none reaches the frame's own handling; only the
    // close button has an effect.
    if (message == kCommandMsg) {
        if (wparam == kCloseButtonId)
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIClanWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterClanWindow() {
    UIWindowMgr::RegisterWindow(UIClanInfoManageWnd::kWindowId, [] { return std::make_unique<UIClanInfoManageWnd>(); });
}
