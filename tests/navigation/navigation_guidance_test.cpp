// Route guidance in the running game mode on the packet handler bench:
// guidance started by the chat commands and the server, followed across the
// map change to the target, and the guidance's results and replay records.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "actor/playermsgid.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "platform/path.h"
#include "support/handlerbench.h"
#include "support/navibench.h"
#include "support/image_writer.h"
#include "support/navidata.h"
#include "support/recording_renderer.h"
#include "support/replay_writer.h"
#include "support/worldfiles.h"
#include "ui/windows/uivessadetailquestinfownd.h"

namespace {

using testsupport::Bytes;

using testsupport::NaviBench;

TEST_F(NaviBench, TypedGuidanceLeadsThroughTheLinkToTheCell) {
    CNaviMgr& navi = InstanceCNaviMgr();
    Type("/navi second 30/30");
    EXPECT_EQ(navi.m_guidanceState, 2);
    ASSERT_EQ(navi.GetRouteNodeCount(), 1u);
    EXPECT_STREQ(navi.GetRouteNode(0)->GetName(), "east gate");
    EXPECT_EQ(navi.GetRouteIndex(), 0);
    EXPECT_TRUE(Said("[navi] M2308")) << "the next waypoint";
    EXPECT_TRUE(Said("M2320")) << "a plain link is walked onto";
    EXPECT_TRUE(navi.m_routeOptionA && navi.m_routeOptionC && !navi.m_routeOptionB);
    EXPECT_TRUE(windows_.made.empty() || std::count(windows_.made.begin(), windows_.made.end(), 203) == 0)
        << "the command keeps the window closed";
    // The arrows lie on the path to the link.
    ASSERT_FALSE(navi.m_guidancePath.cells.empty());
    EXPECT_EQ(navi.m_guidancePath.cells.back().x, 70);
    EXPECT_EQ(navi.m_guidancePath.cells.back().y, 41);
    EXPECT_FALSE(DrawArrows().empty());
    EXPECT_FALSE(navi.m_pathScreenPoints.empty());

    // Through the link: the server moves the player to the second map, the
    // game mode enters it, and the trail leads on to the target.
    Feed(ByteWriter().U16(0x0091).FixedString("second.gat", 16).I16(10).I16(10).Take());
    ASSERT_EQ(data_->m_mapName, "second");
    mode_.OnExit();
    mode_.OnInit("second.rsw");
    EXPECT_TRUE(Said("[navi] M2313")) << "on foot to the cell";
    EXPECT_TRUE(navi.IsOnFinalLeg());
    EXPECT_EQ(navi.GetRouteNodeCount(), 0u);
    ASSERT_FALSE(navi.m_guidancePath.cells.empty());
    EXPECT_EQ(navi.m_guidancePath.cells.back().x, 30);
    EXPECT_EQ(navi.m_guidancePath.cells.back().y, 30);
    EXPECT_FALSE(DrawArrows().empty());

    // Six cells away is not there yet; five is.
    WalkTo(24, 30);
    EXPECT_EQ(navi.m_guidanceState, 2);
    EXPECT_FALSE(Said("M2309"));
    WalkTo(25, 25);
    EXPECT_TRUE(Said("M2309"));
    EXPECT_EQ(navi.m_guidanceState, 0) << "guided without the window";
    EXPECT_FALSE(navi.m_pathMarkerFlag);
    EXPECT_TRUE(DrawArrows().empty());
}

TEST_F(NaviBench, TheServerStartsTheSameGuidance) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // Kind 0, options "101" (A and C), the window open, the cell 30/30.
    Feed(ByteWriter().U16(0x08E2).U8(0).U8(101).U8(0).FixedString("second", 16).I16(30).I16(30).I16(0).Take());
    EXPECT_EQ(navi.m_guidanceState, 2);
    ASSERT_EQ(navi.GetRouteNodeCount(), 1u);
    EXPECT_TRUE(navi.m_routeOptionA && navi.m_routeOptionC && !navi.m_routeOptionB);
    EXPECT_EQ(navi.m_windowPage, 1);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 203), 1);
    // The flag packet 0x096B leaves the link direction as it was.
    navi.m_linkDirection = 2;
    for (uint8_t value : {1, 7, 0}) {
        Feed(ByteWriter().U16(0x096B).U8(value).U8(0).Take());
        EXPECT_EQ(navi.m_linkDirection, 2) << int{value};
    }
    navi.m_linkDirection = 0;
    // The return to character selection forgets it all.
    Feed(ByteWriter().U16(0x00B3).U8(0).Take());
    EXPECT_EQ(navi.m_guidanceState, 0);
    EXPECT_EQ(navi.GetRouteNodeCount(), 0u);
    EXPECT_EQ(navi.GetRouteTargetMap(), nullptr);
}

