// The sample world's pictures of the party and friends window and the mini
// party windows: the command bar's buttons and pieces, the job icons of the
// sample job (alive and dead), the leader's crown, the state marks, the
// friends tab's pictures, the tabs' radio buttons, the mini window's
// background and the party finder board's refresh and page buttons.
#include <initializer_list>
#include <string>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string PartyUi(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

const SampleButtonState kPartyLooks[3] = {SampleButtonState::Normal, SampleButtonState::Over,
                                          SampleButtonState::Pressed};

// A small mark drawn on a button's face: rows of the mark, '#' a dot.
void PartyMark(SamplePicture& picture, int x, int y, std::initializer_list<const char*> rows, uint32_t argb) {
    int dy = 0;
    for (const char* row : rows) {
        for (int dx = 0; row[dx]; ++dx)
            if (row[dx] == '#') picture.Fill(x + dx, y + dy, 1, 1, argb);
        ++dy;
    }
}

// The bar's ten buttons, "mesbtn_0<n>" by their number, each with a drawn
// mark: board, whisper, (unused), options, remove, unlock, lock, create,
// leave, invite; and the leader's board button with a crown.
const std::initializer_list<const char*> kPartyMarks[11] = {
    {"##########", "#........#", "#.######.#", "#........#", "#.####...#", "#........#", "##########", "...#..#...",
     "...#..#..."},
    {".########.", "##########", "##.#.#.###", "##########", ".########.", "..##......", ".##.......", "#........."},
    {"..........", "..........", "..........", "##########", "##########", "..........", "..........", ".........."},
    {"....##....", ".#.####.#.", "..######..", "###....###", "###....###", "..######..", ".#.####.#.", "....##...."},
    {"##......##", ".##....##.", "..##..##..", "...####...", "...####...", "..##..##..", ".##....##.", "##......##"},
    {"...####...", "..##..##..", "..##......", "..##......", ".########.", ".###..###.", ".###..###.", ".########."},
    {"...####...", "..##..##..", "..##..##..", "..##..##..", ".########.", ".###..###.", ".###..###.", ".########."},
    {"....##....", "....##....", "....##....", "##########", "##########", "....##....", "....##....", "....##...."},
    {"#####.....", "#...#..#..", "#...#...#.", "#...######", "#...#...#.", "#...#..#..", "#...#.....", "#####....."},
    {"..##......", ".####...#.", ".####...#.", "..##..#####", ".####...#.", "######..#.", "######....", "######...."},
    {"#...##...#", "##.####.##", "##########", "##########", ".########.", ".########.", "..........", ".........."},
};

SamplePicture PartyButton(int mark, SampleButtonState look, uint32_t ink = 0xFFFFFFFFu) {
    SamplePicture button = SampleButton(24, 20, "", look);
    PartyMark(button, 7, 6, kPartyMarks[mark], ink);
    return button;
}

void AddCommandBar(ArchiveWriter& archive) {
    const char* endings[3] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int i = 0; i < 10; ++i) {
        const std::string stem = "basic_interface\\mesbtn_0" + std::to_string(i + 1);
        for (int look = 0; look < 3; ++look)
            archive.Add(PartyUi(stem + endings[look]), PartyButton(i, kPartyLooks[look]).Bmp());
        if (i == 0 || i == 2) {
            SamplePicture off = PartyButton(i, SampleButtonState::Normal, 0xFF8090A0u);
            archive.Add(PartyUi(stem + "_disable.bmp"), off.Bmp());
        }
    }
    for (int look = 0; look < 3; ++look)
        archive.Add(PartyUi(std::string("basic_interface\\mesbtn_partymaster_01") + endings[look]),
                    PartyButton(10, kPartyLooks[look], 0xFFF0D060u).Bmp());
    for (const char* piece : {"left", "right", "mid"}) {
        SamplePicture bar(7, 24, 0xFFD8DEE8u);
        bar.Fill(0, 0, 7, 1, 0xFFA0AAB8u);
        archive.Add(PartyUi(std::string("basic_interface\\mesbtn_") + piece + ".bmp"), bar.Bmp());
    }
    SamplePicture online(12, 12, 0xFFFF00FFu);
    online.Fill(3, 3, 6, 6, 0xFF30B040u);
    archive.Add(PartyUi("basic_interface\\grp_online.bmp"), online.Bmp());
    SamplePicture grip(16, 16, 0xFFFF00FFu);
    for (int i = 0; i < 3; ++i) grip.Fill(12 - 4 * i, 12, 3, 3, 0xFF707880u);
    archive.Add(PartyUi("btn_resize.bmp"), grip.Bmp());
}

