/*
 * Runs small Lua scripts through CTipBoxMgr and checks the tip table they fill, then what
 * searching, selecting and random picking read from it. Tests that need exact picture names or odd
 * titles write entries straight into the table instead of running a script. Selecting a tip also
 * sets the manager's picture fields, and these keep their values from one selection to the next,
 * so the order of selections in the picture test matters. Files written during a test are found
 * only through the path lookup, whose cache is cleared after every change on disk.
 */
#include "clientdata/tipboxmgr.h"

#include <set>

#include "base/msgstringtable.h"
#include "base/random.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "scriptmgr_fixture.h"
#include "support/image_writer.h"
#include "support/sprite_writer.h"

namespace {

// Builds the string from an iterator pair, so zero bytes inside image data are kept and do not end
// it.
std::string Bytes(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

// The shared script mixes rows that are kept with rows that are accepted but ignored, so one load
// serves both the lookup test and the random test.
class TipBoxTest : public ScriptMgrTest {
protected:
    // Tips 5, 999 and 1000 flagged, 7 not: only 5 and 999 take part in picks.
    static constexpr const char* kTips =
        "function main()\n"
        "  AddTip(5, 'Trading with friends', 1, '')\n"
        "  AddTip(999, 'Trading posts', 1.9, 'tipmob')\n"
        "  AddTip(1000, 'Trading late', 1, '')\n"
        "  AddTip(7, 'Trading secrets', 2, '')\n"
        "  AddImgcoord(999, 3, '200')\n"
        "  AddPage(5, 'first\\\\nsecond')\n"
        "  AddPage(5, 'page two')\n"
        "  AddPageEx(5, 6, 1, 2, 3, 4, 5, 2.5)\n"
        "  AddPageEx(5, -1, 1, 2, 3, 4, 5, 0)\n"
        "  AddPageEx(0, 6, 1, 2, 3, 4, 5, 0)\n"
        "  return true, 'good'\n"
        "end\n";

    // A failed ASSERT returns only from this helper, not from the test that called it, and it
    // needs the void return type. The script's own message is printed on failure.
    void LoadTips(CTipBoxMgr& mgr) {
        std::string box;
        ASSERT_TRUE(Run(mgr, kTips, &box)) << box;
    }
};

}  // namespace

TEST_P(TipBoxTest, TipsPagesAndMarks) {
    CTipBoxMgr mgr;
    LoadTips(mgr);
    ASSERT_EQ(mgr.Tips().size(), 4u);
    const TipBoxEntry& tip = mgr.GetTip(5);
    // After C++ and Lua have each undone one level of escaping, the page text still holds a
    // backslash followed by an n. The manager turns that pair into a real line break. Repeated
    // AddPage calls append pages in script order.
    EXPECT_EQ(tip.pages, (std::vector<std::string>{"first\nsecond", "page two"}));
    ASSERT_EQ(tip.marks.size(), 1u);  // kind -1 and tip 0 are taken but not kept
    EXPECT_EQ(tip.marks[0].kind, 6);
    // After the tip id and the kind come five whole values and one real: the script's 1, 2, 3, 4,
    // 5 and 2.5. The last whole value therefore sits at index 4.
    EXPECT_EQ(tip.marks[0].values[4], 5);
    EXPECT_EQ(tip.marks[0].realValue, 2.5f);
    EXPECT_TRUE(mgr.GetTip(999).flag);   // 1.9 truncates to 1
    EXPECT_FALSE(mgr.GetTip(7).flag);    // only 1 flags a tip
    // The script passes '200' as a string. Text that reads as a number is accepted where a number
    // is expected.
    EXPECT_EQ(mgr.GetTip(999).scale, 200);
    // An unknown id gives an empty entry, not a failure, so callers can read its fields without
    // checking first.
    const TipBoxEntry& none = mgr.GetTip(4);
    EXPECT_TRUE(none.title.empty());
    EXPECT_TRUE(none.pages.empty());

    // Matches come back in ascending id order. The limit of a thousand applies to random picks
    // only, so tip 1000 can still be found here.
    EXPECT_EQ(mgr.SearchTips("posts"), (std::vector<int32_t>{999}));
    EXPECT_EQ(mgr.SearchTips("Trading"), (std::vector<int32_t>{5, 999, 1000}));  // 7 is not flagged
    EXPECT_TRUE(mgr.HasSearchResults());
    mgr.SearchTips("trading");  // case-sensitive
    // The answer follows the latest search, so a search without a match also clears the earlier
    // results.
    EXPECT_FALSE(mgr.HasSearchResults());

    mgr.SelectTip(5);
    // Tip 5 was added with an empty picture name, which selects no picture.
    EXPECT_EQ(mgr.m_pictureKind, CTipBoxMgr::PICTURE_NONE);
    EXPECT_TRUE(mgr.HasMarks());
    EXPECT_FALSE(mgr.IsLastPage());
    mgr.m_currentPage = 1;
    EXPECT_TRUE(mgr.IsLastPage());
    mgr.SelectTip(12345);  // no such tip: the current one stays, back on its first page
    EXPECT_EQ(mgr.CurrentTip().title, "Trading with friends");
    EXPECT_EQ(mgr.m_currentPage, 0);
}

TEST_P(TipBoxTest, DoubleByteSearchStartsOnCharacters) {
    CTipBoxMgr mgr;
    // "\xB0\x41" is one character whose trail byte is 'A'.
    mgr.Entry(1) = TipBoxEntry{"x\xB0\x41y", true, "", {}, 0, 0, {}};
    // Searching for "Ay" byte by byte would also hit entry 1, because its trail byte 0x41 is
    // followed by y. Only entry 2 holds a real 'A' at the start of a character.
    mgr.Entry(2) = TipBoxEntry{"xAy", true, "", {}, 0, 0, {}};
    EXPECT_EQ(mgr.SearchTips("Ay"), (std::vector<int32_t>{2}));
    EXPECT_EQ(mgr.SearchTips("\xB0\x41"), (std::vector<int32_t>{1}));
}

TEST_P(TipBoxTest, RandomPicksAmongFlaggedTipsBelowAThousand) {
    CTipBoxMgr mgr;
    LoadTips(mgr);
    std::set<int32_t> picked;
    // A fixed seed makes the forty picks repeatable. Both tips have to turn up among them for the
    // set comparison below to hold.
    ClientSrand(77);
    for (int i = 0; i < 40; ++i) {
        const std::string title = mgr.PickRandomTip().title;
        // A title other than the two expected ones is recorded as -1, which makes that comparison
        // fail.
        picked.insert(title == "Trading with friends" ? 5 : title == "Trading posts" ? 999 : -1);
        // The candidate list must still hold exactly two ids after every pick. A list that was
        // appended to without being cleared would grow here.
        EXPECT_EQ(mgr.IdList(), (std::vector<int32_t>{5, 999}));
    }
    EXPECT_EQ(picked, (std::set<int32_t>{5, 999}));

    // The same seed gives the same pick: position rand() mod 2.
    ClientSrand(5);
    // The draw is taken first and the generator seeded again, so the pick uses the same number. An
    // even draw means position 0, tip 5, and an odd one position 1, tip 999.
    const int draw = ClientRand();
    ClientSrand(5);
    EXPECT_EQ(mgr.PickRandomTip().title, draw % 2 == 0 ? "Trading with friends" : "Trading posts");

    CTipBoxMgr empty;
    // The only tip is flagged but its id is over the limit, so there is no candidate and the
    // current tip stays empty. Its title and page would show if it had been picked.
    empty.Entry(1500) = TipBoxEntry{"Late", true, "", {"p"}, 0, 0, {}};
    const TipBoxEntry& current = empty.PickRandomTip();
    EXPECT_TRUE(current.title.empty());
    EXPECT_TRUE(current.pages.empty());
    EXPECT_EQ(empty.m_pictureKind, CTipBoxMgr::PICTURE_NONE);
}

TEST_P(TipBoxTest, PicturesArePlacedInsideTheArea) {
    // The result tells whether this test made the resource manager, and at the end it is destroyed
    // only in that case.
    const bool created = CResMgr::CreateInstance();
    RegisterResourceTypes();
    // 유저인터페이스\tip\wide.bmp and a sprite of 60 x 50.
    dir.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/tip/wide.bmp",
              Bytes(WriteBmp24(100, 40, std::vector<uint32_t>(100 * 40, 0xFF808080))));
    SprFile spr;
    spr.palettePictures.push_back({60, 50, std::vector<uint8_t>(60 * 50, 1), {}, {}});
    dir.Write("data/sprite/tipmob.spr", Bytes(WriteSpr(spr)));
    // The lookup may remember that these files were missing, so its cache is dropped once they are
    // on disk.
    platform::ClearPathCache();

