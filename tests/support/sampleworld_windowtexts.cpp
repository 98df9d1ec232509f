// The sample message table's texts of the windows a player opens by a key, a
// menu or a right click that the rest of the sample does not word: the
// settings windows of the Esc menu, the hot keys, the menu on another player,
// the trade request and the trade window, the skill aim's banner and the
// navigation window and its airship box; and the navigation window's
// pictures, its airship box's and its road-icon window's.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {

void AddSampleWindowMessages(std::vector<std::string>& texts, std::string_view placeholder) {
    const std::pair<int, const char*> messages[] = {
        // The settings window: title, tabs, row labels and boxes of the
        // general tab, the graphics tab, and the questions of its buttons.
        // The texts of 3513 and 3526 are also the names the options are
        // saved under.
        {2374, "Settings"}, {3163, "General"}, {3164, "Graphics"}, {1497, "Skin"},
        {3091, "The look of the windows"}, {3090, "<Basic Skin>"}, {278, "Aim"}, {1999, "Snap"},
        {2000, "Skill snap"}, {2001, "Item snap"}, {3179, "Display"}, {3169, "Fog"}, {3170, "Plain aura"},
        {3171, "No aura"}, {3172, "Weather"}, {3173, "Light maps"}, {3576, "Big damage"},
        {3577, "Map name"}, {3180, "Controls"}, {2002, "No Ctrl"}, {3174, "No Shift"}, {1485, "Sound"},
        {1495, "Music"}, {1496, "Effects"}, {3089, "On"}, {3509, "Camera"}, {3513, "Far camera"},
        {3195, "Commands"}, {3165, "Put the general settings back"}, {3181, "Device"},
        {3175, "The display device"}, {3182, "Screen mode"}, {3176, "Width x height x colour bits"},
        {324, "Sprite detail"}, {325, "Texture detail"}, {3183, "Screen"}, {3177, "Full screen"},
        {3184, "Mouse"}, {3178, "Keep the mouse in the window"}, {1998, "Smooth textures"},
        {3526, "Chat notices"}, {3527, "Notices show in the chat window."},
        {3528, "Notices no longer show in the chat window."},
        {3166, "Put the general settings back as they were at first?"},
        {3167, "Use the new detail settings now?"},
        {3168, "The new screen settings need a restart. Quit the game now?"},
        // The hot-key settings: title, the four pages' tabs, the hint and
        // refusals, the key cells and the chat mode box.
        {1494, "Hot keys"}, {1491, "Skill bar"}, {3595, "Skill bar 2"}, {1492, "Interface"}, {1493, "Emotions"},
        {1486, "Press the new key for the chosen entry."}, {1487, "A held key alone is no hot key."},
        {1488, "That key cannot be used here."}, {1489, "The key belongs to %s. Take it away?"},
        {1700, "(set)"}, {1518, "None"}, {1775, "Chat line on Enter only"}, {3572, "The hot keys are saved."},
        // The menu on another player.
        {1360, "See %s's equipment"}, {391, "Trade with %s"}, {392, "Invite %s to the party"},
        {887, "Guide %s as a junior"}, {382, "Invite %s to the guild"}, {399, "Ask for an alliance"},
        {403, "Declare a rivalry"}, {315, "Block whispers"}, {316, "Allow whispers"}, {458, "Send %s away"},
        {1590, "The account of the character"}, {713, "Records: %d"}, {3493, "See through the costume"},
        // The trade request and the trade window.
        {93, " asks you for a trade."}, {206, "Trade"}, {1831, "Keep a picture"},
        {1832, "Trade with %s"},
        // The banner under an aimed skill.
        {234, "Click a target"},
        // The navigation window: its title, kind filter, count and tool tips.
        {2221, "Navigation"}, {2206, "All"}, {2207, "Maps"}, {2208, "NPCs"}, {2209, "Monsters"},
        {3207, "Search for a place"}, {3210, "%d found"}, {2449, "Very many"}, {2450, "Many"},
        {2451, "Some"}, {2452, "Few"}, {2453, "Very few"}, {3215, "Click the map to share a place."},
        {3045, "Close"}, {2204, "Smaller"}, {2203, "Larger"}, {2205, "Help"}, {3211, "Road signs"},
        {2201, "Data files"}, {3208, "Back"}, {2196, "Search"}, {3205, "Routes"}, {3206, "Share"},
        {2197, "Find the way"}, {3212, "Services"}, {3203, "Road sign looks"}, {3204, "The route"},
    };
    // The navigation window's MOVE: the airship box's title, the caption of
    // an item that pays the flight, its notices and the server's refusals,
    // each short enough for one line of the box's notice.
    const std::pair<int, const char*> airship[] = {
        {3330, "Airship"}, {3329, "Fly with %s"},
        {3331, "No airship leaves here."}, {3332, "No airship flies there."},
        {3353, "You are there already."}, {3354, "The dead cannot fly."},
        {3387, "Flies to the NPC's map."}, {2825, "The flight is refused."},
        {3333, "Nothing to pay with."}, {3352, "No flight now."},
    };
    using Texts = std::span<const std::pair<int, const char*>>;
    for (const Texts list : {Texts(messages), Texts(airship)})
        for (const auto& [id, text] : list) {
            // Texts the rest of the sample already gives stay as they are.
            std::string& slot = texts.at(static_cast<size_t>(id));
            if (slot.compare(0, placeholder.size(), placeholder) == 0) slot = text;
        }
}

