// The client data's resets: once per run, at start-up after the tables, at
// every start of the login mode, at a zone change and when a companion goes.
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "3dlib/mappropertymgr.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "clientdata/installpath.h"
#include "clientdata/minipartyfile.h"
#include "gamemode/gamemode.h"
#include "gamemode/minimapmarks.h"
#include "platform/clock.h"
#include "platform/folderops.h"
#include "platform/memorystatus.h"

namespace {

// ResetCharacterState compares this with the machine's physical memory in bytes. It equals about
// 155 MiB.
constexpr uint64_t kLowMemoryBytes = 163000000;
// Both companion resets write this number into their limit-like entries, so code that reads those
// entries has to expect 999999 as well as real values.
constexpr int32_t kUnsetValue = 999999;
// "잠이들었던거야": the character name until one is chosen.
constexpr const char* kPlaceholderCharName = "\xc0\xe1\xc0\xcc\xb5\xe9\xbe\xfa\xb4\xf8\xb0\xc5\xbe\xdf";
// "용병": the mercenary's name until the server names it.
constexpr const char* kMercDefaultName = "\xbf\xeb\xba\xb4";

// The further values of the companions' records, as the replay start state carries them.
constexpr size_t kHomunValueCount = 27;
// Shorter than the homunculus record, so an index that is valid in one block can lie past the end
// of the other.
constexpr size_t kMercValueCount = 22;

// Gives the record a fixed starting shape: entry 0 is -1, entry 1 is 1, entries 2 to 4 are 999999,
// entries 5 to 7 are 100 and entries 8 to 26 are 0. The name is left as it was.
void ResetHomunBlock(COMPANION_STATE& homun) {
    homun.actorId = 0;
    homun.hp = homun.maxHp = homun.sp = homun.maxSp = homun.value1 = homun.value2 = 0;
    // assign sets the length as well as the zeros, so it has to come before the indexed writes
    // below, which do no bounds check.
    homun.values.assign(kHomunValueCount, 0);
    homun.values[0] = -1;
    homun.values[1] = 1;
    for (size_t i = 2; i < 5; ++i) homun.values[i] = kUnsetValue;
    for (size_t i = 5; i < 8; ++i) homun.values[i] = 100;
}

// Works like the homunculus reset with a shorter list: just entries 2 and 3 get 999999, nothing is
// set to 100, and the default name is put back too.
void ResetMercBlock(COMPANION_STATE& merc) {
    merc.actorId = 0;
    merc.hp = merc.maxHp = merc.sp = merc.maxSp = merc.value1 = merc.value2 = 0;
    merc.values.assign(kMercValueCount, 0);
    merc.values[0] = -1;
    merc.values[1] = 1;
    merc.values[2] = merc.values[3] = kUnsetValue;
    merc.name = kMercDefaultName;
}

// Clears the status numbers alone. The actor id, the further values and the name survive, unlike
// in the two block resets above.
void ResetCompanionStatus(COMPANION_STATE& companion) {
    companion.hp = companion.maxHp = companion.sp = companion.maxSp = 0;
    companion.value1 = companion.value2 = 0;
}

}  // namespace

