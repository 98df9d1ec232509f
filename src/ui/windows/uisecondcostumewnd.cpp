/*
 * Tries new looks on the player's character: four lists of named values come from Lua, one row is
 * chosen in each, and the figure is painted with the four choices. OnCreate loads the lists once
 * and builds the controls; after that the commands arriving in SendMsg change m_category,
 * m_selected and m_direction. OnDraw reads the choices through ChosenValue and takes the rest of
 * the look from the client data, which is only read here. LoadLists has to run before FillList,
 * which shows whatever m_lists holds.
 */
#include "ui/windows/uisecondcostumewnd.h"

#include <memory>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/renderobject.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uilistbox.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"

namespace {

constexpr const char* kDressTitle = "Dress Room";
constexpr const char* kDressCloseTip = "Close";
// Message ids of the combo's rows. The row number is used as the category, so the order must
// follow the CATEGORY_ values, as must the function names below.
constexpr int32_t kDressCategoryTexts[] = {2763, 2764, 2765, 2766};
constexpr const char* kDressListFunctions[] = {"_get_DressHeadPaletteList", "_get_Headstylelist",
                                               "_get_DressBodyPaletteList", "_get_dresslist"};
constexpr int32_t kDressComboListHeight = 67;
constexpr int32_t kDressBodyTop = 17;
constexpr int32_t kDressPanelW = 212;

CLuaBridge* DressScripts() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// The player's own value of a category: hair colour, hair style, clothes colour, body style.
int32_t DressCurrentValue(const CClientData& data, int32_t category) {
    // The default case answers for CATEGORY_COSTUME.
    switch (category) {
        case UISecondCostumeWnd::CATEGORY_HAIR_COLOUR: return data.m_hairPalette;
        case UISecondCostumeWnd::CATEGORY_HAIR_STYLE: return data.m_hairStyle;
        case UISecondCostumeWnd::CATEGORY_CLOTHES_COLOUR: return data.m_bodyPalette;
        default: return data.m_bodyStyle;
    }
}

// Whether the local player wears its alternate robe look.
bool DressAlternateRobe() {
    CWorld* world = CurrentWorld();
    return world && world->m_player && world->m_player->m_altForm == 1;
}

}  // namespace

UISecondCostumeWnd::UISecondCostumeWnd() : m_startTime(platform::timeGetTime()) {}

// Without client data the lists stay as they are; without a Lua bridge they end up empty with row
// 0 selected.
void UISecondCostumeWnd::LoadLists() {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = DressScripts();
    if (!data) return;
    const int32_t sex = data->GetCharSex();
    const int32_t job = data->GetPlayerJobWithMount();
    for (int32_t category = 0; category < kCategories; ++category) {
        std::vector<Entry>& list = m_lists[static_cast<size_t>(category)];
        list.clear();
        // The scripts count from 1 and are asked until a call fails or gives no name. A list of
        // three entries takes four calls, the fourth ending the loop.
        for (int32_t n = 1; lua && n <= kMaxEntries; ++n) {
            const char* name = nullptr;
            int32_t value = 0;
            const char* function = kDressListFunctions[category];
            // Only the costume list depends on the job, so its call passes three integers and the
            // others two; each gets back a string and an integer.
            const bool called = category == CATEGORY_COSTUME ? lua->Call(function, "ddd>sd", sex, job, n, &name, &value)
                                                             : lua->Call(function, "dd>sd", sex, n, &name, &value);
            if (!called || !name) break;
            list.push_back({name, value});
        }
        int32_t& selected = m_selected[static_cast<size_t>(category)];
        // Row 0 stands when the player's own value is not in the list. With values 1, 4 and 7, a
        // current value of 7 selects row 2, while 5 leaves row 0.
        selected = 0;
        const int32_t current = DressCurrentValue(*data, category);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].value == current) {
                selected = static_cast<int32_t>(i);
                break;
            }
    }
}

