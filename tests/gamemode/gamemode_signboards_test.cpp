// The boards over map cells, end to end on the handler bench: the list read
// from the data script, the boards of the entered map standing on their cells
// with their windows, the windows following the camera, and a reload of the
// map leaving no window of the last boards behind.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "contents/signboard/signboardmgr.h"
#include "contents/signboard/signboardobjects.h"
#include "platform/path.h"
#include "resource/attr.h"
#include "support/data_script.h"
#include "support/font_fixture.h"
#include "support/handlerbench.h"
#include "support/image_writer.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "ui/controls/uistatic.h"

namespace {

// "유저인터페이스" as the folder is named on disk.
const std::string kUiOnDisk =
    "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";

// Built from the iterator range, so zero bytes in the image and sprite data survive on their way
// to dir_.Write.
std::string BoardText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Row 1 gives the defaults; the rows after it name the bench's map in
// several cases, one names another map. The fifth row leaves every text out.
const char* const kBoardScript = R"(
SignBoardList = {
  { "", 0, 0, 0, 0, "board.bmp", "Defaults", "0,0,255" },
  { "small", 30, 30, 3, 1, "board.bmp" },
  { "SMALL", 32, 30, 13, 3, "icon.bmp", "Inn of the Grey Heron", "255,0,0" },
  { "Small", 34, 30, 3, 2, "flag.bmp" },
  { "small", 36, 30, 3, 7 },
  { "small", 38, 30, 3, 3 },
  { "elsewhere", 30, 30, 3, 1, "board.bmp" },
}
function GetTableSizeForC(name) local t = rawget(_G, name) return type(t) == "table" and #t or 0 end
function GetSignBoardListTable(i)
  local r = SignBoardList[i]
  if r == nil then return nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
)";

// Writes the board images, the flag's sprite and action and the script anew for each test, with a
// new board manager. The list is not loaded here: a test calls LoadSignBoardList itself, and does
// so before LoadMap, which places the boards from the entries read.
class SignBoardTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal assertion in the base only returns from the base's SetUp, so without this check
        // the rest would run on a half-built bench.
        if (HasFatalFailure()) return;
        // The picture sizes matter: the tests expect the bitmap board's window to be 40 by 24 and
        // the signboard's to be 150 by 30.
        dir_.Write(kUiOnDisk + "board.bmp", BoardText(WriteBmp24(40, 24, std::vector<uint32_t>(40 * 24, 0xFF806040u))));
        dir_.Write(kUiOnDisk + "icon.bmp", BoardText(WriteBmp24(8, 8, std::vector<uint32_t>(64, 0xFF20A020u))));
        dir_.Write(kUiOnDisk + "signboard/bg_signboard.bmp",
                   BoardText(WriteBmp24(150, 30, std::vector<uint32_t>(150 * 30, 0xFFE0D8C0u))));
        // The flag: two motions of one action.
        SprPicture cloth;
        cloth.width = 4;
        cloth.height = 6;
        // 24 pixels, the 4 by 6 of the picture.
        cloth.argb.assign(24, 0xFFC02020u);
        SprFile spr;
        spr.argbPictures.push_back(cloth);
        ActClip clip;
        clip.sprIndex = 0;
        clip.sprType = 1;
        ActMotion motion;
        motion.clips.push_back(clip);
        ActFile act;
        act.actions.push_back({motion, motion});
        dir_.Write("data/sprite/flag.spr", BoardText(WriteSpr(spr)));
        dir_.Write("data/sprite/flag.act", BoardText(WriteAct(act)));
        // Comes after the writes, so that no lookup made before the files existed can hide them.
        platform::ClearPathCache();
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kBoardScript), "");
        // The manager reads its list once and then keeps it, so an instance left over from an
        // earlier test would go on serving that test's entries.
        CSignBoardMgr::DestroyInstance();
        ASSERT_TRUE(CSignBoardMgr::CreateInstance());
    }
    void TearDown() override {
        CSignBoardMgr::DestroyInstance();
        HandlerBench::TearDown();
    }

    // Gathers the world's objects of type T, derived types included, in list order. The pointers
    // are borrowed: they go stale once the world lets the objects go, so fetch them again after a
    // reset.
    template <typename T>
    std::vector<T*> Objects() {
        std::vector<T*> found;
        for (const auto& object : World().m_gameObjectList)
            if (auto* typed = dynamic_cast<T*>(object.get())) found.push_back(typed);
        return found;
    }
    // The height of the loaded map's ground at a cell. It reads the world's m_attr, so call it
    // only after LoadMap.
    float Ground(int32_t cellX, int32_t cellY) {
        float x = 0.0f, z = 0.0f;
        mode_.CellToWorld(cellX, cellY, x, z);
        return World().m_attr->GetHeight(x, z);
    }
    // Finds the first board at exactly this x, or null. The exact float comparison holds as long
    // as the board's x comes from the same cell conversion as CellX; pass a value from there, not
    // one worked out by hand.
    C3DCooRendering* BoardAt(float x) {
        for (C3DCooRendering* board : Objects<C3DCooRendering>())
            if (board->m_pos.x == x) return board;
        return nullptr;
    }
    // Row 30 is fixed because every board in the script stands in it; the column alone tells the
    // boards apart.
    float CellX(int32_t cellX) {
        float x = 0.0f, z = 0.0f;
        mode_.CellToWorld(cellX, 30, x, z);
        return x;
    }
};

