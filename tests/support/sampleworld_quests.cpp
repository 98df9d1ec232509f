// The sample world's pictures of the menu icon bar: its nineteen icons with
// their pressed looks, the five "new" overlays, the three header buttons and
// the expanded bar's background; and the quest data script with two ongoing
// and two recommended quests.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

// The icon size serves as both width and height, and the overlays add 6 rows to it, giving 34 x
// 40. The bar's background is drawn at its own size and is not derived from the icons, so a change
// to kIconSize does not resize it.
constexpr int kIconSize = 34, kHeaderW = 46, kHeaderH = 17, kBarW = 220, kBarH = 184;

// The name goes into the picture's file name and must be unique within the list; the label is only
// drawn on the button's face, so two entries may share one.
struct IconLook {
    const char* name;
    const char* label;
};
// One entry yields two pictures: "status" gives "bt_status.bmp" and "bt_status_press.bmp". The
// order here sets only the order of the returned list.
constexpr IconLook kIcons[] = {
    {"status", "ST"}, {"status_doram", "ST"}, {"equip", "EQ"},  {"item", "IT"},    {"skill", "SK"},
    {"party", "PT"},  {"guild", "GD"},        {"battle", "BF"}, {"quest", "QS"},   {"map", "MP"},
    {"navigation", "NV"}, {"option", "OP"},   {"bank", "BN"},   {"rec", "RC"},     {"mail", "ML"},
    {"achievement", "AC"}, {"tip", "TP"},     {"keyboard", "KB"}, {"attendance", "AT"},
    {"adventurerAgency", "AG"},
};
// Names that also get overlay pictures, with "_new" after the name. Each stands in kIcons too,
// spelled the same, so an icon and its overlay share a stem: "bt_mail.bmp" and "bt_mail_new.bmp".
constexpr const char* kMarkable[] = {"status", "status_doram", "item", "skill", "mail", "achievement"};

// Two quests the server keeps for the character and two the data recommends.
constexpr const char* kSampleQuestScript = R"lua(
-- Tervalon sample data: the quests of the quest window and the quest display.
SAMPLE_ONGOING_QUESTS = {
  [1001] = { "Pelts for the Warden", "ico_dq_01.bmp", "Bring five pelts to Warden Tamsin", "halvern_guide", "halvernfield", "Warden Tamsin", "By the east gate", 17, 22,
             { "Warden Tamsin needs pelts.", "Hunt the Mosslings east of the gate." }, { { 501, 3 }, { 0, 1 } } },
  [1002] = { "The Old Road", "ico_ep_01.bmp", "Walk the old road north", "halvern_guide", "halvernfield", "Warden Tamsin", "The old road north", 17, 22,
             { "The old road leads north." }, {} },
}
function GetOngoingQuestInfoByID(id)
  local q = SAMPLE_ONGOING_QUESTS[id]
  if q == nil then return false end
  return true, q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]
end
function GetOngoingDescription(id)
  local q = SAMPLE_ONGOING_QUESTS[id]
  if q == nil then return end
  for _, line in ipairs(q[10]) do AddOngoingDescription(id, line) end
end
function GetOngoingRewardInfo(id)
  local q = SAMPLE_ONGOING_QUESTS[id]
  if q == nil then return end
  for _, reward in ipairs(q[11]) do AddOngoingRewardInfo(id, reward[1], reward[2]) end
end
function RecommendedQuestInfoLoad()
  InsertRecommededQuestInfo(2001, "Meet the Guard", "ico_gq_01.bmp", "Talk to the gate guard", "", "halvern_guide", "halvernfield", 17, 22)
  AddRecommendedQuestInfo(2001, 0, "The guard knows the roads.")
  InsertRecommededQuestInfo(2002, "Harbour Lights", "ico_ev_01.bmp", "See the lights", "", "", "", 0, 0)
  AddRecommendedQuestInfo(2002, 0, "An evening at the harbour.")
end
function RecommendedQuestActiveLoad()
  if type(RecommendedActiveList) == "table" then
    for _, id in ipairs(RecommendedActiveList) do SetRecommendedQuestActive(id) end
  end
  return true
end
)lua";

}  // namespace

