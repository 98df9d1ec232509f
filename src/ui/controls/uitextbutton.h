#pragma once
// Buttons that show a text instead of a bitmap, and the link buttons laid
// over texts: an item link (a click hands the item to the parent), a map
// position link (a click selects the position in the navigation) and the
// hover entry of the item information window. A click reports message 98,
// a right click 99, each with the button's window id and value.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/controls/uibutton.h"

class UITextButton : public UIButton {
public:
    // Messages to the parent: clicked (or an item handed over), right-clicked.
    static constexpr int32_t kMsgLinkClicked = 98;
    static constexpr int32_t kMsgLinkRightClicked = 99;

    UITextButton();
    ~UITextButton() override;

    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    // Caption and all three colours; the size is estimated from the byte count
    // (fontHeight * bytes / 2 + 4 when outlined + 12 wide, fontHeight + 2 high).
    void SetText(const char* text, uint32_t colour, int32_t fontType, int32_t fontHeight, bool outlined,
                 bool underlined);
    // Sizes the button to its caption as measured.
    void FitToText();
    // As FitToText; a caption wider than maxWidth is shown cut with "..." and
    // the button becomes maxWidth x height.
    void FitToWidth(int32_t maxWidth, int32_t height);
    // Centres the button in a box of w x h from its current place.
    void CenterIn(int32_t w, int32_t h);

    // Colours are text colours (0x00BBGGRR).
    void SetColors(uint32_t normal, uint32_t hover);
    void SetCurrentColor(uint32_t colour) { m_currentColor = colour; }
    void SetOutlineColor(uint32_t colour) { m_outlineColor = colour; }
    uint32_t GetCurrentColor() const { return m_currentColor; }
    uint32_t GetNormalColor() const { return m_normalColor; }
    uint32_t GetHoverColor() const { return m_hoverColor; }
    const std::string& GetCaption() const { return m_caption; }
    const std::string& GetShownText() const { return m_shownText; }
    bool IsUnderlined() const { return m_underlined; }
    int32_t GetFontHeight() const { return m_fontHeight; }
    // The parameters of the link the button stands for (the "<INFO>" texts
    // between commas); GetLinkParam gives an empty text past the end.
    void SetLinkParams(const std::vector<std::string>& params) { m_linkParams = params; }
    const std::vector<std::string>& GetLinkParams() const { return m_linkParams; }
    std::string GetLinkParam(size_t i) const { return i < m_linkParams.size() ? m_linkParams[i] : std::string(); }

protected:
    void DrawCaption(int32_t y);
    // Sends a message with the window id and value to the parent (when clicks
    // reach it); the receiver may delete this button.
    void Report(int32_t message, intptr_t item);
    // The release of a press this button holds: message on a release inside.
    void ReleasePress(int32_t x, int32_t y, int32_t message);

    uint32_t m_currentColor = 0;
    uint32_t m_normalColor = 0;
    uint32_t m_hoverColor = 0;
    uint32_t m_outlineColor = 0xFFFFFF;
    bool m_outlined = false;
    bool m_underlined = false;
    int32_t m_fontHeight = 12;
    int32_t m_fontType = 0;
    std::string m_shownText;
    std::vector<std::string> m_linkParams;
};

class UIItemTagButton : public UITextButton {
public:
    void OnDraw() override;
    // A press inside hands the item over at once (message 98 with the record).
    void OnLBtnDown(int32_t x, int32_t y) override;
    // The full name shows only when the caption holds a shortened one.
    void OnMouseHover(int32_t x, int32_t y) override;

    void SetItem(const ITEM_RECORD& item) { m_item = item; }
    const ITEM_RECORD& GetItem() const { return m_item; }

    int32_t m_xInRow = 0;
    int32_t m_rowIndex = 0;
    int32_t m_textTop = 1;
    // The character id of a forged item's creator whose name is still asked for.
    int32_t m_creatorId = 0;

private:
    ITEM_RECORD m_item;
};

class UINaviLinkButton : public UITextButton {
public:
    // Selects the link's map position in the navigation.
    void OnLBtnDown(int32_t x, int32_t y) override;
    void StartNavigation();

    // "<NAVIL>" map name, two base-62 digits of x and two of y "</NAVIL>".
    std::string m_linkText;
    int32_t m_xInRow = 0;
    int32_t m_rowIndex = 0;
};

// Map name and cell of a navigation link text; false when the closing tag is
// missing, fewer than four characters stand before it or the map name is empty.
bool ParseNaviLinkTarget(const std::string& linkText, std::string& mapName, int32_t& x, int32_t& y);

class UIItemMoveInfo : public UITextButton {
public:
    static constexpr int32_t kToolTipWndId = 276;
    static constexpr int32_t kMsgShowEntry = 147;

    void OnMouseHover(int32_t x, int32_t y) override;
    void OnMouseLeave() override;

    int32_t m_entryValue = 0;
    ITEM_RECORD m_item;
};
