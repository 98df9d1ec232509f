/*
 * Paints the current map's picture with marks on it and turns clicks on the marks into guidance or
 * memo changes. OnCreate fixes a mapping from map cells to window pixels, and PlaceCell uses it to
 * place the icons, the player, the boss and the members. Some marks are child buttons, moved with
 * MoveToCell; others are bare pixel places in m_marks, which OnDraw paints. SendMsg takes both the
 * children's commands and the updates that move or add marks. Memos stand apart: they are held in
 * window pixels and kept in a file, and the memo buttons mirror that file.
 */
#include "ui/windows/uiminimapwnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "3dlib/dc.h"
#include "base/folderutil.h"
#include "base/format.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/towninfomgr.h"
#include "gamemode/gamemode.h"
#include "navigation/navimgr.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/minimapmemo.h"

// Carries the clicked place out of this window: OnLBtnDown fills it just before it makes the
// UIEditctrlWnd window.
PendingMemoPlace g_pendingMemoPlace;

namespace minimapwnd {

// Scales the longer side of the map to kMapSize and centres the shorter one by an offset of half
// the difference. A map of 400 by 200 cells gets the scale kMapSize / 400, and its offsetY drops
// from 531 by 100 cells' worth of pixels, a quarter of kMapSize. A square map keeps the offsets a
// Mapping starts with.
Mapping MapOf(int32_t mapWidth, int32_t mapHeight) {
    Mapping m;
    // OnCreate passes 0 by 0 when there is no game mode. Leaving here avoids a division by zero,
    // and valid is not set.
    if (mapWidth <= 0 || mapHeight <= 0) return m;
    const float w = static_cast<float>(mapWidth), h = static_cast<float>(mapHeight);
    m.scale = static_cast<float>(UIMiniMapWnd::kMapSize) / std::max(w, h);
    if (h > w) m.offsetX = 2.0f + std::fabs(w - h) * 0.5f * m.scale;
    if (w > h) m.offsetY = 531.0f - std::fabs(w - h) * 0.5f * m.scale;
    m.valid = true;
    return m;
}

// Gives the top left corner of a mark centred on the cell, hence the half size taken off both
// ways. Cells count upwards and window pixels downwards, so y is subtracted from offsetY. With
// scale 2, offsetX 2, offsetY 531 and half size 6, cell (10, 20) lands at 20 - 6 + 2 = 16 and 531
// - (40 + 6) = 485.
std::pair<int32_t, int32_t> PlaceCell(const Mapping& m, int32_t x, int32_t y, int32_t halfSize) {
    if (!m.valid) return {UIMiniMapWnd::kHidden, UIMiniMapWnd::kHidden};
    const float k = static_cast<float>(halfSize);
    const float px = static_cast<float>(x) * m.scale - k + m.offsetX;
    const float py = m.offsetY - (static_cast<float>(y) * m.scale + k);
    return {static_cast<int32_t>(px), static_cast<int32_t>(py)};
}

}  // namespace minimapwnd

namespace {

// Half-sizes of the marks.
constexpr int32_t kMiniWndHalfPlayer = 13, kMiniWndHalfBoss = 12, kMiniWndHalfMember = 6, kMiniWndHalfWarpMark = 8, kMiniWndHalfIcon = 6;
constexpr int32_t kMiniWndWarpKind = 8;
// Guidance from an icon: a map's cell, route options A and C, the window kept
// closed, no monster.
constexpr int32_t kMiniWndGuideKind = 0, kMiniWndGuideOptions = 5, kMiniWndGuideHide = 1, kMiniWndGuideNoMonster = 1002;
constexpr int32_t kMiniWndMemoOffset = 6;
constexpr int32_t kMiniWndTitleBand = 17;
constexpr uint32_t kMiniWndMapGrey = 0xFFAAAAAAu;
constexpr int32_t kMiniWndMapDarken = -50;
// "메시지"
constexpr const char* kMiniWndBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kMiniWndBoxOkCancel = 2, kMiniWndBoxOk = 171, kMiniWndBoxW = 280, kMiniWndBoxH = 120;
constexpr int32_t kMiniWndMsgDeleteMemo = 2751;
constexpr int32_t kMiniWndTipClose = 2741, kMiniWndTipMemo = 2748, kMiniWndTipBoss = 2749, kMiniWndTipPlayer = 2750, kMiniWndTipQuest = 2752;
// One checkbox of the bottom row; label and tip are message string numbers, looked up in OnCreate.
struct MiniWndBoxRow {
    int32_t id, x, label, tip;
};
constexpr MiniWndBoxRow kMiniWndBoxes[] = {{UIMiniMapWnd::ID_SHOW_QUEST, 20, 2742, 2743},
                             {UIMiniMapWnd::ID_SHOW_FACILITY, 120, 2744, 2745},
                             {UIMiniMapWnd::ID_SHOW_MEMBER, 220, 2746, 2747}};

// Null when there is no mode manager or the current mode is not the game mode, so callers have to
// test the result.
CGameMode* MiniWndMiniMapGame() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
}

