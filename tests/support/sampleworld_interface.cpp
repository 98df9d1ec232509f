// The sample world's interface pictures: the login screen's wallpaper and
// backdrop, the login window and its buttons, drawn in code in plain colours
// with readable labels.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/image_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string SampleUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

void AddSampleButtonSet(ArchiveWriter& archive, const std::string& stem, int w, int h, const std::string& label,
                        const char* normal = "_normal.bmp", const char* over = "_over.bmp",
                        const char* pressed = "_press.bmp") {
    archive.Add(SampleUiPath(stem + normal), SampleButton(w, h, label, SampleButtonState::Normal).Bmp());
    archive.Add(SampleUiPath(stem + over), SampleButton(w, h, label, SampleButtonState::Over).Bmp());
    archive.Add(SampleUiPath(stem + pressed), SampleButton(w, h, label, SampleButtonState::Pressed).Bmp());
}

// The three looks of a button whose caption the window writes in dark grey:
// light faces, so the caption reads on each.
void AddSampleCaptionButtonSet(ArchiveWriter& archive, const std::string& stem, int w, int h) {
    const struct {
        const char* ending;
        uint32_t face, edge;
    } looks[] = {{"_normal.bmp", 0xFFDCE4F0u, 0xFF8FB0D8u},
                 {"_over.bmp", 0xFFF0F4FAu, 0xFF3C5A82u},
                 {"_press.bmp", 0xFFC4D0E0u, 0xFF3C5A82u}};
    for (const auto& look : looks) {
        SamplePicture button(w, h, look.face);
        button.Frame(0, 0, w, h, 0xFF10203Au);
        button.Frame(1, 1, w - 2, h - 2, look.edge);
        archive.Add(SampleUiPath(stem + look.ending), button.Bmp());
    }
}

// The windows' colour chip: cells of 4 x 4 pixels, 8 across and 3 down,
// each the colour the windows ask of the cell's middle. Any pixel outside
// the picture reads as pure red, so the chip covers every cell a window
// asks: the body (2, 2), selections (6, 2), tab strips (10, 2), the skill
// rows without cost (14, 2), text boxes (18, 2), labels and the loading bar
// (22, 2), the bar graphs' rim and inside (26, 2), (30, 2) and fill (2, 6),
// list borders (6, 6), a locked trade pane (10, 6), grid lines (14, 6), the
// chat room's separator (20, 6), the comparison's text (30, 6) and a locked
// tab (0, 8).
SamplePicture SampleColourChip() {
    constexpr int kCell = 4, kColumns = 8, kRows = 3;
    constexpr uint32_t kCells[kRows][kColumns] = {
        {0xFFFFFFFFu, 0xFFD2E4FAu, 0xFFE4E8F0u, 0xFFE2F0E2u, 0xFFFFFFFFu, 0xFF2E5C9Au, 0xFF6E7480u, 0xFFF2F4F8u},
        {0xFF4A7CC8u, 0xFF9CA4B0u, 0xFFDCE2ECu, 0xFFB4BCC8u, 0xFFFFFFFFu, 0xFFB4BCC8u, 0xFFFFFFFFu, 0xFFF4F6FAu},
        {0xFFE4E8F0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    SamplePicture chip(kCell * kColumns, kCell * kRows);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            chip.Fill(column * kCell, row * kCell, kCell, kCell, kCells[row][column]);
    return chip;
}

// The screen behind the login windows: a dusk sky over a green field with
// the game's name.
SamplePicture SampleBackdrop(int width, int height) {
    SamplePicture picture(width, height);
    picture.VerticalGradient(0xFF1A2A50u, 0xFF7A9CC8u);
    picture.Fill(0, height * 2 / 3, width, height - height * 2 / 3, 0xFF3E6B34u);
    picture.Fill(0, height * 2 / 3, width, 3, 0xFF2C4C25u);
    const int scale = width >= 640 ? 8 : 2;
    picture.Text((width - SamplePicture::TextWidth("TERVALON", scale)) / 2, height / 6, "TERVALON", 0xFFF0E6C8u,
                 scale);
    picture.Text((width - SamplePicture::TextWidth("SAMPLE WORLD", scale / 2)) / 2, height / 6 + 10 * scale,
                 "SAMPLE WORLD", 0xFFD8E0F0u, scale / 2);
    return picture;
}

// The backdrop in the twelve tiles (three rows of four) the login screen
// puts together.
void AddSampleBackdropTiles(ArchiveWriter& archive) {
    constexpr int kTileW = 256, kTileH = 256;
    const SamplePicture whole = SampleBackdrop(kTileW * 4, kTileH * 3);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col) {
            SamplePicture tile(kTileW, kTileH);
            for (int y = 0; y < kTileH; ++y)
                for (int x = 0; x < kTileW; ++x)
                    tile.Fill(x, y, 1, 1,
                              whole.Pixels()[static_cast<size_t>((row - 1) * kTileH + y) * whole.Width() +
                                             static_cast<size_t>((col - 1) * kTileW + x)]);
            // "T_배경<row>-<column>.bmp" and its second variant "T2_배경..."
            const std::string name = "\xb9\xe8\xb0\xe6" + std::to_string(row) + "-" + std::to_string(col) + ".bmp";
            archive.Add(SampleUiPath("T_" + name), tile.Bmp());
            archive.Add(SampleUiPath("T2_" + name), tile.Bmp());
        }
    }
}

