#pragma once
// The roulette game's client state: the prize board (42 prizes in seven
// rows, row 0 at the bottom, row r holding 9 - r places), the player's row,
// the three coin counts, the prize that was won and not yet claimed, the
// extra item shown beside the board, and the spin animation. The server
// decides every outcome; the client runs a translucent highlight over the
// places of the row, lap after lap and ever slower, until it stops on the
// place the server chose.
#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/renderer.h"
#include "base/singleton.h"
#include "clientdata/itemrecord.h"

class CRoulletteMgr : public CSingleton<CRoulletteMgr> {
public:
    static constexpr int32_t kRows = 7;
    static constexpr int32_t kColumns = 9;
    // The place of a column's highlight and icon in the roulette window.
    static constexpr int32_t kHighlightX = 173, kHighlightY = 341;
    static constexpr int32_t kIconX = 159, kIconY = 344;
    static constexpr int32_t kCellWidth = 36, kRowHeight = 40;
    // A spin starts at the last column.
    static constexpr int32_t kSpinStartX = kHighlightX + kCellWidth * (kColumns - 1);
    static constexpr int32_t kFullLaps = 7;
    static constexpr uint32_t kFirstStepInterval = 35;
    static constexpr uint32_t kHighlightColour = 0x44FFFFFFu;
    // The flag word of the highlight in the renderer's lists.
    static constexpr uint32_t kHighlightFlags = 0x201;

    using Quad = std::array<TLVertex, 6>;

    struct PrizeEntry {
        int16_t row = 0;
        int16_t position = 0;
        uint32_t itemId = 0;
        int32_t count = 0;
        ITEM_RECORD item;
    };

    // The x and y of the highlight of a column of a row (window coordinates).
    static int32_t HighlightX(int32_t column) { return kHighlightX + kCellWidth * column; }
    static int32_t HighlightY(int32_t row) { return kHighlightY - kRowHeight * row; }
    // The roulette window's place on the renderer's screen: the board is
    // laid out on a 640 x 480 area in the screen's middle.
    static int32_t ScreenOffsetX();
    static int32_t ScreenOffsetY();

    // Forgets the animation and the row; the prizes, coins, flags and item
    // records stay.
    void Reset();
    void AddPrizeItem(int16_t row, int16_t position, uint32_t itemId, int32_t count);
    // -1 empties the extra item; any other id is remembered and takes the
    // item of the first prize with that id (the item stays without one).
    void SetExtraItem(int32_t itemId);
    // The won place of the current row; the item of the last prize at it.
    void SetPrize(int32_t position, bool won, bool final);
    void PlaceHighlight(int32_t x, int32_t y, int32_t ox, int32_t oy);
    void StartSpin(int32_t x, int32_t y, int32_t ox, int32_t oy);
    // Once per drawn frame of the roulette window: queues the highlight and
    // runs the animation on.
    void Render();

    // The prize of a place, null when the board has none there.
    const PrizeEntry* FindPrize(int32_t row, int32_t position) const;

    int32_t m_steps = 0;
    int32_t m_laps = 0;
    bool m_spinning = false;
    int32_t m_row = 0;
    Quad m_quad{};
    Quad m_lapStartQuad{};
    Quad m_lapEndQuad{};
    uint32_t m_lastStepTime = 0;
    uint32_t m_stepInterval = 0;
    int32_t m_prizePosition = 0;
    int32_t m_extraItemId = 0;
    // The server's value of the wheel from the board packet, kept as it came.
    uint32_t m_wheelValue = 0;
    int32_t m_firstCoins = 0;
    int32_t m_secondCoins = 0;
    int32_t m_thirdCoins = 0;
    bool m_won = false;
    bool m_final = false;
    // In board order: see AddPrizeItem.
    std::vector<PrizeEntry> m_prizes;
    ITEM_RECORD m_prizeItem;
    ITEM_RECORD m_extraItem;

private:
    friend class CSingleton<CRoulletteMgr>;
    CRoulletteMgr() = default;

    void Step(uint32_t now);
    void FinishSpin();
};

inline CRoulletteMgr* InstanceCRoulletteMgr() { return CRoulletteMgr::Instance(); }
