// The web-service features on the handler bench with a loopback HTTP server:
// the party finder's board service (withdrawals from the game mode and the
// party-join reply, lists, searches, registrations), the merchant-store
// backup between the shop windows and the service, and the social post
// upload. Every request goes to 127.0.0.1.
#include <json/value.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "base/nmessagemgr.h"
#include "base/nrecycleobjectpool.h"
#include "base/webservicehosts.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "contents/webservice/otherasyncworks.h"
#include "contents/webservice/twitterdatamgr.h"
#include "contents/webservice/webservicejson.h"
#include "support/recording_drawing.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/httpserver.h"
#include "support/message_table.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/agencycontrols.h"
#include "ui/windows/uiadvenpartyboardwnd.h"
#include "ui/windows/uiapplyforpartywnd.h"
#include "ui/windows/uimerchantitemshopwnd.h"
#include "ui/windows/uimerchantshopmakewnd.h"
#include "ui/windows/uiregisterpartywnd.h"

namespace {

using testsupport::Bytes;
using testsupport::HttpRequest;

// Fixture for the web features. It swaps the process-wide hosts, server type and launch tag for
// loopback values, makes the service singletons, and undoes all of it in TearDown. A request
// becomes a work in the async manager, and its result reaches the game objects when the test
// thread calls ProcessResponses, which CompleteAll does. Between a request and CompleteAll the
// state is therefore steady, and tests may check "asked but not answered" conditions without a
// race.
class WebFeatures : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a bench that was not fully built.
        if (HasFatalFailure()) return;
        // The hosts, server type and tag are globals that outlive the test. They are copied before
        // the first overwrite so that TearDown can put them back for the next test.
        savedHosts_ = GetWebServiceHosts();
        savedServerType_ = g_serverType;
        std::memcpy(savedTag_, g_launchTag, sizeof savedTag_);
        // The primary host is the loopback server with its own port. The other two names end in
        // .invalid, which does not resolve, so a wrongly chosen host shows up as a failed transfer
        // instead of reaching a machine.
        GetWebServiceHosts() = {"127.0.0.1", "dev.invalid", "internal.invalid", web_.Port()};
        g_serverType = kServerPrimary;
        // An empty tag keeps the primary server type on the first host. A tag containing "Dev"
        // would pick the second one, as the table of the address test shows.
        g_launchTag[0] = '\0';
        // The upload and sign-in addresses are read from a script table through
        // GetTableStringValueForC, so the script supplies both the table and that function. An
        // empty string back from InstallDataScript means the script was taken. The Auth address is
        // compared as text and no test sends to it.
        ASSERT_EQ(testsupport::InstallDataScript(*data_, "TwitterDataUrl = { Upload = '" + web_.Url("/sns/upload") +
                                                             "', Auth = 'https://127.0.0.1:9/sns/auth' }\n"
                                                             "function GetTableStringValueForC(t, k)\n"
                                                             "  return rawget(_G, t)[k]\n"
                                                             "end"),
                  "");
        data_->m_serverName = "Alpha";
        // Sixteen bytes, 'a' to 'p', with no terminator of their own. Token() spells the same
        // sixteen letters as the requests are expected to carry them; change both together.
        for (int i = 0; i < 16; ++i) data_->m_webToken[i] = static_cast<uint8_t>('a' + i);
        // An ASSERT that fails leaves SetUp at once, yet TearDown still runs. That is why TearDown
        // asks for the curl and work managers before it uses them.
        ASSERT_TRUE(CCURLMgr::CreateInstance());
        ASSERT_TRUE(NMessageMgr::CreateInstance());
        ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2));
        ASSERT_TRUE(InstanceCAsyncWorkMgr()->Start());
        ASSERT_TRUE(CAdventurerAgencyMgr::CreateInstance());
        ASSERT_TRUE(CTwitterDataMgr::CreateInstance());
        agency_ = InstanceCAdventurerAgencyMgr();
        // Borrowed: the client data owns the backup, so this pointer is good for as long as data_
        // holds it. The agency pointer is borrowed from its singleton in the same way and dies
        // with DestroyInstance.
        backup_ = data_->m_storeBackup.get();
        backup_->Init();
    }
    void TearDown() override {
        // The order matters. Running transfers are aborted first, then the work manager is stopped
        // and destroyed, and the curl manager goes last of the singletons because the works
        // transfer through it.
        if (CCURLMgr* curl = InstanceCCURLMgr()) curl->AbortTransfers();
        if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
        CAsyncWorkMgr::DestroyInstance();
        NMessageMgr::DestroyInstance();
        CTwitterDataMgr::DestroyInstance();
        CAdventurerAgencyMgr::DestroyInstance();
        CCURLMgr::DestroyInstance();
        GetWebServiceHosts() = savedHosts_;
        g_serverType = savedServerType_;
        std::memcpy(g_launchTag, savedTag_, sizeof savedTag_);
        // Removing a window takes effect in ProcessPostDeletes, so both calls are needed. They
        // come before the base TearDown, which takes down the bench the windows live on.
        windows_.DeleteWindow(UIAdvenPartyBoardWnd::kWindowId);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }

    // Completes finished works until every work of the type is back in its
    // pool: each request made so far has run and been completed.
    template <class T>
    bool CompleteAll() {
        // The pool is looked up once, before the loop. If it is not found, the loop runs out its
        // ten seconds and the result is false. A pool whose works are all free, including one with
        // none made, counts as complete on the first pass, so the request must have been made
        // before this call.
        auto* pool = Pool<T>();
        // The steady clock is not moved by changes of the system time. The limit turns a work that
        // never comes back into a failed assertion instead of a hanging test run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            // Responses are processed before the counts are compared, since it is the completion
            // on this thread that returns a work to its pool. The completion handlers run in here
            // too; if one of them asks for another work of the same type, the counts differ again
            // and the loop waits for that one as well.
            InstanceCAsyncWorkMgr()->ProcessResponses(1000);
            if (pool && pool->FreeCount() == pool->MadeCount()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    template <class T>
    NRecycleObjectPool<T>* Pool() {
        // The cast is unchecked. It holds as long as the pool registered under T::kTypeName really
        // recycles works of type T.
        return static_cast<NRecycleObjectPool<T>*>(InstanceCAsyncWorkMgr()->GetPoolMgr()->FindPool(T::kTypeName));
    }
    // Works of the type taken from their pool and not yet completed.
    template <class T>
    size_t Pending() {
        // With three works made and two back in the pool this gives 1. A work whose transfer has
        // ended still counts until ProcessResponses completes it, so a test may read this right
        // after a request whatever the worker has done meanwhile.
        auto* pool = Pool<T>();
        return pool ? pool->MadeCount() - pool->FreeCount() : 0;
    }
    // Returns copies in the order the server recorded them. That is the order of arrival, which
    // may differ from the order of asking when several works are under way.
    std::vector<HttpRequest> RequestsTo(const std::string& path) const {
        std::vector<HttpRequest> out;
        for (const auto& request : web_.Requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    void Reply(const std::string& path, const std::string& body, int status = 200) {
        // The answer belongs to the path and serves later requests there until it is set again.
        // Set it before the action that sends the request, because a worker may pick the work up
        // immediately.
        web_.SetReply(path, {status, {body}, 0, false});
    }
    UIAdvenPartyBoardWnd* PutBoard() {
        // An earlier board is removed completely first, so that the identifier is free and the
        // returned pointer is the one GetWindow finds. The raw pointer is taken before the move;
        // afterwards the window manager owns the board, and the pointer is stale once the board is
        // deleted.
        windows_.DeleteWindow(UIAdvenPartyBoardWnd::kWindowId);
        windows_.ProcessPostDeletes();
        auto board = std::make_unique<UIAdvenPartyBoardWnd>();
        UIAdvenPartyBoardWnd* raw = board.get();
        windows_.PutWindow(UIAdvenPartyBoardWnd::kWindowId, std::move(board));
        return raw;
    }
    // The player leads a party of the one member.
    void LeadAlone() {
        // Leading takes both parts here: a member entry with the player's account and role 0, and
        // a party value of 1. The registration test later clears the value alone, and the player
        // no longer counts as leader.
        CPartyMemberInfo own;
        own.state = 1;
        own.accountId = static_cast<int32_t>(data_->m_accountId);
        own.charName = "Tessa";
        own.role = 0;
        data_->AddPartyMember(own);
        data_->m_partyValue = 1;
    }
    // The board's own entry arrived: the player's party is recruiting.
    void MarkRecruiting() {
        // Feeds the reply straight to the handler with no HTTP request, so the request lists and
        // pools of the test stay untouched. An entry under "data" sets the flag; a reply without
        // one clears it.
        agency_->OnMyPartyLoaded(true, R"({"Type":1,"data":{"CharName":"Tessa"}})");
        ASSERT_TRUE(agency_->IsRecruiting());
    }
    std::string Token() const { return "abcdefghijklmnop"; }

    testsupport::HttpLoopbackServer web_;
    CAdventurerAgencyMgr* agency_ = nullptr;
    CMCStoreInfoBackup* backup_ = nullptr;

private:
    WebServiceHosts savedHosts_;
    int32_t savedServerType_ = 0;
    // Sized from the global itself, so the memcpy calls in SetUp and TearDown copy the whole tag
    // whatever its length is.
    char savedTag_[sizeof g_launchTag] = {};
};

// ---------------------------------------------------------------- party finder

TEST_F(WebFeatures, TheAgencyAddressFollowsTheServerTypeAndTheLaunchTag) {
    // Host names from the configuration; plain HTTP on port 3000.
    GetWebServiceHosts() = {"main.test", "dev.test", "inside.test"};
    using Op = CAdventurerAgencyMgr::Operation;
    // The tag is read differently by server type. On the primary type "Dev" anywhere in it selects
    // the second host, while on the test type "Dev" changes nothing and another tag selects that
    // host. The local type uses the third host with either tag, and the last two types have no
    // endpoint, which shows as an empty address. The host list above leaves out the port, hence
    // 3000.
    const struct {
        int32_t serverType;
        const char* tag;
        Op operation;
        const char* url;
    } cases[] = {
        {kServerPrimary, "", Op::Register, "http://main.test:3000/party/add"},
        {kServerPrimary, "xDevx", Op::List, "http://dev.test:3000/party/list"},
        {kServerTest, "Dev", Op::Search, "http://main.test:3000/party/search"},
        {kServerTest, "KvPelmor", Op::Withdraw, "http://dev.test:3000/party/del"},
        {kServerLocal, "Dev", Op::MyParty, "http://inside.test:3000/party/get"},
        {kServerLocal, "", Op::Change, "http://inside.test:3000/party/change"},
        {kServerType3, "", Op::List, ""},
        {kServerPk, "Dev", Op::Register, ""},
    };
    // GetURL reads the globals afresh at each call, so setting them per row is enough. snprintf
    // cuts a long tag to the buffer and terminates it. TearDown restores both values.
    for (const auto& c : cases) {
        g_serverType = c.serverType;
        std::snprintf(g_launchTag, sizeof g_launchTag, "%s", c.tag);
        EXPECT_EQ(CAdventurerAgencyMgr::GetURL(c.operation), c.url) << c.serverType << " " << c.tag;
    }
}

TEST_F(WebFeatures, ALeaderAloneWithdrawsTheEntryBeforeLeavingAndAJoinReplyWithdrawsAnothersEntry) {
    // With this table in scope a message reads as "M" and its number, so the expectations below
    // can name the message they mean.
    ScopedMessageTable texts;
    LeadAlone();
    MarkRecruiting();
    Reply("/party/del", R"({"Result":1})");

    // Message 61: the withdrawal is queued while the message runs, before
    // the leave packet goes out.
    mode_.SendMsg(61);
    // Read before anything is completed, so it counts the work that message 61 itself asked for. A
    // count of 0 here would mean the request was put off until after the message.
    EXPECT_EQ(Pending<CStopRecruitingAsyncWork>(), 1u) << "requested within the message";
    EXPECT_EQ(Requests(0x0100, 1)[0], (Bytes{0x00, 0x01}));
    ASSERT_TRUE(CompleteAll<CStopRecruitingAsyncWork>());
    auto stops = RequestsTo("/party/del");
    ASSERT_EQ(stops.size(), 1u);
    // The field names are compared in order, so this also fixes the order in which the form is
    // built. For the player's own entry AID and MasterAID are the same account; for another's
    // entry below they differ.
    EXPECT_EQ(stops[0].FieldNames(), (std::vector<std::string>{"AID", "WorldName", "AuthToken", "MasterAID"}));
    EXPECT_EQ(stops[0].Field("AID"), std::to_string(kPlayerAid));
    EXPECT_EQ(stops[0].Field("MasterAID"), std::to_string(kPlayerAid));
    EXPECT_EQ(stops[0].Field("WorldName"), "Alpha");
    EXPECT_EQ(stops[0].Field("AuthToken"), Token());
    EXPECT_FALSE(agency_->IsRecruiting());
    EXPECT_EQ(windows_.chatLines.back(), "M3459") << "the player's own entry is gone";

    // Another leader's entry, named by the join reply's code 9: withdrawn
    // without the flag, the board refreshed and its rows rebuilt.
    UIAdvenPartyBoardWnd* board = PutBoard();
    // Turned on beforehand so that finding it off later proves that the completed withdrawal did
    // it.
    board->EnableStopButton(true);
    Reply("/party/list", R"({"Type":1,"totalPage":3,"data":[{"CharName":"Orrin","AID":2000050,"MinLV":10}]})");
    Reply("/party/get", R"({"Type":1,"data":null})");
    // Remembering the count lets the test compare exactly the lines added from here on. Looking at
    // the last line alone would not show an extra message before it.
    const size_t linesBefore = windows_.chatLines.size();
    // Two 24-byte names, then the account 2000050, then the code 9. The account in the packet
    // becomes the stop target and is sent as MasterAID.
    Feed(ByteWriter().U16(0x0AFA).FixedString("Orrin", 24).FixedString("Ann", 24).U32(2000050).U32(9).Take());
    EXPECT_EQ(agency_->GetStopTarget(), 2000050u);
    // The withdrawal has to be completed first, because its completion is what asks for the list
    // and the own entry. Waiting for those earlier would not cover requests that had not been made
    // yet.
    ASSERT_TRUE(CompleteAll<CStopRecruitingAsyncWork>());
    stops = RequestsTo("/party/del");
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1].Field("AID"), std::to_string(kPlayerAid));
    EXPECT_EQ(stops[1].Field("MasterAID"), "2000050");
    EXPECT_FALSE(board->IsStopButtonEnabled());
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    ASSERT_TRUE(CompleteAll<CLoadMyPartyAsyncWork>());
    ASSERT_EQ(RequestsTo("/party/list").size(), 1u);
    EXPECT_EQ(RequestsTo("/party/list")[0].Field("page"), "1");
    EXPECT_EQ(RequestsTo("/party/get").size(), 1u) << "the leader's own entry is asked as well";
    ASSERT_EQ(board->GetRows().size(), 1u);
    EXPECT_EQ(board->GetRows()[0].CharName, "Orrin");
    EXPECT_EQ(board->GetPageCount(), 3);
    const std::vector<std::string> after(windows_.chatLines.begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                         windows_.chatLines.end());
    EXPECT_EQ(after, (std::vector<std::string>{"M3494"})) << "no 3459 for another's entry";

    // With the flag clear the player's own withdrawal sends nothing.
    agency_->StopRecruiting();
    // Both checks are needed: no work is waiting, and the server still holds the two earlier
    // withdrawals, so none slipped through and finished in between.
    EXPECT_EQ(Pending<CStopRecruitingAsyncWork>(), 0u);
    EXPECT_EQ(RequestsTo("/party/del").size(), 2u);
}

// The replies are handed directly to the handler, so every outcome is settled when the call
// returns and no waiting is needed.
TEST_F(WebFeatures, ListRepliesReplaceTheBoardsRowsAndBadRepliesChangeNothing) {
    UIAdvenPartyBoardWnd* board = PutBoard();
    // A count other than 1 and 7 makes the change by the first reply visible: 4 becomes 7.
    board->SetPageCount(4);
    const std::string two = R"({"Type":1,"totalPage":7,"data":[{"CharName":"Ann"},{"CharName":"Bo","AID":5.9}]})";
    agency_->OnPartyListLoaded(true, two);
    ASSERT_EQ(board->GetRows().size(), 2u);
    EXPECT_EQ(board->GetRows()[1].AID, 5u) << "a real id is truncated";
    EXPECT_EQ(board->GetPageCount(), 7);

    // The rows build on each other. The third leaves no rows and a count of 2, and each later
    // reply must leave exactly that. The failed transfer, for example, carries the two-entry text,
    // and reading it all the same would show 2 rows and 7 pages.
    const struct {
        const char* name;
        bool result;
        std::string reply;
        size_t rows;
        int32_t pages;
    } cases[] = {
        {"no totalPage keeps the count", true, R"({"Type":1,"data":[{"CharName":"Cy"}]})", 1, 7},
        {"totalPage 0 keeps the count", true, R"({"Type":1,"totalPage":0,"data":[]})", 0, 7},
        {"no data empties the list", true, R"({"Type":1,"totalPage":2})", 0, 2},
        {"refused type", true, R"({"Type":3,"data":[{"CharName":"Dee"}]})", 0, 2},
        {"failed transfer", false, two, 0, 2},
        {"no JSON", true, "<html><body>500 Internal Server Error</body></html>", 0, 2},
        {"totalPage as a text", true, R"({"Type":1,"totalPage":"9","data":[{"CharName":"Eve"}]})", 0, 2},
        {"AID beyond 32 bits", true, R"({"Type":1,"data":[{"CharName":"Fay","AID":1e300}]})", 0, 2},
        {"negative AID", true, R"({"Type":1,"data":[{"AID":-4}]})", 0, 2},
        {"data of another type", true, R"({"Type":1,"data":"none"})", 0, 2},
        {"an array reply", true, "[1,2]", 0, 2},
    };
    for (const auto& c : cases) {
        agency_->OnPartyListLoaded(c.result, c.reply);
        EXPECT_EQ(board->GetRows().size(), c.rows) << c.name;
        EXPECT_EQ(board->GetPageCount(), c.pages) << c.name;
    }

    // An entry without keys: every role wanted, levels 0 to 999, type 1.
    CAdvenPartyInfo entry;
    // An empty object, not a null value: the defaults below come from keys that are absent. The
    // same defaults apply to each entry of a list, so an entry that names no type is shown as type
    // 1.
    Json::Value empty(Json::objectValue);
    ASSERT_TRUE(CAdventurerAgencyMgr::ReadPartyInfo(empty, entry));
    EXPECT_TRUE(entry.Tanker && entry.Healer && entry.Dealer && entry.Assist);
    EXPECT_EQ(entry.MinLV, 0);
    EXPECT_EQ(entry.MaxLV, 999);
    EXPECT_EQ(entry.Type, 1);
    EXPECT_EQ(entry.AID, 0u);
    EXPECT_EQ(entry.CharName, "");

    // The own entry sets and clears the recruiting flag; a late list or
    // own-entry reply is delivered to a board made again for it.
    agency_->OnMyPartyLoaded(true, R"({"Type":1,"data":{"CharName":"Tessa","Tanker":0}})");
    EXPECT_TRUE(agency_->IsRecruiting());
    EXPECT_EQ(board->GetMyParty().CharName, "Tessa");
    EXPECT_FALSE(board->GetMyParty().Tanker);
    agency_->OnMyPartyLoaded(true, R"({"Type":1})");
    EXPECT_FALSE(agency_->IsRecruiting());
    EXPECT_FALSE(board->IsRecruiting());
    // The board has to be really gone, not merely marked, before the count is taken; otherwise the
    // late list would find the old board and make none.
    windows_.DeleteWindow(UIAdvenPartyBoardWnd::kWindowId);
    windows_.ProcessPostDeletes();
    const size_t made = windows_.made.size();
    agency_->OnPartyListLoaded(false, two);
    EXPECT_EQ(windows_.made.size(), made) << "a failed list opens nothing";
    agency_->OnPartyListLoaded(true, R"({"Type":1,"data":[]})");
    ASSERT_EQ(windows_.made.size(), made + 1);
    EXPECT_EQ(windows_.made.back(), UIAdvenPartyBoardWnd::kWindowId);
    ASSERT_NE(windows_.GetWindow(UIAdvenPartyBoardWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.calls.back().id, UIAdvenPartyBoardWnd::kWindowId);
    // The last recorded call is the rebuild message to the new board, so the late list's rows are
    // shown and not just stored.
    EXPECT_EQ(windows_.calls.back().message, UIAdvenPartyBoardWnd::kRebuildRowsMsg);

    // Back on the character selection a late reply opens no game window.
    windows_.DeleteWindow(UIAdvenPartyBoardWnd::kWindowId);
    windows_.ProcessPostDeletes();
    // The mode decides whether a reply may open a window. The game mode is set again before the
    // expectations, so that the rest of the test and the TearDown run in the mode the bench began
    // with.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    const size_t before = windows_.made.size();
    agency_->OnPartyListLoaded(true, R"({"Type":1,"data":[]})");
    agency_->OnMyPartyLoaded(true, R"({"Type":1,"data":{"CharName":"Tessa"}})");
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    EXPECT_EQ(windows_.made.size(), before);
    EXPECT_EQ(windows_.GetWindow(UIAdvenPartyBoardWnd::kWindowId), nullptr);
}

TEST_F(WebFeatures, SearchesSendOnlyTheSetConditionsAndRegistrationsCountAMissingResultAsDone) {
    ScopedMessageTable texts;
    Reply("/party/search", R"({"Type":1,"data":[]})");
    CAdvenPartyInfo nothing;
    // The cut counts characters, sign included. 1234567890 is sent as "123456789", and the
    // -123456789 below, which has ten characters with its minus, as "-12345678".
    nothing.MinLV = 1234567890;  // ten digits: cut to nine
    agency_->SearchPartyList(nothing, 2);
    CAdvenPartyInfo some;
    some.Dealer = some.Assist = true;
    some.Type = 2;
    some.Memo = "evening";
    some.MaxLV = -123456789;
    agency_->SearchPartyList(some, 1);
    agency_->LoadPartyList(5);
    // Both searches and the plain list are works of the same type, so one call waits for all
    // three.
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    auto searches = RequestsTo("/party/search");
    ASSERT_EQ(searches.size(), 2u);
    // The two searches may arrive in either order, so each is recognised by its page number, 2 for
    // the bare one and 1 for the full one, and not by its place in the vector.
    const HttpRequest& bare = searches[0].Field("page") == "2" ? searches[0] : searches[1];
    const HttpRequest& full = searches[0].Field("page") == "2" ? searches[1] : searches[0];
    // A fresh CAdvenPartyInfo has no role, type or memo set, and none of those fields is sent. The
    // two levels are sent in any case, here with the untouched default of 999 as the upper one.
    EXPECT_EQ(bare.FieldNames(),
              (std::vector<std::string>{"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV", "page"}));
    EXPECT_EQ(bare.Field("MinLV"), "123456789");
    EXPECT_EQ(bare.Field("MaxLV"), "999");
    EXPECT_EQ(full.FieldNames(), (std::vector<std::string>{"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV",
                                                           "Dealer", "Assist", "Type", "Memo", "page"}));
    EXPECT_EQ(full.Field("MaxLV"), "-12345678");
    EXPECT_EQ(full.Field("Dealer"), "1");
    ASSERT_EQ(RequestsTo("/party/list").size(), 1u);
    EXPECT_EQ(RequestsTo("/party/list")[0].FieldNames(),
              (std::vector<std::string>{"GID", "AID", "WorldName", "AuthToken", "page"}));

    // The registration carries the character name taken when it was asked.
    Reply("/party/add", R"({"Message":"ok"})");
    CAdvenPartyInfo party;
    party.Tanker = true;
    party.MinLV = 20;
    party.MaxLV = 60;
    party.Type = 3;
    // Set before RegisterParty, which takes the name at the moment of asking; a name set after it
    // would not be in the request.
    data_->SetCharName("Tessa");  // plain letters: the same bytes once made UTF-8
    agency_->RegisterParty(party);
    ASSERT_TRUE(CompleteAll<CRegisterPartyAsyncWork>());
    const auto adds = RequestsTo("/party/add");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].FieldNames(),
              (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName", "CharName", "MinLV", "MaxLV", "Tanker",
                                        "Healer", "Dealer", "Assist", "Type", "Memo"}));
    EXPECT_EQ(adds[0].Field("CharName"), data_->GetCharName());
    // "10" is Tanker 1 followed by Healer 0. Unlike a search, a registration sends all four roles
    // and the memo even when they are unset or empty.
    EXPECT_EQ(adds[0].Field("Tanker") + adds[0].Field("Healer"), "10");
    EXPECT_EQ(adds[0].Field("Memo"), "");
    EXPECT_TRUE(agency_->IsRecruiting());
    EXPECT_EQ(windows_.chatLines.back(), "M3418");
    EXPECT_NE(windows_.GetWindow(UIAdvenPartyBoardWnd::kWindowId), nullptr) << "the board opens";

    // Refused: 3417 and the flag as it was.
    agency_->OnPartyRegistered(true, R"({"Result":2})");
    EXPECT_EQ(windows_.chatLines.back(), "M3417");
    EXPECT_TRUE(agency_->IsRecruiting());

    // The HTTP status is not looked at: a completed withdrawal is judged by
    // its reply alone, whatever the status.
    struct Case {
        int status;
        const char* body;
        const char* chat;  // the last chat line after it
        bool recruiting;
    };
    // Result 3 is a refusal and reports 3507; an empty body adds no line at all; Result 1
    // withdraws the entry even under status 404. The first two leave the flag as it was.
    for (const Case& c : {Case{500, R"({"Result":3})", "M3507", true}, Case{503, "", "-", true},
                          Case{404, R"({"Result":1})", "M3459", false}}) {
        SCOPED_TRACE(c.status);
        windows_.chatLines.push_back("-");
        // StopRecruiting sends nothing while the flag is clear, so it is set again for each case
        // through a registration reply without a result. That reply writes its own chat line,
        // which is why the marker "-" is pushed after it: if the withdrawal writes nothing, the
        // marker is still last.
        agency_->OnPartyRegistered(true, "{}");
        windows_.chatLines.push_back("-");
        Reply("/party/del", c.body, c.status);
        agency_->StopRecruiting();
        ASSERT_TRUE(CompleteAll<CStopRecruitingAsyncWork>());
        EXPECT_EQ(windows_.chatLines.back(), c.chat);
        EXPECT_EQ(agency_->IsRecruiting(), c.recruiting);
    }

    // A transfer that fails (no endpoint for the server type) reports 3507
    // for the own entry.
    agency_->OnPartyRegistered(true, "{}");
    const size_t deletes = RequestsTo("/party/del").size();
    // Without an address the transfer fails before it reaches the server, so the number of
    // recorded withdrawals must stay as it was. The entry may still stand at the service, and the
    // flag stays set.
    g_serverType = 7;
    agency_->StopRecruiting();
    ASSERT_TRUE(CompleteAll<CStopRecruitingAsyncWork>());
    EXPECT_EQ(windows_.chatLines.back(), "M3507");
    EXPECT_TRUE(agency_->IsRecruiting());
    EXPECT_EQ(RequestsTo("/party/del").size(), deletes);
}

