/*
 * Keeps ongoing and recommended quests in two containers keyed by quest id, fills them from Lua
 * scripts and a binary block, and turns them back into that block, into saved Lua lists and into
 * display text. Control runs both ways: methods here call script functions, and the C functions
 * registered with Lua write into the same containers through the singleton. Init registers those
 * functions before it loads the scripts. The block's reader, writer and size calculation share one
 * layout, so a change to one must be carried into the other two.
 */
#include "contents/quest/vessaquestmgr.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstring>

#include "base/bytereader.h"
#include "base/file.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/folderops.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kQuestBasicInfoWindow = 0;
constexpr int32_t kQuestReloadMsg = 23;
constexpr int32_t kQuestShortWidth = 250, kQuestShortFontHeight = 12;
constexpr const char* kQuestDataScript = "Lua Files\\DataInfo\\QuestInfo_f";
// The player's saved choices and the fixed system lists: plain tables of ids,
// run as data, out of reach of files and programs.
constexpr const char* kQuestSavedScripts[] = {"savedata\\OngoingSimpleViewList", "savedata\\RecommendedActiveList",
                                         "system\\OngoingQuestInfoList_Pelmor",
                                         "system\\RecommendedQuestInfoList_Pelmor"};

CLuaBridge* QuestScripts() {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// A script call only when the script defines the function: a missing quest
// script leaves the lists empty without an error box.
template <typename... A>
bool CallQuestScript(const char* function, const char* signature, const A&... args) {
    // The answer is false without a bridge, without the function and when the call fails, so a
    // caller cannot tell these cases apart.
    CLuaBridge* bridge = QuestScripts();
    return bridge && bridge->HasFunction(function) && bridge->Call(function, signature, args...);
}

// The script's texts carry the escapes \r, \n and \" as two characters each.
std::string QuestUnescape(const char* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        // A backslash before any other character, or at the very end, is copied as it stands: the
        // two characters \t stay two, while \n becomes one line feed.
        if (text[i] == '\\' && i + 1 < length) {
            const char next = text[i + 1];
            if (next == 'r' || next == 'n' || next == '"') {
                out += next == 'r' ? '\r' : next == 'n' ? '\n' : '"';
                // Steps over the second character of the escape, which the loop would otherwise
                // copy as text too.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The arguments of the quest C functions are read by position: a number
// that is not one reads as 0; a call whose texts are not texts does nothing.
bool QuestTextArgs(lua_State* L, std::initializer_list<int> at) {
    // The type must be exactly string. lua_tolstring would also convert a number, so a number
    // given as text is refused here and not later.
    return std::all_of(at.begin(), at.end(), [L](int i) { return lua_type(L, i) == LUA_TSTRING; });
}
// Negative and oversized numbers are clamped: converting them unclamped is
// undefined.
uint32_t QuestU32Arg(lua_State* L, int at) {
    const double value = lua_tonumber(L, at);
    // Written as a negated comparison so that NaN, for which every ordering test is false, gives 0
    // just as negative numbers do.
    if (!(value >= 0)) return 0;
    // The upper bound is tested before the cast: 4294967295 and above give 0xFFFFFFFF, while 7.9
    // is cut to 7.
    return value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}
std::string QuestTextArg(lua_State* L, int at) {
    size_t length = 0;
    // The length comes from Lua, so a text with zero bytes inside arrives whole. A value that is
    // neither text nor number gives null and so an empty string.
    const char* text = lua_tolstring(L, at, &length);
    return text ? std::string(text, length) : std::string();
}

int AddOngoingDescription(lua_State* L) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests || !QuestTextArgs(L, {2})) return 0;
    const std::string text = QuestTextArg(L, 2);
    const uint32_t id = QuestU32Arg(L, 1);
    // ListedOngoingQuest creates a missing record, so a line for an id not listed yet adds a quest
    // with default fields instead of being lost.
    quests->ListedOngoingQuest(id).descriptionLines.push_back(QuestUnescape(text.data(), text.size()));
    return 0;
}

int AddOngoingRewardInfo(lua_State* L) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return 0;
    const uint32_t id = QuestU32Arg(L, 1);
    quests->ListedOngoingQuest(id).rewards.push_back({QuestU32Arg(L, 2), QuestU32Arg(L, 3)});
    return 0;
}

int InsertRecommededQuestInfo(lua_State* L) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    // All six texts are checked before anything is built, so one wrong argument leaves the stored
    // quests unchanged.
    if (!quests || !QuestTextArgs(L, {2, 3, 4, 5, 6, 7})) return 0;
    CRecommendedQuestInfo quest;
    quest.title = QuestTextArg(L, 2);
    quest.iconName = QuestTextArg(L, 3);
    quest.subtitle = QuestTextArg(L, 4);
    quest.pictureName = QuestTextArg(L, 5);
    quest.npcSprite = QuestTextArg(L, 6);
    quest.npcMap = QuestTextArg(L, 7);
    quest.npcX = LuaNumberToInt(lua_tonumber(L, 8));
    quest.npcY = LuaNumberToInt(lua_tonumber(L, 9));
    quest.category = CVessaQuestMgr::CategoryOfIcon(quest.iconName);
    // Stores the record whole. Lines added earlier for the same id are replaced by this record's
    // empty lists, so a quest must be inserted before its lines are added.
    quests->AddRecommendedQuest(QuestU32Arg(L, 1), quest);
    return 0;
}

