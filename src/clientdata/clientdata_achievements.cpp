// Achievement records, the traced achievements' objective lines and titles.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/msgstringtable.h"
#include "clientdata/achievementsummary.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatawindows.h"
#include "contents/achievement/achievementmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// Stores achievement records by id and keeps a short list of traced achievements, whose objective
// lines join a record's counters with the definition from the achievement manager. A traced entry
// holds its own copy of the lines and the completed value. UpdateAchievement leaves that copy
// alone, so new progress shows once RefreshAchievementTrace has run for the same id, after the
// update. The title functions at the end keep owned titles as a heap and new titles as a plain
// list without duplicates.
constexpr size_t kMaxTracedAchievements = 3;
// Limits the name and the counter together. The leading dash, the space and the dots come on top,
// so a line can reach 43 bytes uncut and 45 when cut.
constexpr size_t kTraceLineWidth = 40;
constexpr int32_t kTraceWindow = 271;
constexpr int32_t kTitleListWindow = 10;
constexpr int32_t kTooManyTracedMsg = 2680;
constexpr uint32_t kTraceChatColour = 0x64FFFF;

// At most ten objective lines are traced, one per progress counter.
constexpr size_t kMaxTraceLines = 10;

// The lines of the objectives by the record's progress counters. Widths
// count bytes of the 8-bit text, so a cut may fall inside a double-byte
// character, as every traced line has always been cut.
std::vector<CTracedAchievementLine> ObjectiveLines(const AchievementInfo& info, const ACHIEVEMENT_RECORD& record) {
    std::vector<CTracedAchievementLine> lines;
    const size_t count = std::min(info.resources.size(), kMaxTraceLines);
    for (size_t i = 0; i < count; ++i) {
        const AchievementResource& objective = info.resources[i];
        const int32_t progress = AchievementProgress(record, i);
        const std::string& name = objective.text;
        // Type 1 shows a counter against the goal. Other types show the name alone and count as
        // done at the first progress.
        if (info.uiType == 1) {
            const std::string counter = "(" + std::to_string(progress) + "/" + std::to_string(objective.goal) + ")";
            std::string text;
            // A 38-byte name with the counter "(3/10)" makes 44 bytes, so the name is cut to 40 -
            // 6 = 34 bytes and the counter stays whole.
            if (name.size() + counter.size() <= kTraceLineWidth)
                text = "- " + name + " " + counter;
            else
                text = "- " + name.substr(0, kTraceLineWidth - std::min(counter.size(), kTraceLineWidth)) + "..." +
                       counter;
            lines.push_back({text, static_cast<uint8_t>(progress == objective.goal)});
        } else {
            const std::string text =
                name.size() <= kTraceLineWidth ? "- " + name : "- " + name.substr(0, kTraceLineWidth) + "...";
            lines.push_back({text, static_cast<uint8_t>(progress > 0)});
        }
    }
    return lines;
}

// Without a manager the result keeps its default values. The lookup's outcome is not passed on, so
// callers cannot tell an unknown id from a bare definition.
AchievementInfo AchievementDefinition(int32_t id) {
    AchievementInfo info;
    if (const CAchievementMgr* manager = InstanceCAchievementMgr()) manager->GetAchievementInfo(id, info);
    return info;
}

}  // namespace

AchievementSummary g_achievementSummary;

// With a value of 0x0000000500000002, the first index past the progress array gives 2 and the next
// gives 5. Higher indices give 0.
int32_t AchievementProgress(const ACHIEVEMENT_RECORD& record, size_t index) {
    if (index < record.progress.size()) return record.progress[index];
    // The ninth and tenth counters travel as the two words of the value.
    const auto value = static_cast<uint64_t>(record.value);
    if (index == record.progress.size()) return static_cast<int32_t>(static_cast<uint32_t>(value));
    if (index == record.progress.size() + 1) return static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
    return 0;
}

// Works in the machine's local time zone. Negative times are raised to 0 and so give the epoch's
// date. The C library counts years from 1900 and months from 0, hence the two additions.
void CClientData::GetDateOfTime(int32_t seconds, uint16_t& year, uint16_t& month, uint16_t& day) {
    const time_t time = static_cast<time_t>(std::max(seconds, 0));
    std::tm local{};
    localtime_r(&time, &local);
    year = static_cast<uint16_t>(local.tm_year + 1900);
    month = static_cast<uint16_t>(local.tm_mon + 1);
    day = static_cast<uint16_t>(local.tm_mday);
}

