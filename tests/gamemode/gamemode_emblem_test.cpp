// A guild emblem the game mode lacks: its frames ask the web service for it,
// the answer comes back through the packet dispatcher and is stored, and the
// emblem then loads.
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/bytewriter.h"
#include "base/nmessagemgr.h"
#include "contents/guild/guildmgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "gamemode_fixture.h"
#include "resource/emblemres.h"
#include "support/data_script.h"
#include "support/httpserver.h"
#include "support/image_writer.h"
#include "ui/windows/uiemblemwnd.h"

namespace gamemodetest {
namespace {

// Runs the guild emblem path end to end: a real worker thread, a loopback web server and packets
// put straight into the connection's receive queue, with the managers created and destroyed around
// each test.
class GameEmblemTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the setup would go on with a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        data_->m_serverName = "Alpha";
        // The script ignores the table name and appends the key to the loopback address, so the
        // key Download gives /emblem/Download, the path the download test answers.
        ASSERT_EQ(testsupport::InstallDataScript(*data_, "function GetTableStringValueForC(t, k) return '" +
                                                             server_.Url("/emblem/") + "' .. k end"),
                  "");
        ASSERT_TRUE(CGuildMgr::CreateInstance());
        ASSERT_TRUE(CEmblemDataMgr::CreateInstance());
        InstanceCEmblemDataMgr()->Init();
        ASSERT_TRUE(CCURLMgr::CreateInstance());
        ASSERT_TRUE(NMessageMgr::CreateInstance());
        ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(1));
        ASSERT_TRUE(InstanceCAsyncWorkMgr()->Start());
    }
    void TearDown() override {
        // Both lookups allow for null because TearDown also runs when SetUp stopped at an
        // assertion. Transfers are aborted before the worker stops, so that a request still under
        // way does not hold it up.
        if (CCURLMgr* curl = InstanceCCURLMgr()) curl->AbortTransfers();
        if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
        // The managers go in the reverse of the order SetUp made them.
        CAsyncWorkMgr::DestroyInstance();
        NMessageMgr::DestroyInstance();
        CCURLMgr::DestroyInstance();
        CEmblemDataMgr::DestroyInstance();
        CGuildMgr::DestroyInstance();
        GameModeFixture::TearDown();
    }
    // Runs frames, as the program does, until `done` holds (the web request
    // runs for real on the worker).
    bool FramesUntil(CGameMode& mode, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            // The returned name is dropped: the call stands for a frame that wants the emblem, and
            // asking for a missing one is what starts the download. The guild is fixed, so this
            // helper serves only guild 1234.
            g_guildMgr->GetEmblemName(1234);
            mode.OnUpdate();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static void Inject(const std::vector<uint8_t>& bytes) {
        InstanceCTevConnection().InjectRecv(static_cast<int>(bytes.size()), bytes.data());
    }

    testsupport::HttpLoopbackServer server_;
};

TEST_F(GameEmblemTest, AMissingEmblemIsDownloadedStoredAndThenLoads) {
    const std::vector<uint8_t> bmp = WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0x336699));
    server_.SetReply("/emblem/Download", {200, {std::string(bmp.begin(), bmp.end())}, 0, false});
    g_guildMgr->SetEmblemVersion(1234, 1);
    // The last part of the name is not the plain version: the version set above and sent in the
    // request is 1.
    const std::string name = "Alpha_1234_2147483648.ebm";
    CGameMode mode;
    ASSERT_TRUE(FramesUntil(mode, [&] { return std::filesystem::exists(dir_.Path() / "_tmpEmblem" / name); }));
    // Once the file is stored, the same call yields a name the resource manager can load.
    auto* emblem = dynamic_cast<CEmblemRes*>(InstanceCResMgr()->GetFromString(g_guildMgr->GetEmblemName(1234)));
    ASSERT_NE(emblem, nullptr);
    EXPECT_NE(emblem->m_image.m_pixels, nullptr);
    // One request in all, for this guild and version, however many frames asked.
    ASSERT_EQ(server_.RequestCount(), 1u);
    EXPECT_EQ(server_.Requests()[0].Field("GDID"), "1234");
    EXPECT_EQ(server_.Requests()[0].Field("Version"), "1");
    EXPECT_EQ(server_.Requests()[0].Field("WorldName"), "Alpha");
    EXPECT_EQ(g_guildMgr->PendingRequests(), 0u);
}