int AddRecommendedQuestInfo(lua_State* L) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests || !QuestTextArgs(L, {3})) return 0;
    const int32_t list = LuaNumberToInt(lua_tonumber(L, 2));
    // The number indexes the fixed array of line lists below, so anything outside 0 to kLineLists
    // - 1 is dropped first.
    if (list < 0 || list >= CRecommendedQuestInfo::kLineLists) return 0;
    const uint32_t id = QuestU32Arg(L, 1);
    const std::string text = QuestTextArg(L, 3);
    quests->ListedRecommendedQuest(id).lines[list].push_back(QuestUnescape(text.data(), text.size()));
    return 0;
}

int SetRecommendedQuestActive(lua_State* L) {
    CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    // Passes 0, the same value RecommendedActiveListText looks for when it collects ids to save.
    // An id that is not listed is ignored.
    if (quests) quests->SetRecommendedActive(QuestU32Arg(L, 1), 0);
    return 0;
}

// The hunt entry's name field: at most 23 bytes of whole characters.
void WriteHuntName(uint8_t* field, const char* name) {
    // Zeroing first supplies both padding and terminator: the copy below writes at most
    // kBlockNameField - 1 bytes, so the last byte stays 0.
    std::memset(field, 0, CVessaQuestMgr::kBlockNameField);
    // strnlen bounds the read by the slot's array, so a name that fills it without a zero byte is
    // not read past its end.
    const std::string whole(name, strnlen(name, sizeof QuestHuntSlot{}.name));
    const char* cut = UIWindow::CutTextToBytes(whole.c_str(), CVessaQuestMgr::kBlockNameField - 1);
    std::memcpy(field, cut, std::min(std::strlen(cut), CVessaQuestMgr::kBlockNameField - 1));
}

// Stores the low byte first whatever the byte order of the machine: 0x0123 becomes 23 01.
void QuestPutU16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
void QuestPutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void CVessaQuestMgr::RegisterLuaFunctions(lua_State* L) {
    // The strings are the global names under which scripts reach these functions. Renaming a C++
    // function must leave its string as it is, or scripts using the name no longer find it.
    lua_register(L, "AddOngoingDescription", AddOngoingDescription);
    lua_register(L, "AddOngoingRewardInfo", AddOngoingRewardInfo);
    lua_register(L, "InsertRecommededQuestInfo", InsertRecommededQuestInfo);
    lua_register(L, "AddRecommendedQuestInfo", AddRecommendedQuestInfo);
    lua_register(L, "SetRecommendedQuestActive", SetRecommendedQuestActive);
}

bool CVessaQuestMgr::CreateInstance() {
    if (!CSingleton<CVessaQuestMgr>::CreateInstance()) return false;
    // Construction alone is not success: an instance whose m_initialised is false is destroyed
    // again and the call answers false.
    if (Instance()->m_initialised) return true;
    DestroyInstance();
    return false;
}

bool CVessaQuestMgr::Init() {
    CLuaBridge* bridge = QuestScripts();
    if (!bridge || !bridge->GetState()) return false;
    // Done before any script is loaded, so script code that calls these functions finds them
    // defined.
    RegisterLuaFunctions(bridge->GetState());
    bridge->LoadFile(kQuestDataScript, true, false);
    for (const char* saved : kQuestSavedScripts) bridge->LoadSandboxedFile(saved);
    CallQuestScript("RecommendedQuestInfoLoad", "");
    // This call alone decides the answer; the results of the loads and of the call before it are
    // not looked at. It comes after RecommendedQuestInfoLoad because SetRecommendedActive changes
    // only quests that are already listed.
    return CallQuestScript("RecommendedQuestActiveLoad", "");
}