TEST_F(NaviBench, AQuestsNpcPictureGuidesToItsCellWithTheWindowOpen) {
    CNaviMgr& navi = InstanceCNaviMgr();
    UINpcSprWnd picture;
    picture.SetNaviTarget("second", 30, 30);
    picture.OnLBtnUp(2, 2);
    EXPECT_EQ(navi.m_guidanceState, 2);
    const CNavi_SearchResult target = navi.GetGuidanceTarget();
    EXPECT_EQ(target.kind, CNavi_SearchResult::KIND_CELL);
    ASSERT_NE(target.map, nullptr);
    EXPECT_EQ(target.map->Name(), "second");
    ASSERT_EQ(navi.GetRouteNodeCount(), 1u);
    EXPECT_STREQ(navi.GetRouteNode(0)->GetName(), "east gate");
    EXPECT_TRUE(navi.m_routeOptionA && navi.m_routeOptionC && !navi.m_routeOptionB) << "options 5";
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), 203), 1) << "not hidden: the window opens";
}

TEST_F(NaviBench, GuidanceResults) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // One cell from the player (40, 41): already there.
    Type("/navi small 41/42");
    EXPECT_TRUE(Said("[navi] M2314"));
    EXPECT_NE(navi.m_guidanceState, 2);
    // A cell the command cannot read.
    Type("/navi second 30/501");
    EXPECT_TRUE(Said("[navi] M2294"));
    // A monster the map does not have; then the one it has, on the player's map.
    EXPECT_FALSE(navi.StartNavigation("small", 3, 0, 1, 0, 0, 999));
    EXPECT_TRUE(Said("[navi] M2300"));
    EXPECT_TRUE(navi.StartNavigation("small", 3, 0, 1, 0, 0, 1011));
    EXPECT_TRUE(Said("[navi] M2311")) << "the monster's map is reached at once";
    // A whole map elsewhere goes by the route; the second command's options
    // are a/b/c for B, A and C.
    Type("/navi2 second 30/30 1/0/1");
    EXPECT_TRUE(navi.m_routeOptionB && !navi.m_routeOptionA && navi.m_routeOptionC);
    EXPECT_TRUE(Said("[navi] M2307")) << "the scroll comes first";
    EXPECT_EQ(navi.GetRouteIndex(), 0);
    ASSERT_NE(navi.GetRouteNode(0), nullptr);
    EXPECT_TRUE(navi.GetRouteNode(0)->IsScroll());
    EXPECT_FALSE(navi.m_pathMarkerFlag) << "a scroll has no path";

    // The result texts: 9 and 10 are crossed, an unknown code has none.
    windows_.chatLines.clear();
    navi.ShowResultMsg(9, 1);
    navi.ShowResultMsg(10, 1);
    navi.ShowResultMsg(12, 1);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{"[navi] M2313", "[navi] M2312", "[navi] NoMsg."}));
    windows_.boxTexts.clear();
    navi.ShowResultMsg(-96, 2);
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M2298"}));
}