// The board and its registration window as the window factory makes them.
class AgencyWindows : public WebFeatures {
protected:
    void SetUp() override {
        WebFeatures::SetUp();
        // Same guard as in the base class, one level up: the windows are not registered on a
        // fixture that failed to come up.
        if (HasFatalFailure()) return;
        RegisterAdvenPartyWindows();
        RegisterApplyForPartyWindow();
        // Windows with these identifiers are built by the factories registered above, so that
        // Board() and Registration() can cast them to their real classes.
        windows_.realIds.insert(
            {UIAdvenPartyBoardWnd::kWindowId, UIRegisterPartyWnd::kWindowId, UIApplyForPartyWnd::kWindowId});
        // The board derives its level range from this: 30 gives 25 to 35.
        data_->m_baseLevel = 30;
    }
    void TearDown() override {
        // These two are marked here, and the base TearDown then marks the board and runs
        // ProcessPostDeletes, which removes all three together.
        windows_.DeleteWindow(UIRegisterPartyWnd::kWindowId);
        windows_.DeleteWindow(UIApplyForPartyWnd::kWindowId);
        WebFeatures::TearDown();
    }
    UIAdvenPartyBoardWnd* Board() {
        // A dynamic_cast of a null pointer gives null, so this returns null for a closed window as
        // well. Call it again after a close; a pointer kept from before does not follow the new
        // board.
        return dynamic_cast<UIAdvenPartyBoardWnd*>(windows_.GetWindow(UIAdvenPartyBoardWnd::kWindowId));
    }
    UIRegisterPartyWnd* Registration() {
        return dynamic_cast<UIRegisterPartyWnd*>(windows_.GetWindow(UIRegisterPartyWnd::kWindowId));
    }
    static void Press(UIWindow* window, int32_t control, intptr_t value = 0) {
        // Sends the window the command that a control would send, without going through the
        // control. A disabled button's command therefore arrives too, which lets tests check what
        // the window itself does with it.
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control, value);
    }
    // Lets every list and own-entry request of the board run and come back.
    bool BoardRepliesArrive() {
        // If the list works do not come back in time, the result is false at once and the own
        // entry is not waited for.
        return CompleteAll<CLoadPartyListAsyncWork>() && CompleteAll<CLoadMyPartyAsyncWork>();
    }
    // Builds the inside of a JSON array, without the brackets. Entries(5, 1, 3200000) gives one
    // object with the name P5 and the AID 3200000; each further entry raises both numbers by one
    // and is preceded by a comma. A count of 0 gives an empty string.
    static std::string Entries(int first, int count, uint32_t firstAid) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += std::string(i ? "," : "") + R"({"CharName":"P)" + std::to_string(first + i) +
                   R"(","AID":)" + std::to_string(firstAid + static_cast<uint32_t>(i)) + R"(,"MinLV":10,"MaxLV":60})";
        return out;
    }
};