void CVessaQuestMgr::Clear() {
    m_ongoing.clear();
    m_recommended.clear();
}

// Looks for each mark anywhere in the icon name, in table order and case-sensitively, and takes
// the first hit. A name such as "ico_dq_01" gives "DAILY QUEST"; one without a mark, or an empty
// one, gives "NORMAL QUEST".
std::string CVessaQuestMgr::CategoryOfIcon(const std::string& iconName) {
    static constexpr std::pair<const char*, const char*> kCategories[] = {
        {"ico_ep", "EPISODE QUEST"}, {"ico_dq", "DAILY QUEST"}, {"ico_lq", "LOCAL QUEST"},
        {"ico_jq", "JOB QUEST"},     {"ico_gq", "GUIDE QUEST"}, {"ico_ev", "EVENT QUEST"}};
    for (const auto& [mark, category] : kCategories)
        if (iconName.find(mark) != std::string::npos) return category;
    return "NORMAL QUEST";
}

// An unknown id gets a default record. Use FindOngoingQuest where a look-up must not add an entry.
COngoingQuestInfo& CVessaQuestMgr::ListedOngoingQuest(uint32_t questId) { return m_ongoing[questId]; }

CRecommendedQuestInfo& CVessaQuestMgr::ListedRecommendedQuest(uint32_t questId) { return m_recommended[questId]; }

// Merges the caller's record with what the script knows: where the script answers, its texts,
// position and simple-view flag win, otherwise the record's own values stay. The quest is stored
// in either case. The result is that of the last script call, so false does not mean that the
// quest was not added.
bool CVessaQuestMgr::AddOngoingQuest(uint32_t questId, const COngoingQuestInfo& record) {
    COngoingQuestInfo quest = record;
    bool simpleView = quest.simpleView != 0;
    std::string title, icon, subtitle, sprite, map, info1, info2;
    int32_t x = 0, y = 0;
    // One number goes in and ten results come out: a flag, seven texts and two numbers, in the
    // order of the targets. They land in locals, so a failed call leaves the record's values
    // alone.
    if (CallQuestScript("GetOngoingQuestInfoByID", "d>bsssssssdd", static_cast<int32_t>(questId), &simpleView,
                        &title, &icon, &subtitle, &sprite, &map, &info1, &info2, &x, &y)) {
        quest.simpleView = simpleView ? 1 : 0;
        quest.title = title;
        quest.iconName = icon;
        quest.subtitle = subtitle;
        quest.npcSprite = sprite;
        quest.npcMap = map;
        quest.infoText1 = info1;
        quest.infoText2 = info2;
        quest.npcX = x;
        quest.npcY = y;
        quest.category = CategoryOfIcon(quest.iconName);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The shortened texts are what gets stored, so the full title is not kept in the quest.
    // Without the window both texts keep their full length.
    if (UIWindow* basic = windows ? windows->GetWindow(kQuestBasicInfoWindow) : nullptr) {
        quest.title = basic->GetShortenedString(quest.title.c_str(), kQuestShortWidth, 0, kQuestShortFontHeight, true);
        quest.subtitle = basic->GetShortenedString(quest.subtitle.c_str(), kQuestShortWidth, 0, kQuestShortFontHeight, false);
    }
    // Replaced whole: the script's description lines and rewards are added
    // again below, never doubled.
    quest.descriptionLines.clear();
    quest.rewards.clear();
    // The erase is needed because emplace leaves an existing entry as it is; without it, new data
    // for a listed quest would be discarded.
    m_ongoing.erase(questId);
    m_ongoing.emplace(questId, std::move(quest));
    // The quest must be stored by now: AddOngoingDescription and AddOngoingRewardInfo append to
    // the listed record, and anything they added before the erase would be gone.
    CallQuestScript("GetOngoingDescription", "d", static_cast<int32_t>(questId));
    return CallQuestScript("GetOngoingRewardInfo", "d", static_cast<int32_t>(questId));
}

// Never adds a quest. ReadOngoingList relies on the false answer to recognise an id that is not
// listed yet.
bool CVessaQuestMgr::SetOngoingActive(uint32_t questId, uint8_t active) {
    COngoingQuestInfo* quest = FindOngoingQuest(questId);
    if (!quest) return false;
    quest->active = active;
    return true;
}

bool CVessaQuestMgr::SetOngoingSimpleView(uint32_t questId, uint8_t value) {
    COngoingQuestInfo* quest = FindOngoingQuest(questId);
    if (!quest) return false;
    quest->simpleView = value;
    return true;
}

// An unknown id gives one shared empty record, so callers need no null check but cannot tell a
// missing quest from a default one.
const COngoingQuestInfo& CVessaQuestMgr::GetOngoingQuest(uint32_t questId) const {
    static const COngoingQuestInfo kEmpty;
    const auto it = m_ongoing.find(questId);
    return it != m_ongoing.end() ? it->second : kEmpty;
}

COngoingQuestInfo* CVessaQuestMgr::FindOngoingQuest(uint32_t questId) {
    const auto it = m_ongoing.find(questId);
    return it != m_ongoing.end() ? &it->second : nullptr;
}

bool CVessaQuestMgr::RemoveOngoingQuest(uint32_t questId) { return m_ongoing.erase(questId) > 0; }

void CVessaQuestMgr::AddRecommendedQuest(uint32_t questId, const CRecommendedQuestInfo& record) {
    m_recommended[questId] = record;
}

bool CVessaQuestMgr::SetRecommendedActive(uint32_t questId, uint8_t value) {
    CRecommendedQuestInfo* quest = FindRecommendedQuest(questId);
    if (!quest) return false;
    quest->active = value;
    return true;
}

const CRecommendedQuestInfo& CVessaQuestMgr::GetRecommendedQuest(uint32_t questId) const {
    static const CRecommendedQuestInfo kEmpty;
    const auto it = m_recommended.find(questId);
    return it != m_recommended.end() ? it->second : kEmpty;
}

CRecommendedQuestInfo* CVessaQuestMgr::FindRecommendedQuest(uint32_t questId) {
    const auto it = m_recommended.find(questId);
    return it != m_recommended.end() ? &it->second : nullptr;
}

std::string CVessaQuestMgr::BuildTargetName(const QuestHuntSlot& slot) {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetJobSpriteName(static_cast<int32_t>(slot.mobId)) : std::string();
}

void CVessaQuestMgr::RefreshQuestWindows() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The display window only has to redraw, while the quest window is sent a message. Either may
    // be absent without stopping the other.
    if (UIWindow* display = windows->GetWindow(kDisplayWindow)) display->Invalidate();
    if (UIWindow* quests = windows->GetWindow(kQuestWindow)) quests->SendMsg(nullptr, kQuestReloadMsg, 1);
}

