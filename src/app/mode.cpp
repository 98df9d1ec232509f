/*
 * Runs the frame loop of a mode and gives modes their common drawing: fades, cursor, sprites,
 * textures, balloon text and screenshots. RunLoop enters a requested sub-state, calls OnUpdate and
 * repeats until m_loop is cleared or QuitRequested is set, then fades out. Pictures are queued as
 * screen quads and appear with the next drawn scene, so later quads must be queued in the order
 * they should overlap. SendMsg only notes a screenshot request, which TakeScreenShot carries out
 * later. The fade's start time and the screenshot counter are shared by all modes.
 */
#include "app/mode.h"
#include "app/screenshotline.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/backbuffertext.h"
#include "3dlib/renderer.h"
#include "3dlib/screenquads.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "gamemode/crashsources.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"

namespace {

// The four corners (top-left, top-right, bottom-left, bottom-right) rotated
// about the origin by whole degrees.
void Rotate(float (&xs)[4], float (&ys)[4], int32_t angle) {
    // With y growing downwards a positive angle turns clockwise on the screen: at 90 degrees the
    // point (1, 0) moves to (0, 1).
    const float c = CosDeg(angle), s = SinDeg(angle);
    for (int i = 0; i < 4; ++i) {
        // Both old values are read first, because each result needs the two of them.
        const float x = xs[i], y = ys[i];
        xs[i] = c * x - s * y;
        ys[i] = s * x + c * y;
    }
}

// The logo of the exit fade and how far its corner stands from the screen's
// lower right corner.
constexpr const char* kExitLogo = "scr_logo.bmp";
constexpr int32_t kExitLogoRight = 192;
constexpr int32_t kExitLogoBottom = 122;

// One untextured quad over the whole screen in the colour (the fades).
void FillScreen(uint32_t color) {
    if (!g_renderer) return;
    QueueScreenQuad(RectCorners(0.0f, 0.0f, static_cast<float>(g_renderer->m_width),
                                static_cast<float>(g_renderer->m_height), 0.0f, 0.0f, 0.0f, 0.0f),
                    color, nullptr, kScreenOverlayFlags);
}

}  // namespace

uint32_t CMode::s_fadeStart = 0;
// Runs on across modes, so a later screenshot does not test again the numbers already used.
int32_t CMode::s_screenShotCounter = 0;

CMode::CMode() : m_balloonTime(platform::timeGetTime()), m_cursorStart(platform::timeGetTime()) {}

CMode::~CMode() = default;

// Drawing stops only for an inactive program in full screen; an inactive window may still be
// drawn.
bool CMode::DrawingAllowed() { return AppActive || !g_3dDevice.m_fullScreen; }

int CMode::RunLoop() {
    CClientData* data = InstanceCClientData();
    while (m_loop) {
        if (QuitRequested) break;
        if (data) data->BeginFrame();
        // The change comes before OnUpdate, so a state requested in one frame is entered before
        // the next update, unless a modal window holds it back.
        EnterPendingState();
        OnUpdate();
        // Gives the processor away for a moment, so a fast machine does not spin through the loop.
        platform::Sleep(1);
        if (data) {
            data->EndFrame();
            // A crash report names the job the player has now.
            NoteCrashJob(data->LookupJobSpriteName(data->GetPlayerJobWithMount(), data->m_sex));
        }
        if (m_countFrames) ++m_framesInState;
    }
    // Reached both when the mode changes and when the program quits; FadeOut tells the two apart
    // itself.
    FadeOut();
    return 1;
}

void CMode::EnterPendingState() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // A modal window holds back the hook as well as the change. The request stays in
    // m_nextSubState and is met once the window is gone.
    if (windows && windows->m_modalWindow) return;
    BeforeStateChange();
    if (m_nextSubState == -1) return;
    m_subState = m_nextSubState;
    m_framesInState = 0;
    // Cleared before OnChangeState, so a further state requested by that handler survives and is
    // entered in the next frame. Clearing it afterwards would lose the request.
    m_nextSubState = -1;
    OnChangeState(m_subState);
}

