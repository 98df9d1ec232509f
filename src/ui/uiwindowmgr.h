#pragma once
// The window manager: the open windows by id, the modal window, the keys the
// windows take, the chat line and the browsers. The shell reaches it through
// InstanceUIWindowMgr(). Tests install a manager of their own.
#include <cstdint>
#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/winmsg.h"

class UIWindow;
class CMouse;
class CWebBrowser;
struct DRAG_INFO;
class CTexture;
struct SnapRect;
class WindowLayouts;

class UIWindowMgr {
public:
    // Window ids the shell uses.
    enum : int32_t { WID_CANDIDATE = 51, WID_COMPOSITION = 52, WID_READING = 85, WID_SNS_LINK = 282, WID_VIDEO = 304 };
    // Manager messages: a chat line (text, colour), the cursor type and frame.
    enum : int32_t { MSG_CHAT_LINE = 1, MSG_CURSOR_TYPE = 15, MSG_CURSOR_FRAME = 16 };
    // Further entries of SendMsg: routed to the chat, chat room, loading and
    // input-method windows.
    enum : int32_t {
        MSG_CHAT_SCROLL = 2,
        MSG_OPEN_CHAT = 3,
        MSG_LOADING_PROGRESS = 4,
        MSG_CHAT_ROOM_LINE = 5,
        MSG_CANDIDATES = 8,
        MSG_CANDIDATES_MORE = 9,
        MSG_CLOSE_CANDIDATES = 10,
        MSG_CHAT_LINE_ALT = 19,
    };

    static bool CreateInstance();
    static void DestroyInstance();
    // Puts a manager of the caller's in place (tests); returns the old one.
    static UIWindowMgr* ReplaceInstance(UIWindowMgr* mgr);

    UIWindowMgr();
    virtual ~UIWindowMgr();

    using WindowFactory = std::function<std::unique_ptr<UIWindow>()>;
    // How MakeWindow makes a window of an id.
    static void RegisterWindow(int32_t id, WindowFactory factory);

    // Window ids run from 0 to kLastWindowId; kNoWindowId names none.
    static constexpr int32_t kLastWindowId = 345;
    static constexpr int32_t kNoWindowId = 550;
    static constexpr int32_t kReplayFlagCount = 8;

    // The last place and size of a window of an id, kept when it closes.
    struct WindowRect {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };

    // The open window of the id, made when missing (null for unknown ids).
    // The id moves to the front of the open-window id list either way.
    virtual UIWindow* MakeWindow(int32_t id);
    virtual UIWindow* GetWindow(int32_t id);
    // Closes the window of an id (destroyed at the next ProcessPostDeletes);
    // true when one was closed. Refused (false) while a modal window is open.
    virtual bool DeleteWindow(int32_t id);
    virtual void DeleteAllWindows();
    // On top of all others / under all others; the new number of windows.
    virtual int32_t AddWindow(std::unique_ptr<UIWindow> window);
    int32_t AddWindowAtBottom(std::unique_ptr<UIWindow> window);
    virtual void BringToTop(UIWindow* window);
    // The id of every window, bottom first, into ids (when given); the count.
    int32_t GetWindowIds(int32_t* ids) const;

    // The open-window id list: ids of windows made since start, most recent
    // first; Escape closes the front one.
    void TouchWindowId(int32_t id);
    void RemoveWindowId(int32_t id);
    bool IsUnlistedWindowId(int32_t id);
    const std::list<int32_t>& GetOpenWindowIds() const { return m_openWindowIds; }
    int32_t m_lastTouchedWindowId = -1;  // the id a frame window last brought to the front of the list

    // Which window actions a replay records and which windows work during playback.
    int32_t GetReplayFlag(int32_t flag, int32_t id) const;
    void ResetReplayFlags();

    // The rectangle a window of the id had when it was last closed (null: never).
    const WindowRect* GetLastRect(int32_t id) const;
    // The top-level window last made by id or clicked; page keys go to it.
    UIWindow* GetActiveWindow() const { return m_activeWindow; }
    void SetActiveWindow(UIWindow* window) { m_activeWindow = window; }

    // Windows waiting for their Invalidate, each once.
    void PostInvalidate(UIWindow* window);
    void FlushInvalidates();

    // Operations on particular windows; nothing when the window is not open.
    void RefreshGuildWindows();
    void RefreshClanWindow();
    void RefreshRoulletteWnd();
    UIWindow* GetOpenGuildWindow();
    void HideChatWindow();
    bool IsBarterWindowOpen();
    void ShowShopTitles(int32_t flag);
    void SetShopTitlesShown(bool shown) { m_shopTitlesShown = shown; }
    // Deletes the window at the next ProcessPostDeletes (end of the frame).
    virtual void PostDelete(UIWindow* window);
    // Takes a window its parent let go: every reference into it is dropped
    // now, and it is destroyed at the next ProcessPostDeletes.
    void PostDelete(std::unique_ptr<UIWindow> detached);
    void ProcessPostDeletes();
    // A window is going away: the manager keeps no pointer to it or into it.
    void ForgetWindow(UIWindow* window);
    // Removes the window from the windows waiting to be redrawn.
    void CancelInvalidate(UIWindow* window);
    virtual void OnProcess();

