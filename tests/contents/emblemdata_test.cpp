// The emblem download through the web service: the form it posts, and its
// answer placed in front of the received bytes as emblem packets.
#include "contents/webservice/emblemdatamgr.h"

#include "base/bytereader.h"
#include "contents/webservice/emblemdataworks.h"
#include "network/connection.h"
#include "support/loopbackserver.h"
#include "support/recording_windows.h"
#include "support/temp_dir.h"
#include "webservice_fixture.h"

namespace {

// One 0x0B36 packet taken apart: kind 0 starts an emblem, 1 carries bytes and 2 ends it.
struct EmblemPart {
    uint16_t kind;
    uint32_t guildId;
    uint32_t version;
    std::string bytes;
};

class EmblemDownloadTest : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        ASSERT_TRUE(CEmblemDataMgr::CreateInstance());
        // Init takes the address from this Lua table, so the entry must be in place first. A test
        // that changes it has to call Init again.
        RunLua("Urls['EmblemDataUrl.Download'] = '" + server_.Url("/emblem/download") + "'");
        InstanceCEmblemDataMgr()->Init();
    }
    void TearDown() override {
        // The connection is global, and packets left in its queue would show up in the next test.
        DestroyCTevConnection();
        CEmblemDataMgr::DestroyInstance();
        WebServiceFixture::TearDown();
    }
    // Downloads (1234, 7) against the scripted answer and completes it.
    void Download(const std::string& body, int status = 200) {
        Reply("/emblem/download", body, status);
        InstanceCEmblemDataMgr()->Download(1234, 7);
        // The packets are placed when the work completes, so the receive queue is worth reading
        // only after this.
        ASSERT_TRUE(CompleteAll<CEmblemDataDownloadAsyncWork>());
    }
    // The packets waiting in the receive queue, in the order they are read.
    static std::vector<EmblemPart> ReceivedParts() {
        std::vector<EmblemPart> parts;
        std::vector<uint8_t> buffer(kPacketBufferSize);
        uint16_t length = 0;
        while (InstanceCTevConnection().RecvPacket(std::span<uint8_t, kPacketBufferSize>(buffer.data(), kPacketBufferSize),
                                                   &length)) {
            ByteReader reader(buffer.data(), length);
            EXPECT_EQ(reader.U16(), 0x0B36);
            EXPECT_EQ(reader.U16(), length);
            EmblemPart part{reader.U16(), reader.U32(), reader.U32(), {}};
            // The header takes 14 bytes: id, length and kind with 2 each, guild and version with 4
            // each. A data part of 1010 bytes therefore has a packet length of 1024.
            const auto rest = reader.Span(length - 14u);
            part.bytes.assign(rest.begin(), rest.end());
            // Checked after the last read, so a packet too short for any of its fields is caught
            // here.
            EXPECT_FALSE(reader.Failed());
            parts.push_back(part);
        }
        return parts;
    }
};

