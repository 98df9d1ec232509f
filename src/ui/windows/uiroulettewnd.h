#pragma once
// The roulette window (269): the board of the roulette manager with its 42
// prize icons, the arrow at the player's row, the three coin counts, the won
// prize and the extra item, the start button that asks for a spin and the
// claim button that asks for the won prize. It only reads the manager; the
// highlight is drawn by the manager right after this window.
#include <cstdint>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UISpriteButton;
class UIStaticText;

class UIRoulletteWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 269;
    static constexpr int32_t kStartButtonId = 393;
    static constexpr int32_t kClaimButtonId = 394;
    static constexpr int32_t kRefreshMsg = 60;
    static constexpr uint16_t kSpinRequest = 0x0A1F;
    static constexpr uint16_t kClaimRequest = 0x0A21;
    // Where a control waits while it is hidden.
    static constexpr int32_t kHiddenPlace = -100;
    static constexpr int32_t kStartX = 339, kClaimX = 203, kButtonY = 398, kArrowX = 480;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    // The board does not move.
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The prize under a point of the board (an empty record without one);
    // the row and place it found are kept as the hit row and position.
    ITEM_RECORD GetPrizeItemAt(int32_t x, int32_t y);
    // How many rows the arrow climbs with the next spin or claim.
    int32_t GetNextRowStep() const;
    void PlaceButtons();

    bool IsStartAllowed() const { return m_startAllowed; }
    void SetStartAllowed(bool allowed) { m_startAllowed = allowed; }
    UIBitmapButton* GetStartButton() const { return m_startButton; }
    UIBitmapButton* GetClaimButton() const { return m_claimButton; }
    UISpriteButton* GetStartSprite() const { return m_startSprite; }
    UISpriteButton* GetClaimSprite() const { return m_claimSprite; }
    UISpriteButton* GetArrowSprite() const { return m_arrowSprite; }
    UIStaticText* GetCoinText(int32_t i) const { return i >= 0 && i < 3 ? m_coinTexts[i] : nullptr; }
    int32_t GetHitRow() const { return m_hitRow; }
    int32_t GetHitPosition() const { return m_hitPosition; }

private:
    // The item under a point (board, won prize or extra item) and where its
    // balloon goes.
    ITEM_RECORD ItemUnder(int32_t x, int32_t y, int32_t* balloonX, int32_t* balloonY);
    void SendClaim(intptr_t value);
    void HideSprites();
    static bool SpriteMode();

    UIBitmapButton* m_startButton = nullptr;
    UISpriteButton* m_startSprite = nullptr;
    UIBitmapButton* m_claimButton = nullptr;
    UISpriteButton* m_claimSprite = nullptr;
    UISpriteButton* m_arrowSprite = nullptr;
    bool m_startAllowed = true;
    int32_t m_hitPosition = 0;
    int32_t m_hitRow = 0;
    UIStaticText* m_coinTexts[3] = {};
};

void RegisterRouletteWindow();
