#pragma once
// The window manager: the open windows by id, the modal window, the keys the
// windows take, the chat line and the browsers. The shell reaches it through
// InstanceUIWindowMgr(). Tests install a manager of their own.
#include <cstddef>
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
class UITransBalloonText;
class CMouse;
class CWebBrowser;
struct DragState;
using DRAG_INFO = DragState;
class CTexture;
class CSurface;
class CBitmapRes;
class LoginBackdrop;
struct SnapEdgeRect;
class WindowLayouts;
class UIMiniPartyWnd;
namespace windowfactory {
struct Row;
}
class UIDragMiniPartyWnd;
class CPartyMemberInfo;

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
        MSG_OPEN_WHISPER = 14,
        MSG_TO_WHISPERS = 154,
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
    // A see-through balloon made and put under all other windows (the
    // speech, unit and notice balloons); the manager owns it.
    UITransBalloonText* AddBalloonAtBottom();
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

    // The manager's part of a replay's start (replaywindowstate.cpp): a
    // settings record, the state of the open windows that carry state, and
    // an empty reserved record. The readers give the offset past the end
    // block they stopped at, or -1 for empty or foreign data.
    std::vector<uint8_t> WriteReplaySettings();
    std::vector<uint8_t> WriteReplayWindowStates();
    std::vector<uint8_t> WriteReplayReserved() const;
    int32_t ReadReplaySettings(const std::vector<uint8_t>& record);
    int32_t ReadReplayWindowStates(const std::vector<uint8_t>& record);
    int32_t ReadReplayReserved(const std::vector<uint8_t>& record) const;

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
    // Lets the roulette window's spin button ask for a spin again.
    void SetRoulletteWndReady();
    UIWindow* GetOpenGuildWindow();
    void HideChatWindow();
    bool IsBarterWindowOpen();
    void ShowShopTitles(int32_t flag);
    void SetShopTitlesShow(int32_t show);
    bool AreShopTitlesShown() const { return m_shopTitlesShown; }
    // The battle mode: typed letters are hot keys, the chat input stays closed.
    int32_t m_battleMode = 0;
    // Deletes the window at the next ProcessPostDeletes (end of the frame).
    virtual void PostDelete(UIWindow* window);
    // Whether the window waits for the next ProcessPostDeletes.
    bool IsMarkedForDeletion(const UIWindow* window) const;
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
    // m_textInput (the key may still reach a text field) is set at each
    // press and cleared when the key acted as a hot key.
    virtual bool OnKeyDown(uint32_t key, platform::LPARAM lParam, int32_t firstPress);
    // The focus is one of the chat window's two edit lines.
    virtual bool IsChatEditFocused();
    virtual bool OnShortcutKey(uint32_t key, platform::LPARAM lParam);
    // After a key neither the manager nor the focus used (ResetChatEditLines).
    virtual void RefreshChatEdit();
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
    // The frame's mouse pass: deferred deletions and closes first, then
    // hover, presses, the capture and releases. 0: no window has the mouse,
    // 1: a window has it, 2: the window under it lets the world have it.
    int32_t ProcessInput(const CMouse& mouse);
    UIWindow* GetCapture() const { return m_captureWindow; }
    UIWindow* SetCapture(UIWindow* window) { return m_captureWindow = window; }
    void ReleaseCapture() { m_captureWindow = nullptr; }
    // Moves the keyboard focus; the answer of the last focus handler called
    // (0: the handlers answer nothing).
    int32_t SetFocus(UIWindow* window);
    void NotifyFocusLost();
    // After a modal loop: the first focusable field of a shown window, bottom first.
    void RestoreFocus();
    uint8_t m_chatInputOpen = 0;   // the chat window's input line is open for typing
    uint8_t m_chatOpenedByEnter = 0;  // ... and Enter opened it (Escape closes it again)
    // The two on/off states of the chat window's corner icons (window 133):
    // kept here, so a remade icon window shows them as they were.
    uint8_t m_subChatMiniStates[2] = {0, 0};

    // The keys of the key path: the hot-key behaviour of the captured key
    // (status 4 only; true when one ran), the fixed window keys (always
    // false), the chat macros 0..9, the emotion hot keys 210..218 and the
    // interface show/hide cycle (0 start, 1 windows closed, 2 all hidden).
    bool ProcessHotKey(int32_t status);
    bool ProcessEditKey(uint32_t key, int32_t firstPress);
    void SendChatMacro(int32_t index);
    void SendEmotionHotKey(int32_t behaviour);
    void ToggleInterface();
    int32_t GetInterfaceToggle() const { return m_interfaceToggle; }
    void SendUpKey();
    void SendRightKey();
    // After a key nobody used: the chat window's first edit line is emptied,
    // its second set again to its own text.
    void ResetChatEditLines();
    // Moves the focus to the chat window's input line (when it exists).
    void FocusChatEdit();
    int32_t m_chatTarget = 0;        // where typed chat goes: 1 party, 2 guild, 3 clan, else normal
    int32_t m_hotKeyLock = 0;        // while not 0 no hot key acts
    uint32_t m_lastKey = 0;          // the key of the last first press
    uint32_t m_shortcutNoticeKey = 0;  // the key for which the shortcut notice was shown last
    uint8_t m_displayFlag = 0;       // flipped by its hot key (behaviour 135)
    uint8_t m_autoMessageFlag = 0;   // the auto-message window's flag; Escape clears it
    uint8_t m_newCharSelectAsk = 0;  // the new character selection asks before Escape leaves it
    // The shop windows' check box: items move between a shop and its cart
    // without asking for a count.
    int32_t m_skipCountFlag = 0;
    uint8_t m_changeChatMode = 1;  // Enter opens and closes the chat input line
    // Set while a shop window waits for the server: items are then not
    // dropped on the NPC shop's and the sale window.
    int32_t m_shopWindowPending = 0;
    uint8_t m_replayOptionFlag = 0;  // shown as ON (1) or OFF after a character selection
    // Set by the login mode for one region of service 19: chat histories right-align their rows.
    uint8_t m_rightToLeft = 0;

    // --- The window factory (MakeWindow's rows: size, placement, reuse rule,
    // layout record and follow-ups; the class comes from RegisterWindow). ---
    // Windows whose place and size the data scripts give ("GetWindowInfo").
    UIWindow* MakeLuaPlacedWindow(int32_t id);
    // The replay's record of an opened window (while recording).
    void RecordWindowOpen(int32_t id);
    // Forgets every window by id at once (never deletes); the macro detector stays.
    void ClearWindowPointers();
    // The main list by ascending drawing layer, equal layers in their order.
    void SortByLayer();
    int32_t GetLayer(const UIWindow* window) const;
    void SetLayer(UIWindow* window, int32_t layer);
    void SetLastTopWindow(UIWindow* window);
    // Placement on the screen from a 640 x 480 design.
    int32_t CenterX640(int32_t a) const { return a + (m_screenWidth - 640) / 2; }
    int32_t CenterY480(int32_t b) const { return b + (m_screenHeight - 480) / 2; }
    int32_t ScaleToScreenWidth(int32_t a) const { return a * m_screenWidth / 640; }
    int32_t ScaleToScreenHeight(int32_t b) const { return b * m_screenHeight / 480; }
    // The kept-windows map: windows the chat window keeps over a mode change.
    std::map<int32_t, UIWindow*>& KeptWindows() { return m_keptWindows; }

    // --- The frame pass. ---
    // Removes and destroys a top-level window now (nothing when not listed).
    void DestroyWindowNow(UIWindow* window);
    // A mode change that keeps the chat, its tabs, whisper windows and the
    // macro detector.
    virtual void DeleteAllWindowsKeep();
    int32_t CloseWindowUnlessFixed(int32_t id);
    void ShowWindowsOfId(int32_t id, int32_t show);
    void SendStopWatchTick();
    void SendNaviRefresh();
    // After the world map closed: its search controls are gone and the
    // navigation window is laid out again.
    void RelayoutNaviAfterWorldMap();
    void FocusFirstControl();
    void FocusLastControl();
    void FocusNextControl();
    void FocusPrevControl();
    uint8_t m_chatNaviFlag = 0;  // kept by the chat windows: the navigation window waits
    int32_t m_currentMapIndex = 0;  // the game mode's map, whose properties some windows ask

    // --- Registries of windows several of which may be open. ---
    UIWindow* OpenSubChatWnd(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height);
    // Closes a tab window; the later ones move down a number (each told its
    // new one), so the numbers stay 0 to count - 1 like the torn-off tabs.
    void CloseSubChatWnd(int32_t number);
    UIWindow* GetSubChatWnd(int32_t number) const;
    const std::map<int32_t, UIWindow*>& GetSubChatWnds() const { return m_subChatWnds; }
    // Makes a whisper window (name, title, first text or null); registered by its class.
    using WhisperFactory =
        std::function<std::unique_ptr<UIWindow>(const std::string& name, const std::string& title, const char* first)>;
    static void RegisterWhisperWindow(WhisperFactory factory);
    int32_t OnWhisperReceived(const char* name, const char* text, uint32_t colour, int32_t charId);
    void RemoveWhisperWnd(const std::string& name);
    UIWindow* FindWhisperWnd(const std::string& name) const;
    void SendWhisperRefresh(const std::string& name);
    // Whisper windows open at once: a whisper from a further sender goes to
    // the chat window, so that senders without end cannot open windows
    // without end (each keeps a history of its own).
    static constexpr size_t kMaxWhisperWindows = 20;
    // Names the whisper-name list keeps; a further name drops the oldest, so
    // that whispers from ever new senders do not grow the list without end.
    static constexpr size_t kMaxWhisperNames = 30;
    // The chat window's whisper-name list, in insertion order; the selected
    // index equals the size when nothing is selected.
    void SelectWhisperName(const char* name);
    void AddWhisperName(const char* name);
    // A new whisper window's name goes into the list, unselected.
    void NoteWhisperName(const char* name) { AddWhisperName(name); }
    bool SendNameRequest(const char* name);
    // Appends a name to the whisper-name list, dropping the oldest one (and
    // moving the selection with the names) when the list is full; returns
    // the new name's index.
    size_t AppendWhisperName(const char* name);
    std::vector<std::string> m_whisperNames;
    int32_t m_selectedWhisper = 0;
    // Browsers: five at most of one's own; the shared one besides.
    CWebBrowser* CreateWebBrowser(int32_t width, int32_t height);
    CWebBrowser* GetMainWebBrowser(int32_t width, int32_t height);
    // The shared browser when it exists (null otherwise); nothing is made.
    CWebBrowser* GetExistingMainBrowser() const { return m_mainBrowser; }
    bool AddWebBrowser(platform::HWND host, std::unique_ptr<CWebBrowser> browser);
    CWebBrowser* FindWebBrowserByOwner(platform::HWND owner);
    void DestroyWebBrowser(platform::HWND host);
    int32_t GetWebBrowserCount() const { return static_cast<int32_t>(m_webBrowsers.size()); }
    // Party-member windows placed on the left of the screen.
    void AddMiniPartyWnd(std::unique_ptr<UIMiniPartyWnd> window);
    void RebuildMiniPartyWnds();
    void ResetMiniPartyWnds();
    int32_t GetFreeMiniPartySlot();
    void ShiftMiniPartySlots(int32_t accountId, int32_t* slotOut, int32_t slot, int32_t excludedId);
    UIMiniPartyWnd* FindMiniPartyWnd(int32_t slot) const;
    UIMiniPartyWnd* FindMiniPartyWndByAid(int32_t accountId) const;
    bool HasMiniPartyWnd(int32_t accountId) const;
    void RemoveMiniPartyWnd(int32_t accountId);
    void SetDraggedPartyWnd(std::unique_ptr<UIDragMiniPartyWnd> window);
    bool IsDraggingPartyWnd() const;
    void MoveDraggedPartyWnd(int32_t x, int32_t y);
    void ArrangeMiniPartyWnds();
    void PostDeleteDraggedPartyWnd();
    void ReleaseDraggedPartyWnd();
    void SendMsgToMiniPartyWnds(int32_t memberId, intptr_t a, intptr_t b);
    // Where the window of a slot stands: x, y, and the rows and columns of the layout.
    void GetMiniPartySlotPlace(int32_t slot, int32_t* x, int32_t* y) const;
    int32_t GetMiniPartyCapacity() const;
    const std::vector<UIMiniPartyWnd*>& GetMiniPartyWnds() const { return m_miniPartyWnds; }

    // --- Show state and per-character values. ---
    bool SetWindowShow(int32_t id, int32_t show);
    // The shown state SetWindowShow remembers for the move-restriction tool tip.
    int32_t GetRoundTooltipShown() const { return m_roundTooltipShown; }
    // The character being played: its slot keys the per-character registry
    // values below, and its shortcut bar is read at once.
    void SetCharacterSlot(int32_t slot);
    void SaveShortcutItems();
    void LoadShortcutItems();
    void LoadSkillUseLevels();
    // The open flags cleared; the shortcut bar and chat shown by bytes 7 and 6.
    void ResetOpenFlags(const uint8_t* characterRecord);

    virtual void SetScreenSize(int32_t width, int32_t height);
    // The saved layout records and UI options: read once at start-up, written
    // back at shut-down; the windows take their record when they are made.
    virtual void LoadWindowInfo();
    virtual void SaveWindowInfo();
    // Every record to its default (only the first call in a run does anything).
    void SetAllLayoutDefaults();
    WindowLayouts& GetLayouts() { return *m_layouts; }
    // The picture behind the login screens, the loading window and the game
    // (null frees it). The first picture makes the surface at its size (a
    // texture, or a screen-sized wallpaper surface for a picture larger than
    // the device's textures); later pictures reuse it, stretched to it. Owned.
    virtual void SetWallpaper(const CBitmapRes* bitmap);
    void ReleaseWallpaper() { SetWallpaper(nullptr); }
    // The wallpaper when it is a texture, else null.
    CTexture* GetWallpaper() const;
    CSurface* GetWallpaperSurface() const { return m_wallpaper; }
    // Queues the wallpaper, centred on the device, at the manager's screen size.
    virtual void RenderWallpaper();
    // Copies a picture onto the back buffer at (x, y) through a temporary
    // device bitmap of its size (the exit fade's logo); nothing for null.
    virtual void DrawBitmapOnScreen(int32_t x, int32_t y, const CBitmapRes* bitmap);
    // The tiled title backdrop of the login screens, after the frame's mouse
    // edit step (the player drags its band, logo and marks).
    virtual void DrawLoginBackdrop();
    // The placeholder line over the backdrop's band once it is dragged low;
    // written straight onto the finished back buffer.
    virtual void DrawBackdropNotice();
    LoginBackdrop& GetBackdrop() { return *m_backdrop; }
    // Every shown window in list order: brought up to date, its box, its
    // image at its place with its fade colour, its screen quads, its extras.
    virtual void Render();
    virtual void InvalidateAllWindows();
    // Message 23 (reload) to the inventory, shortcut bar, quick slot and
    // barter market windows that are open.
    virtual void RefreshItemWindows();
    // Redraws whole every top-level window that reports a change, once after
    // each wallpaper draw (later calls in the same frame do nothing).
    virtual void RefreshMarkedWindows();

    virtual CWebBrowser* FindWebBrowser(platform::HWND host);
    // The browser goes at the next mouse pass.
    virtual void QueueWebBrowserClose(platform::HWND host);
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
    virtual int32_t ShowModalEmailAddressBox();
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
    UIWindow* m_airshipWnd = nullptr;   // the private airship box while its modal run lasts
    bool m_textInput = false;           // left by OnKeyDown: a text field takes typed characters
    std::string m_viewHomePage;         // opened when the main window is destroyed
    int32_t m_characterSlot = 0;        // the played character's slot (SetCharacterSlot)
    UIWindow* m_macroDetectorAnswer = nullptr;  // the macro detector's answer field: no text is pasted into it

