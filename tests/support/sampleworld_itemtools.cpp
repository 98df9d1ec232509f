// The sample world's pictures and sounds of the item tool windows: the
// refining station's buttons, slot marks and every frame of its animations,
// with the four refining sounds; the companion skill lists' buttons and lit
// title bar; the equipment preview's background and turning arrows.
#include <string>

#include "base/format.h"
#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/wav_writer.h"

namespace sample {
namespace {

// Draws the pictures and tones for the refining, skill list and preview windows and stores them in
// the archive. AddSampleItemToolFiles drives it all: three helpers add the still pictures, then
// AddRefineFrames is run once for each animation, calling RefineFrame for every picture. Refining
// pictures go through this path helper into their own folder, the rest through ToolUiPath. The
// calls share only the archive and write different names, so their order is free.
std::string RefineUiPath(const std::string& rest) {
    return std::string("data\\texture\\") + kUIFolder + "refining_vessara\\" + rest;
}

// One frame of an animation: the station's stand in the state's colour, a
// glow that grows with the frame, and the frame's number in a corner.
SamplePicture RefineFrame(uint32_t colour, int frame, int frames) {
    SamplePicture picture(262, 300, 0xFFF2ECE0u);
    picture.Fill(0, 0, 262, 30, colour);
    // The outlines start at x 10, 59, 108, 157 and 206, and the last ends at 251, leaving ten
    // pixels on either side. Their 46 by 52 size equals that of the slot_select marks, so change
    // both together.
    for (int c = 0; c < 5; ++c) picture.Frame(11 + 49 * c - 1, 38, 46, 52, 0xFF8C7C68u);
    picture.Frame(92, 184, 46, 46, 0xFF8C7C68u);
    // Multiplying before the integer division keeps the growth smooth. With 3 frames the glow is
    // 18, 28 and 38 pixels wide; the last frame of any run reaches 38. frames must not be zero.
    const int glow = 8 + 30 * (frame + 1) / frames;
    picture.Fill(115 - glow / 2, 140 - glow / 2, glow, glow, colour);
    picture.Text(4, 286, std::to_string(frame), 0xFF404040u);
    return picture;
}

// frames is the end of the numbering and not a count: the files run from first to frames - 1.
// format must hold exactly one integer conversion, as the frame number is the only argument passed
// to it.
void AddRefineFrames(ArchiveWriter& archive, const std::string& format, int frames, uint32_t colour, int first = 0) {
    for (int frame = first; frame < frames; ++frame)
        archive.Add(RefineUiPath(FormatStdString(format.c_str(), frame)), RefineFrame(colour, frame, frames).Bmp());
}

void AddRefineButtons(ArchiveWriter& archive) {
    archive.Add(RefineUiPath("bt_refining_normal.bmp"), SampleButton(96, 44, "", SampleButtonState::Normal).Bmp());
    archive.Add(RefineUiPath("bt_refining_press.bmp"), SampleButton(96, 44, "", SampleButtonState::Pressed).Bmp());
    SamplePicture dim = SampleButton(96, 44, "", SampleButtonState::Normal);
    // Greys the inside only, so the normal button's two-pixel rim stays visible.
    dim.Fill(2, 2, 92, 40, 0xFFB8B8B8u);
    archive.Add(RefineUiPath("bt_refining_disable.bmp"), dim.Bmp());
    for (const char* kind : {"return", "again"})
        for (const char* result : {"success", "fail"}) {
            const std::string stem = std::string("bt_refining_") + kind + "_" + result;
            archive.Add(RefineUiPath(stem + "_normal.bmp"), SampleButton(102, 50, "", SampleButtonState::Normal).Bmp());
            archive.Add(RefineUiPath(stem + "_press.bmp"), SampleButton(102, 50, "", SampleButtonState::Pressed).Bmp());
        }
    // The five marks are identical; each slot merely has its own file name. The red mark below is
    // a single file without a number.
    for (int slot = 0; slot < 5; ++slot) {
        SamplePicture mark(46, 52, 0xFFFF00FFu);
        mark.Frame(0, 0, 46, 52, 0xFF2050E0u);
        mark.Frame(1, 1, 44, 50, 0xFF2050E0u);
        archive.Add(RefineUiPath("slot_select_blue" + std::to_string(slot) + ".bmp"), mark.Bmp());
    }
    SamplePicture red(46, 52, 0xFFFF00FFu);
    red.Frame(0, 0, 46, 52, 0xFFD02020u);
    red.Frame(1, 1, 44, 50, 0xFFD02020u);
    archive.Add(RefineUiPath("slot_select_red.bmp"), red.Bmp());
    SamplePicture notice(14, 14, 0xFFFFD040u);
    notice.Text(5, 3, "!", 0xFF202020u);
    archive.Add(RefineUiPath("ico_notice.bmp"), notice.Bmp());
}

std::string ToolUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

// The order matters: look indexes this array together with the name tables in the functions below,
// so they must be changed in step.
const SampleButtonState kToolLooks[3] = {SampleButtonState::Normal, SampleButtonState::Over, SampleButtonState::Pressed};

void AddSkillListPictures(ArchiveWriter& archive) {
    for (int look = 0; look < 3; ++look) {
        // The two buttons number their looks differently. "_a" is the normal look of skill_up but
        // the pointer-over look of btn_use, whose normal look has no suffix.
        const char* ends[3] = {"_a.bmp", "_b.bmp", "_c.bmp"};
        SamplePicture up = SampleButton(14, 14, "", kToolLooks[look]);
        // Two crossing bars, each 8 by 2 pixels and centred in the 14-pixel face, form a plus
        // sign.
        up.Fill(6, 3, 2, 8, 0xFF206020u);
        up.Fill(3, 6, 8, 2, 0xFF206020u);
        archive.Add(ToolUiPath(std::string("basic_interface\\skill_up") + ends[look]), up.Bmp());
        const char* useEnds[3] = {".bmp", "_a.bmp", "_b.bmp"};
        archive.Add(ToolUiPath(std::string("btn_use") + useEnds[look]), SampleButton(42, 20, "USE", kToolLooks[look]).Bmp());
    }
    // The lit title bar of a list whose skills just changed.
    const auto lit = [](int w) {
        SamplePicture picture(w, 17, 0xFFC08A2Cu);
        picture.Fill(0, 0, w, 1, 0xFFF0D090u);
        picture.Fill(0, 16, w, 1, 0xFFF0D090u);
        return picture;
    };
    archive.Add(ToolUiPath("basic_interface\\titlebar_left2.bmp"), lit(12).Bmp());
    archive.Add(ToolUiPath("basic_interface\\titlebar_right2.bmp"), lit(12).Bmp());
    archive.Add(ToolUiPath("basic_interface\\titlebar_mid2.bmp"), lit(8).Bmp());
}

void AddPreviewPictures(ArchiveWriter& archive) {
    SamplePicture stage(280, 260, 0xFFE6EEF6u);
    stage.Frame(0, 0, 280, 260, 0xFF5A6E8Cu);
    // Drawn after the frame, so the title band replaces its top edge between the two corner
    // pixels.
    stage.Fill(1, 0, 278, 17, 0xFF3C5A82u);
    stage.Fill(60, 200, 160, 8, 0xFFB8C4D4u);
    archive.Add(ToolUiPath("equip_preview\\bg_mounting2.bmp"), stage.Bmp());
    const char* looks[3] = {"out", "over", "press"};
    for (int look = 0; look < 3; ++look)
        for (const char* side : {"l", "r"})
            archive.Add(ToolUiPath(std::string("equip_preview\\chr_arrow_rotate_") + side + "_" + looks[look] + ".bmp"),
                        SampleButton(20, 20, side[0] == 'l' ? "<" : ">", kToolLooks[look]).Bmp());
}

}  // namespace

void AddSampleItemToolFiles(ArchiveWriter& archive) {
    AddRefineButtons(archive);
    AddSkillListPictures(archive);
    AddPreviewPictures(archive);
    AddRefineFrames(archive, "bg_refining_wait_%02d.bmp", 4, 0xFFB0A890u);
    for (const char* blessing : {"A", "B"}) {
        AddRefineFrames(archive, std::string("bg_refining") + blessing + "_ready_%02d.bmp", 3, 0xFF90B0D0u);
        AddRefineFrames(archive, std::string("bg_refining") + blessing + "_process_%02d.bmp", 9, 0xFFE0A040u);
    }
    // Starting at 9 gives files 09 to 13, following on from the 00 to 08 of the A and B runs. The
    // glow is still measured against 14, so frame 9 is 8 + 300 / 14 = 29 pixels wide.
    AddRefineFrames(archive, "bg_refining_process_%02d.bmp", 14, 0xFFE0A040u, 9);
    AddRefineFrames(archive, "bg_refining_success_%02d.bmp", 17, 0xFF50C060u);
    AddRefineFrames(archive, "bg_refining_fail_%02d.bmp", 20, 0xFFC05050u);
    const struct {
        const char* name;
        double tone;
    } sounds[] = {{"bs_refine_1.wav", 440}, {"bs_refine_2.wav", 550}, {"bs_refine_success.wav", 880},
                  {"bs_refine_failed.wav", 220}};
    // The sounds differ only in tone, so they can be told apart by ear.
    for (const auto& s : sounds)
        archive.Add(std::string("data\\wav\\effect\\refine\\") + s.name, MakeWavPcm16(22050, 1, 200, s.tone));
}

}  // namespace sample
