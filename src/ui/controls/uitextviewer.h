#pragma once
// The read-only scrollable text of descriptions, notices, help and quest
// texts: a list box whose rows are the wrapped lines of the texts given to it
// (message 29), drawn without selection, with colour escapes carried from row
// to row. Link mark-up (<URL>, <NAVI>, <ITEM>, <TIPBOX>, <QUEST>, each with a
// label and "<INFO>" parameters) shows its label in the text, with a small
// underlined link button laid over it; clicks belong to the buttons.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/uilistbox.h"

class UIButton;

class UITextViewer : public UIListBox {
public:
    enum : int32_t { MSG_ADD_TEXT = 29, MSG_LINK = 98 };
    static constexpr int32_t kRowHeight = 18;
    static constexpr int32_t kDefaultLineBytes = 35;
    // lineBytes of the outlined look, which wraps at 38 bytes.
    static constexpr int32_t kOutlineLineBytes = 138;
    static constexpr int32_t kOutlineWrapBytes = 38;

    // A link button over its label: the display line the label starts on,
    // its x in that line and the parameters.
    struct LinkEntry {
        UIButton* button = nullptr;
        int32_t kind = 0;
        int32_t line = 0;
        int32_t x = 0;
        std::vector<std::string> params;
    };

    UITextViewer();
    ~UITextViewer() override;

    void OnDraw() override;
    // 29: (text, lineBytes, roomForBar, pixelWrap) appends a text.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void ClearItems() override;
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnLBtnDblClk(int32_t, int32_t) override {}
    void OnLBtnUp(int32_t, int32_t) override {}

    // Appends a text; the unescaped text replaces the caller's when it holds links.
    void AddText(char* text, int32_t lineBytes, bool roomForBar, bool pixelWrap);
    // The display line (among the last `count`) that holds the shown-text
    // offset, and the pixel x of the offset in it (+2). Past the lines: the
    // line 0, x 0.
    std::pair<int32_t, int32_t> LocateTextOffset(int32_t offset, int32_t count);
    // Offset of each label in the shown text, the label and its parameter
    // text, of the sections of one tag pair.
    static void FindTaggedLinks(const std::string& text, const char* openTag, const char* closeTag,
                                std::vector<TagSection>& sections);
    // The text with every kind's markers but one stripped (labels kept),
    // colour escapes removed and navigation links in their shown form: the
    // text in which that kind's label offsets are counted.
    static std::string LinkSearchText(const std::string& unescaped, int32_t kind);
    // The shown form of a text with links.
    std::string ShownText(const std::string& unescaped) const;
    // Each two-character \n becomes a newline, each \r a carriage return.
    static std::string UnescapeLineBreaks(const std::string& text);
    // The parameters between commas (empty ones kept; none for an empty text).
    static std::vector<std::string> SetLinkParams(const std::string& text);

    const std::vector<LinkEntry>& GetLinks() const { return m_links; }
    bool IsOutlineMode() const { return m_outlineMode != 0; }
    void SetBackgroundColour(uint32_t colour) { m_backgroundColour = colour; }
    uint32_t GetBackgroundColour() const { return m_backgroundColour; }
    void SetSplitTipLabels(bool on) { m_splitTipLabels = on ? 1 : 0; }
    void SetColouredBackgroundText(bool on, uint8_t weight) {
        m_colouredBackgroundText = on ? 1 : 0;
        m_textWeight = weight;
    }

    // Where a label's button (or, split, its buttons) go: line, x and caption.
    struct LabelPiece {
        int32_t line;
        int32_t x;
        std::string caption;
    };
    std::vector<LabelPiece> LabelPieces(int32_t offset, const std::string& label, int32_t count, bool split);

protected:
    void MakeLinks(const std::string& unescaped, int32_t count, int32_t kind);
    // A link button of the kind with its caption, carrying the parameters.
    std::unique_ptr<UIButton> MakeLinkButton(const std::string& caption, int32_t kind,
                                             const std::vector<std::string>& params);
    // Shows the buttons of the visible rows; offsetBefore is the horizontal
    // offset before the scroll message that moved the view.
    void PlaceLinkButtons(int32_t offsetBefore);
    void RunLink(UIWindow* sender);
    // The colour in force at the start of a row (escapes of the rows above applied).
    uint32_t ColourAtRow(int32_t row);

    uint8_t m_outlineMode = 0;
    std::vector<LinkEntry> m_links;
    uint32_t m_backgroundColour = 0xFFFFFFFF;  // 0xAABBGGRR
    uint8_t m_splitTipLabels = 0;
    uint8_t m_colouredBackgroundText = 0;
    uint8_t m_textWeight = 0;
    // The colour at the start of each row, filled as far as drawing needed it.
    std::vector<uint32_t> m_rowColours;
};
