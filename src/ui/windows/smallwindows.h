#pragma once
// The small windows of the game: the new-mail icon (262) that opens the mail
// inbox, the roulette icon (268) that asks the server for the roulette, the
// list of warp destinations the server offers (308) and the small menu of
// text entries over a translucent box (291).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIListBox;

class UIOpenMailBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 262;
    static constexpr int32_t kIconButton = 176;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override {}
    virtual void OnNotice() {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

class UIOpenRoulletteWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 268;
    static constexpr int32_t kIconButton = 176;
    // Whether the player wants the icon on screen: the client data's flag,
    // which the window manager applies to the icon each time it is asked for
    // it, new or open. It starts off; the roulette chat command flips it.
    static bool IsIconShown();
    static void SetIconShown(bool shown);
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override {}
    void OnProcess() override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};

// The cash shop call button (190) near the top right corner: its press asks
// the server to open the cash shop, unless a shop of another kind is open.
class UILCash_CallWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 190;
    static constexpr int32_t kIconButton = 176;
    static constexpr uint16_t kCashShopRequest = 0x0844;
    static constexpr const char* kPicture = "basic_interface\\LC_CashShop.bmp";
    // The player's on/off value of the button: one program-wide option, on
    // at start; its chat command flips it, every making keeps to it.
    static bool IsShownByOption() { return s_shownByOption != 0; }
    static void SetShownByOption(bool shown) { s_shownByOption = shown ? 1 : 0; }
    // The value itself, which the scripts read and set as a command switch.
    static int32_t* ShownByOptionSwitch() { return &s_shownByOption; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    static inline int32_t s_shownByOption = 1;
};

class UIShowWarpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 308;
    static constexpr int32_t kAddMapMsg = 34;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIListBox* GetList() const { return m_list; }

private:
    UIListBox* m_list = nullptr;
};

class UITransMenuWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 291;
    static constexpr int32_t kChosenMsg = 48;
    static constexpr size_t kTextBytes = 23;
    struct Entry {
        std::string text;  // at most 23 bytes
        int32_t command = 0;
        bool enabled = true;
    };

    UITransMenuWnd() { m_entries.reserve(8); }
    void OnCreate(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    void Resize(int32_t w, int32_t h) override;
    bool GetBoxInfo(BOXINFO* box) override;
    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The optional entry operations: add (the text cut at a character
    // boundary to 23 bytes), empty, enable by command, and fit the window.
    void AddEntry(const std::string& text, int32_t command, bool enabled);
    void ClearEntries() { m_entries.clear(); }
    void EnableCommand(int32_t command, bool enabled);
    void FitToEntries();
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    int32_t GetHover() const { return m_hover; }

private:
    // The height of a row: the window's inner height shared by the entries
    // (0 without entries).
    int32_t RowHeight() const;

    std::vector<Entry> m_entries;
    BOXINFO m_box{0, 0, 0, 0, 0, 0x66000000u, 0};
    int32_t m_fontHeight = 12;
    int32_t m_margin = 5;
    int32_t m_hover = -1;
};

void RegisterSmallWindows();