// Produces Lua source: the name is assigned an empty table, then a table with one id per line. Ids
// 5 and 9 give the lines "5," and "9," between the braces. Lua accepts the trailing comma, and
// with no ids the braces enclose an empty table.
std::string CVessaQuestMgr::SavedListText(const char* name, const std::vector<uint32_t>& ids) {
    std::string text = std::string(name) + " = {}\r\n\r\n" + name + " = \r\n{\r\n";
    for (uint32_t id : ids) text += "\t" + std::to_string(id) + ",\r\n";
    return text + "}";
}

std::string CVessaQuestMgr::OngoingSimpleViewListText() const {
    std::vector<uint32_t> ids;
    // Only quests whose simpleView is 0 are written; any other value keeps a quest out of the
    // list.
    for (const auto& [id, quest] : m_ongoing)
        if (quest.simpleView == 0) ids.push_back(id);
    return SavedListText("OngoingSimpleViewList", ids);
}

std::string CVessaQuestMgr::RecommendedActiveListText() const {
    std::vector<uint32_t> ids;
    for (const auto& [id, quest] : m_recommended)
        if (quest.active == 0) ids.push_back(id);
    return SavedListText("RecommendedActiveList", ids);
}

namespace {
void WriteQuestSavedFile(const char* name, const std::string& text) {
    // A fresh installation has no save folder yet.
    if (!platform::PathExists("SaveData")) platform::MakeFolder("SaveData");
    CFile file;
    // A file that cannot be opened ends the save without a report, as the save methods return
    // nothing.
    if (!file.Open(name, CFile::MODE_WRITE, false, true)) return;
    file.Write(text.data(), static_cast<uint32_t>(text.size()));
    file.Close();
}
}  // namespace

void CVessaQuestMgr::SaveOngoingSimpleViewList() const { WriteQuestSavedFile(kOngoingSaveFile, OngoingSimpleViewListText()); }

void CVessaQuestMgr::SaveRecommendedActiveList() const {
    WriteQuestSavedFile(kRecommendedSaveFile, RecommendedActiveListText());
}

