/*
 * Sets up a small world for route guidance and drives it as a player would. SetUp() writes the
 * files, refreshes the path cache and the message table, then runs the navigation rows as a Lua
 * script and has the navigation manager load them. The helpers send chat commands and walks into
 * the game, and read back chat lines and the textures drawn. The manager, the replay records and
 * the message table outlive a test, so TearDown() resets them.
 */
#include "support/navibench.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "actor/playermsgid.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "support/image_writer.h"
#include "support/navidata.h"
#include "support/recording_renderer.h"
#include "support/worldfiles.h"

namespace testsupport {

const std::string kUiFolderOnDisk = "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";

void NaviBench::SetUp() {
    HandlerBench::SetUp();
    // A fatal failure in the base SetUp() returns only from that function, so it has to be checked
    // here before its members are used.
    if (HasFatalFailure()) return;
    // Message texts "M<id>"; the result line and the link lines format their texts.
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        // A plain "M2315" has no place for an argument, so a test could not see which value was
        // put in.
        if (id == 2315) text = "[navi] %s";
        if (id == 2316) text = "take %s";
    if (id == 3210) text = "%d found";
        table += text + "#\r\n";
    }
    dir_.Write("data/msgStringTable.txt", table);
    // The second map: its world, ground and attributes.
    RswFixture rsw;
    rsw.minor = 0;
    rsw.attrFile = "second.gat";
    // The writers give byte vectors and Write() is handed a string; building it from the range
    // keeps zero bytes.
    const auto bytes = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
    dir_.Write("data/second.rsw", bytes(rsw.Build()));
    dir_.Write("data/second.gat", bytes(GatFixture::Flat(80, 80).Build()));
    // The arrows and the target marker.
    const std::string arrow = bytes(WriteTga(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu), 32, false));
    // All arrows share one picture, since DrawArrows() tells them apart by texture name and not by
    // pixels.
    for (int d = 0; d < 8; ++d)
        dir_.Write("data/texture/" + kUiFolderOnDisk + "/navigation_interface3/navi_grid1_" + std::to_string(d) +
                       ".tga",
                   arrow);
    for (int f = 1; f <= 4; ++f)
        dir_.Write("data/texture/" + kUiFolderOnDisk + "/navigation_interface3/location" + std::to_string(f) + ".tga",
                   arrow);
    // The preview's pictures: an inside map's and a warp scroll's.
    const std::string picture = bytes(WriteBmp24(2, 2, std::vector<uint32_t>(4, 0xFF808080u)));
    dir_.Write("data/texture/" + kUiFolderOnDisk + "/navigation_interface/Interior.bmp", picture);
    // "불의주문서.bmp"
    dir_.Write("data/texture/" + kUiFolderOnDisk +
                   "/collection/\xEB\xB6\x88\xEC\x9D\x98\xEC\xA3\xBC\xEB\xAC\xB8\xEC\x84\x9C.bmp",
               picture);
    // Has to follow the writes above, so that lookups cached earlier do not hide the new files.
    platform::ClearPathCache();
    LoadMsgStringTable();

    NaviData data;
    // The 80 by 80 cells of "second" agree with the attribute file written above.
    data.maps = {{"small", "Small Field", 5001, 80, 80},
                 {"second", "Second Field", 5001, 80, 80},
                 {"inside", "Inside Hall", 5002, 40, 40}};
    data.links = {{"small", 1, 200, 0, "east gate", "", 70, 41, "second", 10, 10}};
    // Two numbers packed in one: 2 in the upper 16 bits and 1011 in the lower, 132083 in all.
    data.mobs = {{"small", 9, 300, (2 << 16) | 1011, "Hopper", "hopper", 5, 0}};
    data.scrolls = {{"Second Scroll", 501, 0, "second", 28, 28, {}}};
    // The hook runs before Script(), so a derived fixture can change the rows above as well as add
    // its own.
    AddNaviData(data);
    lua_.Init();
    // On a script error this leaves SetUp(), so the manager is not loaded from missing tables.
    ASSERT_EQ(luaL_dostring(lua_.GetState(), data.Script().c_str()), 0);
    InstanceCNaviMgr().LoadLuaData(lua_);
    // Drops lines printed during the setup, so that Said() finds only what the test caused.
    windows_.chatLines.clear();
}

void NaviBench::TearDown() {
    DestroyCNaviMgr();
    InstanceCReplayMgr()->ClearRecords();
    HandlerBench::TearDown();
    platform::ClearPathCache();
    LoadMsgStringTable();
}

void NaviBench::Type(const std::string& line) {
    int32_t kind = 0;
    std::string first, second, third;
    data_->ProcessChatCommand(line.c_str(), kind, first, second, third);
    // The strings are passed as addresses of locals, so they are good only until this call
    // returns.
    mode_.SendMsg(42, kind, reinterpret_cast<intptr_t>(first.c_str()), reinterpret_cast<intptr_t>(second.c_str()),
                  reinterpret_cast<intptr_t>(third.c_str()));
}

std::vector<std::string> NaviBench::DrawArrows() {
    ScopedRecordingRenderer renderer(640, 480);
    mode_.m_view->OnProcess();
    std::vector<std::string> arrows;
    // Goes through the render lists up to and including SpriteSecond, so the names come out by
    // list first and by place in the list second. Untextured primitives are skipped.
    for (int list = 0; list <= static_cast<int>(RenderList::SpriteSecond); ++list)
        for (const KeyedPrim& keyed : renderer->GetList(static_cast<RenderList>(list)))
            if (keyed.prim->texture && keyed.prim->texture->m_name.find("navi_grid") != std::string::npos)
                arrows.push_back(keyed.prim->texture->m_name);
    return arrows;
}

// The path starts at the cell the player is on at the time of the call, so the caller gives only
// the target. The record is a local passed by address and is gone after the call.
void NaviBench::WalkTo(int32_t x, int32_t y) {
    CPlayer* player = World().m_player;
    int32_t cx = 0, cy = 0;
    CellOf(*player, cx, cy);
    WalkPathRecord record;
    record.sourceX = cx;
    record.sourceY = cy;
    record.sourceSubX = record.sourceSubY = 8;
    record.destX = x;
    record.destY = y;
    player->SendMsg(nullptr, PLAYER_MSG_LOCAL_PATH, reinterpret_cast<intptr_t>(&record));
}

// The whole line must match, and lines gathered since SetUp() all count.
bool NaviBench::Said(const std::string& line) const {
    return std::find(windows_.chatLines.begin(), windows_.chatLines.end(), line) != windows_.chatLines.end();
}

}  // namespace testsupport
