/*
 * Builds the singletons in dependency order, points their account URLs at a local server and takes
 * them down again in exactly the reverse order. A test scripts an answer with Reply, starts a
 * request through one of the managers and then pumps results on its own thread with CompleteUntil
 * or CompleteAll while the workers run in the background. The script stands in for the client's
 * Lua side: it answers URL lookups from one table and logs hot-key calls in another, which
 * HotkeyLog reads back. SetUp has to finish before any helper is used, since the helpers go
 * through pointers it fills.
 */
#pragma once
// The real web-service objects of the client over a loopback HTTP server:
// the client data with a script state, the whisper-block and hot-key
// managers, the HTTP library, the work manager with two started workers and
// both settings managers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <lua5.1/lua.hpp>

#include "base/luabridge.h"
#include "base/nmessagemgr.h"
#include "clientdata/clientdata.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/webserviceworks.h"
#include "contents/whisper/whisperblockmgr.h"
#include "platform/messagebox.h"
#include "support/data_script.h"
#include "support/httpserver.h"

class WebServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CClientData::CreateInstance());
        data_ = InstanceCClientData();
        // The URL lookup joins table and key with a dot, so the entry
        // Urls['AccountLinkedUserDataUrl.Load'] answers the pair "AccountLinkedUserDataUrl" and
        // "Load". The hot-key functions only append a line to HotkeyCalls, which keeps their order
        // testable.
        ASSERT_EQ(testsupport::InstallDataScript(*data_, R"(
            Urls = {}
            HotkeyCalls = {}
            function GetTableStringValueForC(t, k) return Urls[t .. "." .. k] end
            function ClearUserHotKeys(path) table.insert(HotkeyCalls, "clear " .. path) end
            function SaveUserHotKeys(path) table.insert(HotkeyCalls, "save " .. path) end
            function ChangeUserHotKey(tab, index, desc, k1, k2)
                table.insert(HotkeyCalls, string.format("change %d %d %s %d %d", tab, index, desc, k1, k2))
            end
            function GetOriginalHotKeyListSize(page) return 0 end
            function HotkeyLog() return table.concat(HotkeyCalls, "|") end
        )"), "");
        // Must come before SetUrls, which runs its code on this state and writes into the Urls
        // table made by the script.
        lua_ = testsupport::DataScriptState(*data_);
        SetUrls(server_.Url("/account/load"), server_.Url("/account/save"));
        data_->m_accountId = 2000001;
        data_->m_charId = 150001;
        data_->m_serverName = "\xB7\xE7\xB8\xE0";  // "루멘"
        for (int i = 0; i < 16; ++i) data_->m_webToken[i] = static_cast<uint8_t>('A' + i);
        ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
        ASSERT_TRUE(CCURLMgr::CreateInstance());
        ASSERT_TRUE(CAccountLinkedUserDataMgr::CreateInstance());
        ASSERT_TRUE(CCharacterLinkedUserDataMgr::CreateInstance());
        ASSERT_TRUE(NMessageMgr::CreateInstance());
        ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2));
        // The workers start last, when the managers created above already exist.
        ASSERT_TRUE(InstanceCAsyncWorkMgr()->Start());
        account_ = InstanceCAccountLinkedUserDataMgr();
        character_ = InstanceCCharacterLinkedUserDataMgr();
        hotkeys_ = InstanceCUserHotkeyMgr();
        block_ = InstanceCWhisperBlockMgr();
    }

    void TearDown() override {
        // gtest runs TearDown even after a fatal failure in SetUp, so either manager may not exist
        // yet. Transfers are aborted before Stop so that a worker is not left waiting on a reply.
        if (CCURLMgr* curl = InstanceCCURLMgr()) curl->AbortTransfers();
        if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
        CAsyncWorkMgr::DestroyInstance();
        NMessageMgr::DestroyInstance();
        CCharacterLinkedUserDataMgr::DestroyInstance();
        CAccountLinkedUserDataMgr::DestroyInstance();
        CCURLMgr::DestroyInstance();
        CWhisperBlockMgr::DestroyInstance();
        CClientData::DestroyInstance();
    }

    void RunLua(const std::string& code) {
        // A failed ASSERT leaves only this helper; the caller carries on with the failure
        // recorded.
        ASSERT_EQ(luaL_dostring(lua_, code.c_str()), 0) << lua_tostring(lua_, -1);
    }
    void SetUrls(const std::string& load, const std::string& save) {
        // The URLs are pasted into single-quoted Lua strings, so they must not contain a quote or
        // a backslash.
        RunLua("Urls['AccountLinkedUserDataUrl.Load'] = '" + load + "'\nUrls['AccountLinkedUserDataUrl.Save'] = '" +
               save + "'");
    }
    std::string HotkeyLog() {
        const char* log = nullptr;
        data_->GetLuaBridge()->Call("HotkeyLog", ">s", &log);
        // Copies the text out of the script's string; a null result reads as an empty log. Entries
        // are joined with "|", as in "clear a|save a".
        return log ? log : "";
    }

    // Completes finished works until `done` holds (the workers run for real).
    bool CompleteUntil(const std::function<bool()>& done) {
        // A steady clock keeps the ten-second limit independent of changes to the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            InstanceCAsyncWorkMgr()->ProcessResponses(1000);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Completes finished works until every work of the type is back in its
    // pool: each request made so far has run and been completed.
    template <class T>
    bool CompleteAll() {
        // The cast is right only if kTypeName names the pool of T itself. With no such pool the
        // result is false at once, without waiting.
        auto* pool = static_cast<NRecycleObjectPool<T>*>(InstanceCAsyncWorkMgr()->GetPoolMgr()->FindPool(T::kTypeName));
        return pool && CompleteUntil([&] { return pool->FreeCount() == pool->MadeCount(); });
    }
    void Reply(const std::string& path, const std::string& body, int status = 200) {
        server_.SetReply(path, {status, {body}, 0, false});
    }
    // Loads the account against a scripted reply and completes the load.
    void LoadAccount(const std::string& reply) {
        // The reply is scripted first because a worker may send the request as soon as Load queues
        // it.
        Reply("/account/load", reply);
        account_->Init();
        account_->Load(data_->m_accountId, data_->m_serverName);
        ASSERT_TRUE(CompleteAll<CAccountLinkedUserDataLoadAsyncWork>());
    }

    platform::RecordingMessageBoxes boxes_;
    // As a member it exists before SetUp asks for its URLs and outlives TearDown, which stops the
    // workers that talk to it.
    testsupport::HttpLoopbackServer server_;
    // The pointers below are borrowed from the singletons and dangle once TearDown has destroyed
    // those.
    CClientData* data_ = nullptr;
    lua_State* lua_ = nullptr;
    CAccountLinkedUserDataMgr* account_ = nullptr;
    CCharacterLinkedUserDataMgr* character_ = nullptr;
    CUserHotkeyMgr* hotkeys_ = nullptr;
    CWhisperBlockMgr* block_ = nullptr;
};