intptr_t CMode::SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) {
    switch (message) {
        case MSG_QUIT: {
            if (auto* account = InstanceCAccountLinkedUserDataMgr()) account->Save();
            CModeMgr* modes = InstanceCModeMgr();
            if (modes && modes->GetModeType() == CModeMgr::MODE_GAME && modes->GetCurrentMode()) {
                if (auto* character = InstanceCCharacterLinkedUserDataMgr()) character->Save();
                if (auto* agency = InstanceCAdventurerAgencyMgr()) agency->StopRecruiting();
            }
            // Ends this mode's loop, while StopRunning below ends the manager's run. FadeOut,
            // which runs afterwards, reads the manager's state to decide on the exit logo.
            m_loop = 0;
            OpenServiceHomePageOnQuit();
            if (modes) modes->StopRunning();
            break;
        }
        case MSG_SCREENSHOT:
            m_screenShotRequested = 1;
            // value1 is a terminated text or 0; with 0 a name part set earlier stays in force.
            if (value1) m_screenShotNamePart = reinterpret_cast<const char*>(value1);
            break;
        default: break;
    }
    return 0;
}

void CMode::SetCursorType(int32_t type) {
    // A caller may set the same type in every frame; without this return the animation would start
    // over each time.
    if (type == m_cursorType) return;
    m_cursorType = type;
    m_cursorFrame = 0;
    m_cursorStart = platform::timeGetTime();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_CURSOR_TYPE, type);
}

// Ticks are units of 24 ms and delay is the ticks one frame lasts. Type 7 with 4 motions at tick
// 45 gives step 45 / 10 = 4, which wraps to frame 0. Type 1 at the same tick gives step 11 and
// stays on the last frame, 3.
int32_t CMode::CursorFrame(int32_t type, uint32_t ticks, int32_t motions, int32_t leftButton, bool* restart) {
    if (restart) *restart = false;
    // Also keeps the modulo at the end from dividing by zero.
    if (motions <= 0) return 0;
    int32_t delay;
    switch (type) {
        case 5: delay = 20; break;
        case 7: delay = 10; break;
        case 9: delay = 1; break;
        case 10: delay = 6; break;
        case 11: delay = 3; break;
        case 13: delay = 2; break;
        default: delay = 4; break;
    }
    uint32_t step = ticks / static_cast<uint32_t>(delay);
    auto playOnce = [&] {
        return step >= static_cast<uint32_t>(motions) ? motions - 1 : static_cast<int32_t>(step);
    };
    if (type == 1) return playOnce();
    // These types play once while the left button is held. Released, they show frame 0 and ask for
    // a restart, so the next press begins at the first frame.
    if (type == 2 || type == 9) {
        if (leftButton != 0) return playOnce();
        if (restart) *restart = true;
        return 0;
    }
    return static_cast<int32_t>(step % static_cast<uint32_t>(motions));
}

void CMode::DrawCursor() {
    // The cursor is drawn only where there is a screen to draw it on.
    CResMgr* res = g_renderer ? InstanceCResMgr() : nullptr;
    const auto* act = res ? dynamic_cast<const CActRes*>(res->Get("cursors.act")) : nullptr;
    const auto* spr = res ? dynamic_cast<const CSprRes*>(res->Get("cursors.spr")) : nullptr;
    // Without the resource one motion is assumed, so the frame is 0 and the windows are still told
    // of it.
    const int32_t motions = act ? act->GetMotionCount(static_cast<uint32_t>(m_cursorType)) : 1;
    // The unsigned difference stays right when the millisecond clock wraps around.
    uint32_t ticks = (platform::timeGetTime() - m_cursorStart) / 24;
    bool restart = false;
    m_cursorFrame = CursorFrame(m_cursorType, ticks, motions, g_mouse.GetLBtn(), &restart);
    if (restart) m_cursorStart = platform::timeGetTime();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_CURSOR_FRAME, m_cursorFrame);
    if (act && spr)
        DrawSprite(static_cast<int32_t>(static_cast<float>(g_mouse.GetXPos()) + m_cursorOffsetX),
                   static_cast<int32_t>(static_cast<float>(g_mouse.GetYPos()) + m_cursorOffsetY), act, spr,
                   m_cursorType, m_cursorFrame, 1.0f, 0, 0xFAFFFFFFu, kScreenOverlayFlags);
}

