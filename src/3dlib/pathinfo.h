#pragma once
// A walker's timed path: the cells to walk through, each with the direction of
// the step into it and the time the walker arrives there. Walking actors ask
// it for their position at the current time.
#include <cstdint>
#include <vector>

struct PathCell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;  // of the step into this cell; the start cell's is 0
    uint32_t arrivalTime = 0;
};

class CPathInfo {
public:
    std::vector<PathCell> cells;  // start cell first, destination last
    int32_t currentStep = 0;      // cursor kept by GetPosition
    // The walker's exact start position in cell units (a cell's centre is at
    // its integer coordinate).
    float startX = 0.0f;
    float startY = 0.0f;

    void GetEndTime(uint32_t& time) const;
    // The last cell's direction, or -1 for an empty path.
    int GetLastDirection() const;
    bool IsEmpty() const { return cells.empty(); }
    void ResetStep() { currentStep = 0; }
    void ClearCells() { cells.clear(); }

    // The step under way at `time`: its index, the cell it leads to and the
    // time it ends. -1 for an empty path, one whose first arrival time is 0,
    // and a time at or past the last arrival (the last cell then).
    int GetStepAt(uint32_t time, uint32_t& endTime, float& x, float& y) const;

    // The walker's position and facing at `time`, in cell units. Answers the
    // index of the step under way, or -1 once the last cell is reached. An
    // empty path answers the start position, facing 0, step 0.
    int GetPosition(uint32_t time, float& x, float& y, int& direction);
};