// The first report for an id is stored whole. Later ones replace the fields listed below, so
// others, such as kind, keep their first value, including the kind 1 that ToggleAchievementTrace
// gives a placeholder. The date fields are worked out from completionTime both times.
void CClientData::UpdateAchievement(int32_t id, const ACHIEVEMENT_RECORD& reported) {
    auto found = m_achievements.find(id);
    if (found == m_achievements.end()) {
        ACHIEVEMENT_RECORD record = reported;
        GetDateOfTime(record.completionTime, record.year, record.month, record.day);
        m_achievements.emplace(id, record);
        return;
    }
    ACHIEVEMENT_RECORD& record = found->second;
    record.completed = reported.completed;
    record.progress = reported.progress;
    record.value = reported.value;
    record.completionTime = reported.completionTime;
    record.flag = reported.flag;
    GetDateOfTime(record.completionTime, record.year, record.month, record.day);
}

ACHIEVEMENT_RECORD CClientData::GetAchievementData(int32_t id) const {
    const auto found = m_achievements.find(id);
    return found == m_achievements.end() ? ACHIEVEMENT_RECORD{} : found->second;
}

// Finds the two latest completions in one pass. Times 50, 80 and 60 leave 80 as latest and 60
// before it. Both start at -1 so that a completion time of 0 still counts, and an id of 0 means
// there was none. On equal times the one met first stays ahead.
void CClientData::GetRecentAchievements(int32_t& second, int32_t& first) const {
    int32_t latest = -1, before = -1;
    int32_t latestId = 0, beforeId = 0;
    for (const auto& [id, record] : m_achievements) {
        if (record.completed == 0) continue;
        if (record.completionTime > latest) {
            before = latest;
            beforeId = latestId;
            latest = record.completionTime;
            latestId = id;
        } else if (record.completionTime > before) {
            before = record.completionTime;
            beforeId = id;
        }
    }
    first = latestId;
    second = beforeId;
}

// Returns whether anything is still traced, not whether this id is: removing one of two gives
// true. A refusal at the limit gives false although three are traced.
bool CClientData::ToggleAchievementTrace(int32_t id) {
    auto traced = std::find_if(m_tracedAchievements.begin(), m_tracedAchievements.end(),
                               [id](const CTracedAchievement& entry) { return entry.id == id; });
    auto record = m_achievements.find(id);
    // The record must exist before its counters are read below. The insertion goes into another
    // container, so the traced iterator stays valid.
    if (record == m_achievements.end()) {
        ACHIEVEMENT_RECORD empty;
        empty.kind = 1;
        record = m_achievements.emplace(id, empty).first;
    }
    if (traced == m_tracedAchievements.end()) {
        // Checked when adding, so a traced achievement can still be switched off while the list is
        // full.
        if (m_tracedAchievements.size() >= kMaxTracedAchievements) {
            ShowClientChatLine(MsgStr(kTooManyTracedMsg), kTraceChatColour, 0);
            return false;
        }
        const AchievementInfo info = AchievementDefinition(id);
        CTracedAchievement entry;
        entry.completed = record->second.completed;
        entry.id = id;
        entry.title = info.title;
        entry.lines = ObjectiveLines(info, record->second);
        m_tracedAchievements.push_back(std::move(entry));
    } else {
        m_tracedAchievements.erase(traced);
    }
    if (m_tracedAchievements.empty()) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kTraceWindow);
        return false;
    }
    return true;
}

// Rebuilds the completed value and the lines from the stored record. An id that is not traced
// changes nothing, and the title stays as it was set when tracing began.
void CClientData::RefreshAchievementTrace(int32_t id) {
    for (CTracedAchievement& entry : m_tracedAchievements) {
        if (entry.id != id) continue;
        const ACHIEVEMENT_RECORD record = GetAchievementData(id);
        entry.completed = record.completed;
        entry.lines = ObjectiveLines(AchievementDefinition(id), record);
    }
}

bool CClientData::IsAchievementTraced(int32_t id) const {
    return std::any_of(m_tracedAchievements.begin(), m_tracedAchievements.end(),
                       [id](const CTracedAchievement& entry) { return entry.id == id; });
}

bool CClientData::HasTracedAchievements() const { return !m_tracedAchievements.empty(); }

// Gives the title id when it is newly owned, and -1 when there is no manager, no reward title or
// the title is owned already.
int32_t CClientData::AddAchievementTitle(int32_t achievementId) {
    const CAchievementMgr* manager = InstanceCAchievementMgr();
    const int32_t title = manager != nullptr ? manager->GetRewardTitle(achievementId) : -1;
    if (title == -1) return -1;
    if (std::find(m_ownedTitles.begin(), m_ownedTitles.end(), title) != m_ownedTitles.end()) return -1;
    m_ownedTitles.push_back(title);
    // push_heap needs the earlier elements to be a heap, so other code that changes this list must
    // keep heap order. The largest id sits at the front: adding 9 to 5 and 3 puts 9 first.
    std::push_heap(m_ownedTitles.begin(), m_ownedTitles.end());
    RedrawClientWindow(kTitleListWindow);
    return title;
}

void CClientData::AddNewTitle(int32_t titleId) {
    if (std::find(m_newTitles.begin(), m_newTitles.end(), titleId) == m_newTitles.end()) m_newTitles.push_back(titleId);
}