TEST_F(EmblemDownloadTest, TheFormNamesAccountGuildAndVersion) {
    Download("GIF89a");
    ASSERT_EQ(server_.RequestCount(), 1u);
    const testsupport::HttpRequest request = server_.Requests()[0];
    EXPECT_EQ(request.path, "/emblem/download");
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "GDID", "Version"}));
    EXPECT_EQ(request.Field("AID"), "2000001");
    EXPECT_EQ(request.Field("AuthToken"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(request.Field("WorldName"), "\xEB\xA3\xA8\xEB\xA9\x98");  // "루멘" in UTF-8
    EXPECT_EQ(request.Field("GDID"), "1234");
    EXPECT_EQ(request.Field("Version"), "7");

    // A version of ten digits goes out with its first nine.
    Reply("/emblem/download", "GIF89a", 200);
    InstanceCEmblemDataMgr()->Download(1234, 4000000001u);
    ASSERT_TRUE(CompleteAll<CEmblemDataDownloadAsyncWork>());
    ASSERT_EQ(server_.RequestCount(), 2u);
    EXPECT_EQ(server_.Requests()[1].Field("Version"), "400000000");
}

TEST_F(EmblemDownloadTest, TheAnswerArrivesAsStartDataAndEndPartsTheShortPartFirst) {
    struct Case {
        size_t size;
        // Sizes of the data parts alone; the start and end parts are not listed.
        std::vector<size_t> dataParts;
    };
    // A part holds up to 1010 bytes and the remainder goes first: 2500 is 480 + 1010 + 1010. An
    // exact multiple such as 2020 gets no empty part, and an empty body still gives a start and an
    // end.
    const Case cases[] = {
        {2500, {480, 1010, 1010}},
        {2020, {1010, 1010}},
        {1010, {1010}},
        {1, {1}},
        {0, {}},
    };
    for (const Case& c : cases) {
        std::string body(c.size, '\0');
        // The i / 256 term shifts the pattern in each block of 256 bytes, so lost or swapped parts
        // show when the joined bytes are compared.
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + i / 256);
        Download(body);
        const std::vector<EmblemPart> parts = ReceivedParts();
        // The two extra parts are the start and the end. This has to be an ASSERT, because the
        // loop below indexes dataParts by the number of parts.
        ASSERT_EQ(parts.size(), c.dataParts.size() + 2) << c.size;
        EXPECT_EQ(parts.front().kind, 0);
        EXPECT_EQ(parts.back().kind, 2);
        std::string joined;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].guildId, 1234u);
            EXPECT_EQ(parts[i].version, 7u);
            // The first and last parts carry no bytes. Skipping them is also what makes the index
            // i - 1 valid for the data parts.
            if (i == 0 || i + 1 == parts.size()) {
                EXPECT_TRUE(parts[i].bytes.empty());
                continue;
            }
            EXPECT_EQ(parts[i].kind, 1);
            EXPECT_EQ(parts[i].bytes.size(), c.dataParts[i - 1]) << c.size << " part " << i;
            joined += parts[i].bytes;
        }
        EXPECT_EQ(joined, body) << c.size;
    }
}

TEST_F(EmblemDownloadTest, AFailedAnswerPlacesNothingAndGoesInFrontOfWaitingBytes) {
    // The transfer completes, but with status 404 its body is not taken as an emblem. Not even a
    // start and end are placed, unlike an empty body with status 200.
    Download("not here", 404);
    EXPECT_EQ(InstanceCTevConnection().RecvQueueSize(), 0);
    // A failed transfer: nobody listens at the address.
    RunLua("Urls['EmblemDataUrl.Download'] = 'http://127.0.0.1:1/emblem'");
    InstanceCEmblemDataMgr()->Init();
    InstanceCEmblemDataMgr()->Download(1234, 7);
    // The work must complete although the connection fails; otherwise this would be false.
    ASSERT_TRUE(CompleteAll<CEmblemDataDownloadAsyncWork>());
    EXPECT_EQ(InstanceCTevConnection().RecvQueueSize(), 0);

    // Bytes already received are read after the emblem.
    const uint8_t waiting[] = {0x87, 0x01, 1, 2, 3, 4};
    // Six bytes forming a packet of their own, whose id 0x0187 is stored low byte first.
    InstanceCTevConnection().InjectRecv(sizeof waiting, waiting);
    RunLua("Urls['EmblemDataUrl.Download'] = '" + server_.Url("/emblem/download") + "'");
    InstanceCEmblemDataMgr()->Init();
    Download("abc");
    std::vector<uint8_t> buffer(kPacketBufferSize);
    const std::span<uint8_t, kPacketBufferSize> span(buffer.data(), kPacketBufferSize);
    std::vector<uint16_t> ids;
    while (InstanceCTevConnection().RecvPacket(span)) ids.push_back(GetPacketId(buffer.data()));
    // Three bytes make one data part, so the emblem takes three packets, and the packet that was
    // waiting comes out after them.
    EXPECT_EQ(ids, (std::vector<uint16_t>{0x0B36, 0x0B36, 0x0B36, 0x0187}));
}

