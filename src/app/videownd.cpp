/*
 * Plays a video in a window of its own and closes that window when the video ends or the player
 * skips it. Messages drive the player: one opens a file and makes a texture of the video's size,
 * others pause it or set the volume. Each frame, OnProcess copies a new picture into that texture,
 * and OnDraw lays it over black. Every way of closing goes through CloseVideoWindow, which may
 * destroy the object whose method is still running. The destructor then gives the music back its
 * volume.
 */
#include "app/videownd.h"

#include <algorithm>
#include <cstring>

#include "3dlib/texture.h"
#include "app/soundmgr.h"
#include "base/msgstringtable.h"
#include "resource/videoplayer.h"
#include "ui/uiwindowmgr.h"

namespace {

// The question asked before Escape closes the video.
constexpr int32_t kAskCloseMsgId = 3142;
constexpr const char* kAskCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (message)
constexpr int32_t kAskWidth = 280;
constexpr int32_t kAskHeight = 120;
constexpr int32_t kYesNoBox = 2;
constexpr int32_t kAnswerYes = 171;
constexpr uint32_t kVideoBlack = 0xFF000000u;
constexpr uint32_t kVideoWhite = 0xFFFFFFFFu;
// Height of the skip button's label.
constexpr int32_t kLabelHeight = 30;

// The window is gone after this; the caller must not touch it again.
void CloseVideoWindow() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(UIWindowMgr::WID_VIDEO);
}

}  // namespace

void UISkipButton::OnDraw() {
    ClearDC(kVideoBlack);
    const int32_t length = static_cast<int32_t>(std::strlen(kText));
    const int32_t textWidth = GetTextWidth(kText, length, 0, kLabelHeight, true);
    // The label is measured with the same font arguments TextOut gets, so the centring holds. A
    // text 80 wide on the 127 wide button starts at 47 * 0.5 + 5 = 28.5, cut to 28.
    const int32_t textHeight = GetTextHeight(kText, length, 0, kLabelHeight, true);
    // Centred, then five pixels to the right: the arrow leans to the right edge.
    const int32_t x = static_cast<int32_t>((m_w - textWidth) * 0.5 + 5);
    const int32_t y = static_cast<int32_t>((m_h - textHeight) * 0.5);
    TextOut(x, y, kText, length, 0, kLabelHeight, TextColor(), true);
}

UIVideoWnd::UIVideoWnd() : UIWindow(true), m_player(std::make_unique<CVideoPlayer>()) {}

// Defined here because the header only forward-declares the player and texture types, and
// unique_ptr needs them complete to delete them.
UIVideoWnd::~UIVideoWnd() {
    m_texture.reset();
    m_player->Close();
    m_player.reset();
    // -1 means the music was never muted, so its volume is left alone.
    if (m_savedStreamVolume != -1) {
        if (CSoundMgr* sound = InstanceCSoundMgr()) sound->SetStreamVolume(m_savedStreamVolume);
    }
}

void UIVideoWnd::OnCreate(int32_t width, int32_t height) {
    auto skip = std::make_unique<UISkipButton>();
    skip->Create(UISkipButton::kWidth, UISkipButton::kHeight);
    // Keeps 33 pixels free on the right and 110 below: in an 800 x 600 window the button lands at
    // 640, 447.
    skip->Move(width - UISkipButton::kWidth - 33, height - UISkipButton::kHeight - 110);
    skip->SetId(kSkipButtonId);
    // The plain pointer is taken before the move, which leaves skip empty.
    m_skip = skip.get();
    AddChild(std::move(skip));
}

void UIVideoWnd::OnProcess() {
    if (m_player->DoFrame() && m_player->CopyToTexture(m_texture.get())) Invalidate();
    // Must stay the last step, as no member may be used once the window is deleted.
    if (m_player->m_state == CVideoPlayer::STATE_FINISHED) CloseVideoWindow();
}