// The navigation window's and the route sharing's pictures: plain framed
// buttons in their three looks and light backgrounds.
void AddSampleNavigationWindowPictures(ArchiveWriter& archive) {
    constexpr uint32_t kKeyColour = 0xFFFF00FFu;  // shows through
    const auto path = [](const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; };
    const std::pair<const char*, const char*> buttons[] = {
        {"navigation_interface3\\btn_close", "X"},          {"navigation_interface3\\btn_maximize", "+"},
        {"navigation_interface3\\btn_searchbar", "?"},      {"navigation_interface3\\btn_Navidata_Open", "D"},
        {"navigation_interface3\\btn_roadIocn_select1", "R"}, {"navigation_interface3\\btn_roadlistwnd", "L"},
        {"private_airplane\\btn_find", "FIND"},             {"private_airplane\\btn_move", "MOVE"},
        {"private_airplane\\btn_share", "SHARE"},
    };
    const std::pair<const char*, SampleButtonState> looks[] = {
        {"_normal.bmp", SampleButtonState::Normal}, {"_over.bmp", SampleButtonState::Over},
        {"_press.bmp", SampleButtonState::Pressed}};
    for (const auto& [stem, label] : buttons) {
        const int width = std::max(16, SamplePicture::TextWidth(label) + 8);
        for (const auto& [suffix, state] : looks)
            archive.Add(path(std::string(stem) + suffix), SampleButton(width, 16, label, state).Bmp());
    }
    const std::pair<const char*, SampleButtonState> dropdown[] = {
        {"_out.bmp", SampleButtonState::Normal}, {"_over.bmp", SampleButtonState::Over},
        {"_press.bmp", SampleButtonState::Pressed}};
    // As high as the place drop-down (18): its list starts below the button,
    // out of sight while the drop-down is closed.
    for (const auto& [suffix, state] : dropdown)
        archive.Add(path(std::string("navigation_interface3\\dropdown_on") + suffix), SampleButton(16, 18, "V", state).Bmp());
    for (const auto& [name, width, height] : {std::tuple<const char*, int, int>{"navigation_interface3\\bg_combo.bmp", 61, 18},
                                              {"navigation_interface3\\bg_search.bmp", 180, 20},
                                              {"navigation_interface3\\bg_down.bmp", 280, 20},
                                              {"navigation_interface3\\bg_dot.bmp", 4, 4},
                                              {"Anibackground.bmp", 64, 64}}) {
        SamplePicture picture(width, height, 0xFFF4F6FAu);
        if (width > 8) picture.Frame(0, 0, width, height, 0xFF7A8CA8u);
        archive.Add(path(name), picture.Bmp());
    }
    archive.Add(path("navigation_interface3\\bt_back.bmp"), SampleButton(16, 16, "<", SampleButtonState::Normal).Bmp());
    archive.Add(path("navigation_interface3\\bt_back_on.bmp"), SampleButton(16, 16, "<", SampleButtonState::Over).Bmp());
    archive.Add(path("navigation_interface\\NaviHelp_off.bmp"), SampleButton(16, 16, "?", SampleButtonState::Normal).Bmp());
    archive.Add(path("navigation_interface\\NaviHelp_on.bmp"), SampleButton(16, 16, "?", SampleButtonState::Over).Bmp());

    // The airship box behind MOVE (208 x 110, its title strip on top) and
    // the mark before its notice.
    SamplePicture pay(208, 110, 0xFFF4F6FAu);
    pay.Fill(0, 0, 208, 17, 0xFFB8C8E0u);
    pay.Frame(0, 0, 208, 110, 0xFF7A8CA8u);
    archive.Add(path("private_airplane\\bg_pay.bmp"), pay.Bmp());
    SamplePicture notice(16, 16, kKeyColour);
    notice.Fill(2, 2, 12, 12, 0xFFE0A040u);
    notice.CentredText("!", 0xFF000000u);
    archive.Add(path("private_airplane\\ico_notic.bmp"), notice.Bmp());
    // The road-icon window behind R (158 x 85 under its title): the eight
    // road-sign looks in two rows of four, numbered, and the frame that marks
    // the chosen one.
    SamplePicture roads(158, 85, 0xFFF4F6FAu);
    roads.Frame(0, 0, 158, 85, 0xFF7A8CA8u);
    for (int style = 0; style < 8; ++style) {
        const int x = 11 + 36 * (style % 4), y = style < 4 ? 8 : 46, h = style < 4 ? 30 : 28;
        roads.Fill(x, y, 30, h, 0xFFD8E4C8u - static_cast<uint32_t>(style) * 0x00080808u);
        roads.Frame(x, y, 30, h, 0xFF6A7A58u);
        roads.Text(x + 12, y + h / 2 - 3, std::to_string(style + 1), 0xFF000000u);
    }
    archive.Add(path("navigation_interface3\\bg_roadIocn_select.bmp"), roads.Bmp());
    SamplePicture chosen(32, 32, kKeyColour);
    chosen.Frame(0, 0, 32, 32, 0xFFD04020u);
    chosen.Frame(1, 1, 30, 30, 0xFFD04020u);
    archive.Add(path("navigation_interface3\\img_roadIocn_bg_select.bmp"), chosen.Bmp());
}

}  // namespace sample
