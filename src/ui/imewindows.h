#pragma once
// The three small windows that show the input method's state while the user
// types: the candidate list (id 51), the composition string (id 52) and the
// phonetic key strokes of the traditional Chinese input (id 85). They take no
// input; the window procedure makes, fills and deletes them. How they draw
// depends on the language kind of the service (g_languageType).
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

// Message 65's page record: the selected entry within the page, the 0-based
// page that holds it, the 0-based number of the last page, and the number of
// entries on the page. The window shows "page + 1 / last page + 1".
struct CandidatePage {
    int32_t selected = 0;
    int32_t page = 0;
    int32_t pageLimit = 0;
    int32_t count = 0;
};

// The record the window procedure sends for `count` candidates of which
// `selection` is selected (the page of nine that holds it).
CandidatePage CandidatePageFor(int32_t selection, int32_t count);

class UICandidateWnd : public UIFrameWnd {
public:
    enum : int32_t { MSG_SET_CANDIDATES = 65 };
    static constexpr int32_t kPageSize = 9;

    void OnCreate(int32_t w, int32_t h) override {}
    void OnDraw() override;
    // 65: wparam = array of the page's texts, lparam = CandidatePage.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const CandidatePage& GetPage() const { return m_page; }
    const std::array<std::string, kPageSize>& GetCandidates() const { return m_candidates; }

private:
    std::string EntryText(int32_t index) const;

    std::array<std::string, kPageSize> m_candidates;
    CandidatePage m_page;
};

class UICompositionWnd : public UIFrameWnd {
public:
    enum : int32_t { MSG_SET_COMPOSITION = 66 };

    void OnCreate(int32_t w, int32_t h) override {}
    void OnDraw() override;
    // 66: wparam = the composition text (null changes nothing).
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetComposition() const { return m_composition; }
    // The window's width for a text of that many pixels: text + 20, rounded
    // up to a multiple of 28, at least 34.
    static int32_t WidthForText(int32_t textWidth);

private:
    std::string m_composition;
};

class UIKeyStrokeWnd : public UIFrameWnd {
public:
    void OnCreate(int32_t w, int32_t h) override {}
    void OnDraw() override;
};

// Lets the window manager make windows 51, 52 and 85 with their sizes and places.
void RegisterImeWindows();