protected:
    int32_t m_screenWidth = 1024, m_screenHeight = 768;
    std::map<int32_t, UIWindow*> m_byId;
    std::vector<std::unique_ptr<UIWindow>> m_windows;
    std::vector<UIWindow*> m_postDeletes;
    std::vector<std::unique_ptr<UIWindow>> m_detached;  // children waiting for destruction
    std::vector<UIWindow*> m_invalidates;               // windows waiting to be redrawn
    CSurface* m_wallpaper = nullptr;
    std::string m_lastChatText;
    std::map<UIWindow*, std::unique_ptr<SnapEdgeRect>> m_snapRects;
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
    std::unique_ptr<UIWindow> m_sparedWindow;  // that window, out of the list until the loop is over
    UIWindow* m_currentMessageBox = nullptr;
    std::vector<UIWindow*> m_messageBoxes;  // the open non-modal boxes
    std::unique_ptr<WindowLayouts> m_layouts;
    bool m_layoutDefaultsPending = true;
    std::map<int32_t, UIWindow*> m_keptWindows;
    std::map<const UIWindow*, int32_t> m_layers;  // drawing layers other than the default 4
    std::map<int32_t, UIWindow*> m_subChatWnds;
    std::map<std::string, UIWindow*> m_whisperWnds;
    std::map<platform::HWND, std::unique_ptr<CWebBrowser>> m_webBrowsers;
    std::unique_ptr<CWebBrowser> m_mainBrowserOwned;  // the shared browser while its window is missing
    CWebBrowser* m_mainBrowser = nullptr;
    std::vector<platform::HWND> m_browserCloseQueue;
    std::vector<UIMiniPartyWnd*> m_miniPartyWnds;
    std::vector<int32_t> m_partyRemovals;
    UIDragMiniPartyWnd* m_draggedPartyWnd = nullptr;
    int32_t m_partyCellWidth = 151, m_partyCellHeight = 37;
    // Flags the factory and the show state keep.
    uint8_t m_storeSearchFlag = 0;
    uint8_t m_memorialFlag = 0;
    uint8_t m_macroReporterFlag = 0;
    int32_t m_skillDescribeShown = 0;
    int32_t m_roundTooltipShown = 0;
    int32_t m_interfaceToggle = 0;
    std::vector<UIWindow*> m_hiddenByToggle;  // windows the interface cycle hid and shows again
    std::unique_ptr<LoginBackdrop> m_backdrop;

