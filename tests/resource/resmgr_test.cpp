/*
 * Drives CResMgr with small resource classes whose loads, deletes, teardown and animation steps
 * the tests can count or hold. SetUp builds a new manager in a temporary working directory for
 * each fixture test, registers four types by extension and folder and zeroes the counters. The
 * tests cover names and aliases, failure reports, unloading and, with threads held at a LoadGate,
 * that a cache hit does not wait for a load, a teardown or the manager's lock. The gate pointers
 * are globals aimed at gates on a test's stack, so a test sets one before the work it is to hold
 * and clears it after that work ends.
 */
#include "resource/resmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/file.h"
#include "base/filemgr.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/sprres.h"
#include "resource/res.h"
#include "resource/resourcetypes.h"
#include "support/temp_dir.h"

namespace {

// A resource that keeps the bytes of its file; counts loads process-wide.
std::atomic<int> g_loads{0};
// Shows when a text resource is really destroyed, which the cache count cannot tell for one that
// is still held.
std::atomic<int> g_deletes{0};

class CTextRes : public CResOf<CTextRes> {
public:
    ~CTextRes() override { ++g_deletes; }
    bool Load(const char* path) override {
        ++g_loads;
        CFile f;
        if (!f.Open(path, CFile::MODE_READ)) return false;
        text.assign(reinterpret_cast<const char*>(f.GetBuffer()), f.GetSize());
        return true;
    }
    std::string text;
};

// Loads its companion ("<name>.spr" -> "<name>.txt") through the manager, as
// the action reader does with its sprite.
class CPairRes : public CResOf<CPairRes> {
public:
    bool Load(const char* path) override {
        std::string p(path);
        // Drops the folder, so that the manager adds the companion type's own. With no backslash
        // rfind gives npos, npos + 1 wraps to 0 and the whole name is kept: "hero.pair" becomes
        // "hero.txt".
        p = p.substr(p.rfind('\\') + 1);
        p.replace(p.rfind('.'), std::string::npos, ".txt");
        // Calls back into the manager from within its own Get, on the same thread. A missing
        // companion makes this load fail as well.
        companion = InstanceCResMgr()->Get(p.c_str());
        return companion != nullptr;
    }
    // Not counted with AddRef, so it is valid only while the manager keeps the companion cached.
    CRes* companion = nullptr;
};

class CAnimRes : public CResOf<CAnimRes> {
public:
    bool Load(const char* path) override { return true; }
    bool IsAnimated() override { return true; }
    void UpdateAnimation() override { ++frames; }
    int frames = 0;
};

// A load that holds until the test opens the gate, so that a test can act
// while a load is in progress.
struct LoadGate {
    std::promise<void> started;
    std::promise<void> open;
    // Built from open, so it must be declared after it. It is a shared_future because several
    // threads may wait on one gate.
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<int> loads{0};
};
// Must point at a live gate before a name of the gated type is asked for, as Load uses it
// unchecked.
LoadGate* g_gate = nullptr;

class CGatedRes : public CResOf<CGatedRes> {
public:
    bool Load(const char*) override {
        // Only the first load reports its start: a promise takes one value, and a second set_value
        // would throw before the test could see the extra load in the count.
        if (g_gate->loads++ == 0) g_gate->started.set_value();
        g_gate->opened.wait();
        return true;
    }
};

// A resource whose teardown holds until the test opens the gate.
LoadGate* g_freeGate = nullptr;

class CSlowFreeRes : public CResOf<CSlowFreeRes> {
public:
    bool Load(const char*) override { return true; }
    void Reset() override {
        // Null in tests without a gate, which lets the teardown pass at once. With one set, a
        // single Reset may come per gate, since started takes one value.
        if (!g_freeGate) return;
        g_freeGate->started.set_value();
        g_freeGate->opened.wait();
    }
};

// A resource made without a file; counts loads process-wide.
class CPlainRes : public CResOf<CPlainRes> {
public:
    bool Load(const char*) override {
        ++g_loads;
        return true;
    }
};

// An animated resource whose frame step holds until the test opens the
// gate: the manager runs the steps under its lock.
LoadGate* g_animationGate = nullptr;

class CGatedAnimRes : public CResOf<CGatedAnimRes> {
public:
    bool Load(const char*) override { return true; }
    bool IsAnimated() override { return true; }
    void UpdateAnimation() override {
        if (!g_animationGate) return;
        g_animationGate->started.set_value();
        g_animationGate->opened.wait();
    }
};

class ResMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Path cache, packs and manager outlive a single test, so what an earlier one left must go
        // before the new manager is built.
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        CResMgr::DestroyInstance();
        ASSERT_TRUE(CResMgr::CreateInstance());
        mgr = InstanceCResMgr();
        mgr->RegisterType("txt", "text\\", std::make_unique<CTextRes>());
        mgr->RegisterType("pair", "", std::make_unique<CPairRes>());
        mgr->RegisterType("anim", "", std::make_unique<CAnimRes>());
        mgr->RegisterType("ebm", "..\\_tmpEmblem\\", std::make_unique<CTextRes>());
        // Zeroed last, as destroying a manager left by another test can delete text resources and
        // raise g_deletes.
        g_loads = 0;
        g_deletes = 0;
    }
    void TearDown() override {
        // Runs while the fixture's members are still alive, so the resources go before the
        // directory and the clock.
        CResMgr::DestroyInstance();
        platform::ClearPathCache();
    }
    TempDir dir;
    // Built from dir, so it must stand after it; members are destroyed in reverse order.
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedFakeClock clock{100000};
    platform::RecordingMessageBoxes boxes;
    CResMgr* mgr = nullptr;
};

}  // namespace

