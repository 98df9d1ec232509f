// The sample world's achievement, tracing, attendance and mileage windows:
// their pictures, the achievement list script with a few achievements on
// the tabs of the road and the attendance event of ten days.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "clientdata/checkattendancemgr.h"
#include "contents/achievement/achievementmgr.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

// Each achievement is entered by its id with InsertAchieveInfo, and the calls after it use that
// same id: resources, UI type, an optional reward item and the tab. Only 101 and 201 carry a
// reward. The words road, town, hunt and party are the same four that AddAchievementPictures draws
// an icon_ picture for, so a new word here needs a picture there.
constexpr const char* kSampleAchievementScript = R"lua(
-- Tervalon sample data: the achievements of the achievement window.
function main()
  InsertAchieveInfo(101, "Out of the Gate", "Walk the road out of town", "Leave the town by its gate and follow the road to the field.", 10)
  InsertAchieveResource(101, "Pass the town gate", 1, -1)
  InsertAchieveResource(101, "Reach the field", 1, 102)
  InsertAchieveUIType(101, 0, "road")
  InsertAchieveRewardItem(101, 501)
  SetAchieveIDByTab(101, 1, 0)

  InsertAchieveInfo(102, "Field Walker", "Cross the field", "Walk every corner of the field east of the gate.", 15)
  InsertAchieveResource(102, "Corners walked", 4, -1)
  InsertAchieveUIType(102, 1, "road")
  SetAchieveIDByTab(102, 1, 0)

  InsertAchieveInfo(103, "Town Friend", "Talk to the people of the town", "Greet the guard and the tanner.", 10)
  InsertAchieveResource(103, "Greet the guard", 1, -1)
  InsertAchieveResource(103, "Greet the tanner", 1, -1)
  InsertAchieveUIType(103, 0, "town")
  SetAchieveIDByTab(103, 1, 1)

  InsertAchieveInfo(201, "Hopper Hunter", "Hunt the hoppers", "Hunt reed hoppers in the field.", 20)
  InsertAchieveResource(201, "Hoppers hunted", 10, -1)
  InsertAchieveUIType(201, 1, "hunt")
  InsertAchieveRewardItem(201, 1101)
  SetAchieveIDByTab(201, 2, 0)

  InsertAchieveInfo(202, "Keeper of the Field", "Stand your ground", "Win a fight without a potion.", 25)
  InsertAchieveResource(202, "Fights won without a potion", 1, -1)
  InsertAchieveUIType(202, 0, "hunt")
  SetAchieveIDByTab(202, 2, 3)

  InsertAchieveInfo(401, "Good Company", "Join a party", "Travel in a party with another adventurer.", 10)
  InsertAchieveResource(401, "Join a party", 1, -1)
  InsertAchieveUIType(401, 0, "party")
  SetAchieveIDByTab(401, 4, 0)
  return true, "good"
end
)lua";

// Days 5 and 10 give one of item 1101; the other days give item 501 with the day number as the
// last argument, so day 3 passes 3. The item ids are strings here, while the achievement script
// passes numbers.
constexpr const char* kSampleAttendanceScript = R"lua(
-- Tervalon sample data: a daily attendance event of ten reward days.
function main()
  InsertCheckAttendanceConfig(20260101, 20991231)
  for day = 1, 10 do
    if day % 5 == 0 then InsertCheckAttendanceReward(day, "1101", 1)
    else InsertCheckAttendanceReward(day, "501", day) end
  end
  return true, "good"
end
)lua";

using Pictures = std::vector<std::pair<std::string, std::string>>;

// The frame is drawn inside the w by h area, so the picture keeps exactly the size asked for and
// neighbouring pieces still fit together.
SamplePicture Panel(int w, int h, uint32_t fill, uint32_t frame) {
    SamplePicture picture(w, h, fill);
    picture.Frame(0, 0, w, h, frame);
    return picture;
}

// An empty label skips the text and leaves a framed block, which is how the small arrows, pins and
// bullets are made.
SamplePicture Labelled(int w, int h, uint32_t fill, const std::string& label) {
    SamplePicture picture = Panel(w, h, fill, 0xFF5A6B9Cu);
    if (!label.empty()) picture.CentredText(label, 0xFF27385Au);
    return picture;
}

