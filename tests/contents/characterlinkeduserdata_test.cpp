/*
 * Runs the load and save of a character's skill levels against a loopback web server. A test
 * scripts a reply, starts the load or save, and lets CompleteAll finish the asynchronous work
 * before it reads any state. Loaded levels are read back from the client data, while saves are
 * judged by the requests the server has logged. The hosts, server type and launch tag are
 * process-wide, so the fixture saves them before each test and puts them back afterwards.
 */
#include "contents/webservice/characterlinkeduserdatamgr.h"

#include <cstring>

#include "base/clientinfo.h"
#include "base/webservicehosts.h"
#include "webservice_fixture.h"

namespace {

class CharacterLinkedUserData : public WebServiceFixture {
protected:
    void SetUp() override {
        WebServiceFixture::SetUp();
        savedHosts_ = GetWebServiceHosts();
        savedServerType_ = g_serverType;
        std::memcpy(savedTag_, g_launchTag, sizeof savedTag_);
        // Only the first host leads to the fixture's server. It is the one picked for the primary
        // server type with an empty tag, so all three globals must be set before Init builds the
        // addresses from them.
        GetWebServiceHosts() = {"127.0.0.1", "dev.invalid", "internal.invalid", server_.Port()};
        g_serverType = kServerPrimary;
        g_launchTag[0] = '\0';
        // The start-up tables give the homunculus its 45 use levels.
        data_->Tables().homunSkillUseLevels.assign(45, 0);
        character_->Init();
    }
    void TearDown() override {
        GetWebServiceHosts() = savedHosts_;
        g_serverType = savedServerType_;
        std::memcpy(g_launchTag, savedTag_, sizeof savedTag_);
        WebServiceFixture::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void LoadCharacter(const std::string& reply) {
        Reply("/charconfig/load", reply);
        character_->Load(data_->m_accountId, data_->m_charId, data_->m_serverName);
        ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataLoadAsyncWork>());
    }
    // The server logs loads and saves together, so the path tells them apart.
    std::vector<testsupport::HttpRequest> Saves() {
        std::vector<testsupport::HttpRequest> out;
        for (const auto& r : server_.Requests())
            if (r.path == "/charconfig/save") out.push_back(r);
        return out;
    }
    void AddSkill(int32_t id) {
        CSkillInfo skill;
        skill.id = id;
        data_->m_skillBundle.AddSkill(skill);
    }

    WebServiceHosts savedHosts_;
    int32_t savedServerType_ = 0;
    // Sized from the global itself, so the memcpy in both directions covers the whole array.
    char savedTag_[sizeof g_launchTag] = {};
};

}  // namespace

TEST_F(CharacterLinkedUserData, TheEndpointFollowsTheServerTypeAndTheLaunchTag) {
    struct Case {
        int32_t serverType;
        const char* tag;
        const char* load;
    };
    // No port is given here, and the expected addresses all carry 3000.
    GetWebServiceHosts() = {"main.invalid", "dev.invalid", "internal.invalid"};
    // The cases share one object and run in order. The tag counts differently for each server
    // type: "Dev" moves the primary server to the dev host but leaves the test server on the main
    // one. A row put before kServerPk would change the host that row expects.
    const Case cases[] = {
        {kServerPrimary, "", "http://main.invalid:3000/charconfig/load"},
        {kServerPrimary, "Dev", "http://dev.invalid:3000/charconfig/load"},
        {kServerTest, "Dev", "http://main.invalid:3000/charconfig/load"},
        {kServerTest, "KvPelmor", "http://dev.invalid:3000/charconfig/load"},
        {kServerLocal, "", "http://internal.invalid:3000/charconfig/load"},
        {kServerPk, "", "http://internal.invalid:3000/charconfig/load"},  // kept from the case before
    };
    for (const Case& c : cases) {
        g_serverType = c.serverType;
        std::strcpy(g_launchTag, c.tag);
        character_->Init();
        EXPECT_EQ(character_->GetLoadUrl(), c.load) << c.serverType << " " << c.tag;
    }
    // Init builds the save address together with the load address, so it still shows the host of
    // the last cases.
    EXPECT_EQ(character_->GetSaveUrl(), "http://internal.invalid:3000/charconfig/save");
    GetWebServiceHosts() = {};
    // The type must be one that Init acts on; with kServerPk still set, the old address would
    // stay.
    g_serverType = kServerPrimary;
    character_->Init();
    EXPECT_EQ(character_->GetLoadUrl(), "") << "no endpoint in the configuration: no address";
}

