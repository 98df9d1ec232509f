#pragma once
// The scrolling history of chat lines (chat window and its tabs, whispers,
// chat rooms): one colour and an optional extra text (a sender's name) per
// line, long texts word-wrapped to the box, item and map-position links shown
// as link buttons over their "<label>". The unwrapped source lines are kept
// too, so a new width wraps them again. At 240 lines the older half goes at
// once. A line is laid out (wrapped, its links made) once, when the box is
// drawn or its rows are asked for: a flood of lines between two frames costs
// only their storing, and the lines it pushes past the limit cost nothing. The opaque variant saves the history to text files, one kind with a
// digest line; the member list is a selectable list built on it.
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "ui/controls/uilistbox.h"

class UIItemTagButton;
class UINaviLinkButton;

class UIChatHisBox : public UIListBox {
public:
    static constexpr int32_t kRowHeight = 14;
    static constexpr int32_t kLineLimit = 240;
    // What the box tells its parent: a repaint (116) and a double-clicked
    // line's extra text (command 6 with id 331).
    static constexpr int32_t kMsgRepainted = 116;
    static constexpr intptr_t kExtraCommandId = 331;
    static constexpr uint32_t kRightToLeftService = 19;
    // Room kept for the bar when wrapping.
    static constexpr int32_t kWrapMargin = 16;

    UIChatHisBox();
    ~UIChatHisBox() override;

    // As the list box's, but a chat history is always transparent.
    void CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) override;
    void Resize(int32_t w, int32_t h) override;
    bool IsPassThrough() override { return true; }
    // What waits is laid out before the box or its link buttons are drawn.
    bool Render(bool force) override;
    void SetShow(int32_t show) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t, int32_t) override {}
    void ClearItems() override;
    // The rows, with the lines waiting for their layout laid out first.
    int32_t GetItemCount() const override;
    const std::string& GetItem(int32_t index) const;
    int32_t GetTopRow() const {
        Settle();
        return UIListBox::GetTopRow();
    }
    bool IsScrolling() const {
        Settle();
        return UIListBox::IsScrolling();
    }
    // One history line (extra may be null).
    virtual void AddLine(const char* text, uint32_t colour, const char* extra);

    // A text with links goes whole to AddLine; others are wrapped first.
    void AddText(const char* text, uint32_t colour, const char* extra);
    // A piece of a chat line: wrapped when it is wider than the box less the
    // margin, else one line as it stands.
    void AddPiece(const char* text, uint32_t colour, const char* extra);
    // Lays out the lines that wait for it (done by the drawing and every read
    // of the rows; callable at any time).
    void LayOutPending();
    size_t GetPendingCount() const { return m_pending.size(); }
    void StoreSourceLine(const char* text, uint32_t colour, const char* extra);
    // Rebuilds the display from the source lines, link buttons anew.
    void Rewrap();
    void ResizeRewrap(int32_t w, int32_t h, bool rewrap);
    void CopySourceLines(const UIChatHisBox* other);
    // Null when out of range or empty.
    const char* GetLineExtra(int32_t index) const;
    // A character's name has arrived: link captions waiting for it get it.
    void ResolveLinkNames(const char* name);
    // Each item link replaced by its "<label>"; links that do not decode stay.
    std::string ConvertItemLinks(const std::string& text);
    std::string MakeLinkLabel(const std::string& name);
    // The display lines as CR LF lines; 1, or 0 when the file cannot be made.
    int32_t SaveToFile(const char* path);

    const std::vector<uint32_t>& GetLineColours() const {
        Settle();
        return m_lineColours;
    }
    const std::vector<std::string>& GetLineExtras() const {
        Settle();
        return m_lineExtras;
    }
    const std::vector<std::string>& GetSourceLines() const { return m_sourceLines; }
    const std::list<std::vector<UIItemTagButton*>>& GetItemLinkGroups() const {
        Settle();
        return m_itemLinkGroups;
    }
    const std::list<std::vector<UINaviLinkButton*>>& GetNaviLinkGroups() const {
        Settle();
        return m_naviLinkGroups;
    }
    int32_t GetLinkButtonCount() const;

    // The wrap of link lines: pixel wrap at the box width less the margin.
    std::vector<std::string> WrapLinkText(const std::string& text);
    // Moves a label that the wrap split into the next line whole and carries
    // the overflow down; more than two pieces of a line become new lines
    // after it, in order.
    void KeepLinkLabelsWhole(std::vector<std::string>& lines);