void CMode::DrawSprite(int32_t x, int32_t y, const CActRes* act, const CSprRes* spr, int32_t action, int32_t motion,
                       float zoom, int32_t angle, uint32_t color, uint32_t flags) {
    if (!g_renderer || !act || !spr || action < 0 || motion < 0) return;
    const CMotion& m = act->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(motion));
    for (const CSprClip& clip : m.m_sprClips) {
        // An index of -1 marks a clip without a picture.
        if (clip.sprIndex == -1) continue;
        const CSprImage* image = spr->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        // Palette pictures are drawn from the renderer's sprite cache with the
        // sprite's palette; 32-bit pictures carry their own texture.
        CTexture* texture = nullptr;
        TexRect uv;
        if (clip.sprType == CSprRes::PALETTE_IMAGE) {
            texture = g_renderer->FindCachedSprite(image, spr->m_palette, &uv);
            // Cached only after the lookup failed, so a picture drawn in every frame is not stored
            // again. Both calls fill uv with the picture's place in the cache texture.
            if (!texture) texture = g_renderer->CacheSprite(image, spr->m_palette, &uv);
        } else if (image->m_texture) {
            // The whole picture: its used part of the texture.
            texture = image->m_texture.get();
            // A texture can be larger than its picture: 100 used columns of 128 give a right edge
            // of 0.78125, and 1.0 would show the unused rest.
            uv.right = static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width);
            uv.bottom = static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height);
        }
        if (!texture) continue;
        // A picture stored at half size is drawn at its full one: 64 columns with the halved flag
        // at 1 count as 128.
        const float w = static_cast<float>(image->m_width * (1 + image->m_halvedWidth));
        const float h = static_cast<float>(image->m_height * (1 + image->m_halvedHeight));
        float left = clip.zoomX * zoom * static_cast<float>(clip.x);
        // The edges lie on the first and last pixel, hence the - 1: at zoom 1 a clip at 10 that is
        // 32 wide spans 10 to 41.
        float right = clip.zoomX * zoom * (static_cast<float>(clip.x) + w - 1.0f);
        const float top = clip.zoomY * zoom * static_cast<float>(clip.y);
        const float bottom = clip.zoomY * zoom * (static_cast<float>(clip.y) + h - 1.0f);
        // Swapping the edges while the texture coordinates stay flips the picture. The mirror flag
        // has no effect on a rotated sprite.
        if (angle == 0 && clip.mirror) std::swap(left, right);
        QuadCorners corners{{left, right, left, right},
                            {top, top, bottom, bottom},
                            {uv.left, uv.right, uv.left, uv.right},
                            {uv.top, uv.top, uv.bottom, uv.bottom}};
        // The turn is about the sprite's origin and so must come before x and y are added;
        // afterwards it would swing the sprite around the screen's corner.
        if (angle != 0) Rotate(corners.x, corners.y, angle);
        for (int i = 0; i < 4; ++i) {
            corners.x[i] = corners.x[i] + static_cast<float>(x) + 0.5f;
            corners.y[i] = corners.y[i] + static_cast<float>(y) + 0.5f;
        }
        QueueScreenQuad(corners, color, texture, flags);
    }
}

void CMode::DrawTexture(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t angle, float rhw,
                        uint32_t color, CTexture* texture, float uMin, float vMin, float uMax, float vMax) {
    if (!g_renderer) return;
    float su = 1.0f, sv = 1.0f;
    if (texture && texture->m_width > 0 && texture->m_height > 0) {
        // Callers give texture coordinates as shares of the picture, not of the texture: with 100
        // of 128 columns used, a uMax of 1 becomes 0.78125.
        su = static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width);
        sv = static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height);
    }
    const float l = static_cast<float>(left), r = static_cast<float>(right);
    const float t = static_cast<float>(top), b = static_cast<float>(bottom);
    QuadCorners corners{{l, r, l, r},
                        {t, t, b, b},
                        {uMin * su, uMax * su, uMin * su, uMax * su},
                        {vMin * sv, vMin * sv, vMax * sv, vMax * sv}};
    if (angle != 0) {
        // Unlike DrawSprite, this turns about the rectangle's own centre: edges 10 and 30 become
        // -10 and 10, are rotated, and get 20 added back.
        const float cx = (l + r) * 0.5f, cy = (t + b) * 0.5f;
        for (int i = 0; i < 4; ++i) {
            corners.x[i] -= cx;
            corners.y[i] -= cy;
        }
        Rotate(corners.x, corners.y, angle);
        for (int i = 0; i < 4; ++i) {
            corners.x[i] += cx;
            corners.y[i] += cy;
        }
    }
    QueueScreenQuad(corners, color, texture, kScreenOverlayFlags, {.z = GetDepthFromRhw(rhw), .rhw = rhw});
}

