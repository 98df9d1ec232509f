// The sample server's portals: the field's portal cell leads to the cove's
// arrival cell and the cove's portal back to the field's. The map change is
// sent once the player has had the time to walk onto the portal, whether
// the walk ends there or goes on past it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/bytewriter.h"
#include "support/sampleserver.h"

namespace sample {
namespace {

// The time a character of the sample's speed takes for a cell, and a
// little more, so that the walk is seen ending on the portal.
constexpr std::chrono::milliseconds kWalkPerCell{150};
constexpr std::chrono::milliseconds kWarpAfterArrival{300};

// A 0x0091: the map's attribute file name in 16 bytes and the arrival cell.
testsupport::Bytes MapChange(const char* map, int x, int y) {
    ByteWriter w;
    w.U16(0x0091).FixedString(std::string(map) + ".gat", 16).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
    return w.Take();
}

}  // namespace

void SampleServer::NoteWalkForWarp(Cell from, Cell to) {
    const Cell portal = onCove_ ? Cell{kCovePortalX, kCovePortalY} : Cell{kFieldPortalX, kFieldPortalY};
    // As a map server walks the path: a walk that steps on the portal cell
    // on its way, not only one that ends there, takes the player through,
    // and the player stops there. The path is taken as the client walks open
    // ground: diagonal steps first, then straight ones; a path that would
    // meet one of the pillars beside the portal goes around them instead.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const auto pillar = [&portal](const Cell& c) { return c.y == portal.y && std::abs(c.x - portal.x) == 1; };
    Cell at = from;
    int steps = 0;
    if (to == portal) {
        at = to;
        steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    }
    while (!(at == to)) {
        at = {at.x + sign(to.x - at.x), at.y + sign(to.y - at.y)};
        ++steps;
        if (at == portal || pillar(at)) break;
    }
    if (!(at == portal)) {
        warpDue_.reset();  // walked elsewhere before reaching the portal
        return;
    }
    player_ = portal;
    warpDue_ = std::chrono::steady_clock::now() + kWalkPerCell * steps + kWarpAfterArrival;
    warpNew_ = true;
}

testsupport::Bytes SampleServer::TakeWarp() {
    warpDue_.reset();
    onCove_ = !onCove_;
    inMap_ = false;  // until the client has loaded the other map
    player_ = onCove_ ? Cell{kCoveArrivalX, kCoveArrivalY} : Cell{kFieldArrivalX, kFieldArrivalY};
    // The player's session stands there too (a fight measures from it).
    if (const auto session = mapSessions_.find(MapClientOf(kAccountId)); session != mapSessions_.end())
        session->second.cell = player_;
    Log(std::string("the player goes through the portal to ") + (onCove_ ? kCoveMapName : kMapName));
    return onCove_ ? MapChange(kCoveMapName, kCoveArrivalX, kCoveArrivalY)
                   : MapChange(kMapName, kFieldArrivalX, kFieldArrivalY);
}

bool SampleServer::OnCove() const {
    std::lock_guard lock(mutex_);
    return onCove_;
}

}  // namespace sample
