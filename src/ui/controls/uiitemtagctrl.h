#pragma once
// The item links of one text input (a chat line, the mail text, the text
// input dialog): a shift-clicked item goes into the input as a marker
// "<name>" with a link button over it; on every draw of the input the links
// follow the markers (a marker deleted or half deleted drops its link) and
// the text to send is rebuilt with each marker as "<ITEML>" body "</ITEML>".
// The object is an edit control only to measure and shorten names; it is
// never shown. The input's owner makes it on the first link and deletes it
// when no link is left.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/uieditctrl.h"

class UIItemTagButton;
class UIEditCtrl3;
struct ITEM_RECORD;

struct ITEM_LINK {
    // The longest full name and body a link holds.
    static constexpr size_t kMaxName = 127;
    static constexpr size_t kMaxBody = 255;

    UIItemTagButton* button = nullptr;  // child of host (null when none took it)
    std::string name;
    std::string body;
    int32_t position = 0;  // index among the links at the last synchronisation
};

class UIItemTagCtrl : public UIEditCtrl {
public:
    // Three links at most per input.
    static constexpr size_t kMaxLinks = 3;
    // Placed here, a button is out of sight.
    static constexpr int32_t kHiddenPos = 1000;

    UIItemTagCtrl();
    ~UIItemTagCtrl() override;

    virtual bool CanAddLink(const std::string& name, int32_t widthLimit);
    // Makes the button a child of the window where it shows; the button, or
    // null when no window took it (it is destroyed then).
    virtual UIItemTagButton* AttachLinkButton(std::unique_ptr<UIItemTagButton> button);
    virtual void DetachLinkButton(UIItemTagButton* button);
    virtual void PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t xOverride) {}

    void SetTagText(const std::string& text, int32_t widthLimit);
    std::string AppendLinkName(const std::string& name);
    // False (nothing added) when the name or the body does not fit a link.
    bool AddItemLink(const ITEM_RECORD& item, uint32_t colour);
    void BuildTaggedText();
    void ClearLinks();
    // Whether the item's name and link body fit a link.
    static bool FitsLink(const ITEM_RECORD& item);

    const std::string& GetStoredText() const { return m_storedText; }
    void ClearStoredText() { m_storedText.clear(); }
    int32_t GetSyncedLinkCount() const { return m_syncedLinkCount; }
    const std::list<ITEM_LINK>& GetLinks() const { return m_links; }
    const std::string& GetTagText() const { return m_tagText; }
    // The window the link buttons are children of (null: the focused window).
    void SetHost(UIWindow* host) { m_host = host; }

protected:
    std::string ShortName(const std::string& name);
    std::string Marker(const std::string& name) { return "<" + ShortName(name) + ">"; }
    // The window buttons are attached to now.
    UIWindow* ButtonWindow();
    // The caret guard: no mail compose window, or the focus in its text box.
    static bool MayMoveCaret();
    void SyncLinks();
    // True when the link was dropped (its marker gone or half deleted).
    bool CheckLinkMarker(std::list<ITEM_LINK>::iterator link);
    // The input whose text the links live in (focused edit control by default).
    virtual UIEditCtrl* Input();

    int32_t m_syncedLinkCount = 0;
    std::list<ITEM_LINK> m_links;
    std::string m_tagText;
    std::string m_storedText;
    int32_t m_widthLimit = 0;
    UIWindow* m_host = nullptr;
};

// The chat input lines (474 whisper, 477 main chat, 478 chat room): the
// buttons are children of the input line that owns this object.
class UIItemTagOnChat : public UIItemTagCtrl {
public:
    ~UIItemTagOnChat() override;
    bool CanAddLink(const std::string& name, int32_t widthLimit) override;
    void PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t xOverride) override;

protected:
    UIEditCtrl* Input() override;
};

// The mail compose window's text box: buttons are the window's children,
// placed line by line over the box's wrapped lines.
class UIItemTagOnMail : public UIItemTagCtrl {
public:
    ~UIItemTagOnMail() override;
    bool CanAddLink(const std::string& name, int32_t widthLimit) override;
    void PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t xOverride) override;
    void SetLines(const std::vector<std::string>& lines) { m_lineList = lines; }
    void SetTextBox(UIEditCtrl3* box) { m_textBox = box; }

protected:
    UIEditCtrl* Input() override;

    std::vector<std::string> m_lineList;
    UIEditCtrl3* m_textBox = nullptr;
};

// The text input dialog's line (476): buttons are the dialog's children; a
// marker that would pass the line's end is hidden.
class UIItemTagOnMegaPhone : public UIItemTagCtrl {
public:
    static constexpr uint32_t kInputLineId = 476;

    ~UIItemTagOnMegaPhone() override;
    bool CanAddLink(const std::string& name, int32_t widthLimit) override;
    void PlaceLinkButton(UIItemTagButton* button, const std::string& textBefore, int32_t xOverride) override;
    void SetInputLine(UIEditCtrl* line) { m_inputLine = line; }
    int32_t GetMarkerWidth() const { return m_markerWidth; }

protected:
    UIEditCtrl* Input() override { return m_inputLine; }

    int32_t m_markerWidth = 0;
    UIEditCtrl* m_inputLine = nullptr;
};
