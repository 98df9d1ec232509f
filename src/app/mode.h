#pragma once
// The base of the program's two modes (login and game): the operations the
// mode manager and the windows call, and the services both modes share: the
// animated cursor, the screen fades, the balloon text, screenshots and the
// quit and screenshot messages.
#include <cstdint>
#include <ctime>
#include <string>

class CActRes;
class CSprRes;
class CTexture;
class UITransBalloonText;

class CMode {
public:
    // Messages every mode understands.
    enum : int32_t { MSG_QUIT = 2, MSG_SCREENSHOT = 68 };
    // The balloon goes away this long after it was last shown.
    static constexpr uint32_t kBalloonTime = 100;
    static constexpr uint32_t kFadeTime = 255;

    CMode();
    virtual ~CMode();
    CMode(const CMode&) = delete;
    CMode& operator=(const CMode&) = delete;

    virtual int Run() { return 0; }
    virtual void OnInit(const char* worldName) {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void ProcessFrame() {}
    virtual intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                             intptr_t value4 = 0);
    virtual void OnChangeState(int32_t state) {}

    // Asks for a sub-state; it is entered between frames, never while a modal
    // window is open.
    void RequestState(int32_t state) { m_nextSubState = state; }
    // Enters the requested sub-state, unless a modal window is open (the
    // start of every frame of the run loop).
    void EnterPendingState();
    int32_t GetSubState() const { return m_subState; }
    int32_t GetFramesInState() const { return m_framesInState; }
    void EndLoop() { m_loop = 0; }
    bool IsLooping() const { return m_loop != 0; }

    void SetCursorType(int32_t type);
    int32_t GetCursorType() const { return m_cursorType; }
    int32_t GetCursorFrame() const { return m_cursorFrame; }
    // Works out the cursor frame for this frame and draws the cursor.
    void DrawCursor();
    // False while the window is an inactive full screen: the frame is then
    // processed but not drawn.
    static bool DrawingAllowed();
    // Queues one motion of a sprite animation at (x, y): every layer with a
    // picture, zoomed, rotated by whole degrees (mirrored only unrotated).
    static void DrawSprite(int32_t x, int32_t y, const CActRes* act, const CSprRes* spr, int32_t action,
                           int32_t motion, float zoom, int32_t angle, uint32_t color, uint32_t flags);
    // Queues a texture over a screen rectangle, rotated about its centre; the
    // texture coordinates are scaled to the texture's used part.
    static void DrawTexture(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t angle, float rhw,
                            uint32_t color, CTexture* texture, float uMin, float vMin, float uMax, float vMax);
    // The frame of the cursor action: `ticks` are 24 ms steps since the
    // animation started, `motions` the action's frame count, `leftButton` the
    // left button's state (0 up). `restart` is set when the animation begins again.
    static int32_t CursorFrame(int32_t type, uint32_t ticks, int32_t motions, int32_t leftButton, bool* restart);

    void UpdateFadeIn();
    void FadeOut();

    void ShowBalloonText(const std::string& text, int32_t x, int32_t y, uint32_t color, uint8_t style);
    void UpdateBalloonText();
    void HideBalloonText();
    UITransBalloonText* GetBalloon() const { return m_balloon; }

    void TakeScreenShot();
    bool IsScreenShotRequested() const { return m_screenShotRequested != 0; }

    // Parts of the screenshot: the stamp drawn on the picture and the next
    // free file name ("<folder>\<part>screen<character>NNN.jpg"; the counter
    // moves past every name tried).
    static std::string ScreenShotStamp(const std::tm& time, int serviceType, uint32_t accountId);
    static std::string NextScreenShotName(const std::string& folder, const std::string& namePart,
                                          const std::string& charName, int32_t* counter);

protected:
    // The run loop both modes follow; returns 1.
    int RunLoop();
    // Game mode: drop a window that waits for deletion before a state change.
    virtual void BeforeStateChange() {}

    int32_t m_subState = 0;
    int32_t m_framesInState = 0;
    int32_t m_nextSubState = -1;
    int32_t m_fadeInPending = 0;
    int32_t m_loop = 1;
    int32_t m_stateFlag = 1;
    UITransBalloonText* m_balloon = nullptr;
    uint32_t m_balloonTime;
    uint32_t m_cursorStart;
    int32_t m_pointerState = 0;
    int32_t m_screenShotRequested = 0;
    float m_cursorOffsetX = 0;
    float m_cursorOffsetY = 0;
    std::string m_screenShotNamePart;
    int32_t m_cursorType = 0;
    int32_t m_cursorFrame = 0;
    bool m_countFrames = false;  // the login mode counts frames in its sub-state

    static uint32_t s_fadeStart;
    static int32_t s_screenShotCounter;
};
