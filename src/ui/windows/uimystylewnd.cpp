/*
 * Keeps the player's favourite looks in side-by-side slots and stores them as text in a file
 * shared by the characters of this installation. The window loads the file when created and writes
 * it back when destroyed, replacing its own character's records and carrying the others over. In
 * between, the looks live in the slots' previews, which are the data that gets saved. A selector
 * window over the slots turns clicks into commands for the parent, which marks the chosen slot,
 * and a double click copies that slot's look to the styling shop.
 */
#include "ui/windows/uimystylewnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "base/file.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "platform/folderops.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uidisplaycharacter.h"
#include "ui/windows/uishowinfownd.h"

namespace likelist {
namespace {

// Keys are matched in reverse: the known key must contain the file's key, so a shortened key is
// accepted too. "AccNum" would set the top accessory, the first in the list to contain it, which
// makes the list's order matter.
constexpr std::string_view kNameKey = "characterName";
// The numeric keys in the order they are tried; the first that contains the key takes the value.
constexpr std::string_view kNumberKeys[] = {"slotNum",   "headPaletteNum", "headStyle", "bodyPaletteNum", "topAccNum",
                                            "midAccNum", "bottomAccNum",   "Robe",      "bodyStyle"};
// The slot number a record starts with after a taken one, until its own slotNum line is read.
constexpr int32_t kNoSlot = 4;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The name cut to 23 bytes without splitting a double-byte character.
std::string CutName(std::string_view name) {
    // Steps by whole characters: after 22 single bytes a double-byte character would end at 24, so
    // the cut falls at 22. A lead byte with nothing after it counts as one byte.
    size_t end = 0;
    while (end < name.size()) {
        const size_t step = static_cast<unsigned char>(name[end]) >= 0x81 && end + 1 < name.size() ? 2 : 1;
        if (end + step > kNameBytes) break;
        end += step;
    }
    return std::string(name.substr(0, end));
}

// Like atoi: optional sign and digits; bounded so that a long run cannot overflow.
int32_t LeadingNumber(std::string_view text, size_t at) {
    // Blanks are not skipped, and text without digits gives 0.
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // The value is capped after each digit, so the next multiplication by ten still fits in 64
    // bits. Negative runs end at -2147483647.
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), INT32_MAX);
    return static_cast<int32_t>(negative ? -value : value);
}

// The pointers stand in the order of kNumberKeys, for key is an index into that list: 7 is "Robe"
// and must reach r.robe. Change both lists together.
void SetNumber(Record& r, size_t key, int32_t value) {
    int32_t* fields[] = {&r.slot,    &r.headPalette, &r.headStyle,  &r.bodyPalette, &r.topView,
                         &r.midView, &r.bottomView,  &r.robe,       &r.bodyStyle};
    *fields[key] = value;
}

}  // namespace

std::vector<Record> Parse(std::string_view text) {
    return Parse(text, [](const Record&) { return true; });
}

// One pass over the text: lineStart marks where a key begins, a colon ends it, and current gathers
// values until a '*' closes the record. A last record without its '*' is dropped. The filter sees
// a record only when it is complete, so it can test both name and slot.
std::vector<Record> Parse(std::string_view text, const std::function<bool(const Record&)>& taken) {
    std::vector<Record> records;
    Record current;
    size_t lineStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsLineEnd(c)) {
            // With "\r\n" this runs twice, leaving lineStart after the second character.
            lineStart = ++i;
            continue;
        }
        if (c == '*') {
            ++i;
            // A refused record leaves its values in current. Format writes every key for each
            // record, so the next record overwrites them all.
            if (!taken(current)) continue;
            records.push_back(current);
            // A taken record starts the next afresh (the name stays).
            const std::string name = current.name;
            current = Record{};
            current.name = name;
            current.slot = kNoSlot;
            lineStart = i;
            continue;
        }
        if (c != ':') {
            ++i;
            continue;
        }
        const std::string_view key = text.substr(lineStart, i - lineStart);
        if (kNameKey.find(key) != std::string_view::npos) {
            // The name runs to the end of the line, so a ':' or '*' inside it neither starts a
            // value nor closes the record.
            size_t end = i + 1;
            while (end < text.size() && !IsLineEnd(text[end])) ++end;
            current.name = CutName(text.substr(i + 1, end - i - 1));
            i = end;  // the line end starts the next line
            continue;
        }
        bool known = false;
        for (size_t k = 0; k < std::size(kNumberKeys) && !known; ++k) {
            if (kNumberKeys[k].find(key) == std::string_view::npos) continue;
            SetNumber(current, k, LeadingNumber(text, i + 1));
            known = true;
        }
        // After a known key this passes the colon and the value's first character; digits that
        // remain are skipped one at a time as plain text.
        i += known ? 2 : 1;
    }
    return records;
}

