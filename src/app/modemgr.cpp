/*
 * Runs one mode after another until the program quits. Each pass of Run takes over the next type
 * and world name, makes a mode and drives it from OnInit to OnExit. Switch and Quit never delete
 * the running mode; they end its loop, and control returns to Run.
 */
#include "app/modemgr.h"

#include <cstring>

#include "app/loginmode.h"
#include "app/mode.h"
#include "app/shellglobals.h"
#include "gamemode/gamemode.h"
#include "platform/browser.h"

namespace {
// The home page opened when a player of service type 11 leaves the game.
constexpr const char* kService11HomePage = "https://tervalon.example.com/";

// Null counts as an empty name, and a 45-character name keeps its first 39 characters plus the
// terminator.
void CopyWorldName(char (&to)[CModeMgr::kWorldNameSize], const char* from) {
    std::strncpy(to, from ? from : "", CModeMgr::kWorldNameSize - 1);
    to[CModeMgr::kWorldNameSize - 1] = '\0';
}
}  // namespace

void OpenServiceHomePageOnQuit() {
    if (ShellServiceType() == 11) platform::ShellExecuteA(nullptr, "open", kService11HomePage);
}

std::unique_ptr<CMode> CModeMgr::MakeMode(int32_t type) {
    if (m_factory) return m_factory(type);
    if (type == MODE_GAME) return std::make_unique<CGameMode>();
    return std::make_unique<CLoginMode>();
}

void CModeMgr::Run(int32_t type, const char* worldName) {
    m_modeType = m_nextModeType = type;
    CopyWorldName(m_worldName, worldName);
    CopyWorldName(m_nextWorldName, worldName);
    while (m_running && !QuitRequested) {
        m_modeType = m_nextModeType;
        std::memcpy(m_worldName, m_nextWorldName, kWorldNameSize);
        std::unique_ptr<CMode> mode = MakeMode(m_modeType);
        if (!mode) break;
        m_curMode = mode.get();
        mode->OnInit(m_worldName);
        mode->Run();
        mode->OnExit();
        // Cleared before the unique_ptr deletes the mode at the end of the pass, so the getters
        // never hand out a deleted mode.
        m_curMode = nullptr;
    }
}

void CModeMgr::Switch(int32_t type, const char* worldName) {
    if (m_curMode) m_curMode->EndLoop();
    m_nextModeType = type;
    CopyWorldName(m_nextWorldName, worldName);
}

void CModeMgr::Quit() {
    if (m_curMode) m_curMode->EndLoop();
    OpenServiceHomePageOnQuit();
    m_running = 0;
}

// The cast relies on m_modeType describing m_curMode, which is why Switch changes the next type
// alone.
CGameMode* CModeMgr::GetGameMode() {
    return m_modeType == MODE_GAME ? static_cast<CGameMode*>(m_curMode) : nullptr;
}

CLoginMode* CModeMgr::GetLoginMode() {
    return m_modeType == MODE_LOGIN ? static_cast<CLoginMode*>(m_curMode) : nullptr;
}