TEST_F(GameEmblemTest, ShortOrStrayEmblemPacketsAreDroppedAndTheNextEmblemStillArrives) {
    CGameMode mode;
    // A packet is id, length, kind, guild and version, 2 + 2 + 2 + 4 + 4 = 14 bytes, and the
    // length counts the whole packet. Kind 0 starts an emblem, 1 carries data and 2 ends it, so 15
    // means one data byte and 17 three.
    ByteWriter w;
    // Before any start, even the parts of guild 0, version 0 are stray.
    w.U16(0x0B36).U16(15).U16(1).U32(0).U32(0).U8(9);
    w.U16(0x0B36).U16(14).U16(2).U32(0).U32(0);
    // Too short for the version, then too short for the header's own fields.
    w.U16(0x0B36).U16(10).U16(0).U32(55);
    // The 13 bytes hold only three of the version's four. The stated length still matches what is
    // written, so the packets behind it are read from the right place.
    w.U16(0x0B36).U16(13).U16(0).U32(55).U8(1).U8(2).U8(3);
    // A data part and an end for an emblem never started.
    w.U16(0x0B36).U16(15).U16(1).U32(56).U32(1).U8(9);
    w.U16(0x0B36).U16(14).U16(2).U32(56).U32(1);
    // A whole emblem.
    w.U16(0x0B36).U16(14).U16(0).U32(57).U32(2);
    w.U16(0x0B36).U16(17).U16(1).U32(57).U32(2).U8(1).U8(2).U8(3);
    w.U16(0x0B36).U16(14).U16(2).U32(57).U32(2);
    Inject(w.Data());
    // Nine packets wait and only three calls follow, so one call has to take several.
    for (int i = 0; i < 3; ++i) mode.ProcessPackets();
    const std::filesystem::path folder = dir_.Path() / "_tmpEmblem";
    EXPECT_FALSE(std::filesystem::exists(folder / g_guildMgr->MakeEmblemFileName(0, 0)));
    EXPECT_FALSE(std::filesystem::exists(folder / g_guildMgr->MakeEmblemFileName(55, 0)));
    EXPECT_FALSE(std::filesystem::exists(folder / g_guildMgr->MakeEmblemFileName(56, 1)));
    EXPECT_TRUE(std::filesystem::exists(folder / g_guildMgr->MakeEmblemFileName(57, 2)));
}

TEST_F(GameEmblemTest, AStoredEmblemRedrawsItsGuildsEmblemWindowsAndTheGuildTab) {
    CGameMode mode;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    UIEmblemWnd ours, theirs;
    ours.SendMsg(nullptr, UIEmblemWnd::MSG_SET_ACTOR, 1, 57);
    theirs.SendMsg(nullptr, UIEmblemWnd::MSG_SET_ACTOR, 2, 58);
    mode.m_actorWindows = {&ours, &theirs};
    UIWindow* tab = windows_.MakeWindow(60);
    for (UIWindow* window : {static_cast<UIWindow*>(&ours), static_cast<UIWindow*>(&theirs), tab}) {
        // Rendering clears the dirty flag, so a window found dirty later was marked by the
        // packets.
        window->Render(false);
        ASSERT_FALSE(window->IsDirty());
    }
    ByteWriter w;
    w.U16(0x0B36).U16(14).U16(0).U32(57).U32(2);
    // The end follows the start with no data between: even an empty emblem triggers the redraw.
    w.U16(0x0B36).U16(14).U16(2).U32(57).U32(2);
    Inject(w.Data());
    mode.ProcessPackets();
    EXPECT_TRUE(ours.IsDirty());
    EXPECT_FALSE(theirs.IsDirty());
    EXPECT_TRUE(tab->IsDirty());
    // The list holds plain pointers to windows on this stack, which are destroyed before the mode,
    // so it is emptied first.
    mode.m_actorWindows.clear();
}

}  // namespace
}  // namespace gamemodetest
