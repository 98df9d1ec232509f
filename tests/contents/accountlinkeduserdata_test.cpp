/*
 * Drives the account-linked settings against a loopback HTTP server: Init takes two URLs from Lua,
 * Load posts the account and applies the JSON reply, and Save posts the settings that need
 * storing. Both posts run as asynchronous works on worker threads, and a save counts as pending
 * until its answer has been completed, so the tests call CompleteAll before they look at results.
 * The block list, hotkeys and emotion texts are shared between loading and saving, which is why
 * applying a reply must not look like a change by the player. The last tests cover the shut-down,
 * which waits for pending saves for a limited time.
 */
#include "contents/webservice/accountlinkeduserdatamgr.h"

#include "app/webserviceshutdown.h"
#include "base/nasyncworkthread.h"
#include "platform/clock.h"
#include "webservice_fixture.h"

namespace {

using AccountLinkedUserData = WebServiceFixture;

const char* const kLoadPath = "/account/load";
const char* const kSavePath = "/account/save";

// Loads and saves reach the same server, so its requests are filtered by path, in order of
// arrival.
std::vector<testsupport::HttpRequest> RequestsTo(const testsupport::HttpLoopbackServer& server, const std::string& path) {
    std::vector<testsupport::HttpRequest> out;
    for (const auto& request : server.Requests())
        if (request.path == path) out.push_back(request);
    return out;
}

// Builds a JSON array of ten strings: the prefix "e" gives ["e0","e1", and so on up to "e9"].
std::string TenTexts(const std::string& prefix) {
    std::string out;
    for (int i = 0; i < 10; ++i) out += (i ? ",\"" : "\"") + prefix + std::to_string(i) + "\"";
    return "[" + out + "]";
}

}  // namespace

TEST_F(AccountLinkedUserData, InitReadsBothUrlsFromTheScriptsAndLoadPostsTheAccount) {
    account_->Init();
    EXPECT_EQ(account_->GetLoadUrl(), server_.Url(kLoadPath));
    EXPECT_EQ(account_->GetSaveUrl(), server_.Url(kSavePath));

    // A reply of type 2 carries no settings but still counts as loaded, and it starts the tracking
    // of block list changes.
    LoadAccount(R"({"Type":2})");
    auto loads = RequestsTo(server_, kLoadPath);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].FieldNames(), (std::vector<std::string>{"AID", "WorldName"}));
    EXPECT_EQ(loads[0].Field("AID"), "2000001");
    EXPECT_EQ(loads[0].Field("WorldName"), "\xEB\xA3\xA8\xEB\xA9\x98") << "the world name in UTF-8";
    EXPECT_TRUE(account_->IsLoaded());
    EXPECT_TRUE(block_->trackChanges);

    // The loaded account and world ask nothing more.
    account_->Load(data_->m_accountId, data_->m_serverName);
    ASSERT_TRUE(CompleteAll<CAccountLinkedUserDataLoadAsyncWork>());
    EXPECT_EQ(RequestsTo(server_, kLoadPath).size(), 1u);

    // Without a script answer the URLs are empty and the load fails quietly.
    RunLua("Urls = {}");
    account_->Init();
    EXPECT_EQ(account_->GetLoadUrl(), "");
    account_->Load(data_->m_accountId, data_->m_serverName);
    ASSERT_TRUE(CompleteAll<CAccountLinkedUserDataLoadAsyncWork>());
    EXPECT_FALSE(account_->IsLoaded());
}

