#pragma once
// The layout of one paragraph of mark-up text for the tagged text viewer:
// colour escapes (^RRGGBB), style tags (<FONT SIZE=.. COLOR=..>, </FONT>,
// <B>, </B>, <I>, </I>, any letter case) and link tags (<URL>, <NAVI>,
// <ITEM>, <TIPBOX>, <QUEST> with a caption and "<INFO>" parameters; <MSG>
// expands to a message text; <ITEML> and <NAVIL> show nothing). The text is
// cut into runs of one style, wrapped into lines of a pixel width and turned
// into element windows (text pieces and link buttons) placed relative to the
// paragraph's top-left corner, sharing their bottom edge per line. The
// layout owns the elements until the viewer takes them.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UIWindow;

// One piece of the paragraph in one style; kind is a link kind or 550 for text.
struct TagTextRun {
    std::string text;
    uint32_t colour = 0;
    int32_t fontSize = 12;
    bool bold = false;
    bool italic = false;
    int32_t kind = 550;
};

class CCreateLineInfo {
public:
    // Run kinds (also the control ids of the link buttons).
    enum : int32_t {
        KIND_TEXT = 550, KIND_URL = 421, KIND_NAVI = 422, KIND_ITEM = 448, KIND_TIPBOX = 501, KIND_QUEST = 523,
        KIND_MSG = 547, KIND_ITEML = 485, KIND_NAVIL = 546
    };
    // Link button colours (0x00BBGGRR): web links, and every other kind.
    static constexpr uint32_t kUrlColour = 0xE6A300;
    static constexpr uint32_t kUrlHoverColour = 0xEFB700;
    static constexpr uint32_t kLinkColour = 0xF4934A;
    static constexpr uint32_t kLinkHoverColour = 0xFF7864;
    // Font sizes a FONT tag may set; others keep the current size (server
    // texts must not ask for pictures of any size).
    static constexpr int32_t kMinFontSize = 1;
    static constexpr int32_t kMaxFontSize = 72;

    using Line = std::vector<std::unique_ptr<UIWindow>>;

    // The viewer's back buffer measures the text; without a viewer or a text
    // nothing is laid out. Colour and size are the defaults; style flags:
    // low byte bold, above 255 italic.
    CCreateLineInfo(UIWindow* viewer, const char* text, int32_t lineWidth, int32_t lineGap, uint32_t colour,
                    int32_t size, int32_t styleFlags, bool outline, uint32_t outlineColour);
    virtual ~CCreateLineInfo();
    CCreateLineInfo(const CCreateLineInfo&) = delete;
    CCreateLineInfo& operator=(const CCreateLineInfo&) = delete;

    // The lines of element windows, placed; still owned by the layout.
    std::vector<std::vector<UIWindow*>> GetLines() const;
    // Hands the element windows over (the layout keeps empty lines).
    std::vector<Line> TakeLines();
    const std::vector<TagTextRun>& GetRuns() const { return m_runs; }

    // The longest prefix of whole characters whose widths, each measured
    // alone in the style, add up to at most width (the whole text when it fits).
    std::string CutTextToWidth(const std::string& text, int32_t width, const TagTextRun& style);
    // The text cut into pieces of at most width; every piece holds at least
    // one character, so a line narrower than a character still ends.
    std::vector<std::string> SplitTextToWidth(const std::string& text, int32_t width, const TagTextRun& style);

private:
    void Build();
    bool ParseColorEscape(size_t& pos);
    size_t ParseLinkTag(size_t pos);
    size_t ParseStyleTag(size_t pos);
    void ParseFontAttributes(const std::string& name);
    size_t ParseTextChar(size_t pos);
    void StartRun(int32_t kind);
    void AddLinkRun(int32_t kind, const std::string& text);
    void BuildLines();
    int32_t PlaceTextRun(int32_t x, const std::string& text, const TagTextRun& style);
    int32_t PlaceLinkRun(int32_t x, const TagTextRun& run);
    // The element of a text piece appended to the last line; its width (0 for none).
    int32_t AddTextElement(const std::string& text, const TagTextRun& style);
    std::unique_ptr<UIWindow> CreateTextElement(const std::string& text, const TagTextRun& style);
    // A link button of the kind; null for an empty caption or no parameters.
    std::unique_ptr<UIWindow> CreateLinkButton(const std::string& caption, const std::vector<std::string>& params,
                                               const TagTextRun& style, int32_t kind);
    int32_t AddElement(std::unique_ptr<UIWindow> element);
    void NewLine();
    Line& LastLine();
    std::pair<int32_t, int32_t> MeasureTagText(const std::string& text, const TagTextRun& style);

    UIWindow* m_viewer = nullptr;
    int32_t m_lineWidth = 0;
    int32_t m_lineGap = 0;
    int32_t m_boldCount = 0;
    int32_t m_italicCount = 0;
    int32_t m_defaultSize = 12;
    int32_t m_size = 12;
    uint32_t m_defaultColour = 0;
    uint32_t m_colour = 0;
    bool m_outline = false;
    uint32_t m_outlineColour = 0xFFFFFF;
    std::list<std::pair<int32_t, uint32_t>> m_fontStack;
    bool m_newRun = true;
    std::string m_text;
    std::vector<TagTextRun> m_runs;
    std::vector<Line> m_lines;
};