// Must agree with WriteOngoingList byte for byte. By the reader's steps the head takes 4 bytes, a
// quest 24 and a hunt 44, so one quest with two hunts needs 4 + 24 + 88 = 116. With no quests the
// head alone remains.
int32_t CVessaQuestMgr::GetOngoingListSize() const {
    // A hunt count outside the three slots counts as clamped, as the writer
    // writes it: a negative count would size the block smaller than what is
    // written into it, a larger one would read past the slots.
    size_t size = kBlockHead;
    for (const auto& [id, quest] : m_ongoing)
        size += kBlockQuest + kBlockHunt * static_cast<size_t>(std::clamp<int32_t>(quest.huntCount, 0, 3));
    return static_cast<int32_t>(size);
}

void CVessaQuestMgr::WriteOngoingList(std::span<uint8_t> buffer) const {
    // A buffer that is too small is left untouched and the caller is not told, so size it with
    // GetOngoingListSize first.
    if (buffer.size() < static_cast<size_t>(GetOngoingListSize())) return;
    // Clears the bytes that no field below writes, namely byte 5 and bytes 18 to 23 of each quest,
    // and whatever the buffer holds beyond the block.
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    uint8_t* at = buffer.data();
    QuestPutU32(at, static_cast<uint32_t>(m_ongoing.size()));
    at += kBlockHead;
    for (const auto& [id, quest] : m_ongoing) {
        const int32_t hunts = std::clamp<int32_t>(quest.huntCount, 0, 3);
        QuestPutU32(at, id);
        at[4] = quest.active;
        // The clamped count is written, not the stored one, so that it equals the number of hunt
        // entries that follow. The reader finds the next quest by it.
        QuestPutU16(at + 6, static_cast<uint16_t>(hunts));
        QuestPutU16(at + 8, static_cast<uint16_t>(quest.endYear));
        QuestPutU16(at + 10, static_cast<uint16_t>(quest.endMonth));
        QuestPutU16(at + 12, static_cast<uint16_t>(quest.endDay));
        QuestPutU16(at + 14, static_cast<uint16_t>(quest.endHour));
        QuestPutU16(at + 16, static_cast<uint16_t>(quest.endMinute));
        at += kBlockQuest;
        for (int32_t h = 0; h < hunts; ++h, at += kBlockHunt) {
            const QuestHuntSlot& slot = quest.hunts[h];
            QuestPutU32(at, static_cast<uint32_t>(slot.huntKey));
            QuestPutU32(at + 4, slot.conditionFlags);
            QuestPutU32(at + 8, slot.mobId);
            QuestPutU16(at + 12, static_cast<uint16_t>(slot.minLevel));
            QuestPutU16(at + 14, static_cast<uint16_t>(slot.maxLevel));
            QuestPutU16(at + 16, static_cast<uint16_t>(slot.current));
            QuestPutU16(at + 18, static_cast<uint16_t>(slot.goal));
            WriteHuntName(at + 20, slot.name);
        }
    }
}

std::vector<uint8_t> CVessaQuestMgr::WriteOngoingList() const {
    // Sized by the same calculation the other overload tests against, so that overload does not
    // turn the buffer away.
    std::vector<uint8_t> block(static_cast<size_t>(GetOngoingListSize()));
    WriteOngoingList(std::span<uint8_t>(block));
    return block;
}

