// The clan information window on the handler bench: the clan packet fills
// the clan manager and refreshes the real window, whose texts, relations,
// map lookup, emblem, illustration and placement follow the manager and the
// window manager's record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/claninfomgr.h"
#include "support/handlerbench.h"
#include "support/recording_drawing.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_picture.h"
#include "ui/controls/controlservices.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiclanwnd.h"

namespace {

using testsupport::Bytes;
using Line = UIClanInfoManageWnd::Line;

// "유저인터페이스" as the folder is named on disk.
constexpr const char* kClanTestUiFolder =
    "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";

// Builds the clan packet by hand. The fixed part takes 74 bytes: 8 for header, length and clan id,
// 24 + 24 + 16 for the names and the map, 2 for the counts. Each allied or hostile clan adds 24,
// so five allies and one foe give 74 + 144 = 218.
Bytes ClanInfoPacket(uint32_t clanId, const std::string& name, const std::string& map,
                     const std::vector<std::string>& allies, const std::vector<std::string>& foes) {
    ByteWriter body;
    body.U16(0x098A).U16(0).U32(clanId).FixedString(name, 24).FixedString("Corwen", 24).FixedString(map, 16);
    // Both counts stand ahead of the names, and the names follow as one run, allies first. The
    // counts alone tell a reader where the allies end, so the loop below has to keep this order.
    body.U8(static_cast<uint8_t>(allies.size())).U8(static_cast<uint8_t>(foes.size()));
    for (const auto* list : {&allies, &foes})
        for (const std::string& other : *list) body.FixedString(other, 24);
    Bytes packet = body.Take();
    // The length is known only once the body is complete, so the zero written after the packet id
    // is overwritten here, low byte first. 218 becomes 0xDA, 0x00.
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

class ClanWindowTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        // Remembers whether this fixture made the manager. An instance that already existed is
        // left alone here and in TearDown, and the flag stays false if the creation fails.
        madeClan_ = !InstanceCClanInfoMgr() && CClanInfoMgr::CreateInstance();
        RegisterClanWindow();
        windows_.realIds.insert(UIClanInfoManageWnd::kWindowId);
    }
    void TearDown() override {
        // The window goes before the manager, because its texts are read from the manager.
        // Deletion takes two steps: DeleteWindow asks for it and ProcessPostDeletes carries it
        // out.
        windows_.DeleteWindow(UIClanInfoManageWnd::kWindowId);
        windows_.ProcessPostDeletes();
        if (madeClan_) CClanInfoMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    // Looks the window up anew on each call, so a test can't hold on to a deleted one. The result
    // is null when no window is open and also when the window under this id is of another class.
    UIClanInfoManageWnd* Clan() {
        return dynamic_cast<UIClanInfoManageWnd*>(windows_.GetWindow(UIClanInfoManageWnd::kWindowId));
    }
    void WritePicture(const std::string& name) {
        // The picture's content doesn't matter to the tests; what counts is which file name exists
        // in the clan_system folder.
        sample::SamplePicture picture(24, 24, 0xFF3060C0u);
        dir_.Write(std::string("data/texture/") + kClanTestUiFolder + "/clan_system/" + name, picture.Bmp());
    }

    ScopedRecordingRenderer renderer_{1024, 768};
    bool madeClan_ = false;
};

// Walks one window through four states in a fixed order: no clan, clan 3 with relations, clan 5
// without an emblem file, and the clan left. Later steps rely on what the earlier packets put into
// the manager.
TEST_F(ClanWindowTest, TheClanPacketFillsTheWindowsTextsAndRelations) {
    windows_.MakeWindow(UIClanInfoManageWnd::kWindowId);
    ASSERT_NE(Clan(), nullptr);
    int32_t x = 0;
    // The call hands back the path and also writes the horizontal position through the pointer.
    EXPECT_EQ(Clan()->IllustrationPath(&x), controls::UIPath("illust\\\xc6\xea_voz.bmp"));
    EXPECT_EQ(x, 50) << "without a clan the stand-in stands further right";
    EXPECT_EQ(Clan()->TextLines()[0], (Line{8, 49, FormatMsg("%s : %s", MsgStr(2357), "")}));

    // Emblems 01 and 03 are the ones written here. Clan 3 therefore finds its own file, while clan
    // 5 further down has none and falls back to 01.
    WritePicture("clan_emblem01.bmp");
    WritePicture("clan_emblem03.bmp");
    Feed(ClanInfoPacket(3, "Ashen Vale", "ashvale.gat", {"Brightwater", "Ironmoor", "Saltmere", "Duskhollow", "Fenreach"},
                        {"Greyspire"}));
    CClanInfoMgr* clan = InstanceCClanInfoMgr();
    // The packet built above has no member count, so the test sets it in the manager directly.
    // TextLines is called afterwards and without another refresh, which shows that it reads the
    // manager at the time of the call.
    clan->m_memberCount1 = 7;
    const std::vector<Line> lines = Clan()->TextLines();
    // Nine fixed lines come first, then the allies, then the foes. Five allies were sent and three
    // are shown, so the foe lands at index 9 + 3 = 12. With fewer allies it would move up.
    ASSERT_EQ(lines.size(), 9u + 3u + 1u) << "at most three of each kind";
    EXPECT_EQ(lines[0].text, FormatMsg("%s : %s", MsgStr(2357), "Ashen Vale"));
    EXPECT_EQ(lines[2].text, FormatMsg("%s : %s", MsgStr(2362), "Corwen"));
    // The number is padded on the left to four characters, so the expected text has three spaces
    // before the 7.
    EXPECT_EQ(lines[4], (Line{138, 97, "   7"}));
    EXPECT_EQ(lines[9], (Line{204, 157, "Brightwater"}));
    // Relations are 16 pixels apart: the third ally stands at 157 + 2 * 16 = 189. The foes start
    // from their own height, 231, however many allies there are.
    EXPECT_EQ(lines[11], (Line{204, 189, "Saltmere"}));
    EXPECT_EQ(lines[12], (Line{204, 231, "Greyspire"}));
    // Compares the window's emblem with a fresh load of the same path, which relies on both loads
    // giving back the same bitmap.
    EXPECT_EQ(Clan()->GetEmblem(), controls::LoadUIBitmap(controls::UIPath("clan_system\\clan_emblem03.bmp")))
        << "the emblem of clan 3 is emblem 03";
    Clan()->IllustrationPath(&x);
    // x still held 50 from the call without a clan, so 8 proves that it was written again.
    EXPECT_EQ(x, 8);

    // A clan without an emblem of its own shows the first.
    Feed(ClanInfoPacket(5, "Ashen Vale", "ashvale", {}, {}));
    EXPECT_EQ(Clan()->GetEmblem(), controls::LoadUIBitmap(controls::UIPath("clan_system\\clan_emblem01.bmp")));

    // Leaving the clan empties the texts.
    Feed(ByteWriter().U16(0x0989).Take());
    // The nine fixed lines remain with their captions. Clan 5 had no relations either, so it is
    // the empty name in the next check that shows the clan is gone.
    EXPECT_EQ(Clan()->TextLines().size(), 9u);
    EXPECT_EQ(Clan()->TextLines()[0].text, FormatMsg("%s : %s", MsgStr(2357), ""));

    // The close button's command is sent straight to the window. The lookup already misses it
    // afterwards, before any pending deletes are processed.
    Clan()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(Clan(), nullptr);
}

// The first ".gat" that has something in front of it becomes ".rsw". It needn't be at the end:
// "a.gat.gat" turns into "a.rsw.gat". A name that starts with ".gat", has none or is empty comes
// back unchanged.
TEST_F(ClanWindowTest, TheMapIsLookedUpByItsWorldFile) {
    struct Case {
        const char* map;
        const char* lookedUp;
    };
    for (const Case& c : {Case{"ashvale.gat", "ashvale.rsw"}, Case{"ashvale", "ashvale"}, Case{".gat", ".gat"},
                          Case{"a.gat.gat", "a.rsw.gat"}, Case{"", ""}})
        EXPECT_EQ(UIClanInfoManageWnd::MapLookupName(c.map), c.lookedUp) << c.map;
}

TEST_F(ClanWindowTest, APlacementOffTheScreenIsReset) {
    // The screen size is set before the window is made, as the placement is checked against it on
    // creation.
    windows_.SetScreenSize(800, 600);
    LayoutRecord* record = windows_.GetLayouts().ForWindow(UIClanInfoManageWnd::kWindowId);
    ASSERT_NE(record, nullptr);
    // 500 + 400 = 900 reaches past the 800 pixels of width, while 40 + 317 = 357 fits the height.
    // One bad direction is enough to reset both coordinates to (0, 34); the size is kept.
    record->X() = 500, record->Y() = 40, record->W() = 400, record->H() = 317;
    windows_.MakeWindow(UIClanInfoManageWnd::kWindowId);
    ASSERT_NE(Clan(), nullptr);
    // The reset shows in the record itself as well as in the window, so the bad placement isn't
    // kept for the next opening.
    EXPECT_EQ((std::vector<int32_t>{record->X(), record->Y(), record->W(), record->H()}),
              (std::vector<int32_t>{0, 34, 400, 317}));
    EXPECT_EQ(Clan()->GetX(), 0);
    EXPECT_EQ(Clan()->GetY(), 34);
    // A valid record is kept and written back when the window goes.
    Clan()->Move(120, 60);
    windows_.DeleteWindow(UIClanInfoManageWnd::kWindowId);
    // The record is read after the delete has been carried out. It belongs to the window manager's
    // layouts, so the pointer outlives the window.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(record->X(), 120);
    EXPECT_EQ(record->Y(), 60);
}

TEST_F(ClanWindowTest, TheOnlineNumberIsDrawnOverTheOnlineMarker) {
    sample::SamplePicture marker(24, 12, 0xFF30C060u);
    // The marker is written before the window is made, so the file is there whenever the window
    // loads it.
    dir_.Write(std::string("data/texture/") + kClanTestUiFolder + "/basic_interface/grp_online.bmp", marker.Bmp());
    windows_.MakeWindow(UIClanInfoManageWnd::kWindowId);
    ASSERT_NE(Clan(), nullptr);
    Feed(ClanInfoPacket(3, "Ashen Vale", "ashvale.gat", {}, {}));
    InstanceCClanInfoMgr()->m_memberCount1 = 7;
    RecordingDrawing drawing;
    // The recorder has to be attached before OnDraw. The positions in its call list are the
    // drawing order that the checks below compare.
    drawing.Attach(*Clan());
    Clan()->OnDraw();
    // Finds the first recorded call of a kind by the end of its text, because a picture is
    // recorded with its folder in front of the file name. Returns -1 when nothing matches.
    auto at = [&drawing](RecordingDrawing::Kind kind, const std::string& end) {
        for (size_t i = 0; i < drawing.calls.size(); ++i)
            if (drawing.calls[i].kind == kind && drawing.calls[i].text.ends_with(end)) return static_cast<int>(i);
        return -1;
    };
    // The match ends with the space after the colon, so it finds the caption drawn as a text of
    // its own, apart from the number.
    const int caption = at(RecordingDrawing::Kind::kText, FormatMsg("%s : ", MsgStr(2363)));
    const int picture = at(RecordingDrawing::Kind::kPicture, "grp_online.bmp");
    const int number = at(RecordingDrawing::Kind::kText, "   7");
    // These checks must come before the order is compared: a missing call gives -1, which would
    // count as drawn earlier than anything else.
    ASSERT_GE(caption, 0);
    ASSERT_GE(picture, 0);
    ASSERT_GE(number, 0);
    EXPECT_LT(caption, picture);
    EXPECT_LT(picture, number) << "the marker lies under the number beside it";
}

}  // namespace