    virtual intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                             intptr_t value4 = 0);

    // Key path of the window procedure: true when the key was consumed;
    // m_textInput tells whether a focused field takes the key after that.
    virtual bool OnKeyDown(uint32_t key, platform::LPARAM lParam, int32_t firstPress);
    virtual bool IsChatEditFocused() { return false; }
    virtual bool OnShortcutKey(uint32_t key, platform::LPARAM lParam);
    virtual void RefreshChatEdit() {}
    virtual UIWindow* GetFocus() { return m_focusWindow; }

    // Classifies a key press for hot keys (0 Escape, 1 ignored under a modal
    // window, 2 a lone modifier, 3 a refused combination, 4 a hot key) and
    // keeps the key and its modifier.
    int32_t CaptureHotKey(uint32_t key, platform::LPARAM keyData);
    int32_t GetCapturedKey() const { return m_capturedKey; }
    int32_t GetCapturedModifier() const { return m_capturedModifier; }
    // The behaviour number of the captured key from the hot-key script; -1 for none.
    int32_t GetHotKeyBehavior();
    static bool IsReservedHotKey(uint32_t key);
    // Enter and Space to the window that should answer them; true when consumed.
    bool OnEnterKey();
    void OnDownKey();
    void OnLeftKey();
    bool IsFirstFocusable(UIWindow* window);
    bool IsLastFocusable(UIWindow* window);
    bool IsFocusInOtherWindow();
    // The shortcut bar used by the key's place on the keyboard; always false.
    bool OnShortcutScanKey(uint32_t key, platform::LPARAM keyData);

    // The topmost shown window under a screen point; tracks hover by serial
    // so a window destroyed meanwhile is never called.
    UIWindow* GetWindowAt(int32_t x, int32_t y);
    UIWindow* FindWindowBySerial(int32_t serial) const;
    // Hands a dragged item to the window under the point, in its coordinates.
    bool DropAt(int32_t x, int32_t y, const DRAG_INFO* dragInfo);
    // The frame's mouse pass: hover, presses, the capture and releases.
    void ProcessInput(const CMouse& mouse);
    UIWindow* GetCapture() const { return m_captureWindow; }
    void SetCapture(UIWindow* window) { m_captureWindow = window; }
    void ReleaseCapture() { m_captureWindow = nullptr; }
    void SetFocus(UIWindow* window);
    void NotifyFocusLost();
    // After a modal loop: the first focusable field of a shown window, bottom first.
    void RestoreFocus();
    uint8_t m_chatInputOpen = 0;   // the chat window's input line is open for typing
    uint8_t m_changeChatMode = 1;  // Enter opens and closes the chat input line
    // Set by the login mode for one region of service 19: chat histories right-align their rows.
    uint8_t m_rightToLeft = 0;

    virtual void SetScreenSize(int32_t width, int32_t height);
    // The saved layout records and UI options: read once at start-up, written
    // back at shut-down; the windows take their record when they are made.
    virtual void LoadWindowInfo();
    virtual void SaveWindowInfo();
    // Every record to its default (only the first call in a run does anything).
    void SetAllLayoutDefaults();
    WindowLayouts& GetLayouts() { return *m_layouts; }
    // The picture behind the login screens (owned; null for none).
    virtual void SetWallpaper(CTexture* wallpaper);
    virtual void FreeWallpaper();
    CTexture* GetWallpaper() const { return m_wallpaper; }
    // Queues the wallpaper over the whole screen.
    virtual void RenderWallpaper();
    // Every shown window in list order: brought up to date, its box, its
    // image at its place with its fade colour, its screen quads, its extras.
    virtual void Render();
    // The rating marks shown over the login screens of some services.
    virtual void RenderRatingMark() {}
    virtual void InvalidateAllWindows();
    // Message 23 (reload) to the inventory, shortcut bar, quick slot and
    // barter market windows that are open.
    virtual void RefreshItemWindows();
    // Redraws whole every top-level window that reports a change, once after
    // each wallpaper draw (later calls in the same frame do nothing).
    virtual void RefreshMarkedWindows();

    virtual CWebBrowser* FindWebBrowser(platform::HWND host) { return nullptr; }
    virtual void QueueWebBrowserClose(platform::HWND host) {}
    // Modal results: the program quit, refused (another modal window is
    // open; also an information box's button), OK or Yes, Cancel or No.
    enum : int32_t { MODAL_QUIT = 168, MODAL_REFUSED = 169, MODAL_OK = 171, MODAL_CANCEL = 172 };
    // Runs whole frames of the current mode until the modal window stores a
    // result (then queued for deletion) or the program quits (168). The
    // caller has made the window the modal window and put it in the list.
    int32_t RunModal(UIWindow* window);
    // A message box as the modal window; its pressed button's id. While
    // another modal window is open: 169 at once, the text appended to the
    // open box when `append` is set and that box is not locked.
    virtual int32_t ShowModalMessageBox(const std::string& text, int32_t kind, int32_t flag, int32_t append,
                                        uint32_t autoCloseMs, const std::string& title, int32_t width,
                                        int32_t height, uint8_t lock);
    // The e-mail address entry as the modal window.
    virtual int32_t ShowEmailAddressBox();
    // A plain message box on top (six at most at a time; a seventh gets the
    // system's error box). `unused` is taken and not passed on.
    virtual void ShowMessageBox(const std::string& text, int32_t kind, int32_t flag, int32_t unused,
                                uint32_t autoCloseMs, const std::string& title, int32_t width, int32_t height,
                                const char* iconName = nullptr);
    // Runs a window made by the caller as the modal window; 169 for none.
    int32_t RunModalWindow(UIWindow* window);
    int32_t GetMessageBoxCount() const { return static_cast<int32_t>(m_messageBoxes.size()); }
    int32_t GetModalResult() const { return m_modalResult; }
    void SetModalResult(int32_t result) { m_modalResult = result; }
    // The frame start of the game mode: the window a destroy-all spared
    // during a modal loop goes now that no modal window is open.
    void CloseWindowAfterModal();
    UIWindow* GetCurrentMessageBox() const { return m_currentMessageBox; }

    // Snapping of dragged windows onto the screen edges and onto the edges
    // recorded for the other frame windows (group 1: a window moving with a
    // snap group, which never snaps onto its own group).
    void UpdateSnapRect(UIWindow* window);
    void RemoveSnapRect(UIWindow* window);
    void GetSnapOffset(UIWindow* window, int32_t* dx, int32_t* dy, int32_t group);
    uint8_t m_snapSwitch = 1;  // client-wide: when 0 no snap rectangles are recorded or removed

    int32_t GetScreenWidth() const { return m_screenWidth; }
    int32_t GetScreenHeight() const { return m_screenHeight; }
    // The last chat text: what the game mode sends for chat and broadcast commands.
    void SetLastChatText(const std::string& text) { m_lastChatText = text; }
    const std::string& GetLastChatText() const { return m_lastChatText; }

    UIWindow* m_modalWindow = nullptr;  // sub-state changes wait while it is set
    bool m_textInput = false;           // left by OnKeyDown: a text field takes typed characters
    std::string m_viewHomePage;         // opened when the main window is destroyed
    UIWindow* m_macroDetectorAnswer = nullptr;  // the macro detector's answer field: no text is pasted into it

