// Makes a small sample data set in a folder, so the client can be started
// without the game's own data: the archive "data.vrf" with the message
// texts, the login wallpapers, the mouse cursor, the item-move table, the job
// table rows and the client configuration, the item script beside the program, and one recorded
// replay in "Replay".
//
//   makesampledata [folder]     (default: the working folder)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "clientdata/iteminfomgr.h"
#include "clientdata/jobtables.h"
#include "support/archive_writer.h"
#include "support/image_writer.h"
#include "support/replay_writer.h"
#include "support/sprite_writer.h"

namespace fs = std::filesystem;

namespace {

// "유저인터페이스\login_interface\" in the client's code page.
const std::string kLoginInterface =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\";

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string MessageTable() {
    std::string text;
    for (int id = 0; id < kMsgStringCount; ++id) text += "Message " + std::to_string(id) + "#\r\n";
    return text;
}

// A vertical blue gradient with a light band: something to see behind the login.
std::string Wallpaper(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t blue = 80u + static_cast<uint32_t>(y * 150 / height);
        const bool band = y > height / 2 - 20 && y < height / 2 + 20;
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = band ? 0xFFD8E0F0u : (0xFF000000u | (20u << 16) | (40u << 8) | blue);
    }
    const std::vector<uint8_t> bmp = WriteBmp24(width, height, pixels);
    return std::string(bmp.begin(), bmp.end());
}

// The mouse cursor: one white arrow with a dark outline, the same for every
// cursor type (32-bit picture, so the screen draws it without a palette).
void AddCursor(ArchiveWriter& archive) {
    constexpr int kW = 12, kH = 18, kTypes = 16;
    SprPicture arrow;
    arrow.width = kW;
    arrow.height = kH;
    arrow.argb.assign(kW * kH, 0x00000000u);  // clear around the arrow
    for (int y = 0; y < kH; ++y) {
        const int width = y < 12 ? y + 1 : (y < 16 ? 4 : 2);
        for (int x = 0; x < width && x < kW; ++x) {
            const bool edge = x == 0 || x == width - 1 || y == kH - 1 || (y == 11 && x > 3);
            arrow.argb[static_cast<size_t>(y) * kW + x] = edge ? 0xFF202020u : 0xFFFFFFFFu;
        }
    }
    SprFile spr;
    spr.argbPictures.push_back(arrow);
    ActClip clip;
    clip.sprIndex = 0;
    clip.sprType = 1;
    ActMotion motion;
    motion.clips.push_back(clip);
    ActFile act;
    act.actions.assign(kTypes, std::vector<ActMotion>{motion});
    const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
    archive.Add("data\\sprite\\cursors.spr", std::string(sprBytes.begin(), sprBytes.end()));
    archive.Add("data\\sprite\\cursors.act", std::string(actBytes.begin(), actBytes.end()));
}

// The deployment rows of the job tables: the high first jobs draw like their
// first jobs in this sample.
std::string JobResourceTable() {
    static const char* const kHighNames[] = {"High Novice", "High Swordman", "High Mage",  "High Archer",
                                             "High Acolyte", "High Merchant", "High Thief"};
    std::string text = "// job#name#body sprite#imf#weapon folder#palette#palette outside the home service#\r\n";
    for (const JobRow& row : BuiltInJobRows()) {
        if (row.job > 6) break;
        text += std::to_string(4001 + row.job) + "#" + kHighNames[row.job] + "#" + row.bodySprite + "#" + row.imf +
                "#" + row.weaponFolder + "#" + row.bodyPalette + "##\r\n";
    }
    return text;
}

const char* const kClientInfo =
    "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n"
    "<clientinfo>\r\n"
    "  <servicetype>america</servicetype>\r\n"
    "  <servertype>primary</servertype>\r\n"
    "  <connection>\r\n"
    "    <display>Sample server</display>\r\n"
    "    <address>127.0.0.1</address>\r\n"
    "    <port>6900</port>\r\n"
    "    <version>55</version>\r\n"
    "  </connection>\r\n"
    "</clientinfo>\r\n";

const char* const kItemScript =
    "-- Sample items: names, resource names, slot counts and looks.\n"
    "function main()\n"
    "  AddItem(501, 'Red Potion', 'red_potion', 'Red Potion', 'red_potion', 0, 0)\n"
    "  AddItem(1101, 'Sword', 'sword', 'Sword', 'sword', 3, 2)\n"
    "  AddItem(2301, 'Cotton Shirt', 'cotton_shirt', 'Cotton Shirt', 'cotton_shirt', 1, 0)\n"
    "  return true, 'good'\n"
    "end\n";

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::current_path();

    ArchiveWriter archive;
    archive.Add("data\\msgStringTable.txt", MessageTable());
    archive.Add("data\\sclientinfo.xml", kClientInfo);
    // Item id, then the eight move restrictions (0 = allowed).
    archive.Add("data\\ItemMoveInfoV5.txt", "// id\tdrop\ttrade\tstorage\tcart\tshop\tmail\tauction\tguild\r\n"
                                               "1101\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    archive.Add(std::string("data\\") + kJobResourceTableFile, JobResourceTable());
    AddCursor(archive);
    const std::string wallpaper = Wallpaper(1024, 768);
    archive.Add("data\\texture\\" + kLoginInterface + "login_bg.bmp", wallpaper);
    archive.Add("data\\texture\\" + kLoginInterface + "warning.bmp", wallpaper);
    archive.Add("data\\texture\\" + kLoginInterface + "warning2.bmp", wallpaper);

    ReplayFileContent replay;
    replay.info = ReplayInfo(1, "Sample", "velmoran", 0);  // the sample configuration's service
    replay.chunks[3] = std::vector<uint8_t>(16, 0);
    const std::vector<uint8_t> replayBytes = WriteReplayFile(replay);

    const bool ok = WriteFile(folder / "data.vrf", archive.Build()) &&
                    WriteFile(folder / CItemInfoMgr::kScriptFile, kItemScript) &&
                    WriteFile(folder / "Replay" / "TervalonReplay_0001.qrf",
                              std::string(replayBytes.begin(), replayBytes.end()));
    if (!ok) {
        std::fprintf(stderr, "makesampledata: cannot write into %s\n", folder.string().c_str());
        return 1;
    }
    std::printf("Sample data written to %s\n", folder.string().c_str());
    return 0;
}
