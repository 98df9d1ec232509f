// The input-method windows: sizes from their texts and the language kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "base/clientinfo.h"
#include "support/clientinfo_reset.h"
#include "support/font_fixture.h"
#include "ui/imewindows.h"
#include "ui/uiwindowmgr.h"

namespace {

// Runs the windows under a manager of its own, put in as the global instance for each test.
// Expected widths are measured, not written down, so they hold for whichever font is installed.
class ImeWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
        ResetClientInfoSettings();
        // Code page 949 makes the bytes C7 D1 B1 DB in the composition test two Korean characters.
        g_codePage = 949;
        ASSERT_TRUE(CFontMgr::CreateInstance());
        previous = UIWindowMgr::ReplaceInstance(&windows);
        RegisterImeWindows();
    }
    void TearDown() override {
        // The windows go while their manager is still the instance and the font manager still
        // exists.
        windows.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous);
        CFontMgr::DestroyInstance();
        ResetClientInfoSettings();
    }
    int32_t Width(UIWindow& w, const char* text) { return w.GetTextWidth(text, 0, 0, 12, false); }
    // Sets the language kind first, then removes the old candidate window completely, so that the
    // one returned is made under the new kind. A pointer from an earlier call must not be used
    // afterwards.
    UICandidateWnd* Candidates(int32_t kind) {
        g_languageType = kind;
        windows.DeleteWindow(UIWindowMgr::WID_CANDIDATE);
        windows.ProcessPostDeletes();
        return static_cast<UICandidateWnd*>(windows.MakeWindow(UIWindowMgr::WID_CANDIDATE));
    }

    UIWindowMgr windows;
    UIWindowMgr* previous = nullptr;
};

}  // namespace

TEST_F(ImeWindows, CandidatePagesSizeByLayout) {
    const char* texts[] = {"one", "three", "xx"};
    // Entry 1 selected, page 0, last page 2, three entries.
    CandidatePage page{1, 0, 2, 3};

    UICandidateWnd* japanese = Candidates(2);
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->GetHeight(), 212);
    japanese->SendMsg(nullptr, UICandidateWnd::MSG_SET_CANDIDATES, reinterpret_cast<intptr_t>(texts),
                      reinterpret_cast<intptr_t>(&page));
    // Kind 2 stacks the entries, each with its number from 1 in front, so the widest line plus 30
    // sets the width. The height drops from the initial 212 to 74 for three entries.
    const int32_t widest =
        std::max({Width(*japanese, "1 one"), Width(*japanese, "2 three"), Width(*japanese, "3 xx")});
    EXPECT_EQ(japanese->GetHeight(), 74);
    EXPECT_EQ(japanese->GetWidth(), widest + 30);

    UICandidateWnd* korean = Candidates(0);
    ASSERT_NE(korean, nullptr);
    EXPECT_EQ(korean->GetX(), windows.GetScreenWidth() - 292);
    page.count = 2;
    korean->SendMsg(nullptr, UICandidateWnd::MSG_SET_CANDIDATES, reinterpret_cast<intptr_t>(texts),
                    reinterpret_cast<intptr_t>(&page));
    // Kind 0 sets the entries side by side: each adds its text width plus 8, and 22 is added once
    // for the row. With count 2 the third text, "xx", adds nothing.
    EXPECT_EQ(korean->GetWidth(), Width(*korean, "1 one") + 8 + Width(*korean, "2 three") + 8 + 22);
    EXPECT_EQ(korean->GetHeight(), 34);
    korean->Render(true);  // draws its row and arrows

    // A page record past nine entries is cut to nine; a missing record changes nothing.
    page.count = 40;
    // The entry texts may be null: the record is still taken over, with its count of 40 cut to
    // nine.
    korean->SendMsg(nullptr, UICandidateWnd::MSG_SET_CANDIDATES, 0, reinterpret_cast<intptr_t>(&page));
    EXPECT_EQ(korean->GetPage().count, 9);
    korean->SendMsg(nullptr, UICandidateWnd::MSG_SET_CANDIDATES, 0, 0);
    EXPECT_EQ(korean->GetPage().count, 9);
}