// The inverse of Parse. The lines may come in another order than kNumberKeys because Parse goes by
// key, but the '*' must be last, as it closes the record.
std::string Format(const Record& r) {
    std::string text = "characterName:" + CutName(r.name) + "\r\n";
    const std::pair<const char*, int32_t> lines[] = {
        {"slotNum:", r.slot},          {"headPaletteNum:", r.headPalette}, {"headStyle:", r.headStyle},
        {"bodyStyle:", r.bodyStyle},   {"bodyPaletteNum:", r.bodyPalette}, {"topAccNum:", r.topView},
        {"midAccNum:", r.midView},     {"bottomAccNum:", r.bottomView},    {"Robe:", r.robe}};
    for (const auto& [key, value] : lines) text += key + std::to_string(value) + "\r\n";
    return text + "*\r\n";
}

// Stored names are already cut, so the player's name is cut the same way before comparing;
// otherwise a longer name would never match its own records.
bool Owns(const Record& record, const std::string& name) { return record.name == CutName(name); }

}  // namespace likelist

namespace {


constexpr int32_t kMsgDeleteQuestion = 2816;
constexpr uint32_t kSelectorId = UIMyStyleWnd::ID_SELECTOR;

// Guards the per-slot arrays, since slot numbers also come from the file and from mouse positions.
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < likelist::kSlots; }

// The file is read from the disk only: it is the player's own save, and an
// archive copy would shadow it, so that each save would write the archive's
// records of the other characters over theirs.
std::string ReadLikeFile() {
    CFile file;
    // A file that cannot be opened gives an empty text, which the callers treat as no saved
    // records.
    if (!file.Open(likelist::kFileName, CFile::MODE_READ, false, true) || !file.GetBuffer()) return {};
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

std::string PlayerName() {
    const CClientData* data = InstanceCClientData();
    const char* name = data ? data->GetCharName() : nullptr;
    return name ? name : "";
}

// The accessory item id of a view number: the first goods of the table that shows it.
int32_t ItemOfView(const char* table, int32_t view) {
    // Zero stands both for no accessory and for a view that no goods in the table show. The table
    // counts from 1, hence the loop's bounds.
    if (view == 0) return 0;
    const int32_t n = stylingshop::SizeInTable(table);
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t item = stylingshop::GoodsAt(table, j);
        if (GetItemDesc(item).viewNumber == view) return item;
    }
    return 0;
}

}  // namespace

void UISlotOfMyStyleWnd::OnCreate(int32_t w, int32_t h) {
    // The preview takes the upper six tenths of the height and the panel the rest, both moved down
    // by 5 pixels.
    AddPreview(w, static_cast<int32_t>(h * 0.6), 0, 5, true)->SetShadowPos(30, 76);
    AddPanel(w, static_cast<int32_t>(h * 0.4), stylingshop::kFavouritesTab, 0, static_cast<int32_t>(h * 0.6 + 5));
}

intptr_t UISlotOfMyStyleWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    // Commands stop here with a repaint and do not reach the base class.
    if (message == controls::kMsgCommand) {
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
}

void UISlotForSelectWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The click's x travels as lparam, from which the parent works out the column. The selector
    // sits at the parent's origin with the same size, so the coordinates need no conversion.
    if (m_parent) m_parent->SendMsg(nullptr, controls::kMsgCommand, static_cast<intptr_t>(m_id), x, y, 0);
}

void UISlotForSelectWnd::OnLBtnDblClk(int32_t, int32_t) {
    // No position is sent: the parent acts on the slot that an earlier press selected.
    if (m_parent) m_parent->SendMsg(nullptr, kDoubleClickMsg, 0, 0, 0, 0);
}