void UIVideoWnd::FrameRect(int32_t w, int32_t h, uint32_t videoWidth, uint32_t videoHeight, int32_t* y,
                           int32_t* height) {
    *y = 0;
    *height = 0;
    // Avoids the division by zero; the caller gets a frame of height 0.
    if (videoWidth == 0) return;
    const float scaled = static_cast<float>(videoHeight) / static_cast<float>(videoWidth) * static_cast<float>(w);
    // A 640 x 360 video in a 1024 x 768 window gives 576 and a top of 96. A 640 x 640 one would
    // need 1024, so it is cut to 768 with its width still 1024.
    const int32_t dh = static_cast<int32_t>(std::min(scaled, static_cast<float>(h)));
    *height = dh;
    *y = static_cast<int32_t>(static_cast<float>(h - dh) * 0.5f);
}

void UIVideoWnd::OnDraw() {
    SetColorQuad(m_w, m_h, kVideoBlack);
    if (m_player->m_state != CVideoPlayer::STATE_PLAYING) return;
    int32_t y = 0, dh = 0;
    FrameRect(m_w, m_h, m_player->GetWidth(), m_player->GetHeight(), &y, &dh);
    AddQuadWithTexture(0, y, m_texture.get(), kVideoWhite, m_w, dh);
}

intptr_t UIVideoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                             intptr_t value4) {
    // The base runs first: the messages below may delete this window.
    const intptr_t result = UIWindow::SendMsg(sender, message, value1, value2, value3, value4);
    switch (message) {
        case MSG_KEY:
            // Returns at once, since the nested call may have deleted this window.
            if (value1 == kEscapeKey) return SendMsg(sender, MSG_ASK_CLOSE);
            break;
        case MSG_ASK_CLOSE: {
            UIWindowMgr* windows = InstanceUIWindowMgr();
            if (windows && windows->ShowModalMessageBox(MsgStr(kAskCloseMsgId), kYesNoBox, 1, 0, 0, kAskCaption, kAskWidth,
                                                        kAskHeight, 0) == kAnswerYes)
                CloseVideoWindow();
            break;
        }
        case MSG_COMMAND:
            if (value1 == static_cast<intptr_t>(kSkipButtonId)) CloseVideoWindow();
            break;
        case MSG_OPEN: {
            const char* name = reinterpret_cast<const char*>(value1);
            // A null name or a failed open leaves the texture as it was.
            if (!name || !m_player->Open(name, CVideoPlayer::LOOP_ONCE, false)) break;
            m_player->m_state = CVideoPlayer::STATE_PLAYING;
            m_player->m_loopMode = CVideoPlayer::LOOP_ONCE;
            m_texture.reset();
            const int w = static_cast<int>(m_player->GetWidth()), h = static_cast<int>(m_player->GetHeight());
            m_texture.reset(g_texMgr ? g_texMgr->CreateEmptyTexture(w, h, TEXFMT_A8R8G8B8)
                                     : new CTexture(w, h, TEXFMT_A8R8G8B8));
            Invalidate();
            break;
        }
        case MSG_TOGGLE_PAUSE:
            m_player->Pause(!m_player->IsPaused());
            break;
        case MSG_SET_VOLUME:
            m_player->SetVolume(static_cast<int>(value1) * 256);
            // A zero value2 also mutes the music; any other value changes only the video's volume.
            if (!value2) {
                if (CSoundMgr* sound = InstanceCSoundMgr()) {
                    // Only the first mute remembers the volume to restore.
                    if (m_savedStreamVolume == -1) m_savedStreamVolume = sound->GetStreamVolume();
                    sound->SetStreamVolume(0);
                }
            }
            break;
        default: break;
    }
    // A local value, so returning it is valid even after the window has closed.
    return result;
}

void RegisterVideoWindow() {
    UIWindowMgr::RegisterWindow(UIWindowMgr::WID_VIDEO, [] { return std::make_unique<UIVideoWnd>(); });
}
