#pragma once
// The saved window layouts and UI options the window manager keeps: one
// record per window kind (x, y, width, height and the kind's extra fields),
// read from the registry at start-up and written back at shut-down. A window
// receives its record when it is made, checks it against the screen and its
// own sizes, falls back to the defaults when it does not fit, and writes its
// rectangle back when it is hidden or closed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct LayoutKind;

// What a record's check looks at besides the record itself.
struct LayoutContext {
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    bool equipSwapPanel = false;  // the equipment window shows its swap panel
};

// The context of the window manager's screen (the defaults without one).
LayoutContext ScreenLayoutContext();

class LayoutRecord {
public:
    static constexpr size_t kMaxFields = 10;
    // Fields 0 to 3 are x, y, width and height; the kind's extras follow.
    std::array<int32_t, kMaxFields> values{};

    int32_t& X() { return values[0]; }
    int32_t& Y() { return values[1]; }
    int32_t& W() { return values[2]; }
    int32_t& H() { return values[3]; }
    // An extra field by its value name ("CURTAB"); null when the kind has none.
    int32_t* Field(const char* name);

    // Whether the record fits the window and the screen.
    bool IsValid(const LayoutContext& context) const;
    void SetDefault(const LayoutContext& context);
    // IsValid, and the defaults when it fails; true when the record was kept.
    bool Check(const LayoutContext& context);
    // The navigation window's rule: fixed height, width by its screen flag,
    // moved onto the screen.
    void Clamp(const LayoutContext& context);
    const LayoutKind& Kind() const { return *m_kind; }

private:
    friend class WindowLayouts;
    const LayoutKind* m_kind = nullptr;
};

// The UI options kept beside the records.
struct UIOptions {
    float minimapZoom = 1.0f;
    int32_t dragAll = 1;
    int32_t drawCompass = 1;
    uint32_t minimapArgb = 0xAAFFFFFFu;
    int32_t chatStatus = 1;
    int32_t chatHeight = 98;
    int32_t chatX = 0, chatY = 0;
    int32_t chatShow = 1;
    uint8_t chatStickOn = 1;
    uint8_t firstSubChatOn = 0;
    uint8_t secondSubChatOn = 0;
    int32_t storeWindowCount = 0;  // storage sub-window records in use
    int32_t memorialX = 0, memorialY = 0;
    // The strip over the corner mini-map opens with the basic window on every
    // map unless the player closed it with the mini-map key; 0 once closed.
    int32_t minimapZoomShow = 1;
};

// One player listed in the bot report window.
struct ReportedUser {
    std::string name;
    int32_t accountId = 0;
    uint16_t job = 0;
};

// The bot report window's record for the run: its size and place, the pick
// mode and the listed players, so that the window comes back as it was.
struct MacroReporterState {
    static constexpr int32_t kDefaultWidth = 209;
    static constexpr int32_t kDefaultHeight = 308;
    int32_t width = 0, height = 0;
    int32_t x = 0, y = 0;
    uint8_t pick = 0;
    std::vector<ReportedUser> users;

    bool IsValid(const LayoutContext& context) const;
    // The size and place of a new window (the pick mode and the list stay).
    void SetDefault(const LayoutContext& context);
};

class WindowLayouts {
public:
    // The registry key below the client's base key.
    static constexpr const char* kSubKey = "\\UIRectInfo";
    static constexpr int32_t kStoreSubWindows = 8;

    WindowLayouts();

    // The record a window of the id takes (null: none).
    LayoutRecord* ForWindow(int32_t id);
    // A record by its stem ("ITEMWNDINFO"); null when there is none.
    LayoutRecord* ByStem(const std::string& stem);
    // The record every whisper window takes.
    LayoutRecord& Whisper();
    // Clears the shown field of the id's record, when it has one.
    void ClearShown(int32_t id);

    void SetAllDefaults(const LayoutContext& context);
    // Reads the registry key (open for reading only); false without the key,
    // when nothing changed.
    bool Load(const std::string& key, const LayoutContext& context);
    // Writes every saved option and record; false when the key cannot be made.
    bool Save(const std::string& key) const;

    UIOptions options;
    MacroReporterState macroReporter;  // kept for the run only
    std::vector<LayoutRecord>& Records() { return m_records; }

private:
    std::vector<LayoutRecord> m_records;  // one per entry of the table
};
