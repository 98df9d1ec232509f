// The message box's title: the program's own Korean text ("메시지",
// message) reads as Korean whatever language the service draws its texts in.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "3dlib/dc.h"
#include "3dlib/textdc.h"
#include "base/clientinfo.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "ui/controls/control_fixture.h"
#include "ui/windows/uimessagebox.h"

namespace {

// "메시지" (message) in CP949.
constexpr const char* kKoreanTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kBoxW = 280, kBoxH = 120;
// The title's band: below it the body starts.
constexpr int32_t kTitleBand = 17;

using InkMask = std::set<std::pair<int32_t, int32_t>>;

class MessageBoxTitle : public ControlTest {
protected:
    // The black pixels of the title band.
    static InkMask BlackInTitle(const UIWindow& window) {
        InkMask mask;
        for (int32_t y = 0; y < kTitleBand; ++y)
            for (int32_t x = 0; x < kBoxW; ++x)
                if (Pixel(window, x, y) == 0x000000) mask.insert({x, y});
        return mask;
    }

    // The title's text drawn alone in black on white where the box puts it,
    // read in the character set given.
    InkMask Reference(int charset) {
        UIWindow plain;
        plain.Create(kBoxW, kBoxH);
        plain.ClearDC(0xFFFFFF);
        CTextDC text(plain.GetDC());
        text.SetFont(0, 12, false, false);
        text.SetBkMode(platform::TRANSPARENT);
        text.SetTextColor(0x000000);
        text.DrawRun(18, kTitleBand - 14, kKoreanTitle, 6, charset);
        return BlackInTitle(plain);
    }
};

// A service that draws its texts in a Latin font (language kind 1): the
// body's message text is the service's, the title the program's Korean text.
TEST_F(MessageBoxTitle, AKoreanTitleIsDrawnAsKoreanUnderALatinService) {
    g_languageType = 1;
    for (const char* piece : {"titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp"})
        WriteUIBitmap(std::string("basic_interface\\") + piece, 8, kTitleBand, 0x808080);
    auto box = std::make_unique<UIMessageBox>();
    box->Setup("The password is wrong.", 0, 1, 0, kKoreanTitle, kBoxW, kBoxH, 0);
    UIMessageBox* raw = box.get();
    windows.AddWindow(std::move(box));
    raw->OnDraw();

    const InkMask drawn = BlackInTitle(*raw);
    const InkMask korean = Reference(platform::HANGUL_CHARSET);
    const InkMask latin = Reference(platform::ANSI_CHARSET);
    ASSERT_FALSE(korean.empty());
    ASSERT_NE(korean, latin);  // the two readings look apart
    EXPECT_EQ(drawn, korean);
}

}  // namespace
