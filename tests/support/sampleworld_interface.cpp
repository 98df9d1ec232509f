// The sample world's interface pictures: the login screen's wallpaper and
// backdrop, the login window and its buttons, drawn in code in plain colours
// with readable labels.
#include <string>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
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
            // "T_배경<row>-<column>.bmp"
            const std::string name =
                "T_\xb9\xe8\xb0\xe6" + std::to_string(row) + "-" + std::to_string(col) + ".bmp";
            archive.Add(SampleUiPath(name), tile.Bmp());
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
    AddSampleButtonSet(archive, "login_interface\\bt_close", 70, 20, "");
    AddSampleButtonSet(archive, "login_interface\\bt_join", 70, 20, "");
    AddSampleButtonSet(archive, "login_interface\\btn_dropdown", 16, 16, "V", "_out.bmp", "_over.bmp", "_press.bmp");
    SamplePicture on(13, 13, 0xFFFFFFFFu), off(13, 13, 0xFFFFFFFFu);
    on.Frame(0, 0, 13, 13, 0xFF10203Au);
    off.Frame(0, 0, 13, 13, 0xFF10203Au);
    on.Fill(3, 3, 7, 7, 0xFF3C5A82u);
    archive.Add(SampleUiPath("login_interface\\checkbox_on.bmp"), on.Bmp());
    archive.Add(SampleUiPath("login_interface\\checkbox_off.bmp"), off.Bmp());
}

}  // namespace

void AddSampleInterface(ArchiveWriter& archive) {
    const std::string wallpaper = SampleBackdrop(1024, 768).Bmp();
    archive.Add(SampleUiPath("login_interface\\login_bg.bmp"), wallpaper);
    archive.Add(SampleUiPath("login_interface\\warning.bmp"), wallpaper);
    archive.Add(SampleUiPath("login_interface\\warning2.bmp"), wallpaper);
    AddSampleBackdropTiles(archive);
    AddSampleLoginWindow(archive);
}

}  // namespace sample