TEST_F(AgencyWindows, TheCommandOpensTheBoardWhichPagesThroughTheListAndShowsTheLeadersOwnEntry) {
    ScopedMessageTable texts;
    LeadAlone();
    // Twelve entries for a board of ten rows, so that the cut to one page shows: the last row is
    // P9 and the entries P10 and P11 are not shown.
    Reply("/party/list", R"({"Type":1,"totalPage":3,"data":[)" + Entries(0, 12, 3000000) + "]}");
    Reply("/party/get", R"({"Type":1,"data":{"CharName":"Tessa","AID":)" + std::to_string(kPlayerAid) +
                            R"(,"MinLV":20,"MaxLV":40,"Tanker":0,"Healer":1,"Dealer":0,"Assist":0,"Type":2,"Memo":"caves"}})");
    mode_.ExecuteCommand(234, nullptr);
    UIAdvenPartyBoardWnd* board = Board();
    ASSERT_NE(board, nullptr) << "the window factory makes the board";
    // Search and reset are picture buttons with their captions; the search
    // text shows its hint while empty.
    const auto childWithId = [board](int32_t id) -> UIWindow* {
        // Searches the direct children and gives null when none has the identifier. The result is
        // borrowed from the board, which still owns the child.
        for (const auto& child : board->Children())
            if (child->GetId() == static_cast<uint32_t>(id)) return child.get();
        return nullptr;
    };
    const struct {
        int32_t id, x, y, caption;
    } textButtons[] = {{UIAdvenPartyBoardWnd::kSearchButton, 354, 22, 3366},
                       {UIAdvenPartyBoardWnd::kInitialiseButton, 401, 22, 3367},
                       {UIAdvenPartyBoardWnd::kRecruitButton, 1, 49, 3357}};
    for (const auto& b : textButtons) {
        auto* button = dynamic_cast<UIBmpTextButton*>(childWithId(b.id));
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->GetX(), b.x) << b.id;
        EXPECT_EQ(button->GetY(), b.y) << b.id;
        EXPECT_EQ(button->GetCaption(), MsgStr(b.caption)) << b.id;
    }
    auto* searchText = dynamic_cast<UIEditCtrl5*>(board->GetSearchField());
    ASSERT_NE(searchText, nullptr);
    EXPECT_EQ(searchText->GetHintText(), MsgStr(3419));
    ASSERT_NE(board->GetRefreshButton(), nullptr);
    // This state can be checked because no reply is handled before BoardRepliesArrive, however
    // fast the server answers.
    EXPECT_TRUE(board->GetRefreshButton()->IsDisabled()) << "off until the list arrives";
    ASSERT_TRUE(BoardRepliesArrive());
    ASSERT_EQ(RequestsTo("/party/list").size(), 1u);
    EXPECT_EQ(RequestsTo("/party/list")[0].Field("page"), "1");
    EXPECT_EQ(RequestsTo("/party/get").size(), 1u) << "a leader's own entry is asked with the page";

    // Ten of the twelve entries; page 1 of 3.
    ASSERT_EQ(board->GetRows().size(), 10u);
    EXPECT_EQ(board->GetRows()[9].CharName, "P9");
    EXPECT_FALSE(board->GetRowButton(9)->IsDisabled());
    EXPECT_EQ(board->GetPageText(), "1 / 3");
    EXPECT_TRUE(board->GetPreviousButton()->IsDisabled());
    EXPECT_FALSE(board->GetNextButton()->IsDisabled());
    EXPECT_FALSE(board->GetRefreshButton()->IsDisabled());
    // The own entry replaces the recruit button; the stop button shows.
    EXPECT_TRUE(board->IsRecruiting());
    EXPECT_EQ(board->GetMyParty().Memo, "caves");
    EXPECT_FALSE(board->GetMyPartyButton()->IsDisabled());
    EXPECT_TRUE(board->GetRecruitButton()->IsDisabled());
    EXPECT_TRUE(board->IsStopButtonEnabled());

    // The next page; the service now counts one page only, so the board
    // falls back to it. The player's own party in the list opens the
    // registration window filled with it.
    Reply("/party/list", R"({"Type":1,"totalPage":1,"data":[{"CharName":"Tessa","AID":)" +
                             std::to_string(kPlayerAid) + R"(,"MinLV":20,"MaxLV":40,"Healer":1,"Tanker":0,"Dealer":0,"Assist":0}]})");
    // The page asked for is 2, and the paging button goes off until the answer is in, so the page
    // cannot be turned again while the request is under way.
    Press(board, UIAdvenPartyBoardWnd::kNextPageButton);
    EXPECT_TRUE(board->GetNextButton()->IsDisabled());
    ASSERT_TRUE(BoardRepliesArrive());
    ASSERT_EQ(RequestsTo("/party/list").size(), 2u);
    EXPECT_EQ(RequestsTo("/party/list")[1].Field("page"), "2");
    // The board stood on page 2, but the reply counts a single page, so the page is brought down
    // to 1 and the previous button is off as well.
    EXPECT_EQ(board->GetPage(), 1);
    EXPECT_TRUE(board->GetPreviousButton()->IsDisabled());
    ASSERT_EQ(board->GetRows().size(), 1u);
    EXPECT_TRUE(board->GetRowButton(1)->IsDisabled()) << "rows without an entry are off";
    // The row's AID is the player's own account, so the registration window opens for editing. A
    // row with another account opens the application window instead, as a later test shows.
    Press(board, UIAdvenPartyBoardWnd::kRowButton, 0);
    UIRegisterPartyWnd* registration = Registration();
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetMinLevelField()->GetText(), "20");
    EXPECT_EQ(registration->GetMaxLevelField()->GetText(), "40");
    // The role boxes run in the order Tanker 0, Healer 1, Dealer 2, Assist 3. The entry wants the
    // healer alone, so box 1 is on and box 0 is off.
    EXPECT_EQ(registration->GetRoleBox(1)->isOn, 1);
    EXPECT_EQ(registration->GetRoleBox(0)->isOn, 0);
    EXPECT_EQ(registration->GetSelectedType(), 1) << "an entry without a type is type 1";
    // The confirm button carries the edit identifier when the window was opened from an existing
    // entry. Opened for a new party it carries the register identifier.
    EXPECT_EQ(registration->GetConfirmButton()->GetId(), static_cast<uint32_t>(UIRegisterPartyWnd::kEditButton));
    Press(board, UIAdvenPartyBoardWnd::kRowButton, 7);  // no such row: nothing happens

    // The stop button withdraws the entry; its success turns the button off
    // and refreshes the board.
    Reply("/party/del", R"({"Result":1})");
    Reply("/party/get", R"({"Type":1,"data":null})");
    Press(board, UIAdvenPartyBoardWnd::kStopRecruitingButton);
    ASSERT_TRUE(CompleteAll<CStopRecruitingAsyncWork>());
    ASSERT_EQ(RequestsTo("/party/del").size(), 1u);
    EXPECT_EQ(windows_.chatLines.back(), "M3459");
    EXPECT_FALSE(board->IsStopButtonEnabled());
    ASSERT_TRUE(BoardRepliesArrive());
    EXPECT_EQ(RequestsTo("/party/list").size(), 3u);
    EXPECT_FALSE(board->IsRecruiting());
    EXPECT_TRUE(board->GetMyPartyButton()->IsDisabled());
    EXPECT_FALSE(board->GetRecruitButton()->IsDisabled()) << "a leader may register again";
}

