/*
 * Checks how a spoken line is composed and how the talk tables are loaded. Compose copies the text
 * into a fixed buffer, lets the client data write "name : text" into a second one and returns
 * that. The name comes from the pet when the speaker is the pet's actor, otherwise from the
 * running game mode, which is why one test starts a mode and composes inside it. The last test
 * loads the tables twice, with and without their files.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/modemgr.h"
#include "gamemode/gamemode.h"
#include "tables_fixture.h"

namespace {

// Text and line buffers as the callers have them.
struct TalkBuffers {
    char text[256] = {};
    char out[256] = {};
    // Copies at most 255 bytes. The array is zeroed beforehand, so the text is terminated even
    // when it is cut.
    explicit TalkBuffers(const std::string& said) { std::strncpy(text, said.c_str(), sizeof text - 1); }
};

class TalkLineTest : public TablesTest {
protected:
    void SetUp() override {
        // The base must run first, as it creates the object that data points to.
        TablesTest::SetUp();
        data->m_petActorId = 77;
        data->m_petName = "Mossle";
    }
    // The default speaker is the pet's actor from SetUp, so a call without one gets the pet's
    // name.
    std::string Compose(const std::string& said, bool female, int32_t speaker = 77) {
        TalkBuffers b(said);
        data->ComposeTalkLine(b.text, b.out, speaker, female);
        return b.out;
    }
};

TEST_F(TalkLineTest, FemaleFormsTabsAndPercent) {
    struct Case {
        const char* said;
        bool female;
        const char* line;
    } cases[] = {
        // 아빠 안녕 -> 엄마 안녕
        {"\xbe\xc6\xba\xfc \xbe\xc8\xb3\xe7", true, "Mossle : \xbe\xf6\xb8\xb6 \xbe\xc8\xb3\xe7"},
        {"\xbe\xc6\xba\xfc \xbe\xc8\xb3\xe7", false, "Mossle : \xbe\xc6\xba\xfc \xbe\xc8\xb3\xe7"},
        // 형씨는 -> 아가씨는
        {"\xc7\xfc\xbe\xbe\xb4\xc2", true, "Mossle : \xbe\xc6\xb0\xa1\xbe\xbe\xb4\xc2"},
        // 도련님은 왔다 -> 아가씨은 왔다
        {"\xb5\xb5\xb7\xc3\xb4\xd4\xc0\xba \xbf\xd4\xb4\xd9", true,
         "Mossle : \xbe\xc6\xb0\xa1\xbe\xbe\xc0\xba \xbf\xd4\xb4\xd9"},
        // 형님, 아빠 -> 형님, 엄마
        {"\xc7\xfc\xb4\xd4, \xbe\xc6\xba\xfc", true, "Mossle : \xc7\xfc\xb4\xd4, \xbe\xf6\xb8\xb6"},
        {"\t", false, "Mossle : "},
        {"\thi\t", false, "Mossle : hi"},
        {"100% sure %s", false, "Mossle : 100% sure %s"},
    };
    // The percent case shows that spoken text is not taken as a format: "%s" comes out as it went
    // in.
    for (const Case& c : cases) EXPECT_EQ(Compose(c.said, c.female), c.line) << c.said;

    EXPECT_EQ(Compose("hello", false, 5), "");  // a nameless speaker who is not the pet
}

TEST_F(TalkLineTest, LongLinesStayInTheBuffer) {
    data->m_petName = std::string(200, 'n');
    // 255 bytes of double-byte text: the line is cut before a whole character.
    std::string said;
    while (said.size() < 254) said += "\xbe\xc6";
    const std::string line = Compose(said, true);
    EXPECT_LE(line.size(), 255u);
    // The name and " : " take 203 bytes, which leaves 52 of the 255. The text is made of two-byte
    // characters, so an odd rest would mean that one was split.
    EXPECT_EQ((line.size() - 203) % 2, 0u);
    EXPECT_EQ(line.substr(0, 203), std::string(200, 'n') + " : ");
}

TEST_F(TalkLineTest, SpeakerNamesFromTheGameMode) {
    ASSERT_TRUE(CModeMgr::CreateInstance());
    class NameGameMode : public CGameMode {
    public:
        explicit NameGameMode(std::function<void()> body) : body_(std::move(body)) {}
        int Run() override {
            body_();
            // Without this the manager would go on running the mode and its Run would not return.
            InstanceCModeMgr()->StopRunning();
            return 0;
        }
        void OnInit(const char*) override { SetActorName(9, "Grimwold"); }
        void OnExit() override {}

    private:
        std::function<void()> body_;
    };
    bool ran = false;
    InstanceCModeMgr()->SetModeFactory([&](int32_t) -> std::unique_ptr<CMode> {
        return std::make_unique<NameGameMode>([&] {
            // Checked after the run, since the comparison inside would pass unnoticed if the mode
            // never started.
            ran = true;
            EXPECT_EQ(Compose("grr", false, 9), "Grimwold : grr");
        });
    });
    InstanceCModeMgr()->Run(CModeMgr::MODE_GAME, "valmoore.rsw");
    EXPECT_TRUE(ran);
    // Destroyed while the locals that the factory refers to still exist.
    CModeMgr::DestroyInstance();
}

TEST_F(TalkLineTest, TalkTablesLoadAndKeepOnMissingFiles) {
    Data("PetTalkTable.xml", "<PetTalk><Mossle>hi</Mossle></PetTalk>");
    Data("MonsterTalkTable.xml", "<MonsterTalk><Boss>x</Boss></MonsterTalk>");
    data->LoadTalkTables();
    EXPECT_NE(data->Tables().petTalk.FirstChild("PetTalk"), nullptr);
    EXPECT_NE(data->Tables().monsterTalk.FirstChild("MonsterTalk"), nullptr);
    // The path cache is cleared after this, so that the second load does not go by paths found
    // earlier.
    std::filesystem::remove_all(dir.Path() / "data");
    platform::ClearPathCache();
    data->LoadTalkTables();
    EXPECT_EQ(data->Tables().petTalk.FirstChild("PetTalk"), nullptr);          // emptied
    EXPECT_NE(data->Tables().monsterTalk.FirstChild("MonsterTalk"), nullptr);  // kept
}

}  // namespace
