// The emotion windows on the handler bench with the real list, shortcut and
// chat windows and a data script of emotions: the list pages thirty at a
// time, its pointer cell stays on the page, a double click performs the
// emotion, a click puts its text into the focused shortcut field or the chat
// line; Enter saves the shortcuts into the settings store and the client
// data at once, an emptied one too.
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "platform/registry.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uitextbutton.h"
#include "ui/windows/uiemotionwnd.h"
#include "ui/windows/uinewchatwnd.h"


namespace {

using L = UIEmotionListWnd;

// "이팩트" as the folder is named on disk.
constexpr const char* kEmotionTestFolder = "\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8";
// The number of actions in the test sprite, which is also the upper limit for the list's emotion
// count.
constexpr int kEmotionTestActions = 40;

// The script stands in for the client's emotion data. Position i maps to action i + 1, except
// position 2, which answers -1. ReqEmotionByIndex records its argument in a global that starts at
// -1, so "nothing performed" differs from position 0.
std::string EmotionScript(int count) {
    return FormatMsg(
        "performed = -1\n"
        "function GetEmotionOrderListSize() return %d end\n"
        "function GetEmotionActionByWndIdx(i) if i == 2 then return -1 end return i + 1 end\n"
        "function ReqEmotionByIndex(i) performed = i end\n"
        "function GetEmotionMsg(i) return '/e' .. i end\n",
        count);
}

class EmotionWindowsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterEmotionWindows();
        RegisterChatWindow();
        windows_.realIds.insert({L::kWindowId, UIEmotionWnd::kWindowId, UINewChatWnd::kWindowId});
        // The emotion sprite: one picture, as many actions as the list may show.
        OnePictureLayer layer = WriteOnePictureLayer(30, 30, 0, 0xE0B020);
        ActFile act;
        ActClip clip;
        // Index 0 is the one picture in the sprite file. Each action below gets six motions that
        // show this same clip.
        clip.sprIndex = 0;
        ActMotion motion;
        motion.clips.push_back(clip);
        act.actions.assign(kEmotionTestActions, std::vector<ActMotion>(6, motion));
        const std::vector<uint8_t> actBytes = WriteAct(act);
        const std::string base = std::string("data/sprite/") + kEmotionTestFolder + "/emotion";
        // The .spr and .act files share a base name and belong together: the first holds the
        // picture, the second the actions that refer to it.
        dir_.Write(base + ".spr", std::string(layer.spr.begin(), layer.spr.end()));
        dir_.Write(base + ".act", std::string(actBytes.begin(), actBytes.end()));
    }
    void TearDown() override {
        // Focus may still be on a shortcut field or the chat line, so it is released before the
        // windows that own them are deleted.
        windows_.SetFocus(nullptr);
        for (int32_t id : {L::kWindowId, UIEmotionWnd::kWindowId, UINewChatWnd::kWindowId}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    L* List() { return dynamic_cast<L*>(windows_.GetWindow(L::kWindowId)); }
    UIEmotionWnd* Shortcuts() { return dynamic_cast<UIEmotionWnd*>(windows_.GetWindow(UIEmotionWnd::kWindowId)); }
    // The script is installed first, because the list takes its count from it. Installing it also
    // sets the recorded emotion back to -1. The error text is tested with EXPECT since gtest's
    // ASSERT macros can't be used in a function that returns a value; callers check the pointer
    // themselves.
    L* OpenList(int count) {
        EXPECT_EQ(testsupport::InstallDataScript(*data_, EmotionScript(count)), "");
        return dynamic_cast<L*>(windows_.MakeWindow(L::kWindowId));
    }
    int Performed() {
        lua_State* state = testsupport::DataScriptState(*data_);
        // lua_getglobal pushes the value and the pop below removes it again, so repeated calls
        // leave the Lua stack as it was.
        lua_getglobal(state, "performed");
        const int value = static_cast<int>(lua_tonumber(state, -1));
        lua_pop(state, 1);
        return value;
    }
    // Reads a shortcut straight from the settings store, past the window and the client data. A
    // missing key gives "(no key)". A value that was never written leaves the zeroed buffer as it
    // is and reads as an empty text.
    static std::string Stored(int i) {
        platform::HKEY key = 0;
        if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, std::string(g_registryKey) + "\\ShortCutList\\", 0,
                                    platform::KEY_QUERY_VALUE, &key) != platform::ERROR_SUCCESS)
            return "(no key)";
        char buffer[128] = {};
        // One byte less than the buffer is offered, so the last zero stays and the text is
        // terminated.
        uint32_t size = sizeof(buffer) - 1, type = 0;
        platform::RegQueryValueExA(key, std::to_string(i), &type, buffer, &size);
        platform::RegCloseKey(key);
        return buffer;
    }

    ScopedRecordingRenderer renderer_{1024, 768};
};