TEST_F(AgencyWindows, TheSearchFallsBackOnLevelsThatAreNoNumbersAndSendsOnlyTheWantedRoles) {
    Reply("/party/list", R"({"Type":1,"data":[]})");
    Reply("/party/search", R"({"Type":1,"totalPage":2,"data":[)" + Entries(0, 2, 3100000) + "]}");
    UIWindow* made = windows_.MakeWindow(UIAdvenPartyBoardWnd::kWindowId);
    UIAdvenPartyBoardWnd* board = Board();
    // The window returned by the factory and the one the manager finds must be the same object, or
    // the presses below would go to a different board than the one checked.
    ASSERT_EQ(made, board);
    ASSERT_TRUE(BoardRepliesArrive());
    EXPECT_TRUE(RequestsTo("/party/get").empty()) << "no own entry for a player who leads no party";
    EXPECT_TRUE(board->GetRecruitButton()->IsDisabled()) << "only a leader registers";
    EXPECT_EQ(board->GetPageText(), "1 / 1");
    EXPECT_EQ(board->GetMinLevelField()->GetText(), "25");
    EXPECT_EQ(board->GetMaxLevelField()->GetText(), "35");

    // Text that is not wholly a number falls back to the base level minus or plus 5, and the lower
    // end is kept at 1 or above. At level 30 "ab" becomes 25. At level 3 the empty field would
    // give -2 and becomes 1, while "9x" is not read as 9 but becomes 3 + 5 = 8. Proper numbers are
    // sent as typed, however far from the level.
    const struct {
        int32_t baseLevel;
        const char* low;
        const char* high;
        const char* sentLow;
        const char* sentHigh;
    } cases[] = {
        {30, "ab", "45", "25", "45"},
        {3, "", "9x", "1", "8"},
        {50, "7", "120", "7", "120"},
    };
    for (const auto& c : cases) {
        data_->m_baseLevel = c.baseLevel;
        board->GetMinLevelField()->SetText(c.low);
        board->GetMaxLevelField()->SetText(c.high);
        Press(board, UIAdvenPartyBoardWnd::kSearchButton);
        ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
        // Taken as a copy on purpose: RequestsTo returns a temporary vector, and a reference to
        // its last element would dangle after this statement.
        const HttpRequest search = RequestsTo("/party/search").back();
        EXPECT_EQ(search.Field("MinLV"), c.sentLow) << c.low;
        EXPECT_EQ(search.Field("MaxLV"), c.sentHigh) << c.high;
        EXPECT_EQ(board->GetMinLevelField()->GetText(), c.sentLow) << "the field shows the level searched for";
    }
    // Boxes 0 and 3 are Tanker and Assist, so the field list below has these two and neither
    // Healer nor Dealer.
    board->GetRoleBox(0)->SetOn(1);
    board->GetRoleBox(3)->SetOn(1);
    board->GetSearchField()->SetText("caves");
    // The type list's choice comes to the board as the list's message 39.
    ASSERT_NE(board->GetTypeCombo(), nullptr);
    board->GetTypeCombo()->SendMsg(nullptr, UIAdvenPartyBoardWnd::kTypeChosenMsg, 2);
    EXPECT_EQ(board->GetSelectedType(), 2);
    Press(board, UIAdvenPartyBoardWnd::kSearchButton);
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    EXPECT_EQ(RequestsTo("/party/search").back().FieldNames(),
              (std::vector<std::string>{"GID", "AID", "WorldName", "AuthToken", "MinLV", "MaxLV", "Tanker", "Assist",
                                        "Type", "Memo", "page"}));
    EXPECT_EQ(RequestsTo("/party/search").back().Field("Type"), "2");
    EXPECT_EQ(board->GetRows().size(), 2u);

    // Paging in a search repeats the search for the next page; refresh goes
    // back to the plain list, and reset clears the conditions.
    Press(board, UIAdvenPartyBoardWnd::kNextPageButton);
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    EXPECT_EQ(RequestsTo("/party/search").back().Field("page"), "2");
    EXPECT_EQ(RequestsTo("/party/search").back().Field("Memo"), "caves");
    Press(board, UIAdvenPartyBoardWnd::kRefreshButton);
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    EXPECT_FALSE(board->IsSearching());
    EXPECT_EQ(RequestsTo("/party/list").back().Field("page"), "1");
    Press(board, UIAdvenPartyBoardWnd::kInitialiseButton);
    EXPECT_EQ(board->GetRoleBox(0)->isOn, 0);
    EXPECT_EQ(board->GetSelectedType(), 0);
    EXPECT_EQ(board->GetSearchField()->GetText(), "");
    // The base level is still 50 from the last case above, so the reset gives 50 - 5 = 45 and not
    // the 25 the board opened with.
    EXPECT_EQ(board->GetMinLevelField()->GetText(), "45");
}

