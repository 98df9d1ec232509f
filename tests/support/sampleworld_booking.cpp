// The sample world's pictures and sound of party booking and the party
// finder: the booking list's search, whisper and more-row pictures, the
// registration and recruiting windows' buttons, the recruiting window's
// animation frames, the job list's ticks, the party finder's backgrounds,
// rows, role toggles and buttons, the join request's block box and the
// party alarm.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/wav_writer.h"

namespace sample {
namespace {

using BookingPictures = std::vector<std::pair<std::string, std::string>>;

// The normal look adds nothing to the stem, so its file is plain btn_find.bmp, while hover adds _a
// and pressed adds _b. Each ending sits beside its state, so the rows may be reordered without
// changing which picture gets which name.
const std::pair<const char*, SampleButtonState> kBookingLooks[] = {
    {"", SampleButtonState::Normal}, {"_a", SampleButtonState::Over}, {"_b", SampleButtonState::Pressed}};

// Appends to the caller's list with names relative to the interface folder.
// AddSampleBookingWindows puts the folder in front later, so a full path here would end up with
// the folder twice.
void AddBookingButtons(BookingPictures& pictures) {
    for (const auto& [ending, look] : kBookingLooks) {
        pictures.emplace_back(std::string("btn_find") + ending + ".bmp", SampleButton(42, 20, "FIND", look).Bmp());
        pictures.emplace_back(std::string("btn_rewrite") + ending + ".bmp", SampleButton(42, 20, "EDIT", look).Bmp());
    }
    // From here on each picture has a single look, so these stay outside the loop and their names
    // take no ending.
    pictures.emplace_back("basic_interface\\direct_chat.bmp", SampleButton(24, 20, "W", SampleButtonState::Normal).Bmp());
    SamplePicture more(506, 37, 0xFFF4F4F4u);
    more.CentredText("MORE", 0xFF3060A0u);
    pictures.emplace_back("basic_interface\\more_info.bmp", more.Bmp());
    // The grey square leaves a magenta margin of 3 pixels on each side: 3 + 6 + 3 makes the 12.
    SamplePicture offline(12, 12, 0xFFFF00FFu);
    offline.Fill(3, 3, 6, 6, 0xFF909090u);
    pictures.emplace_back("basic_interface\\grp_offline.bmp", offline.Bmp());
}

// The recruiting window's five animations, every frame from 0 to the last.
void AddRecruitingFrames(BookingPictures& pictures) {
    // The place in this table is the animation's type number, which goes into both the folder and
    // the file name. Two names appear twice, and only that number keeps their files apart, so
    // moving a row renames its pictures.
    const struct {
        const char* name;
        int lastFrame;
        uint32_t colour;
    } kinds[] = {{"bibibic", 5, 0xFF4080C0u},
                 {"bibibic", 5, 0xFF40A060u},
                 {"\xb4\xde\xb1\xe2\xb8\xb0", 17, 0xFFC0A040u},  // "달기린"
                 {"\xb4\xde\xb1\xe2\xb8\xb0", 11, 0xFFC06040u},  // "달기린"
                 {"boya", 11, 0xFF8050B0u}};
    // The bound 5 must follow the number of rows in kinds. Last frames are included, which gives 6
    // + 6 + 18 + 12 + 12 = 54 pictures.
    for (int type = 0; type < 5; ++type)
        for (int frame = 0; frame <= kinds[type].lastFrame; ++frame) {
            SamplePicture picture(150, 120, 0xFFFFFFFFu);
            // The square moves 5 pixels to the right with each frame, so a test can tell the
            // frames apart. The longest animation ends at frame 17 with x = 20 + 85 = 105 and a
            // right edge at 135, still inside the 150 pixels. A last frame above 20 would run over
            // the edge.
            picture.Fill(20 + 5 * frame, 40, 30, 30, kinds[type].colour);
            const std::string t = std::to_string(type);
            // The type is written after a fixed 0 and the frame without padding: type 4, frame 11
            // becomes type_04\seekparty_boya_04_11.bmp. The fixed 0 gives two digits only for
            // types below 10.
            pictures.emplace_back("basic_interface\\seekparty\\type_0" + t + "\\seekparty_" + kinds[type].name + "_0" + t +
                                      "_" + std::to_string(frame) + ".bmp",
                                  picture.Bmp());
        }
}

void AddAgencyPictures(BookingPictures& pictures) {
    // Kept as a std::string because the names below are plain character pointers, and two of those
    // cannot be joined with +.
    const std::string folder = "UIadventurerAgency\\";
    const struct {
        const char* name;
        int w, h;
    } backgrounds[] = {{"bg_agencyList.bmp", 480, 340}, {"bg_agency_register.bmp", 220, 215}, {"bg_agency_admit.bmp", 220, 160}};
    for (const auto& bg : backgrounds) {
        SamplePicture picture(bg.w, bg.h, 0xFFF0EEE8u);
        picture.Frame(0, 0, bg.w, bg.h, 0xFF8FA0B8u);
        pictures.emplace_back(folder + bg.name, picture.Bmp());
    }
    // The text buttons: normal, hover, pressed and greyed.
    const struct {
        const char* stem;
        const char* label;
        int w;
    } texts[] = {{"btn_search", "", 44}, {"btn_initialize", "", 48}};
    // Endings and looks are read with the same index and must stay in step. The fourth, the
    // disabled one, is drawn with the same state as the normal picture, so only its file name
    // tells them apart.
    const char* endings[4] = {".bmp", "_over.bmp", "_press.bmp", "_disable.bmp"};
    const SampleButtonState looks[4] = {SampleButtonState::Normal, SampleButtonState::Over, SampleButtonState::Pressed,
                                        SampleButtonState::Normal};
    for (const auto& button : texts)
        for (int look = 0; look < 4; ++look)
            pictures.emplace_back(folder + button.stem + endings[look], SampleButton(button.w, 20, button.label, looks[look]).Bmp());
    // The rows: the list's, the own party's and the recruit button's.
    for (int look = 0; look < 4; ++look) {
        // White for the normal row, grey for the disabled one, and one shared pale blue for hover
        // and pressed.
        SamplePicture row(478, 22, look == 3 ? 0xFFE0E0E0u : look == 0 ? 0xFFFFFFFFu : 0xFFE8F0FFu);
        row.Frame(0, 0, 478, 22, 0xFFB0B8C8u);
        pictures.emplace_back(folder + "btn_list" + endings[look], row.Bmp());
    }
    // These names are spelled out because they do not follow the endings above: there is an _on
    // and no _over. All four files hold the same drawing.
    for (const char* name : {"btn_recruit.bmp", "btn_recruit_press.bmp", "btn_recruit_disable.bmp", "btn_recruit_on.bmp"}) {
        SamplePicture row(478, 22, 0xFFFFF4E0u);
        row.Frame(0, 0, 478, 22, 0xFFC0A070u);
        pictures.emplace_back(folder + name, row.Bmp());
    }
    // The role toggles: shield, cross, sword, note; lit when on.
    const char* roles[4] = {"def", "heal", "atk", "buf"};
    // Matched with the roles by index: def shows T, heal H, atk D and buf A.
    const char* letters[4] = {"T", "H", "D", "A"};
    for (int role = 0; role < 4; ++role) {
        pictures.emplace_back(folder + "btn_job_" + roles[role] + "_on.bmp",
                              SampleButton(16, 16, letters[role], SampleButtonState::Over).Bmp());
        SamplePicture off = SampleButton(16, 16, letters[role], SampleButtonState::Normal);
        // Painted after the button is drawn, this covers everything but a border of 2 pixels (2 +
        // 12 + 2 = 16), so an unlit toggle shows a flat grey middle.
        off.Fill(2, 2, 12, 12, 0xFFB8B8B8u);
        pictures.emplace_back(folder + "btn_job_" + roles[role] + "_off.bmp", off.Bmp());
    }
    // The join request's block box.
    SamplePicture blockOff(20, 20, 0xFFFFFFFFu);
    blockOff.Frame(0, 0, 20, 20, 0xFF505A6Eu);
    // Copied once the frame is drawn, so both states share the same box and differ only in the red
    // square, which sits 4 pixels in from each side.
    SamplePicture blockOn = blockOff;
    blockOn.Fill(4, 4, 12, 12, 0xFFC03030u);
    pictures.emplace_back("uiadventureragency\\btn_block_off.bmp", blockOff.Bmp());
    pictures.emplace_back("uiadventureragency\\btn_block_on.bmp", blockOn.Bmp());
}

// The party booking places: script region 1 stands for every place; the
// sample's field and cove lie in region 2.
constexpr const char* kSampleBookingConfig = R"(-- Tervalon sample data: party booking places.
BookingRegions = { [1] = "Everywhere", [2] = "Halvern" }
BookingMaps = { [2] = { { "Halvern Field", 40, 120, 200 }, { "Halvern Cove", 200, 160, 60 } } }
)";
// The functions look up the tables of kSampleBookingConfig when they are called, so both scripts
// must have run before the first call. queryMapInfo(2, 1) returns 0, 0, "Halvern Field", 40, 120,
// 200. Region 1 has no maps, and the "maps and" test keeps Lua from indexing nil there; the caller
// then gets six values as well, with nil for the name. In this raw string a closing parenthesis
// directly followed by a double quote would end the text early.
constexpr const char* kSampleBookingFunctions = R"(-- Tervalon sample data: party booking functions.
function queryRegionInfo(region)
    return 0, BookingRegions[region]
end
function queryMapInfo(region, index)
    local maps = BookingMaps[region]
    local map = maps and maps[index]
    if map == nil then return 0, 0, nil, 0, 0, 0 end
    return 0, 0, map[1], map[2], map[3], map[4]
end
function GetPartyBookingHelp(page)
    return "Set a level, a place and a job, then search. Register to let others find your party."
end
)";

}  // namespace

