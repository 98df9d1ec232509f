#pragma once
// The emotion windows: the list (87) shows every emotion as an animated
// button, thirty a page; a double click performs one, a click puts its chat
// text into the focused field of the shortcut window or the chat input line.
// The shortcut window (86) holds the ten texts of Alt + 1 to Alt + 0, saved
// in the settings store and in the client data, and opens and closes the
// list. Which emotions exist is the data scripts' answer.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIEditCtrl2;
class UISpriteButton;
class UIStaticText;
class UITextButton;

class UIEmotionListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 87;
    static constexpr int32_t kPerPage = 30;
    static constexpr int32_t kCell = 47, kButtonSize = 40;
    static constexpr int32_t kFirstX = 11, kFirstY = 28;
    static constexpr int32_t kPreviousPageId = 300, kNextPageId = 301, kEmotionButtonId = 267;
    static constexpr int32_t kPageMsg = 98;

    // Asks the scripts for the number of emotions (bounded by the actions of
    // the emotion sprite).
    UIEmotionListWnd();

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void LayoutPage();

    int32_t GetEmotionCount() const { return m_count; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    int32_t GetPageCount() const { return m_pageCount; }
    int32_t GetHover() const { return m_hover; }
    UISpriteButton* GetButton(int32_t i) const;
    UITextButton* GetPreviousPageButton() const { return m_previousPage; }
    UITextButton* GetNextPageButton() const { return m_nextPage; }

private:
    int32_t Columns() const;
    // The list index of the hovered cell, -1 for none.
    int32_t HoveredIndex() const;

    int32_t m_previousHover = -1;
    int32_t m_hover = -1;
    LayoutRecord* m_layout = nullptr;
    int32_t m_count = 0;
    int32_t m_perPage = kPerPage;
    std::vector<UISpriteButton*> m_buttons;
    UITextButton* m_previousPage = nullptr;
    UITextButton* m_nextPage = nullptr;
    int32_t m_currentPage = 1;
    int32_t m_pageCount = 0;
};

class UIEmotionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 86;
    static constexpr int32_t kFields = 10;
    static constexpr int32_t kViewButtonId = 267;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Index -1: the field with the keyboard focus (nothing without one).
    void SetFieldText(const char* text, int32_t index);
    void SaveShortCutList();

    UIEditCtrl2* GetField(int32_t i) const { return i >= 0 && i < kFields ? m_fields[i] : nullptr; }
    UIStaticText* GetLabel(int32_t i) const { return i >= 0 && i < kFields ? m_labels[i] : nullptr; }

private:
    int32_t m_reserved = 0;
    UIStaticText* m_labels[kFields] = {};
    UIEditCtrl2* m_fields[kFields] = {};
    LayoutRecord* m_layout = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
};

void RegisterEmotionWindows();