// A role toggle turns over at every release of the button, also one off the
// toggle that the button does not report as a click.
TEST_F(AgencyWindows, ARoleToggleTurnsOverAtEveryReleaseEvenOffTheToggle) {
    Reply("/party/list", R"({"Type":1,"data":[]})");
    windows_.MakeWindow(UIAdvenPartyBoardWnd::kWindowId);
    UIAdvenPartyBoardWnd* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(BoardRepliesArrive());
    UIJobSlotButton* healer = board->GetRoleBox(1);
    ASSERT_NE(healer, nullptr);
    // The press is on the toggle each time and only the release point varies. The expected values
    // simply alternate 1, 0, 1, 0, because each case starts from the state the one before it left.
    const struct {
        const char* release;
        int32_t x, y, isOn;
    } cases[] = {{"on the toggle", 8, 8, 1}, {"beside it", 40, 8, 0}, {"above it", 8, -6, 1}, {"on it again", 2, 2, 0}};
    for (const auto& c : cases) {
        healer->OnLBtnDown(8, 8);
        healer->OnLBtnUp(c.x, c.y);
        EXPECT_EQ(healer->isOn, c.isOn) << c.release;
    }
}

TEST_F(AgencyWindows, AFailedListKeepsPagingOffAndALateListOpensTheClosedBoardAgain) {
    ScopedMessageTable texts;
    // Two pages, so that the next button would be usable after a good list. Its being off after
    // the failed one then has the failure as its cause.
    Reply("/party/list", R"({"Type":1,"totalPage":2,"data":[)" + Entries(0, 3, 3100000) + "]}");
    auto* board = dynamic_cast<UIAdvenPartyBoardWnd*>(windows_.MakeWindow(UIAdvenPartyBoardWnd::kWindowId));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(BoardRepliesArrive());
    EXPECT_FALSE(board->GetRefreshButton()->IsDisabled());
    // A player who leads no party sees the recruit button without a caption,
    // shown but off, and the own-party row in its disabled picture.
    EXPECT_EQ(board->GetRecruitButton()->GetShow(), 1);
    EXPECT_TRUE(board->GetRecruitButton()->IsDisabled());
    EXPECT_EQ(board->GetRecruitButton()->GetCaption(), "");
    EXPECT_EQ(board->GetMyPartyButton()->GetState(), UIPartyInfoWnd::kDisabledState);

    // A failed list: page and refresh buttons stay off, the rows stay.
    Reply("/party/list", "busy", 500);
    Press(board, UIAdvenPartyBoardWnd::kRefreshButton);
    ASSERT_TRUE(BoardRepliesArrive());
    EXPECT_TRUE(board->GetRefreshButton()->IsDisabled());
    EXPECT_TRUE(board->GetNextButton()->IsDisabled());
    EXPECT_TRUE(board->GetPreviousButton()->IsDisabled());
    EXPECT_EQ(board->GetRows().size(), 3u);

    // Closed while a list is under way: the list opens the board again.
    Reply("/party/list", R"({"Type":1,"totalPage":1,"data":[)" + Entries(5, 1, 3200000) + "]}");
    // The request is made first and the board closed while its work is still waiting.
    // ProcessPostDeletes is needed before the check, since the close alone does not yet remove the
    // window.
    Press(board, UIAdvenPartyBoardWnd::kRefreshButton);
    Press(board, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    ASSERT_EQ(Board(), nullptr);
    ASSERT_TRUE(BoardRepliesArrive());
    // Fetched anew because the old pointer belongs to the deleted board. The row P5 comes from the
    // new reply, which tells it apart from the three rows of the closed one.
    board = Board();
    ASSERT_NE(board, nullptr) << "the late list opens the board";
    ASSERT_EQ(board->GetRows().size(), 1u);
    EXPECT_EQ(board->GetRows()[0].CharName, "P5");
}

TEST_F(AgencyWindows, TheRegistrationWindowRefusesReversedLevelsAndPlayersWhoLeadNoParty) {
    ScopedMessageTable texts;
    LeadAlone();
    Reply("/party/list", R"({"Type":1,"data":[]})");
    Reply("/party/get", R"({"Type":1,"data":null})");
    Reply("/party/add", R"({"Result":1})");
    data_->SetCharName("Tessa");
    UIAdvenPartyBoardWnd* board = dynamic_cast<UIAdvenPartyBoardWnd*>(windows_.MakeWindow(UIAdvenPartyBoardWnd::kWindowId));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(BoardRepliesArrive());
    ASSERT_FALSE(board->GetRecruitButton()->IsDisabled());
    Press(board, UIAdvenPartyBoardWnd::kRecruitButton);
    UIRegisterPartyWnd* registration = Registration();
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetLeaderName(), "Tessa");
    EXPECT_EQ(registration->GetConfirmButton()->GetId(), static_cast<uint32_t>(UIRegisterPartyWnd::kRegisterButton));

    // Reversed levels: refused, the window stays. Equal levels register.
    registration->GetMinLevelField()->SetText("40");
    registration->GetMaxLevelField()->SetText("39");
    Press(registration, UIRegisterPartyWnd::kRegisterButton);
    EXPECT_EQ(windows_.chatLines.back(), "M3516");
    EXPECT_EQ(Pending<CRegisterPartyAsyncWork>(), 0u);
    windows_.ProcessPostDeletes();
    ASSERT_EQ(Registration(), registration);
    registration->GetMaxLevelField()->SetText("40");
    // Box 2 is the Dealer, which reads as "0010" in the order Tanker, Healer, Dealer, Assist of
    // the check below.
    registration->GetRoleBox(2)->SetOn(1);
    registration->GetMemoField()->SetText("bring potions");
    registration->GetTypeCombo()->SendMsg(nullptr, UIRegisterPartyWnd::kTypeChosenMsg, 3);
    Press(registration, UIRegisterPartyWnd::kRegisterButton);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Registration(), nullptr) << "a sent registration closes the window";
    ASSERT_TRUE(CompleteAll<CRegisterPartyAsyncWork>());
    const auto adds = RequestsTo("/party/add");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].Field("MinLV") + "-" + adds[0].Field("MaxLV"), "40-40");
    EXPECT_EQ(adds[0].Field("Tanker") + adds[0].Field("Healer") + adds[0].Field("Dealer") + adds[0].Field("Assist"),
              "0010");
    EXPECT_EQ(adds[0].Field("Memo"), "bring potions");
    EXPECT_EQ(adds[0].Field("Type"), "3");
    EXPECT_EQ(adds[0].Field("CharName"), "Tessa");
    EXPECT_EQ(windows_.chatLines.back(), "M3418");
    // The refresh is asked for by the completed registration, so this wait has to follow the one
    // above. The two lists are the one at the opening of the board and this refresh.
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    EXPECT_EQ(RequestsTo("/party/list").size(), 2u) << "the open board refreshes";

    // A player who no longer leads: refused and the window closes unsent.
    data_->m_partyValue = 0;
    Press(board, UIAdvenPartyBoardWnd::kRecruitButton);
    registration = Registration();
    ASSERT_NE(registration, nullptr) << "the command itself still opens the window";
    Press(registration, UIRegisterPartyWnd::kRegisterButton);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.chatLines.back(), "M3506");
    EXPECT_EQ(Registration(), nullptr);
    EXPECT_EQ(RequestsTo("/party/add").size(), 1u);
}