// The login window: its background, the connect and close buttons, the two
// text buttons (their captions come from the message table), the save-id
// check box and the drop-down of the account class.
void AddSampleLoginWindow(ArchiveWriter& archive) {
    SamplePicture background(300, 130, 0xFFE4E8F0u);
    background.Frame(0, 0, 300, 130, 0xFF10203Au);
    background.Frame(1, 1, 298, 128, 0xFF8FB0D8u);
    background.Text(180, 88, "GUEST / TERVALON", 0xFF3C5A82u);
    archive.Add(SampleUiPath("login_interface\\bg_login.tga"), background.Tga());
    AddSampleButtonSet(archive, "login_interface\\bt_start", 80, 44, "LOGIN");
    AddSampleButtonSet(archive, "login_interface\\bt_close2", 16, 16, "X");
    AddSampleCaptionButtonSet(archive, "login_interface\\bt_close", 70, 20);
    AddSampleCaptionButtonSet(archive, "login_interface\\bt_join", 70, 20);
    // The account class drop-down's button is as high as the closed
    // drop-down (22): its list hangs below the button, out of sight until
    // the drop-down opens.
    AddSampleButtonSet(archive, "login_interface\\btn_dropdown", 16, 22, "V", "_out.bmp", "_over.bmp", "_press.bmp");
    SamplePicture on(13, 13, 0xFFFFFFFFu), off(13, 13, 0xFFFFFFFFu);
    on.Frame(0, 0, 13, 13, 0xFF10203Au);
    off.Frame(0, 0, 13, 13, 0xFF10203Au);
    on.Fill(3, 3, 7, 7, 0xFF3C5A82u);
    archive.Add(SampleUiPath("login_interface\\checkbox_on.bmp"), on.Bmp());
    archive.Add(SampleUiPath("login_interface\\checkbox_off.bmp"), off.Bmp());
}

// The marks laid over the backdrop: the band along the bottom, the logo in
// four pieces, the second mark and the rating mark.
void AddSampleBackdropMarks(ArchiveWriter& archive) {
    for (int i = 1; i <= 4; ++i) {
        SamplePicture band(256, 32, 0x80203050u);
        band.Fill(0, 0, 256, 2, 0xC0F0E6C8u);
        archive.Add(SampleUiPath("T_\xc5\xd7\xc0\xd4" + std::to_string(i) + ".tga"), band.Tga());  // "T_테입<i>.tga"
        SamplePicture logo(64, 64, 0x00000000u);
        archive.Add(SampleUiPath("T_R" + std::to_string(i) + ".tga"), logo.Tga());
    }
    SamplePicture clear(32, 32, 0x00000000u);
    archive.Add(SampleUiPath("T_\xb9\xab\xb7\xe9\xbc\xba\xc0\xce.tga"), clear.Tga());  // "T_무룬성인.tga"
    SamplePicture rating(60, 20, 0xC0203050u);
    rating.CentredText("SAMPLE", 0xFFFFFFFFu);
    archive.Add(SampleUiPath("T_GameGrade.tga"), rating.Tga());
}

