#pragma once
// The hot-key guide (window 303): a keyboard picture with every key's name
// on its key and eighteen game functions below it, each with the keys the
// player has bound to it. While the player holds a function's name button,
// its keys light up on the picture. A button leads to the hot-key settings.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBasicButton;

struct KEY_CAP {
    bool visible = false;
    int32_t x = 0, y = 0;
    uint8_t align = 6;  // 0 left (after margin), 2 right (before margin), 6 centred
    uint8_t width = 36;
    uint8_t margin = 0;
    uint8_t height = 36;
};

struct HOTKEY_GUIDE_KEY {
    std::string label;  // code page 949 bytes
    KEY_CAP mainCap;
    KEY_CAP secondCap;  // only the keys a keyboard has twice (Shift, Enter)
};

struct HOTKEY_GUIDE_ENTRY {
    int32_t nameMsgId = 0;  // also the id of its name button
    int32_t firstKey = 0;   // virtual-key codes; 0: none
    int32_t secondKey = 0;
};

class UIHotkeyGuideWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 303;
    static constexpr int32_t kWidth = 934, kHeight = 498;
    static constexpr int32_t kEntryCount = 18;
    // No entry pressed: the first id past the message table.
    static constexpr int32_t kNoEntry = 3786;
    enum : int32_t { ID_CLOSE = 185, ID_KEY_SETTINGS = 326 };

    // One picture drawn for a lit key place.
    struct CapPiece {
        std::string path;
        int32_t x = 0, y = 0;
        bool operator==(const CapPiece&) const = default;
    };

    UIHotkeyGuideWnd();
    ~UIHotkeyGuideWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void DrawKeyCap(const KEY_CAP& cap);
    void DrawKeyLabel(const std::string& label, const KEY_CAP& cap);
    // The keys of the picture by virtual-key code (the key 0x19 still
    // without its label, a message text).
    static std::map<int32_t, HOTKEY_GUIDE_KEY> KeyboardKeys();
    // The pictures that light one key place, in drawing order.
    static std::vector<CapPiece> KeyCapPieces(const KEY_CAP& cap);
    // Where a label of the given width starts on its key place.
    static std::pair<int32_t, int32_t> KeyLabelPosition(const KEY_CAP& cap, int32_t textWidth);

    // The label of a key on the picture; empty for a key not on it.
    std::string KeyLabel(int32_t code) const;
    // "Non", the first key's label, or "<second> + <first>".
    std::string CombinationText(const HOTKEY_GUIDE_ENTRY& entry) const;

    const std::map<int32_t, HOTKEY_GUIDE_KEY>& GetKeys() const { return m_keys; }
    const std::vector<HOTKEY_GUIDE_ENTRY>& GetEntries() const { return m_entries; }
    const std::vector<UIBasicButton*>& GetEntryButtons() const { return m_entryButtons; }
    int32_t GetPressedEntry() const { return m_pressedEntry; }
    const std::vector<int32_t>& GetLitKeys() const { return m_litKeys; }

private:
    void FillKeys();
    void FillEntries();

    std::map<int32_t, HOTKEY_GUIDE_KEY> m_keys;
    std::vector<HOTKEY_GUIDE_ENTRY> m_entries;
    std::vector<UIBasicButton*> m_entryButtons;
    int32_t m_pressedEntry = kNoEntry;
    std::vector<int32_t> m_litKeys;
};

void RegisterHotkeyGuideWindow();