TEST_F(AgencyWindows, AnotherPartysRowOpensItsApplicationWhichAppliesOnlyInRangeAndOutOfAParty) {
    ScopedMessageTable texts;
    data_->m_baseLevel = 30;
    // The leader's account is another one than the player's, which makes the row open an
    // application. The upper level has nine digits so that the drawn range is as long as
    // "40~999999999".
    Reply("/party/list", R"({"Type":1,"totalPage":1,"data":[{"CharName":"Orla","AID":4000001,"GID":5000001,)"
                         R"("MinLV":40,"MaxLV":999999999,"Dealer":1,"Type":2,"Memo":"ruins"}]})");
    auto* board = dynamic_cast<UIAdvenPartyBoardWnd*>(windows_.MakeWindow(UIAdvenPartyBoardWnd::kWindowId));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(BoardRepliesArrive());
    {
        RecordingDrawing drawing;
        // The drawing records the texts the row puts out, and FindText gives null for a text that
        // was not drawn. On a failure the recorded texts are printed.
        drawing.Attach(*board->GetRowButton(0));
        board->GetRowButton(0)->OnDraw();
        EXPECT_NE(drawing.FindText("Orla"), nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_NE(drawing.FindText("ruins"), nullptr);
        EXPECT_NE(drawing.FindText("40~999999999"), nullptr) << "a long range is shown whole";
    }
    // A right click whispers to another party's leader only.
    size_t calls = windows_.managerCalls.size();
    board->GetRowButton(1)->OnRBtnUp(1, 1);
    EXPECT_EQ(windows_.managerCalls.size(), calls) << "an empty row";
    board->GetRowButton(0)->OnRBtnUp(1, 1);
    ASSERT_EQ(windows_.managerCalls.size(), calls + 1);
    EXPECT_EQ(windows_.managerCalls.back().message, UIWindowMgr::MSG_OPEN_WHISPER);
    // A copy of Orla's entry with nothing but the AID changed, so the account is the one thing
    // that can stop the whisper.
    CAdvenPartyInfo own = board->GetRowButton(0)->GetParty();
    own.AID = data_->m_accountId;
    board->GetRowButton(2)->SetPartyInfo(own);
    board->GetRowButton(2)->OnRBtnUp(1, 1);
    EXPECT_EQ(windows_.managerCalls.size(), calls + 1) << "the player's own party";

    // A failed refresh tells the board nothing: refresh stays off, the rows stay.
    Reply("/party/list", "", 500);
    Press(board, UIAdvenPartyBoardWnd::kRefreshButton);
    EXPECT_TRUE(board->GetRefreshButton()->IsDisabled());
    // The wait is for the list alone; no own entry is asked for, as the player leads no party
    // here.
    ASSERT_TRUE(CompleteAll<CLoadPartyListAsyncWork>());
    EXPECT_TRUE(board->GetRefreshButton()->IsDisabled());
    EXPECT_EQ(board->GetRows().size(), 1u);

    Press(board, UIAdvenPartyBoardWnd::kRowButton, 0);
    auto* apply = dynamic_cast<UIApplyForPartyWnd*>(windows_.GetWindow(UIApplyForPartyWnd::kWindowId));
    ASSERT_NE(apply, nullptr) << "another party's row opens its application window";
    EXPECT_EQ(apply->m_party.CharName, "Orla");
    EXPECT_EQ(apply->m_party.Memo, "ruins");
    {
        RecordingDrawing drawing;
        drawing.Attach(*apply);
        apply->OnDraw();
        EXPECT_NE(drawing.FindText("40~999999999"), nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_NE(drawing.FindText("ruins"), nullptr);
    }

    // Below the range: refused in the chat, the window stays.
    Press(apply, UIApplyForPartyWnd::kApplyButton);
    EXPECT_EQ(windows_.chatLines.back(), "M3416");
    // At level 30 the range 30 to 30 fits, both ends included, so the level no longer stands in
    // the way and message 79 must come from the membership added by LeadAlone.
    apply->m_party.MinLV = apply->m_party.MaxLV = 30;
    LeadAlone();
    Press(apply, UIApplyForPartyWnd::kApplyButton);
    EXPECT_EQ(windows_.chatLines.back(), "M79") << "already in a party";
    windows_.ProcessPostDeletes();
    ASSERT_EQ(windows_.GetWindow(UIApplyForPartyWnd::kWindowId), apply);

    // A whisper to the leader.
    calls = windows_.managerCalls.size();
    Press(apply, UIApplyForPartyWnd::kWhisperButton);
    ASSERT_EQ(windows_.managerCalls.size(), calls + 1);
    EXPECT_EQ(windows_.managerCalls.back().message, UIWindowMgr::MSG_OPEN_WHISPER);
    // The call carries the name as a pointer to characters. It is read while the application
    // window is still open.
    EXPECT_STREQ(reinterpret_cast<const char*>(windows_.managerCalls.back().a), "Orla");

    // Out of a party, within the range: 0x0AE6 with the leader's ids.
    data_->ClearPartyMembers();
    // Both obstacles are gone now. The packet holds the leader's GID 5000001 first and the AID
    // 4000001 after it, the reverse of the order in which the list entry names them. Sending it
    // closes the window.
    Press(apply, UIApplyForPartyWnd::kApplyButton);
    const std::vector<Bytes> sent = Requests(0x0AE6, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ByteWriter().U16(0x0AE6).U32(5000001).U32(4000001).Take());
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIApplyForPartyWnd::kWindowId), nullptr);
}

