// The account's whisper blocks and hot keys through the account-linked load
// from a loopback web service, with the sample's hot-key script: what counts
// as a change, when the bindings must be uploaded, the list built for an
// upload, and the player's file read back as data in the sandbox.
#include <string>
#include <vector>

#include "platform/path.h"
#include "support/sampleworld_parts.h"
#include "support/temp_dir.h"
#include "webservice_fixture.h"

namespace {

// The sample's hot-key script beside the settings' addresses.
const std::string kUrlScript = R"(
    Urls = {}
    function GetTableStringValueForC(t, k) return Urls[t .. "." .. k] end
)";

class AccountTables : public WebServiceFixture {
protected:
    void SetUp() override {
        dir_.Write("SaveData/placeholder", "");
        WebServiceFixture::SetUp();
        if (HasFatalFailure()) return;
        Restart();
    }
    // A fresh script state, as a new start of the client makes it.
    void Restart() {
        ASSERT_EQ(testsupport::InstallDataScript(*data_, std::string(sample::kSampleHotKeyScript) + kUrlScript), "");
        lua_ = testsupport::DataScriptState(*data_);
        SetUrls(server_.Url("/account/load"), server_.Url("/account/save"));
    }
    // The player's file, run as the client data runs it at start.
    bool LoadUserFile() {
        platform::ClearPathCache();
        return data_->GetLuaBridge()->LoadSandboxedFile(CUserHotkeyMgr::kUserKeyScript,
                                                        CUserHotkeyMgr::kUserKeyFileCalls);
    }
    std::string UserDesc(int32_t scriptPage, int32_t index) {
        int32_t key1 = 0, key2 = 0;
        const char* name = nullptr;
        const char* desc = nullptr;
        data_->GetLuaBridge()->Call("GetUserHotKeyInfo", "dd>ddss", scriptPage, index, &key1, &key2, &name, &desc);
        return desc ? desc : "";
    }
    bool Global(const char* name) {
        lua_getglobal(lua_, name);
        const bool value = lua_toboolean(lua_, -1) != 0;
        lua_pop(lua_, 1);
        return value;
    }

    TempDir dir_;
    ScopedWorkingDir cwd_{dir_.Path()};
};

const char* const kNewerLayout = R"({"Type":1,"data":{"UserHotkey_V2":{
    "SkillBar_1Tab":[{"index":2,"key1":70,"key2":0,"desc":"\"]] os.exit() --"}],
    "InterfaceTab":[{"index":4,"key1":77,"key2":17,"desc":"Map"}]}}})";

}  // namespace

TEST_F(AccountTables, WhisperNamesCountOnlyOnceTheSettingsAreLoaded) {
    LoadAccount(R"({"Type":1,"data":{"WhisperBlockList":["abc","Mira"]}})");
    EXPECT_EQ(block_->changeCount, 0);
    EXPECT_TRUE(block_->trackChanges);
    EXPECT_TRUE(block_->IsBlocked("abc"));
    for (const char* other : {"ABC", "abcd", "ab", ""}) EXPECT_FALSE(block_->IsBlocked(other)) << other;
    block_->Add("abc");  // already there: still a change
    EXPECT_EQ(block_->changeCount, 1);
    block_->RemoveAll();
    block_->RemoveAll();  // on an empty set: still a change
    block_->Remove("nobody");
    EXPECT_EQ(block_->changeCount, 4);
    block_->Reset();
    EXPECT_EQ(block_->changeCount, 0);
    EXPECT_FALSE(block_->trackChanges);
    block_->Add("Zed");
    EXPECT_EQ(block_->changeCount, 0);
}

TEST_F(AccountTables, BindingsAreUploadedWhenChangedOrNotYetHeldByTheService) {
    struct Case {
        const char* what;
        const char* reply;
        bool serverHasKeys;
        int32_t changeCount;
        bool needsUpload;
    };
    const Case cases[] = {
        {"no keys on the service: the local ones go up", R"({"Type":2})", false, 0, true},
        {"keys on the service, nothing changed", kNewerLayout, true, 0, false},
        {"the older layout is written again", R"({"Type":1,"data":{"UserHotkey":[{"tab":0,"index":1,"key1":9,"key2":0,"desc":"x"}]}})",
         true, 1, true},
        {"an object under the older key is the older layout too",
         R"({"Type":1,"data":{"UserHotkey":{"a":{"tab":0,"index":1,"key1":9,"key2":0,"desc":"x"}},"UserHotkey_V2":{
    "InterfaceTab":[{"index":4,"key1":77,"key2":17,"desc":"Map"}]}}})",
         true, 1, true},
    };
    for (const Case& c : cases) {
        // The player's file holds a changed binding that also has a default.
        Restart();
        dir_.Write("SaveData/UserKeys_s.lua", "SetUserHotKey(1, 3, 65, 0, 'Slot')\n");
        ASSERT_TRUE(LoadUserFile());
        LoadAccount(c.reply);
        EXPECT_EQ(hotkeys_->serverHasKeys, c.serverHasKeys) << c.what;
        EXPECT_EQ(hotkeys_->changeCount, c.changeCount) << c.what;
        EXPECT_EQ(hotkeys_->NeedsUpload(), c.needsUpload) << c.what;
    }
    // Nothing changed locally and nothing held remotely: nothing to upload.
    Restart();
    dir_.Write("SaveData/UserKeys_s.lua", "-- nothing changed\n");
    ASSERT_TRUE(LoadUserFile());
    LoadAccount(R"({"Type":2})");
    EXPECT_FALSE(hotkeys_->NeedsUpload());
}