TEST_F(EmotionWindowsTest, ThirtyOneEmotionsMakeTwoPagesWithTheirPageButtons) {
    L* list = OpenList(31);
    ASSERT_NE(list, nullptr);
    // Thirty fit on a page, so the thirty-first alone opens a second one.
    EXPECT_EQ(list->GetPageCount(), 2);
    // Cells are 47 pixels apart, starting at (11, 28). Button 4 is the fifth column, 11 + 4 * 47 =
    // 199; button 29 is the sixth row, 28 + 5 * 47 = 263.
    EXPECT_EQ(list->GetButton(4)->GetX(), 199);
    EXPECT_EQ(list->GetButton(29)->GetY(), 263) << "six rows of five";
    // Buttons that don't belong to the current page are parked at -100, left of the window's edge.
    // The page buttons are hidden the same way when there is no page to turn to.
    EXPECT_EQ(list->GetButton(30)->GetX(), -100);
    EXPECT_EQ(list->GetButton(3)->GetAction(), 4);
    EXPECT_EQ(list->GetButton(2)->GetAction(), 0) << "a negative answer keeps the default action";
    EXPECT_EQ(list->GetPreviousPageButton()->GetX(), -100);
    EXPECT_NE(list->GetNextPageButton()->GetX(), -100);

    list->SendMsg(nullptr, L::kPageMsg, L::kNextPageId);
    EXPECT_EQ(list->GetCurrentPage(), 2);
    // Button 30 is the first of page 2, so it takes the place button 0 had.
    EXPECT_EQ(list->GetButton(30)->GetX(), 11);
    EXPECT_EQ(list->GetButton(30)->GetY(), 28);
    EXPECT_EQ(list->GetButton(0)->GetX(), -100);
    EXPECT_NE(list->GetPreviousPageButton()->GetX(), -100);
    EXPECT_EQ(list->GetNextPageButton()->GetX(), -100);
    list->SendMsg(nullptr, L::kPageMsg, L::kNextPageId);
    EXPECT_EQ(list->GetCurrentPage(), 2) << "no page after the last";
}

TEST_F(EmotionWindowsTest, ThePointersCellStaysOnThePageAndPerformsItsEmotion) {
    L* list = OpenList(40);
    ASSERT_NE(list, nullptr);
    // Five columns: (60, 80) is row 1, column 1.
    list->OnMouseMove(60, 80);
    // Pointer rows are counted from y = 20: (80 - 20) / 47 gives row 1, and with column 1 the cell
    // is 1 * 5 + 1 = 6.
    EXPECT_EQ(list->GetHover(), 6);
    list->OnLBtnDblClk(60, 80);
    EXPECT_EQ(Performed(), 6);
    list->SendMsg(nullptr, L::kPageMsg, L::kNextPageId);
    // The pointer is moved again after the page turn, so that its cell is worked out for the new
    // page: 30 + 6 = 36.
    list->OnMouseMove(60, 80);
    list->OnLBtnDblClk(60, 80);
    EXPECT_EQ(Performed(), 36) << "the cell's index on page 2";
    // Below the page's sixth row there is no cell.
    list->SendMsg(nullptr, L::kPageMsg, L::kPreviousPageId);
    // y is 307 here, and (307 - 20) / 47 gives row 6, one past the last row, 5. It must not run on
    // into the emotions of page 2.
    list->OnMouseMove(60, 20 + 47 * 6 + 5);
    EXPECT_EQ(list->GetHover(), -1);
    list->OnLBtnDblClk(60, 20 + 47 * 6 + 5);
    // Still 36 from the earlier double click, so the one outside the cells performed nothing.
    EXPECT_EQ(Performed(), 36);

    // With 31 emotions the same cell of page 2 is empty.
    windows_.DeleteWindow(L::kWindowId);
    // The old list has to be really gone before another is made under the same id with a new
    // script.
    windows_.ProcessPostDeletes();
    list = OpenList(31);
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, L::kPageMsg, L::kNextPageId);
    list->OnMouseMove(60, 80);
    // The cell would be 30 + 6 = 36, but the 31 emotions end at index 30.
    EXPECT_EQ(list->GetHover(), -1);
}

