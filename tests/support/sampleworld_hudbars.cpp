// The sample world's pictures of the HUD bars: the shortcut bar's row
// buttons and table switch, the quick slot bar, the hot-key window's reset
// button, the hot-key guide's keyboard, the stopwatch's buttons and the
// slot machine's reels (the collection's and the pet taming's).
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/sprite_writer.h"
#include "ui/windows/uihotkeyguidewnd.h"

namespace sample {
namespace {

std::string BarUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

const SampleButtonState kLooks[3] = {SampleButtonState::Normal, SampleButtonState::Over, SampleButtonState::Pressed};

// The font has no plus sign: the cross is drawn.
SamplePicture PlusButton(SampleButtonState state) {
    SamplePicture plus = SampleButton(12, 12, "", state);
    plus.Fill(3, 5, 6, 2, 0xFF202020u);
    plus.Fill(5, 3, 2, 6, 0xFF202020u);
    return plus;
}

void AddShortcutBarButtons(ArchiveWriter& archive) {
    const char* looks[3] = {"normal", "over", "press"};
    for (int look = 0; look < 3; ++look) {
        archive.Add(BarUiPath(std::string("Shortcut\\btn_minus_") + looks[look] + ".bmp"),
                    SampleButton(12, 12, "-", kLooks[look]).Bmp());
        archive.Add(BarUiPath(std::string("Shortcut\\btn_plus_") + looks[look] + ".bmp"), PlusButton(kLooks[look]).Bmp());
    }
    SamplePicture spent = PlusButton(SampleButtonState::Normal);
    spent.Fill(1, 1, 10, 10, 0xFF909090u);
    archive.Add(BarUiPath("Shortcut\\btn_plus_disable.bmp"), spent.Bmp());
    // The table switch: the first table's and the second's mark.
    for (int table = 1; table <= 2; ++table) {
        SamplePicture mark(10, 26, table == 1 ? 0xFFE8D8B0u : 0xFFB0C8E8u);
        mark.Frame(0, 0, 10, 26, 0xFF605040u);
        mark.Text(3, 10, std::to_string(table), 0xFF303030u);
        archive.Add(BarUiPath("shortcut_" + std::to_string(table) + "_bts.bmp"), mark.Bmp());
    }
}

void AddQuickSlotBar(ArchiveWriter& archive) {
    SamplePicture bar(77, 34, 0xFFE8E0C8u);
    bar.Frame(0, 0, 77, 34, 0xFF706050u);
    for (int slot = 0; slot < 2; ++slot) bar.Frame(4 + 29 * slot, 4, 26, 26, 0xFFA09070u);
    archive.Add(BarUiPath("basic_interface\\quickslot.bmp"), bar.Bmp());
}

// The hot-key window's reset button and the left page arrow (the right one
// is the status window's).
void AddHotKeyButtons(ArchiveWriter& archive) {
    const char* endings[3] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int look = 0; look < 3; ++look)
        archive.Add(BarUiPath(std::string("btn_reset") + endings[look]), SampleButton(42, 20, "RESET", kLooks[look]).Bmp());
    SamplePicture arrow(11, 11, 0xFFE4E8F0u);
    arrow.Text(3, 2, "<", 0xFF10203Au);
    archive.Add(BarUiPath("basic_interface\\arw_left.bmp"), arrow.Bmp());
}

// The guide's keyboard: a frame for every key place (the labels are written
// by the window), the lit key pieces and the settings button.
void AddHotkeyGuide(ArchiveWriter& archive) {
    const std::string folder = "hotkey_guide\\";
    SamplePicture board(UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight, 0xFFEDE6D8u);
    board.Frame(0, 0, UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight, 0xFF6A5A48u);
    board.Fill(8, 300, UIHotkeyGuideWnd::kWidth - 16, 190, 0xFFF6F1E8u);
    for (const auto& [code, key] : UIHotkeyGuideWnd::KeyboardKeys())
        for (const KEY_CAP* cap : {&key.mainCap, &key.secondCap})
            if (cap->visible) {
                board.Fill(cap->x, cap->y, cap->width, cap->height, 0xFFFFFFFFu);
                board.Frame(cap->x, cap->y, cap->width, cap->height, 0xFF8C7C68u);
            }
    archive.Add(BarUiPath(folder + "bg_shortcuts.bmp"), board.Bmp());
    const uint32_t lit = 0xFFFFD890u, edge = 0xFFC08020u;
    const auto piece = [&](const char* name, int w, int h, bool left, bool right) {
        SamplePicture p(w, h, lit);
        p.Fill(0, 0, w, 1, edge);
        p.Fill(0, h - 1, w, 1, edge);
        if (left) p.Fill(0, 0, 1, h, edge);
        if (right) p.Fill(w - 1, 0, 1, h, edge);
        archive.Add(BarUiPath(folder + name), p.Bmp());
    };
    piece("bt_keyboard.bmp", 36, 36, true, true);
    piece("bt_enter2.bmp", 36, 75, true, true);
    piece("bt_left.bmp", 6, 36, true, false);
    piece("bt_mid.bmp", 6, 36, false, false);
    piece("bt_right.bmp", 6, 36, false, true);
    const char* looks[3] = {"normal", "over", "press"};
    for (int look = 0; look < 3; ++look)
        archive.Add(BarUiPath(folder + "bt_keysettings_" + looks[look] + ".bmp"),
                    SampleButton(120, 24, "", kLooks[look]).Bmp());
}

void AddStopWatchButtons(ArchiveWriter& archive) {
    const struct {
        const char* stem;
        const char* label;
    } buttons[] = {{"btn_start_", "GO"},  {"btn_stop_", "II"},    {"btn_save_", "LAP"},
                   {"btn_setup_", "0"},   {"btn_close_", "X"},    {"btn_ListOn_", "V"},
                   {"btn_ListOff_", "A"}};
    for (const auto& b : buttons) {
        archive.Add(BarUiPath(std::string("replay_interface\\") + b.stem + "a.bmp"),
                    SampleButton(24, 22, b.label, SampleButtonState::Normal).Bmp());
        archive.Add(BarUiPath(std::string("replay_interface\\") + b.stem + "b.bmp"),
                    SampleButton(24, 22, b.label, SampleButtonState::Pressed).Bmp());
    }
}

// The recording bar's light, blinking through its first four pictures (a
// red lamp growing and fading), and its fifth, the options view's icon.
void AddRecordingLights(ArchiveWriter& archive) {
    constexpr int kSide = 22;
    const uint32_t lamps[4] = {0xFF801818u, 0xFFC02020u, 0xFFFF3030u, 0xFFC02020u};
    for (int i = 0; i < 5; ++i) {
        SamplePicture light(kSide, kSide, 0xFF202838u);
        light.Frame(0, 0, kSide, kSide, 0xFF8FB0D8u);
        if (i < 4) {
            const int inset = 7 - i % 2 * 2 - (i == 2 ? 2 : 0);
            light.Fill(inset, inset, kSide - 2 * inset, kSide - 2 * inset, lamps[i]);
        } else {
            light.CentredText("OPT", 0xFFF0E6C8u);
        }
        archive.Add(BarUiPath("replay_interface\\replay_recrun_" + std::to_string(i + 1) + ".bmp"), light.Bmp());
    }
}

// The slot machine: one reel picture per digit 0 to 9, action 0 (idle spin)
// and action 1 (the spin after a click) both turning through the ten digits.
void AddSlotMachine(ArchiveWriter& archive) {
    constexpr int kW = 64, kH = 64;
    SprFile spr;
    for (int digit = 0; digit < 10; ++digit) {
        SamplePicture face(kW, kH, 0xFFF8F0D0u);
        face.Frame(0, 0, kW, kH, 0xFF804020u);
        face.CentredText(std::to_string(digit), 0xFFC02020u, 4);
        SprPicture picture;
        picture.width = kW;
        picture.height = kH;
        picture.argb = face.Pixels();
        spr.argbPictures.push_back(picture);
    }
    ActFile act;
    for (int action = 0; action < 2; ++action) {
        std::vector<ActMotion> motions;
        for (int digit = 0; digit < 10; ++digit) {
            ActClip clip;
            clip.x = -kW / 2;
            clip.y = -kH / 2;
            clip.sprIndex = digit;
            clip.sprType = 1;
            ActMotion motion;
            motion.clips.push_back(clip);
            motions.push_back(motion);
        }
        act.actions.push_back(motions);
    }
    const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
    // The pet taming machine spins the same reels.
    for (const char* stem : {"collection_slotmachine", "SlotMachine"}) {
        archive.Add(std::string("data\\sprite\\") + stem + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
        archive.Add(std::string("data\\sprite\\") + stem + ".act", std::string(actBytes.begin(), actBytes.end()));
    }
}

}  // namespace

void AddSampleHudBarPictures(ArchiveWriter& archive) {
    AddShortcutBarButtons(archive);
    AddQuickSlotBar(archive);
    AddHotKeyButtons(archive);
    AddHotkeyGuide(archive);
    AddStopWatchButtons(archive);
    AddRecordingLights(archive);
    AddSlotMachine(archive);
}

}  // namespace sample