std::string MiniWndWorldName() {
    const CGameMode* game = MiniWndMiniMapGame();
    return game ? game->GetWorldName() : std::string();
}

// An optional picture: null, and no failure box, when there is none.
CBitmapRes* MiniWndOptionalPicture(const std::string& path) {
    CResMgr* resources = InstanceCResMgr();
    const char* resolved = ResolveUIPath(path.c_str());
    return resources && resources->IsExist(resolved) ? controls::LoadBitmap(resolved) : nullptr;
}

}  // namespace

UIMiniMapWnd::UIMiniMapWnd() : UIFrameWnd(false) {}

// The maps hold plain pointers to child buttons; clearing them deletes no button.
UIMiniMapWnd::~UIMiniMapWnd() {
    m_facilityIcons.clear();
    m_questIcons.clear();
    m_questCells.clear();
}

// Null for an index outside the list, which is empty until OnCreate fills it.
UIBitmapButton* UIMiniMapWnd::GetMemoPoint(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_memoPoints.size() ? m_memoPoints[static_cast<size_t>(index)]
                                                                          : nullptr;
}

void UIMiniMapWnd::MoveToCell(UIWindow* marker, int32_t x, int32_t y, int32_t halfSize) {
    if (!marker) return;
    const auto [px, py] = minimapwnd::PlaceCell(m_mapping, x, y, halfSize);
    marker->Move(px, py);
}

void UIMiniMapWnd::OnCreate(int32_t w, int32_t h) {
    const CGameMode* game = MiniWndMiniMapGame();
    // The mapping comes first because the town icons and quest marks made further down are placed
    // with it.
    m_mapping = minimapwnd::MapOf(game ? game->GetMapWidth() : 0, game ? game->GetMapHeight() : 0);
    // The boxes have to exist before the quest marks are sent, since AddQuestIcon asks m_showQuest
    // whether a new icon starts hidden.
    for (const MiniWndBoxRow& row : kMiniWndBoxes) {
        UICheckBox* box = MakeCheckBox(row.id, 100, 12, MsgStr(row.label), row.x, h - 19, 1, MsgStr(row.tip));
        (row.id == ID_SHOW_QUEST ? m_showQuest : row.id == ID_SHOW_FACILITY ? m_showFacility : m_showMember) = box;
    }
    MakeCloseButton(MsgStr(kMiniWndTipClose), 0)->Move(w - 14, 3);
    MakeBitmapButton(ID_MEMO, w - 120, h - 23, "minimap\\memo_ready", MsgStr(kMiniWndTipMemo), true);
    MakeTownInfoIcons();
    m_boss = MakeBitmapButton(ID_BOSS, kHidden, kHidden, "minimap\\boss", MsgStr(kMiniWndTipBoss), true);
    // The stored quest marks come now, so their icons lie under the memo
    // points and the player's head.
    if (CGameMode* mode = MiniWndMiniMapGame()) mode->SendQuestMarksToMiniMap(this);
    // One button per id, in id order, so that id - ID_FIRST_MEMO_POINT is the index SendMsg hands
    // to DeleteMemo. LoadMemoFile moves these buttons and therefore runs after the loop.
    m_memoPoints.clear();
    for (int32_t id = ID_FIRST_MEMO_POINT; id <= ID_LAST_MEMO_POINT; ++id)
        m_memoPoints.push_back(MakeBitmapButton(id, kHidden, kHidden, "minimap\\memopoint", nullptr, true));
    LoadMemoFile();

    auto player = std::make_unique<UIHeadsprButton>();
    // This size stays when there is no client data or no usable head sprite, so the button is
    // still created.
    int32_t pw = 2, ph = 2;
    if (CClientData* data = InstanceCClientData()) {
        const std::string act = data->GetPlayerHeadActName(), spr = data->GetPlayerHeadSprName();
        player->SetSprName(spr.c_str());
        player->SetActName(act.c_str());
        if (data->m_hairPalette != 0) player->SetPaletteName(data->GetPlayerHeadPaletteName().c_str());
        CResMgr* resources = InstanceCResMgr();
        const CSprRes* sprite =
            resources && !spr.empty() && resources->IsExistString(spr) ? dynamic_cast<const CSprRes*>(resources->Get(spr))
                                                                        : nullptr;
        // The size is that of the first picture of type 0, or of type 1 when type 0 has none. A
        // null sprite skips the loop.
        for (int32_t type = 0; sprite && type < 2; ++type)
            if (!sprite->m_images[type].empty() && sprite->m_images[type][0]) {
                pw = sprite->m_images[type][0]->m_width, ph = sprite->m_images[type][0]->m_height;
                break;
            }
    }
    player->Create(pw, ph);
    player->Move(kHidden, kHidden);
    player->SetToolTip(MsgStr(kMiniWndTipPlayer));
    player->SetId(ID_PLAYER);
    // The plain pointer is taken before the move, which hands the button to the child list and
    // leaves player empty.
    m_player = player.get();
    AddChild(std::move(player));
    // Mends a marker left out of sight: the game mode reports the player's
    // cell only when it changes, so a window opened while the player stands
    // still would show no player until the next step. The marker starts on
    // the player's cell.
    if (const CGameMode* game = MiniWndMiniMapGame()) {
        int32_t cellX = 0, cellY = 0;
        game->GetPlayerCell(cellX, cellY);
        MoveToCell(m_player, cellX, cellY, kMiniWndHalfPlayer);
    }
}