// Saving works here because the child windows belong to the base class and are still alive while
// this body runs; the looks are read from their previews.
UIMyStyleWnd::~UIMyStyleWnd() { SaveLikeList(); }

void UIMyStyleWnd::OnCreate(int32_t w, int32_t h) {
    // The slots are loaded first so that the selector, added next, lies above them and the
    // buttons, added last, lie above the selector. In another order the selector would cover the
    // buttons or the slots would take its clicks.
    LoadLikeList();
    auto selector = std::make_unique<UISlotForSelectWnd>();
    selector->Create(w, h);
    selector->Move(0, 0);
    selector->SetId(kSelectorId);
    m_selector = selector.get();
    AddChild(std::move(selector));
    for (int32_t i = 0; i < likelist::kSlots; ++i) {
        m_delete[static_cast<size_t>(i)] =
            AddBitmapButton(*this, ID_DELETE, stylingshop::ShopPicture("btn_delete_out.bmp"), stylingshop::ShopPicture("btn_delete_over.bmp"),
                            stylingshop::ShopPicture("btn_delete_press.bmp"), nullptr);
        // With a width of 300 the delete buttons stand at x 7, 105 and 203.
        m_delete[static_cast<size_t>(i)]->Move(static_cast<int32_t>((w * 0.33 - 1) * i + 7), 4);
    }
    for (int32_t i = 0; i < likelist::kSlots; ++i) {
        // With a width of 300 the second column starts at 99, which puts its arrows at 139 and
        // 160.
        const int32_t x = (w / 3 - 1) * i;
        m_rotateLeft[static_cast<size_t>(i)] = AddBitmapButton(
            *this, ID_ROTATE_LEFT, stylingshop::ShopPicture("btn_rotatearrow_l_out.bmp"), stylingshop::ShopPicture("btn_rotatearrow_l_over.bmp"),
            stylingshop::ShopPicture("btn_rotatearrow_l_press.bmp"), nullptr);
        m_rotateLeft[static_cast<size_t>(i)]->Move(x + 40, 111);
        m_rotateRight[static_cast<size_t>(i)] = AddBitmapButton(
            *this, ID_ROTATE_RIGHT, stylingshop::ShopPicture("btn_rotatearrow_r_out.bmp"),
            stylingshop::ShopPicture("btn_rotatearrow_r_over.bmp"), stylingshop::ShopPicture("btn_rotatearrow_r_press.bmp"), nullptr);
        m_rotateRight[static_cast<size_t>(i)]->Move(x + 61, 111);
        // The buttons did not exist while the file was loaded, so their state is set now from the
        // slots that were filled.
        EnableSlotButtons(i, GetSlot(i) != nullptr);
    }
}

// Buttons may still be null, because PutSlot calls this during loading, before OnCreate has made
// them.
void UIMyStyleWnd::EnableSlotButtons(int32_t i, bool enable) {
    if (!ValidSlot(i)) return;
    const auto k = static_cast<size_t>(i);
    for (UIBitmapButton* button : {m_delete[k], m_rotateLeft[k], m_rotateRight[k]})
        if (button) button->Enable(enable);
}

// Gives the lowest free slot, or -1 when all are taken.
int32_t UIMyStyleWnd::FirstEmptySlot() const {
    for (int32_t i = 0; i < likelist::kSlots; ++i)
        if (!GetSlot(i)) return i;
    return -1;
}