// Names are added relative to the UI folder, which AddSampleAchievementWindows puts in front. The
// sizes depend on each other: the tab column (102), the list (320) and the detail view (328) add
// up to the 750 of bg_upper.bmp, and the summary's 648 is the list and the detail view together.
// Changing one width means changing its neighbours.
void AddAchievementPictures(Pictures& pictures) {
    const std::string folder = "achievement_qx\\";
    auto add = [&pictures, &folder](const std::string& name, const SamplePicture& picture) {
        pictures.emplace_back(folder + name, picture.Bmp());
    };
    add("bg_tab.bmp", Panel(102, 405, 0xFFE8ECF6u, 0xFF9AA8CCu));
    add("tab_press.bmp", Panel(102, 40, 0xFFC8D4F0u, 0xFF5A6B9Cu));
    add("tab_over.bmp", Panel(102, 40, 0xFFDCE4F6u, 0xFF7A8BBCu));
    add("tab_out.bmp", Panel(102, 40, 0xFFEEF2FAu, 0xFF9AA8CCu));
    add("tab_sub_press.bmp", Panel(102, 26, 0xFFD8E0F4u, 0xFF7A8BBCu));
    add("tab_sub_over.bmp", Panel(102, 26, 0xFFE4EAF8u, 0xFF9AA8CCu));
    add("tab_sub_out.bmp", Panel(102, 26, 0xFFF4F6FCu, 0xFFB8C4E0u));
    add("tab_subarrow.bmp", Labelled(8, 10, 0xFF5A6B9Cu, ""));
    // All scroll bar pieces are 11 pixels wide, so they line up when stacked.
    for (const char* name : {"scroll_v_bg_mid.bmp", "scroll_v_bg_down.bmp"}) add(name, Panel(11, 11, 0xFFE0E6F4u, 0xFFB8C4E0u));
    for (const char* name : {"scroll_v_arrow_up.bmp", "scroll_v_arrow_down.bmp"}) add(name, Labelled(11, 11, 0xFFC8D4F0u, ""));
    for (const char* name : {"scroll_v_thumb_up.bmp", "scroll_v_thumb_mid.bmp", "scroll_v_thumb_down.bmp"})
        add(name, Panel(11, 4, 0xFF9AA8CCu, 0xFF5A6B9Cu));
    add("bg_upper.bmp", Panel(750, 46, 0xFFF0F4FCu, 0xFF9AA8CCu));
    add("upper_trophy.bmp", Labelled(34, 40, 0xFFF8E8A0u, "T"));
    add("bg_list.bmp", Panel(320, 405, 0xFFFFFFFFu, 0xFF9AA8CCu));
    // A row is 309 wide, which leaves 11 of the list's 320 pixels, the width of the scroll bar
    // pieces. Five rows of 81 fill its height of 405 exactly. The four row pictures share one
    // size, so a row does not shift when its state changes.
    add("list_out.bmp", Panel(309, 81, 0xFFFAFBFEu, 0xFFB8C4E0u));
    add("list_press.bmp", Panel(309, 81, 0xFFE4EAF8u, 0xFF7A8BBCu));
    add("list_complete_out.bmp", Panel(309, 81, 0xFFF6F0E0u, 0xFFC8B890u));
    add("list_complete_press.bmp", Panel(309, 81, 0xFFEEE2C4u, 0xFFA89060u));
    add("list_pin.bmp", Labelled(12, 12, 0xFFE05050u, ""));
    // The list draws the completed badge at (250, 5) of a row, over the
    // score it wrote at (258, 14) to (298, 29): the badge is a gold ring
    // whose inside is see-through, so the score reads within it.
    SamplePicture badge(48, 30, 0xFFFF00FFu);
    // The second pass draws one pixel further in and two pixels smaller each way, 46 by 28 at (1,
    // 1). The ring is thus two pixels thick, around a see-through inside of 44 by 26.
    for (int ring = 0; ring < 2; ++ring) badge.Frame(ring, ring, 48 - 2 * ring, 30 - 2 * ring, 0xFFC8A040u);
    add("badge_complete.bmp", badge);
    // The reward box stands around the completion date, which is written
    // over it from 6 pixels below its top, outlined, 13 pixels high: the box
    // is a ribbon below the date, see-through where the date runs, so the
    // date reads on the page.
    auto rewardBox = [](uint32_t ribbon) {
        SamplePicture box(26, 26, 0xFFFF00FFu);
        // The date covers y 6 to 18 of the box, so a ribbon from y 20 to 25 stays clear of it.
        box.Fill(0, 20, 26, 6, ribbon);
        box.Frame(0, 20, 26, 6, 0xFF5A6B9Cu);
        // The knot is drawn after the frame so that it crosses the ribbon's border; 11 pixels on
        // either side of its 4 centre it in the 26.
        box.Fill(11, 20, 4, 6, 0xFFC83C3Cu);
        return box;
    };
    add("list_rewardbox_not_receive.bmp", rewardBox(0xFFF8D070u));
    add("list_rewardbox_default.bmp", rewardBox(0xFFD8D8D8u));
    // The label is the first two letters of the name, so "road" reads "ro" on icon_road.bmp.
    for (const char* icon : {"road", "town", "hunt", "party"}) add(std::string("icon_") + icon + ".bmp", Labelled(40, 40, 0xFFDCE8FFu, std::string(icon).substr(0, 2)));
    add("bg_detail.bmp", Panel(328, 405, 0xFFFFFFFFu, 0xFF9AA8CCu));
    // The detail view draws its stamp at (264, 3); the description under it
    // starts at y 34, so the stamp ends above it.
    add("detail_stamp.bmp", Labelled(56, 28, 0xFFF8E8A0u, "DONE"));
    add("detail_bullet.bmp", Labelled(6, 6, 0xFF5A6B9Cu, ""));
    // The disabled button takes the Normal look, so its picture is the same as the _out one and
    // only the file name differs.
    const std::pair<const char*, SampleButtonState> looks[] = {{"_out", SampleButtonState::Normal},
                                                                {"_over", SampleButtonState::Over},
                                                                {"_press", SampleButtonState::Pressed},
                                                                {"_disable", SampleButtonState::Normal}};
    for (const auto& [ending, look] : looks)
        pictures.emplace_back(folder + "btn_receive" + ending + ".bmp", SampleButton(148, 26, "CLAIM", look).Bmp());
    add("reward_title.bmp", Labelled(64, 64, 0xFFF0E0FFu, "TITLE"));
    add("reward_buff.bmp", Labelled(64, 64, 0xFFE0FFE8u, "BUFF"));
    add("reward_item.bmp", Labelled(64, 64, 0xFFFFF0D8u, ""));
    add("bg_summary.bmp", Panel(648, 404, 0xFFFFFFFFu, 0xFF9AA8CCu));
}