// Walks the town entries of the current world and stops at the first one without an icon, so an
// entry behind a gap is not reached. Without a town manager the window simply has no such icons.
void UIMiniMapWnd::MakeTownInfoIcons() {
    m_marks[2].clear();
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns) return;
    const std::string world = MiniWndWorldName();
    for (int32_t i = 0; i <= ID_LAST_FACILITY - ID_FIRST_FACILITY; ++i) {
        const CTownInfo town = towns->GetTownInfo(world, i);
        if (town.icon.empty()) break;
        const auto place = minimapwnd::PlaceCell(m_mapping, town.x, town.y, kMiniWndHalfIcon);
        // Warps become painted places instead of buttons and cannot be clicked. They still use up
        // an index: with a warp as entry 1, entries 0 and 2 get the ids ID_FIRST_FACILITY and
        // ID_FIRST_FACILITY + 2, and Navigate can turn an id straight back into its entry.
        if (town.kind == kMiniWndWarpKind) {
            m_marks[2].push_back(place);
            continue;
        }
        UIBitmapButton* icon = AddBitmapButton(*this, ID_FIRST_FACILITY + i, town.icon, town.icon, town.icon,
                                               town.name.c_str());
        icon->Move(place.first, place.second);
        m_facilityIcons[i] = icon;
    }
}

void UIMiniMapWnd::AddQuestIcon(int32_t effect, int32_t type, int32_t x, int32_t y) {
    // The game mode sends every stored mark again on each mark packet: adding
    // each again would grow the window by one child per mark and packet for
    // as long as the map stays, so a mark already shown keeps its one icon.
    if (!m_questMarksShown.insert({effect, type, x, y}).second) return;
    // Quest icons are removed all together, so the map's size gives the next free id: with three
    // icons shown the new one gets ID_FIRST_QUEST + 3.
    const int32_t id = ID_FIRST_QUEST + static_cast<int32_t>(m_questIcons.size());
    // Two numbers of 11 characters each make a name of 41 characters, which fits with its
    // terminator.
    char name[64];
    std::snprintf(name, sizeof name, "minimap\\Quest_%d_%d.bmp", static_cast<int>(effect), static_cast<int>(type));
    const std::string path = controls::UIPath(name);
    UIBitmapButton* icon = AddBitmapButton(*this, id, path, path, path, MsgStr(kMiniWndTipQuest));
    MoveToCell(icon, x, y, kMiniWndHalfIcon);
    // A mark that arrives while the player hides quest marks stays hidden with
    // the others instead of showing alone.
    if (m_showQuest && !m_showQuest->GetCheck()) icon->Enable(false);
    m_questIcons[id] = icon;
    // Kept as a map cell, because the icon has just its pixel place and Navigate needs the cell.
    m_questCells[id] = {x, y};
}