// Builds a slot window holding its own copy of the look, so the caller's object may be a
// temporary. The look must not come from the slot being replaced, since that window is removed
// before the copy is made. An invalid slot number gives null and changes nothing.
UISlotOfMyStyleWnd* UIMyStyleWnd::PutSlot(int32_t i, const UIDisplayCharacter& look) {
    if (!ValidSlot(i)) return nullptr;
    // A second look for an occupied slot replaces the first, window and all.
    if (GetSlot(i)) RemoveChild(GetSlot(i), true);
    auto slot = std::make_unique<UISlotOfMyStyleWnd>();
    // With a width of 300 a slot is 93 wide and the slots start at 4, 103 and 202, leaving room
    // for the dotted lines between them.
    slot->Create(static_cast<int32_t>(m_w * 0.31), m_h);
    slot->Move(static_cast<int32_t>(m_w * 0.33 * i + 4), 0);
    slot->GetPreview()->CopyLook(look);
    // Set after the copy, so that the look carries this column's number whatever its source held;
    // SaveLikeList writes that number as slotNum.
    slot->GetPreview()->GetLook().slot = i;
    UISlotOfMyStyleWnd* raw = slot.get();
    m_slots[static_cast<size_t>(i)] = raw;
    AddChild(std::move(slot));
    // A slot added while the tab is open goes back under the selector and
    // the buttons, or it would swallow the clicks that select it.
    std::vector<UIWindow*> onTop = {m_selector};
    // The selector comes first in the list and the buttons after it, so taking each out and adding
    // it again rebuilds the order made by OnCreate. The windows themselves stay the same objects,
    // and the stored pointers remain valid.
    for (size_t k = 0; k < m_delete.size(); ++k) onTop.insert(onTop.end(), {m_delete[k], m_rotateLeft[k], m_rotateRight[k]});
    for (UIWindow* window : onTop)
        if (window)
            if (std::unique_ptr<UIWindow> again = RemoveChild(window, false)) AddChild(std::move(again));
    EnableSlotButtons(i, true);
    return raw;
}

// A deletion disables all three buttons of the column; for another reason only the delete button
// is disabled and the arrows keep their state.
void UIMyStyleWnd::RemoveSlot(int32_t i, Removal why) {
    UISlotOfMyStyleWnd* slot = GetSlot(i);
    if (!slot) return;
    // Cleared before the window goes, so that GetSlot cannot hand out a pointer to a removed slot.
    m_slots[static_cast<size_t>(i)] = nullptr;
    RemoveChild(slot, true);
    if (why == Removal::Deleted) {
        EnableSlotButtons(i, false);
    } else if (UIBitmapButton* button = m_delete[static_cast<size_t>(i)]) {
        button->Enable(false);
    }
}

// Takes the records of this character with a valid slot. If two name the same slot, the later one
// wins, since PutSlot replaces the earlier.
void UIMyStyleWnd::LoadLikeList() {
    const std::string text = ReadLikeFile();
    if (text.empty()) return;
    const std::string name = PlayerName();
    const auto mine = [&name](const likelist::Record& r) { return likelist::Owns(r, name) && ValidSlot(r.slot); };
    for (const likelist::Record& r : likelist::Parse(text, mine)) {
        UIDisplayCharacter look(true);
        stylingshop::Look& l = look.GetLook();
        l.slot = r.slot;
        l.robe = r.robe, l.headStyle = r.headStyle, l.bodyStyle = r.bodyStyle;
        l.headPalette = r.headPalette, l.bodyPalette = r.bodyPalette;
        l.topView = r.topView, l.midView = r.midView, l.bottomView = r.bottomView;
        // The file holds view numbers only; the item ids are looked up again from the shop's
        // tables.
        l.topItem = ItemOfView("TopAccessory", r.topView);
        l.midItem = ItemOfView("MidAccessory", r.midView);
        l.bottomItem = ItemOfView("BottomAccessory", r.bottomView);
        PutSlot(r.slot, look);
    }
}

// Rewrites the whole file: the other characters' records first, then one per filled slot. A slot
// deleted in this session disappears because this character's old records are not copied.
void UIMyStyleWnd::SaveLikeList() {
    // Without the character there is no owner to write the slots under.
    const std::string name = PlayerName();
    if (name.empty()) return;
    std::string text;
    const auto others = [&name](const likelist::Record& r) { return !likelist::Owns(r, name) && ValidSlot(r.slot); };
    // The old file is read in full before it is opened for writing below; the other characters'
    // records would otherwise be lost.
    for (const likelist::Record& r : likelist::Parse(ReadLikeFile(), others)) text += likelist::Format(r);
    for (int32_t i = 0; i < likelist::kSlots; ++i) {
        const UISlotOfMyStyleWnd* slot = GetSlot(i);
        if (!slot || !slot->GetPreview()) continue;
        const stylingshop::Look& l = slot->GetPreview()->GetLook();
        likelist::Record r;
        r.name = name;
        r.slot = l.slot;
        r.robe = l.robe, r.headStyle = l.headStyle, r.bodyStyle = l.bodyStyle;
        r.headPalette = l.headPalette, r.bodyPalette = l.bodyPalette;
        r.topView = l.topView, r.midView = l.midView, r.bottomView = l.bottomView;
        text += likelist::Format(r);
    }
    // A fresh installation has no save folder yet.
    if (!platform::PathExists("savedata")) platform::MakeFolder("savedata");
    CFile file;
    if (!file.Open(likelist::kFileName, CFile::MODE_WRITE, false, true)) return;
    file.Write(text.data(), static_cast<uint32_t>(text.size()));
    file.Close();
}

