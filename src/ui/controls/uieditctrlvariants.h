#pragma once
// The edit control family, each changing one thing of the single-line
// control: a hint text, recall of earlier chat lines and whisper names, a
// bitmap background, reporting to the parent by window id, alignment and
// weight, and money amounts with thousands separators.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/uieditctrl.h"

class UIItemTagOnChat;
struct ITEM_RECORD;

// Recalled lines and names kept at most.
inline constexpr size_t kEditHistoryLimit = 30;

// A hint shown in place of an empty text; every focus gain starts empty.
class UIEditCtrl4 : public UIEditCtrl {
public:
    void OnSetFocus() override;
    void DrawText() override;
    void SetHintText(const char* text);
    void SetHintColor(int32_t colour) { m_hintColor = colour; }
    void SetShowHint(bool show) { m_showHint = show; }
    const std::string& GetHintText() const { return m_hintText; }

protected:
    int32_t m_hintColor = -1;
    std::string m_hintText;
    bool m_showHint = false;
};

// The hint control in a form: Enter moves on.
class UIEditCtrl5 : public UIEditCtrl4 {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

// The chat input lines: Up and Down recall the lines sent, and shift-clicked
// items go in as links.
class UIChatEditCtrl : public UIEditCtrl {
public:
    // The caption colour of item links in chat inputs.
    static constexpr uint32_t kItemLinkColor = 0x12B8A4;

    UIChatEditCtrl();
    ~UIChatEditCtrl() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // After a line was sent: keeps it (a recalled line is overwritten in place).
    void PushHistory();
    // The item goes in as a marker at the end of the text, with its link.
    void InsertItemLink(const ITEM_RECORD& item);
    // The item links of the line; null while it holds none.
    UIItemTagOnChat* GetItemTagCtrl() const { return m_itemTag.get(); }
    const std::vector<std::string>& GetHistory() const { return m_history; }
    int32_t GetHistoryIndex() const { return m_historyIndex; }

private:
    std::vector<std::string> m_history;
    std::string m_pendingLine;
    int32_t m_historyIndex = 0;
    std::unique_ptr<UIItemTagOnChat> m_itemTag;
};

// The whisper target: names typed are remembered and recalled with Up and Down.
class UIWhisperEditCtrl : public UIEditCtrl {
public:
    void OnKillFocus() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetText(const char* text) override;
    void RememberName();
    const std::vector<std::string>& GetNames() const { return m_names; }
    int32_t GetNameIndex() const { return m_nameIndex; }

private:
    std::vector<std::string> m_names;
    int32_t m_nameIndex = 0;
};

// A bitmap in place of the background; the control takes the bitmap's size.
class UIBitmapEditCtrl : public UIEditCtrl {
public:
    void OnDraw() override;
    void SetBitmap(const char* path);

private:
    std::string m_bitmapPath;
};

// Reports Enter and every loss of focus as message 6 with its window id.
class UIEditCtrlVarId : public UIEditCtrl {
public:
    void OnKillFocus() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetText(const char* text) override;
};

// Aligned text (0 left, 1 right, 2 centred) with a weight, a margin and a
// vertical offset; no horizontal scrolling and no navigation links.
class UIEditCtrl_Custom : public UIEditCtrl2 {
public:
    enum : int32_t { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTRE = 2 };

    void DrawText() override;
    void LimitText() override;

    uint8_t m_bold = 0;
    int32_t m_xMargin = 0;
    int32_t m_yOffset = 0;
    int32_t m_alignment = ALIGN_LEFT;
};

// Money amounts: digits only, grouped by three with ","; Backspace and Delete
// step over the commas. The owner calls OnProcess every frame while focused.
class UIEditCtrl_Currency : public UIEditCtrl_Custom {
public:
    UIEditCtrl_Currency() { m_alignment = ALIGN_RIGHT; }
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    int32_t m_formattedLength = 0;
};