void UISecondCostumeWnd::OnCreate(int32_t w, int32_t) {
    LoadLists();
    MakeCloseButton(kDressCloseTip, w);
    auto list = std::make_unique<UIListBoxNavi>();
    list->Create(w - kDressPanelW, 160);
    list->Move(4, 40);
    list->SetBackground(210, 210, 210);
    list->SetId(ID_LIST);
    // AddChild takes over the ownership, so the raw pointer has to be fetched before the move.
    m_list = list.get();
    AddChild(std::move(list));
    auto combo = std::make_unique<UIComboBoxDefWnd>();
    combo->SetListHeight(kDressComboListHeight);
    combo->Create(w - kDressPanelW, 18);
    combo->Move(4, 20);
    combo->SetBorderColor(100, 100, 100);
    combo->SetFillColor(232, 232, 232);
    for (int32_t text : kDressCategoryTexts) combo->AddItem(MsgStr(text), 0);
    combo->SetCurSel(m_category);
    m_combo = combo.get();
    AddChild(std::move(combo));
    // Needs m_list and the loaded lists, so it comes after both.
    FillList(m_category);
    const std::string left = controls::UIPath("scroll1left.bmp"), right = controls::UIPath("scroll1right.bmp");
    AddBitmapButton(*this, ID_ROTATE_LEFT, left, left, left, nullptr)->Move(w - 202, 110);
    AddBitmapButton(*this, ID_ROTATE_RIGHT, right, right, right, nullptr)->Move(w - 19, 110);
}

void UISecondCostumeWnd::FillList(int32_t category) {
    if (!m_list || category < 0 || category >= kCategories) return;
    m_list->ClearItems();
    for (const Entry& entry : m_lists[static_cast<size_t>(category)]) m_list->AddItem(entry.name.c_str());
    // Puts back the row remembered for this category, so switching the combo away and back loses
    // no choice.
    m_list->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_INDEX, m_selected[static_cast<size_t>(category)]);
    m_list->Invalidate();
    Invalidate();
}

// Gives 0 for an unknown category, an empty list or a row outside it, so OnDraw can pass the
// result on without checks of its own.
int32_t UISecondCostumeWnd::ChosenValue(int32_t category) const {
    if (category < 0 || category >= kCategories) return 0;
    const std::vector<Entry>& list = m_lists[static_cast<size_t>(category)];
    const int32_t i = m_selected[static_cast<size_t>(category)];
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].value : 0;
}

intptr_t UISecondCostumeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (message == kComboChosenMsg) {
        // Only the four categories have lists and choices to index.
        if (wparam < 0 || wparam >= kCategories) return 0;
        // Set before the refill because the ID_LIST case files the list's row under m_category.
        m_category = static_cast<int32_t>(wparam);
        FillList(m_category);
        return 0;
    }
    if (message != kCommandMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case kCloseButtonId:
            // The manager deletes this very window, so no member may be touched afterwards.
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return 0;
        // Adding 7 modulo 8 is one step back without going negative: 0 becomes 7 and 3 becomes 2.
        // The left button steps the other way through the same eight directions.
        case ID_ROTATE_RIGHT: m_direction = (m_direction + 7) % 8; break;
        case ID_ROTATE_LEFT: m_direction = (m_direction + 1) % 8; break;
        case ID_LIST:
            // A list without a selection reports -1; the earlier choice is then kept.
            if (m_list && m_list->GetCurSel() != -1) m_selected[static_cast<size_t>(m_category)] = m_list->GetCurSel();
            break;
        default: return 0;
    }
    // Reached by the rotate and list commands alone, as both change the figure; the other cases
    // have returned.
    Invalidate();
    return 0;
}

void UISecondCostumeWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(true, kDressTitle, 0);
    DrawBody(kDressBodyTop, 0, nullptr);
    if (CBitmapRes* back = controls::LoadUIBitmap(controls::UIPath("basic_interface\\dressroomback.bmp")))
        DrawBitmap(m_w - 204, titleHeight + 3, back, false);
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // Costume, hair style and the two colours are the tried-on values; sex, job, headgear and
    // garment are the player's real ones, read afresh at each paint. m_startTime stays fixed from
    // construction on.
    FuncDrawWNDChar drawer(this, m_w - 104, m_h - 35, static_cast<uint8_t>(data->GetCharSex()),
                           static_cast<int16_t>(data->GetPlayerJobWithMount()),
                           static_cast<int16_t>(ChosenValue(CATEGORY_COSTUME)),
                           static_cast<int16_t>(ChosenValue(CATEGORY_HAIR_STYLE)),
                           static_cast<int16_t>(data->m_headBottom), static_cast<int16_t>(data->m_headTop),
                           static_cast<int16_t>(data->m_headMid), data->m_garment, DressAlternateRobe() ? 1 : 0, 0,
                           ChosenValue(CATEGORY_CLOTHES_COLOUR), ChosenValue(CATEGORY_HAIR_COLOUR), m_direction, 0,
                           static_cast<int32_t>(m_startTime));
    drawer.Draw(0);
}

void RegisterSecondCostumeWindow() {
    UIWindowMgr::RegisterWindow(UISecondCostumeWnd::kWindowId, [] { return std::make_unique<UISecondCostumeWnd>(); });
}
