// Pet grades, words, emotions and talk; monster skill actions and talk.
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <cstdlib>
#include <cstring>
#include <set>

#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "gameworld_fixture.h"
#include "platform/path.h"
#include "support/data_script.h"

namespace {

// Adds script and data file helpers to the shared world fixture, and pins the service type, which
// decides how the element names in the talk tables are read.
class PetMonsterTest : public ClientDataWorldTest {
protected:
    void SetUp() override {
        ClientDataWorldTest::SetUp();
        // The service type is a global, so its old value is kept and put back in TearDown;
        // otherwise a test that changes it would affect the ones after it.
        savedService_ = g_serviceType;
        g_serviceType = 1;  // names as they stand
    }
    void TearDown() override {
        g_serviceType = savedService_;
        ClientDataWorldTest::TearDown();
    }
    void Scripts(const std::string& code) {
        // The installer returns an error text, and an empty one means success.
        ASSERT_EQ(testsupport::InstallDataScript(*data, code), "");
    }
    void Data(const std::string& name, const std::string& bytes) {
        dir_.Write("data/" + name, bytes);
        // File lookups are cached, so a file written during a test might not be found without
        // this.
        platform::ClearPathCache();
    }
    int32_t savedService_ = 0;
};

// The getters write into a caller's buffer of 256 bytes. It starts zeroed, so one that writes
// nothing reads back as an empty text.
struct Buffer {
    char text[256] = {};
};

}  // namespace

TEST_F(PetMonsterTest, GradesWordsEmotionsAndCodes) {
    const struct {
        int32_t value;
        int32_t intimacyGrade, fullnessGrade;
    } grades[] = {{909, 3, 0}, {910, 4, 0}, {0, 0, 0}, {-1, 0, 0}, {25, 0, 1}, {91, 0, 4}, {100, 0, 4}, {110, 1, 0}, {260, 2, 0}};
    // Both grades are asked for every value. Intimacy reaches its top grade at 910, one above 909.
    // Fullness has its top grade at 91 and 100, and values above that, such as 110, fall back to
    // grade 0.
    for (const auto& g : grades) {
        EXPECT_EQ(CClientData::GetPetIntimacyGrade(g.value), g.intimacyGrade) << g.value;
        EXPECT_EQ(CClientData::GetPetFullnessGrade(g.value), g.fullnessGrade) << g.value;
    }
    // A value outside the scale gets a fallback text: 905 is no fullness, so it is answered in the
    // same words as -1.
    const struct {
        int32_t value;
        const char* intimacy;
        const char* fullness;
    } words[] = {
        {0, "\xbc\xad\xb8\xd4\xbc\xad\xb8\xd4\xc7\xd4", "\xb9\xe8\xb0\xed\xc7\xc4"},  // 서먹서먹함, 배고픔
        {-1, "\xc0\xfa\xb4\xc2 \xb8\xf0\xb8\xa8\xb4\xcf\xb4\xd9\xbe\xc6\xbe\xc6\xbe\xc6.",
         "\xb8\xf4\xb6\xf3\xbf\xe4."},                                                 // 저는 모릅니다아아아., 몰라요.
        {905, "\xc0\xfd\xc4\xa3\xc7\xd4", "\xb8\xf4\xb6\xf3\xbf\xe4."},                // 절친함
        {95, "\xbc\xad\xb8\xd4\xbc\xad\xb8\xd4\xc7\xd4", "\xbe\xc6\xc1\xd6 \xb9\xe8\xba\xce\xb8\xa7"},  // 아주 배부름
    };
    for (const auto& w : words) {
        Buffer a, b;
        CClientData::GetPetIntimacyName(w.value, a.text);
        CClientData::GetPetFullnessName(w.value, b.text);
        EXPECT_STREQ(a.text, w.intimacy) << w.value;
        EXPECT_STREQ(b.text, w.fullness) << w.value;
    }
    // The emotion table has to be filled before it is queried. A combination without an emotion
    // gives -1.
    data->InitPetEmotionTable();
    EXPECT_EQ(data->GetPetEmotion(0, 0, 6), 2);
    EXPECT_EQ(data->GetPetEmotion(0, 2, 2), -1);
    EXPECT_EQ(data->GetPetEmotion(4, 4, 6), 302);
    EXPECT_EQ(data->GetPetEmotion(3, 1, 0), 322);
    data->SetCharSex(1);
    // The code strings the parts together as decimal digits: 1002, then 4, then 3, then the
    // character's sex, 1.
    EXPECT_EQ(data->MakePetTalkCode(1002, 4, 3), 1002431);
    EXPECT_TRUE(CClientData::IsPetEggItem(9001));
    EXPECT_FALSE(CClientData::IsPetEggItem(9500));
    data->m_petActorId = 40;
    EXPECT_TRUE(data->IsPetId(40));
    data->m_petActorId = -1;
    // An actor id of -1 stands for no pet, so it is not a match even when both sides hold it.
    EXPECT_FALSE(data->IsPetId(-1));
}