void AddPartyRows(ArchiveWriter& archive) {
    const std::string folder = "vessaraparty\\";
    // The sample job's icon (alive is drawn with the interface), its dead
    // form, and the placeholder the rows start with.
    SamplePicture dead(24, 24, 0xFF606060u);
    dead.CentredText("N", 0xFFB0B0B0u);
    archive.Add(PartyUi(folder + "icon_jobs_" + std::to_string(kCharacterJob) + "_die.bmp"), dead.Bmp());
    SamplePicture none(24, 24, 0xFF808890u);
    none.CentredText("?", 0xFFFFFFFFu);
    archive.Add(PartyUi(folder + "icon_jobs_4046.bmp"), none.Bmp());
    SamplePicture crown(14, 9, 0xFFFF00FFu);
    crown.Fill(1, 4, 12, 5, 0xFFE0B020u);
    for (int x : {1, 6, 11}) crown.Fill(x, 0, 2, 4, 0xFFE0B020u);
    archive.Add(PartyUi(folder + "ico_partyCrown.bmp"), crown.Bmp());
    const struct {
        const char* name;
        uint32_t colour;
    } marks[] = {{"icon_party_on.bmp", 0xFF30B040u}, {"icon_party_me.bmp", 0xFF3070D0u}, {"icon_party_off.bmp", 0xFF909090u}};
    for (const auto& mark : marks) {
        SamplePicture dot(10, 10, 0xFFFF00FFu);
        dot.Fill(2, 2, 6, 6, mark.colour);
        archive.Add(PartyUi(folder + mark.name), dot.Bmp());
    }
    SamplePicture count(50, 16, 0xFF3C5A82u);
    count.Frame(0, 0, 50, 16, 0xFF8FB0D8u);
    archive.Add(PartyUi(folder + "bg_partymember.bmp"), count.Bmp());
    // The friends tab's two pictures behind the list, blended over its
    // rows: faint enough to read as the list's own backdrop, never as a box
    // or a bar of the window (two friends, and a path between them).
    constexpr uint32_t kFaint = 0xFFF0F3F7u;
    SamplePicture friends(100, 60, 0xFFFF00FFu);
    for (int k = 0; k < 2; ++k) {
        const int x = 22 + 40 * k;
        friends.Fill(x + 4, 6, 8, 8, kFaint);
        friends.Fill(x, 16, 16, 22, kFaint);
        friends.Fill(x + 2, 38, 4, 16, kFaint);
        friends.Fill(x + 10, 38, 4, 16, kFaint);
    }
    archive.Add(PartyUi(folder + "img_friend1.bmp"), friends.Bmp());
    SamplePicture path(150, 60, 0xFFFF00FFu);
    for (int k = 0; k < 7; ++k) path.Fill(10 + 20 * k, 40 - 3 * (k % 2), 10, 6, kFaint);
    archive.Add(PartyUi(folder + "img_friend2.bmp"), path.Bmp());
    const char* looks[3] = {"out", "over", "press"};
    for (int look = 0; look < 3; ++look)
        archive.Add(PartyUi(folder + "btn_titlebar_maximum_" + looks[look] + ".bmp"),
                    SampleButton(11, 11, "", kPartyLooks[look]).Bmp());
    // The mini window's box, drawn up to three times over itself.
    SamplePicture box(174, 52, 0x60203040u);
    box.Frame(0, 0, 174, 52, 0xA08FB0D8u);
    archive.Add(PartyUi(folder + "img_partymini_bg.tga"), box.Tga());
}

// The party finder board's refresh button and its page arrows, each with
// a greyed look for the time a request is under way, its lists' drop
// button and the big close button of its title bar.
void AddAgencyButtons(ArchiveWriter& archive) {
    const std::string folder = "UIadventurerAgency\\";
    const char* endings[3] = {".bmp", "_over.bmp", "_press.bmp"};
    const char* dropEndings[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
    for (int look = 0; look < 3; ++look) {
        archive.Add(PartyUi(folder + "btn_refresh" + endings[look]), SampleButton(20, 20, "R", kPartyLooks[look]).Bmp());
        archive.Add(PartyUi(folder + "btn_dropdown" + dropEndings[look]), SampleButton(16, 16, "V", kPartyLooks[look]).Bmp());
    }
    // The big close button of their title bars.
    for (const char* state : {"off", "on"})
        archive.Add(PartyUi(std::string("basic_interface\\big_sys_close_") + state + ".bmp"),
                    SampleButton(20, 18, "X", state[1] == 'f' ? SampleButtonState::Normal : SampleButtonState::Over).Bmp());
    const struct {
        const char* stem;
        const char* label;
        int size;
    } greyed[] = {{"btn_refresh", "R", 20}, {"btn_list_left", "<", 13}, {"btn_list_right", ">", 13}};
    for (const auto& button : greyed) {
        // The arrows show one picture for every look but the greyed one.
        if (button.size == 13)
            archive.Add(PartyUi(folder + button.stem + ".bmp"),
                        SampleButton(13, 13, button.label, SampleButtonState::Normal).Bmp());
        SamplePicture off = SampleButton(button.size, button.size, button.label, SampleButtonState::Normal);
        off.Fill(2, 2, button.size - 4, button.size - 4, 0xFFB0B0B0u);
        archive.Add(PartyUi(folder + button.stem + "_disable.bmp"), off.Bmp());
    }
}

}  // namespace

// The radio buttons of the window's two tabs: a ring, filled when chosen.
static void AddTabRadioButtons(ArchiveWriter& archive) {
    for (const char* name : {"radiobtn_off.bmp", "radiobtn_on.bmp", "radiobtn_on1.bmp"}) {
        SamplePicture radio(13, 13, 0xFFE8E8E8u);
        radio.Frame(1, 1, 11, 11, 0xFF505A6Eu);
        if (std::string(name) != "radiobtn_off.bmp") radio.Fill(4, 4, 5, 5, 0xFF2A4A8Au);
        archive.Add(PartyUi(name), radio.Bmp());
    }
}

void AddSamplePartyPictures(ArchiveWriter& archive) {
    AddCommandBar(archive);
    AddAgencyButtons(archive);
    AddPartyRows(archive);
    AddTabRadioButtons(archive);
}

}  // namespace sample
