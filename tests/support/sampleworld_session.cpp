// The sample world's pictures of the session's edges: the exit, restart and
// rebirth menus with their picture buttons, the second message box, the PIN
// keypad and the loading pictures shown while a map loads.
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/image_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string SessionUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

// "esc_NNa/b/c": the menus' wide buttons in their normal, hover and pressed looks.
void AddSampleMenuButtons(ArchiveWriter& archive) {
    const struct {
        const char* stem;
        const char* label;
    } buttons[] = {{"esc_01", "CHARACTER SELECT"}, {"esc_02", "CANCEL"},       {"esc_03", "EXIT GAME"},
                   {"esc_04", "RESTART"},          {"esc_05", "REVIVE BY ITEM"}, {"esc_001", "GRAPHICS"},
                   {"esc_08", "HOT KEYS"},         {"esc_09", "EXIT GAME"},      {"esc_10", "RESTART"}};
    for (const auto& b : buttons) {
        const std::string stem = b.stem;
        archive.Add(SessionUiPath(stem + "a.bmp"), SampleButton(222, 20, b.label, SampleButtonState::Normal).Bmp());
        archive.Add(SessionUiPath(stem + "b.bmp"), SampleButton(222, 20, b.label, SampleButtonState::Over).Bmp());
        archive.Add(SessionUiPath(stem + "c.bmp"), SampleButton(222, 20, b.label, SampleButtonState::Pressed).Bmp());
    }
    SamplePicture tall(280, 143, 0xFFE4E8F0u);
    tall.Frame(0, 0, 280, 143, 0xFF10203Au);
    tall.Fill(1, 1, 278, 18, 0xFF3C5A82u);
    archive.Add(SessionUiPath("win_msgbox1.bmp"), tall.Bmp());
}

// The PIN windows: the keypad's digit keys and reset key, the big buttons
// (normal, hover, pressed and greyed) and the keypad's background.
void AddSamplePinPictures(ArchiveWriter& archive) {
    const SampleButtonState states[] = {SampleButtonState::Normal, SampleButtonState::Over,
                                        SampleButtonState::Pressed};
    const char* const keyLooks[] = {"-a.bmp", "-b.bmp", "-c.bmp"};
    for (int digit = 0; digit <= 9; ++digit)
        for (int look = 0; look < 3; ++look)
            archive.Add(SessionUiPath("basic_interface\\" + std::to_string(digit) + keyLooks[look]),
                        SampleButton(50, 50, std::to_string(digit), states[look]).Bmp());
    for (int look = 0; look < 3; ++look)
        archive.Add(SessionUiPath(std::string("basic_interface\\reset") + keyLooks[look]),
                    SampleButton(110, 50, "RESET", states[look]).Bmp());
    const struct {
        const char* stem;
        const char* label;
    } big[] = {{"btn_big_ok", "OK"}, {"btn_big_change", "CHANGE"}, {"btn_big_next", "NEXT"},
               {"btn_big_cancel", "CANCEL"}};
    const char* const bigLooks[] = {".bmp", "_a.bmp", "_b.bmp"};
    for (const auto& b : big)
        for (int look = 0; look < 3; ++look)
            archive.Add(SessionUiPath(std::string(b.stem) + bigLooks[look]),
                        SampleButton(100, 24, b.label, states[look]).Bmp());
    SamplePicture greyed(100, 24, 0xFFB4B4B4u);
    greyed.CentredText("CHANGE", 0xFF808080u);
    archive.Add(SessionUiPath("btn_big_change_c.bmp"), greyed.Bmp());
    SamplePicture keypad(540, 365, 0xFFE4E8F0u);
    keypad.Frame(0, 0, 540, 365, 0xFF10203Au);
    keypad.Fill(210, 70, 200, 250, 0xFFD0D8E4u);
    archive.Add(SessionUiPath("basic_interface\\2ndpassword_bg.bmp"), keypad.Bmp());
}

// A loading picture: a night sky over the road with a caption.
std::string SampleLoadingPicture(uint32_t sky, const std::string& caption) {
    constexpr int kW = 800, kH = 600;
    SamplePicture picture(kW, kH);
    picture.VerticalGradient(0xFF0A1028u, sky);
    picture.Fill(0, kH * 3 / 4, kW, kH / 4, 0xFF2C4C25u);
    picture.Text((kW - SamplePicture::TextWidth(caption, 4)) / 2, kH / 3, caption, 0xFFF0E6C8u, 4);
    const std::vector<uint8_t> jpeg = WriteJpeg(kW, kH, picture.Pixels(), 85);
    return std::string(jpeg.begin(), jpeg.end());
}

}  // namespace

void AddSampleSessionPictures(ArchiveWriter& archive) {
    AddSampleMenuButtons(archive);
    AddSamplePinPictures(archive);
    archive.Add(SessionUiPath("loading00.jpg"), SampleLoadingPicture(0xFF3A5A9Au, "LOADING"));
    archive.Add(SessionUiPath("loading01.jpg"), SampleLoadingPicture(0xFF7A4A8Au, "ON THE ROAD"));
    archive.Add(SessionUiPath("loading_airplane.jpg"), SampleLoadingPicture(0xFF5A8ACAu, "ABOARD THE AIRSHIP"));
}

}  // namespace sample