// Builds pairs of path and finished file bytes. The paths start below the interface folder, so
// whoever stores them must put the texture path and kUIFolder in front, as AddSampleQuestWindows
// does.
std::vector<std::pair<std::string, std::string>> SampleMenuIconPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string folder = "menu_icon\\";
    for (const IconLook& icon : kIcons) {
        const std::string stem = folder + "bt_" + icon.name;
        pictures.emplace_back(stem + ".bmp", SampleButton(kIconSize, kIconSize, icon.label, SampleButtonState::Normal).Bmp());
        pictures.emplace_back(stem + "_press.bmp",
                              SampleButton(kIconSize, kIconSize, icon.label, SampleButtonState::Pressed).Bmp());
    }
    for (const char* name : kMarkable) {
        const std::string stem = folder + "bt_" + name + "_new";
        SamplePicture mark = SampleButton(kIconSize, kIconSize + 6, "NEW", SampleButtonState::Normal);
        // A red square in the top right corner, columns 26 to 33 and rows 0 to 7 of the 34 x 40
        // picture. It is painted after the button so that it covers the button's face; the pressed
        // overlay goes without it.
        mark.Fill(kIconSize - 8, 0, 8, 8, 0xFFE03020u);
        pictures.emplace_back(stem + ".bmp", mark.Bmp());
        pictures.emplace_back(stem + "_press.bmp",
                              SampleButton(kIconSize, kIconSize + 6, "NEW", SampleButtonState::Pressed).Bmp());
    }
    // A look carries its own trailing underscore, so the empty one leaves no stray separator:
    // "bt_menu_normal.bmp" beside "bt_menu_new_normal.bmp".
    const struct {
        const char* look;
        const char* label;
    } headers[] = {{"", "MENU"}, {"new_", "MENU!"}, {"close_", "CLOSE"}};
    // Pairs the file name's ending with the shade drawn, so the two cannot get out of step when an
    // entry is added or moved.
    const std::pair<const char*, SampleButtonState> states[] = {
        {"normal", SampleButtonState::Normal}, {"over", SampleButtonState::Over}, {"press", SampleButtonState::Pressed}};
    // Three looks in three states give nine pictures, all of one size whatever the label.
    for (const auto& header : headers)
        for (const auto& [state, look] : states)
            pictures.emplace_back(folder + "bt_menu_" + header.look + state + ".bmp",
                                  SampleButton(kHeaderW, kHeaderH, header.label, look).Bmp());
    // The body colour has alpha 0xE0, a little short of opaque. That is why this picture is
    // written as a 32-bit TGA: the 24-bit BMP used for the others has no room for alpha.
    SamplePicture background(kBarW, kBarH, 0xE0283040u);
    background.Frame(0, 0, kBarW, kBarH, 0xFF8090A0u);
    pictures.emplace_back(folder + "bg_menu.tga", background.Tga());
    return pictures;
}

