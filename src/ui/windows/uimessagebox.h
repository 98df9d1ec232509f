#pragma once
// The message box of the whole client: a title, a wrapped text and the
// buttons of its kind. Opened as the modal window (its pressed button ends
// the modal loop) or as a plain box on top (its OK or Cancel closes it); a
// box with an auto-close time counts the seconds down inside its text.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UITextViewer;

class UIMessageBox : public UIFrameWnd {
public:
    // Button control ids (also the modal results they give).
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169, ID_YES = 171, ID_NO = 172, ID_LINK = 410 };
    // Messages: 57 replaces the shown text, 67 the countdown template, 156
    // sets the modal flag, 157 the keep-text flag, 158 asks for it.
    enum : int32_t {
        MSG_SET_TEXT = 57,
        MSG_SET_TEMPLATE = 67,
        MSG_LINK_CLICK = 98,
        MSG_SET_MODAL = 156,
        MSG_SET_KEEP_TEXT = 157,
        MSG_IS_KEEP_TEXT = 158,
    };

    UIMessageBox();

    // Fills a freshly made box: size, place, text and the buttons of the kind.
    void Setup(const std::string& text, int32_t kind, int32_t defaultFlag, uint32_t autoCloseMs,
               const std::string& title, int32_t width, int32_t height, int32_t modal,
               const char* iconName = nullptr);

    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetShownText() const { return m_shownText; }
    // The lines the text view shows.
    std::vector<std::string> GetLines() const;
    UITextViewer* GetTextView() const { return m_textView; }
    const std::string& GetTitle() const { return m_title; }
    int32_t IsModal() const { return m_modal; }

private:
    // Gives the text view a text, wrapped at a number of characters.
    void SetViewText(const std::string& text, int32_t lineChars);
    void AddButton(int32_t id, const char* bitmapStem, int32_t x, int32_t y);

    int32_t m_autoClose = 0;
    uint32_t m_startTime = 0, m_endTime = 0;
    int32_t m_remainingSeconds = 0;
    std::string m_template, m_shownText, m_title;
    int32_t m_modal = 0;
    int32_t m_keepText = 0;
    int32_t m_textLeft = 0;
    UITextViewer* m_textView = nullptr;
};
