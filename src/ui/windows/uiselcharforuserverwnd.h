#pragma once
// The choice of characters to move to a unified server (window 127): every
// character of the account stands as a small figure in a grid with a check
// box; up to nine are ticked and, after a question, their ids go to the
// server. Hovering a figure shows its name, job, level and values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/loginrecords.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uiframewnd.h"

class UICheckBox;
struct CSprClip;
struct CSprImage;

// The hover balloon: its lines are label and value pairs side by side.
class UICharInfoBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
    // Replaces the lines (labels at even, values at odd indices).
    void SetInfoLines(const std::vector<std::string>& lines) {
        m_lines = lines;
        m_lineColors.clear();
        Invalidate();
    }
};

class UISelCharForUServerWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 127;
    enum : int32_t { ID_OK = 168, ID_CHECK = 197 };
    // The most figures the window shows (one per slot number 0-17), and the
    // most it sends.
    static constexpr int32_t kMaxSlots = 18;
    static constexpr int32_t kMaxChosen = 9;
    // Up to this many characters take the small layout.
    static constexpr int32_t kSmallLayoutSlots = 12;
    static constexpr uint16_t kChoicePacket = 0x028C;

    UISelCharForUServerWnd();
    ~UISelCharForUServerWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The character count the window shows: the last list's, at most kMaxSlots.
    static int32_t SlotCount();
    // The window's width for a character count.
    static int32_t WidthFor(int32_t slotCount) { return slotCount > kSmallLayoutSlots ? 783 : 540; }

    int32_t GetColumns() const { return m_columns; }
    int32_t GetCheckedCount() const { return m_checked; }
    UICheckBox* GetCheckBox(int32_t index) const;
    UICharInfoBalloonText* GetBalloon() const { return m_balloon; }
    const std::vector<std::string>& GetInfoLines() const { return m_infoLines; }
    // Where the figure of a slot number stands; false for an empty slot.
    bool GetFigurePlace(int32_t slot, int32_t& x, int32_t& y) const;

    // The layers of a figure: body, head and the headgears of the record's
    // view ids at offsets 82, 80 and 76, drawn in this order after the robe.
    enum FigureLayer : int32_t { kBodyLayer, kHeadLayer, kHeadgear2Layer, kHeadgear3Layer, kHeadgear4Layer, kRobeLayer };
    // One sprite clip as it is drawn: where the clip's own offset is added
    // (window relative), the clip, its picture and the palette.
    struct FigurePiece {
        int32_t layer = 0;
        int32_t x = 0, y = 0;
        const CSprClip* clip = nullptr;
        const CSprImage* image = nullptr;
        const uint32_t* palette = nullptr;
    };
    // The robe's clip 0 of action 0, frame 0 at (x, y); none for a robe id
    // below 1 or without both of its files.
    static std::optional<FigurePiece> RobePiece(int32_t job, int32_t sex, int32_t robe, int32_t x, int32_t y);
    void DrawRobe(int32_t job, int32_t sex, int32_t robe, int32_t x, int32_t y);
    // The body, head and headgear clips of a slot number's figure, in drawing
    // order (the robe not among them); empty for an empty slot.
    std::vector<FigurePiece> LayerPieces(int32_t slot) const;

private:
    struct Figure {
        bool empty = true;
        int32_t x = 0, y = 0;
        CHARACTER_INFO record{};
    };
    // The mode's character of a slot index (mode message 8), or null.
    static const CHARACTER_INFO* CharacterAt(int32_t index);
    void UpdateInfoBalloon(int32_t x, int32_t y);
    void HideBalloon();
    void Confirm();

    int32_t m_slotCount = 0;
    int32_t m_columns = 6;
    int32_t m_checked = 0;
    std::vector<UICheckBox*> m_checkBoxes;
    std::array<Figure, kMaxSlots> m_figures{};
    std::vector<std::string> m_infoLines;
    UICharInfoBalloonText* m_balloon = nullptr;
    uint32_t m_startTime = 0;
};

void RegisterSelCharForUServerWindow();
