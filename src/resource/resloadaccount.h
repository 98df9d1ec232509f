#pragma once
// What the loader of one resource says while the manager loads it. A set of
// damaged or missing files (every sprite of a look out of range, a folder of
// cut pictures) used to open a box for every file, hundreds to click
// through: each cause of a failed load now opens its box once a run, and
// everything after it goes to the diagnostic log.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// The causes that have had their box this run, shared by every load.
class LoadFailureCauses {
public:
    // True the first time a cause is asked for: that one gets its box.
    bool First(const std::string& cause);
    void Clear();

private:
    std::mutex m_lock;
    std::set<std::string> m_shown;
};

// One load's account: its loader's texts are shown or logged by their cause,
// the loaded path taken out of the text ("Cannot find File : <path>").
class ResourceLoadAccount {
public:
    ResourceLoadAccount(LoadFailureCauses& causes, std::string_view path) : m_causes(causes), m_path(path) {}
    // A text of the loader: a box the first time its cause appears, else a
    // log line. A text that is the path alone belongs to the one before it.
    void Say(const std::string& text, uint32_t type);
    // The cause of the first text said; empty when the loader said nothing.
    const std::string& Cause() const { return m_cause; }

private:
    LoadFailureCauses& m_causes;
    std::string m_path;
    std::string m_cause;
    bool m_said = false;
    bool m_lastShown = false;
};

// Writes a text that is not shown in a box to the diagnostic log.
void LogResourceText(const std::string& text);