TEST_F(AccountLinkedUserData, TypeOneAppliesTheSettingsWithoutCountingThem) {
    LoadAccount(R"({"Type":1,"data":{
        "WhisperBlockList":["Bram","Aria","Bram",7],
        "EmotionHotkey":["/hi","/bow","/cry"],
        "UserHotkey":null,
        "UserHotkey_V2":{"SkillBar_1Tab":[{"index":3,"key1":49,"key2":0,"desc":"Slot3"}],
                         "SkillBar_2Tab":null,
                         "InterfaceTab":[{"index":-1,"key1":1,"key2":2,"desc":"Skipped"},
                                         {"index":-1,"key1":5,"key2":6}],
                         "EmotionTab":[5]}}})");
    ASSERT_TRUE(account_->IsLoaded());
    // The repeated name is kept once and the number 7 is skipped, so one bad element does not
    // spoil the rest of the list.
    EXPECT_EQ(block_->blockedNames, (std::set<std::string>{"Aria", "Bram"}));
    // Names from the reply are not counted as changes. Otherwise each load would be followed by a
    // save of what had just been received.
    EXPECT_EQ(block_->changeCount, 0);
    const auto& emotions = data_->Tables().emotionShortcuts;
    EXPECT_EQ(emotions[0], "/hi");
    EXPECT_EQ(emotions[2], "/cry");
    EXPECT_EQ(emotions[3], "") << "slots past the array keep their text";
    // The copy used for later comparison has ten slots even though the reply gave three texts.
    ASSERT_EQ(data_->m_savedEmotionShortcuts.size(), 10u);
    EXPECT_EQ(data_->m_savedEmotionShortcuts[1], "/bow");
    EXPECT_TRUE(hotkeys_->serverHasKeys);
    // The old keys are cleared before the changes and the file is saved once at the end.
    // SkillBar_1Tab is tab 1 and InterfaceTab is tab 3. Both interface entries have index -1: the
    // one with a desc is left out, the other comes through with an empty text, hence the two
    // spaces. The 5 in EmotionTab is no object and adds nothing.
    EXPECT_EQ(HotkeyLog(),
              "clear SaveData\\UserKeys_s.lua|change 1 3 Slot3 49 0|change 3 -1  5 6|save SaveData\\UserKeys_s.lua");

    // Nothing changed: a save sends nothing.
    account_->Save();
    EXPECT_EQ(account_->GetPendingSaves(), 0);
}

TEST_F(AccountLinkedUserData, TheOlderHotkeyLayoutMovesToTabsTwoAndThreeAndIsWrittenAgain) {
    LoadAccount(R"({"Type":1,"data":{"UserHotkey":[
        {"tab":0,"index":1,"key1":10,"key2":11,"desc":"A"},
        {"tab":1,"index":2,"key1":12,"key2":13,"desc":"B"},
        {"tab":2,"index":4,"key1":14,"key2":15,"desc":"C"},
        {"tab":-1,"index":5,"key1":1,"key2":1,"desc":"D"},
        {"tab":0,"key1":1,"key2":1,"desc":"E"}]}})");
    // The one counted change makes the next save due, so that the keys are stored in the newer
    // layout.
    EXPECT_EQ(hotkeys_->changeCount, 1);
    // The older tabs 0, 1 and 2 become 1, 3 and 4. The entry with tab -1 and the one without an
    // index are dropped.
    EXPECT_EQ(HotkeyLog(), "clear SaveData\\UserKeys_s.lua|change 1 1 A 10 11|change 3 2 B 12 13|change 4 4 C 14 15|"
                           "save SaveData\\UserKeys_s.lua");
}

// The older layout may come as an object of entries as well as an array.
TEST_F(AccountLinkedUserData, TheOlderHotkeyLayoutAsAnObjectIsTakenOverToo) {
    LoadAccount(R"({"Type":1,"data":{"UserHotkey":{
        "first":{"tab":1,"index":2,"key1":12,"key2":13,"desc":"B"},
        "second":{"tab":2,"index":4,"key1":14,"key2":15,"desc":"C"},
        "third":7}}})");
    EXPECT_EQ(hotkeys_->changeCount, 1);
    EXPECT_TRUE(hotkeys_->serverHasKeys);
    // Only the values of the object matter, not the names "first" and "second". The third value is
    // a number and is skipped.
    EXPECT_EQ(HotkeyLog(), "clear SaveData\\UserKeys_s.lua|change 3 2 B 12 13|change 4 4 C 14 15|"
                           "save SaveData\\UserKeys_s.lua");
}