TEST_F(ImeWindows, CompositionWindowGrowsInStepsOf28) {
    auto* composition = static_cast<UICompositionWnd*>(windows.MakeWindow(UIWindowMgr::WID_COMPOSITION));
    ASSERT_NE(composition, nullptr);
    // An empty text is a valid composition and gives the smallest width, unlike the null pointer
    // at the end of this test.
    composition->SendMsg(nullptr, UICompositionWnd::MSG_SET_COMPOSITION, reinterpret_cast<intptr_t>(""));
    EXPECT_EQ(composition->GetWidth(), 34);
    for (const char* text : {"a", "abcdef", "\xC7\xD1\xB1\xDB", "a rather long composition text"}) {
        composition->SendMsg(nullptr, UICompositionWnd::MSG_SET_COMPOSITION, reinterpret_cast<intptr_t>(text));
        EXPECT_EQ(composition->GetWidth(), UICompositionWnd::WidthForText(Width(*composition, text))) << text;
        EXPECT_EQ(composition->GetHeight(), 34);
    }
    // 30 pixels of text: 50 rounded up to 56; nothing: 34; 9 pixels: 29 rounded up to 56.
    EXPECT_EQ(UICompositionWnd::WidthForText(30), 56);
    EXPECT_EQ(UICompositionWnd::WidthForText(0), 34);
    // The upper edge of the first step: 8 + 20 is exactly 28, which comes out as 34, while one
    // more pixel of text already needs 56.
    EXPECT_EQ(UICompositionWnd::WidthForText(8), 28 + 6);
    EXPECT_EQ(UICompositionWnd::WidthForText(9), 56);
    composition->SendMsg(nullptr, UICompositionWnd::MSG_SET_COMPOSITION, 0);  // no text: unchanged
    EXPECT_EQ(composition->GetComposition(), "a rather long composition text");
}

// The record the window procedure sends: selection mod 9, the 0-based page
// selection / 9 and the 0-based last page (count - 1) / 9, with the entries of
// the page that holds the selection.
TEST(CandidatePageRecord, FromSelectionAndCount) {
    struct Case {
        int32_t selection, count, selected, page, lastPage, entries;
    };
    // Selection 19 of 20 gives entry 19 mod 9 = 1 on page 19 / 9 = 2, which holds the remaining 20
    // - 18 = 2 entries. Selections outside the list are brought to its nearest end first: 40 of 3
    // counts as 2, and -4 of 5 as 0.
    const Case cases[] = {
        {0, 3, 0, 0, 0, 3},    {2, 3, 2, 0, 0, 3},    {8, 9, 8, 0, 0, 9},   {9, 10, 0, 1, 1, 1},
        {10, 20, 1, 1, 2, 9},  {19, 20, 1, 2, 2, 2},  {40, 3, 2, 0, 0, 3},  {-4, 5, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        const CandidatePage page = CandidatePageFor(c.selection, c.count);
        EXPECT_EQ(page.selected, c.selected) << c.selection << " of " << c.count;
        EXPECT_EQ(page.page, c.page) << c.selection << " of " << c.count;
        EXPECT_EQ(page.pageLimit, c.lastPage) << c.selection << " of " << c.count;
        EXPECT_EQ(page.count, c.entries) << c.selection << " of " << c.count;
    }
    // An empty list has no entries, yet its last page is 0 and not negative.
    const CandidatePage none = CandidatePageFor(0, 0);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.pageLimit, 0);
}

// The arrows light for page > 0 and page < page limit: page 0 of limit 1 has
// a grey left and a lit right arrow, page 1 of limit 1 the reverse.
TEST_F(ImeWindows, PageArrowsLightTowardsFurtherPages) {
    UICandidateWnd* korean = Candidates(0);
    ASSERT_NE(korean, nullptr);
    const char* texts[] = {"a", "b"};
    // Shows the given page of limit 1 and returns one pixel from each arrow, 12 in from the left
    // and right edges. The texts stay the same, so the page number alone differs between calls.
    // The width is read after the message, which may resize the window.
    auto arrows = [&](int32_t page) {
        CandidatePage record{0, page, 1, 2};
        korean->SendMsg(nullptr, UICandidateWnd::MSG_SET_CANDIDATES, reinterpret_cast<intptr_t>(texts),
                        reinterpret_cast<intptr_t>(&record));
        korean->OnDraw();
        const CDCBitmap* dc = korean->GetDC();
        // Pixels are stored row by row; the mask drops the top byte so that colours alone are
        // compared.
        auto at = [dc](int32_t x, int32_t y) { return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x] & 0xFFFFFF; };
        return std::pair{at(12, 18), at(korean->GetWidth() - 12, 18)};
    };
    const auto [firstLeft, firstRight] = arrows(0);
    const auto [lastLeft, lastRight] = arrows(1);
    // No colour is fixed here: the two arrows must differ on page 0 and have swapped colours on
    // page 1.
    EXPECT_NE(firstLeft, firstRight);
    EXPECT_EQ(firstLeft, lastRight);
    EXPECT_EQ(firstRight, lastLeft);
}