// The message box and the buttons every window shares: OK, cancel, make,
// delete, exit, the NPC talk's and the shop's in their normal, over (_a) and
// pressed (_b) looks.
void AddSampleCommonWindows(ArchiveWriter& archive) {
    SamplePicture box(280, 120, 0xFFE4E8F0u);
    box.Frame(0, 0, 280, 120, 0xFF10203Au);
    box.Fill(1, 1, 278, 18, 0xFF3C5A82u);
    archive.Add(SampleUiPath("win_msgbox.bmp"), box.Bmp());
    AddSampleButtonSet(archive, "btn_ok", 42, 20, "OK", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "btn_cancel", 42, 20, "NO", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "btn_make", 42, 20, "MAKE", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "btn_del", 42, 20, "DEL", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "login_interface\\btn_exit", 42, 20, "EXIT", ".bmp", "_a.bmp", "_b.bmp");
    // The NPC talk's and shop's buttons, the shop windows' resize grip and
    // their check box (on, off).
    AddSampleButtonSet(archive, "btn_next", 42, 20, "NEXT", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "btn_close", 42, 20, "CLOSE", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "btn_buy", 42, 20, "BUY", ".bmp", "_a.bmp", "_b.bmp");
    AddSampleButtonSet(archive, "btn_sell", 42, 20, "SELL", ".bmp", "_a.bmp", "_b.bmp");
    SamplePicture grip(16, 16, 0xFFFF00FFu);
    grip.Fill(11, 3, 3, 11, 0xFF3C5A82u);
    grip.Fill(3, 11, 11, 3, 0xFF3C5A82u);
    archive.Add(SampleUiPath("btn_resize.bmp"), grip.Bmp());
    SamplePicture checked(12, 12, 0xFFFFFFFFu), unchecked(12, 12, 0xFFFFFFFFu);
    checked.Frame(0, 0, 12, 12, 0xFF10203Au);
    unchecked.Frame(0, 0, 12, 12, 0xFF10203Au);
    checked.Fill(3, 3, 6, 6, 0xFF3C5A82u);
    archive.Add(SampleUiPath("checkbox_1.bmp"), checked.Bmp());
    archive.Add(SampleUiPath("checkbox_0.bmp"), unchecked.Bmp());
    archive.Add(SampleUiPath("colorchip.bmp"), SampleColourChip().Bmp());
    // The chat window's scroll arrows (its history scrolls once it is full)
    // and the small ones of the text boxes.
    for (const auto& [name, side] : {std::pair<const char*, int>{"dialscr_up", 10}, {"dialscr_down", 10},
                                     {"dialscr_up1", 9}, {"dialscr_down1", 9}}) {
        SamplePicture arrow(side, side, 0xFFAFAAA5u);
        arrow.Frame(0, 0, side, side, 0xFF10203Au);
        archive.Add(SampleUiPath(std::string("basic_interface\\") + name + ".bmp"), arrow.Bmp());
    }
    // The mark every screenshot carries in its corner.
    SamplePicture logo(72, 16, 0xFF10203Au);
    logo.CentredText("TERVALON", 0xFFE4E8F0u);
    archive.Add("data\\texture\\scr_logo.bmp", logo.Bmp());
    // The frame windows' title bar (17 high), system button and button bars
    // (24 high): a left and a right end and a middle tile each.
    const std::string decor = "basic_interface\\";
    auto piece = [](int w, int h, uint32_t face, uint32_t edge) {
        SamplePicture picture(w, h, face);
        picture.Fill(0, 0, w, 1, edge);
        picture.Fill(0, h - 1, w, 1, edge);
        return picture;
    };
    for (const char* end : {"titlebar_left.bmp", "titlebar_right.bmp"})
        archive.Add(SampleUiPath(decor + end), piece(12, 17, 0xFF3C5A82u, 0xFF8FB0D8u).Bmp());
    archive.Add(SampleUiPath(decor + "titlebar_mid.bmp"), piece(8, 17, 0xFF3C5A82u, 0xFF8FB0D8u).Bmp());
    archive.Add(SampleUiPath(decor + "sys_base_off.bmp"), SamplePicture(11, 11, 0xFFF0E6C8u).Bmp());
    archive.Add(SampleUiPath(decor + "sys_base_on.bmp"), SamplePicture(11, 11, 0xFFFFFFFFu).Bmp());
    // The close button of the whisper and chat room windows.
    for (const auto& [state, face] : {std::pair{"off", 0xFFF0E6C8u}, std::pair{"on", 0xFFFFFFFFu}}) {
        SamplePicture close(11, 11, face);
        close.CentredText("x", 0xFF3C5A82u);
        archive.Add(SampleUiPath(decor + "sys_close_" + state + ".bmp"), close.Bmp());
    }
    // The plain bar, the item lists' and the storage's.
    for (const std::string variant : {"", "2", "3"}) {
        for (const char* end : {"btnbar_left", "btnbar_right"})
            archive.Add(SampleUiPath(decor + end + variant + ".bmp"), piece(12, 24, 0xFFD8DEE8u, 0xFFA0AAB8u).Bmp());
        archive.Add(SampleUiPath(decor + "btnbar_mid" + variant + ".bmp"), piece(8, 24, 0xFFD8DEE8u, 0xFFA0AAB8u).Bmp());
    }
    SamplePicture job(24, 24, 0xFF3C5A82u);
    job.CentredText("N", 0xFFFFFFFFu);
    archive.Add(SampleUiPath("vessaraparty\\icon_jobs_0.bmp"), job.Bmp());
}

SamplePicture SampleCharacterInfoPanel() {
    // The window writes the selected character's values in black from x 59 of
    // the panel; the panel is light and names each row on its left. It ends
    // above the deletion buttons the window puts 296 pixels below its top.
    SamplePicture info(180, 294, 0xFFE8E0C8u);
    info.Frame(0, 0, 180, 294, 0xFF3C5A82u);
    info.Fill(0, 0, 180, 17, 0xFF3C5A82u);
    info.Text(6, 5, "CHARACTER", 0xFFF0E6C8u);
    for (size_t row = 0; row < kSampleInfoLabels.size(); ++row)
        info.Text(kSampleInfoLabelX, SampleInfoRowTop(static_cast<int>(row)) + 4, kSampleInfoLabels[row], 0xFF22304Cu);
    return info;
}