TEST_F(CharacterLinkedUserData, LoadPostsTheCharacterAndAppliesTheLevels) {
    character_->Load(0, data_->m_charId, data_->m_serverName);
    character_->Load(data_->m_accountId, 0, data_->m_serverName);
    EXPECT_EQ(server_.RequestCount(), 0u) << "id 0 asks nothing";

    // Set before the load and absent from the reply, which shows that a load merges levels and
    // does not clear the rest.
    data_->m_skillBundle.SetSkillUseLevel(41, 3);
    // Broken entries sit between good ones: one without a level, a bare string, and an id given as
    // text. The load has to get past them and still apply 28 and 8002.
    LoadCharacter(R"({"Type":1,"data":{
        "UseSkillInfo":[{"SKID":28,"SKLv":5},{"SKID":29},"bad",{"SKID":"30","SKLv":2}],
        "HomunSkillInfo":[{"HomunSKID":8002,"HomunSKLv":4},{"HomunSKID":9000,"HomunSKLv":1}]}})");
    ASSERT_EQ(server_.RequestCount(), 1u);
    const auto request = server_.Requests()[0];
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName"}));
    EXPECT_EQ(request.Field("GID"), "150001");
    EXPECT_TRUE(character_->IsLoaded());
    EXPECT_EQ(data_->GetSkillUseLevel(28), 5);
    EXPECT_EQ(data_->GetSkillUseLevel(29), 0) << "no level reads 0";
    EXPECT_EQ(data_->GetSkillUseLevel(41), 3) << "skills the reply does not name keep theirs";
    EXPECT_EQ(data_->GetHomunSkillUseLevel(8002), 4);
    EXPECT_EQ(character_->GetLoadedCharId(), 150001u);

    // Nothing marked as changed: a save sends nothing.
    character_->Save();
    // The save work completes even with nothing to send, so the empty list below is not just a
    // request still under way.
    ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataSaveAsyncWork>());
    EXPECT_TRUE(Saves().empty());
}

TEST_F(CharacterLinkedUserData, TypeFourMarksBothPartsAndTheSaveSendsThem) {
    // This reply has no data at all, yet it counts as loaded and sets values 7 and 8, which mark
    // the two lists for the next save.
    LoadCharacter(R"({"Type":4})");
    EXPECT_TRUE(character_->IsLoaded());
    EXPECT_EQ(data_->GetUserValue(7), 1);
    EXPECT_EQ(data_->GetUserValue(8), 1);
    // Both skills are in the bundle, but only 28 gets a level, so 5 is missing from the saved
    // list.
    AddSkill(28);
    AddSkill(5);
    data_->m_skillBundle.SetSkillUseLevel(28, 5);
    character_->Save();
    ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataSaveAsyncWork>());
    auto saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].FieldNames(), (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName", "data"}));
    // Compared byte for byte, so indentation, key order and the final newline all matter. The
    // homunculus list is null because its 45 levels are still 0.
    EXPECT_EQ(saves[0].Field("data"),
              "{\n   \"data\" : {\n      \"HomunSkillInfo\" : null,\n      \"UseSkillInfo\" : [\n         {\n"
              "            \"SKID\" : 28,\n            \"SKLv\" : 5\n         }\n      ]\n   }\n}\n");
}

TEST_F(CharacterLinkedUserData, KeySevenWithoutLevelsSendsANullList) {
    LoadCharacter(R"({"Type":1,"data":{}})");
    // Type 1 leaves nothing marked, so the mark is set by hand. With 8 unset the homunculus key is
    // left out altogether, not sent as null.
    data_->SetUserValue(7, 1);
    character_->Save();
    ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataSaveAsyncWork>());
    auto saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Field("data"), "{\n   \"data\" : {\n      \"UseSkillInfo\" : null\n   }\n}\n");
}

TEST_F(CharacterLinkedUserData, ANewCharactersLoadForgetsTheLastOne) {
    LoadCharacter(R"({"Type":4})");
    ASSERT_TRUE(character_->IsLoaded());
    // The next character's load fails: nothing may be saved under either.
    server_.SetReply("/charconfig/load", {200, {"<html>busy</html>"}, 0, false});
    character_->Load(data_->m_accountId, 150002, data_->m_serverName);
    // Read before the work completes: Load itself drops the loaded state, without waiting for the
    // reply.
    EXPECT_FALSE(character_->IsLoaded());
    ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataLoadAsyncWork>());
    // The first load marked both parts as changed, so only the missing loaded state holds this
    // save back.
    character_->Save();
    ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataSaveAsyncWork>());
    EXPECT_TRUE(Saves().empty());
}

// A completed transfer is a done request whatever its status: the reply decides.
TEST_F(CharacterLinkedUserData, AnErrorStatusWithLevelsStillApplies) {
    Reply("/charconfig/load", R"({"Type":1,"data":{"UseSkillInfo":[{"SKID":28,"SKLv":5}]}})", 503);
    character_->Load(data_->m_accountId, data_->m_charId, data_->m_serverName);
    ASSERT_TRUE(CompleteAll<CCharacterLinkedUserDataLoadAsyncWork>());
    EXPECT_TRUE(character_->IsLoaded());
    EXPECT_EQ(data_->GetSkillUseLevel(28), 5);
}