TEST_F(PetMonsterTest, PetScriptQueriesAndTheirDefaults) {
    // No script is installed yet, so each query falls back to its default: -1, the placeholder
    // picture or a null pointer.
    EXPECT_EQ(data->GetPetFood(1002), -1);
    Buffer illust;
    data->GetPetIllustName(1002, illust.text);
    EXPECT_STREQ(illust.text, "UserInterface\\illust\\PET_NOIMAGE.bmp");
    EXPECT_EQ(data->GetPetString(1), nullptr);
    Scripts("function GetPetFood(j) return 537 end\n"
            "function GetPetIllustName_V3(j, b) return string.rep('i', 300) end\n"
            "function GetPetJTID_by_PetEggITID(i) return i - 8000 end\n");
    EXPECT_EQ(data->GetPetFood(1002), 537);
    EXPECT_EQ(data->GetPetJobByEggItem(9001), 1001);
    data->GetPetIllustName(1002, illust.text);
    // The script returns 300 letters; 255 of them fit beside the terminator.
    EXPECT_EQ(std::string(illust.text), std::string(255, 'i'));  // cut to the 256-byte buffer
}

TEST_F(PetMonsterTest, PetTalkPicksOneOfTheSituationsTexts) {
    // The 3 in the calls below selects the "full" element and the 4 its "stand" texts, so "go"
    // must never turn up.
    Data("PetTalkTable.xml",
         "<monster_talk_table><mossling><full><stand>one</stand><stand>two</stand><stand>three</stand>"
         "<hunting>go</hunting></full></mossling></monster_talk_table>");
    // The table is searched by the name this function returns, so job 1003 becomes "nobody" and
    // finds no element.
    Scripts("function GetPetName(j) if j == 1002 then return 'mossling' end return 'nobody' end");
    data->LoadTalkTables();
    // The table is the top element of the document.
    std::set<std::string> said;
    // The pick is random, so 39 seeds are tried and the results gathered in a set. All three texts
    // must appear, and nothing else.
    for (unsigned seed = 1; seed < 40; ++seed) {
        ClientSrand(seed);
        Buffer out;
        data->GetPetTalk(1002, 3, 4, out.text);
        said.insert(out.text);
    }
    EXPECT_EQ(said, (std::set<std::string>{"one", "two", "three"}));
    Buffer out;
    data->GetPetTalk(1003, 3, 4, out.text);  // no such pet in the table
    EXPECT_STREQ(out.text, "");
    data->GetPetTalk(1002, 0, 4, out.text);  // no "hungry" element
    EXPECT_STREQ(out.text, "");
}

