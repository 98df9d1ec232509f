#pragma once
// The base of every window and control of the user interface: a node of the
// window tree with a back buffer of its own size, painted only when dirty and
// copied into its parent (or, under a compositing parent, drawn as a textured
// quad into the parent's texture). The text operations (measuring, wrapping,
// shortening, link markup) and the drawing operations into the back buffer
// live in uiwindow_text.cpp and uiwindow_draw.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/uirpdata.h"

class CDCBitmap;
class CBitmapRes;
class CSprRes;
class CActRes;
class UICheckBox;
struct CSprImage;
struct CSprClip;
struct DragState;
using DRAG_INFO = DragState;
struct RenderQuadPrim;

// The box the manager paints behind a window that asks for one (balloon texts).
struct BOXINFO {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t style = 0;
    uint32_t color = 0;  // ARGB
    int32_t style2 = 0;
};

// One link section of a text: where its shown text starts among the shown
// bytes, the shown text and the hidden link data.
struct TagSection {
    int32_t position = 0;
    std::string display;
    std::string info;
};

struct TextSize {
    int32_t cx = 0;
    int32_t cy = 0;
};

class UIWindow : public UIRPData {
public:
    // The id of a window the manager gave none (controls, private windows).
    static constexpr uint32_t kNoId = 550;
    // Messages every window understands: the default action and cancel go up
    // to the parent; page up and page down come from the manager.
    enum : int32_t { MSG_DEFAULT_ACTION = 0, MSG_CANCEL = 1, MSG_PAGE_UP = 3, MSG_PAGE_DOWN = 4 };