// The character selection: its background, the slots of a page (empty,
// over, pressed, locked and the selected slot's frames), the info panel and
// the start, info, close and page buttons.
void AddSampleCharacterSelect(ArchiveWriter& archive) {
    const std::string folder = "select_character_ver3\\";
    SamplePicture background(1000, 600, 0xFF1A2A50u);
    background.VerticalGradient(0xFF1A2A50u, 0xFF2C4470u);
    background.Frame(0, 0, 1000, 600, 0xFF8FB0D8u);
    background.Text(20, 4, "SELECT A CHARACTER", 0xFFF0E6C8u, 2);
    archive.Add(SampleUiPath(folder + "bg_back1.tga"), background.Tga());
    // The window writes a character's name in dark blue 168 pixels below the
    // top of its slot: the slots give it a light plate there.
    auto slot = [](uint32_t face, uint32_t edge, bool namePlate = true) {
        SamplePicture picture(161, 197, face);
        picture.Frame(0, 0, 161, 197, edge);
        picture.Frame(1, 1, 159, 195, edge);
        if (namePlate) {
            picture.Fill(8, 166, 145, 22, 0xFFE8E0C8u);
            picture.Frame(8, 166, 145, 22, edge);
        }
        return picture;
    };
    for (const char* kind : {"img_slot_", "img_slot2_"}) {
        archive.Add(SampleUiPath(folder + kind + "normal.bmp"), slot(0xFF2A3A60u, 0xFF5A7AA8u).Bmp());
        archive.Add(SampleUiPath(folder + kind + "over.bmp"), slot(0xFF34507Au, 0xFF8FB0D8u).Bmp());
        archive.Add(SampleUiPath(folder + kind + "press.bmp"), slot(0xFF22304Cu, 0xFFF0E6C8u).Bmp());
    }
    SamplePicture locked = slot(0xFF202020u, 0xFF404040u, false);
    locked.CentredText("LOCKED", 0xFF808080u);
    archive.Add(SampleUiPath(folder + "img_slot_lock.bmp"), locked.Bmp());
    for (int i = 0; i <= 7; ++i)
        archive.Add(SampleUiPath(folder + "img_slot_select" + std::to_string(i) + ".bmp"),
                    slot(0xFF3C5A82u, 0xFFF0E6C8u).Bmp());
    // The frame of a selected empty slot: drawn once more as the selection
    // gives way to the character making.
    archive.Add(SampleUiPath(folder + "img_slot2_select.bmp"), slot(0xFF3C5A82u, 0xFFF0E6C8u).Bmp());
    archive.Add(SampleUiPath(folder + "img_info.bmp"), SampleCharacterInfoPanel().Bmp());
    AddSampleButtonSet(archive, folder + "bt_close2", 16, 16, "X");
    AddSampleButtonSet(archive, folder + "bt_info", 140, 24, "");
    AddSampleButtonSet(archive, folder + "bt_gameStart", 170, 110, "", "_off.bmp", "_over.bmp", "_press.bmp");
    archive.Add(SampleUiPath(folder + "bt_gameStart_on.bmp"), SampleButton(170, 110, "", SampleButtonState::Over).Bmp());
    archive.Add(SampleUiPath(folder + "bt_left_off.bmp"), SampleButton(24, 24, "<", SampleButtonState::Normal).Bmp());
    archive.Add(SampleUiPath(folder + "bt_right_off.bmp"), SampleButton(24, 24, ">", SampleButtonState::Normal).Bmp());
}

// A hair style's picture: a face under the style's hair, each style with a
// cut of its own (short, parted, spiky, long, tied up or in a bun) in one of
// a few shades.
SamplePicture SampleHairStylePicture(int style, bool girl) {
    constexpr uint32_t kSkin = 0xFFF0C8A0u, kEye = 0xFF302018u;
    const uint32_t shades[4] = {0xFF6A4A2Au, 0xFF3A2A1Au, 0xFFB08040u, 0xFF8A3A20u};
    const uint32_t hair = shades[style % 4];
    SamplePicture picture(36, 37, 0xFF34507Au);
    picture.Fill(11, 10, 14, 17, kSkin);  // the face
    picture.Fill(14, 17, 2, 2, kEye);
    picture.Fill(20, 17, 2, 2, kEye);
    picture.Fill(10, 5, 16, 6, hair);  // the top of the head
    switch (style % 6) {
        case 0: break;  // short
        case 1: picture.Fill(10, 10, 8, 3, hair); break;  // a fringe parted to one side
        case 2:  // spikes
            for (int x = 10; x < 26; x += 4) picture.Fill(x, 2, 2, 3, hair);
            break;
        case 3:  // long at the sides
            picture.Fill(7, 9, 4, 18, hair);
            picture.Fill(25, 9, 4, 18, hair);
            break;
        case 4: picture.Fill(26, 8, 5, 12, hair); break;  // tied at the back
        default: picture.Fill(14, 1, 8, 4, hair); break;  // a bun on top
    }
    if (girl) {  // longer at the back
        picture.Fill(8, 10, 3, 14 + style % 3 * 3, hair);
        picture.Fill(25, 10, 3, 14 + style % 3 * 3, hair);
    }
    return picture;
}

