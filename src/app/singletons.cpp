/*
 * Describes the start-up of the managers as a list of steps, runs such a list, and gives the
 * teardown as two further lists. Nothing is made while a list is built; the work happens when the
 * runner calls each entry, so an entry's place in the list is its place in time. A step either
 * names the text the chain stops with or has a null text, which lets the chain go on after a
 * failure. The teardown is split so that the caller can do other shutdown work between its two
 * halves.
 */
#include "app/singletons.h"

#include "3dlib/mappropertymgr.h"
#include "clientdata/mapinfotable.h"
#include "app/soundmgr.h"
#include "base/configmgr.h"
#include "base/nmessagemgr.h"
#include "clientdata/championmonstermgr.h"
#include "clientdata/claninfomgr.h"
#include "clientdata/spritedatainfomgr.h"
#include "clientdata/towninfomgr.h"
#include "contents/entryqueue/entryqueuemgr.h"
#include "contents/guild/guildmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/quest/vessaquestmgr.h"
#include "contents/roulette/roulettemgr.h"
#include "contents/schedule/timescheduler.h"
#include "contents/signboard/signboardmgr.h"
#include "contents/sns/connectsnsmgr.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/adventureragencymgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/characterlinkeduserdatamgr.h"
#include "contents/webservice/curlmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "contents/webservice/twitterdatamgr.h"
#include "contents/whisper/whisperblockmgr.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "gamemode/cooltimermgr.h"
#include "network/packetidgenerator.h"
#include "platform/messagebox.h"
#include "ui/controls/tagmgr.h"
#include "ui/windows/uirequestjoinpartymgr.h"

namespace {

// A table load whose failure is reported in its own box; the chain goes on.
bool LoadOrReport(bool loaded, const char* text) {
    if (!loaded) platform::MessageBoxA(nullptr, text, "Error", platform::MB_OK);
    // True even after a failed load: the step counts as done once the user has closed the box, so
    // a missing table costs its data but not the start-up.
    return true;
}

}  // namespace

// Nothing is undone on a stop: managers made by earlier steps stay alive and later steps are not
// run. With steps A (succeeds), B (fails, null text), C (fails, text "C") and D, the result is
// {false, "C"} and D is never called. An empty list gives {true, "good"}.
SingletonChainResult CreateSingletons(const std::vector<SingletonStep>& steps) {
    for (const SingletonStep& step : steps) {
        // The step is called before its text is looked at, so steps without a text still do their
        // work. The text test also keeps a null pointer from being turned into the result's
        // std::string.
        if (!step.create() && step.failureText) return {false, step.failureText};
    }
    return {true, "good"};
}