TEST_F(ResMgrTest, CaseInsensitiveHitsAndFolderOnce) {
    dir.Write("data/text/shadow.txt", "dark");
    CRes* a = mgr->Get("SHADOW.TXT");
    ASSERT_NE(a, nullptr);
    // A name is lowered and given its type's folder before the lookup, so the spellings below
    // share one key and one load.
    EXPECT_STREQ(a->GetName(), "text\\shadow.txt");
    EXPECT_EQ(mgr->Get("shadow.txt"), a);
    EXPECT_EQ(mgr->Get("text\\Shadow.txt"), a);  // the folder is not put in front twice
    EXPECT_EQ(mgr->GetFromString("Text\\shadow.TXT"), a);
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(static_cast<CTextRes*>(a)->text, "dark");
    EXPECT_EQ(mgr->GetFromString(""), nullptr);
    // The cast picks the pointer overload, since Get also takes strings.
    EXPECT_EQ(mgr->Get(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(ResMgrTest, UnknownExtensionsAreSilent) {
    EXPECT_EQ(mgr->Get("noextension"), nullptr);
    EXPECT_EQ(mgr->Get("file.xyz"), nullptr);
    EXPECT_FALSE(mgr->IsExist("file.xyz"));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(g_loads, 0);
}

TEST_F(ResMgrTest, FailureReportedOncePerPathButLoadRetried) {
    std::vector<std::string> chat;
    mgr->Reporter().SetChatLineSink([&](const std::string& t, uint32_t color) {
        EXPECT_EQ(color, 0xFFu);
        chat.push_back(t);
    });
    EXPECT_EQ(mgr->Get("Missing.txt"), nullptr);
    EXPECT_EQ(mgr->Get("Missing.txt"), nullptr);
    // A failure is not cached: both calls ran the loader, and only the report was held back the
    // second time.
    EXPECT_EQ(g_loads, 2);
    ASSERT_EQ(boxes.Count(), 1u);
    // The box gives the request as it was made and then the path it became; the chat gets the same
    // three lines one by one.
    EXPECT_EQ(boxes.Boxes()[0].text, "Resource File Loading fail\nMissing.txt\ntext\\missing.txt");
    EXPECT_EQ(chat, (std::vector<std::string>{"Resource File Loading fail", "Missing.txt", "text\\missing.txt"}));
    // Emblems are never boxed, but are kept among the failed paths.
    EXPECT_EQ(mgr->Get("1234.ebm"), nullptr);
    EXPECT_EQ(boxes.Count(), 1u);
    const std::vector<std::string> failed = mgr->Reporter().Reported();
    EXPECT_EQ(failed.size(), 2u);
    EXPECT_NE(std::find(failed.begin(), failed.end(), "text\\missing.txt"), failed.end());
}

// A file that stays missing is asked for every frame (the cursor): the
// loader's own box comes once with the manager's, not again on every retry.
TEST_F(ResMgrTest, LoaderBoxesOncePerMissingPath) {
    mgr->RegisterType("act", "sprite\\", std::make_unique<CActRes>());
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(mgr->Get("cursors.act"), nullptr);
    // Five failed loads give two boxes: the loader's own, then the manager's.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot find File : sprite\\cursors.act");
    EXPECT_EQ(boxes.Boxes()[1].text, "Resource File Loading fail\ncursors.act\nsprite\\cursors.act");
    // Another missing path of the same cause goes to the log and the chat.
    EXPECT_EQ(mgr->Get("other.act"), nullptr);
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_TRUE(mgr->Reporter().HasReported("sprite\\other.act"));
    EXPECT_EQ(mgr->Get("cursors.act"), nullptr);
    EXPECT_EQ(boxes.Count(), 2u);
}

// Many files failing at once (every sprite of a look out of range, a folder
// of cut pictures) open one box a cause, not one for each file: the first
// failure of each cause shows its loader's boxes and the manager's, every
// later one goes to the log, and each still gets its chat lines.
TEST_F(ResMgrTest, ManyFailedFilesOpenTheirBoxesOnceACause) {
    mgr->RegisterType("act", "sprite\\", std::make_unique<CActRes>());
    mgr->RegisterType("spr", "sprite\\", std::make_unique<CSprRes>());
    mgr->RegisterType("bmp", "texture\\", std::make_unique<CBitmapRes>());
    size_t chatLines = 0;
    mgr->Reporter().SetChatLineSink([&](const std::string&, uint32_t) { ++chatLines; });
    const struct {
        const char* stem;       // three files: stem0 .. stem2
        const char* extension;
        const char* folder;     // where the file is written; null leaves it missing
        const char* bytes;
        std::vector<std::string> firstBoxes;  // the first file's boxes, "%s" its path
    } cases[] = {
        {"body", ".act", nullptr, "", {"Cannot find File : %s", "Resource File Loading fail\n%n\n%s"}},
        {"head", ".spr", nullptr, "", {"Spr :: Cannot find File : %s", "Resource File Loading fail\n%n\n%s"}},
        {"robe", ".spr", "sprite", "XX\1\2", {"Illegal File Format", "%s", "Resource File Loading fail\n%n\n%s"}},
        {"cut", ".bmp", "texture", "BM\x10", {"Resource File Loading fail\n%n\n%s"}},
    };
    // Fills in the templates: %n is the name asked for and %s the path in the type's folder, each
    // replaced once.
    auto expand = [](std::string text, const std::string& name, const std::string& path) {
        if (const size_t at = text.find("%n"); at != std::string::npos) text.replace(at, 2, name);
        if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
        return text;
    };
    // Only file 0 of a case adds boxes, in the order of the requests further down: 2 + 2 + 3 + 1 =
    // 8.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            const std::string name = c.stem + std::to_string(i) + c.extension;
            if (c.folder) dir.Write(std::string("data/") + c.folder + "/" + name, c.bytes);
        }
        const std::string name = std::string(c.stem) + "0" + c.extension;
        const std::string path = std::string(c.extension == std::string(".bmp") ? "texture\\" : "sprite\\") + name;
        for (const std::string& box : c.firstBoxes) expected.push_back(expand(box, name, path));
    }
    platform::ClearPathCache();
    testing::internal::CaptureStderr();
    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(mgr->Get((c.stem + std::to_string(i) + c.extension).c_str()), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    std::vector<std::string> shown;
    for (const auto& box : boxes.Boxes()) shown.push_back(box.text);
    EXPECT_EQ(shown, expected);
    // Three chat lines a failure, for 3 files in 4 cases, make 36; the loaders' own boxes add
    // none.
    EXPECT_EQ(chatLines, 3u * 3u * std::size(cases));
    for (const auto& c : cases) {
        // Starts at 1, as file 0 was shown in boxes and this checks the failures that were not.
        for (int i = 1; i < 3; ++i) {
            const std::string name = c.stem + std::to_string(i) + c.extension;
            EXPECT_NE(log.find("Resource File Loading fail\n" + name + "\n"), std::string::npos) << name;
        }
    }
}

TEST_F(ResMgrTest, EmblemFolderLiesBesideTheDataFolder) {
    dir.Write("_tmpEmblem/77.ebm", "emblem");
    // The type's folder begins with "..\", so the path climbs out of data by one step and then
    // enters the emblem folder.
    CRes* r = mgr->Get("77.ebm");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->GetName(), "..\\_tmpemblem\\77.ebm");
    // A request that already holds the registered folder is found too, although the next test has
    // other names with ".." refused.
    EXPECT_EQ(mgr->Get("..\\_tmpEmblem\\77.ebm"), r);
}

TEST_F(ResMgrTest, NamesLeavingTheDataFolderAreRefused) {
    // Behind its folder the first name becomes "text\..\..\secret.txt", which is this file above
    // data. The second takes a detour through x, and the last two are rooted paths.
    dir.Write("secret.txt", "x");
    dir.Write("data/text/ok.txt", "x");
    for (const char* bad : {"..\\..\\secret.txt", "x\\..\\..\\..\\secret.txt", "c:\\secret.txt", "\\secret.txt"}) {
        EXPECT_EQ(mgr->Get(bad), nullptr) << bad;
        EXPECT_FALSE(mgr->IsExist(bad)) << bad;
    }
    EXPECT_EQ(g_loads, 0);
    EXPECT_TRUE(mgr->IsExist("OK.txt"));
}

TEST_F(ResMgrTest, AliasTableAndAtRule) {
    dir.Write("data/text/other.txt", "other");
    dir.Write("data/text/item@x.txt", "item");
    dir.Write("data/ResNameTable.txt",
              "// comment line\r\n"
              "shadow.txt#other.txt#\n"
              "abcdefg@h.txt#\n"   // the key's line ends before its value
              "Other.TXT#\n"
              "Shadow.txt#nothing.txt#\n"   // capital key: never matches
              "shadow.txt#second.txt#\n");  // a repeated key: the first pair stays
    mgr->LoadNameTable();
    CRes* r = mgr->Get("SHADOW.TXT");
    // Get lowers the name to "shadow.txt" before the alias lookup. The first of the two pairs with
    // that key counts, so other.txt is loaded and gives the resource its name.
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->GetName(), "text\\other.txt");
    EXPECT_EQ(mgr->ResolveAlias("shadow.txt"), "other.txt");
    // "@" at position 7: positions 3 to 5 are cut for the second key "abcg@h.txt".
    EXPECT_EQ(mgr->ResolveAlias("abcdefg@h.txt"), "Other.TXT");
    EXPECT_EQ(mgr->ResolveAlias("abcXYZg@h.txt"), "abcXYZg@h.txt");
    mgr->SetAlias("abcg@h.txt", "short.txt");
    EXPECT_EQ(mgr->ResolveAlias("abcXYZg@h.txt"), "short.txt");
    EXPECT_EQ(mgr->ResolveAlias("ab@c.txt"), "ab@c.txt");  // "@" before position 4
    // ResolveAlias compares the key as written, so the capital key matches here; Get cannot reach
    // it, since it lowers names first.
    EXPECT_EQ(mgr->ResolveAlias("Shadow.txt"), "nothing.txt");
}