TEST_F(NaviBench, TheGuidanceTargetAsText) {
    CNaviMgr& navi = InstanceCNaviMgr();
    char buffer[32];
    EXPECT_FALSE(navi.FormatGuidanceTarget(buffer, sizeof buffer)) << "no target";
    Type("/navi second 30/30");
    ASSERT_TRUE(navi.FormatGuidanceTarget(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "second 30 30");
    char small[8];
    ASSERT_TRUE(navi.FormatGuidanceTarget(small, sizeof small));
    EXPECT_STREQ(small, "seco...");
    EXPECT_EQ(navi.GetTargetTitle(), "[M3585] -> second 30 30");
    EXPECT_EQ(navi.GetTargetShortText(), ">.second 30 30");
    EXPECT_EQ(navi.GetWaypointText(), "small 70 41...");
    EXPECT_EQ(navi.GetWaypointMapTitle(), "Small Field");

    bool a = false, b = true, c = false;
    EXPECT_TRUE(CNaviMgr::ParseRouteOptions("1/0/1", a, b, c));
    EXPECT_TRUE(a && !b && c);
    for (const char* refused : {"1/2/0", "1//0", "1/0", "", "1/0/"}) {
        a = b = c = true;
        EXPECT_FALSE(CNaviMgr::ParseRouteOptions(refused, a, b, c)) << refused;
        EXPECT_TRUE(a && b && c) << "untouched";
    }
}

TEST_F(NaviBench, ARecordingKeepsTheStartsAsPseudoPackets) {
    CNaviMgr& navi = InstanceCNaviMgr();
    CReplayMgr& replay = *InstanceCReplayMgr();
    replay.ClearRecords();
    replay.SetPlayState(CReplayMgr::STATE_RECORDING);
    Type("/navi second 30/30");
    ASSERT_TRUE(navi.StartNavigationToPos("second", 1000, 0));
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    ASSERT_EQ(replay.GetRecords().size(), 2u);
    const std::vector<uint8_t>& start = replay.GetRecords()[0].bytes;
    ByteWriter expected;
    expected.U16(0x08AE).U16(910).U16(54).FixedString("second", 30).I32(0).U8(5).U8(1).I32(30).I32(30).I32(1002);
    EXPECT_EQ(start, expected.Data());
    ByteWriter toPos;
    toPos.U16(0x08AE).U16(912).U16(44).FixedString("second", 30).I32(1000).I32(0);
    EXPECT_EQ(replay.GetRecords()[1].bytes, toPos.Data());
    EXPECT_EQ(navi.m_selectedTarget.kind, 1);
    EXPECT_EQ(navi.m_selectedTarget.label, "second");

    // Played back, the records start the same guidance.
    navi.Reset(true);
    ReplayPlaybackFlag = true;
    mode_.DispatchPacket(0x08AE, start);
    ReplayPlaybackFlag = false;
    EXPECT_EQ(navi.m_guidanceState, 2);
    EXPECT_EQ(navi.GetRouteNodeCount(), 1u);
}

TEST_F(NaviBench, ThePreviewShowsTheTargetsPicture) {
    CNaviMgr& navi = InstanceCNaviMgr();
    // A map of another code than the plain ones: the inside picture.
    ASSERT_TRUE(navi.StartNavigationToPos("inside", 1000, 0));
    ASSERT_NE(navi.m_previewPicture, nullptr);
    EXPECT_NE(navi.m_previewPicture->m_name.find("Interior.bmp"), std::string::npos) << navi.m_previewPicture->m_name;
    std::string title;
    for (const NaviTextLine& line : navi.m_previewTextLines) title += line.text;
    EXPECT_EQ(title, "[Inside Hall]");
    // A warp scroll first on the route: the scroll's picture and no marker.
    Type("/navi2 second 30/30 1/0/1");
    ASSERT_EQ(navi.m_selectedTarget.kind, CNavi_SearchResult::KIND_WAYPOINT);
    ASSERT_NE(navi.m_previewPicture, nullptr);
    // "불의주문서.bmp"
    EXPECT_NE(navi.m_previewPicture->m_name.find("\xba\xd2\xc0\xc7\xc1\xd6\xb9\xae\xbc\xad.bmp"), std::string::npos)
        << navi.m_previewPicture->m_name;
    EXPECT_EQ(navi.m_previewMarkerX, -1);
    EXPECT_EQ(navi.m_previewMarkerY, -1);

    // Maps in a square: scaled by their longer side and centred along the
    // shorter one; a side of 0 is still a side, only a map of no size has no place.
    const struct {
        int32_t w, h, size;
        float scale;
        int32_t offsetX, offsetY;
    } fits[] = {{200, 100, 100, 0.5f, 0, 25}, {100, 200, 100, 0.5f, 25, 0}, {80, 80, 160, 2.0f, 0, 0},
                {200, 0, 100, 0.5f, 0, 50},   {0, 200, 100, 0.5f, 50, 0},   {0, 0, 100, 0.0f, 0, 0}};
    for (const auto& f : fits) {
        int32_t offsetX = -1, offsetY = -1;
        EXPECT_FLOAT_EQ(CNaviMgr::FitMapToSquare(offsetX, offsetY, f.w, f.h, f.size), f.scale) << f.w << "x" << f.h;
        EXPECT_EQ(offsetX, f.offsetX) << f.w << "x" << f.h;
        EXPECT_EQ(offsetY, f.offsetY) << f.w << "x" << f.h;
    }
    const CNavi_Map wide(0, "wide", "", 200, 100, 5001);
    EXPECT_EQ(CNaviMgr::MapCellToImagePos(&wide, 0, 0, 100), std::pair(0, 75));
    EXPECT_EQ(CNaviMgr::MapCellToImagePos(&wide, 200, 100, 100), std::pair(100, 25));
    EXPECT_EQ(CNaviMgr::MapCellToImagePos(nullptr, 1, 1, 100), std::pair(-1, -1));

    // Titles are bracketed and cut into lines of 11 characters.
    const struct {
        size_t length;
        std::vector<size_t> lines;
    } titles[] = {{30, {11, 11, 10}}, {22, {11, 11, 2}}, {3, {5}}};
    for (const auto& title : titles) {
        navi.ClearTextLines();
        const auto count = navi.AddWrappedTextLines(2, 141, 46, std::string(title.length, 'n'));
        ASSERT_EQ(static_cast<size_t>(count), title.lines.size()) << title.length;
        for (size_t k = 0; k < title.lines.size(); ++k) {
            EXPECT_EQ(navi.m_previewTextLines[k].text.size(), title.lines[k]) << title.length << " line " << k;
            EXPECT_EQ(navi.m_previewTextLines[k].y, 46 + 14 * static_cast<int32_t>(k));
        }
        EXPECT_EQ(navi.m_previewTextLines.front().text[0], '[');
        EXPECT_EQ(navi.m_previewTextLines.back().text.back(), ']');
    }
}

TEST_F(NaviBench, AReplayStartsWithTheGuidanceItWasRecordedWith) {
    CNaviMgr& navi = InstanceCNaviMgr();
    Type("/navi second 30/30");
    ASSERT_EQ(navi.m_guidanceState, 2);
    ASSERT_EQ(navi.m_selectedTarget.kind, CNavi_SearchResult::KIND_WAYPOINT);
    navi.m_linkDirection = 2;
    const std::vector<uint8_t> state = navi.WriteState();
    // The selected waypoint travels as its kind alone.
    EXPECT_EQ(CNaviMgr::WriteTargetRecord(navi.m_selectedTarget), ByteWriter().I32(6).Take());
    const CNavi_SearchResult waypoint = navi.ReadTargetRecord(ByteWriter().I32(6).Take());
    EXPECT_EQ(waypoint.kind, 6);
    EXPECT_FALSE(waypoint.HasObject());

    // The state as chunk 23 of a replay file, played back: the game mode's
    // entry restores it.
    ReplayFileContent file;
    file.info = ReplayInfo(0, "Hero", "small", 1);
    file.chunks[replay::kNavigationChunk] = state;
    const std::vector<uint8_t> fileBytes = WriteReplayFile(file);
    dir_.Write("Replay/navi.qrf", std::string(fileBytes.begin(), fileBytes.end()));
    CReplayMgr& replay = *InstanceCReplayMgr();
    ASSERT_TRUE(replay.OpenForReading("Replay/navi.qrf"));
    navi.Reset(true);
    navi.m_routeOptionA = navi.m_routeOptionC = false;
    navi.m_linkDirection = 0;
    windows_.chatLines.clear();
    mode_.OnExit();
    replay.SetPlayState(CReplayMgr::STATE_PAUSED);
    mode_.OnInit("small.rsw");
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    replay.CloseFile();
    EXPECT_TRUE(navi.m_routeOptionA && !navi.m_routeOptionB && navi.m_routeOptionC);
    EXPECT_EQ(navi.m_linkDirection, 2);
    EXPECT_EQ(navi.m_guidanceState, 2);
    ASSERT_EQ(navi.GetRouteNodeCount(), 1u);
    EXPECT_STREQ(navi.GetRouteNode(0)->GetName(), "east gate");
    EXPECT_EQ(navi.GetGuidanceTarget().kind, CNavi_SearchResult::KIND_CELL);
    EXPECT_EQ(navi.GetRouteTargetCell(), std::pair(30, 30)) << "the target's cell, not the link's";
    EXPECT_TRUE(Said("[navi] M2308")) << "the guidance goes on to the waypoint";
    EXPECT_EQ(navi.WriteState(), state);

    // A record of another first tag resets and reads nothing.
    std::vector<uint8_t> wrong = state;
    wrong[0] ^= 1;
    EXPECT_EQ(navi.ReadState(wrong), -1);
    EXPECT_EQ(navi.m_guidanceState, 0);
    EXPECT_EQ(navi.ReadState({}), -1);
    // Cut anywhere, or with a length beyond the bytes, the record is read
    // up to the damage.
    for (size_t cut = 0; cut < state.size(); ++cut) {
        const int32_t read = navi.ReadState(std::span(state).first(cut));
        EXPECT_LE(read, static_cast<int32_t>(cut)) << cut;
    }
    // The path's ends take the running world's ground even without a guidance target.
    {
        ByteWriter ends;
        ends.U16(8000).U32(0).U16(8021).U32(16).I32(40).I32(40).I32(45).I32(45).U16(8001).U32(0);
        EXPECT_EQ(navi.ReadState(ends.Data()), 34);
        EXPECT_NE(navi.m_groundDrawer, nullptr);
        EXPECT_FALSE(navi.GetGuidanceTarget().HasObject());
    }
    std::vector<uint8_t> huge = state;
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;  // the first option's length
    EXPECT_EQ(navi.ReadState(huge), 6);
}

}  // namespace