// A new entry belongs after the managers it uses. Most entries only pass on what CreateInstance
// returns; the longer ones also load or initialise what they made. The map info table has a null
// text and no box here, so the chain passes over its failure without a word. The worker manager
// takes two entries, made first and started second, so each failure has its own text.
std::vector<SingletonStep> DefaultSingletonSteps() {
    return {
        {"CConfigMgr::CreateInstance()", [] { return CConfigMgr::CreateInstance(); }},
        {"CReassemblyPacketMgr::CreateInstance()", [] { return CReassemblyPacketMgr::CreateInstance(); }},
        {"CEffectMgr::CreateInstance()", [] { return CEffectMgr::CreateInstance(); }},
        {"CEffectMemoryMgr::CreateInstance()", [] { return CEffectMemoryMgr::CreateInstance(); }},
        {"CEntryQueueMgr::CreateInstance()", [] { return CEntryQueueMgr::CreateInstance(); }},
        {"CTimeScheduler::CreateInstance()", [] { return CTimeScheduler::CreateInstance(); }},
        {"CUIResourceMgr::CreateInstance()", [] { return CUIResourceMgr::CreateInstance(); }},
        {nullptr,
         [] {
             // The result of the create call is not used; the lookup below decides. A null manager
             // and a table that did not load therefore end in the same box.
             CTownInfoMgr::CreateInstance();
             CTownInfoMgr* towns = InstanceCTownInfoMgr();
             return LoadOrReport(towns && towns->Load(), "TownInfo file Init");
         }},
        {"CCooltimerMgr::CreateInstance()", [] { return CCooltimerMgr::CreateInstance(); }},
        {"CVessaQuestMgr::CreateInstance()",
         [] {
             // Init is called through the instance pointer without a null test, so a failed create
             // has to leave first. That false stops the chain with the step's text.
             if (!CVessaQuestMgr::CreateInstance()) return false;
             InstanceCVessaQuestMgr()->Init();
             return true;
         }},
        {"CClanInfoMgr::CreateInstance()", [] { return CClanInfoMgr::CreateInstance(); }},
        {nullptr,
         [] {
             // Same pattern as the town table: make, look up, load, and report a failure in a box
             // without stopping the chain.
             CChampionMonsterMgr::CreateInstance();
             CChampionMonsterMgr* champions = InstanceCChampionMonsterMgr();
             return LoadOrReport(champions && champions->Load(), "ChampionMonster file Init");
         }},
        {nullptr,
         [] {
             // As with the two tables above, except that this manager reads its data in Init,
             // whose result decides whether the box appears.
             CSpriteDataInfoMgr::CreateInstance();
             CSpriteDataInfoMgr* sprites = InstanceCSpriteDataInfoMgr();
             return LoadOrReport(sprites && sprites->Init(), "CSpriteDataInfoMgr file Init");
         }},
        {"CMapPropertyMgr::CreateInstance()", [] { return CMapPropertyMgr::CreateInstance(); }},
        {nullptr, [] { return LoadMapInfoTable(); }},
        {"CVumalSystemMgr::CreateInstance()", [] { return CVumalSystemMgr::CreateInstance(); }},
        {"CRoulletteMgr::CreateInstance()", [] { return CRoulletteMgr::CreateInstance(); }},
        {"CCURLMgr::CreateInstance()", [] { return CCURLMgr::CreateInstance(); }},
        {"CAccountLinkedUserDataMgr::CreateInstance()", [] { return CAccountLinkedUserDataMgr::CreateInstance(); }},
        {"CCharacterLinkedUserDataMgr::CreateInstance()",
         [] { return CCharacterLinkedUserDataMgr::CreateInstance(); }},
        {"CTwitterDataMgr::CreateInstance()", [] { return CTwitterDataMgr::CreateInstance(); }},
        {"NMessageMgr::CreateInstance()", [] { return NMessageMgr::CreateInstance(); }},
        {"CAsyncWorkMgr::CreateInstance()", [] { return CAsyncWorkMgr::CreateInstance(2); }},
        {"InstanceCAsyncWorkMgr()->Start()",
         [] { return InstanceCAsyncWorkMgr() && InstanceCAsyncWorkMgr()->Start(); }},
        {"CWhisperBlockMgr::CreateInstance()", [] { return CWhisperBlockMgr::CreateInstance(); }},
        {"CPlayerNameDictionary::CreateInstance()", [] { return CPlayerNameDictionary::CreateInstance(); }},
        {"CGuildMgr::CreateInstance()", [] { return CGuildMgr::CreateInstance(); }},
        {"CEmblemDataMgr::CreateInstance()", [] { return CEmblemDataMgr::CreateInstance(); }},
        {"CTagMgr::CreateInstance()", [] { return CTagMgr::CreateInstance(); }},
        {"CConnectSnsMgr::CreateInstance()", [] { return CConnectSnsMgr::CreateInstance(); }},
        {"CSignBoardMgr::CreateInstance()",
         [] {
             // Init must not run unless the create succeeded, since the pointer is used unchecked;
             // only the create can stop the chain here.
             if (!CSignBoardMgr::CreateInstance()) return false;
             InstanceCSignBoardMgr()->Init();
             return true;
         }},
        {"CAdventurerAgencyMgr::CreateInstance()", [] { return CAdventurerAgencyMgr::CreateInstance(); }},
        {"UIRequestJoinPartyMgr::CreateInstance()", [] { return UIRequestJoinPartyMgr::CreateInstance(); }},
    };
}

