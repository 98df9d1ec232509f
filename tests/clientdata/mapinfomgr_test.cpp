#include "clientdata/mapinfomgr.h"

#include "base/msgstringtable.h"
#include "clientdata/mapnamebanner.h"
#include "platform/clock.h"
#include "scriptmgr_fixture.h"

using MapInfoTest = ScriptMgrTest;

namespace {

constexpr const char* kMapScript =
    "function main()\n"
    "  AddMapDisplayName('velmoran.rsw', 'Velmoran', true)\n"
    "  AddMapDisplayName('Velmoran.rsw', 'Upper', false)\n"
    "  AddMapSignName('velmoran.rsw', 'Capital', 'Velmoran')\n"
    "  AddMapBackgroundBmp('velmoran.rsw', 'pront')\n"
    "  AddMapDisplayName('quiet.rsw', '', true)\n"
    "  AddMapDisplayName('abcd@x.rsw', 'at four', false)\n"
    "  AddMapDisplayName('d@x.rsw', 'cut', false)\n"
    "  AddMapDisplayName('abc@y.rsw', 'at three', false)\n"
    "  AddMapSignName('signs.rsw', 'up', 'down')\n"
    "  return false, 'ignored'\n"  // this manager does not check its main
    "end\n";

}  // namespace

TEST_P(MapInfoTest, NamesKeysAndTheAtRule) {
    CMapInfoMgr mgr;
    mgr.SetMapDisplayName("ismarre.rsw", "Ismarre (table)", false);
    mgr.SetMapDisplayName("velmoran.rsw", "Velmoran (table)", false);
    std::string box;
    EXPECT_TRUE(Run(mgr, kMapScript, &box));
    EXPECT_EQ(boxes.Count(), 0u) << box;
    EXPECT_EQ(mgr.GetDefaultText(), MsgStr(CMapInfoMgr::kDefaultTextMsg));

    EXPECT_EQ(mgr.GetMapDisplayName("velmoran.rsw"), "Velmoran");  // the script overrides the table
    EXPECT_EQ(mgr.GetMapDisplayName("Velmoran.rsw"), "Upper");     // letter case makes another map
    EXPECT_EQ(mgr.GetMapDisplayName("VELMORAN.rsw"), mgr.GetDefaultText());
    EXPECT_EQ(mgr.GetMapDisplayName("ismarre.rsw"), "Ismarre (table)");
    EXPECT_EQ(mgr.GetMapDisplayName("quiet.rsw"), "");  // an empty name is a name
    const MapDisplayInfo* info = mgr.FindMapInfo("velmoran.rsw");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->bannerFlag);
    EXPECT_EQ(info->upperSignText, "Capital");
    EXPECT_EQ(info->bannerImage, "pront");
    EXPECT_FALSE(mgr.FindMapInfo("signs.rsw")->bannerFlag);  // a setter's new entry starts without the banner

    // The last '@' at position 4 or later drops the three characters that
    // begin four places before it; earlier ones leave the key alone.
    EXPECT_EQ(mgr.GetMapDisplayName("abcd@x.rsw"), "cut");
    EXPECT_EQ(mgr.GetMapDisplayName("abc@y.rsw"), "at three");
    EXPECT_EQ(mgr.GetMapDisplayName("zzzd@x.rsw"), "cut");
    EXPECT_EQ(mgr.GetMapDisplayName("a@b@cd@x.rsw"), mgr.GetDefaultText());  // looked up as "ad@x.rsw"

    // A table row loaded after the script clears the banner flag.
    mgr.SetMapDisplayName("velmoran.rsw", "Velmoran again", false);
    EXPECT_FALSE(mgr.FindMapInfo("velmoran.rsw")->bannerFlag);
    EXPECT_EQ(mgr.FindMapInfo("velmoran.rsw")->lowerSignText, "Velmoran");
}

TEST_P(MapInfoTest, ArgumentChecks) {
    ExpectAnswers<CMapInfoMgr>({
        {"AddMapDisplayName({}, 'a', true)", "false argument 1st is must string"},
        {"AddMapDisplayName('m', {}, true)", "false argument 2nd is must string"},
        {"AddMapDisplayName('m', 'a', 1)", "false argument 3th is must boolean"},
        {"AddMapDisplayName('m', 'a', 'true')", "false argument 3th is must boolean"},
        {"AddMapSignName({}, 'a', 'b')", "false argument 1st is must string"},
        {"AddMapSignName('m', {}, 'b')", "false argument 2nd is must string"},
        {"AddMapSignName('m', 'a', {})", "false argument 3st is must string"},
        {"AddMapBackgroundBmp({}, 'a')", "false argument 1nd is must string"},
        {"AddMapBackgroundBmp('m', {})", "false argument 2st is must string"},
        {"AddMapDisplayName(12, 34, false)", "true good"},
    });
}

TEST_P(MapInfoTest, BannerTimingAndReplacement) {
    platform::ScopedFakeClock clock(10000);
    CMapInfoMgr mgr;
    ASSERT_TRUE(Run(mgr, kMapScript));
    mgr.StartMapBanner("ismarre.rsw");  // no entry
    mgr.StartMapBanner("Velmoran.rsw");  // no banner flag
    EXPECT_EQ(mgr.GetBanner(), nullptr);

    mgr.StartMapBanner("velmoran.rsw");
    const CMapNameBanner* first = mgr.GetBanner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_startTime, 10000u);
    clock.Set(12000);
    mgr.StartMapBanner("quiet.rsw");  // a second banner map replaces the first at once
    ASSERT_NE(mgr.GetBanner(), nullptr);
    EXPECT_EQ(mgr.GetBanner()->m_startTime, 12000u);
    mgr.StartMapBanner("Velmoran.rsw");  // a map without a banner leaves it showing
    EXPECT_EQ(mgr.GetBanner()->m_startTime, 12000u);

    for (const uint32_t age : {0u, 5000u, 5001u, 5254u}) {
        clock.Set(12000 + age);
        mgr.DrawMapBanner();
        EXPECT_NE(mgr.GetBanner(), nullptr) << age;
    }
    clock.Set(12000 + 5255);
    mgr.DrawMapBanner();
    EXPECT_EQ(mgr.GetBanner(), nullptr);
    mgr.DrawMapBanner();  // nothing to draw

    // The fade: opaque to 5000 ms, then 254 down to 1, gone at 5255 ms.
    struct Case {
        uint32_t age, alpha;
    };
    for (const Case c : {Case{0, 255}, Case{5000, 255}, Case{5001, 254}, Case{5254, 1}, Case{5255, 0},
                         Case{0x80000000u, 0}}) {
        EXPECT_EQ(CMapNameBanner::AlphaAt(c.age), c.alpha) << c.age;
    }
}

INSTANTIATE_TEST_SUITE_P(TextAndCompiled, MapInfoTest, ::testing::Bool());