TEST_F(ResMgrTest, AliasMapName) {
    mgr->SetAlias("prt_fild01.gat", "prt_fild99.gat");
    mgr->SetAlias("odd.gat", "plain");
    // The map name is looked up with ".gat" added and loses the ending afterwards; an alias with
    // no dot, "plain", comes back whole.
    EXPECT_EQ(mgr->GetAliasMapName("prt_fild01"), "prt_fild99");
    EXPECT_EQ(mgr->GetAliasMapName("other"), "other");
    EXPECT_EQ(mgr->GetAliasMapName("odd"), "plain");
}

TEST_F(ResMgrTest, IdleUnloadingAtFifteenSeconds) {
    dir.Write("data/text/a.txt", "a");
    dir.Write("data/text/b.txt", "b");
    CRes* a = mgr->Get("a.txt");
    CRes* b = mgr->Get("b.txt");
    ASSERT_TRUE(a && b);
    b->AddRef();
    const int txt = mgr->GetTypeIndex("txt");
    // At 14999 ms both stay and at 15001 ms the unheld one goes; 15000 itself is not tested.
    clock.Advance(14999);
    mgr->UnloadUnused();
    EXPECT_EQ(mgr->GetCachedCount(txt), 2u);
    clock.Advance(2);
    mgr->UnloadUnused();
    EXPECT_EQ(mgr->GetCachedCount(txt), 1u);  // b is held however old
    EXPECT_EQ(mgr->Get("b.txt"), b);
    b->Release();
    mgr->UnloadType("xyz");  // unregistered: nothing
    EXPECT_EQ(mgr->GetCachedCount(txt), 1u);
    mgr->UnloadType("txt");
    EXPECT_EQ(mgr->GetCachedCount(txt), 0u);
}