void CMode::UpdateFadeIn() {
    // The clock starts with the first frame shown and not with the request, so time spent loading
    // takes nothing from the fade.
    if (m_fadeInPending) {
        s_fadeStart = platform::timeGetTime();
        if (CSoundMgr* sound = InstanceCSoundMgr()) sound->FadeInBGM();
        m_fadeInPending = 0;
    }
    const uint32_t elapsed = platform::timeGetTime() - s_fadeStart;
    // The remaining milliseconds are the alpha byte itself, so the black quad loses one step per
    // millisecond. kFadeTime therefore has to fit the top byte.
    if (elapsed < kFadeTime) FillScreen((kFadeTime - elapsed) << 24);
}

void CMode::FadeOut() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->FadeOutBGM();
    s_fadeStart = platform::timeGetTime();
    // Without a renderer the music still fades, but there is no picture to darken.
    if (!g_renderer) return;
    // The last frame has to be saved before the first dark quad is drawn, since every step starts
    // from it.
    g_3dDevice.SaveBackground();
    // Leaving the program, the logo stands in the lower right corner while
    // the last frame darkens.
    CModeMgr* modes = InstanceCModeMgr();
    const bool leaving = QuitRequested != 0 || (modes && !modes->IsRunning());
    CResMgr* resources = InstanceCResMgr();
    const auto* logo = leaving && resources ? dynamic_cast<CBitmapRes*>(resources->Get(kExitLogo)) : nullptr;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Darkens the last frame step by step, as fast as frames can be shown.
    for (uint32_t elapsed = 0; elapsed < kFadeTime; elapsed = platform::timeGetTime() - s_fadeStart) {
        // Alpha follows the clock and not a count of frames: if the first step takes 20 ms, the
        // second is drawn with alpha 20.
        FillScreen(elapsed << 24);
        if (g_renderer->DrawScene()) {
            if (logo && windows)
                windows->DrawBitmapOnScreen(g_renderer->m_width - kExitLogoRight, g_renderer->m_height - kExitLogoBottom,
                                            logo);
            g_renderer->Flip(1);
        }
        // Puts the undarkened frame back; without it the quads would add up and the picture would
        // turn black too early.
        g_renderer->RestoreBackground();
    }
}

void CMode::ShowBalloonText(const std::string& text, int32_t x, int32_t y, uint32_t color, uint8_t style) {
    if (text.empty()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    std::string shown = text;
    // Underscores become spaces, but a double-byte character is stepped over whole, so neither of
    // its bytes is changed.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (platform::IsCp949LeadByte(static_cast<unsigned char>(shown[i])))
            ++i;  // a trail byte is never a '_'
        else if (shown[i] == '_')
            shown[i] = ' ';
    }
    m_balloonTime = platform::timeGetTime();
    if (!m_balloon) {
        auto balloon = std::make_unique<UITransBalloonText>();
        balloon->Create(8, 8);
        // The pointer is taken before the move, which empties the unique_ptr. From then on the
        // window manager owns the balloon and m_balloon only refers to it.
        m_balloon = balloon.get();
        windows->AddWindow(std::move(balloon));
    } else {
        windows->BringToTop(m_balloon);
    }
    m_balloon->m_style = style;
    m_balloon->SetText(shown.c_str(), 35);
    // Swaps red and blue and keeps the other two bytes: 0x00112233 becomes 0x00332211.
    m_balloon->m_textColor = (color & 0xFF00FF00u) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF);
    m_balloon->SetBoxColor(0x88000000);
    int32_t w = m_balloon->GetWidth(), h = m_balloon->GetHeight();
    // Up to 3 pixels may hang over the screen's edge: a balloon 200 wide on a screen of 1024
    // stands between -3 and 827. The size is read after SetText, so it belongs to the new text.
    int32_t bx = std::min(std::max(x, -3), windows->GetScreenWidth() - w + 3);
    int32_t by = std::min(std::max(y, -3), windows->GetScreenHeight() - h + 3);
    m_balloon->Move(bx, by);
}

void CMode::UpdateBalloonText() {
    if (m_balloon && platform::timeGetTime() - m_balloonTime >= kBalloonTime) HideBalloonText();
}

void CMode::HideBalloonText() {
    if (m_balloon) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_balloon);
        // Forgotten at once, though the manager deletes the window later; the next text then makes
        // a new balloon instead of reusing one about to go.
        m_balloon = nullptr;
    }
    m_balloonTime = platform::timeGetTime();
}