// These six are the reverse of their start-up order, beginning with the sign boards. The
// join-party and agency managers were made even later but are not here: they wait for the second
// list.
std::vector<SingletonDestroy> FirstSingletonDestroys() {
    return {
        {"CSignBoardMgr", CSignBoardMgr::DestroyInstance},
        {"CConnectSnsMgr", CConnectSnsMgr::DestroyInstance},
        {"CTagMgr", CTagMgr::DestroyInstance},
        {"CEmblemDataMgr", CEmblemDataMgr::DestroyInstance},
        {"CGuildMgr", CGuildMgr::DestroyInstance},
        {"CPlayerNameDictionary", CPlayerNameDictionary::DestroyInstance},
    };
}

// Mostly the start-up order backwards, continuing where the first list ends. The exceptions are
// the three linked-data managers, which go in the order they were made, and the agency and
// join-party managers, which go after the configuration. The sound manager comes last and has no
// step in the start-up chain. When a manager is added to the chain, its entry belongs here or in
// the first list, or nothing in these lists destroys it.
std::vector<SingletonDestroy> LastSingletonDestroys() {
    return {
        {"CWhisperBlockMgr", CWhisperBlockMgr::DestroyInstance},
        {"CAsyncWorkMgr", CAsyncWorkMgr::DestroyInstance},
        {"NMessageMgr", NMessageMgr::DestroyInstance},
        {"CAccountLinkedUserDataMgr", CAccountLinkedUserDataMgr::DestroyInstance},
        {"CCharacterLinkedUserDataMgr", CCharacterLinkedUserDataMgr::DestroyInstance},
        {"CTwitterDataMgr", CTwitterDataMgr::DestroyInstance},
        {"CCURLMgr", CCURLMgr::DestroyInstance},
        {"CRoulletteMgr", CRoulletteMgr::DestroyInstance},
        {"CVumalSystemMgr", CVumalSystemMgr::DestroyInstance},
        {"CMapPropertyMgr", CMapPropertyMgr::DestroyInstance},
        {"CSpriteDataInfoMgr", CSpriteDataInfoMgr::DestroyInstance},
        {"CChampionMonsterMgr", CChampionMonsterMgr::DestroyInstance},
        {"CClanInfoMgr", CClanInfoMgr::DestroyInstance},
        {"CVessaQuestMgr", CVessaQuestMgr::DestroyInstance},
        {"CCooltimerMgr", CCooltimerMgr::DestroyInstance},
        {"CTownInfoMgr", CTownInfoMgr::DestroyInstance},
        {"CUIResourceMgr", CUIResourceMgr::DestroyInstance},
        {"CTimeScheduler", CTimeScheduler::DestroyInstance},
        {"CEntryQueueMgr", CEntryQueueMgr::DestroyInstance},
        // The pools go first, in the reverse of the start-up order; the
        // effects' particles then are deleted as they are freed.
        {"CEffectMemoryMgr", CEffectMemoryMgr::DestroyInstance},
        {"CEffectMgr", CEffectMgr::DestroyInstance},
        {"CReassemblyPacketMgr", CReassemblyPacketMgr::DestroyInstance},
        {"CConfigMgr", CConfigMgr::DestroyInstance},
        {"CAdventurerAgencyMgr", CAdventurerAgencyMgr::DestroyInstance},
        {"UIRequestJoinPartyMgr", UIRequestJoinPartyMgr::DestroyInstance},
        {"CSoundMgr", CSoundMgr::DestroyInstance},
    };
}

// Runs strictly from front to back and does not look at the names. Each entry needs a callable,
// because calling an empty std::function throws and would skip the rest of the list.
void RunDestroys(const std::vector<SingletonDestroy>& destroys) {
    for (const SingletonDestroy& d : destroys) d.destroy();
}
