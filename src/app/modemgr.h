#pragma once
// The mode manager: owns the program's main loop, makes and deletes the modes
// and lets a running mode hand over to another.
#include <cstdint>
#include <functional>
#include <memory>

#include "base/singleton.h"

class CMode;
class CLoginMode;
class CGameMode;

class CModeMgr : public CSingleton<CModeMgr> {
public:
    enum : int32_t { MODE_LOGIN = 0, MODE_GAME = 1 };
    static constexpr size_t kWorldNameSize = 40;

    // Runs modes until the program quits.
    void Run(int32_t type, const char* worldName);
    // Ends the running mode after its frame; the next one is of this type.
    void Switch(int32_t type, const char* worldName);
    void Quit();

    CGameMode* GetGameMode();
    CLoginMode* GetLoginMode();
    CMode* GetCurrentMode() const { return m_curMode; }
    int32_t GetModeType() const { return m_modeType; }
    const char* GetWorldName() const { return m_worldName; }
    // The mode (and its world) that runs after the current one ends.
    int32_t GetNextModeType() const { return m_nextModeType; }
    const char* GetNextWorldName() const { return m_nextWorldName; }
    bool IsRunning() const { return m_running != 0; }
    // Makes a mode made outside Run the current one (null: none), for code
    // that drives a mode frame by frame itself (tests, tools).
    void SetCurrentMode(int32_t type, CMode* mode) {
        m_modeType = type;
        m_curMode = mode;
    }
    void StopRunning() { m_running = 0; }
    // A mode that ends the program because it could not start (a replay named
    // on the command line that cannot play, a refusal before the login window
    // was ever shown) marks it so that the program's exit code says so.
    void MarkFailedStart() { m_failedStart = true; }
    // The program's exit code once Run has returned: 1 after a failed start,
    // 0 after a normal end.
    int32_t ExitCode() const { return m_failedStart ? 1 : 0; }

    // How modes are made (tests put recording modes in place).
    using ModeFactory = std::function<std::unique_ptr<CMode>(int32_t type)>;
    void SetModeFactory(ModeFactory factory) { m_factory = std::move(factory); }

private:
    friend class CSingleton<CModeMgr>;
    CModeMgr() = default;
    std::unique_ptr<CMode> MakeMode(int32_t type);

    int32_t m_running = 1;
    CMode* m_curMode = nullptr;
    char m_worldName[kWorldNameSize] = {};
    char m_nextWorldName[kWorldNameSize] = {};
    int32_t m_modeType = 0;
    int32_t m_nextModeType = 0;
    bool m_failedStart = false;
    ModeFactory m_factory;
};

inline CModeMgr* InstanceCModeMgr() { return CModeMgr::Instance(); }

// Marks on the one mode manager, when there is one, that the program ends
// because it could not start.
inline void MarkProgramStartFailed() {
    if (CModeMgr* modes = InstanceCModeMgr()) modes->MarkFailedStart();
}

// Opens the service's home page when the program closes (service type 11).
void OpenServiceHomePageOnQuit();
