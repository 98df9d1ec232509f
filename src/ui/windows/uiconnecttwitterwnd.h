#pragma once
// The social posting window (window 282): a short text with a picture of the
// screen (whole, or a rectangle the picker window 283 hands over), posted
// once the game account is connected through the sign-in page.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/windows/uiframewnd.h"

class CBitmapRes;
class CWebBrowser;
class UIBitmapButton;
class UICheckBox;

// The base of the posting windows: the capture rectangle and the picture.
class UIConnectSnsWnd : public UIFrameWnd {
public:
    struct CaptureRect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    virtual void Send() {}
    // The picture's size as it is shown (width and height in and out).
    virtual void FitPictureSize(int32_t& w, int32_t& h) {}
    virtual void ClampMinSize(int32_t& w, int32_t& h) {}
    void Resize(int32_t w, int32_t h) override {}

    CaptureRect m_captureRect;
    std::string m_picturePath;
};

// The posting text box's scroll bar: 5 pixels thick, in the text box's
// ground colour, with one small picture for its thumb and no arrows.
class UITwitterScrollBar : public UIScrollBar3 {
public:
    static constexpr int32_t kThickness = 5;
    static constexpr uint32_t kDefaultBackColor = 0xFFF7CFBD;
    static constexpr const char* kThumbPicture = "sns\\scrollBar.bmp";

    void OnDraw() override;
    void SetBackColor(uint32_t colour) { m_backColor = colour; }
    uint32_t GetBackColor() const { return m_backColor; }

private:
    uint32_t m_backColor = kDefaultBackColor;
};

// The posting text box: at most 140 characters, the characters left shown
// in its lower right corner, its own thin scroll bar.
class UITwitterEditCtrl3 : public UIEditCtrl3 {
public:
    static constexpr int32_t kLengthLimit = 140;
    void OnCreate(int32_t w, int32_t h) override;
    void Resize(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The bar shows only once the view has left the first line.
    void UpdateScrollBar() override;
    // The ground colour of the text box, given to its bar as well.
    void SetGroundColor(int32_t r, int32_t g, int32_t b);
    // The ground as an opaque GDI colour (0xAABBGGRR), as the bar takes it.
    uint32_t GroundColour() const;
    UITwitterScrollBar* GetTwitterScrollBar() const;
};

class UIConnectTwitterWnd : public UIConnectSnsWnd {
public:
    static constexpr int32_t kWindowId = 282;
    static constexpr int32_t kCaptureButton = 173;
    static constexpr int32_t kCapturePartButton = 174;
    static constexpr int32_t kSendButton = 329;
    static constexpr int32_t kConnectBox = 197;
    // The picture area: at most 582 x 436 (keeping the aspect), at least 300 x 226.
    static constexpr int32_t kMaxPictureW = 582, kMaxPictureH = 436;
    static constexpr int32_t kMinPictureW = 300, kMinPictureH = 226;
    static constexpr int32_t kMargin = 9;
    static constexpr int32_t kButtonRowHeight = 29;
    static constexpr int32_t kTextBoxBorder = 2;
    static constexpr size_t kConnectAddressSize = 1024;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Lays the window out around a picture of w x h.
    void Resize(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void Send() override;
    void FitPictureSize(int32_t& w, int32_t& h) override;
    void ClampMinSize(int32_t& w, int32_t& h) override;
    // Saves the capture rectangle of the screen as the next free
    // "ForSnsscreen<nnn>.jpg" of the screenshot folder and shows it.
    virtual void CapturePicture();
    // The sign-in result: ticks (1) or clears (0) the box without a command.
    void SetConnectCheck(uint8_t connected);
    // The browser for the sign-in page.
    CWebBrowser* GetBrowser();
    // "%s?AID=%d&AuthToken=%s" with the sign-in address; empty when there is none.
    static std::string ConnectAddress();
    // The sign-in address may carry the login token: https, or http to this
    // machine itself (a loopback host), where the token crosses no network.
    static bool IsSignInAddressAllowed(const std::string& base);

    // The next capture file name: "<folder>\\ForSnsscreen<nnn>.jpg" not yet on the disk.
    static std::string NextCaptureName(const std::string& folder);

    UITwitterEditCtrl3* m_textBox = nullptr;  // children
    UIBitmapButton* m_capture = nullptr;
    UIBitmapButton* m_capturePart = nullptr;
    UIBitmapButton* m_send = nullptr;
    UIBitmapButton* m_close = nullptr;
    UICheckBox* m_connectBox = nullptr;
    uint8_t m_hashtagPending = 1;
    std::unique_ptr<CBitmapRes> m_picture;  // the captured picture as shown

    UIConnectTwitterWnd();
    ~UIConnectTwitterWnd() override;

private:
    void ToggleConnect();
    void StartCapture(int32_t mode);
};

// Makes window 282 through the window factory.
void RegisterConnectTwitterWindow();