void AddAttendancePictures(Pictures& pictures) {
    const std::string folder = "check_attendance\\";
    SamplePicture background = Panel(488, 413, 0xFFFFF6E4u, 0xFF8A6A4Au);
    background.Fill(0, 0, 488, 20, 0xFF6A4A2Au);
    // Twenty cells in four rows of five, 62 pixels apart across and 64 down, which leaves gaps of
    // 3 between cells of 59 by 61. Cell 7 is column 2 of row 1, at x 26 + 124 = 150 and y 95 + 64
    // = 159. The slot pictures below have the cell's size, so they cover it exactly.
    for (int g = 0; g < 20; ++g) background.Frame(26 + 62 * (g % 5), 95 + 64 * (g / 5), 59, 61, 0xFFC8A878u);
    pictures.emplace_back(folder + "attendance_bg.bmp", background.Bmp());
    pictures.emplace_back(folder + "bt_slot_a.bmp", Labelled(59, 61, 0xFFFFE8A0u, "TODAY").Bmp());
    pictures.emplace_back(folder + "bt_slot_b.bmp", Labelled(59, 61, 0xFFFFD060u, "TODAY").Bmp());
    pictures.emplace_back(folder + "bt_slot_press.bmp", Labelled(59, 61, 0xFFE0B040u, "TODAY").Bmp());
    // The alpha of 0x80 makes the fill half see-through, so what lies under the slot still shows.
    // This picture and the completed one are written as TGA, which can carry that alpha.
    SamplePicture off(59, 61, 0x80404040u);
    off.CentredText("X", 0xFFFFFFFFu, 2);
    pictures.emplace_back(folder + "bt_slot_off.tga", off.Tga());
    SamplePicture complete(59, 61, 0x80C04040u);
    complete.CentredText("OK", 0xFFFFFFFFu, 2);
    pictures.emplace_back(folder + "bt_slot_complete.tga", complete.Tga());
    pictures.emplace_back(folder + "bt_ok_normal.bmp", SampleButton(148, 26, "", SampleButtonState::Normal).Bmp());
    pictures.emplace_back(folder + "bt_ok_press.bmp", SampleButton(148, 26, "", SampleButtonState::Pressed).Bmp());
}

// The two backgrounds differ only in fill, bluish for 1 and reddish for 2. They go into
// basic_interface, not into a folder of their own.
void AddMileagePictures(Pictures& pictures) {
    for (int number = 1; number <= 2; ++number) {
        SamplePicture background = Panel(132, 50, number == 1 ? 0xFF30405Cu : 0xFF5C3040u, 0xFFC0C8E0u);
        background.Text(6, 4, "MILEAGE", 0xFFFFFFFFu);
        pictures.emplace_back("basic_interface\\mileage_bg" + std::to_string(number) + ".bmp", background.Bmp());
    }
}

}  // namespace

// The pictures are drawn anew on each call and share no state, so a caller may change its list
// freely.
std::vector<std::pair<std::string, std::string>> SampleAchievementPictures() {
    Pictures pictures;
    AddAchievementPictures(pictures);
    AddAttendancePictures(pictures);
    AddMileagePictures(pictures);
    return pictures;
}

void AddSampleAchievementWindows(ArchiveWriter& archive, LooseFiles& loose) {
    for (const auto& [name, bytes] : SampleAchievementPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    // The scripts are stored as loose files beside the archive, under the names the client's own
    // classes declare, so a changed path there is followed here without an edit.
    loose[CAchievementMgr::kScriptFile] = kSampleAchievementScript;
    loose[CCheckAttendanceMgr::kScriptFile] = kSampleAttendanceScript;
}

}  // namespace sample
