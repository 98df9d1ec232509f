/*
 * Does the file, process and registry work of start-up: swaps in a patched AI folder, puts
 * downloaded files in place, offers a restart after an update, and fills SetupSettings.
 * Self-update begins with the patch folder and starts the program through a function the caller
 * passes in. The settings are read from two registry keys; when they are missing, the setup
 * program is run and waited for, and as a last resort the keys are made here. File errors are
 * mostly passed over so that start-up can go on.
 */
#include "app/startupsteps.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "3dlib/displayoptions.h"
#include "app/setupsettings.h"
#include "app/shellglobals.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace platform;

const char* const kSetupRegistryKey = "Software\\Halvern Soft\\VessaSetup";

namespace {

constexpr const char* kSetupProgram = "Setup.exe";

// The error_code form does not throw; a path that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Replaces `target` with `source`, the target made writable first; results
// are ignored as the original steps ignore them.
void MoveOver(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(target, ec);
    fs::rename(source, target, ec);
}

// Gives the fallback when the value is missing or is not exactly four bytes long; the registry
// type is not compared.
int32_t QueryDword(HKEY key, const char* name, int32_t fallback) {
    uint32_t value = 0, size = sizeof value, type = 0;
    if (RegQueryValueExA(key, name, &type, &value, &size) != ERROR_SUCCESS || size != 4) return fallback;
    return static_cast<int32_t>(value);
}

// Reads into a zeroed buffer first, so a failed query leaves `out` as it was. On success the whole
// array is replaced and its last byte forced to zero, so the text always ends inside it.
template <size_t N>
void QueryBytes(HKEY key, const char* name, char (&out)[N]) {
    char buffer[N] = {};
    uint32_t size = N, type = 0;
    if (RegQueryValueExA(key, name, &type, buffer, &size) == ERROR_SUCCESS) {
        std::memcpy(out, buffer, N);
        out[N - 1] = '\0';
    }
}

// A failed query keeps the old bytes; a value shorter than 16 bytes is filled up with zeros.
void QueryGuid(HKEY key, const char* name, uint8_t (&out)[16]) {
    uint8_t buffer[16] = {};
    uint32_t size = 16, type = 0;
    if (RegQueryValueExA(key, name, &type, buffer, &size) == ERROR_SUCCESS) std::memcpy(out, buffer, 16);
}

bool KeyExists(const std::string& path) {
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

}  // namespace

void ApplyAiPatchFolder() {
    // Both folders are needed: with no patch there is nothing to do, and with no current folder
    // there is nothing to back up.
    if (!Exists("AI_patch") || !Exists("AI")) return;
    std::error_code ec;
    // The old backup has to go first, because a folder cannot be renamed onto one that still holds
    // files. Moving AI away then frees its name for the patch.
    if (Exists("AI_backup")) fs::remove_all("AI_backup", ec);
    fs::rename("AI", "AI_backup", ec);
    fs::rename("AI_patch", "AI", ec);
}

bool UpdateFromPatchClient() {
    // Done before the folder test, so CurrentDir is filled even when there is no patch. A path
    // that does not fit in its 128 bytes leaves it empty.
    if (!getcwd(CurrentDir, sizeof CurrentDir)) CurrentDir[0] = '\0';
    fs::path folder = "PatchClient";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // The names are collected first and renamed afterwards, because changing a folder while
    // iterating over it may skip or repeat entries.
    std::vector<fs::path> pending;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // Longer than five, so a file called just ".qoup" is left alone; it would have no name
        // once the suffix is cut.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".qoup") == 0)
            pending.push_back(entry.path());
    }
    for (const fs::path& file : pending) {
        std::string name = file.filename().string();
        // The last dot is the suffix's own: "map.dat.qoup" becomes "map.dat" in the same folder.
        size_t dot = name.rfind('.');
        MoveOver(file, folder / name.substr(0, dot));
    }
    // Tells that files were waiting, not that each move succeeded.
    return !pending.empty();
}