TEST_F(AccountLinkedUserData, TypeTwoThenASaveSendsTheEmotionTextsAndTheShutDownWaitsForIt) {
    LoadAccount(R"({"Type":2})");
    data_->Tables().emotionShortcuts[4] = "/wave";
    account_->Save();
    // The count goes up as soon as the save is asked for and comes down only when its answer has
    // been completed.
    EXPECT_EQ(account_->GetPendingSaves(), 1);
    EXPECT_TRUE(account_->IsSaving());
    ASSERT_TRUE(CompleteAll<CAccountLinkedUserDataSaveAsyncWork>());
    EXPECT_EQ(account_->GetPendingSaves(), 0);
    auto saves = RequestsTo(server_, kSavePath);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].FieldNames(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "data"}));
    EXPECT_EQ(saves[0].Field("AuthToken"), "ABCDEFGHIJKLMNOP");
    // The text is compared byte for byte, indentation included. It holds all ten emotion slots,
    // empty ones too, but no section for hotkeys or blocked names, as neither was changed.
    EXPECT_EQ(saves[0].Field("data"),
              "{\n   \"data\" : {\n      \"EmotionHotkey\" : [ \"\", \"\", \"\", \"\", \"/wave\", \"\", \"\", \"\", \"\", \"\" ]\n"
              "   }\n}\n");
}

TEST_F(AccountLinkedUserData, ChangesAfterTheLoadAreSavedAsStyledJson) {
    // Ten empty texts equal the client's own, so the emotion section has no difference to send and
    // is missing from the save below.
    LoadAccount(R"({"Type":1,"data":{"EmotionHotkey":["","","","","","","","","",""]}})");
    block_->Add("Mira");
    block_->Add("Aria");
    // A change count above zero is enough to send the hotkeys. With no keys set every tab is null,
    // and the older layout is sent as null beside the newer one.
    hotkeys_->changeCount = 1;
    account_->Save();
    ASSERT_TRUE(CompleteAll<CAccountLinkedUserDataSaveAsyncWork>());
    auto saves = RequestsTo(server_, kSavePath);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Field("data"),
              "{\n"
              "   \"data\" : {\n"
              "      \"UserHotkey\" : null,\n"
              "      \"UserHotkey_V2\" : {\n"
              "         \"EmotionTab\" : null,\n"
              "         \"InterfaceTab\" : null,\n"
              "         \"SkillBar_1Tab\" : null,\n"
              "         \"SkillBar_2Tab\" : null\n"
              "      },\n"
              "      \"WhisperBlockList\" : [ \"Aria\", \"Mira\" ]\n"
              "   }\n"
              "}\n");
}

TEST_F(AccountLinkedUserData, BadRepliesAreIgnored) {
    // The type must be the number 1 or 2: the text "1" and the number 3 are both refused, as is a
    // reply that is no object.
    const char* const replies[] = {
        "not json at all",
        R"({"Type":"1","data":{"EmotionHotkey":["x"]}})",
        R"({"Type":3})",
        R"([1,2,3])",
        R"({"Type":1,"data":5})",
    };
    for (const char* reply : replies) {
        LoadAccount(reply);
        if (std::string(reply).find("\"data\":5") != std::string::npos) {
            EXPECT_TRUE(account_->IsLoaded()) << "a data that is no object reads as empty";
        } else {
            EXPECT_FALSE(account_->IsLoaded()) << reply;
        }
    }
    // A completed transfer is a done request whatever its status: the reply decides.
    server_.SetReply(kLoadPath, {500, {R"({"Type":2})"}, 0, false});
    // Init makes the manager forget the account it has loaded. Without it, Load for the same
    // account and world would send no request.
    account_->Init();
    account_->Load(data_->m_accountId, data_->m_serverName);
    ASSERT_TRUE(CompleteAll<CAccountLinkedUserDataLoadAsyncWork>());
    EXPECT_TRUE(account_->IsLoaded());

    // More texts than slots keep ten.
    LoadAccount(std::string(R"({"Type":1,"data":{"EmotionHotkey":)") +
                TenTexts("e").substr(0, TenTexts("e").size() - 1) + R"(,"e10","e11"]}})");
    // The reply holds twelve texts: the closing bracket of the ten is cut off so that "e10" and
    // "e11" can be added. The last slot must hold "e9", so the surplus is dropped.
    EXPECT_EQ(data_->m_savedEmotionShortcuts.size(), 10u);
    EXPECT_EQ(data_->Tables().emotionShortcuts[9], "e9");
}

