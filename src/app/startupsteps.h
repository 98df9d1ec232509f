#pragma once
// The file and setting steps of start-up: the AI patch folder, the pending
// program update, the setup program's registry values and the working folders.
#include <cstdint>
#include <functional>
#include <string>

// When both "AI_patch" and "AI" exist: "AI" becomes "AI_backup" (an old one is
// removed first) and "AI_patch" becomes "AI".
void ApplyAiPatchFolder();

// Moves each "PatchClient/<name>.qoup" over "PatchClient/<name>"; true when
// at least one was moved. Fills CurrentDir.
bool UpdateFromPatchClient();

// Starts a program (its command line split at blanks, no shell); the new
// process's id, 0 when it did not start.
using ProgramStarter = std::function<bool(const std::string& commandLine)>;
int32_t RestartProgram(const std::string& commandLine);
// Starts a program and waits for its end without a time limit; false when it
// did not start.
bool RunProgramAndWait(const std::string& commandLine);

// What a pending update asks of the start.
enum class SelfUpdate {
    kContinue,       // nothing pending, or the player chose to go on
    kRestarted,      // the updated program runs: this one ends
    kRestartFailed,  // the updated program did not start (its box was shown)
};

// After a pending update: asks the player (box "Alert") and, on OK, puts the
// update file in place of the program file and starts the program again.
SelfUpdate ApplySelfUpdate(const std::string& programFile, const std::string& updateFile, int serviceType,
                     const ProgramStarter& start = [](const std::string& line) { return RestartProgram(line) != 0; });

// The setup program's values from the registry into SetupSettings; false when
// the setup key or the client's key is missing.
bool ReadSetupRegistry(const std::string& mainKey);
// Reads the setup values. While they are missing and "Setup.exe" lies in the
// working folder, it is run and waited for and the values are read again.
// Without a setup program that runs, the keys are made, with 2D sound chosen,
// and every other value keeps its default.
void EnsureSetupSettings(const std::string& mainKey, const ProgramStarter& runAndWait = RunProgramAndWait);
// Writes the display device of SetupSettings (name and the two identifiers)
// to the client's key, where the next start reads it.
void WriteSetupDevice(const std::string& mainKey);
// The tip windows' open-at-start-up box: the flag in SetupSettings and
// "SHOWTIPSATSTARTUP" in the client's key (made when missing).
void WriteShowTipsAtStartup(const std::string& mainKey, int32_t state);

// Creates a folder of the working folder when it is missing.
void MakeFolderIfMissing(const std::string& name);

// The setup program's registry key.
extern const char* const kSetupRegistryKey;