protected:
    int32_t m_screenWidth = 1024, m_screenHeight = 768;
    std::map<int32_t, UIWindow*> m_byId;
    std::vector<std::unique_ptr<UIWindow>> m_windows;
    std::vector<UIWindow*> m_postDeletes;
    std::vector<std::unique_ptr<UIWindow>> m_detached;  // children waiting for destruction
    std::vector<UIWindow*> m_invalidates;               // windows waiting to be redrawn
    CTexture* m_wallpaper = nullptr;
    std::string m_lastChatText;
    std::map<UIWindow*, std::unique_ptr<SnapRect>> m_snapRects;
    std::list<int32_t> m_openWindowIds;
    std::array<std::array<int32_t, kReplayFlagCount>, kLastWindowId + 1> m_replayFlags{};
    std::map<int32_t, std::unique_ptr<WindowRect>> m_lastRects;
    UIWindow* m_activeWindow = nullptr;
    bool m_refreshDone = false;
    bool m_shopTitlesShown = true;
    int32_t m_capturedKey = 0, m_capturedModifier = 0;
    UIWindow* m_captureWindow = nullptr;
    UIWindow* m_focusWindow = nullptr;
    UIWindow* m_lastMouseOverWindow = nullptr;
    int32_t m_lastMouseX = -1, m_lastMouseY = -1;
    int32_t m_hoveredSerial = 0, m_prevHoveredSerial = 0;
    int32_t m_modalResult = 0;
    UIWindow* m_closeAfterModal = nullptr;  // top-level window that held the capture when the loop began
    uint8_t m_closeAfterModalFlag = 0;      // a destroy-all spared it during the loop
    UIWindow* m_currentMessageBox = nullptr;
    std::vector<UIWindow*> m_messageBoxes;  // the open non-modal boxes
    std::unique_ptr<WindowLayouts> m_layouts;
    bool m_layoutDefaultsPending = true;

private:
    // What closing the window of an id does besides closing it.
    bool DeleteWindowById(int32_t id, UIWindow* window);
    // Hands the window to the deferred deletion and clears what names it by id.
    bool CloseWindow(int32_t id, UIWindow* window);
    void StoreLastRect(int32_t id, const UIWindow& window);
    // The closed-window record of a replay (ids 315, 321, 322).
    void RecordWindowClosed(int32_t id);
    // Takes the capture's top-level window as the one to close after the
    // modal loop and clears the capture.
    void RememberCaptureForModal();
};

// The one manager, or null.
UIWindowMgr* InstanceUIWindowMgr();