TEST_F(ResMgrTest, UnloadKeepsAHeldResourceAliveUntilReleased) {
    dir.Write("data/text/a.txt", "alive");
    auto* a = static_cast<CTextRes*>(mgr->Get("a.txt"));
    ASSERT_NE(a, nullptr);
    a->AddRef();
    // Takes the resource out of the cache at once but leaves the object to its holder, so the next
    // Get loads a second copy while a lives on.
    mgr->Unload(a);
    const int txt = mgr->GetTypeIndex("txt");
    EXPECT_EQ(mgr->GetCachedCount(txt), 0u);
    EXPECT_EQ(g_deletes, 0);
    EXPECT_EQ(a->text, "alive");  // the holder still reads it
    CRes* fresh = mgr->Get("a.txt");
    EXPECT_NE(fresh, nullptr);
    // Gives up the last hold: this deletes a, and the pointer must not be used after it.
    EXPECT_EQ(a->Release(), 0);
    EXPECT_EQ(g_deletes, 1);
    mgr->Unload(fresh);  // unheld: gone at once
    EXPECT_EQ(g_deletes, 2);
}

TEST_F(ResMgrTest, UnreferencedAndAnimated) {
    CRes* anim = mgr->Get("x.anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(mgr->GetAnimatedCount(), 1u);
    mgr->UpdateAnimations();
    mgr->UpdateAnimations();
    EXPECT_EQ(static_cast<CAnimRes*>(anim)->frames, 2);
    // Frees anim, as nobody holds it, and has to take it off the animated list too, or the next
    // UpdateAnimations would call a deleted object.
    mgr->UnloadUnreferenced();
    EXPECT_EQ(mgr->GetAnimatedCount(), 0u);
    EXPECT_EQ(mgr->GetCachedCount(mgr->GetTypeIndex("anim")), 0u);
}

TEST_F(ResMgrTest, CompanionLoadOnTheSameThread) {
    dir.Write("data/text/hero.txt", "companion");
    // The pair's Load calls Get while this Get is still running; a plain mutex held across the
    // load would block the thread on itself.
    CRes* pair = mgr->Get("hero.pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(static_cast<CPairRes*>(pair)->companion, mgr->Get("hero.txt"));
}

TEST_F(ResMgrTest, TwoThreadsLoadOneNameOnce) {
    dir.Write("data/text/shared.txt", "s");
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own slot and the vector never moves. The
    // joins come before the slots are read.
    std::vector<CRes*> got(4, nullptr);
    for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { got[i] = mgr->Get("shared.txt"); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_loads, 1);
    for (CRes* r : got) EXPECT_EQ(r, got[0]);
}

TEST_F(ResMgrTest, HitsDoNotWaitForALoadAndTheLoadHappensOnce) {
    dir.Write("data/text/cursor.txt", "c");
    LoadGate gate;
    g_gate = &gate;
    mgr->RegisterType("gate", "", std::make_unique<CGatedRes>());
    CRes* cursor = mgr->Get("cursor.txt");
    ASSERT_NE(cursor, nullptr);
    // A future from std::async waits in its destructor, so nothing may leave the test before the
    // gate opens, or it would hang.
    std::future<CRes*> first = std::async(std::launch::async, [&] { return mgr->Get("model.gate"); });
    gate.started.get_future().wait();
    // Another spelling of the same name, so it must share the first request's load instead of
    // starting its own.
    std::future<CRes*> second = std::async(std::launch::async, [&] { return mgr->Get("MODEL.gate"); });
    // The cached name answers while the load runs; were it to wait, the
    // gate is opened after a while and the test fails instead of hanging.
    std::future<CRes*> hit = std::async(std::launch::async, [&] { return mgr->Get("cursor.txt"); });
    const bool answered = hit.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(answered) << "a cache hit waited for another name's load";
    gate.open.set_value();
    EXPECT_EQ(hit.get(), cursor);
    CRes* a = first.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(second.get(), a);
    EXPECT_EQ(gate.loads.load(), 1);
    g_gate = nullptr;
}

TEST_F(ResMgrTest, HitsDoNotWaitWhileAnUnloadFreesAResource) {
    dir.Write("data/text/cursor.txt", "c");
    mgr->RegisterType("slow", "", std::make_unique<CSlowFreeRes>());
    CRes* cursor = mgr->Get("cursor.txt");
    ASSERT_NE(cursor, nullptr);
    cursor->AddRef();  // kept through the unloads of everything unheld
    // Each entry frees the same resource through another call; the last two ignore the pointer
    // passed in.
    const std::pair<const char*, std::function<void(CRes*)>> unloads[] = {
        {"Unload", [&](CRes* res) { mgr->Unload(res); }},
        {"UnloadType", [&](CRes*) { mgr->UnloadType("slow"); }},
        {"UnloadUnreferenced", [&](CRes*) { mgr->UnloadUnreferenced(); }},
    };
    for (const auto& [name, unload] : unloads) {
        SCOPED_TRACE(name);
        CRes* slow = mgr->Get("big.slow");
        ASSERT_NE(slow, nullptr);
        LoadGate gate;
        // Set after the Get and before the unload, so that just this teardown stops at the gate.
        g_freeGate = &gate;
        // The init-capture gives the lambda an ordinary reference, as capturing a structured
        // binding directly is not allowed before C++20.
        std::future<void> freeing = std::async(std::launch::async, [&unload = unload, slow] { unload(slow); });
        gate.started.get_future().wait();
        // Were the hit to wait for the teardown, the gate opens after a
        // while and the test fails instead of hanging.
        std::future<CRes*> hit = std::async(std::launch::async, [&] { return mgr->Get("cursor.txt"); });
        const bool answered = hit.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        EXPECT_TRUE(answered) << "a cache hit waited for a resource being freed";
        gate.open.set_value();
        // The teardown must be over before the pointer is cleared and gate goes out of scope,
        // because Reset uses both.
        freeing.get();
        g_freeGate = nullptr;
        EXPECT_EQ(hit.get(), cursor);
        EXPECT_EQ(mgr->GetCachedCount(mgr->GetTypeIndex("slow")), 0u);
    }
    cursor->Release();
}

TEST_F(ResMgrTest, HitsDoNotWaitWhileTheManagerIsBusyElsewhere) {
    dir.Write("data/text/cursor.txt", "c");
    mgr->RegisterType("ganim", "", std::make_unique<CGatedAnimRes>());
    CRes* cursor = mgr->Get("cursor.txt");
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(mgr->Get("water.ganim"), nullptr);
    LoadGate gate;
    // Installed after water.ganim is loaded. UpdateAnimations then stops inside its step and keeps
    // the manager's lock until the gate opens.
    g_animationGate = &gate;
    std::future<void> stepping = std::async(std::launch::async, [&] { mgr->UpdateAnimations(); });
    gate.started.get_future().wait();
    // Were the hit to wait for the manager's own lock, the gate opens after
    // a while and the test fails instead of hanging.
    std::future<CRes*> hit = std::async(std::launch::async, [&] { return mgr->Get("CURSOR.txt"); });
    const bool answered = hit.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(answered) << "a cache hit waited for the manager's lock";
    gate.open.set_value();
    stepping.get();
    g_animationGate = nullptr;
    EXPECT_EQ(hit.get(), cursor);
}

TEST_F(ResMgrTest, AGrowingIndexKeepsEveryNameAndUnloadsLeaveTheRest) {
    mgr->RegisterType("plain", "", std::make_unique<CPlainRes>());
    const int plain = mgr->GetTypeIndex("plain");
    constexpr int kNames = 1500;  // several times what an index holds at first
    const auto name = [](int i) { return "monster" + std::to_string(i) + ".plain"; };
    std::vector<CRes*> loaded;
    for (int i = 0; i < kNames; ++i) loaded.push_back(mgr->Get(name(i)));
    EXPECT_EQ(g_loads, kNames);
    for (int i = 0; i < kNames; ++i) ASSERT_EQ(mgr->Get(name(i)), loaded[static_cast<size_t>(i)]) << i;
    // Even numbers go, 750 of 1500. Their entries in loaded now dangle, so the next loop reads the
    // odd ones only.
    for (int i = 0; i < kNames; i += 2) mgr->Unload(loaded[static_cast<size_t>(i)]);
    EXPECT_EQ(mgr->GetCachedCount(plain), static_cast<size_t>(kNames / 2));
    EXPECT_EQ(g_loads, kNames);
    for (int i = 1; i < kNames; i += 2) ASSERT_EQ(mgr->Get(name(i)), loaded[static_cast<size_t>(i)]) << i;
    // Still 1500: the odd names were hits, and no lookup broke off at a removed entry.
    EXPECT_EQ(g_loads, kNames);
    EXPECT_NE(mgr->Get(name(0)), nullptr);  // loaded again
    EXPECT_EQ(g_loads, kNames + 1);
}

TEST_F(ResMgrTest, HitsStayRightWhileAnotherThreadLoadsAndUnloadsManyNames) {
    dir.Write("data/text/cursor.txt", "c");
    mgr->RegisterType("plain", "", std::make_unique<CPlainRes>());
    CRes* cursor = mgr->Get("cursor.txt");
    ASSERT_NE(cursor, nullptr);
    cursor->AddRef();  // kept through the loader's unloads of everything unheld
    std::atomic<bool> stop{false};
    // Enough names for the index to grow while hits go on.
    std::thread loader([&] {
        // stop is looked at only between rounds, so a round once begun unloads its 600 names and
        // the cached count ends at 0.
        for (int round = 0; round < 4 && !stop.load(); ++round) {
            std::vector<CRes*> batch;
            for (int i = 0; i < 600; ++i) batch.push_back(mgr->Get("rock" + std::to_string(i) + ".plain"));
            for (CRes* res : batch) mgr->Unload(res);
            mgr->UnloadUnreferenced();
        }
    });
    int wrong = 0;
    for (int i = 0; i < 20000; ++i)
        if (mgr->Get("cursor.txt") != cursor) ++wrong;
    stop.store(true);
    loader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(mgr->GetCachedCount(mgr->GetTypeIndex("plain")), 0u);
    cursor->Release();
}

TEST_F(ResMgrTest, ReadingTheNameTableAgainReplacesItsAliases) {
    dir.Write("data/ResNameTable.txt", "shadow.txt#other.txt#\n");
    mgr->LoadNameTable();
    EXPECT_EQ(mgr->ResolveAlias("shadow.txt"), "other.txt");
    dir.Write("data/ResNameTable.txt", "light.txt#other.txt#\n");
    mgr->LoadNameTable();
    // Keys of the first reading are gone, so the name resolves to itself; the second reading did
    // not add to the old table.
    EXPECT_EQ(mgr->ResolveAlias("shadow.txt"), "shadow.txt");
    EXPECT_EQ(mgr->ResolveAlias("light.txt"), "other.txt");
}

// A type's number is its place in the registration order, counted from 0, so inserting a type
// shifts those after it: 17 is "spr" and 19 is "rsw". The test runs without the fixture and
// therefore creates and destroys the manager itself.
TEST(ResourceTypes, TwentyTypesInFixedOrder) {
    CResMgr::DestroyInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes();
    CResMgr* mgr = InstanceCResMgr();
    const char* order[] = {"act", "rma", "gat", "tga", "jpg", "png", "bmp", "gif", "ebm", "str",
                           "gnd", "imf", "rsx", "gr2", "rsm", "rsm2", "pal", "spr", "wav", "rsw"};
    ASSERT_EQ(mgr->GetTypeCount(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mgr->GetTypeIndex(order[i]), i) << order[i];
    EXPECT_EQ(mgr->GetFolder(17), "sprite\\");
    EXPECT_EQ(mgr->GetFolder(19), "");
    CResMgr::DestroyInstance();
}
