#pragma once
// The boards over map cells. A bitmap board (kind 1) and a signboard
// (kind 3) are world objects carrying a window: each frame the object
// projects its place to the screen and moves its window there, so the board
// stays over its cell while the camera moves. An icon (kind 2) is an
// animated sprite drawn in the world. None of them reacts to the mouse.
#include <cstdint>
#include <string>

#include "actor/renderobject.h"
#include "ui/uiwindow.h"

class UIStaticText;

// The caption colour of a signboard row: "r,g,b" in decimal, or "#rrggbb".
struct SignBoardColor {
    int32_t red = 0, green = 0, blue = 0;
    bool operator==(const SignBoardColor&) const = default;
};
SignBoardColor ParseSignBoardColor(const std::string& text);

// One bitmap, drawn at its top-left corner.
class CBmpObjWnd : public UIWindow {
public:
    static constexpr int32_t kCreateWidth = 170;
    static constexpr int32_t kCreateHeight = 170;

    void OnDraw() override;

    std::string m_bitmap;
};

// A background with a small icon and a one-line coloured caption.
class CSignBoardWnd : public UIWindow {
public:
    static constexpr int32_t kCreateWidth = 162;
    static constexpr int32_t kCreateHeight = 36;
    // "유저인터페이스\signboard\bg_signboard.bmp"
    static constexpr const char* kBackground =
        "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\signboard\\bg_signboard.bmp";

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Reads m_colorText and sets the caption's colour.
    void ApplyTextColor();
    void SetCaption(const std::string& caption);

    UIStaticText* m_captionText = nullptr;  // child, owned by this window
    std::string m_caption;
    std::string m_icon;
    std::string m_colorText;
};

// A bitmap board or a signboard in the world.
class C3DCooRendering : public CRenderObject {
public:
    enum : int32_t { KIND_BITMAP = 1, KIND_SIGNBOARD = 3 };

    explicit C3DCooRendering(int32_t kind);
    // The window goes with the board: it is handed back to the window
    // manager for deletion when the world lets the board go.
    ~C3DCooRendering() override;

    // Moves the window over the projected place; always stays.
    bool OnProcess() override;
    // Projects the place and keeps the anchor and this board's scale.
    void Render(const C3dMatrix& viewMatrix) override;

    // Makes the kind's window under all other windows (kinds 1 and 3).
    void CreateWindow();
    // Kind 1: the board bitmap (the window takes its size); kind 3: the icon.
    void SetBitmap(const std::string& path);
    void SetSignBoardText(const std::string& caption, const std::string& colour);

    int32_t GetKind() const { return m_kind; }
    // The window while the window manager still has it; null otherwise.
    UIWindow* GetWindow() const;

private:
    int32_t m_kind;
    UIWindow* m_window = nullptr;
    int32_t m_windowSerial = 0;
};

// An animated sprite standing on a cell; never picked.
class CIcon : public CRenderObject {
public:
    CIcon();

    // "flag.bmp" takes "flag.spr" and "flag.act".
    void LoadIcon(const std::string& name);
    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
    void UpdatePickRect(const PickBox& box, float screenX, float screenY) override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override {}
};
