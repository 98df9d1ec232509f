// The cash shop's captioned picture buttons (buy, charge, refresh): the
// caption stands in the middle of the picture, as the centring text style
// asks, in each look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/msgstringtable.h"
#include "control_fixture.h"
#include "platform/path.h"
#include "support/recording_drawing.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/uicashshopwnd.h"

namespace {

using CashShopCaptionTest = ControlTest;

TEST_F(CashShopCaptionTest, TheCaptionStandsInTheMiddleOfThePicture) {
    std::string messages;
    for (int id = 0; id < 3786; ++id) messages += std::string(id == 3300 ? "Buy" : "M") + "#\r\n";
    dir.Write("data/msgStringTable.txt", messages);
    LoadMsgStringTable();
    for (const char* name : {"cashshop\\btn_buy_normal.bmp", "cashshop\\btn_buy_press.bmp"})
        WriteUIBitmap(name, 148, 24, 0x3050A0);
    UIBmpTextButton* buy = cashshop::CaptionButton(*parent, 208, 552, 508, "btn_buy", 3300);
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->GetWidth(), 148);
    ASSERT_EQ(buy->GetHeight(), 24);
    EXPECT_EQ(buy->GetX(), 552);
    EXPECT_EQ(buy->GetId(), 208u);
    RecordingDrawing drawing;
    drawing.Attach(*buy);
    for (int32_t state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        buy->SetState(state);
        drawing.Clear();
        buy->OnDraw();
        const auto* caption = drawing.FindText("Buy");
        ASSERT_NE(caption, nullptr) << ::testing::PrintToString(drawing.Texts());
        // The pressed look moves the caption one pixel right and down.
        const int32_t press = state == 2 ? 1 : 0;
        EXPECT_EQ(caption->x, (148 - caption->w) / 2 + press);
        EXPECT_EQ(caption->y, (24 - caption->h) / 2 + press);
    }
    std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
    platform::ClearPathCache();
    LoadMsgStringTable();
}

}  // namespace
