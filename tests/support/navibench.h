#pragma once
// Route guidance in the running game mode on the packet handler bench: the
// map "small" the player stands on and a map "second" joined to it by a warp
// link, an inside map, a monster "Hopper" on the first map and a warp scroll
// to the second; the navigation data read from its scripts; message texts
// "M<id>" but the few the guidance formats; the arrows, marker and preview
// pictures on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "base/luabridge.h"
#include "support/handlerbench.h"

namespace testsupport {

struct NaviData;

// "유저인터페이스" as the folder is named on disk.
extern const std::string kUiFolderOnDisk;

class NaviBench : public HandlerBench {
protected:
    void SetUp() override;
    void TearDown() override;

    // The player types a chat command: the chat window's parsing, then the
    // game mode runs it.
    void Type(const std::string& line);
    // The cells the camera lays arrows on this frame.
    std::vector<std::string> DrawArrows();
    void WalkTo(int32_t x, int32_t y);
    bool Said(const std::string& line) const;
    // Rows a fixture adds to the navigation data before it is read.
    virtual void AddNaviData(NaviData& data) {}

    CLuaBridge lua_;
};

}  // namespace testsupport