TEST_F(PetMonsterTest, MonsterSkillActionsAndTalk) {
    // The job name is in capitals while the elements in the files are in small letters, so the
    // lookup has to lower it first.
    data->SetJobName(1002, "ZADIRO");
    Data("MonsterSkillInfo.xml",
         "<Monster_Action_Table><zadiro><_28><action>5</action><loopType>1</loopType></_28>"
         "<_29><action>3</action></_29></zadiro></Monster_Action_Table>");
    Data("MonsterTalkTable.xml",
         "<enemy_monster_talk_table><zadiro><hp50>a</hp50><hp50>b</hp50><hp50>c</hp50>"
         "<castskill><28>first</28><29>other</29></castskill><castskill><28>second</28></castskill>"
         "</zadiro></enemy_monster_talk_table>");
    data->LoadTalkTables();
    // Both start at 9, a value found nowhere in the file, which makes a written result easy to
    // tell from an untouched one.
    int32_t action = 9, loop = 9;
    data->GetMonsterSkillInfo("ZADIRO", 28, &action, &loop);
    EXPECT_EQ(action, 5);
    EXPECT_EQ(loop, 1);
    // Skill 30 has no entry: the action becomes -1, while the loop value keeps the 1 from the call
    // before.
    data->GetMonsterSkillInfo("ZADIRO", 30, &action, &loop);
    EXPECT_EQ(action, -1);
    EXPECT_EQ(loop, 1);
    data->GetMonsterSkillInfo("ZADIRO", 29, &action, &loop);  // no loopType, no privilege: unchanged
    EXPECT_EQ(action, -1);
    EXPECT_TRUE(windows_.modalBoxes.empty());

    mode_.SetActorName(700, "Zadiro");
    std::set<std::string> lines;
    for (unsigned seed = 1; seed < 40; ++seed) {
        ClientSrand(seed);
        Buffer out;
        // Situation 4 draws on the "hp50" lines, and the actor's name is put in front of the text
        // with " : " between them.
        data->GetMonsterTalk(1002, 4, 0, out.text, 700);
        lines.insert(out.text);
    }
    EXPECT_EQ(lines, (std::set<std::string>{"Zadiro : a", "Zadiro : b", "Zadiro : c"}));
    Buffer out;
    data->GetMonsterTalk(1002, 1, 28, out.text, 700);  // only the first "castskill" element
    EXPECT_STREQ(out.text, "Zadiro : first");
    data->GetMonsterTalk(1002, 7, 28, out.text, 700);
    EXPECT_STREQ(out.text, "");
    data->GetMonsterTalk(1002, 2, 28, out.text, 700);
    EXPECT_STREQ(out.text, "");

    // The numbers just outside the range, 1000 and 3999, are no monsters, while 1001 and 3998 are.
    // The two high numbers belong to monsters as well.
    for (int32_t job : {1000, 3999, 1001, 3998, 20021, 31999}) {
        WorldActor actor;
        actor.m_job = job;
        EXPECT_EQ(CClientData::IsMonsterActor(&actor), job != 1000 && job != 3999) << job;
    }
    EXPECT_FALSE(CClientData::IsMonsterActor(nullptr));
    // Starts filled to show that a failed lookup empties the name instead of leaving the old one.
    std::string name = "x";
    data->GetMonsterSprName(name, 1002);
    EXPECT_EQ(name, "");  // no such sprite file
}

TEST_F(PetMonsterTest, HomeServiceMirrorsNamesAndReportsMissingActionsToPrivilegedAccounts) {
    g_serviceType = kServiceKorea;
    std::string doc = "<Monster_Action_Table><zadiro><_29><action>3</action></_29></zadiro>"
                      "</Monster_Action_Table>";
    // Element names are stored mirrored for the home service.
    for (const char* part : {"Monster_Action_Table", "zadiro", "_29", "action"}) {
        std::string name = part;
        MirrorLetters(name);
        doc.replace(doc.find(part), std::strlen(part), name);
        doc.replace(doc.find(part), std::strlen(part), name);
    }
    Data("MonsterSkillInfo.xml", doc);
    data->LoadTalkTables();
    // Set before the query because the account decides how a missing element is handled. Skill 29
    // again has no loopType, but here both results become 0 and two boxes appear, where the
    // ordinary account kept its values and saw none.
    data->m_accountId = static_cast<uint32_t>(g_privilegeAids[3]);
    int32_t action = 9, loop = 9;
    data->GetMonsterSkillInfo("ZADIRO", 29, &action, &loop);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(loop, 0);
    EXPECT_EQ(windows_.modalBoxes.size(), 2u);
}