    explicit UIWindow(bool composite = false);
    ~UIWindow() override;
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    // --- Operations the manager and owners call; most are hooks. ---
    virtual void Resize(int32_t w, int32_t h);
    virtual bool IsFrameWnd() const { return false; }
    virtual bool NeedsRefresh() { return false; }
    virtual void Move(int32_t x, int32_t y);
    virtual bool CanGetFocus() { return false; }
    virtual bool GetBoxInfo(BOXINFO* box) { return false; }
    virtual bool IsPassThrough() { return false; }
    virtual bool IsHitTestable() { return true; }
    // The base cancels the drag through the current mode.
    virtual void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo);
    virtual void StoreInfo() {}
    virtual void SaveOrigin() {}
    virtual void MoveFromOrigin(int32_t dx, int32_t dy) {}
    virtual void SetShow(int32_t show) { m_show = show; }
    virtual void OnCreate(int32_t w, int32_t h) {}
    virtual void OnDestroy() {}
    virtual void OnProcess() {}
    virtual void OnDraw() {}
    virtual void OnCreated(int32_t w, int32_t h) {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnLBtnDown(int32_t x, int32_t y) {}
    virtual void OnLBtnDblClk(int32_t x, int32_t y) {}
    virtual void OnMouseMove(int32_t x, int32_t y) {}
    virtual void OnMouseHover(int32_t x, int32_t y) {}
    // Screen coordinates: a control drops its hover look when the point is not its own.
    virtual void UpdateHover(int32_t x, int32_t y) {}
    // The base asks the current mode for the normal cursor.
    virtual void OnSetCursor(int32_t x, int32_t y);
    virtual void OnLBtnUp(int32_t x, int32_t y) {}
    virtual void OnRBtnDown(int32_t x, int32_t y) {}
    virtual void OnRBtnUp(int32_t x, int32_t y) {}
    virtual void OnRBtnDblClk(int32_t x, int32_t y) {}
    virtual void OnWheel(int32_t delta) {}
    virtual void Snap() {}
    // The command channel. The base hands messages 0 and 1 to the parent (as
    // sent by this window, no arguments) and ignores the rest; returns 0.
    virtual intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0,
                             intptr_t x = 0, intptr_t y = 0);
    // Marks the window dirty, and every compositing parent above it.
    virtual void Invalidate();
    virtual void OnInvalidate() {}
    // Moves the alpha fade on and gives the window's colour: alpha << 24 | white.
    virtual uint32_t GetColor();
    // Repaints when dirty and brings changed children in; true when the
    // parent must take this window's image again.
    virtual bool Render(bool force);
    virtual bool HasCustomBox(BOXINFO* box) { return false; }
    virtual void DrawCustomBox() {}
    virtual std::vector<uint8_t> GetReplayState() { return {}; }
    virtual int32_t GetWindowType() { return 0; }
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    // A textured quad of the window at its place in the parent (borrowed from
    // the renderer; null without one).
    virtual RenderQuadPrim* MakeQuad();
    // The topmost shown, hit-testable window under (x, y), given in the
    // parent's coordinates; null when the point is outside.
    virtual UIWindow* HitTest(int32_t x, int32_t y);
    virtual void RenderExtra();

    // --- The tree. ---
    // Makes the back buffer (cleared to the colour key), stores the size and
    // lets the window build itself.
    void Create(int32_t w, int32_t h);
    // Appends a child on top of its siblings; the new number of children.
    int32_t AddChild(std::unique_ptr<UIWindow> child);
    // Detaches the first entry holding the child. With deleteIt the window
    // manager forgets every reference into it and destroys it at its next
    // flush (so a control removed by its own handler outlives the handler);
    // otherwise the detached child is handed back. A window that is no child
    // changes nothing.
    std::unique_ptr<UIWindow> RemoveChild(UIWindow* child, bool deleteIt);
    void DeleteAllChildren();
    UIWindow* GetRootWindow();
    // Adds this window's and every ancestor's position to x and y.
    void GetScreenPos(int32_t& x, int32_t& y) const;
    // True when the window is an ancestor of this one (never itself or null).
    bool IsChildOf(const UIWindow* window) const;
    UIWindow* FindChildBySerial(int32_t serial) const;
    // The focusable child after (before) the given focusable child; no wrap-around.
    UIWindow* GetNextFocusChild(UIWindow* child);
    UIWindow* GetPrevFocusChild(UIWindow* child);
    // Marks the window and its shown subtree dirty.
    void InvalidateAll();
    void SendPageUp();
    void SendPageDown();
    // Hands the queued screen quads to the renderer's UI layer and empties the queue.
    void FlushScreenQuads();
    // Starts a fade towards the alpha from now.
    void StartFade(uint32_t targetAlpha);

    // --- Child check boxes made in one call. ---
    // A check box of the standard ticked and unticked pictures, created w x h
    // and, with a label, as wide as its picture, a gap and the label; moved,
    // given its id, state and tool tip (none for null), and added as a child.
    // The state is set before the box has a parent, so this window is not told
    // of it; only the user's later changes reach it.
    UICheckBox* MakeCheckBox(int32_t controlId, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                             int32_t ticked, const char* toolTip);
    // As MakeCheckBox, with its own label font height and colour (0x00BBGGRR)
    // and, where given, its own ticked and unticked pictures (null: the
    // standard one). Only the low 8 bits of ticked count.
    UICheckBox* MakeCheckBoxEx(int32_t controlId, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                               int32_t ticked, const char* toolTip, int32_t labelFontHeight, uint32_t labelColour,
                               const char* tickedBitmap, const char* untickedBitmap);

    // --- Text (colour escapes, measuring, wrapping, shortening, link markup). ---
    static const char* FindColorCode(const char* p, const char* end);
    static const char* ParseColorCode(const char* p, uint32_t& colour);
    static std::string RemoveColorCodes(const char* text);
    // As RemoveColorCodes; a text that begins with a font escape gets that
    // escape again at the start of each piece after a removed colour escape.
    static std::string RemoveColorCodesKeepFont(const char* text);
    int32_t GetTextWidth(const char* text, int32_t len, int32_t face, int32_t height, bool bold, bool italic = false);
    // Every text the window draws or measures is converted as this charset
    // (-1, the default: as the charset of the face it is drawn in): a
    // control showing the program's own Korean words under another language.
    void SetTextCharset(int32_t charset);
    int32_t GetTextHeight(const char* text, int32_t len, int32_t face, int32_t height, bool bold, bool italic = false);
    void GetTextSize(TextSize* size, const char* text, int32_t len, int32_t face, int32_t height, bool bold,
                     bool italic = false);
    int32_t GetColoredTextWidth(const char* text, int32_t len, int32_t face, int32_t height, bool bold);
    int32_t GetVerticalTextHeight(const char* text, int32_t len, int32_t face, int32_t height, bool bold);
    int32_t GetRichTextWidth(const char* text, int32_t face, int32_t height, bool defaultBold);
    void SplitTextLines(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool bold,
                        std::vector<std::string>& lines);
    void WrapText(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool defaultBold,
                  std::vector<std::string>& lines);
    void WrapColoredText(const char* text, std::vector<std::string>& lines, int32_t maxWidth);
    void WrapPlainText(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                       int32_t maxWidth);
    // The text itself when it fits, else a shortened copy ending in "..."
    // (valid until the next call).
    const char* GetShortenedText(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool bold);
    std::string GetShortenedString(const char* text, int32_t maxWidth, int32_t face, int32_t height, bool bold);
    std::string FitStringToWidth(const char* text, int32_t maxWidth);
    // The longest prefix of whole characters within maxBytes (valid until the next call).
    static const char* CutTextToBytes(const char* text, int32_t maxBytes);
    static std::string StripTag(const char* text, const char* openTag, const char* closeTag);
    static std::string StripItemTag(const char* text);
    static std::string StripNaviTag(const char* text);
    static std::string StripQuestTag(const char* text);
    static std::string StripTipboxTag(const char* text);
    static std::string StripUrlTag(const char* text);
    static std::string StripInfoTag(const char* text);
    static void ExtractTagSections(const char* text, const char* openTag, const char* closeTag,
                                   std::vector<TagSection>& sections);
    static void ExtractNaviSections(const char* text, std::vector<TagSection>& sections);
    static void ExtractTipboxSections(const char* text, std::vector<TagSection>& sections);
    static void ExtractUrlSections(const char* text, std::vector<TagSection>& sections);
    static bool HasLinkTag(const char* text);

    // --- Drawing into the back buffer (nothing without one; clipped). ---
    // Fill colours are 0xAABBGGRR; text colours 0x00BBGGRR.
    void ClearDC(uint32_t colour);
    void FillRectColor(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void FillBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    void DrawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    void FillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t colour);
    void DrawBitmap(int32_t x, int32_t y, CBitmapRes* bitmap, bool skipKey);
    void DrawBitmapScaled(int32_t x, int32_t y, int32_t w, int32_t h, CBitmapRes* bitmap);
    void DrawTintedBitmap(int32_t kind, int32_t x, int32_t y, CBitmapRes* bitmap, bool skipKey, bool rebuild);
    void DrawSpriteFrame(CSprRes* sprite, CActRes* actions, int32_t x, int32_t y, int32_t boxW, int32_t boxH,
                         int32_t periodMs, bool scaleToFit, CBitmapRes* background,
                         const uint32_t* palette = nullptr);
    bool GetSpriteFrameFit(int32_t frame, CSprRes* sprite, CActRes* actions, int32_t boxW, int32_t boxH,
                           int32_t* shiftX, int32_t* shiftY, float* scale);
    void TextOut(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height, uint32_t colour,
                 bool bold = false, bool italic = false);
    void TextOutCentered(int32_t x, int32_t y, const char* text, int32_t width, int32_t face, int32_t height,
                         uint32_t colour, bool bold = false);
    void TextOutRightAligned(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height,
                             uint32_t colour, bool bold = false);
    void TextOutWithShadow(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                           uint32_t shadowColour, int32_t face, int32_t height, bool bold = false);
    void TextOutBold(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t secondColour, int32_t len,
                     int32_t face, int32_t height);
    void TextOutWithOutline(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                            uint32_t outlineColour, int32_t face, int32_t height, bool bold = false,
                            bool italic = false);
    void TextOutOutlinedRight(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                              uint32_t outlineColour, int32_t face, int32_t height, bool bold = false);
    void TextOutOutlinedVertical(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                 uint32_t outlineColour, int32_t face, int32_t height, bool bold = false);
    void TextOutOpaque(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height,
                       uint32_t colour, uint32_t backgroundColour);
    void TextOutVertical(int32_t x, int32_t y, const char* text, int32_t len, int32_t face, int32_t height,
                         uint32_t colour);
    void TextOutWithColorCodes(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                               uint32_t outlineColour, int32_t face, int32_t height, bool bold = false);
    void TextOutWithColorCodesBk(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                                 int32_t face, int32_t height, bool shadow);
    void DrawRichText(int32_t x, int32_t y, const char* text, int32_t width, int32_t alignKind, int32_t face,
                      int32_t height, uint32_t colour, bool defaultBold);
    int32_t DrawMultiLineText(int32_t x, int32_t y, const char* text, int32_t width, int32_t lineGap,
                              int32_t alignKind, int32_t face, int32_t height, uint32_t colour, bool defaultBold);
    // Money amounts in the fixed font, coloured by size.
    void TextOutDude(int32_t amount, const char* text, int32_t x, int32_t y);
    // The first and second colour of an amount (second -1: none).
    static std::pair<int32_t, int32_t> GetDudeColor(int64_t amount);
    // Queues one sprite layer as a screen quad drawn after the window.
    // The layer gives offsets, zooms, mirror and picture kind; the picture
    // is drawn (factor + 1) times its size where it was halved at load.
    void RenderSpriteClip(int32_t x, int32_t y, const CSprClip* layer, const CSprImage* image, float scale,
                          int32_t angle, uint32_t colour, const uint32_t* palette, float factor);

    // --- Fields. ---
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetWidth() const { return m_w; }
    int32_t GetHeight() const { return m_h; }
    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    int32_t GetShow() const { return m_show; }
    int32_t GetState() const { return m_state; }
    int32_t GetSerial() const { return m_serial; }
    bool IsComposite() const { return m_composite != 0; }
    bool IsDirty() const { return m_isDirty != 0; }
    uint32_t GetAlpha() const { return m_alpha; }
    UIWindow* GetParent() const { return m_parent; }
    CDCBitmap* GetDC() const { return m_dc.get(); }
    const std::vector<std::unique_ptr<UIWindow>>& Children() const { return m_children; }
    const std::vector<RenderQuadPrim*>& ScreenQuads() const { return m_screenQuads; }
    void SetTextBackground(bool opaque, uint32_t colour) {
        m_textBkOpaque = opaque ? 1 : 0;
        m_textBkColor = colour;
    }

protected:
    UIWindow* m_parent = nullptr;
    int32_t m_w = 0, m_h = 0;
    int32_t m_x = 0, m_y = 0;
    std::unique_ptr<CDCBitmap> m_dc;  // the back buffer
    int32_t m_textCharset = -1;       // see SetTextCharset
    int32_t m_show = 1;
    uint32_t m_id = kNoId;
    int32_t m_state = 0;
    int32_t m_stateEx = 0;
    uint32_t m_targetAlpha = 255;
    uint32_t m_fadeStartTime = 0;
    uint32_t m_alpha = 255;
    uint8_t m_textBkOpaque = 0;
    uint32_t m_textBkColor = 0;
    std::vector<std::unique_ptr<UIWindow>> m_children;  // drawing order: the last is on top
    int32_t m_isDirty = 1;
    std::vector<RenderQuadPrim*> m_screenQuads;  // records belong to the renderer
    int32_t m_serial = 0;
    uint8_t m_composite = 0;

private:
    // The back buffer of w x h, cleared to the colour key.
    void MakeBackBuffer(int32_t w, int32_t h);
};
