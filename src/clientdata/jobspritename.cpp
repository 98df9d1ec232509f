#include "clientdata/clientdata.h"

namespace {

// Job and monster ids stay far below this; a larger one is a broken table line.
constexpr int32_t kMaxJobId = 100000;

// Jobs whose sprite names may depend on the sex.
bool HasSexJobNames(int32_t job) { return job < 31 || (job >= 4001 && job <= 4300); }

}  // namespace

const char* CClientData::LookupJobSpriteName(int32_t job, int32_t sex) const {
    if (HasSexJobNames(job)) {
        const int32_t s = sex == -1 ? GetCharSex() : sex;
        const std::map<int32_t, std::string>* table = s == 0 ? &m_jobNamesSex0 : s == 99 ? &m_jobNamesSex99 : nullptr;
        if (table) {
            auto it = table->find(job);
            if (it != table->end()) return it->second.c_str();
        }
    }
    if (job >= 0 && static_cast<size_t>(job) < m_jobNames.size()) return m_jobNames[static_cast<size_t>(job)].c_str();
    return "";
}

void CClientData::SetJobName(int32_t job, const std::string& name) {
    if (job < 0 || job >= kMaxJobId) return;
    if (static_cast<size_t>(job) >= m_jobNames.size()) m_jobNames.resize(static_cast<size_t>(job) + 1);
    m_jobNames[static_cast<size_t>(job)] = name;
}

void CClientData::SetSexJobName(int32_t sexTable, int32_t job, const std::string& name) {
    if (sexTable == 0) m_jobNamesSex0[job] = name;
    if (sexTable == 99) m_jobNamesSex99[job] = name;
}