// Packs the date and time into one millisecond number, field by field, and subtracts the tick.
// Adding a later tick to the result therefore gives the packed time plus the milliseconds passed
// since. All steps are unsigned, so overflow wraps modulo 2^32 and the later addition wraps back
// the same way.
uint32_t CClientData::ComputeClockOffset(int64_t utcSeconds, uint32_t milliseconds, uint32_t tick) {
    const time_t seconds = static_cast<time_t>(utcSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The year is reduced to 0 to 255, for example 2024 becomes 232. With January the next line
    // then gives 232 * 12 + 1 = 2785.
    const uint32_t year = static_cast<uint32_t>(utc.tm_year + 1900) % 256u;
    uint32_t value = year * 12u + static_cast<uint32_t>(utc.tm_mon + 1);
    value = value * 31u + static_cast<uint32_t>(utc.tm_mday);
    // The hour is moved nine ahead of UTC without normalising. 23:00 gives 32, which the
    // positional sum carries into the day as 32 = 24 + 8, that is 08:00 on the following day.
    value = value * 24u + static_cast<uint32_t>(utc.tm_hour) + 9u;
    value = value * 60u + static_cast<uint32_t>(utc.tm_min);
    value = value * 60u + static_cast<uint32_t>(utc.tm_sec);
    return value * 1000u + milliseconds - tick;
}

// Goes through ClearSelectionState and the block resets, so it puts whole companion records back,
// where ResetHomunInfo and ResetMerInfo clear only their status numbers.
void CClientData::InitRunState() {
    RecordInstallPath(platform::ProgramFilePath(), g_serverType);

    m_bodyState = m_healthState = m_effectState = 0;
    m_selectedSlot = 0;
    m_mapName.clear();
    ResetHomunBlock(m_homun);
    ResetMercBlock(m_merc);
    LoadChatBanLog();
    InitPetEmotionTable();
    m_transformIds = {-1, -1, -1};
    ClearCashShopTabLists();
    for (ITEM_RECORD& attachment : m_mailAttachments) attachment.Clear();
    if (CMapPropertyMgr* properties = InstanceCMapPropertyMgr()) properties->Clear();
    ClearSelectionState();
    m_skillListWndValue1 = m_skillListWndValue2 = 0;
    m_charSlotValue = 1;
    m_petSelectValue = -1;

    // One reading of the calendar clock supplies both the whole seconds and the remaining
    // milliseconds, so the two parts can't come from different seconds.
    const int64_t utcMs = platform::CalendarTimeNowMs();
    m_clockOffset = ComputeClockOffset(utcMs / 1000, static_cast<uint32_t>(utcMs % 1000), platform::timeGetTime());
    m_runStartTick = platform::timeGetTime();
}

// Fills the character with provisional values. Hit points, spell points and the weight limit share
// one random number, so current and maximum values are equal until real ones arrive.
void CClientData::ResetCharacterState() {
    m_replayDistance = std::sqrt(50.0f);
    int32_t r = ClientRand() % 1024;
    // Clamping before the addition keeps the result within 1 to 1024: a remainder of -5 becomes 0
    // and then 1, while 1023 becomes 1024. The maximum is therefore never zero.
    if (r < 0) r = 0;
    r += 1;
    if (m_hp != r) {
        m_hp = r;
        RefreshHpSpDisplay();
    }
    if (m_maxHp != r) {
        m_maxHp = r;
        RefreshHpSpDisplay();
    }
    m_sp = m_maxSp = m_maxWeight = r;
    SetCharName(kPlaceholderCharName);

    m_baseExp = m_nextBaseExp = m_jobExp = m_nextJobExp = 0;
    m_baseLevel = m_jobLevel = m_statusPoints = m_skillPoints = m_guildSkillPoints = 0;
    m_baseStats = {};
    m_derivedValues = {};
    m_statRaiseCosts = {2, 2, 2, 2, 2, 2};
    m_statusWindowValues = {};
    m_dude = 0;
    m_weight = 0;
    m_ammoIndex = 0;
    m_moveSpeed = 0;
    m_statusValue3 = m_statusValue4 = 0;

    m_monsterSnapOn_Skill = 1;
    m_monsterSnapOn_NoSkill = 1;
    m_monsterSnap = 0;
    m_bMakeMissEffect = 1;
    m_bShowBattleFieldIcon = 1;
    m_isShowWhisperWnd = 1;
    m_isShowWhisperWnd_Friend = 1;
    m_isPlayWhisperOpenSound = 1;
    m_isSimpleSkillWnd = 0;
    m_bShowSkillDescript = 0;

    const uint64_t memory = platform::TotalPhysicalMemory();
    // The comparison is strict, so a machine with exactly the threshold amount does not count as
    // low on memory.
    m_lowMemory = memory < kLowMemoryBytes ? 1 : 0;

    for (auto& record : m_charSelectRecords) record = {0, std::string()};
    m_charSelectValue = 0;
}

// Empties the lists through their own clear methods where they have one, because clearing can
// involve more than dropping the entries, as with the party. Inventory and equipment are not
// touched here; ClearInventoryAndEquipment does that.
void CClientData::ClearLoginLists() {
    ClearNpcShopLists();
    ClearExchangeOffer();
    ClearPartnerExchangeOffer();
    ClearStorageItems();
    m_skillBundle.ClearSkills();
    m_friends.clear();
    // Members wearing the party marker lose it (message 109 with 160) first.
    ClearPartyMembers();
    ClearMailAttachItems();
}

void CClientData::ClearInventoryAndEquipment() {
    m_inventory.clear();
    m_pingSamples.clear();
    // Equipment records are cleared one by one, so the container keeps its size and its slot
    // indices stay valid, whereas the inventory becomes empty.
    for (ITEM_RECORD& record : m_equipment) record.Clear();
}

void CClientData::ResetHomunInfo() {
    ResetCompanionStatus(m_homun);
}
void CClientData::ResetMerInfo() {
    ResetCompanionStatus(m_merc);
}

void CClientData::ClearSelectionState() {
    // The player store search as a whole: the rows and the flags of the last
    // page, the window-made and confirm flags, the found shop's cell and the
    // shop last chosen. The rows live with the game mode while it runs.
    if (CModeMgr* modes = InstanceCModeMgr())
        if (CGameMode* game = modes->GetGameMode()) game->m_storeSearchResults = {};
    // These resets stand outside the game mode check, so they also happen when no game mode is
    // running.
    g_miniMapOverlay.storeSearchX = -1;
    g_miniMapOverlay.storeSearchY = -1;
    m_storeSearchFlag = 0;
    m_storeSearchConfirmFlag = 0;
    m_storeSearchSelectedAccount = -1;
}

// The character name selects the file, so the real name must be set before this call; after
// ResetCharacterState it is still the placeholder. Entries are appended to those already in
// m_miniPartySlots.
void CClientData::LoadMiniPartyInfo() {
    for (const MiniPartyFileEntry& entry : ReadMiniPartyFile(GetCharName()))
        m_miniPartySlots.push_back({1, entry.key, entry.slot});
}
