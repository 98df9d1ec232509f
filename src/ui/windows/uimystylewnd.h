#pragma once
// The styling shop's favourites tab (480): up to three looks per character in
// slots of their own, selected by a click, turned, deleted, applied to the
// hair tab by a double click or bought. The looks of every character live in
// the plain text file "savedata\LikeListInfoFile.lua", read from the disk when
// the tab is made and rewritten when it goes away.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/windows/uistylingshopwnd.h"

class UIBitmapButton;

namespace likelist {

inline constexpr const char* kFileName = "savedata\\LikeListInfoFile.lua";
// A name holds at most 23 bytes.
inline constexpr size_t kNameBytes = 23;
inline constexpr int32_t kSlots = 3;

struct Record {
    std::string name;
    int32_t slot = 0;
    int32_t robe = 0, headStyle = 0, bodyStyle = 0, headPalette = 0, bodyPalette = 0;
    int32_t topView = 0, midView = 0, bottomView = 0;
};

// The complete records of a file that `taken` accepts, in order. Only a
// taken record starts the next afresh (slot 4, no slot, and zero values, the
// name kept); after a record passed over the next one goes on from its
// values. Names are cut to 23 bytes; lines may end with CR LF, LF or CR;
// text after the last "*" is not a record.
std::vector<Record> Parse(std::string_view text, const std::function<bool(const Record&)>& taken);
// Every complete record taken.
std::vector<Record> Parse(std::string_view text);
// One record as the file holds it (every line ends with CR LF).
std::string Format(const Record& record);
// Whether a record belongs to the character: the names are equal. A name
// that merely contains the character's name is another character's: were it
// taken as this one's, closing the shop would drop that character's
// favourites from the file and write them again under this name.
bool Owns(const Record& record, const std::string& name);

}  // namespace likelist

// One favourite: a display-only preview and its change panel.
class UISlotOfMyStyleWnd : public UIStylingshopTabParentWnd {
public:
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

// A see-through cover of the tab that turns clicks into slot commands.
class UISlotForSelectWnd : public UIWindow {
public:
    static constexpr int32_t kDoubleClickMsg = 121;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
};

class UIMyStyleWnd : public UIStylingshopTabParentWnd {
public:
    enum : int32_t { ID_DELETE = 185, ID_SELECTOR = 188, ID_ROTATE_LEFT = 211, ID_ROTATE_RIGHT = 210 };

    ~UIMyStyleWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void LoadLikeList();
    void SaveLikeList();

    // A new slot at index i holding the look (replacing any slot there).
    UISlotOfMyStyleWnd* PutSlot(int32_t i, const UIDisplayCharacter& look);
    // Removes the slot and disables its buttons. A slot bought from the shop
    // keeps its rotate buttons (only its delete button goes).
    enum class Removal { Deleted, Bought };
    void RemoveSlot(int32_t i, Removal why = Removal::Deleted);
    int32_t GetSelected() const { return m_selected; }
    UISlotOfMyStyleWnd* GetSlot(int32_t i) const {
        return i >= 0 && i < likelist::kSlots ? m_slots[static_cast<size_t>(i)] : nullptr;
    }
    int32_t FirstEmptySlot() const;

private:
    void EnableSlotButtons(int32_t i, bool enable);
    int32_t SlotOfButton(const UIWindow* sender) const;

    int32_t m_selected = 0;
    UISlotForSelectWnd* m_selector = nullptr;
    std::array<UISlotOfMyStyleWnd*, likelist::kSlots> m_slots = {};
    std::array<UIBitmapButton*, likelist::kSlots> m_delete = {};
    std::array<UIBitmapButton*, likelist::kSlots> m_rotateLeft = {};
    std::array<UIBitmapButton*, likelist::kSlots> m_rotateRight = {};
};