TEST(SignBoardColour, CommaAndHashTextsAndTheirFallbacks) {
    struct Case {
        const char* text;
        SignBoardColor colour;
    };
    // Commas: a lone number gives black, a missing third part counts as 0, a fourth is ignored,
    // and a part that is no number ends the reading, so "7,x,9" loses its 9 too. 300 keeps its low
    // byte, 300 - 256 = 44. A hash wins over numbers before it, and of more than six digits the
    // last six count: 1234567890 gives 56, 78, 90.
    const Case cases[] = {
        {"255,0,0", {255, 0, 0}},   {"#00FF00", {0, 255, 0}},   {"12", {0, 0, 0}},
        {"", {0, 0, 0}},            {"1,2,3,4", {1, 2, 3}},     {"7,x,9", {7, 0, 9}},
        {"10,20", {10, 20, 0}},     {"5,6,7#0000FF", {0, 0, 255}}, {"#zz", {0, 0, 0}},
        {"300,0,0", {44, 0, 0}},    {"#1234567890", {0x56, 0x78, 0x90}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSignBoardColor(c.text), c.colour) << c.text;
}

TEST(SignBoardList, MapNamesAndImagePaths) {
    EXPECT_EQ(CSignBoardMgr::MapNameOfWorld("small.rsw"), "small");
    // The doubled extension goes completely, so cutting off just the last four characters would
    // fail here.
    EXPECT_EQ(CSignBoardMgr::MapNameOfWorld("a.rsw.rsw"), "a");
    EXPECT_EQ(CSignBoardMgr::MapNameOfWorld("small"), "small");
    // The same folder name as in kUiOnDisk but in another encoding, two bytes a syllable where the
    // disk name has three.
    const std::string ui = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba";  // "유저인터페이스"
    EXPECT_EQ(CSignBoardMgr::BoardImagePath("board.bmp"), ui + "\\board.bmp");
    // A path that already starts with the folder does not get it a second time.
    EXPECT_EQ(CSignBoardMgr::BoardImagePath(ui + "\\x\\board.bmp"), ui + "\\x\\board.bmp");
}

TEST_F(SignBoardTest, TheListSkipsRowOneTakesItsDefaultsAndMendsTheKind) {
    CSignBoardMgr& boards = *InstanceCSignBoardMgr();
    ASSERT_TRUE(boards.LoadSignBoardList());
    const std::vector<SignBoardEntry>& entries = boards.GetEntries();
    // Seven rows less row 1. The row for the other map is kept as well, so entries[n] is row n + 2
    // and the choice by map comes only when a map loads.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].mapName, "small");
    EXPECT_EQ(entries[0].heightOffset, 0);
    // The offset is the row's height less 3: 13 gives 10, and the 3 of the other rows gives 0.
    EXPECT_EQ(entries[1].heightOffset, 10);
    EXPECT_EQ(entries[1].caption, "Inn of the Grey Heron");
    EXPECT_EQ(entries[3].kind, SignBoardEntry::KIND_BITMAP) << "kind 7";
    EXPECT_EQ(entries[3].image, "board.bmp") << "row 1's image";
    // This row stops after its kind, so its caption and colour both come from row 1.
    EXPECT_EQ(entries[4].kind, SignBoardEntry::KIND_SIGNBOARD);
    EXPECT_EQ(entries[4].caption, "Defaults");
    EXPECT_EQ(entries[4].colour, "0,0,255");
    EXPECT_TRUE(entries[0].caption.empty()) << "only signboards take row 1's caption";
    // Read once: a changed script is not read again.
    ASSERT_EQ(testsupport::InstallDataScript(*data_, "SignBoardList = {}"), "");
    ASSERT_TRUE(boards.LoadSignBoardList());
    EXPECT_EQ(boards.GetEntries().size(), 6u);
}

TEST_F(SignBoardTest, TheMapLoadPlacesTheBoardsOfItsMapOnTheirCellsWithTheirWindows) {
    ASSERT_TRUE(InstanceCSignBoardMgr()->LoadSignBoardList());
    mode_.LoadMap();
    // Five rows name this map, in three spellings, so the match ignores case. Columns 30, 32, 36
    // and 38 become boards, column 34 with kind 2 becomes the icon, and the row for the other map
    // places nothing.
    ASSERT_EQ(Objects<C3DCooRendering>().size(), 4u);
    ASSERT_EQ(Objects<CIcon>().size(), 1u);

    // Height 3 stands on the ground, height 13 ten units above it (up is negative).
    C3DCooRendering* board = BoardAt(CellX(30));
    C3DCooRendering* sign = BoardAt(CellX(32));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_FLOAT_EQ(board->m_pos.y, Ground(30, 30));
    EXPECT_FLOAT_EQ(sign->m_pos.y, Ground(32, 30) - 10.0f);

    // The bitmap board takes its bitmap's size; the signboard its background's.
    UIWindow* boardWindow = board->GetWindow();
    ASSERT_NE(boardWindow, nullptr);
    EXPECT_EQ(boardWindow->GetWidth(), 40);
    EXPECT_EQ(boardWindow->GetHeight(), 24);
    auto* signWindow = dynamic_cast<CSignBoardWnd*>(sign->GetWindow());
    ASSERT_NE(signWindow, nullptr);
    EXPECT_EQ(signWindow->GetWidth(), 150);
    EXPECT_EQ(signWindow->GetHeight(), 30);
    ASSERT_NE(signWindow->m_captionText, nullptr);
    // 30 / 2 - 7 = 8, measured from the top of the background.
    EXPECT_EQ(signWindow->m_captionText->GetY(), 30 / 2 - 7);
    EXPECT_EQ(signWindow->m_caption, "Inn of the Grey Heron");
    EXPECT_EQ(ParseSignBoardColor(signWindow->m_colorText), (SignBoardColor{255, 0, 0}));
    // Under every other window: the four boards' windows (no id) lead the list.
    std::vector<int32_t> ids(static_cast<size_t>(windows_.GetWindowIds(nullptr)));
    windows_.GetWindowIds(ids.data());
    // There must be other windows behind the four, or their leading the list would prove nothing.
    ASSERT_GT(ids.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ids[i], static_cast<int32_t>(UIWindow::kNoId)) << i;

    // The flag loads its sprite and action by its base name and runs its motions.
    CIcon* icon = Objects<CIcon>().front();
    EXPECT_NE(icon->GetSprRes(), nullptr);
    EXPECT_NE(icon->GetActRes(), nullptr);
    EXPECT_TRUE(icon->OnProcess());
    icon->SendMsg(nullptr, 1, 2, 3);  // every message is ignored
}

TEST_F(SignBoardTest, TheWindowsStayCentredOverTheirCellsWhileTheCameraMoves) {
    ScopedRecordingRenderer renderer{640, 480};
    ASSERT_TRUE(InstanceCSignBoardMgr()->LoadSignBoardList());
    mode_.LoadMap();
    C3DCooRendering* board = BoardAt(CellX(30));
    ASSERT_NE(board, nullptr);
    UIWindow* window = board->GetWindow();
    ASSERT_NE(window, nullptr);
    std::vector<std::pair<int32_t, int32_t>> places;
    // Two camera distances, so that the window has to be placed anew and cannot pass by keeping
    // its first position.
    for (float distance : {300.0f, 230.0f}) {
        mode_.m_view->m_distance = distance;
        mode_.m_view->BuildViewMatrix();
        mode_.m_view->OnProcess();  // draws: the boards project, the player keeps its scale
        // Must follow the draw: the windows are placed from the projection and the player's scale
        // that the draw leaves behind.
        World().ProcessActors();
        float x = 0.0f, y = 0.0f, rhw = 0.0f;
        renderer->ProjectPoint(board->m_pos, mode_.m_view->m_viewMatrix, &x, &y, &rhw);
        // The expected values are projected afresh from the board's position and the current view
        // matrix, not read back from the board.
        EXPECT_FLOAT_EQ(board->m_projectedScale, renderer->GetScreenScale(rhw) / 1.34f);
        const float playerScale = World().m_player->m_projectedScale;
        // At a screen height of 480 the integer part is 480 * 81 / 480 = 81. It is scaled by the
        // player and then truncated: a scale of 1.5 would lift the window by 121.
        const int32_t lift = static_cast<int32_t>(static_cast<float>(480 * 81 / 480) * playerScale);
        // The projected point is truncated first and then half the window is taken off, 20 across
        // and 12 down. Rounding in another order can be a pixel out.
        EXPECT_EQ(window->GetX(), static_cast<int32_t>(x) - 40 / 2);
        EXPECT_EQ(window->GetY(), static_cast<int32_t>(y) - 24 / 2 - lift);
        places.emplace_back(window->GetX(), window->GetY());
    }
    EXPECT_NE(places[0], places[1]) << "the zoom moves the board";
}

TEST_F(SignBoardTest, AReloadOfTheMapLeavesNoWindowOfTheLastBoards) {
    ASSERT_TRUE(InstanceCSignBoardMgr()->LoadSignBoardList());
    mode_.LoadMap();
    std::vector<int32_t> serials;
    // Serials are kept instead of pointers, because the windows are gone by the time they are
    // looked up.
    for (C3DCooRendering* board : Objects<C3DCooRendering>()) serials.push_back(board->GetWindow()->GetSerial());
    ASSERT_EQ(serials.size(), 4u);
    // The world lets its objects go and loads the map again.
    mode_.ResetWorldForMapChange();
    mode_.LoadMap();
    // Window deletion is deferred, so the lookups below count only after this has run.
    windows_.ProcessPostDeletes();
    for (int32_t serial : serials) EXPECT_EQ(windows_.FindWindowBySerial(serial), nullptr);
    EXPECT_EQ(Objects<C3DCooRendering>().size(), 4u);
    for (C3DCooRendering* board : Objects<C3DCooRendering>()) EXPECT_NE(board->GetWindow(), nullptr);
    // A board let go leaves its window to the window manager, which lets it
    // go with the map's other windows.
    C3DCooRendering* first = Objects<C3DCooRendering>().front();
    // Taken before the removal, since the board must not be touched after it.
    const int32_t serial = first->GetWindow()->GetSerial();
    World().RemoveGameObject(first);
    windows_.ProcessPostDeletes();
    // The pending deletions have been run and the window is still found, so removing the board did
    // not queue it.
    EXPECT_NE(windows_.FindWindowBySerial(serial), nullptr);
    mode_.ResetWorldForMapChange();
    mode_.LoadMap();
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.FindWindowBySerial(serial), nullptr);
}

TEST_F(SignBoardTest, ALongCaptionEndsInDots) {
    // How much of the caption fits depends on measured text, which needs a real font.
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed";
    // Stands before LoadMap, so the fonts are there when the signboard's window is made.
    ScopedFontMgr fonts;
    ASSERT_TRUE(InstanceCSignBoardMgr()->LoadSignBoardList());
    mode_.LoadMap();
    C3DCooRendering* sign = BoardAt(CellX(32));
    ASSERT_NE(sign, nullptr);
    // Sixty wide letters cannot fit a window 150 wide.
    sign->SetSignBoardText(std::string(60, 'W'), "#00FF00");
    auto* window = dynamic_cast<CSignBoardWnd*>(sign->GetWindow());
    ASSERT_NE(window, nullptr);
    const std::string shown = window->m_captionText->GetText();
    // Keeps size() - 3 below from wrapping round on a shorter text.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // Only the shown text is cut; the control still holds the whole caption.
    EXPECT_EQ(window->m_captionText->GetFullText(), std::string(60, 'W'));
}

}  // namespace
