#pragma once
// The program from start to end: start-up in its fixed order, the mode loop
// and shutdown. Returns the exit code.
#include <string>
#include <vector>

struct SingletonStep;

int RunClient(const std::string& commandLine);

// Runs the singleton chain; on failure shows the failing step's text in a box
// titled "ERROR" and returns false.
bool CreateSingletonsOrReport(const std::vector<SingletonStep>& steps);

// Start-up's skin step: makes the skin manager over the working folder and
// lists the skins.
void ScanSkins();

// The page opened at exit after the player applied new display settings.
std::string GameStarterPage();
