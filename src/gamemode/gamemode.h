#pragma once
// The game mode: a map with its world, camera and game windows. For now it
// runs the frame loop until the program quits or switches mode.
#include "app/mode.h"

class CGameMode : public CMode {
public:
    int Run() override { return RunLoop(); }
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    const std::string& GetWorldName() const { return m_worldName; }

private:
    std::string m_worldName;
};