// The list must already reach the highest id used here, 3518, so it needs at least 3519 entries. A
// shorter list makes at() throw std::out_of_range, and the texts set before that point stay
// changed.
void AddSampleBookingMessages(std::vector<std::string>& texts, std::string_view placeholder) {
    const auto set = [&](int id, const std::string& text) {
        // Texts the rest of the sample already gives stay as they are.
        std::string& slot = texts.at(static_cast<size_t>(id));
        // Only the start of the slot is compared, so a placeholder with more text behind it still
        // counts as free. Once a text is written the slot normally no longer matches, so the first
        // writer of an id wins.
        if (slot.compare(0, placeholder.size(), placeholder) == 0) slot = text;
    };
    // Wanted roles, then the callings by their number.
    const char* roles[5] = {"Anyone", "Guardian", "Mender", "Striker", "Helper"};
    // Fills 1711 to 1715; the next id, 1716, belongs to the table below.
    for (int role = 0; role < 5; ++role) set(1711 + role, roles[role]);
    // Job 5 lands on 1629 and job 63 on 1687, right before 1688 in the table below. Raising the
    // upper bound would take that slot first, and the table's text would then be skipped.
    for (int job = 5; job <= 63; ++job) set(1624 + job, "Calling " + std::to_string(job));
    const char* groups[8] = {"Roles", "Callings I", "Callings II", "Callings III", "Callings IV", "Callings V",
                             "Callings VI", "Callings VII"};
    // Fills 1755 to 1762 and stops just short of 1763, "Register".
    for (int group = 0; group < 8; ++group) set(1755 + group, groups[group]);
    // No id appears twice, so the order of the rows does not matter. Nothing here fills in the %d
    // of 1769 and 2601 or the %s of 3378; they are stored as written and should survive any
    // rewording.
    const std::pair<int, const char*> messages[] = {
        {407, "Name"}, {408, "Level"}, {1688, "Find party members"}, {1689, "Find a party"}, {1694, "Bell"},
        {1697, "Time"}, {1698, "Place"}, {1716, "Finding a party"},
        {1753, "A party that fits your search is looking for members."}, {1754, "Recruiting"},
        {1763, "Register"}, {1764, "Register your own party"}, {1765, "Search"}, {1766, "Any"},
        {1767, "Keep at least one job."}, {1768, "Choose at least one job."}, {1769, "%d jobs chosen: six at most."},
        {1770, "Write the level in digits."}, {1826, "The party could not be registered."},
        {1827, "No party fits the search."}, {1828, "The registration could not be cancelled."},
        {1829, "The registration ended."}, {1834, "Double-click a party to whisper to its leader."},
        {1941, "Your party is registered already."}, {1949, "The lowest level of the members wanted"},
        {2601, "The level goes from 1 to %d."}, {3368, "Join a party"}, {3373, "Apply"}, {3374, "Whisper"},
        {3045, "Close"}, {3378, "%s asks to join your party."}, {3416, "Your level is outside the party's range."},
        {79, "You are in a party already."}, {3489, "Accept"}, {3490, "Refuse"}, {3505, "Join request"},
        {3518, "Refuse further requests from this player."}, {102, "Friend"}};
    for (const auto& [id, text] : messages) set(id, text);
}

// Returns pairs of a file name below the interface folder and the finished BMP bytes, so a caller
// can look at the pictures without building an archive.
std::vector<std::pair<std::string, std::string>> SampleBookingPictures() {
    BookingPictures pictures;
    AddBookingButtons(pictures);
    AddRecruitingFrames(pictures);
    AddAgencyPictures(pictures);
    return pictures;
}

void AddSampleBookingWindows(ArchiveWriter& archive) {
    // The returned list is a temporary, but the loop keeps it alive until its end, so the
    // references to name and bytes stay valid.
    for (const auto& [name, bytes] : SampleBookingPictures())
        archive.Add(std::string("data\\texture\\") + kUIFolder + name, bytes);
    // The sound and the two scripts do not belong to the interface folder, so they bypass the
    // picture list and carry their full archive paths.
    archive.Add("data\\wav\\party_alarm.wav", MakeWavPcm16(22050, 1, 250, 880));
    archive.Add("data\\LuaFiles514\\Lua Files\\seekparty\\party_booking_config.lua", kSampleBookingConfig);
    archive.Add("data\\LuaFiles514\\Lua Files\\seekparty\\party_booking_function.lua", kSampleBookingFunctions);
}

}  // namespace sample