protected:
    // How a waiting line is to be laid out.
    enum class Layout : uint8_t { Line, Text, Piece };
    struct PendingLine {
        std::string text;
        uint32_t colour = 0;
        std::string extra;
        Layout layout = Layout::Line;
    };
    void Queue(const char* text, uint32_t colour, const char* extra, Layout layout);
    // The reads of the rows lay out what waits; the rows are the box's own.
    void Settle() const { const_cast<UIChatHisBox*>(this)->LayOutPending(); }
    void LayOutLine(const char* text, uint32_t colour, const char* extra);
    void LayOutText(const char* text, uint32_t colour, const char* extra);
    bool IsAtBottom() const;
    void FollowBottom();
    void AddItemLinkLine(const std::string& text, uint32_t colour);
    void AddNaviLinkLine(const std::string& text, uint32_t colour);
    // The display rows of a link line with their buttons made; continuation
    // rows get the colour and an empty extra.
    void AddLinkRows(const std::vector<std::string>& rows, const std::string& tagged, uint32_t colour, bool items);
    // The row text with the link buttons of its links made (the tagged text
    // keeps what the row did not use).
    std::string MakeRowLinkButtons(const std::string& row, std::string& tagged, bool items);
    void ShiftItemLinkButtons(int32_t count);
    void ShiftNaviLinkButtons(int32_t count);
    void DropOldestLines(int32_t count);
    void DropOldestSourceLines();
    void RemoveLinkButtons();
    void PlaceLinkButtons(int32_t row, int32_t lastRow);
    // The rows drawn now: [first, last).
    void DrawnRows(int32_t& first, int32_t& last) const;
    bool RightToLeft() const;
    void DrawRows(bool shadow);

    std::list<std::vector<UIItemTagButton*>> m_itemLinkGroups;
    std::list<std::vector<UINaviLinkButton*>> m_naviLinkGroups;
    std::vector<uint32_t> m_lineColours;
    int32_t m_lineLimit = kLineLimit;
    std::vector<std::string> m_lineExtras;
    std::vector<std::string> m_sourceLines;
    std::vector<uint32_t> m_sourceColours;
    std::vector<std::string> m_sourceExtras;
    // Lines added since the last layout, oldest first, never more than the
    // line limit: each makes a row at least, so an older one would be gone
    // from the history once the newer ones were in.
    std::deque<PendingLine> m_pending;
    bool m_layingOut = false;
};

class UIChatHisBox2 : public UIChatHisBox {
public:
    // The opaque variant: never transparent.
    void CreateAt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) override;
    bool IsPassThrough() override { return false; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnRBtnUp(int32_t x, int32_t y) override;

    // The same followed by "Key value:" and the 28-character digest of the
    // bytes before it.
    int32_t SaveToFileWithDigest(const char* path);
    // "Key value:" text of a digest: four little-endian words, 7 base-36
    // digits each, least significant first, padded with "0".
    static std::string DigestText(const uint8_t digest[16]);
    void SetBackground(int32_t red, int32_t green, int32_t blue) {
        m_bgRed = red;
        m_bgGreen = green;
        m_bgBlue = blue;
    }

protected:
    uint32_t BackgroundFill() const;

    int32_t m_bgRed = 255, m_bgGreen = 255, m_bgBlue = 255;
};

class UIMemberListBox : public UIChatHisBox2 {
public:
    static constexpr uint32_t kSelectedFill = 0x00C8C832;
    static constexpr int32_t kMsgMemberMenu = 49;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
};
