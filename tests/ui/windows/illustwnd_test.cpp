// The illustration window made by the real window factory for the running
// game mode: the server's picture packets set it up through the game mode,
// the picture is taken from the illustration folder before the card folder,
// the window is placed by the picture's kind and the close button closes it
// and lets the picture go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "platform/path.h"
#include "support/handlerbench.h"
#include "support/image_writer.h"
#include "support/navibench.h"
#include "ui/windows/uiillustwnd.h"

namespace {

using testsupport::kUiFolderOnDisk;

class IllustBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterIllustWindow();
        windows_.realIds.insert(UIIllustWnd::kWindowId);
        Picture("Illust/both.bmp", 30, 40);
        Picture("cardbmp/both.bmp", 10, 10);
        Picture("cardbmp/card.bmp", 20, 30);
        // The title bar's pieces: 17 pixels high.
        for (const char* piece : {"titlebar_left", "titlebar_mid", "titlebar_right"})
            Picture(std::string("basic_interface/") + piece + ".bmp", 4, 17);
        for (const char* piece : {"sys_close_off", "sys_close_on"})
            Picture(std::string("basic_interface/") + piece + ".bmp", 11, 11);
        platform::ClearPathCache();
        boxes_.Clear();
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    void Picture(const std::string& path, int w, int h) {
        const std::vector<uint8_t> bmp = WriteBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFF3050A0u));
        dir_.Write("data/texture/" + kUiFolderOnDisk + "/" + path, std::string(bmp.begin(), bmp.end()));
    }
    // The long picture packet: a 64-byte name and the kind (255 closes).
    void Show(const std::string& name, uint8_t kind) {
        ByteWriter w;
        w.U16(0x01B3);
        std::string field = name;
        field.resize(64, '\0');
        w.Bytes(field).U8(kind);
        Feed(w.Take());
    }
    UIIllustWnd* Window() { return dynamic_cast<UIIllustWnd*>(windows_.GetWindow(UIIllustWnd::kWindowId)); }
};

TEST_F(IllustBench, PlacedByKindWithTheIllustrationBeforeTheCard) {
    const int32_t sw = windows_.GetScreenWidth(), sh = windows_.GetScreenHeight();
    struct Case {
        uint8_t kind;
        int32_t x, y;
    };
    // The 30 x 40 picture of both folders, bare for kinds 0 to 2.
    const Case cases[] = {{0, 200 - 15, sh - 40}, {1, sw / 2 - 15, sh - 40}, {2, sw - 200 - 15, sh - 40}};
    for (const Case& c : cases) {
        Show("BOTH", c.kind);
        UIIllustWnd* window = Window();
        ASSERT_NE(window, nullptr) << int(c.kind);
        EXPECT_EQ(window->GetWidth(), 30);
        EXPECT_EQ(window->GetHeight(), 40);
        EXPECT_EQ(window->GetPicturePath().find("Illust"), window->GetPicturePath().size() - 15) << "illustration first";
        EXPECT_EQ(window->GetX(), c.x) << int(c.kind);
        EXPECT_EQ(window->GetY(), c.y) << int(c.kind);
        EXPECT_FALSE(window->IsHitTestable()) << "clicks pass a bare picture";
        EXPECT_TRUE(window->Children().empty());
    }
    // Kind 3: the card picture with a title bar and a close button, centred.
    Show("card", 3);
    UIIllustWnd* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetPicturePath().find("cardbmp"), std::string::npos);
    EXPECT_EQ(window->GetWidth(), 20);
    EXPECT_EQ(window->GetHeight(), 30 + 17);
    EXPECT_TRUE(window->HasTitle() && window->IsClosable() && window->IsHitTestable());
    ASSERT_EQ(window->Children().size(), 1u);
    EXPECT_EQ(window->Children()[0]->GetX(), 20 - 16);
    EXPECT_EQ(window->Children()[0]->GetY(), 3);
    EXPECT_EQ(window->GetX(), sw / 2 - 10);
    EXPECT_EQ(window->GetY(), sh / 2 - 47 / 2);
    // Kind 4: a close button without the title.
    Show("card", 4);
    EXPECT_FALSE(window->HasTitle());
    EXPECT_TRUE(window->IsClosable());
    // A kind past 4 keeps the previous picture at the top.
    Show("other", 9);
    EXPECT_EQ(Window(), window);
    EXPECT_EQ(window->GetX(), 160 - window->GetWidth() / 2);
    EXPECT_EQ(window->GetY(), 0);
    EXPECT_EQ(boxes_.Count(), 0u) << "every picture was found";
}

TEST_F(IllustBench, CloseButtonClosesAndTheNextPictureIsReadAfresh) {
    Show("card", 4);
    UIIllustWnd* window = Window();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(Window(), nullptr);
    windows_.ProcessPostDeletes();
    // The picture was let go: a changed file shows at its new size.
    Picture("cardbmp/card.bmp", 24, 36);
    platform::ClearPathCache();
    Show("card", 4);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetWidth(), 24);
    EXPECT_EQ(Window()->GetHeight(), 36);
    // Kind 255 closes it too.
    Show("card", 255);
    EXPECT_EQ(Window(), nullptr);
}

// Each close-button message makes one; only the reset takes them away.
TEST_F(IllustBench, EveryCloseButtonMessageMakesAButtonUntilTheReset) {
    Show("card", 4);
    UIIllustWnd* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Children().size(), 1u);
    window->SendMsg(nullptr, UIIllustWnd::kMsgSetup, 4);
    EXPECT_EQ(window->Children().size(), 2u);
    EXPECT_EQ(window->Children().back()->GetX(), window->GetWidth() - 16);
    window->SendMsg(nullptr, UIIllustWnd::kMsgSetup, UIIllustWnd::kSetupReset);
    EXPECT_TRUE(window->Children().empty());
    EXPECT_FALSE(window->IsClosable());
}

TEST_F(IllustBench, NamesThatLeaveTheFoldersLoadNothing) {
    for (const char* name : {"..\\..\\data\\card", "../card", "sub\\card", "c:card"}) {
        Show(name, 0);
        UIIllustWnd* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetWidth(), 4) << name;
        EXPECT_EQ(window->GetHeight(), 4) << name;
        EXPECT_TRUE(window->GetPicturePath().empty()) << name;
        Show(name, 255);
    }
    EXPECT_EQ(boxes_.Count(), 0u) << "no load was tried";
}

}  // namespace
