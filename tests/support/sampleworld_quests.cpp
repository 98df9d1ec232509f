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

constexpr int kIconSize = 34, kHeaderW = 46, kHeaderH = 17, kBarW = 220, kBarH = 184;

struct IconLook {
    const char* name;
    const char* label;
};
constexpr IconLook kIcons[] = {
    {"status", "ST"}, {"status_doram", "ST"}, {"equip", "EQ"},  {"item", "IT"},    {"skill", "SK"},
    {"party", "PT"},  {"guild", "GD"},        {"battle", "BF"}, {"quest", "QS"},   {"map", "MP"},
    {"navigation", "NV"}, {"option", "OP"},   {"bank", "BN"},   {"rec", "RC"},     {"mail", "ML"},
    {"achievement", "AC"}, {"tip", "TP"},     {"keyboard", "KB"}, {"attendance", "AT"},
    {"adventurerAgency", "AG"},
};
constexpr const char* kMarkable[] = {"status", "status_doram", "item", "skill", "mail", "achievement"};

// Two quests the server keeps for the character and two the data recommends.
constexpr const char* kSampleQuestScript = R"lua(
-- Tervalon sample data: the quests of the quest window and the quest display.
SAMPLE_ONGOING_QUESTS = {
  [1001] = { "Pelts for the Tanner", "ico_dq_01.bmp", "Bring five pelts to Maren", "halvern_guide", "halvernfield", "Daily", "Maren", 17, 22,
             { "Maren the tanner needs pelts.", "Hunt the hoppers east of the gate." }, { { 501, 3 } } },
  [1002] = { "The Old Road", "ico_ep_01.bmp", "Walk the old road north", "halvern_guide", "halvernfield", "Episode", "Maren", 17, 22,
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
        mark.Fill(kIconSize - 8, 0, 8, 8, 0xFFE03020u);
        pictures.emplace_back(stem + ".bmp", mark.Bmp());
        pictures.emplace_back(stem + "_press.bmp",
                              SampleButton(kIconSize, kIconSize + 6, "NEW", SampleButtonState::Pressed).Bmp());
    }
    const struct {
        const char* look;
        const char* label;
    } headers[] = {{"", "MENU"}, {"new_", "MENU!"}, {"close_", "CLOSE"}};
    const std::pair<const char*, SampleButtonState> states[] = {
        {"normal", SampleButtonState::Normal}, {"over", SampleButtonState::Over}, {"press", SampleButtonState::Pressed}};
    for (const auto& header : headers)
        for (const auto& [state, look] : states)
            pictures.emplace_back(folder + "bt_menu_" + header.look + state + ".bmp",
                                  SampleButton(kHeaderW, kHeaderH, header.label, look).Bmp());
    SamplePicture background(kBarW, kBarH, 0xE0283040u);
    background.Frame(0, 0, kBarW, kBarH, 0xFF8090A0u);
    pictures.emplace_back(folder + "bg_menu.tga", background.Tga());
    return pictures;
}

void AddSampleQuestWindows(ArchiveWriter& archive) {
    for (const auto& [name, bytes] : SampleMenuIconPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    archive.Add("data\\LuaFiles514\\Lua Files\\DataInfo\\QuestInfo_f.lua", kSampleQuestScript);
}

}  // namespace sample