// Forgets the set of shown marks along with the icons; if it stayed filled, AddQuestIcon would
// turn away the same marks when they are sent again. The painted places in m_marks are left alone.
void UIMiniMapWnd::RemoveIcons() {
    for (const auto& [index, icon] : m_facilityIcons) RemoveChild(icon, true);
    for (const auto& [id, icon] : m_questIcons) RemoveChild(icon, true);
    m_facilityIcons.clear();
    m_questIcons.clear();
    m_questCells.clear();
    m_questMarksShown.clear();
}

void UIMiniMapWnd::EnableAll(const std::map<int32_t, UIBitmapButton*>& icons, bool enable) {
    for (const auto& [key, icon] : icons) icon->Enable(enable);
    Invalidate();
}

// Starts guidance to the icon with this control id. Ids up to ID_LAST_FACILITY are looked up in
// the town entries, higher ones among the quest cells; an id found in neither ends without
// guidance.
void UIMiniMapWnd::Navigate(int32_t controlId) {
    std::string map = MiniWndWorldName();
    int32_t x = 0, y = 0;
    if (controlId <= ID_LAST_FACILITY) {
        const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
        if (!towns) return;
        const CTownInfo town = towns->GetTownInfo(map, controlId - ID_FIRST_FACILITY);
        if (town.icon.empty()) return;
        x = town.x, y = town.y;
    } else {
        const auto cell = m_questCells.find(controlId);
        if (cell == m_questCells.end()) return;
        x = cell->second.first, y = cell->second.second;
    }
    // Guidance takes the map name without its extension, so "field.abc" becomes "field". The cut
    // comes after GetTownInfo, which is asked with the full name.
    const size_t dot = map.find('.');
    if (dot != std::string::npos) map.resize(dot);
    InstanceCNaviMgr().StartNavigation(map, kMiniWndGuideKind, kMiniWndGuideOptions, kMiniWndGuideHide, x, y, kMiniWndGuideNoMonster);
}

// Memos are filed under the client data's map name, not under the world name that town entries and
// guidance use.
std::string UIMiniMapWnd::MemoFilePath() const {
    const CClientData* data = InstanceCClientData();
    return data ? minimapmemo::FilePath(data->m_mapName) : std::string();
}

// Makes the buttons match the memo file and returns how many memos are shown. All buttons are
// hidden first, so none keeps an old memo when the file has become shorter. Memos beyond the
// number of buttons are not shown. Line i in m_memoLines belongs to button i.
int32_t UIMiniMapWnd::LoadMemoFile() {
    for (UIBitmapButton* point : m_memoPoints) {
        point->Move(kHidden, kHidden);
        point->SetToolTip("");
    }
    m_memoLines.clear();
    const std::vector<minimapmemo::Memo> memos = minimapmemo::Load(MemoFilePath(), m_w, m_h);
    if (memos.empty()) return 0;
    for (size_t i = 0; i < memos.size() && i < m_memoPoints.size(); ++i) {
        m_memoPoints[i]->Move(memos[i].x, memos[i].y);
        m_memoPoints[i]->SetToolTip(memos[i].text.c_str());
        m_memoLines.push_back(memos[i].line);
    }
    Invalidate();
    return static_cast<int32_t>(m_memoLines.size());
}