// ---------------------------------------------------------------- merchant-store backup

ITEM_RECORD StoreLine(int32_t index, int32_t itemId, int32_t count, int32_t price) {
    // A line of a shop or cart for the backup tests. It is marked identified; refining level,
    // slots and options keep the record's defaults unless a test sets them.
    ITEM_RECORD item;
    item.index = index;
    item.SetItemId(itemId);
    item.count = count;
    item.price = price;
    item.isIdentified = 1;
    return item;
}

TEST_F(WebFeatures, ClosingTheOwnShopSavesItsItemsAndTheServiceAcceptingABuyingStoreIsReported) {
    ScopedMessageTable texts;
    ITEM_RECORD charm = StoreLine(3, 2601, 1, 5000);
    // Values chosen to show the mapping: slot[1] is written as Slot_2 because the names count from
    // one, a negative value must survive, and the option id 65535 comes out as -1 because it is
    // written as a signed 16-bit number.
    charm.refiningLevel = 4;
    charm.slot[1] = 4001;
    charm.optionCount = 2;
    charm.options[0] = {7, -3, 1};
    charm.options[1] = {65535, 12, 255};
    data_->AddMyShopItem(charm);
    data_->AddMyShopItem(StoreLine(4, 501, 10, 50));
    backup_->m_title = "Morning Market";
    Reply("/MerchantStore/save", R"({"Type":1})");

    RegisterMerchantListWindows();
    windows_.realIds = {UIMerchantItemMyShopWnd::kBuyingId};
    UIWindow* store = windows_.MakeWindow(UIMerchantItemMyShopWnd::kBuyingId);
    ASSERT_NE(store, nullptr);
    // Closing the own shop is what starts the save. The items come from the client data's own-shop
    // list and the title from the backup.
    store->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, UIMerchantItemMyShopWnd::kCloseId);
    ASSERT_TRUE(CompleteAll<CMCStoreInfoBackupSaveAsyncWork>());
    const auto saves = RequestsTo("/MerchantStore/save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].FieldNames(),
              (std::vector<std::string>{"AID", "GID", "AuthToken", "WorldName", "Type", "data"}));
    EXPECT_EQ(saves[0].Field("Type"), "1");
    Json::Value root;
    // The form field "data" is itself a JSON text, and its top object has a "data" member of its
    // own, hence the second lookup on the next line.
    ASSERT_TRUE(webservice::ParseReply(saves[0].Field("data"), root));
    const Json::Value& data = root["data"];
    EXPECT_EQ(data["Title"].asString(), "Morning Market");
    ASSERT_EQ(data["Item"].size(), 2u);
    const Json::Value& first = data["Item"][0];
    EXPECT_EQ(first["ID"].asInt(), 2601);
    EXPECT_EQ(first["RefiningLevel"].asInt(), 4);
    EXPECT_EQ(first["Slot_2"].asInt(), 4001);
    EXPECT_TRUE(first["Identified"].asBool());
    EXPECT_EQ(first["RandomOptionCount"].asInt(), 2);
    ASSERT_EQ(first["RandomOptionList"].size(), 2u);
    EXPECT_EQ(first["RandomOptionList"][0]["Value"].asInt(), -3);
    EXPECT_EQ(first["RandomOptionList"][1]["OptIndex"].asInt(), -1) << "written as a signed 16-bit number";
    EXPECT_EQ(first["RandomOptionList"][1]["Parm1"].asInt(), 255);
    const Json::Value& second = data["Item"][1];
    EXPECT_EQ(second["RandomOptionCount"].asInt(), 0);
    // A line without options still has the count 0, but its option list is null and not an empty
    // array. The load test feeds the same shape back.
    EXPECT_TRUE(second["RandomOptionList"].isNull());
    EXPECT_EQ(second["Price"].asInt(), 50);
    ASSERT_GE(windows_.managerCalls.size(), 2u);
    EXPECT_EQ(windows_.managerCalls[windows_.managerCalls.size() - 2].message, 3) << "the chat is shown first";
    EXPECT_EQ(windows_.chatLines.back(), "M3686");
    EXPECT_EQ(windows_.chatTexts.back().colour, 0xFFFFu);

    // A save the service does not take shows nothing; nor do overlapping
    // saves mix their kinds.
    const size_t lines = windows_.chatLines.size();
    Reply("/MerchantStore/save", R"({"Type":2})");
    backup_->Save(CMCStoreInfoBackup::kSellingShop);
    ASSERT_TRUE(CompleteAll<CMCStoreInfoBackupSaveAsyncWork>());
    EXPECT_EQ(windows_.chatLines.size(), lines);
    // The kind comes with the reply and not from the last save, so two saves under way at once
    // each report their own: 3685 for the selling shop, 3686 for the buying store.
    backup_->OnSaved(true, R"({"Type":1})", CMCStoreInfoBackup::kSellingShop);
    EXPECT_EQ(windows_.chatLines.back(), "M3685");
}

TEST_F(WebFeatures, TheOwnShopSellingOutClosesItselfAndSavesItsCopy) {
    Reply("/MerchantStore/save", R"({"Type":1})");
    RegisterMerchantListWindows();
    windows_.realIds = {UIMerchantItemMyShopWnd::kVendingId};
    backup_->m_title = "Last Pieces";
    // The own shop's one line (57 bytes), accepted, then sold whole.
    ByteWriter own;
    // The length is 8 bytes of head (id, length and account) plus one line. The line adds up as 4
    // + 2 + 2 + 1 + 4 + 1 + 1 + 1 + 16 + 25 = 57; a change to the line must keep this sum and the
    // length field in step.
    own.U16(0x0136).U16(8 + 57).U32(kPlayerAid);
    own.U32(300).U16(4).U16(2).U8(0).U32(501).U8(1).U8(0).U8(0).Zeros(16).Zeros(25);
    Feed(own.Take());
    Feed(ByteWriter().U16(0x0A28).U8(0).Take());
    ASSERT_NE(windows_.GetWindow(UIMerchantItemMyShopWnd::kVendingId), nullptr);
    // Index 4 held two pieces and both are sold, so the list runs empty. That closes the shop and
    // starts the save with no button pressed, and Type "0" marks it as the selling shop.
    Feed(ByteWriter().U16(0x0137).U16(4).U16(2).Take());
    ASSERT_TRUE(CompleteAll<CMCStoreInfoBackupSaveAsyncWork>());
    const auto saves = RequestsTo("/MerchantStore/save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Field("Type"), "0");
    Json::Value root;
    ASSERT_TRUE(webservice::ParseReply(saves[0].Field("data"), root));
    EXPECT_EQ(root["data"]["Title"].asString(), "Last Pieces");
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIMerchantItemMyShopWnd::kVendingId), nullptr);
    EXPECT_EQ(data_->GetMyShopItemCount(), 0);
}

TEST_F(WebFeatures, ALoadedCopyRefillsTheSetUpWindowWithTheItemsStillInTheCart) {
    // The cart: the first and third of the copy's items; the second is gone.
    ITEM_RECORD potion = StoreLine(2, 501, 4, 0);
    // The cart entries have price 0, so the prices found in the window later can only come from
    // the loaded copy. The inventory places 2 and 5 come from the cart, since the copy names none.
    ITEM_RECORD cloak = StoreLine(5, 2502, 1, 0);
    data_->AddMirrorItem(potion, 0, 0);
    data_->AddMirrorItem(cloak, 0, 0);
    // Five rows are more than the copy's three items, so the row count does not cut anything off
    // here.
    data_->m_vendingRowCount = 5;
    Reply("/MerchantStore/load", R"({"Type":1,"data":{"Title":"Leftovers","Item":[
        {"ID":501,"Count":10,"Identified":true,"Price":50,"RandomOptionCount":0,"RandomOptionList":null},
        {"ID":1104,"Count":1,"Identified":true,"Price":900},
        {"ID":2502,"Count":1,"Identified":true,"Price":7000}]}})");

    RegisterShopMakeWindows();
    windows_.realIds = {UIMerchantShopMakeWnd::kVendingId};
    auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows_.MakeWindow(UIMerchantShopMakeWnd::kVendingId));
    ASSERT_NE(setUp, nullptr);
    setUp->AddLoadButton();
    // The load button has to be added first, as the line above does. The reply is applied to this
    // open window when the work is completed.
    setUp->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, UIMerchantShopMakeWnd::kLoadId);
    ASSERT_TRUE(CompleteAll<CMCStoreInfoBackupLoadAsyncWork>());
    const auto loads = RequestsTo("/MerchantStore/load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].FieldNames(), (std::vector<std::string>{"AID", "GID", "AuthToken", "Type", "WorldName"}));
    EXPECT_EQ(loads[0].Field("Type"), "0");

    EXPECT_EQ(setUp->GetTitleEdit()->GetText(), "Leftovers");
    ASSERT_EQ(setUp->GetItems().size(), 2u);
    EXPECT_EQ(setUp->GetItems()[0].index, 2);
    EXPECT_EQ(setUp->GetItems()[0].count, 4) << "min(4 in the cart, 10 backed up)";
    EXPECT_EQ(setUp->GetItems()[1].index, 5);
    EXPECT_EQ(setUp->GetPriceEdit(0)->GetText(), "50");
    // The price field groups thousands with a comma, so 7000 reads "7,000". It is in the second
    // row because the blade in between was skipped and left no gap.
    EXPECT_EQ(setUp->GetPriceEdit(1)->GetText(), "7,000");
    EXPECT_TRUE(backup_->m_items.empty()) << "cleared once applied";
    EXPECT_EQ(data_->GetMirrorItemCount(), 0) << "the four potions and the cloak left the mirror";

    // A copy the service does not hold (Type 4) changes nothing.
    backup_->OnLoaded(true, R"({"Type":4})");
    EXPECT_EQ(setUp->GetTitleEdit()->GetText(), "Leftovers");
    EXPECT_TRUE(backup_->m_items.empty());
}

