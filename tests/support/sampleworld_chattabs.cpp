// The sample world's chat window: the default tab layout and the script that
// hands the layout tables to the client, and the pictures of the chat
// window's title strip, input line and tab windows.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

// Built when the program starts, before main. Code that runs during the start-up of another source
// file could find it not yet constructed, so AddSampleChatTabs should not be called from there.
const std::string kChatTabsLuaFolder = "data\\LuaFiles514\\Lua Files\\ChatWndInfo\\";

// Unlike the bare interface folder, this path already includes basic_interface, so callers pass
// only the file name.
std::string ChatTabsUi(const std::string& rest) {
    return std::string("data\\texture\\") + kUIFolder + "basic_interface\\" + rest;
}

// Two tabs: everything, and the talk of players (kinds 1 to 4 and 20).
constexpr const char* kChatTabsDefaultLayout = R"(-- Tervalon sample data: the default chat tabs.
CanDragWnd = 1

ChatSubWnd_1 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "General" }
for n = 1, 22 do ChatSubWnd_1["option" .. n] = 1 end

ChatSubWnd_2 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Talk" }
for n = 1, 22 do ChatSubWnd_2["option" .. n] = 0 end
for _, n in ipairs({ 2, 3, 4, 5, 21 }) do ChatSubWnd_2["option" .. n] = 1 end
)";

// Every table ChatSubWnd_1, _2, ... in turn; a field of the wrong type is
// read as its default, so a damaged layout loads what it can.
constexpr const char* kChatTabsLayoutFunctions = R"(-- Tervalon sample data: the chat layout to the client.
local function number(v) return tonumber(v) or 0 end
local function text(v) if type(v) == "string" or type(v) == "number" then return tostring(v) end return "" end
local i = 1
while type(_G["ChatSubWnd_" .. i]) == "table" do
  local t = _G["ChatSubWnd_" .. i]
  local state = text(t.TabState)
  local key = SetSubChatWndList(state, text(t.TabName), number(t.XPos), number(t.YPos), number(t.Width),
                                number(t.Height))
  if type(key) == "number" then
    for n = 1, 22 do SetSubChatWndOption(state, key, n, number(t["option" .. n])) end
  end
  i = i + 1
end
)";

void AddChatTabPictures(ArchiveWriter& archive) {
    const std::pair<const char*, const char*> titleButtons[] = {
        {"wnd_mini", "-"}, {"battle_option", "+"}, {"battle_option2", "O"}};
    for (const auto& [stem, label] : titleButtons) {
        // In this set _a is the normal look and _b the hover one, and there is no pressed picture.
        // The booking buttons use the same endings for hover and pressed, so the tables cannot be
        // shared.
        archive.Add(ChatTabsUi(std::string(stem) + "_a.bmp"), SampleButton(14, 14, label, SampleButtonState::Normal).Bmp());
        archive.Add(ChatTabsUi(std::string(stem) + "_b.bmp"), SampleButton(14, 14, label, SampleButtonState::Over).Bmp());
    }
    const std::pair<const char*, uint32_t> icons[] = {{"lock_dragwnd", 0xFF8A6A4Au},
                                                      {"unlock_dragwnd", 0xFF2E8B57u},
                                                      {"chatmode_on", 0xFF3A8AE0u},
                                                      {"chatmode_off", 0xFF6A6A6Au}};
    // The icons carry no letter; their colour alone tells them apart, with the same white edge
    // around each.
    for (const auto& [stem, colour] : icons) {
        SamplePicture icon(14, 14, colour);
        icon.Frame(0, 0, 14, 14, 0xFFFFFFFFu);
        archive.Add(ChatTabsUi(std::string(stem) + ".bmp"), icon.Bmp());
    }
    SamplePicture inputBack(600, 24, 0xFF30343Cu);
    inputBack.Frame(0, 0, 600, 24, 0xFF8E8E8Eu);
    archive.Add(ChatTabsUi("dialog_bg.bmp"), inputBack.Bmp());
    // As tall as the input line's background, 24 pixels, so the two line up side by side.
    SamplePicture grip(4, 24, 0xFF8E8E8Eu);
    archive.Add(ChatTabsUi("dialog_mid.bmp"), grip.Bmp());
    const SampleButtonState looks[] = {SampleButtonState::Normal, SampleButtonState::Over, SampleButtonState::Pressed};
    // The number in the file name is the index of the look: dialog_btn0 is normal, dialog_btn1
    // hover and dialog_btn2 pressed.
    for (int i = 0; i < 3; ++i)
        archive.Add(ChatTabsUi("dialog_btn" + std::to_string(i) + ".bmp"), SampleButton(11, 16, "V", looks[i]).Bmp());
    // The docked icon pair, on and off.
    const std::pair<const char*, uint32_t> pair[] = {
        {"st_a", 0xFF3A8AE0u}, {"st_b", 0xFF4A4A4Au}, {"bt_a", 0xFF2E8B57u}, {"bt_b", 0xFF4A4A4Au}};
    for (const auto& [stem, colour] : pair) {
        SamplePicture icon(32, 32, colour);
        // The text is the first letter of the file's stem, so st_a and st_b show the same letter
        // and differ by colour: blue for on, grey for off.
        icon.CentredText(std::string(1, stem[0]), 0xFFFFFFFFu, 2);
        // These four are stored as TGA, while the other pictures of this window are BMP; the
        // ending and the encoder have to change together.
        archive.Add(ChatTabsUi(std::string(stem) + ".tga"), icon.Tga());
    }
    SamplePicture offline(12, 12, 0xFF6A6A6Au);
    archive.Add(ChatTabsUi("grp_offline.bmp"), offline.Bmp());
}

}  // namespace

// The option number is the kind plus one, so the second tab's kinds 1 to 4 and 20 are the options
// 2 to 5 and 21. Its first loop sets all 22 to 0 before the second turns those five on.
std::string SampleChatTabLayoutScript() { return kChatTabsDefaultLayout; }
// The loop in this script runs as soon as the script is loaded, so the layout tables and the two
// SetSubChatWnd functions must exist by then. It stops at the first missing number: without a
// ChatSubWnd_3, a ChatSubWnd_4 would never be read. A tab's options are sent only if
// SetSubChatWndList returned a number, because that number is the key they are stored under.
std::string SampleChatTabLayoutFunctions() { return kChatTabsLayoutFunctions; }

void AddSampleChatTabs(ArchiveWriter& archive) {
    // The layout and the functions are separate files, so a different layout can be put in place
    // without touching the code that reads it.
    archive.Add(kChatTabsLuaFolder + "ChatWndInfo.lua", kChatTabsDefaultLayout);
    archive.Add(kChatTabsLuaFolder + "ChatWndInfo_F.lua", kChatTabsLayoutFunctions);
    AddChatTabPictures(archive);
}

}  // namespace sample
