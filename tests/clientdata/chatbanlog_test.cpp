// The chat-ban log: the in-memory list and "ProhibitionLog.gd".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/bytewriter.h"
#include "clientdata/chatbanlog.h"
#include "gameworld_fixture.h"

namespace {

class ChatBanLogTest : public ClientDataWorldTest {
protected:
    void SetUp() override {
        ClientDataWorldTest::SetUp();
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        // 2024-03-07 09:05:30 UTC
        platform::SetCalendarTimeSource([] { return int64_t{1709802330}; });
        data->m_serverName = "Alpha";
    }
    void TearDown() override {
        platform::SetCalendarTimeSource({});
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ClientDataWorldTest::TearDown();
    }
    std::string LogBytes() const {
        std::ifstream in(dir_.Path() / "ProhibitionLog.gd", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string savedTz_;
    bool hadTz_ = false;
};

std::string Record(const std::string& name, const std::string& server, int32_t aid, int32_t gid, uint32_t minutes,
                   uint32_t date, uint32_t time) {
    ByteWriter w;
    w.U32(static_cast<uint32_t>(name.size() + 1)).CString(name);
    w.U32(static_cast<uint32_t>(server.size() + 1)).CString(server);
    w.I32(aid).I32(gid).U32(minutes).U32(date).U32(time);
    return w.Str();
}

std::string Count(int32_t count) { return ByteWriter().I32(count).Str(); }

}  // namespace

TEST_F(ChatBanLogTest, AddWritesByteExactRecordsAndKeepsEarlierBytes) {
    EXPECT_EQ(PackBanDate(2024, 3, 7), 0x7E80307u);
    EXPECT_EQ(PackBanTime(9, 5, 30), 0x9051Eu);
    // An earlier record the client would not write itself (an odd date) stays byte for byte.
    const std::string earlier = Record("Old", "Beta", 7, 70, 5, 1, 2);
    dir_.Write("ProhibitionLog.gd", Count(1) + earlier);

    AddActor(501, 9001, "Aster");
    EXPECT_EQ(data->AddChatBanLog(404, 10), 0);  // no such actor: nothing logged
    EXPECT_EQ(data->AddChatBanLog(501, 30), 1);

    EXPECT_EQ(LogBytes(), Count(2) + earlier + Record("Aster", "Alpha", 501, 9001, 30, 132645639, 591134));
    ASSERT_EQ(data->m_chatBanLog.size(), 1u);
    EXPECT_EQ(data->m_chatBanLog[0].date, 132645639u);
}

TEST_F(ChatBanLogTest, AddKeepsTheFileCountAsItIsAndNamesTheFileItCannotMake) {
    AddActor(501, 9001, "Aster");
    // A count the file carries is taken as it stands, a damaged negative one too.
    dir_.Write("ProhibitionLog.gd", Count(-3));
    EXPECT_EQ(data->AddChatBanLog(501, 30), 1);
    EXPECT_EQ(LogBytes(), Count(-2) + Record("Aster", "Alpha", 501, 9001, 30, 132645639, 591134));

    // The file itself cannot be made: the file service's box names it, the
    // ban stays in the list.
    std::filesystem::remove(dir_.Path() / "ProhibitionLog.gd");
    std::filesystem::create_directory(dir_.Path() / "ProhibitionLog.gd");
    boxes_.Clear();
    EXPECT_EQ(data->AddChatBanLog(501, 60), 1);
    EXPECT_EQ(data->m_chatBanLog.size(), 2u);
    const auto shown = boxes_.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("ProhibitionLog.gd"), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].text.find(".tmp"), std::string::npos) << shown[0].text;
}

TEST_F(ChatBanLogTest, RemovalCountsAndRestart) {
    AddActor(501, 9001, "Aster");
    data->AddChatBanLog(501, 30);
    data->AddChatBanLog(501, 60);
    data->m_serverName = "Beta";
    data->AddChatBanLog(501, 10);
    data->m_serverName = "Alpha";
    EXPECT_EQ(data->CountChatBanLogs(501), 2);  // the ban on Beta is not counted
    EXPECT_EQ(data->CountChatBanLogs(404), -1);

    // The last matching record counts: Beta's 10 minutes, lifted with 5: kept.
    data->RemoveChatBanLog(501, 5);
    data->RemoveChatBanLog(501, 10);  // exactly the logged minutes: removed
    data->RemoveChatBanLog(777, 10);
    const auto& boxes = windows_.modalBoxes;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0].first.find("\xbe\xc8\xc7\xd4"), std::string::npos);  // 안함
    EXPECT_NE(boxes[1].first.find("\xbc\xba\xb0\xf8"), std::string::npos);  // 성공
    EXPECT_NE(boxes[2].first.find("\xbd\xc7\xc6\xd0"), std::string::npos);  // 실패
    EXPECT_EQ(boxes[0].second, "\xb8\xde\xbd\xc3\xc1\xf6");                 // 메시지
    EXPECT_EQ(data->m_chatBanLog.size(), 2u);

    // A restart reads the removed ban back from the file.
    CClientData::DestroyInstance();
    ASSERT_TRUE(CClientData::CreateInstance());
    data = InstanceCClientData();
    data->LoadChatBanLog();
    EXPECT_EQ(data->m_chatBanLog.size(), 3u);
}

TEST(ChatBanLogFile, DamagedFilesKeepTheRecordsReadSoFar) {
    const std::string good = Record("A", "S", 1, 2, 3, 4, 5);
    const std::string longName = Record(std::string(32, 'n'), "S", 1, 2, 3, 4, 5);
    struct Case {
        std::string bytes;
        size_t records;
    } cases[] = {
        {"", 0},
        {"\x01\x00\x00", 0},                                   // under 4 bytes
        {Count(-3) + good, 0},                                 // negative count
        {Count(3) + good + good, 2},                           // a count beyond the file
        {Count(2) + good + good.substr(0, good.size() - 1), 1},  // a record running past the end
        {Count(2) + good + longName, 1},                       // a stored length above 32
        {Count(1) + Record(std::string(31, 'm'), "S", 1, 2, 3, 4, 5), 1},
    };
    for (const Case& c : cases) {
        const auto records = ParseChatBanLog(
            {reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()});
        EXPECT_EQ(records.size(), c.records) << c.bytes.size();
        for (const CHAT_BAN_RECORD& r : records) EXPECT_EQ(r.targetName[31], '\0');
    }
}