// The character-creation window: its backdrop, the race pictures, the sex,
// turn, make and close buttons, the hair-style frames and pictures (one for
// each style of each race and sex, and an empty one) and the colour chips.
void AddSampleCharacterMaking(ArchiveWriter& archive) {
    const std::string folder = "make_character_ver2\\";
    // A light body: the window writes its own title and the hair labels on
    // it in grey.
    SamplePicture background(800, 420, 0xFFE4E8F0u);
    background.VerticalGradient(0xFFE4E8F0u, 0xFFC8D2E0u);
    background.Frame(0, 0, 800, 420, 0xFF10203Au);
    background.Fill(1, 1, 798, 34, 0xFFF4F6FAu);
    background.Fill(1, 35, 798, 1, 0xFF8FB0D8u);
    archive.Add(SampleUiPath(folder + "bg_makeBg.bmp"), background.Bmp());
    AddSampleButtonSet(archive, folder + "bt_close", 24, 24, "X");
    AddSampleCaptionButtonSet(archive, folder + "bt_make", 160, 30);
    AddSampleButtonSet(archive, folder + "bt_leftTurn", 24, 24, "<");
    AddSampleButtonSet(archive, folder + "bt_rightTurn", 24, 24, ">");
    AddSampleButtonSet(archive, folder + "bt_male", 60, 24, "M", "_off.bmp", "_over.bmp", "_press.bmp");
    AddSampleButtonSet(archive, folder + "bt_female", 60, 24, "F", "_off.bmp", "_over.bmp", "_press.bmp");
    // The chosen sex stands out from the other: a bright face, a dark letter.
    auto chosen = [](const std::string& label) {
        SamplePicture picture(60, 24, 0xFFF0D890u);
        picture.Frame(0, 0, 60, 24, 0xFF10203Au);
        picture.Frame(1, 1, 58, 22, 0xFFFFF4D0u);
        picture.CentredText(label, 0xFF10203Au, 2);
        return picture;
    };
    archive.Add(SampleUiPath(folder + "bt_male_on.bmp"), chosen("M").Bmp());
    archive.Add(SampleUiPath(folder + "bt_female_on.bmp"), chosen("F").Bmp());
    // The race pictures reach to the turn buttons: the window writes the
    // race's name and its description over the picture's top, and draws a
    // character of the race at its lower left.
    constexpr int kRaceWidth = 400, kRaceHeight = 160;
    auto race = [](uint32_t face) {
        SamplePicture picture(kRaceWidth, kRaceHeight, face);
        picture.Frame(0, 0, kRaceWidth, kRaceHeight, 0xFF10203Au);
        // The name is written in white: a dark patch under it.
        picture.Fill(1, 1, 106, 40, 0xFF3C5A82u);
        return picture;
    };
    archive.Add(SampleUiPath(folder + "img_human_off.bmp"), race(0xFFB4C2D6u).Bmp());
    archive.Add(SampleUiPath(folder + "img_human_on.bmp"), race(0xFFDCE6F4u).Bmp());
    archive.Add(SampleUiPath(folder + "img_doram_off.bmp"), race(0xFFB4C2D6u).Bmp());
    archive.Add(SampleUiPath(folder + "img_doram_on.bmp"), race(0xFFDCE6F4u).Bmp());
    // The picture the window shows for the Doram while the data makes only
    // humans: the window writes nothing on it.
    SamplePicture comingSoon = race(0xFF303848u);
    comingSoon.Text(20, 16, "DORAM", 0xFFF0E6C8u, 2);
    const int soonWidth = SamplePicture::TextWidth("COMING SOON", 2);
    const int soonX = (kRaceWidth - soonWidth) / 2;
    comingSoon.Fill(soonX - 10, 66, soonWidth + 20, 28, 0xFF4A5468u);
    comingSoon.Text(soonX, 73, "COMING SOON", 0xFFD0D0D0u, 2);
    archive.Add(SampleUiPath(folder + "img_doram_comingSoon.bmp"), comingSoon.Bmp());
    // The backdrop behind the window, over the whole screen.
    SamplePicture backdrop(1028, 768, 0xFF101A30u);
    backdrop.VerticalGradient(0xFF101A30u, 0xFF22365Au);
    archive.Add(SampleUiPath(folder + "bg_back2.tga"), backdrop.Tga());
    AddSampleButtonSet(archive, folder + "bt_hairStyle", 36, 37, "", "_normal.bmp", "_over.bmp", "_select.bmp");
    archive.Add(SampleUiPath(folder + "img_hairStyle_none.bmp"), SamplePicture(36, 37, 0xFF202020u).Bmp());
    const struct {
        const char* format;
        int count;
        bool girl;
    } styles[] = {{"img_hairStyle%02d.bmp", 23, false},
                  {"img_hairStyle_girl%02d.bmp", 23, true},
                  {"img_hairStyle_doramBoy%02d.bmp", 6, false},
                  {"img_hairStyle_doramGirl%02d.bmp", 6, true}};
    for (const auto& style : styles) {
        for (int i = 1; i <= style.count; ++i) {
            char name[48];
            std::snprintf(name, sizeof name, style.format, i);
            archive.Add(SampleUiPath(folder + name), SampleHairStylePicture(i, style.girl).Bmp());
        }
    }
    for (int k = 1; k <= 9; ++k) {
        const uint32_t chip = 0xFF000000u | static_cast<uint32_t>(k * 0x1C1007);
        const std::string stem = folder + "color" + (k < 10 ? "0" : "") + std::to_string(k);
        SamplePicture off(24, 22, chip), over(24, 22, chip), on(24, 22, chip);
        over.Frame(0, 0, 24, 22, 0xFF8FB0D8u);
        on.Frame(0, 0, 24, 22, 0xFFF0E6C8u);
        on.Frame(1, 1, 22, 20, 0xFFF0E6C8u);
        archive.Add(SampleUiPath(stem + "_off.bmp"), off.Bmp());
        archive.Add(SampleUiPath(stem + "_over.bmp"), over.Bmp());
        archive.Add(SampleUiPath(stem + "_on.bmp"), on.Bmp());
    }
}