std::vector<std::pair<std::string, std::string>> SampleQuestWindowPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::string folder = "vessa_questui\\";
    // Puts the quest folder in front of the name and encodes the picture as BMP. It holds
    // references to the two locals above, so it must not outlive this function. Pictures of other
    // folders bypass it and are appended directly.
    auto add = [&pictures, &folder](const std::string& name, const SamplePicture& picture) {
        pictures.emplace_back(folder + name, picture.Bmp());
    };
    // The quest window's body per tab, its rows and its check boxes.
    for (int tab = 1; tab <= 3; ++tab) {
        SamplePicture body(381, 466, 0xFFF4EEDEu);
        body.Frame(0, 0, 381, 466, 0xFF8A6A4Au);
        // The title strip is painted over the frame and hides its top edge and the first 16 rows
        // of its sides; drawn the other way round, the frame would cut into the strip.
        body.Fill(0, 0, 381, 16, 0xFF6A4A2Au);
        // The tab boxes start at rows 17, 131 and 245 and are 112 high, leaving two rows of body
        // colour between them. t counts from 0 and tab from 1, so for "bg_quest2.bmp" the box with
        // t = 1, at row 131, is lit.
        for (int t = 0; t < 3; ++t) body.Fill(1, 17 + 114 * t, 28, 112, t + 1 == tab ? 0xFFE8C890u : 0xFFC8B090u);
        add("bg_quest" + std::to_string(tab) + ".bmp", body);
    }
    // The three row pictures differ only in their fill colour; size and frame are the same.
    const std::pair<const char*, uint32_t> rows[] = {
        {"bg_questList.bmp", 0xFFFFFAF0u}, {"bg_questList_check.bmp", 0xFFFFE8C0u}, {"bg_questList_press.bmp", 0xFFF0D8A8u}};
    for (const auto& [name, colour] : rows) {
        SamplePicture row(330, 44, colour);
        row.Frame(0, 0, 330, 44, 0xFFB09070u);
        add(name, row);
    }
    // A picture without text needs an empty label, not a null pointer, because the loop below
    // reads the label's first character.
    const struct {
        const char* name;
        int w, h;
        const char* label;
        uint32_t colour;
    } small[] = {
        {"checkbox_on.bmp", 10, 12, "V", 0xFFFFFFFFu},     {"checkbox_off.bmp", 10, 12, "", 0xFFFFFFFFu},
        {"bt_check_on.bmp", 14, 14, "V", 0xFFFFFFFFu},     {"bt_check_off.bmp", 14, 14, "", 0xFFFFFFFFu},
        {"bt_lock_open.bmp", 20, 17, "O", 0xFFD0F0D0u},    {"bt_lock.bmp", 20, 17, "L", 0xFFF0D0D0u},
        {"ico_nq.bmp", 28, 28, "NQ", 0xFFE0E0E0u},         {"ico_dq_01.bmp", 28, 28, "DQ", 0xFFC0E0FFu},
        {"ico_ep_01.bmp", 28, 28, "EP", 0xFFFFE0A0u},      {"ico_gq_01.bmp", 28, 28, "GQ", 0xFFC0FFC0u},
        {"ico_ev_01.bmp", 28, 28, "EV", 0xFFFFC0E0u},      {"bt_scrollbar_arrow_upper.bmp", 7, 3, "", 0xFF806040u},
        {"bt_scrollbar_arrow_down.bmp", 7, 3, "", 0xFF806040u}, {"bt_scrollBar_up.bmp", 7, 4, "", 0xFFA08060u},
        {"bt_scrollBar_down.bmp", 7, 4, "", 0xFFA08060u},  {"img_zadiro.bmp", 12, 12, "", 0xFFE0A040u},
        {"img_line.bmp", 342, 4, "", 0xFFB09070u},         {"img_questIocn.bmp", 40, 40, "", 0xFFF0E0C0u},
    };
    for (const auto& picture : small) {
        SamplePicture p(picture.w, picture.h, picture.colour);
        // The frame takes one pixel from each side, so a 7 x 3 arrow keeps only a 5 x 1 strip of
        // its own colour. The label is drawn afterwards and lies on top.
        p.Frame(0, 0, picture.w, picture.h, 0xFF604020u);
        if (*picture.label) p.CentredText(picture.label, 0xFF302010u);
        add(picture.name, p);
    }
    // The detail window's bodies and the boxes behind the recommended texts.
    for (const char* name : {"bg_questSub.bmp", "bg_questSub2.bmp"}) {
        // Both names receive identical pictures.
        SamplePicture body(342, 412, 0xFFF8F2E4u);
        body.Frame(0, 0, 342, 412, 0xFF8A6A4Au);
        body.Fill(0, 0, 342, 16, 0xFF6A4A2Au);
        add(name, body);
    }
    // These two stay plain white, without a frame.
    add("bg_quest01.bmp", SamplePicture(324, 138, 0xFFFFFFFFu));
    add("bg_quest02.bmp", SamplePicture(208, 92, 0xFFFFFFFFu));
    // The close buttons of both quest windows, and the new-mail and roulette icons.
    const std::pair<const char*, SampleButtonState> looks[] = {
        {"", SampleButtonState::Normal}, {"_a", SampleButtonState::Over}, {"_b", SampleButtonState::Pressed}};
    // The empty ending gives the normal look the bare name "btn_close.bmp".
    for (const auto& [ending, look] : looks)
        pictures.emplace_back(std::string("basic_interface\\btn_close") + ending + ".bmp",
                              SampleButton(42, 20, "CLOSE", look).Bmp());
    pictures.emplace_back("basic_interface\\vumalsystem\\vessara\\icon_noti_gotmail.bmp",
                          SampleButton(43, 43, "MAIL", SampleButtonState::Normal).Bmp());
    pictures.emplace_back("basic_interface\\roullette\\RoulletteIcon.bmp",
                          SampleButton(43, 43, "RL", SampleButtonState::Normal).Bmp());
    return pictures;
}

void AddSampleQuestWindows(ArchiveWriter& archive) {
    // The loop keeps the returned vector alive until it ends, so the references to name and bytes
    // stay valid while the archive takes them.
    for (const auto& [name, bytes] : SampleMenuIconPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    for (const auto& [name, bytes] : SampleQuestWindowPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    // The script lies outside the texture tree, so its path is written out in full. Its quests
    // name icons such as "ico_dq_01.bmp", which SampleQuestWindowPictures draws; rename an icon in
    // both places.
    archive.Add("data\\LuaFiles514\\Lua Files\\DataInfo\\QuestInfo_f.lua", kSampleQuestScript);
}

}  // namespace sample