// Buttons of one kind share one id across the columns, so the sender's address is what tells the
// column. A null or foreign sender gives -1.
int32_t UIMyStyleWnd::SlotOfButton(const UIWindow* sender) const {
    for (size_t i = 0; i < m_delete.size(); ++i)
        if (sender && (sender == m_delete[i] || sender == m_rotateLeft[i] || sender == m_rotateRight[i]))
            return static_cast<int32_t>(i);
    return -1;
}

void UIMyStyleWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    // Without the picture the background stays plain white.
    if (CBitmapRes* line = controls::LoadUIBitmap(stylingshop::ShopPicture("line_dotted_2px.bmp")))
        for (int32_t k = 1; k <= 2; ++k) DrawBitmap(static_cast<int32_t>(m_w * 0.33 * k), 0, line, false);
}

intptr_t UIMyStyleWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message == UISlotForSelectWnd::kDoubleClickMsg) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        auto* shop = dynamic_cast<UIStylingShopWnd*>(windows ? windows->GetWindow(stylingshop::kShopWindowId) : nullptr);
        const UISlotOfMyStyleWnd* slot = GetSlot(m_selected);
        // The look is handed over only if the shop is open, this window is its visible favourites
        // page and the selected slot is filled; otherwise the double click just repaints.
        if (shop && slot && GetShow() && shop->GetFavourites() == this && shop->GetCarriedLook()) {
            // The look is copied before the command for the hair tab is sent, so the shop already
            // carries it when it handles the command.
            shop->GetCarriedLook()->CopyLook(*slot->GetPreview());
            shop->SendMsg(nullptr, controls::kMsgCommand, stylingshop::kHairTab, 0, 0, 0);
            shop->Invalidate();
        }
        Invalidate();
        return 0;
    }
    if (message != controls::kMsgCommand) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case ID_DELETE: {
            const int32_t i = SlotOfButton(sender);
            // The sender is checked first, so the question is asked only for a real delete button.
            if (i < 0 || stylingshop::ShowBox(kMsgDeleteQuestion, stylingshop::kBoxYesNo) == stylingshop::kBoxDeclined) break;
            RemoveSlot(i);
            break;
        }
        case ID_SELECTOR: {
            const int32_t column = m_w / 3;
            // A window narrower than three pixels has a column width of 0 and would divide by zero
            // below. At a width of 300, a click at x 250 gives slot 2.
            if (!GetShow() || column <= 0) break;
            // A click in the last pixels past three columns selects nothing.
            const auto chosen = static_cast<int32_t>(lparam / column);
            if (!ValidSlot(chosen)) break;
            // An empty slot can be selected too; a double click on it then finds no look to hand
            // over.
            m_selected = chosen;
            // Every filled slot is updated, not just the new one, so the shadow of the previous
            // choice goes out.
            for (int32_t i = 0; i < likelist::kSlots; ++i) {
                UISlotOfMyStyleWnd* slot = GetSlot(i);
                if (!slot) continue;
                slot->GetPreview()->SetShadow(i == m_selected ? UIDisplayCharacter::kShadowOn
                                                              : UIDisplayCharacter::kShadowOff);
                slot->GetPreview()->Invalidate();
                slot->InvalidateAll();
            }
            break;
        }
        case ID_ROTATE_LEFT:
        case ID_ROTATE_RIGHT: {
            // The arrows turn the figure of their own column, which need not be the selected one;
            // the preview gets the same command id.
            if (UISlotOfMyStyleWnd* slot = GetSlot(SlotOfButton(sender)))
                slot->GetPreview()->SendMsg(nullptr, controls::kMsgCommand, wparam, 0, 0, 0);
            break;
        }
        default: break;
    }
    // Every command ends here with a repaint, even a declined deletion or an unknown id, and none
    // is passed to the base class.
    Invalidate();
    return 0;
}