    CTipBoxMgr mgr;
    const std::string bitmapName = std::string(kUIFolder) + "tip\\wide";
    mgr.Entry(1) = TipBoxEntry{"bitmap", true, bitmapName, {}, 1, 100, {}};
    mgr.SelectTip(1);
    EXPECT_EQ(mgr.m_pictureKind, CTipBoxMgr::PICTURE_BITMAP);
    EXPECT_EQ(mgr.m_picturePath, bitmapName + ".bmp");
    // Cell 1 is centred on x = 40, so a picture 100 wide would start at -10. Moving it to 1 is a
    // shift of 11, the same 11 that the clip holds.
    EXPECT_EQ(mgr.m_pictureX, 1.0f);  // 40 - 50 pushed to the left edge
    EXPECT_EQ(mgr.m_clipX, 11);
    // The centre of the first row is at 70.33333, and half of the 40-pixel height is taken off.
    EXPECT_FLOAT_EQ(mgr.m_pictureY, 50.33333f);
    EXPECT_EQ(mgr.m_clipY, 0);
    EXPECT_EQ(mgr.m_pictureWidth, 100.0f);
    EXPECT_EQ(mgr.m_pictureHeight, 40.0f);

    // Cell 3 at 200 percent runs past the right edge and is moved back.
    mgr.Entry(2) = TipBoxEntry{"sprite", true, "tipmob", {}, 3, 200, {}};
    mgr.SelectTip(2);
    EXPECT_EQ(mgr.m_pictureKind, CTipBoxMgr::PICTURE_SPRITE);
    EXPECT_EQ(mgr.m_picturePath, "sprite\\tipmob");
    // At 200 percent the 60 x 50 sprite measures 120 x 100. Centred on x = 200 it would reach from
    // 140 to 260, so it is moved left to end at 240. The vertical position takes off half of the
    // scaled height, 50.
    EXPECT_EQ(mgr.m_pictureX, 120.0f);
    EXPECT_FLOAT_EQ(mgr.m_pictureY, 70.33333f - 50.0f);
    EXPECT_EQ(mgr.m_pictureWidth, 120.0f);
    EXPECT_EQ(mgr.m_pictureScale, 2.0f);
    EXPECT_EQ(mgr.m_clipX, 11);  // sprites leave the clip alone

