/*
 * Hands party join requests one at a time to the window that shows them and holds the rest in a
 * first-in, first-out queue. AddRequest opens the window or queues behind it, and ShowNext moves
 * on after an answer. Both consult the block list, so a block set while requests wait also removes
 * that applicant's queued ones when their turn comes.
 */
#include "ui/windows/uirequestjoinpartymgr.h"

#include <algorithm>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

void UIRequestJoinPartyMgr::AddRequest(uint32_t idB, uint32_t idA, const std::string& name, int32_t level,
                                       int32_t job) {
    if (IsBlocked(idB)) return;
    // The name is cut to 23 bytes, one less than the field, leaving room for the terminator.
    JOIN_PARTY_REQUEST request;
    request.name = name.substr(0, JOIN_PARTY_REQUEST::kNameField - 1);
    request.idA = idA;
    request.idB = idB;
    request.level = level;
    request.job = job;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(kWindowId)) {
        m_requests.push_back(std::move(request));
        if (m_requests.size() > kQueueCap) m_requests.pop_front();
        return;
    }
    if (UIWindow* window = windows->MakeWindow(kWindowId))
        window->SendMsg(nullptr, kShowRequestMsg, reinterpret_cast<intptr_t>(&request));
}

void UIRequestJoinPartyMgr::ShowNext() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    for (;;) {
        if (m_requests.empty()) {
            windows->DeleteWindow(kWindowId);
            return;
        }
        UIWindow* window = windows->GetWindow(kWindowId);
        if (!window) return;
        if (IsBlocked(m_requests.front().idB)) {
            m_requests.pop_front();
            continue;
        }
        // Copied before pop_front, which destroys the queue's own record; the window receives a
        // pointer to this copy.
        const JOIN_PARTY_REQUEST next = m_requests.front();
        m_requests.pop_front();
        window->SendMsg(nullptr, kShowRequestMsg, reinterpret_cast<intptr_t>(&next));
        return;
    }
}

void UIRequestJoinPartyMgr::Block(uint32_t idB) {
    if (IsBlocked(idB)) return;
    m_blocked.push_back(idB);
}

bool UIRequestJoinPartyMgr::IsBlocked(uint32_t idB) const {
    return std::find(m_blocked.begin(), m_blocked.end(), idB) != m_blocked.end();
}
