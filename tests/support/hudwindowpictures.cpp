#include "support/hudwindowpictures.h"

#include <algorithm>

#include "support/temp_dir.h"

namespace testsupport {
namespace {

using sample::SamplePicture;
using Pictures = std::vector<std::pair<std::string, SamplePicture>>;

// "유저인터페이스" as the folder is named on disk (UTF-8).
constexpr const char* kHudUiFolderOnDisk =
    "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";
// Ink serves for outlines and text, paper and band for fills; the light tone only outlines the
// title bar's ends.
constexpr uint32_t kInk = 0xFF10203Au, kPaper = 0xFFE4E8F0u, kBand = 0xFF3C5A82u, kLight = 0xFF8FB0D8u;

// The outline is drawn even when the label is empty, so a piece that must have no border is built
// as a plain SamplePicture instead. Outline and text share one ink.
SamplePicture Labelled(int w, int h, uint32_t fill, const std::string& label, uint32_t ink = kInk) {
    SamplePicture p(w, h, fill);
    p.Frame(0, 0, w, h, ink);
    if (!label.empty()) p.CentredText(label, ink);
    return p;
}

// Normal, hover and pressed looks of a button of the three "_1" to "_3" pictures.
void AddButtonLooks(Pictures& out, const std::string& stem, int w, int h, const std::string& label) {
    const sample::SampleButtonState states[] = {sample::SampleButtonState::Normal, sample::SampleButtonState::Over,
                                                sample::SampleButtonState::Pressed};
    // File names count from 1 while the states count from 0: "minimap\boss" gives boss_1.bmp for
    // Normal, boss_2.bmp for Over and boss_3.bmp for Pressed.
    for (int i = 0; i < 3; ++i)
        out.emplace_back(stem + "_" + std::to_string(i + 1) + ".bmp", sample::SampleButton(w, h, label, states[i]));
}

}  // namespace

Pictures HudWindowPictures(const std::vector<std::string>& skillIcons, const std::string& illustration) {
    Pictures out;
    const std::string basic = "basic_interface\\";
    // The skill window's bands, cells, markers and buttons.
    for (const char* band : {"skill_upbar", "skill_botbar"}) {
        out.emplace_back(basic + band + "_left.bmp", Labelled(12, 20, kBand, ""));
        // The middle piece has no outline, unlike its two ends, so copies laid side by side show
        // no seams.
        out.emplace_back(basic + band + "_mid.bmp", SamplePicture(5, 20, kBand));
        out.emplace_back(basic + band + "_right.bmp", Labelled(12, 20, kBand, ""));
    }
    out.emplace_back(basic + "no_skill.bmp", Labelled(24, 24, 0xFFF4F4F4u, "", 0xFFD0D0D0u));
    out.emplace_back(basic + "item_skill.bmp", Labelled(9, 9, 0xFFF0C040u, ""));
    const char* looks[] = {"a", "b", "c"};
    // The look comes from the number of the enum value here, not from its name as in
    // AddButtonLooks, so renumbering SampleButtonState would change which look each suffix gets.
    for (int i = 0; i < 3; ++i)
        out.emplace_back(basic + "skill_up_" + looks[i] + ".bmp",
                         sample::SampleButton(14, 14, "+", static_cast<sample::SampleButtonState>(i)));
    SamplePicture left(11, 11, kPaper);
    left.Text(3, 2, "<", kInk);
    out.emplace_back(basic + "arw_left.bmp", left);
    for (const char* stem : {"btn_apply", "btn_reset"}) {
        // The stem is made a std::string first because comparing two char pointers with == would
        // compare addresses, not text.
        const std::string label = std::string(stem) == "btn_apply" ? "APPLY" : "RESET";
        const char* ends[] = {"", "_a", "_b"};
        for (int i = 0; i < 3; ++i)
            out.emplace_back(std::string(stem) + ends[i] + ".bmp",
                             sample::SampleButton(44, 20, label, static_cast<sample::SampleButtonState>(i)));
    }
    // Each name gives one entry, duplicates included. The first three characters tell the icons
    // apart by eye; substr also accepts a shorter name.
    for (const std::string& icon : skillIcons) {
        SamplePicture p(24, 24, 0xFF6A8FD0u);
        p.Frame(0, 0, 24, 24, kInk);
        p.Text(3, 8, icon.substr(0, 3), 0xFFFFFFFFu);
        out.emplace_back("item\\" + icon + ".bmp", p);
    }
    // The mini-map's buttons and marks; the memo edit window's OK button.
    AddButtonLooks(out, "minimap\\memo_ready", 40, 16, "MEMO");
    AddButtonLooks(out, "minimap\\memo_ok", 40, 18, "OK");
    AddButtonLooks(out, "minimap\\memopoint", 9, 9, "");
    AddButtonLooks(out, "minimap\\boss", 24, 24, "B");
    out.emplace_back("minimap\\warp.bmp", Labelled(12, 12, 0xFF28C8F0u, ""));
    out.emplace_back("minimap\\guild.bmp", Labelled(12, 12, 0xFF40C040u, ""));
    // The capital P matters: the disk writer changes only the separators, so a case-sensitive file
    // system keeps this spelling.
    out.emplace_back("minimap\\Party.bmp", Labelled(12, 12, 0xFFF06060u, ""));
    for (const char* end : {"btnbar_left1.bmp", "btnbar_right1.bmp"})
        out.emplace_back(basic + end, Labelled(12, 24, 0xFFD8DEE8u, "", 0xFFA0AAB8u));
    out.emplace_back(basic + "btnbar_mid1.bmp", SamplePicture(8, 24, 0xFFD8DEE8u));
    // The illustration: a framed portrait of the harbour's warden, named
    // as the one it pictures (not the game).
    SamplePicture portrait(96, 128, 0xFFF0E6C8u);
    portrait.Frame(0, 0, 96, 128, kInk);
    // Head and body are centred across the 96 pixels: (96 - 40) / 2 = 28 and (96 - 60) / 2 = 18.
    // The body ends at row 72 + 50 = 122, clear of the frame.
    portrait.Fill(28, 20, 40, 48, 0xFFD8A878u);
    portrait.Fill(18, 72, 60, 50, kBand);
    portrait.Text(10, 8, "TAMSIN", kInk);
    out.emplace_back("Illust\\" + illustration + ".bmp", portrait);
    return out;
}

Pictures HudFramePictures() {
    Pictures out;
    const std::string basic = "basic_interface\\";
    for (const char* end : {"titlebar_left.bmp", "titlebar_right.bmp"})
        out.emplace_back(basic + end, Labelled(12, 17, kBand, "", kLight));
    out.emplace_back(basic + "titlebar_mid.bmp", SamplePicture(8, 17, kBand));
    for (const char* end : {"btnbar_left.bmp", "btnbar_right.bmp"})
        out.emplace_back(basic + end, Labelled(12, 24, 0xFFD8DEE8u, "", 0xFFA0AAB8u));
    out.emplace_back(basic + "btnbar_mid.bmp", SamplePicture(8, 24, 0xFFD8DEE8u));
    // Both states of a button get the same picture, so a test cannot tell off from on by the
    // pixels.
    for (const char* stem : {"sys_close", "sys_mini", "sys_base"})
        for (const char* state : {"_off.bmp", "_on.bmp"})
            out.emplace_back(basic + stem + state, Labelled(11, 11, kPaper, ""));
    out.emplace_back(basic + "arw_right.bmp", Labelled(11, 11, kPaper, ">"));
    out.emplace_back("checkbox_0.bmp", Labelled(12, 12, 0xFFFFFFFFu, ""));
    out.emplace_back("checkbox_1.bmp", Labelled(12, 12, 0xFFFFFFFFu, "V"));
    out.emplace_back("btn_resize.bmp", Labelled(16, 16, kPaper, ""));
    out.emplace_back("item\\am_berserkpitcher.bmp", Labelled(24, 24, 0xFFC0C0C0u, "?"));
    return out;
}

void WriteHudWindowPictures(const TempDir& dir, const std::vector<std::string>& skillIcons,
                            const std::string& illustration) {
    for (const Pictures& list : {HudWindowPictures(skillIcons, illustration), HudFramePictures()})
        for (const auto& [path, picture] : list) {
            // A copy is changed because the list is const. A backslash is an ordinary character in
            // a file name outside Windows, so without the change "item\x.bmp" would become one
            // oddly named file there instead of a file in a folder.
            std::string onDisk = path;
            std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
            dir.Write(std::string("data/texture/") + kHudUiFolderOnDisk + "/" + onDisk, picture.Bmp());
        }
}

}  // namespace testsupport
