#pragma once
// Frame counts and frame delays of the actions of a fixed set of action
// files, built into the program; they stand in for the action files' own
// values. Keys are bare action file names with their extension, compared
// byte by byte (case-sensitive); each list is indexed by the action index
// (action number times 8 plus direction).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/singleton.h"

class CSpriteDataInfoMgr : public CSingleton<CSpriteDataInfoMgr> {
public:
    virtual ~CSpriteDataInfoMgr() = default;

    // Fills both tables from the built-in rows; false only when memory runs
    // out while building.
    bool Init();

    // 0 when the name is absent or the index lies beyond its list: the caller
    // then uses the action file's own value.
    int32_t GetFrameCount(const std::string& actionFile, int32_t actionIndex) const;
    float GetFrameDelay(const std::string& actionFile, int32_t actionIndex) const;

    // One row of a builder; when a name repeats, the first row stays.
    void InsertFrameCounts(const std::string& actionFile, std::vector<int32_t> counts);
    void InsertFrameDelays(const std::string& actionFile, std::vector<float> delays);

    // The builders over the built-in rows (src/tables/).
    void BuildFrameCountTable();
    void BuildFrameDelayTable();

    bool IsOk() const { return m_ok; }

    // The whole tables, read-only (the tables' own checks walk them).
    const std::map<std::string, std::vector<int32_t>>& FrameCountTable() const { return m_frameCounts; }
    const std::map<std::string, std::vector<float>>& FrameDelayTable() const { return m_frameDelays; }

private:
    friend class CSingleton<CSpriteDataInfoMgr>;
    CSpriteDataInfoMgr() { m_ok = true; }

    bool m_ok = false;
    std::map<std::string, std::vector<int32_t>> m_frameCounts;
    std::map<std::string, std::vector<float>> m_frameDelays;
};

inline CSpriteDataInfoMgr* InstanceCSpriteDataInfoMgr() { return CSpriteDataInfoMgr::Instance(); }
