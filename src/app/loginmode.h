#pragma once
// The login mode: takes the player from the account server through the
// character server to a map. For now it runs the frame loop: input, windows,
// balloon, cursor and fades, until the program quits or switches mode.
#include "app/mode.h"

class CLoginMode : public CMode {
public:
    CLoginMode();
    int Run() override { return RunLoop(); }
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
};