// A negative count becomes 0, a count above the sprite's 40 actions becomes 40, and 7 passes
// unchanged. Each round deletes the window so that the next one asks the new script.
TEST_F(EmotionWindowsTest, TheScriptsCountIsBoundedByTheSpritesActions) {
    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{-5, 0}, {100000, kEmotionTestActions}, {7, 7}}) {
        L* list = OpenList(asked);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetEmotionCount(), shown) << asked;
        windows_.DeleteWindow(L::kWindowId);
        windows_.ProcessPostDeletes();
    }
}

TEST_F(EmotionWindowsTest, AClickFillsTheFocusedFieldOrTheChatLineAndEnterSavesTheShortcuts) {
    auto* chat = dynamic_cast<UINewChatWnd*>(windows_.MakeWindow(UINewChatWnd::kWindowId));
    ASSERT_NE(chat, nullptr);
    L* list = OpenList(31);
    ASSERT_NE(list, nullptr);
    // (60, 30) is row 0, column 1, hence index 1 and the text "/e1".
    list->OnMouseMove(60, 30);
    list->OnLBtnDown(60, 30);
    EXPECT_EQ(chat->GetChatLine()->GetText(), "/e1") << "without the shortcut window: the chat line";

    // The view button of the shortcut window closes the list and opens it again.
    UIEmotionWnd* shortcuts = dynamic_cast<UIEmotionWnd*>(windows_.MakeWindow(UIEmotionWnd::kWindowId));
    ASSERT_NE(shortcuts, nullptr);
    shortcuts->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEmotionWnd::kViewButtonId);
    EXPECT_EQ(List(), nullptr);
    shortcuts->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEmotionWnd::kViewButtonId);
    // The first press closed the list, so the old pointer must not be used any more and the
    // reopened window is fetched again.
    list = List();
    ASSERT_NE(list, nullptr);

    windows_.SetFocus(shortcuts->GetField(3));
    list->OnMouseMove(107, 30);
    list->OnLBtnDown(107, 30);
    // 107 is one cell of 47 pixels right of 60, so the index is 2. Its text is "/e2" although the
    // script answers -1 for its action: the text goes by the list position.
    EXPECT_EQ(shortcuts->GetField(3)->GetText(), "/e2");
    windows_.SetFocus(nullptr);
    list->OnLBtnDown(107, 30);
    EXPECT_EQ(shortcuts->GetField(0)->GetText(), data_->Tables().emotionShortcuts[0])
        << "no field with the focus: nothing changes";

    const std::string inUse = "/hi";
    // Set after the shortcut window was made, so that there is a shortcut in use when field 5 is
    // emptied and saved.
    data_->Tables().emotionShortcuts[5] = inUse;
    shortcuts->GetField(5)->SetText("");
    // Enter in one field saves the others too: field 3, filled by the click above, is stored along
    // with field 5.
    shortcuts->GetField(5)->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);  // Enter in the field
    EXPECT_EQ(Stored(3), "/e2");
    EXPECT_EQ(data_->Tables().emotionShortcuts[3], "/e2");
    EXPECT_EQ(Stored(5), "");
    EXPECT_EQ(data_->Tables().emotionShortcuts[5], inUse) << "an emptied shortcut stays in use until the next start";
}

}  // namespace
