/*
 * Cuts the loaded path out of loader texts, so that one fault in many files counts as one cause.
 */
#include "resource/resloadaccount.h"

#include "base/errormsg.h"
#include "platform/debugoutput.h"

bool LoadFailureCauses::First(const std::string& cause) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_shown.insert(cause).second;
}

void LoadFailureCauses::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_shown.clear();
}

void ResourceLoadAccount::Say(const std::string& text, uint32_t type) {
    std::string cause = text;
    if (!m_path.empty())
        if (const size_t at = cause.find(m_path); at != std::string::npos) cause.erase(at, m_path.size());
    bool show;
    if (cause.empty() && m_said) {
        show = m_lastShown;
    } else {
        // A path said first has no earlier text to follow, so it becomes its own cause.
        if (cause.empty()) cause = text;
        if (!m_said) m_cause = cause;
        // The prefix keeps these causes apart from the reporter's "report\n" ones in the same set.
        show = m_causes.First("loader\n" + cause);
    }
    m_said = true;
    m_lastShown = show;
    if (show)
        ErrorMsg(text, type);
    else
        LogResourceText(text);
}

void LogResourceText(const std::string& text) { platform::OutputDebugStringA((text + "\n").c_str()); }
