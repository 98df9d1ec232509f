#include "app/mode.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "app/modemgr.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"

namespace {

// The screen overlay list: drawn over the scene and the windows.
constexpr uint32_t kOverlayFlags = 0x201;

// One untextured quad over the whole screen in the colour (the fades).
void FillScreen(uint32_t color) {
    if (!g_renderer) return;
    RenderQuadPrim* quad = g_renderer->BorrowQuadPrimitive();
    if (!quad) return;
    const float w = static_cast<float>(g_renderer->m_width), h = static_cast<float>(g_renderer->m_height);
    const float xs[4] = {0.0f, w, 0.0f, w};
    const float ys[4] = {0.0f, 0.0f, h, h};
    quad->texture = nullptr;
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = quad->quad[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = 0.000001f;
        v.rhw = 0.999999f;
        v.diffuse = color;
        v.u = v.v = 0.0f;
    }
    g_renderer->AddPrimitive(quad, kOverlayFlags);
}

}  // namespace

uint32_t CMode::s_fadeStart = 0;
int32_t CMode::s_screenShotCounter = 0;

CMode::CMode() : m_balloonTime(platform::timeGetTime()), m_cursorStart(platform::timeGetTime()) {}

CMode::~CMode() = default;

int CMode::RunLoop() {
    CClientData* data = InstanceCClientData();
    while (m_loop) {
        if (QuitRequested) break;
        if (data) data->m_frameCtrl.BeginFrame();
        EnterPendingState();
        OnUpdate();
        platform::Sleep(1);
        if (data) data->m_frameCtrl.EndFrame();
        if (m_countFrames) ++m_framesInState;
    }
    FadeOut();
    return 1;
}

void CMode::EnterPendingState() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows && windows->m_modalWindow) return;
    BeforeStateChange();
    if (m_nextSubState == -1) return;
    m_subState = m_nextSubState;
    m_framesInState = 0;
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
            m_loop = 0;
            OpenServiceHomePageOnQuit();
            if (modes) modes->StopRunning();
            break;
        }
        case MSG_SCREENSHOT:
            m_screenShotRequested = 1;
            if (value1) m_screenShotNamePart = reinterpret_cast<const char*>(value1);
            break;
        default: break;
    }
    return 0;
}

void CMode::SetCursorType(int32_t type) {
    if (type == m_cursorType) return;
    m_cursorType = type;
    m_cursorFrame = 0;
    m_cursorStart = platform::timeGetTime();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_CURSOR_TYPE, type);
}

int32_t CMode::CursorFrame(int32_t type, uint32_t ticks, int32_t motions, int32_t leftButton, bool* restart) {
    if (restart) *restart = false;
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
    if (type == 2 || type == 9) {
        if (leftButton != 0) return playOnce();
        if (restart) *restart = true;
        return 0;
    }
    return static_cast<int32_t>(step % static_cast<uint32_t>(motions));
}

void CMode::DrawCursor() {
    // The cursor action's frame count comes from "cursors.act"; until the
    // action resource can be read the cursor shows its first frame.
    const int32_t motions = 1;
    uint32_t ticks = (platform::timeGetTime() - m_cursorStart) / 24;
    bool restart = false;
    m_cursorFrame = CursorFrame(m_cursorType, ticks, motions, g_mouse.GetLBtn(), &restart);
    if (restart) m_cursorStart = platform::timeGetTime();
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SendMsg(UIWindowMgr::MSG_CURSOR_FRAME, m_cursorFrame);
}

void CMode::UpdateFadeIn() {
    if (m_fadeInPending) {
        s_fadeStart = platform::timeGetTime();
        if (CSoundMgr* sound = InstanceCSoundMgr()) sound->FadeInBGM();
        m_fadeInPending = 0;
    }
    const uint32_t elapsed = platform::timeGetTime() - s_fadeStart;
    if (elapsed < kFadeTime) FillScreen((kFadeTime - elapsed) << 24);
}

void CMode::FadeOut() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->FadeOutBGM();
    s_fadeStart = platform::timeGetTime();
    if (!g_renderer) return;
    g_3dDevice.SaveBackground();
    // Darkens the last frame step by step, as fast as frames can be shown.
    for (uint32_t elapsed = 0; elapsed < kFadeTime; elapsed = platform::timeGetTime() - s_fadeStart) {
        FillScreen(elapsed << 24);
        if (g_renderer->DrawScene()) g_renderer->Flip(1);
        g_renderer->RestoreBackground();
    }
}

void CMode::ShowBalloonText(const std::string& text, int32_t x, int32_t y, uint32_t color, uint8_t style) {
    if (text.empty()) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    std::string shown = text;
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
        m_balloon = balloon.get();
        windows->AddWindow(std::move(balloon));
    } else {
        windows->BringToTop(m_balloon);
    }
    m_balloon->m_style = style;
    m_balloon->SetText(shown, 35);
    m_balloon->m_textColor = (color & 0xFF00FF00u) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF);
    m_balloon->SetBoxColor(0x88000000);
    int32_t w = m_balloon->GetWidth(), h = m_balloon->GetHeight();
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
        m_balloon = nullptr;
    }
    m_balloonTime = platform::timeGetTime();
}

std::string CMode::ScreenShotStamp(const std::tm& t, int serviceType, uint32_t accountId) {
    static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The account id is stamped as letters so it is not read at a glance.
    static const char kDigitLetters[] = "QWERTYUIOP";
    char text[160];
    std::snprintf(text, sizeof text, "%d/%02d/%02d/%s  %02d: %02d: %02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  kDays[(t.tm_wday % 7 + 7) % 7], t.tm_hour, t.tm_min, t.tm_sec);
    std::string stamp = text;
    if (serviceType == 0 && accountId != 0) {
        std::string letters;
        bool started = false;
        for (uint32_t place = 100000000; place > 0; place /= 10) {
            uint32_t digit = accountId / place % 10;
            if (digit) started = true;
            if (started) letters += kDigitLetters[digit];
        }
        stamp += "     " + letters;
    }
    return stamp;
}

namespace {
std::string SafeFileName(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (platform::IsCp949LeadByte(c)) {
            ++i;
            continue;
        }
        if (c == '"' || c == '*' || c == '/' || c == ':' || c == '<' || c == '>' || c == '?' || c == '\\' || c == '|')
            text[i] = '_';
    }
    return text;
}
}  // namespace

std::string CMode::NextScreenShotName(const std::string& folder, const std::string& namePart,
                                      const std::string& charName, int32_t* counter) {
    std::string base = folder + "\\" + SafeFileName(namePart) + "screen" + SafeFileName(charName);
    for (;;) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", (*counter)++);
        std::string name = base + number + ".jpg";
        std::string onDisk = name;
        std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
        std::error_code ec;
        if (!std::filesystem::exists(platform::Cp949ToUtf8(onDisk), ec)) return name;
    }
}

void CMode::TakeScreenShot() {
    if (!m_screenShotRequested) return;
    m_screenShotRequested = 0;
    // Writing the picture needs the renderer's back buffer; the request is
    // dropped until the device can hand it over.
    m_screenShotNamePart.clear();
}