// Starts the program without waiting and returns its process id, or 0 when nothing was started.
// The line is split at white space only; quotes do not hold words together.
int32_t RestartProgram(const std::string& commandLine) {
    std::vector<std::string> words;
    std::istringstream in(commandLine);
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return 0;
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which therefore must not change until the
    // spawn call is done. The null added after the loop ends the list.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string program = words[0];
    // A bare name is taken from the working folder. `program` is a copy, so the child still sees
    // the word as it was given.
    if (program.find('/') == std::string::npos) program = "./" + program;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return static_cast<int32_t>(pid);
}

// True means the program was started and waited for; its exit status is not looked at.
bool RunProgramAndWait(const std::string& commandLine) {
    const int32_t pid = RestartProgram(commandLine);
    if (pid == 0) return false;
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again; any other error ends it.
    while (waitpid(static_cast<pid_t>(pid), &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

SelfUpdate ApplySelfUpdate(const std::string& programFile, const std::string& updateFile, int serviceType,
                           const ProgramStarter& start) {
    // Runs whether or not there is an update file. Patched files are thus already in place when
    // the user is asked, and cancelling only skips the program file and the restart.
    const bool patched = UpdateFromPatchClient();
    const bool updateExists = !updateFile.empty() && Exists(updateFile);
    if (!updateExists && !patched) return SelfUpdate::kContinue;
    char text[512];
    std::snprintf(text, sizeof text,
                  serviceType == 12 ? "%s foi modificada. Clique em Ok para continuar." : "%s is changed. Press ok to restart",
                  programFile.c_str());
    if (MessageBoxA(nullptr, text, "Alert", MB_OKCANCEL | MB_ICONASTERISK) != IDOK) return SelfUpdate::kContinue;
    if (updateExists) MoveOver(updateFile, programFile);
    // Any nonzero result counts as started, which fits the process id RestartProgram returns.
    if (start(programFile)) return SelfUpdate::kRestarted;
    // The start's result was passed over: a program that did not start again
    // ended with code 0 and no window, as if it had run.
    std::snprintf(text, sizeof text, "%s could not be started again after its update: start it once more.",
                  programFile.c_str());
    MessageBoxA(nullptr, text, "Error", MB_OK);
    return SelfUpdate::kRestartFailed;
}

// False only when one of the two keys is missing, which is what makes the caller run the setup
// program. Values missing from a key that exists fall back one by one, mostly to what
// SetupSettings already holds.
bool ReadSetupRegistry(const std::string& mainKey) {
    if (!KeyExists(kSetupRegistryKey) || !KeyExists(mainKey)) return false;
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, mainKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        SetupSettings.isVoodoo = QueryDword(key, "ISVOODOO", SetupSettings.isVoodoo);
        SetupSettings.showTipsAtStartup = QueryDword(key, "SHOWTIPSATSTARTUP", SetupSettings.showTipsAtStartup);
        SetupSettings.trilinearFilter = QueryDword(key, "TRILINEARFILTER", 0);
        g_drawWorkersOption = static_cast<int>(QueryDword(key, "DRAWWORKERS", 0));
        // Any value but 0 and 1 is read as 1, so tips are shown.
        if (SetupSettings.showTipsAtStartup != 0 && SetupSettings.showTipsAtStartup != 1)
            SetupSettings.showTipsAtStartup = 1;
        QueryBytes(key, "DEVICENAME", SetupSettings.deviceName);
        QueryGuid(key, "GUIDDEVICE", SetupSettings.guidDevice);
        QueryGuid(key, "GUIDDRIVER", SetupSettings.guidDriver);
        RegCloseKey(key);
    }
    g_isVoodoo = SetupSettings.isVoodoo;
    // The keys were found above, so failing to open this one still returns true and leaves the
    // sound settings as they are.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, mainKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return true;
    SetupSettings.soundMode = QueryDword(key, "SOUNDMODE", SetupSettings.soundMode);
    SetupSettings.speakerType = QueryDword(key, "SPEAKERTYPE", SetupSettings.speakerType);
    SetupSettings.digitalRateType = QueryDword(key, "DIGITALRATETYPE", SetupSettings.digitalRateType);
    SetupSettings.digitalBitsType = QueryDword(key, "DIGITALBITSTYPE", SetupSettings.digitalBitsType);
    // A missing value means 2, which the sound manager turns into 16 samples, while the record's
    // own default of 0 would mean 48.
    SetupSettings.numSampleType = QueryDword(key, "NUMSAMPLETYPE", 2);
    QueryBytes(key, "PROVIDERNAME", SetupSettings.providerName);
    RegCloseKey(key);
    return true;
}

void WriteSetupDevice(const std::string& mainKey) {
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, mainKey, &key) != ERROR_SUCCESS) return;
    // At most 39 characters are counted, so with the closing zero no more than the field's 40
    // bytes are written; "abc" writes 4.
    const size_t nameLength = strnlen(SetupSettings.deviceName, sizeof SetupSettings.deviceName - 1);
    RegSetValueExA(key, "DEVICENAME", REG_SZ, SetupSettings.deviceName, static_cast<uint32_t>(nameLength + 1));
    RegSetValueExA(key, "GUIDDEVICE", REG_BINARY, SetupSettings.guidDevice, sizeof SetupSettings.guidDevice);
    RegSetValueExA(key, "GUIDDRIVER", REG_BINARY, SetupSettings.guidDriver, sizeof SetupSettings.guidDriver);
    RegCloseKey(key);
}