// Adds what an upload needs: an address, a working directory for the image, recorded message boxes
// and a map server that gets the new version.
class EmblemUploadTest : public EmblemDownloadTest {
protected:
    void SetUp() override {
        EmblemDownloadTest::SetUp();
        RunLua("Urls['EmblemDataUrl.Upload'] = '" + server_.Url("/emblem/upload") + "'");
        // The base SetUp already ran Init, but before the upload address existed.
        InstanceCEmblemDataMgr()->Init();
        oldWindows_ = UIWindowMgr::ReplaceInstance(&windows_);
        ASSERT_TRUE(InstanceCTevConnection().Connect(mapServer_.Address()));
        ASSERT_TRUE(mapServer_.WaitForClient());
    }
    void TearDown() override {
        // windows_ is a member and dies with the fixture, so the global pointer must be put back
        // before that.
        UIWindowMgr::ReplaceInstance(oldWindows_);
        EmblemDownloadTest::TearDown();
    }
    // Uploads emblem\<name> of guild 1234 against the scripted answer and completes it.
    void Upload(const std::string& name, const std::string& reply) {
        Reply("/emblem/upload", reply);
        ASSERT_TRUE(InstanceCEmblemDataMgr()->Upload(1234, "emblem\\" + name));
        ASSERT_TRUE(CompleteAll<CEmblemDataUploadAsyncWork>());
    }

    TempDir dir_;
    // Built from dir_ and therefore declared after it; members are destroyed in reverse, so the
    // working directory is left before the folder goes. The relative emblem paths depend on it.
    ScopedWorkingDir cwd_{dir_.Path()};
    testsupport::RecordingGameWindows windows_;
    UIWindowMgr* oldWindows_ = nullptr;
    testsupport::LoopbackServer mapServer_;
};

TEST_F(EmblemUploadTest, AnAcceptedEmblemSendsItsNewVersionToTheMapServer) {
    // Set up without the Upload helper, which would complete the work at once and leave no time to
    // try a second upload.
    server_.SetReply("/emblem/upload", {200, {R"({"Type": 1, "version": 7})"}, 0, false});
    // The file is written as Crest.GIF and asked for as crest.gif, so the lookup must ignore case.
    // ImgType is expected in capitals.
    dir_.Write("emblem/Crest.GIF", "GIF89a-crest");
    // Until the first upload has completed a second one is refused.
    ASSERT_TRUE(InstanceCEmblemDataMgr()->Upload(1234, "emblem\\crest.gif"));
    EXPECT_FALSE(InstanceCEmblemDataMgr()->Upload(1234, "emblem\\crest.gif"));
    ASSERT_TRUE(CompleteAll<CEmblemDataUploadAsyncWork>());
    EXPECT_FALSE(InstanceCEmblemDataMgr()->IsUploading());

    ASSERT_EQ(server_.RequestCount(), 1u);
    const testsupport::HttpRequest request = server_.Requests()[0];
    EXPECT_EQ(request.FieldNames(),
              (std::vector<std::string>{"AID", "AuthToken", "WorldName", "GDID", "ImgType", "Img"}));
    EXPECT_EQ(request.Field("GDID"), "1234");
    EXPECT_EQ(request.Field("ImgType"), "GIF");
    EXPECT_EQ(request.Field("Img"), "GIF89a-crest");

    // The packet travels through a socket, so the test polls until all 10 bytes are there.
    ASSERT_TRUE(testsupport::PollUntil(InstanceCTevConnection(), [&] { return mapServer_.Received().size() >= 10; }));
    const testsupport::Bytes sent = mapServer_.Received();
    // Low byte first: id 0x0B46, then guild 1234 as D2 04 00 00, then version 7, which comes from
    // the web server's reply.
    EXPECT_EQ(sent, (testsupport::Bytes{0x46, 0x0B, 0xD2, 0x04, 0, 0, 7, 0, 0, 0}));
    EXPECT_TRUE(windows_.boxTexts.empty());
}

TEST_F(EmblemUploadTest, ARefusalShowsTheMessageAndOtherAnswersShowNothing) {
    dir_.Write("emblem/a.bmp", "BM");
    struct Case {
        const char* reply;
        size_t boxes;
    };
    const Case cases[] = {
        {R"({"Type": 2})", 1}, {R"({"Type": 4})", 1}, {R"({"Type": 5})", 0}, {"not json", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        // The recorder keeps adding texts, so each case starts from an empty list.
        windows_.boxTexts.clear();
        Upload("a.bmp", c.reply);
        EXPECT_EQ(windows_.boxTexts.size(), c.boxes) << c.reply;
        // The uploading state must end after every kind of answer, or the next case's Upload would
        // be refused.
        EXPECT_FALSE(InstanceCEmblemDataMgr()->IsUploading()) << c.reply;
    }
    EXPECT_EQ(mapServer_.Received().size(), 0u) << "no version packet for a refused emblem";
}

}  // namespace