TEST_F(AccountLinkedUserData, ShutDownWaitsForTheSaveAtMostThirtyTimesAHundredMilliseconds) {
    LoadAccount(R"({"Type":2})");
    // No setting has been changed, yet after a type 2 reply a save is due. After a type 1 reply
    // without changes nothing would be sent.
    account_->Save();
    ASSERT_EQ(account_->GetPendingSaves(), 1);
    EXPECT_LT(WaitForPendingAccountSaves(), 30) << "the answered save ends the wait";
    EXPECT_EQ(account_->GetPendingSaves(), 0);
    ASSERT_EQ(RequestsTo(server_, kSavePath).size(), 1u);

    // A server that never answers: the wait gives up after 30 waits.
    server_.SetReply(kSavePath, {200, {"late"}, 0, true});
    // The first save has stored the current texts, so a new one is needed for another save to go
    // out.
    data_->Tables().emotionShortcuts[0] = "/new";
    account_->Save();
    // The fake clock lets the thirty waits of 100 ms pass without real time, and it measures them
    // exactly: 30 x 100 = 3000.
    platform::ScopedFakeClock clock;
    const uint32_t start = clock.Now();
    EXPECT_EQ(WaitForPendingAccountSaves(), 30);
    EXPECT_EQ(clock.Now() - start, 3000u);
    // A worker still in its post when its stop wait ends has the transfer
    // cut, so it ends; the save is never completed.
    for (const auto& worker : InstanceCAsyncWorkMgr()->Workers()) worker->SetStopWaitMs(50);
    StopWebServiceWork();
    // Cutting the transfer does not lower the count, since only a completed answer does that.
    EXPECT_EQ(account_->GetPendingSaves(), 1);
}

// The stop of the workers gives the post under way its wait: the save that
// the service answers meanwhile is done, not cut off.
TEST_F(AccountLinkedUserData, APostUnderWayWhenTheWorkersStopStillGetsItsAnswer) {
    server_.SetReply(kSavePath, {200, {"{}"}, 1000, false});
    NAsyncWorkPtr handle = InstanceCAsyncWorkMgr()->MakeWork(CAccountLinkedUserDataSaveAsyncWork::kTypeName);
    // The handle is moved into the manager below, so a plain pointer is kept for reading the
    // result. It stays valid as long as the manager holds the work, which the check on the
    // response queue confirms before the pointer is used again.
    auto* save = dynamic_cast<CAccountLinkedUserDataSaveAsyncWork*>(handle.Get());
    ASSERT_NE(save, nullptr);
    save->Fill(data_->m_accountId, data_->m_serverName, server_.Url(kSavePath), "token", R"({"data":{}})");
    InstanceCAsyncWorkMgr()->Request(std::move(handle));
    // The server must have received the post before the workers are stopped. Otherwise the stop
    // could come before the transfer has begun, and the test would not cover a post under way.
    ASSERT_TRUE(server_.WaitForRequests(1));
    StopWebServiceWork();
    // Finished, it waits in the response queue; the workers are gone.
    ASSERT_EQ(InstanceCAsyncWorkMgr()->QueuedResponses(), 1u);
    EXPECT_TRUE(save->m_result);
}

// A save the work manager has no work for is dropped, yet counted: the
// shut-down waits its full time for it.
TEST_F(AccountLinkedUserData, ASaveDroppedForWantOfAWorkIsStillCounted) {
    LoadAccount(R"({"Type":2})");
    // The pool table is read when the manager is created, so leaving out a work type means
    // stopping and destroying the manager and making a new one with the shortened table.
    InstanceCAsyncWorkMgr()->Stop();
    CAsyncWorkMgr::DestroyInstance();
    auto rows = CAsyncWorkRecycleObjectPoolMgr::WorkPoolTable();
    std::erase_if(rows, [](const auto& row) { return std::string(row.typeName) == CAccountLinkedUserDataSaveAsyncWork::kTypeName; });
    ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2, rows));
    ASSERT_TRUE(InstanceCAsyncWorkMgr()->Start());
    data_->Tables().emotionShortcuts[0] = "/new";
    account_->Save();
    // Nothing was queued although the pending count is 1. No answer can ever lower it, so the wait
    // below runs through all of its 30 steps.
    EXPECT_EQ(InstanceCAsyncWorkMgr()->QueuedRequests(), 0u);
    EXPECT_EQ(account_->GetPendingSaves(), 1);
    platform::ScopedFakeClock clock;
    EXPECT_EQ(WaitForPendingAccountSaves(), 30);
}
