// The sample world's guild windows: the information tab's emblem and disband
// buttons, the notice's send button, the members tab's sort arrows, the
// guide's three buttons, and the guild tip file.
#include <string>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string GuildUi(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

void AddGuildButton(ArchiveWriter& archive, const std::string& stem, int w, const std::string& label) {
    const SampleButtonState looks[3] = {SampleButtonState::Normal, SampleButtonState::Over, SampleButtonState::Pressed};
    const char* endings[3] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int look = 0; look < 3; ++look)
        archive.Add(GuildUi(stem + endings[look]), SampleButton(w, 20, label, looks[look]).Bmp());
}

}  // namespace

void AddSampleGuildWindows(ArchiveWriter& archive, LooseFiles& loose) {
    AddGuildButton(archive, "btn_edit", 42, "EDIT");
    AddGuildButton(archive, "btn_disBand", 60, "DISBAND");
    AddGuildButton(archive, "btn_send", 42, "SEND");
    AddGuildButton(archive, "guild_helper\\btn_help", 42, "HELP");
    AddGuildButton(archive, "guild_helper\\create_guild", 60, "CREATE");
    AddGuildButton(archive, "guild_helper\\btn_ok", 42, "OK");
    // The members tab's position buttons take the drop button's plain look
    // too (its _a and _b looks come with the world list's drop button).
    archive.Add(GuildUi("basic_interface\\txtbox_btn.bmp"), SampleButton(13, 13, "V", SampleButtonState::Normal).Bmp());
    for (const bool up : {true, false}) {
        SamplePicture arrow(9, 6, 0xFFFF00FFu);
        for (int row = 0; row < 5; ++row) {
            const int width = up ? 1 + 2 * row : 9 - 2 * row;
            arrow.Fill((9 - width) / 2, row, width, 1, 0xFF304060u);
        }
        archive.Add(GuildUi(up ? "guild\\guild_arrow_up.bmp" : "guild\\guild_arrow_down.bmp"), arrow.Bmp());
    }
    loose["GuildTip.txt"] =
        "A guild gathers friends under one emblem.\n"
        "Its master names the positions and their rights.#\n"
        "Members on line show first when the box under the list is ticked.#\n";
}

}  // namespace sample