private:
    // The Escape key's ladder: the chat line, the modal window, the last
    // opened window, the escape options or the question to leave.
    void OnEscapeKey();
    static constexpr int32_t kDefaultLayer = 4;
    static std::map<int32_t, WindowFactory>& Factories();
    // The factory's steps: the row's window (null for none), the checks that
    // refuse an id, size, place, layout record and follow-ups.
    UIWindow* MakeWindowOfRow(int32_t id);
    // The open window that answers for an id (one window may answer for two).
    UIWindow* OpenWindowOfSlot(int32_t id);
    bool AllowsWindow(int32_t id);
    void SizeOfRow(const windowfactory::Row& row, int32_t* w, int32_t* h) const;
    bool PlaceOfRow(const windowfactory::Row& row, int32_t w, int32_t h, int32_t* x, int32_t* y);
    void SendLayoutRecord(int32_t id, UIWindow* window);
    void RunFollowUps(int32_t id, UIWindow* window, bool isNew);
    void ReopenWithBasicInfo(UIWindow* basicInfo, bool isNew);
    void OpenRefiningCompanions();
    UIWindow* MakeGuildWindow();
    // Message 14: a whisper window for a name (note and first text may be null); 1 when made.
    int32_t OpenWhisperWnd(const char* name, const char* note, const char* firstText);
    void DestroyAllWebBrowsers();
    // The browsers queued for closing go.
    void CloseQueuedWebBrowsers();
    int32_t MiniPartyTop() const;
    int32_t MiniPartyRows() const;
    UIMiniPartyWnd* MakeMiniPartyWnd(const CPartyMemberInfo& member, int32_t slot);
    // Destroys the placed party-member windows: all, or those queued for removal.
    void DestroyPlacedPartyWnds(bool queuedOnly);
    // A window is going away: the registries drop it.
    void ForgetRegistryEntries(UIWindow* window);
    void MoveFocusTo(UIWindow* window);
    void FocusSibling(int32_t step);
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