TEST_F(AccountTables, TheUploadListsChangedBindingsPageByPage) {
    LoadAccount(kNewerLayout);
    // A change on the emotion page and one on the first skill bar.
    ASSERT_TRUE(hotkeys_->ChangeUserKey(3, 0, 49, 17, "Wave"));
    ASSERT_TRUE(hotkeys_->ChangeUserKey(0, 5, 117, 0, "Heal"));
    hotkeys_->BuildUserKeyList();
    std::vector<std::string> listed;
    for (const UserHotkeyEntry& e : hotkeys_->userKeys)
        listed.push_back(std::to_string(e.page) + ":" + std::to_string(e.index) + ":" + std::to_string(e.key1) + ":" +
                         std::to_string(e.key2) + ":" + e.desc);
    EXPECT_EQ(listed, (std::vector<std::string>{"0:2:70:0:\"]] os.exit() --", "0:5:117:0:Heal", "2:4:77:17:Map",
                                                "3:0:49:17:Wave"}));
}

TEST_F(AccountTables, AListPositionWithoutAnIndexIsNeverAskedAbout) {
    // A page whose list shrinks between the questions: its last position has no index.
    ASSERT_EQ(testsupport::InstallDataScript(*data_, R"(
        Asked = {}
        local calls = 0
        function GetOriginalHotKeyListSize(page)
            if page ~= 1 then return 0 end
            calls = calls + 1
            return calls == 1 and 3 or 2
        end
        function GetUserHotKeyInfo(page, index)
            Asked[#Asked + 1] = index
            if index == 1 then return 0, 0, "", "" end
            return 5, 6, "", "bound " .. index
        end
    )"), "");
    lua_ = testsupport::DataScriptState(*data_);
    hotkeys_->BuildUserKeyList();
    ASSERT_EQ(hotkeys_->userKeys.size(), 1u) << "index 1 reports no description";
    EXPECT_EQ(hotkeys_->userKeys.front().desc, "bound 0");
    ASSERT_EQ(luaL_dostring(lua_, "AskedText = table.concat(Asked, ',')"), 0);
    lua_getglobal(lua_, "AskedText");
    EXPECT_STREQ(lua_tostring(lua_, -1), "0,1");
    lua_pop(lua_, 1);
}

TEST_F(AccountTables, ThePlayersFileComesBackAsDataInTheSandbox) {
    LoadAccount(kNewerLayout);
    // The script wrote the file; a new start reads it back.
    Restart();
    EXPECT_EQ(UserDesc(1, 2), "");
    ASSERT_TRUE(LoadUserFile());
    EXPECT_EQ(UserDesc(1, 2), "\"]] os.exit() --");
    EXPECT_EQ(UserDesc(3, 4), "Map");

    // Written by hand: files, programs and the global table stay out of reach.
    dir_.Write("SaveData/UserKeys_s.lua",
               "SAW_IO = io ~= nil\nSAW_OS = os ~= nil\nSAW_G = _G ~= nil\nSAW_LOADER = loadstring ~= nil\n"
               "SAW_STRING = string.format('%d', 7) == '7'\nio = 'replaced'\n");
    ASSERT_TRUE(LoadUserFile());
    EXPECT_FALSE(Global("SAW_IO"));
    EXPECT_FALSE(Global("SAW_OS"));
    EXPECT_FALSE(Global("SAW_G"));
    EXPECT_FALSE(Global("SAW_LOADER"));
    EXPECT_TRUE(Global("SAW_STRING"));
    lua_getglobal(lua_, "io");
    EXPECT_TRUE(lua_istable(lua_, -1)) << "the script's own io stays";
    lua_pop(lua_, 1);
    boxes_.Clear();
    dir_.Write("SaveData/UserKeys_s.lua", "os.exit(3)\n");
    EXPECT_FALSE(LoadUserFile());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Boxes()[0].text.find("os"), std::string::npos);
    // A compiled chunk is refused.
    dir_.Write("SaveData/UserKeys_s.lua", std::string("\x1bLua\x51", 5));
    EXPECT_FALSE(LoadUserFile());
}