// The windows that write their title in black over a white one a pixel
// lower and to the right read it as raised letters on a light strip; on a
// dark strip the white copy would stand out as a second title.
SamplePicture SampleFixedTitleStrip() {
    SamplePicture title(280, 17, kSampleTitleStrip | 0xFF000000u);
    title.Fill(0, 16, 280, 1, 0xFF8FB0D8u);
    return title;
}

// The labels stand in the picture beside the values the window writes: the
// middle column's last two rows name the free points and the guild, whose
// values the window writes at the right edge; the right column's labels
// stand clear of the middle column's values, which end at x 192.
SamplePicture SampleStatusBody() {
    SamplePicture stats(280, 103, 0xFFE4E8F0u);
    stats.Frame(0, 0, 280, 103, 0xFF10203Au);
    const char* const labels[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
    for (int i = 0; i < 6; ++i) stats.Text(6, 9 + 16 * i, labels[i], kSampleStatusLabel);
    const char* const middle[] = {"ATK", "MATK", "HIT", "CRIT", "POINTS", "GUILD"};
    for (int i = 0; i < 6; ++i) stats.Text(112, 9 + 16 * i, middle[i], kSampleStatusLabel);
    const char* const right[] = {"DEF", "MDEF", "FLEE", "ASPD"};
    for (int i = 0; i < 4; ++i) stats.Text(202, 9 + 16 * i, right[i], kSampleStatusLabel);
    return stats;
}

// The game screen's own windows: the basic information panel, the status
// window with its labels and raise arrow and the shortcut bar's row frame
// (the frame windows' close and fold buttons come with the item windows).
void AddSampleHudWindows(ArchiveWriter& archive) {
    const std::string basic = "basic_interface\\";
    SamplePicture panel(220, 134, 0xFFE4E8F0u);
    panel.Frame(0, 0, 220, 134, 0xFF10203Au);
    panel.Fill(1, 1, 218, 16, kSampleTitleBlue | 0xFF000000u);
    panel.Fill(8, 87, 140, 24, 0xFFD8DEE8u);
    archive.Add(SampleUiPath(basic + "basewin_bg2.bmp"), panel.Bmp());
    archive.Add(SampleUiPath(basic + "titlebar_fix.bmp"), SampleFixedTitleStrip().Bmp());
    // The chat room forms' body: a title line, the limit and type boxes, the radios' row.
    SamplePicture roomForm(280, 103, 0xFFE4E8F0u);
    roomForm.Frame(0, 0, 280, 103, 0xFF10203Au);
    roomForm.Fill(44, 6, 230, 18, 0xFFD8DEE8u);
    roomForm.Fill(46, 30, 86, 18, 0xFFD8DEE8u);
    roomForm.Fill(185, 30, 86, 18, 0xFFD8DEE8u);
    archive.Add(SampleUiPath(basic + "chatwin0_bg.bmp"), roomForm.Bmp());
    archive.Add(SampleUiPath(basic + "statwin_bg.bmp"), SampleStatusBody().Bmp());
    SamplePicture arrow(11, 11, 0xFFE4E8F0u);
    arrow.Text(3, 2, ">", 0xFF10203Au);
    archive.Add(SampleUiPath(basic + "arw_right.bmp"), arrow.Bmp());
    // The HP and SP bars of the full panel: the frame behind, then the fill
    // from a left end, one-pixel middles and a right end, blue (red below a
    // quarter).
    SamplePicture barBack(135, 9, 0xFF22304Cu);
    barBack.Frame(0, 0, 135, 9, 0xFF10203Au);
    archive.Add(SampleUiPath(basic + "gze_bg1.bmp"), barBack.Bmp());
    for (const auto& [colour, face] : {std::pair<const char*, uint32_t>{"gzeblue", kSampleBarBlue | 0xFF000000u},
                                       {"gzered", 0xFFD83A3Au}}) {
        const std::string stem = basic + colour;
        archive.Add(SampleUiPath(stem + "_left.bmp"), SamplePicture(4, 9, face).Bmp());
        archive.Add(SampleUiPath(stem + "_mid.bmp"), SamplePicture(1, 9, face).Bmp());
        archive.Add(SampleUiPath(stem + "_right.bmp"), SamplePicture(4, 9, face).Bmp());
    }
    // The notice icons: base and job level up, quest news (off: at rest and
    // under the pointer; on: pressed).
    for (const auto& [stem, label] : {std::pair<const char*, const char*>{"lv_up", "LV"}, {"quest", "Q!"}}) {
        for (const auto& [look, face] : {std::pair<const char*, uint32_t>{"_off.bmp", 0xFFF0C040u}, {"_on.bmp", 0xFFD89820u}}) {
            SamplePicture icon(43, 43, face);
            icon.Frame(0, 0, 43, 43, 0xFF10203Au);
            icon.CentredText(label, 0xFF10203Au, 2);
            archive.Add(SampleUiPath(basic + stem + look), icon.Bmp());
        }
    }
    SamplePicture row(290, 33, 0xFFD8DEE8u);
    row.Frame(0, 0, 290, 33, 0xFF10203Au);
    for (int c = 0; c < 9; ++c) row.Frame(15 + 29 * c, 3, 26, 26, 0xFFA0AAB8u);
    archive.Add(SampleUiPath("Shortcut\\shortcut_frame.bmp"), row.Bmp());
}

// The marks of the mini-map on magenta (the colour key): the player's arrow
// (pointing up, the mini-map turns it), the boss, the four arrows of a mark
// pulled to an edge (left, right, top, bottom) and the store search.
void AddSampleMiniMapMarks(ArchiveWriter& archive) {
    constexpr uint32_t kKey = 0xFFFF00FFu;
    auto triangle = [](int side, int direction, uint32_t argb) {
        SamplePicture picture(side, side, kKey);
        const int mid = side / 2;
        for (int i = 0; i < side; ++i) {
            const int half = i / 2;  // the tip at i = 0, the base at side - 1
            if (direction == 0) picture.Fill(mid - half, i, 2 * half + 1, 1, argb);           // up
            if (direction == 1) picture.Fill(mid - half, side - 1 - i, 2 * half + 1, 1, argb);  // down
            if (direction == 2) picture.Fill(i, mid - half, 1, 2 * half + 1, argb);           // left
            if (direction == 3) picture.Fill(side - 1 - i, mid - half, 1, 2 * half + 1, argb);  // right
        }
        return picture;
    };
    archive.Add(SampleUiPath("map\\map_arrow.bmp"), triangle(11, 0, 0xFFFFFFFFu).Bmp());
    SamplePicture boss(11, 11, kKey);
    boss.Fill(2, 2, 7, 7, 0xFFD83A3Au);
    boss.Frame(2, 2, 7, 7, 0xFF10203Au);
    archive.Add(SampleUiPath("map\\bossmonster.bmp"), boss.Bmp());
    const int sides[] = {2, 3, 0, 1};  // side 1 left, 2 right, 3 top, 4 bottom
    for (int side = 1; side <= 4; ++side)
        archive.Add(SampleUiPath("basic_interface\\quest_arrow" + std::to_string(side) + ".bmp"),
                    triangle(9, sides[side - 1], 0xFFF0C040u).Bmp());
    SamplePicture store(9, 9, kKey);
    store.Fill(1, 3, 7, 5, 0xFF3A9A5Au);
    store.Fill(2, 1, 5, 2, 0xFF3A9A5Au);
    archive.Add(SampleUiPath("basic_interface\\search_store.bmp"), store.Bmp());
    // The guide's quest mark (icon kind 1) on the screen's mini-map.
    SamplePicture quest(9, 9, kKey);
    quest.Fill(3, 1, 3, 5, 0xFFF0A028u);
    quest.Fill(3, 7, 3, 1, 0xFFF0A028u);
    archive.Add(SampleUiPath("basic_interface\\quest_1.bmp"), quest.Bmp());
}

// The water's animation frames ("워터\water000.jpg" ...), under the texture folder.
void AddSampleWater(ArchiveWriter& archive) {
    for (int frame = 0; frame <= 31; ++frame) {
        SamplePicture water(64, 64, 0xFF2A5A9Au);
        for (int y = 0; y < 64; y += 8) water.Fill((frame * 2 + y * 3) % 64, y, 12, 1, 0xFF5A8ACAu);
        char number[8];
        std::snprintf(number, sizeof number, "%03d", frame % 1000);
        const std::string name = std::string("water") + number + ".jpg";
        const std::vector<uint8_t> jpeg = WriteJpeg(64, 64, water.Pixels(), 90);
        archive.Add("data\\texture\\\xbf\xf6\xc5\xcd\\" + name, std::string(jpeg.begin(), jpeg.end()));
    }
}

// The map's boards: the signboard's background (its caption is written by
// the client over the right part), the shop icon and the bitmap board.
void AddSampleSignBoards(ArchiveWriter& archive) {
    SamplePicture background(162, 36, 0xFF3A2A1Au);
    background.Frame(0, 0, 162, 36, 0xFFC8A060u);
    background.Frame(1, 1, 160, 34, 0xFF6A4A2Au);
    archive.Add(SampleUiPath("signboard\\bg_signboard.bmp"), background.Bmp());
    // The icon's corners are the key colour, left out when it is drawn.
    SamplePicture icon(24, 24, 0xFFFF00FFu);
    icon.Fill(6, 2, 12, 4, 0xFF8A5A2Au);
    icon.Fill(4, 6, 16, 16, kPotionIcon | 0xFF000000u);
    archive.Add(SampleUiPath(kSignBoardIcon), icon.Bmp());
    SamplePicture board(120, 28, 0xFF5A7A3Au);
    board.Frame(0, 0, 120, 28, 0xFF2C4C25u);
    board.CentredText("HALVERN FIELD", 0xFFF0E6C8u);
    archive.Add(SampleUiPath(kBitmapBoardPicture), board.Bmp());
}

// The captcha windows: the registration's OK button while it waits for the
// upload, and the challenge's button that sends the word.
void AddSampleCaptchaWindows(ArchiveWriter& archive) {
    SamplePicture waiting(42, 20, 0xFFB4B4B4u);
    waiting.CentredText("OK", 0xFF787878u);
    archive.Add(SampleUiPath("btn_ok_dis.bmp"), waiting.Bmp());
    AddSampleButtonSet(archive, "btn_get", 42, 20, "SEND", ".bmp", "_a.bmp", "_b.bmp");
}

// The bot report window: the pick box (on, off), OK while the list is
// empty, and the rows' remove button (normal, then hovered and pressed).
void AddSampleBotReportWindow(ArchiveWriter& archive) {
    for (const auto& [name, fill] : {std::pair<const char*, uint32_t>{"btn_q_active_a.bmp", 0xFF3C5A82u},
                                     {"btn_q_active.bmp", 0xFFE4E8F0u}}) {
        SamplePicture pick(42, 20, fill);
        pick.Frame(0, 0, 42, 20, 0xFF10203Au);
        pick.CentredText("PICK", fill == 0xFF3C5A82u ? 0xFFFFFFFFu : 0xFF10203Au);
        archive.Add(SampleUiPath(name), pick.Bmp());
    }
    SamplePicture idle(42, 20, 0xFFB4B4B4u);
    idle.CentredText("OK", 0xFF787878u);
    archive.Add(SampleUiPath("btn_ok_c.bmp"), idle.Bmp());
    for (const auto& [name, cross] : {std::pair<const char*, uint32_t>{"que_close_on.bmp", 0xFF8A2A2Au},
                                      {"que_close_off.bmp", 0xFFD04040u}}) {
        SamplePicture remove(12, 12, 0xFFFF00FFu);
        for (int i = 2; i < 10; ++i) {
            remove.Fill(i, i, 1, 1, cross);
            remove.Fill(11 - i, i, 1, 1, cross);
        }
        archive.Add(SampleUiPath(std::string("basic_interface\\") + name), remove.Bmp());
    }
}

// The social posting window: its three buttons, the two mascot pictures
// and the caution icon.
void AddSampleSocialPostingWindow(ArchiveWriter& archive) {
    AddSampleButtonSet(archive, "sns\\btn_capture", 42, 20, "SHOT");
    AddSampleButtonSet(archive, "sns\\btn_capturePart", 42, 20, "PART");
    AddSampleButtonSet(archive, "sns\\btn_send", 42, 20, "POST");
    SamplePicture small(40, 30, 0xFFFF00FFu), large(60, 44, 0xFFFF00FFu);
    small.Fill(8, 6, 24, 20, 0xFF3C8AC8u);
    large.Fill(10, 8, 40, 32, 0xFF3C8AC8u);
    archive.Add(SampleUiPath("sns\\img_zadiro2.bmp"), small.Bmp());
    archive.Add(SampleUiPath("sns\\img_zadiro1.bmp"), large.Bmp());
    SamplePicture caution(11, 11, 0xFFFF00FFu);
    caution.Fill(4, 1, 3, 6, 0xFFD6673Au);
    caution.Fill(4, 8, 3, 2, 0xFFD6673Au);
    archive.Add(SampleUiPath("sns\\ico_caution.bmp"), caution.Bmp());
}

}  // namespace

void AddSampleInterface(ArchiveWriter& archive) {
    const std::string wallpaper = SampleBackdrop(1024, 768).Bmp();
    archive.Add(SampleUiPath("login_interface\\login_bg.bmp"), wallpaper);
    archive.Add(SampleUiPath("login_interface\\warning.bmp"), wallpaper);
    archive.Add(SampleUiPath("login_interface\\warning2.bmp"), wallpaper);
    AddSampleBackdropTiles(archive);
    AddSampleBackdropMarks(archive);
    AddSampleLoginWindow(archive);
    AddSampleCommonWindows(archive);
    AddSampleCharacterSelect(archive);
    AddSampleCharacterMaking(archive);
    AddSampleHudWindows(archive);
    AddSampleMiniMapMarks(archive);
    AddSampleWater(archive);
    AddSampleSignBoards(archive);
    AddSampleCaptchaWindows(archive);
    AddSampleBotReportWindow(archive);
    AddSampleSocialPostingWindow(archive);
}

}  // namespace sample
