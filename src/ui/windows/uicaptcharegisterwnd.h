#pragma once
// The captcha registration window (284), as far as the upload needs it: the
// zlib-compressed bytes of the picture the player last accepted, which the
// upload sends once the server took the registration. Choosing the picture
// and the answer comes with the window itself.
#include <array>
#include <string>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/windows/uiframewnd.h"

class CBitmapRes;
class UICaptchaImage;

// A captcha picture arriving from the server in chunks: the zlib-compressed
// bitmap of an announced size, inflated and decoded once the last chunk is in.
// Chunks never write past the announced size; one that would, or one longer
// than a slice, discards the transfer.
class CaptchaPictureTransfer {
public:
    static constexpr size_t kChunkLimit = 1024;
    // The most bitmap file bytes a captcha picture may inflate to.
    static constexpr size_t kInflatedLimit = 39600;
    // Undecoded: every announced byte came, but they are not a picture.
    // Failed: the transfer broke (a chunk too long or past the announced size).
    enum class Step { Waiting, Complete, Undecoded, Failed };

    // Buffer, sizes and key cleared.
    void Reset();
    // A new transfer of `size` compressed bytes (the key stays).
    void Begin(uint16_t size);
    // Adds a chunk; on the last one decodes into `picture` (8-bit and 24-bit
    // bitmaps only). Complete only when the picture decoded.
    Step Append(std::span<const uint8_t> chunk, CBitmapRes& picture);

    uint32_t Expected() const { return m_expected; }
    uint32_t Received() const { return m_received; }
    std::array<uint8_t, 4> key{};

private:
    std::vector<uint8_t> m_buffer;
    uint32_t m_expected = 0;
    uint32_t m_received = 0;
};

// The captcha preview window (288): shows a registered picture the server
// sends back; hidden while it arrives.
class UICaptchaPreviewWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 288;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void ResetImage() { m_transfer.Reset(); }
    void BeginImage(uint16_t size) { m_transfer.Begin(size); }
    // Shows the window once the last chunk made a picture.
    void AppendImageData(std::span<const uint8_t> chunk);

    CaptchaPictureTransfer m_transfer;
    UICaptchaImage* m_picture = nullptr;  // child
};

class UIBitmapButton;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIStaticText;

// The captcha registration window (284): the player picks a 220 x 90 bitmap
// of the captcha folder beside the client, types the word it shows and
// registers it (0x0A52); the server then takes the compressed picture in
// chunks. OK stays off until the server says the upload is complete.
class UICaptchaRegisterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 284;
    static constexpr int32_t kOkButton = 329;
    static constexpr int32_t kPictureWidth = 220;
    static constexpr int32_t kPictureHeight = 90;
    static constexpr size_t kAnswerBytes = 16;
    // No 220 x 90 bitmap comes near this size; a larger file is not read.
    static constexpr uint64_t kLargestPictureFile = 1u << 20;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // "<working folder>\captcha\".
    static std::string PictureFolder();
    // The file chosen in the list: read from the disk, checked and
    // compressed; only a picture the captcha viewers can show is kept.
    void ChooseFile();
    // OK: the checks, the confirmation, then 0x0A52 and OK off.
    void Register();
    // 0: the upload is complete, OK works again.
    void EnableOk(int32_t waiting);

    std::span<const uint8_t> GetCompressedPicture() const { return m_compressedPicture; }

    UIStaticText* m_folderText = nullptr;     // child
    UIComboBoxDefWnd* m_fileList = nullptr;   // child
    UICaptchaImage* m_preview = nullptr;      // child
    UIEditCtrl* m_answer = nullptr;           // child
    UIBitmapButton* m_ok = nullptr;           // child
    std::string m_chosenFile;
    std::vector<uint8_t> m_compressedPicture;
};

// The captcha challenge window (285): the server's picture, the time left
// and the tries; the player types the word it shows. It cannot be dragged
// or closed by the player: the server ends it.
class UIMacroDetectorWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 285;
    static constexpr int32_t kGetButton = 329;
    static constexpr uint32_t kStatusDuration = 3000;
    static constexpr size_t kAnswerBytes = 16;

    // The window manager stops naming the answer field as the one nothing is pasted into.
    ~UIMacroDetectorWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    void OnLBtnDown(int32_t x, int32_t y) override {}
    void OnMouseMove(int32_t x, int32_t y) override {}
    void OnLBtnUp(int32_t x, int32_t y) override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void ResetImage() { m_transfer.Reset(); }
    void BeginImage(uint16_t size) { m_transfer.Begin(size); }
    // Tells the server the picture came (0x0A5A) only when it decoded.
    void AppendImageData(std::span<const uint8_t> chunk);
    // A status from the server: every one after the first says the answer was wrong.
    void SetStatus(uint8_t triesLeft, uint32_t timeLeftMs);
    // Sends the typed word (0x0A5C) unless it is empty or the word sent last.
    void Submit();

    // Milliseconds to the deadline (signed: past it is 0 or less).
    int64_t TimeRemaining(uint32_t now) const;
    // "%2d : %2d": whole minutes and seconds.
    static std::string TimeText(int64_t remainingMs);

    CaptchaPictureTransfer m_transfer;
    UICaptchaImage* m_picture = nullptr;  // child
    UIEditCtrl* m_answer = nullptr;       // child
    UIBitmapButton* m_get = nullptr;      // child
    uint8_t m_triesLeft = 0;
    uint32_t m_timeLimit = 0;
    uint32_t m_timeLeft = 0;
    uint32_t m_statusTime = 0;
    std::string m_lastAnswer;
    std::string m_statusLine;
    uint32_t m_statusSeen = 0;
};

// Makes windows 284, 285 and 288 through the window factory.
void RegisterCaptchaWindows();