void WriteShowTipsAtStartup(const std::string& mainKey, int32_t state) {
    // Changed in memory first, so the choice holds for this run even when the registry cannot be
    // written.
    SetupSettings.showTipsAtStartup = state;
    HKEY key = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, mainKey, &key) != ERROR_SUCCESS) return;
    const uint32_t value = static_cast<uint32_t>(state);
    RegSetValueExA(key, "SHOWTIPSATSTARTUP", REG_DWORD, &value, sizeof value);
    RegCloseKey(key);
}

void EnsureSetupSettings(const std::string& mainKey, const ProgramStarter& runAndWait) {
    // The setup program writes the keys; each run is waited for, then they
    // are read again.
    while (!ReadSetupRegistry(mainKey)) {
        // Without the setup program, or when it cannot be run, the loop ends. Otherwise it is run
        // again until both keys exist.
        if (!Exists(kSetupProgram) || !runAndWait(kSetupProgram)) break;
    }
    if (ReadSetupRegistry(mainKey)) return;
    HKEY key = 0;
    // Both keys are made, even if empty, because ReadSetupRegistry refuses to read while either is
    // missing.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSetupRegistryKey, &key) == ERROR_SUCCESS) RegCloseKey(key);
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, mainKey, &key) == ERROR_SUCCESS) {
        uint32_t type = 0, size = 0;
        // Asks only whether the value exists, so a sound mode chosen earlier is not overwritten
        // with 2D.
        if (RegQueryValueExA(key, "SOUNDMODE", &type, nullptr, &size) != ERROR_SUCCESS) {
            const uint32_t twoDimensional = 1;
            // Four bytes, the only size QueryDword accepts when this is read back.
            RegSetValueExA(key, "SOUNDMODE", REG_DWORD, &twoDimensional, 4);
        }
        RegCloseKey(key);
    }
    // Whatever the store could keep, start-up goes on with what it reads.
    ReadSetupRegistry(mainKey);
}

void MakeFolderIfMissing(const std::string& name) {
    std::error_code ec;
    // Makes one level only, so the parent folder has to exist. A plain file of this name also
    // counts as present, and a failure is passed over.
    if (!Exists(name)) fs::create_directory(name, ec);
}