// A completed load is read whatever the status the service answers.
TEST_F(WebFeatures, AStoreCopyAnsweredWithAnErrorStatusIsStillRead) {
    Reply("/MerchantStore/load", R"({"Type":1,"data":{"Title":"Leftovers","Item":[{"ID":501,"Count":2}]}})", 500);
    // No set-up window is open in this test, so the copy stays in the backup, where its title and
    // item can be read.
    backup_->Load(data_->m_accountId, data_->m_charId, data_->m_serverName, 0);
    ASSERT_TRUE(CompleteAll<CMCStoreInfoBackupLoadAsyncWork>());
    EXPECT_EQ(backup_->m_title, "Leftovers");
    EXPECT_EQ(backup_->m_items.size(), 1u);
}

TEST_F(WebFeatures, TheCopysItemsAreReadBoundedAndOnlyTheFirstSlotsAreLookedFor) {
    // Without a set-up window the copy stays in the backup.
    backup_->OnLoaded(true, R"({"Type":1,"data":{"Title":"T","Item":[
        {"ID":501,"Count":10,"Price":50,"RandomOptionCount":9,"RandomOptionList":[
            {"OptIndex":1},{"OptIndex":2},{"OptIndex":3},{"OptIndex":4},{"OptIndex":5},{"OptIndex":6}]},
        null, 7, {"ID":"x","Count":1e30}]}})");
    // The array has four elements: an object, a null, the number 7 and an object. The number is
    // skipped and the other three are kept, so the last object is at index 2.
    ASSERT_EQ(backup_->m_items.size(), 3u) << "objects and nulls are items; a number is not";
    const ITEM_RECORD& first = backup_->m_items[0];
    EXPECT_EQ(first.itemIdText, "501");
    EXPECT_EQ(first.count, 10);
    EXPECT_EQ(first.price, 50);
    // The copy claims nine options and lists six. The record takes five, and the sixth entry is
    // not written past its end.
    EXPECT_EQ(first.optionCount, 5) << "the record holds five";
    EXPECT_EQ(first.options[4].id, 5);
    EXPECT_EQ(backup_->m_items[2].itemIdText, "0") << "values of another type read as 0";
    EXPECT_EQ(backup_->m_items[2].count, 0);

    // Five backed-up items and two slots: only the first two are looked for.
    backup_->ClearItems();
    // With two slots, 501 and 502 are looked for. 501 is not in the mirror and is dropped; 502 is
    // found at place 7 and offered. 505 is in the mirror too, but it comes fifth, so its entry at
    // place 8 is left there and four items remain in the backup.
    for (int32_t id : {501, 502, 503, 504, 505}) backup_->m_items.push_back(StoreLine(0, id, 3, 10));
    data_->AddMirrorItem(StoreLine(7, 502, 3, 0), 0, 0);
    data_->AddMirrorItem(StoreLine(8, 505, 3, 0), 0, 0);
    backup_->ApplyToShopMake(CMCStoreInfoBackup::kBuyingShop, 2);
    ASSERT_EQ(data_->GetShopMakeItemCount(), 1);
    EXPECT_EQ(data_->GetShopMakeItemAt(0).index, 7);
    ASSERT_EQ(backup_->m_items.size(), 4u) << "the first dropped, the unvisited kept";
    EXPECT_EQ(backup_->m_items[0].itemIdText, "502");
    EXPECT_EQ(data_->GetMirrorItemCount(), 1) << "a buying store takes the whole entry";

    // A mirror entry without an inventory place is found but not offered.
    backup_->ClearItems();
    data_->ClearShopMakeList();
    backup_->m_items.push_back(StoreLine(0, 506, 3, 10));
    // Index 0 stands for no inventory place, and the shop list could not refer to such an entry.
    // It is not offered, and the backed-up item stays.
    data_->AddMirrorItem(StoreLine(0, 506, 3, 0), 0, 0);
    backup_->ApplyToShopMake(CMCStoreInfoBackup::kSellingShop, 2);
    EXPECT_EQ(data_->GetShopMakeItemCount(), 0);
    EXPECT_EQ(backup_->m_items.size(), 1u);

    // Without both ids no copy is asked for.
    backup_->Load(0, data_->m_charId, "Alpha", 0);
    backup_->Load(data_->m_accountId, 0, "Alpha", 0);
    EXPECT_EQ(Pending<CMCStoreInfoBackupLoadAsyncWork>(), 0u);
    // Nothing waiting would also be true of a work that had already finished. No work ever made
    // for the pool shows that neither call asked for one.
    EXPECT_EQ(Pool<CMCStoreInfoBackupLoadAsyncWork>()->MadeCount(), 0u);
}

// ---------------------------------------------------------------- social post upload

TEST_F(WebFeatures, APostSendsItsFiveFieldsWithThePictureAndReportsEachOutcome) {
    const std::string picture = (dir_.Path() / "ForSnsscreen000.jpg").string();
    constexpr char kPicture[] = "\xFF\xD8\xFF\xE0 picture\0bytes";
    // Built with an explicit length, since the array holds a zero byte in the middle and a plain
    // conversion would stop there. One is taken off for the terminator of the literal.
    const std::string bytes(kPicture, sizeof kPicture - 1);  // the zero inside kept
    dir_.Write("ForSnsscreen000.jpg", bytes);
    ScopedMessageTable texts;
    CTwitterDataMgr* twitter = InstanceCTwitterDataMgr();
    // The address comes from the script table installed in SetUp, so this also checks that the
    // manager read it when it was made.
    EXPECT_EQ(twitter->GetUploadUrl(), web_.Url("/sns/upload"));
    EXPECT_EQ(twitter->GetAuthUrl(), "https://127.0.0.1:9/sns/auth");

    // The service's answer is not read: a refusal text still counts as sent.
    Reply("/sns/upload", R"({"error":"refused"})");
    twitter->Send("", picture);
    ASSERT_TRUE(CompleteAll<CTwitterDataSendAsyncWork>());
    auto posts = RequestsTo("/sns/upload");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].FieldNames(), (std::vector<std::string>{"image", "tweet", "AID", "AuthToken", "submit"}));
    // Stops the test before parts[0] is read from an empty vector. The picture is the first part,
    // in line with the field order above.
    ASSERT_FALSE(posts[0].parts.empty());
    EXPECT_FALSE(posts[0].parts[0].fileName.empty()) << "the picture is a file part";
    EXPECT_EQ(posts[0].parts[0].data, bytes);
    EXPECT_EQ(posts[0].Field("tweet"), "") << "an empty text is still sent";
    EXPECT_EQ(posts[0].Field("AID"), std::to_string(kPlayerAid));
    EXPECT_EQ(posts[0].Field("AuthToken"), Token());
    EXPECT_EQ(posts[0].Field("submit"), "submit");
    EXPECT_EQ(windows_.chatLines.back(), "M3240");
    EXPECT_EQ(windows_.chatTexts.back().colour, 0xFFu);

    // A missing picture reports 3478 and sends nothing.
    twitter->Send("#Tervalon", (dir_.Path() / "ForSnsscreen001.jpg").string());
    ASSERT_TRUE(CompleteAll<CTwitterDataSendAsyncWork>());
    EXPECT_EQ(windows_.chatLines.back(), "M3478");
    EXPECT_EQ(RequestsTo("/sns/upload").size(), 1u);
    // A refusal status is still a completed transfer: the post counts as sent.
    Reply("/sns/upload", "<html>busy</html>", 503);
    twitter->Send("#Tervalon", picture);
    ASSERT_TRUE(CompleteAll<CTwitterDataSendAsyncWork>());
    EXPECT_EQ(windows_.chatLines.back(), "M3240");
    posts = RequestsTo("/sns/upload");
    // Two posts in all: the first one and this one. The attempt with no picture in between left no
    // request, so posts[1] is the post with the text.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].Field("tweet"), "#Tervalon");
}

}  // namespace