    // Cell 5 centres the picture on (120, 177).
    mgr.Entry(3) = TipBoxEntry{"centre", true, "tipmob", {}, 5, 100, {}};
    mgr.SelectTip(3);
    // Adding half of 60 and half of 50 turns the top left corner back into the centre.
    EXPECT_FLOAT_EQ(mgr.m_pictureX + 30.0f, 120.0f);
    EXPECT_FLOAT_EQ(mgr.m_pictureY + 25.0f, 177.0f);

    // A missing picture stops after the cell centre: its path is new, the rest stays.
    mgr.Entry(4) = TipBoxEntry{"missing", true, "nothing", {}, 1, 100, {}};
    mgr.SelectTip(4);
    EXPECT_EQ(mgr.m_picturePath, "sprite\\nothing");
    // Kind and width are left over from the selection before, the 60-pixel sprite at 100 percent.
    // Callers cannot tell from them that the new picture was not found.
    EXPECT_EQ(mgr.m_pictureKind, CTipBoxMgr::PICTURE_SPRITE);
    EXPECT_EQ(mgr.m_pictureWidth, 60.0f);
    if (created) CResMgr::DestroyInstance();
}

TEST_P(TipBoxTest, ArgumentChecksAndTheTextFileFirst) {
    // Each answer is compared as a whole string, wording and ordinals included, so scripts see
    // exactly these messages. AddPage counts its arguments from the last: a bad tip id is the 2st,
    // a bad text the 1th. Tip id 0 is refused by AddTip with the same message as a value that is
    // no number, whereas kind -1 in AddPageEx still answers true.
    ExpectAnswers<CTipBoxMgr>({
        {"AddTip(1, 'a', 1, {})", "false 4th argment is must string"},
        {"AddTip(1, 'a', 'x', '')", "false 3nd argment is must number"},
        {"AddTip(1, {}, 1, '')", "false 2st argment is must string"},
        {"AddTip(0, 'a', 1, '')", "false 1st argment is must number"},
        {"AddTip('x', 'a', 1, '')", "false 1st argment is must number"},
        {"AddImgcoord(1, 2, {})", "false 3nd argment is must number"},
        {"AddImgcoord(1, {}, 2)", "false 2nd argment is must number"},
        {"AddImgcoord({}, 1, 2)", "false 1st argment is must number"},
        {"AddPage({}, 'x')", "false 2st argment is must number"},
        {"AddPage(1, {})", "false 1th argment is must string"},
        {"AddPageEx(1, 2, 3, 4, 5, 6, 7, {})", "false 8nd argment is must number"},
        {"AddPageEx(1, 2, 3, 4, 5, 6, {}, 8)", "false 7nd argment is must number"},
        {"AddPageEx(1, {}, 3, 4, 5, 6, 7, 8)", "false 2st argment is must number"},
        {"AddPageEx({}, 2, 3, 4, 5, 6, 7, 8)", "false 1st argment is must number"},
        {"AddPageEx(1, -1, 3, 4, 5, 6, 7, 8)", "true good"},
    });

    // With both files present the text file runs; without it the compiled one.
    dir.Write(CTipBoxMgr::kTextScriptFile, "function main() AddTip(1, 'text', 1, '') return true, '' end");
    // The two scripts add different ids, so the titles found afterwards show which file ran and
    // that the other did not run as well.
    dir.Write(CTipBoxMgr::kCompiledScriptFile,
              CompileLua("function main() AddTip(2, 'compiled', 1, '') return true, '' end"));
    platform::ClearPathCache();
    CTipBoxMgr both;
    ASSERT_TRUE(both.Load());
    EXPECT_EQ(both.GetTip(1).title, "text");
    EXPECT_TRUE(both.GetTip(2).title.empty());
    std::filesystem::remove(dir.Path() / CTipBoxMgr::kTextScriptFile);
    // Without this the removed text file could still be reported as present.
    platform::ClearPathCache();
    // A second manager starts with no tips, so nothing from the first load can satisfy the check.
    CTipBoxMgr compiled;
    ASSERT_TRUE(compiled.Load());
    EXPECT_EQ(compiled.GetTip(2).title, "compiled");
}

// Every test of the fixture runs once with each value of its boolean parameter.
INSTANTIATE_TEST_SUITE_P(TextAndCompiled, TipBoxTest, ::testing::Bool());
