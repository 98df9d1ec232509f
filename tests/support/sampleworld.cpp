// The sample world as a whole: gathers the archive's entries and the loose
// files and writes them into the folder.
#include "support/sampleworld.h"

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

namespace sample {
namespace {

// "유저인터페이스\login_interface\" in the client's code page.
const std::string kSampleLoginInterface =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\";

bool WriteSampleFile(const fs::path& path, const std::string& bytes, std::string* error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    if (error) *error = "cannot write " + path.string();
    return false;
}

std::string SampleMessageTable() {
    std::string text;
    for (int id = 0; id < kMsgStringCount; ++id) text += "Message " + std::to_string(id) + "#\r\n";
    return text;
}

// A vertical blue gradient with a light band: something to see behind the login.
std::string SampleWallpaper(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t blue = 80u + static_cast<uint32_t>(y * 150 / height);
        const bool band = y > height / 2 - 20 && y < height / 2 + 20;
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                band ? 0xFFD8E0F0u : (0xFF000000u | (20u << 16) | (40u << 8) | blue);
    }
    const std::vector<uint8_t> bmp = WriteBmp24(width, height, pixels);
    return std::string(bmp.begin(), bmp.end());
}

// The mouse cursor: one white arrow with a dark outline, the same for every
// cursor type (32-bit picture, so the screen draws it without a palette).
void AddSampleCursor(ArchiveWriter& archive) {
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
std::string SampleJobResourceTable() {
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

// One connection, the sample server's account port on the loopback address;
// the account list is hidden, so the client opens on the login window.
std::string SampleClientInfo(uint16_t loginPort) {
    return "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\r\n"
           "<clientinfo>\r\n"
           "  <servicetype>america</servicetype>\r\n"
           "  <servertype>primary</servertype>\r\n"
           "  <hideaccountlist></hideaccountlist>\r\n"
           "  <connection>\r\n"
           "    <display>" + std::string(kServerName) + "</display>\r\n"
           "    <address>" + std::string(kHost) + "</address>\r\n"
           "    <port>" + std::to_string(loginPort) + "</port>\r\n"
           "    <version>55</version>\r\n"
           "  </connection>\r\n"
           "</clientinfo>\r\n";
}

const char* const kSampleItemScript =
    "-- Sample items: names, resource names, slot counts and looks.\n"
    "function main()\n"
    "  AddItem(501, 'Red Potion', 'red_potion', 'Red Potion', 'red_potion', 0, 0)\n"
    "  AddItem(1101, 'Sword', 'sword', 'Sword', 'sword', 3, 2)\n"
    "  AddItem(2301, 'Cotton Shirt', 'cotton_shirt', 'Cotton Shirt', 'cotton_shirt', 1, 0)\n"
    "  return true, 'good'\n"
    "end\n";

}  // namespace

bool WriteSampleWorld(const fs::path& folder, uint16_t loginPort, std::string* error) {
    ArchiveWriter archive;
    archive.Add("data\\msgStringTable.txt", SampleMessageTable());
    archive.Add("data\\sclientinfo.xml", SampleClientInfo(loginPort));
    // Item id, then the eight move restrictions (0 = allowed).
    archive.Add("data\\ItemMoveInfoV5.txt", "// id\tdrop\ttrade\tstorage\tcart\tshop\tmail\tauction\tguild\r\n"
                                               "1101\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    archive.Add(std::string("data\\") + kJobResourceTableFile, SampleJobResourceTable());
    AddSampleCursor(archive);
    const std::string wallpaper = SampleWallpaper(1024, 768);
    archive.Add("data\\texture\\" + kSampleLoginInterface + "login_bg.bmp", wallpaper);
    archive.Add("data\\texture\\" + kSampleLoginInterface + "warning.bmp", wallpaper);
    archive.Add("data\\texture\\" + kSampleLoginInterface + "warning2.bmp", wallpaper);

    ReplayFileContent replay;
    replay.info = ReplayInfo(1, "Sample", "velmoran", 0);  // the sample configuration's service
    replay.chunks[3] = std::vector<uint8_t>(16, 0);
    const std::vector<uint8_t> replayBytes = WriteReplayFile(replay);

    return WriteSampleFile(folder / "data.vrf", archive.Build(), error) &&
           WriteSampleFile(folder / CItemInfoMgr::kScriptFile, kSampleItemScript, error) &&
           WriteSampleFile(folder / "Replay" / "TervalonReplay_0001.qrf",
                           std::string(replayBytes.begin(), replayBytes.end()), error);
}

}  // namespace sample
