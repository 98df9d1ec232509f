/*
 * Answers where a walker is on its timed path by finding the pair of neighbouring cells whose
 * arrival times enclose the asked time. GetStepAt scans from the first cell and changes nothing in
 * the path, while GetPosition resumes at currentStep and moves it forward.
 */
#include "3dlib/pathinfo.h"

#include <cstddef>

// An empty path leaves the caller's value as it was.
void CPathInfo::GetEndTime(uint32_t& time) const {
    if (!cells.empty()) time = cells.back().arrivalTime;
}

int CPathInfo::GetLastDirection() const { return cells.empty() ? -1 : cells.back().direction; }

int CPathInfo::GetStepAt(uint32_t time, uint32_t& endTime, float& x, float& y) const {
    // This exit writes none of the outputs, unlike the -1 at the end, which reports the last cell.
    if (cells.empty() || cells[0].arrivalTime == 0) return -1;
    const auto report = [&](const PathCell& cell) {
        endTime = cell.arrivalTime;
        x = static_cast<float>(cell.x);
        y = static_cast<float>(cell.y);
    };
    if (cells.size() >= 2) {
        // Before the walk starts, the first step already counts as under way.
        if (time < cells[0].arrivalTime) {
            report(cells[1]);
            return 0;
        }
        for (size_t i = 0; i + 1 < cells.size(); ++i) {
            if (cells[i].arrivalTime <= time && time < cells[i + 1].arrivalTime) {
                report(cells[i + 1]);
                return static_cast<int>(i);
            }
        }
    }
    report(cells.back());
    return -1;
}

int CPathInfo::GetPosition(uint32_t time, float& x, float& y, int& direction) {
    if (cells.empty()) {
        x = startX;
        y = startY;
        direction = 0;
        return 0;
    }
    const auto cellAt = [&](const PathCell& cell) {
        x = static_cast<float>(cell.x);
        y = static_cast<float>(cell.y);
    };
    if (time < cells[0].arrivalTime) {
        cellAt(cells[0]);
        // A one-cell path has no next step to face.
        direction = cells.size() >= 2 ? cells[1].direction : cells[0].direction;
        return 0;
    }
    const size_t last = cells.size() - 1;
    // Steps before the cursor are not searched, so a time earlier than the cursor's step needs
    // ResetStep first; otherwise the last cell is answered.
    for (size_t i = currentStep < 0 ? 0 : static_cast<size_t>(currentStep); i < last; ++i) {
        const PathCell& from = cells[i];
        const PathCell& to = cells[i + 1];
        // The half-open test passes over steps of zero duration, so span below is never zero.
        if (!(from.arrivalTime <= time && time < to.arrivalTime)) continue;
        // The first step starts from the walker's own position inside the
        // start cell, not from the cell's centre.
        const float fromX = i == 0 ? startX : static_cast<float>(from.x);
        const float fromY = i == 0 ? startY : static_cast<float>(from.y);
        const float elapsed = static_cast<float>(time - from.arrivalTime);
        const float span = static_cast<float>(to.arrivalTime - from.arrivalTime);
        x = fromX + elapsed * (static_cast<float>(to.x) - fromX) / span;
        y = fromY + elapsed * (static_cast<float>(to.y) - fromY) / span;
        // The facing turns halfway through the step: from 1000 to 1150, half is 1075, so 1074
        // still faces the old way and 1075 the new.
        const uint32_t half = from.arrivalTime + (to.arrivalTime - from.arrivalTime) / 2;
        direction = time < half ? from.direction : to.direction;
        currentStep = static_cast<int32_t>(i);
        return static_cast<int>(i);
    }
    cellAt(cells[last]);
    direction = cells[last].direction;
    return -1;
}