void UIMiniMapWnd::DeleteMemo(int32_t index) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The limit is the number of loaded memos, not of buttons, so a button without a memo is
    // refused here.
    if (!windows || index < 0 || static_cast<size_t>(index) >= m_memoLines.size()) return;
    if (windows->ShowModalMessageBox(MsgStr(kMiniWndMsgDeleteMemo), kMiniWndBoxOkCancel, 1, 0, 0, kMiniWndBoxTitle, kMiniWndBoxW, kMiniWndBoxH, 0) !=
        kMiniWndBoxOk)
        return;
    // The window may have gone while the box was open.
    if (windows->GetWindow(kWindowId) != this) return;
    m_memoPoints[static_cast<size_t>(index)]->SetToolTip("");
    // The loop below keeps the buttons whose x and y are both above 0; hiding this one first is
    // what leaves it out of the kept list.
    m_memoPoints[static_cast<size_t>(index)]->Move(kHidden, kHidden);
    // The list is rebuilt from the buttons themselves: their position is the memo's place and
    // their tooltip its text. Whatever changes a memo button's tooltip therefore changes what is
    // written.
    std::vector<minimapmemo::Memo> kept;
    for (const UIBitmapButton* point : m_memoPoints)
        if (point->GetX() > 0 && point->GetY() > 0) kept.push_back({point->GetX(), point->GetY(), point->GetToolTip()});
    // A file that cannot be written keeps its memos, the deleted one with them.
    minimapmemo::Rewrite(MemoFilePath(), kept);
    // Reading the file back closes the gap: when the second of three memos goes, the third moves
    // to the second button. After a failed write the deleted memo shows again.
    LoadMemoFile();
    // LoadMemoFile returns before its own Invalidate when no memo is left, so removing the last
    // one is repainted from here.
    Invalidate();
}

// Writes place, size and checkboxes into the record that message 34 handed over; before that
// message there is nothing to write to. The field names are keys shared with that message and must
// stay spelt alike in both places. A field the record lacks is passed over.
void UIMiniMapWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
    const std::pair<const char*, UICheckBox*> flags[] = {
        {"SHOWQUEST", m_showQuest}, {"WHOWNPC", m_showFacility}, {"WHOWMEMBER", m_showMember}};
    for (const auto& [name, box] : flags)
        if (int32_t* field = m_layout->Field(name); field && box) *field = box->GetCheck() ? 1 : 0;
}

void UIMiniMapWnd::OnDraw() {
    int32_t cellX = 0, cellY = 0;
    if (const CGameMode* game = MiniWndMiniMapGame()) game->GetPlayerCell(cellX, cellY);
    const CClientData* data = InstanceCClientData();
    const std::string mapName = data ? data->m_mapName : std::string();
    const std::string caption = FormatStdString("%s ( %s ) %d %d", data ? data->GetCurrentMapDisplayName().c_str() : "",
                                                mapName.c_str(), cellX, cellY);
    const int32_t bar = DrawTitleBar(true, caption.c_str(), 0);
    DrawBody(bar, 0, nullptr);
    DrawButtonBar(1, 0, 1);
    // The grey ground shows when the map has no picture or its name is not a plain file name.
    FillBox(kMapLeft, kMapTop, kMapSize, kMapSize, kMiniWndMapGrey);
    // The map name comes from the server: only a plain file name names a picture.
    if (IsSingleFileName(mapName))
        if (CBitmapRes* picture = MiniWndOptionalPicture(controls::UIPath(("map\\" + mapName + ".bmp").c_str()))) {
            DrawBitmap(kMapLeft, kMapTop, picture, true);
            // Darkened after the picture and before the marks, so the marks keep their full
            // brightness.
            if (CDCBitmap* dc = GetDC()) dc->AdjustBrightness(kMapLeft, kMapTop, kMapSize, kMapSize, kMiniWndMapDarken);
        }
    // The warps hang on no checkbox, unlike the guild and party marks below.
    if (CBitmapRes* warp = MiniWndOptionalPicture(controls::UIPath("minimap\\warp.bmp")))
        for (const auto& [x, y] : m_marks[2]) DrawBitmap(x, y, warp, true);
    if (m_showMember && m_showMember->GetCheck()) {
        // Guild marks (list 1) come first, so a party mark (list 0) at the same place lies on top.
        // Entries still waiting for a place are left out by the test for x and y above 0.
        const std::pair<int32_t, const char*> kinds[] = {{1, "minimap\\guild.bmp"}, {0, "minimap\\Party.bmp"}};
        for (const auto& [kind, name] : kinds)
            if (CBitmapRes* mark = MiniWndOptionalPicture(controls::UIPath(name)))
                for (const auto& [x, y] : m_marks[kind])
                    if (x > 0 && y > 0) DrawBitmap(x, y, mark, true);
    }
}

void UIMiniMapWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press in the title band goes to the frame and leaves memo placing switched on.
    if (y <= kMiniWndTitleBand) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // A press outside the map area is ignored and placing stays on; the first one inside it ends
    // the placing, so each press of the memo button gives one memo.
    if (!m_placingMemo || x < kMapLeft || x > m_w - 2 || y < kMapTop || y > m_h - 19) return;
    m_placingMemo = false;
    // A memo at x 0 would read back as none: the leftmost columns keep x 1.
    g_pendingMemoPlace = {std::max(1, x - kMiniWndMemoOffset), y - kMiniWndMemoOffset};
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->MakeWindow(UIEditctrlWnd::kWindowId);
}

void UIMiniMapWnd::OnSetCursor(int32_t, int32_t) { controls::SetCursor(m_placingMemo ? 1 : controls::kCursorNormal); }

// The meaning of the arguments changes with the message: cells of the player and the boss come in
// wparam and lparam, those of members and quest marks in x and y. Messages not listed here go on
// to the frame.
intptr_t UIMiniMapWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    const auto ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
    switch (message) {
        case kCommandMsg: {
            const auto id = static_cast<int32_t>(wparam);
            // The last test in this chain has no upper limit, so an id that must not start
            // guidance has to be caught by a branch above it. Commands that match no branch end
            // here too and do not reach the frame.
            if (id == ID_SHOW_FACILITY) EnableAll(m_facilityIcons, lparam != 0);
            else if (id == ID_SHOW_QUEST) EnableAll(m_questIcons, lparam != 0);
            else if (id == ID_SHOW_MEMBER) Invalidate();
            else if (id == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            } else if (id == ID_MEMO) m_placingMemo = true;
            else if (id >= ID_FIRST_MEMO_POINT && id <= ID_LAST_MEMO_POINT) DeleteMemo(id - ID_FIRST_MEMO_POINT);
            else if (id >= ID_FIRST_FACILITY) Navigate(id);
            return 0;
        }
        case 34: {
            // The window keeps this pointer and StoreInfo writes through it later, so the record
            // has to stay alive until then.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            // Check gets the screen's context before the position is read, so the window moves to
            // the place the record holds afterwards.
            m_layout->Check(ScreenLayoutContext());
            Move(m_layout->X(), m_layout->Y());
            const std::pair<const char*, UICheckBox*> flags[] = {
                {"SHOWQUEST", m_showQuest}, {"WHOWNPC", m_showFacility}, {"WHOWMEMBER", m_showMember}};
            for (const auto& [name, box] : flags)
                if (const int32_t* field = m_layout->Field(name); field && box) box->SetCheck(*field != 0 ? 1 : 0);
            return 0;
        }
        case MSG_PLAYER_CELL: MoveToCell(m_player, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), kMiniWndHalfPlayer); return 0;
        case MSG_BOSS_CELL: MoveToCell(m_boss, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), kMiniWndHalfBoss); return 0;
        // Sets one entry of a list: wparam picks party (0), guild (1) or warps (2), lparam the
        // entry. An entry beyond the list's length is dropped, so MSG_MEMBER_COUNT has to come
        // first. What is stored is the pixel corner and not the cell, ready for OnDraw.
        case MSG_MEMBER: {
            if (wparam < 0 || wparam > 2) return 0;
            auto& list = m_marks[wparam];
            if (lparam < 0 || static_cast<size_t>(lparam) >= list.size()) return 0;
            list[static_cast<size_t>(lparam)] =
                minimapwnd::PlaceCell(m_mapping, ix, iy, wparam == 2 ? kMiniWndHalfWarpMark : kMiniWndHalfMember);
            Invalidate();
            return 0;
        }
        // Entries that remain keep their places and new ones start hidden: going from 3 to 5 adds
        // two that appear once MSG_MEMBER places them. A negative count is refused before the
        // cast, which would turn it into a huge size.
        case MSG_MEMBER_COUNT: {
            if (wparam < 0 || wparam > 2 || lparam < 0) return 0;
            const auto count = static_cast<size_t>(lparam);
            auto& list = m_marks[wparam];
            if (count != list.size()) list.resize(count, {kHidden, kHidden});
            Invalidate();
            return 0;
        }
        case MSG_QUEST_MARK:
            AddQuestIcon(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), ix, iy);
            Invalidate();
            return 0;
        case MSG_RESET_ICONS:
            RemoveIcons();
            Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}
