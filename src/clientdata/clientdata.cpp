#include "clientdata/clientdata.h"

int32_t CClientData::GetOptionValue(const std::string& name, int32_t defaultValue) const {
    auto it = m_options.find(name);
    return it == m_options.end() ? defaultValue : it->second;
}

void CClientData::AckShortcutNotice() {
    auto it = m_noticeFlags.find(2);
    if (it != m_noticeFlags.end()) it->second = 0;
}

int32_t CClientData::GetNoticeFlag(int32_t key) const {
    auto it = m_noticeFlags.find(key);
    return it == m_noticeFlags.end() ? 0 : it->second;
}
