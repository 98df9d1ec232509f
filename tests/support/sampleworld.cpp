// The sample world as a whole: gathers the archive's entries and the loose
// files from the parts and writes them into the folder.
#include "support/sampleworld.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/archive_writer.h"
#include "support/replay_writer.h"
#include "support/sampleworld_parts.h"

namespace fs = std::filesystem;

namespace sample {
namespace {

// Parent folders are made first, because std::ofstream does not create them. The result in ec is
// not looked at: a folder that could not be made shows up as a stream that fails to open, which
// gives the same answer and message.
bool WriteSampleFile(const fs::path& path, const std::string& bytes, std::string* error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Binary mode keeps archive and picture bytes as they are; text mode on Windows would turn
    // each 0x0A into two bytes. An existing file is emptied first, so a shorter new one leaves no
    // old tail.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    if (error) *error = "cannot write " + path.string();
    return false;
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

// A recorded replay, so the replay list has an entry to show.
std::string SampleReplay() {
    ReplayFileContent replay;
    replay.info = ReplayInfo(1, "Sample", "velmoran", 0);  // the sample configuration's service
    // Only chunk 3 is filled here, with sixteen zero bytes.
    replay.chunks[3] = std::vector<uint8_t>(16, 0);
    const std::vector<uint8_t> bytes = WriteReplayFile(replay);
    // Built from a range, not from a character pointer, so zero bytes in the replay do not cut the
    // string short.
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Everything is gathered in memory before the first write, so the folder is untouched until all
// parts are built. Writing stops at the first failure, and files written before it stay in place.
bool WriteSampleWorld(const fs::path& folder, uint16_t loginPort, std::string* error, uint16_t accountDataPort,
                      const std::string& pagesHost) {
    ArchiveWriter archive;
    LooseFiles loose;
    archive.Add("data\\sclientinfo.xml", SampleClientInfo(loginPort));
    AddSampleScripts(archive, loose,
                     accountDataPort != 0 ? accountDataPort : static_cast<uint16_t>(loginPort + kAccountDataPortOffset),
                     pagesHost);
    AddSampleCraftingFiles(archive, loose);
    AddSampleNavigation(archive, loose);
    AddSampleNavigationWindowPictures(archive);
    AddSampleNavigationMarkPictures(archive);
    AddSampleInterface(archive);
    AddSampleSessionPictures(archive);
    AddSampleLauncherPictures(archive);
    AddSampleQuestWindows(archive);
    AddSampleCashShopWindows(archive);
    AddSampleLapineBoxes(archive);
    AddSampleCashMall(archive);
    AddSampleSwapEquipPictures(archive);
    AddSampleAchievementWindows(archive, loose);
    AddSampleItemPictures(archive);
    AddSampleHudWindowPictures(archive);
    AddSampleLevelCaps(archive);
    AddSampleEntryQueue(archive);
    AddSamplePartyPictures(archive);
    AddSampleBookingWindows(archive);
    AddSampleGuildWindows(archive, loose);
    AddSampleNpcWindowPictures(archive);
    AddSampleGameWindowPictures(archive);
    AddSampleChatTabs(archive);
    AddSampleMailPictures(archive);
    AddSampleBankAndRoomBoardPictures(archive);
    AddSampleStylingShop(archive);
    AddSampleSprites(archive);
    AddSampleMap(archive);
    AddSampleCove(archive);
    AddSampleWeather(archive);
    // Assigning by name replaces an entry a part may have stored under the same one.
    loose["Replay/TervalonReplay_0001.qrf"] = SampleReplay();

    if (!WriteSampleFile(folder / "data.vrf", archive.Build(), error)) return false;
    for (const auto& [name, bytes] : loose) {
        std::string relative = name;
        // Loose names may use backslashes, which are ordinary file name characters outside
        // Windows. "a\b.txt" becomes "a/b.txt", so WriteSampleFile makes folder a and puts b.txt
        // in it.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (!WriteSampleFile(folder / relative, bytes, error)) return false;
    }
    return true;
}

}  // namespace sample