std::string CMode::ScreenShotStamp(const std::tm& t, int serviceType, uint32_t accountId) {
    static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The account id is stamped as letters so it is not read at a glance.
    static const char kDigitLetters[] = "QWERTYUIOP";
    char text[160];
    // tm counts years from 1900 and months from 0. The double modulo keeps the weekday index in 0
    // to 6 even for a negative value: -1 gives 6.
    std::snprintf(text, sizeof text, "%d/%02d/%02d/%s  %02d: %02d: %02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  kDays[(t.tm_wday % 7 + 7) % 7], t.tm_hour, t.tm_min, t.tm_sec);
    std::string stamp = text;
    if (serviceType == 0 && accountId != 0) {
        std::string letters;
        bool started = false;
        // Goes from the highest place down and skips leading zeros, but keeps those inside:
        // 2000123 becomes "EQQQWER".
        for (uint32_t place = 100000000; place > 0; place /= 10) {
            uint32_t digit = accountId / place % 10;
            if (digit) started = true;
            if (started) letters += kDigitLetters[digit];
        }
        stamp += "     " + letters;
    }
    return stamp;
}

std::string CMode::NextScreenShotName(const std::string& folder, const std::string& namePart,
                                      const std::string& charName, int32_t* counter) {
    std::string base =
        folder + "\\" + ReplaceInvalidFileNameChars(namePart) + "screen" + ReplaceInvalidFileNameChars(charName);
    for (;;) {
        char number[16];
        // The counter moves on for taken names too, so the loop ends at the first free number.
        // Numbers above 999 are written in full.
        std::snprintf(number, sizeof number, "%03d", (*counter)++);
        std::string name = base + number + ".jpg";
        std::string onDisk = name;
        std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
        std::error_code ec;
        // The disk is asked with forward slashes and UTF-8, while the returned name keeps the
        // client's own form. With the error code passed in, a failed check does not throw and
        // counts as a free name.
        if (!std::filesystem::exists(platform::Cp949ToUtf8(onDisk), ec)) return name;
    }
}

std::string ScreenShotSavedLine(const std::string& workingFolder, const std::string& fileName) {
    // Named as the player's system writes paths: "\\" inside the client's
    // paths read as a stray character beside the folder's own "/".
    return ShownFilePath(workingFolder + "\\ScreenShot\\" + fileName) + " is Saved.";
}

void CMode::TakeScreenShot() {
    if (!m_screenShotRequested) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CClientData* data = InstanceCClientData();
    const std::string stamp = ScreenShotStamp(local, g_serviceType, data ? data->m_accountId : 0);
    // An outlined text: four black copies around a white one.
    static constexpr int kOutline[4][2] = {{5, 16}, {3, 16}, {4, 15}, {4, 17}};
    // The stamp goes onto the back buffer before saving, so it is part of the picture. The black
    // copies come first, or they would cover the white text.
    for (const auto& at : kOutline) DrawTextOnBackBuffer(at[0], at[1], stamp.c_str(), 0);
    DrawTextOnBackBuffer(4, 16, stamp.c_str(), 0xFFFFFF);
    // Cleared before the folder is tried, so a folder that cannot be made does not repeat the
    // attempt in every frame.
    m_screenShotRequested = 0;

    const std::string folder = std::string(CurrentDir) + "\\ScreenShot";
    std::string onDisk = folder;
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    std::error_code ec;
    const std::filesystem::path folderPath(platform::Cp949ToUtf8(onDisk));
    // Only the last level is created. If that fails, the screenshot is dropped without a message.
    if (!std::filesystem::is_directory(folderPath, ec) && !std::filesystem::create_directory(folderPath, ec)) return;
    const std::string name = NextScreenShotName(folder, m_screenShotNamePart, data ? std::string(data->GetCharName()) : std::string(),
                                                &s_screenShotCounter);
    auto* logo = dynamic_cast<CBitmapRes*>(InstanceCResMgr()->Get(kExitLogo));
    if (g_renderer) g_renderer->SaveScreenshot(name.c_str(), logo);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        // Cuts the folder and its separator off the name, leaving the bare file name. The line is
        // a local text, so its pointer holds only during SendMsg.
        const std::string line = ScreenShotSavedLine(CurrentDir, name.substr(folder.size() + 1));
        windows->SendMsg(1, reinterpret_cast<intptr_t>(line.c_str()), 0x00FF00, 0, 0);
    }
    m_screenShotNamePart.clear();
}