bool CVessaQuestMgr::ReadOngoingList(std::span<const uint8_t> block) {
    // Checked whole first: a block that runs past its end or holds a hunt
    // count the record has no slots for changes nothing.
    ByteReader check(block);
    const uint32_t count = check.U32();
    // Testing Ok in each round ends the loop soon after the data runs out, however large a count
    // the head claims.
    for (uint32_t q = 0; q < count && check.Ok(); ++q) {
        // Passes the id, the active byte and one filler byte, 4 + 1 + 1, to reach the hunt count
        // at offset 6.
        check.Skip(6);
        const int16_t hunts = check.I16();
        // Refused rather than clamped, because the count decides where the next quest starts and
        // the second pass indexes quest.hunts with it.
        if (hunts < 0 || hunts > COngoingQuestInfo::kHuntSlots) return false;
        // The 16 bytes are the rest of the quest after its hunt count: five two-byte date fields
        // and six filler bytes.
        check.Skip(16 + kBlockHunt * static_cast<size_t>(hunts));
    }
    // Covers an overrun in the last quest, which the loop condition may not see. Bytes left over
    // after the last quest are accepted.
    if (check.Failed()) return false;

    ByteReader reader(block);
    reader.Skip(kBlockHead);
    for (uint32_t q = 0; q < count; ++q) {
        const uint32_t id = reader.U32();
        const uint8_t active = reader.U8();
        reader.Skip(1);
        const int16_t hunts = reader.I16();
        COngoingQuestInfo quest;
        quest.active = active;
        quest.endYear = reader.I16();
        quest.endMonth = reader.I16();
        quest.endDay = reader.I16();
        quest.endHour = reader.I16();
        quest.endMinute = reader.I16();
        reader.Skip(6);
        // The first pass has bounded the count, so narrowing it to int8_t loses nothing.
        quest.huntCount = static_cast<int8_t>(hunts);
        for (int16_t h = 0; h < hunts; ++h) {
            QuestHuntSlot& slot = quest.hunts[h];
            slot.huntKey = static_cast<int32_t>(reader.U32());
            slot.conditionFlags = reader.U32();
            slot.mobId = reader.U32();
            slot.minLevel = reader.I16();
            slot.maxLevel = reader.I16();
            slot.current = reader.I16();
            slot.goal = reader.I16();
            const std::span<const uint8_t> name = reader.Span(kBlockNameField);
            // A name may fill the field without a zero byte; strnlen then stops at the field's
            // end, and the copy leaves the last byte of slot.name alone.
            const size_t length = strnlen(reinterpret_cast<const char*>(name.data()), name.size());
            std::memcpy(slot.name, name.data(), std::min(length, sizeof slot.name - 1));
        }
        // A quest already listed takes only the active flag; its dates, hunts and texts stay, and
        // the rest of the record just read is dropped. Quests absent from the block are not
        // removed.
        if (!SetOngoingActive(id, active)) AddOngoingQuest(id, quest);
    }
    // Done once after the whole block, so the windows are not refreshed for each quest.
    RefreshQuestWindows();
    return true;
}

// Joins the words for the set flag bits, first group before second, and ends with the level range.
// Flags 0x20010 have bits 17 and 4 set: message 2263 without its last two bytes comes first, then
// message 2275 whole, each followed by a space. Bits in neither table add nothing.
std::string CVessaQuestMgr::GetConditionText(uint32_t conditionFlags, int32_t minLevel, int32_t maxLevel) {
    struct ConditionBit {
        int32_t bit, message;
    };
    // The first group's texts lose their last two bytes; the second's are whole.
    static constexpr ConditionBit kKinds[] = {{17, 2263}, {18, 2266}, {19, 2264}, {20, 2265}, {21, 2269},
                                              {22, 2268}, {23, 2267}, {24, 2270}, {25, 2272}, {26, 2271}};
    static constexpr ConditionBit kSizes[] = {{4, 2275},  {5, 2273},  {6, 2274},  {7, 2282},  {8, 2277},
                                              {9, 2279},  {10, 2280}, {11, 2278}, {12, 2281}, {13, 2283},
                                              {14, 2276}, {15, 2285}, {16, 2284}};
    std::string text;
    for (const ConditionBit& kind : kKinds) {
        // The shift binds tighter than the &, so this tests the single bit kind.bit.
        if ((conditionFlags >> kind.bit & 1u) == 0) continue;
        std::string word = MsgStr(kind.message);
        // A text too short to lose two bytes adds nothing.
        if (word.size() < 2) continue;
        word.resize(word.size() - 2);
        text += word + " ";
    }
    for (const ConditionBit& size : kSizes)
        if (conditionFlags >> size.bit & 1u) text += std::string(MsgStr(size.message)) + " ";
    const std::string up = "\xa1\xe3", down = "\xa1\xe5";  // the arrows "▲" and "▼" (CP949)
    // Levels 50 and 0 give " Lv.50" with the up arrow, 50 and 80 give " Lv.50~Lv.80", and 0 and 80
    // give " Lv.80" with the down arrow. Here 0 stands for no limit on that side, so two zeros add
    // no level text.
    if (minLevel > 0 && maxLevel == 0)
        text += " Lv." + std::to_string(minLevel) + up;
    else if (minLevel > 0 && maxLevel > minLevel)
        text += " Lv." + std::to_string(minLevel) + "~Lv." + std::to_string(maxLevel);
    else if (minLevel == 0 && maxLevel > 0)
        text += " Lv." + std::to_string(maxLevel) + down;
    return text;
}
