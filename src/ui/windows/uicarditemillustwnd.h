#pragma once
// The card illustration window (window 47): the full picture of a card item,
// opened from the item information window's illustration button. The same
// card again, or an item that is no card, closes it; another card swaps
// the picture. The monster display window (201) shows a monster's sprite,
// opened from a monster named in a quest's texts.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UICardItemIllustWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 47;
    static constexpr int32_t MSG_SHOW_CARD = 62;

    UICardItemIllustWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const std::string& GetIllustrationPath() const { return m_path; }
    const std::string& GetCardIdText() const { return m_cardIdText; }

private:
    void ShowCard(const char* itemIdText, bool identified);

    std::string m_path;
    std::string m_cardIdText;
    int32_t m_identified = 0;
};

class UIMonsterDisplayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 201;
    static constexpr int32_t MSG_SHOW_MONSTER = 62;
    // The box the monster is drawn into, at the window's top-left corner.
    static constexpr int32_t kBoxWidth = 75, kBoxHeight = 125;
    // The longest sprite name whose file names still fit their buffers.
    static constexpr size_t kMaxSpriteName = 119;

    // A layer of the monster's first frame: its offset and its image's size.
    struct Layer {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    // Where a layer lands in the box and how much of it is copied.
    struct Placed {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    // The layer reaching furthest left and the one reaching furthest up shift
    // the monster into the box; negative places become 0 and everything is
    // cut at the box's right and bottom edges.
    static std::vector<Placed> PlaceLayers(const std::vector<Layer>& layers);

    UIMonsterDisplayWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    const std::string& GetSpriteName() const { return m_spriteName; }

private:
    std::string m_spriteName;
};

void RegisterCardIllustWindow();
