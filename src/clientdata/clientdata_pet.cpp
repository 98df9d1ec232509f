// The player's pet: data-script queries, grades and words of fullness and
// intimacy, the emotion table and the pet talk.
#include <cstdlib>
#include <cstring>

#include "base/random.h"
#include "base/xmlnode.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "clientdata/talktransform.h"
#include "resource/resmgr.h"

namespace {

// "몬스터\chocho_방독면.act": the accessory act when the script names none that exists.
constexpr const char* kDefaultPetAccAct = "\xb8\xf3\xbd\xba\xc5\xcd\\chocho_\xb9\xe6\xb5\xb6\xb8\xe9.act";
constexpr const char* kPetNoImage = "UserInterface\\illust\\PET_NOIMAGE.bmp";

// The position is the situation number GetPetTalk is given. Numbers 0 to 6 also pick the column of
// kPetEmotions, so a new key belongs at the end; one put in the middle would shift the talk away
// from the emotions.
constexpr const char* kSituationKeys[] = {"feeding", "hunting",  "danger",   "dead",     "stand",  "perfor_s",
                                          "levelup", "perfor_1", "perfor_2", "perfor_3", "connect"};
// Indexed by the grade from PetGradeOf, 0 to 4. The words are looked up as node names, so they
// must be spelled exactly as the talk table spells them.
constexpr const char* kFullnessKeys[] = {"hungry", "bit_hungry", "noting", "full", "so_full"};

// Fullness grade x intimacy grade x situations 0 to 6; -1 no emotion.
constexpr int32_t kPetEmotions[5][5][7] = {
    {{32, 32, 29, 29, 6, 23, 0}, {32, 32, 29, 29, 6, 6, 4}, {20, 32, -1, 32, 4, 20, 9}, {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5}},
    {{20, 32, 29, 29, 32, 32, 0}, {20, 32, -1, 32, 29, 32, 32}, {33, -1, -1, 9, 20, 9, 5}, {18, -1, -1, 20, 33, 2, 5},
     {15, -1, -1, 19, 3, 2, 21}},
    {{32, 32, -1, 32, 29, 4, 0}, {20, -1, -1, 9, 9, 9, 20}, {33, -1, -1, 20, 33, 2, 5}, {18, -1, -1, 19, 18, 2, 21},
     {15, 21, -1, 23, 14, 33, 21}},
    {{32, -1, -1, 9, 9, 9, 0}, {32, -1, -1, 20, 20, 20, 9}, {20, -1, -1, 19, 21, 2, 5}, {33, 21, 19, 23, 3, 33, 21},
     {18, 21, 26, 28, 30, 22, 18}},
    {{23, -1, -1, 20, 20, 20, 0}, {32, -1, -1, 19, 20, 0, 0}, {32, 21, 19, 23, 18, 33, 21}, {20, 21, 26, 28, 3, 18, 18},
     {20, 21, 26, 28, 30, 18, 30}},
};

// Both bounds are inclusive. The rows of a table neither overlap nor leave a gap, so a value
// within the whole range finds exactly one word.
struct GradeWord {
    int32_t low, high;
    const char* word;
};
// "서먹서먹함", "어색함", "보통", "친함", "절친함"
constexpr GradeWord kIntimacyWords[] = {{0, 100, "\xbc\xad\xb8\xd4\xbc\xad\xb8\xd4\xc7\xd4"},
                                        {101, 250, "\xbe\xee\xbb\xf6\xc7\xd4"},
                                        {251, 750, "\xba\xb8\xc5\xeb"},
                                        {751, 900, "\xc4\xa3\xc7\xd4"},
                                        {901, 1000, "\xc0\xfd\xc4\xa3\xc7\xd4"}};
// "배고픔", "출출함", "보통", "배부름", "아주 배부름"
constexpr GradeWord kFullnessWords[] = {{0, 10, "\xb9\xe8\xb0\xed\xc7\xc4"},
                                        {11, 25, "\xc3\xe2\xc3\xe2\xc7\xd4"},
                                        {26, 75, "\xba\xb8\xc5\xeb"},
                                        {76, 90, "\xb9\xe8\xba\xce\xb8\xa7"},
                                        {91, 100, "\xbe\xc6\xc1\xd6 \xb9\xe8\xba\xce\xb8\xa7"}};
// "저는 모릅니다아아아."
constexpr const char* kIntimacyUnknown = "\xc0\xfa\xb4\xc2 \xb8\xf0\xb8\xa8\xb4\xcf\xb4\xd9\xbe\xc6\xbe\xc6\xbe\xc6.";
// "몰라요."
constexpr const char* kFullnessUnknown = "\xb8\xf4\xb6\xf3\xbf\xe4.";

// Grades a value on a scale of 0 to 100. A value off the scale, such as -5 or 101, falls through
// to grade 0, the same as a value from 0 to 10.
int32_t PetGradeOf(int32_t v) {
    if (v >= 91 && v <= 100) return 4;
    if (v >= 76 && v <= 90) return 3;
    if (v >= 26 && v <= 75) return 2;
    if (v >= 11 && v <= 25) return 1;
    return 0;
}

// Keeps the unknown text unless a row's range holds the value. The copy has no bound of its own:
// out must hold the longest text passed in here, the 20 bytes of kIntimacyUnknown, plus the zero.
void CopyPetWord(const GradeWord (&words)[5], int32_t value, const char* unknown, char* out) {
    if (out == nullptr) return;
    const char* word = unknown;
    for (const GradeWord& entry : words)
        if (value >= entry.low && value <= entry.high) word = entry.word;
    std::strcpy(out, word);
}

// Copies at most 255 bytes and the zero (the callers' buffers hold 256).
void CopyTalkText(const std::string& text, char* out) {
    // One byte is kept back for the closing zero. A text of 300 bytes is cut to 255, and one of 10
    // bytes is copied whole.
    const size_t length = std::min(text.size(), CClientData::kTalkBufferSize - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

}  // namespace

// Never answers null: a failed script call, a null name and a name the resource manager cannot
// find all end at the default act.
const char* CClientData::GetPetAccActName(int32_t accessory) {
    const char* name = nullptr;
    if (CallDataScript(*this, "GetPetAccActName", "d>s", accessory, &name) && name != nullptr) {
        CResMgr* resources = InstanceCResMgr();
        if (resources != nullptr && resources->IsExist(name)) return name;
    }
    return kDefaultPetAccAct;
}

int32_t CClientData::GetPetFood(int32_t petJob) {
    int32_t food = -1;
    // A failed call answers -1 whatever it may have left in food.
    if (!CallDataScript(*this, "GetPetFood", "d>d", petJob, &food)) return -1;
    return food;
}

void CClientData::GetPetIllustName(int32_t petJob, char* out) {
    if (out == nullptr) return;
    const char* name = nullptr;
    // The name goes through CopyTalkText, so out must be a full talk buffer even though the
    // fallback path is short.
    if (CallDataScript(*this, "GetPetIllustName_V3", "db>s", petJob, true, &name) && name != nullptr)
        CopyTalkText(name, out);
    else
        std::strcpy(out, kPetNoImage);
}

int32_t CClientData::GetPetJobByEggItem(int32_t itemId) {
    int32_t job = -1;
    if (!CallDataScript(*this, "GetPetJTID_by_PetEggITID", "d>d", itemId, &job)) return -1;
    return job;
}

const char* CClientData::GetPetString(int32_t id) {
    const char* text = nullptr;
    // The answer may be null, either because the call failed or because it left the text unset;
    // callers have to test it.
    if (!CallDataScript(*this, "GetPetString", "d>s", id, &text)) return nullptr;
    return text;
}

// Intimacy runs to 1000, so it is brought to the scale of 100 first. The division drops the last
// digit: 109 becomes 10, grade 0, and 110 becomes 11, grade 1.
int32_t CClientData::GetPetIntimacyGrade(int32_t intimacy) { return PetGradeOf(intimacy / 10); }
int32_t CClientData::GetPetFullnessGrade(int32_t fullness) { return PetGradeOf(fullness); }

void CClientData::GetPetIntimacyName(int32_t intimacy, char* out) {
    CopyPetWord(kIntimacyWords, intimacy, kIntimacyUnknown, out);
}
void CClientData::GetPetFullnessName(int32_t fullness, char* out) {
    CopyPetWord(kFullnessWords, fullness, kFullnessUnknown, out);
}

// Works on the grades, not on the raw fullness and intimacy, and needs InitPetEmotionTable to have
// filled the table.
int32_t CClientData::GetPetEmotion(int32_t fullnessGrade, int32_t intimacyGrade, int32_t situation) const {
    if (fullnessGrade < 0 || fullnessGrade > 4 || intimacyGrade < 0 || intimacyGrade > 4 || situation < 0 ||
        situation > 6)
        return -1;
    // The table is flat, with the situation running fastest. Fullness 2, intimacy 3, situation 4
    // gives (2 * 5 + 3) * 7 + 4 = 95, whose entry is 18, so the answer is 182.
    const int32_t entry = m_petEmotionTable[static_cast<size_t>((fullnessGrade * 5 + intimacyGrade) * 7 + situation)];
    // The -1 must be passed on as it is; scaled like the others it would become -8 and no longer
    // read as no emotion.
    return entry == -1 ? -1 : entry * 10 + 2;
}

// Packs the parts into decimal places: job 1002, situation 3, grade 2 and sex 1 give 1002321. The
// places stay apart only while situation, grade and sex are each below 10.
int32_t CClientData::MakePetTalkCode(int32_t petJob, int32_t situation, int32_t grade) {
    return petJob * 1000 + situation * 100 + grade * 10 + GetCharSex();
}

// Goes down the talk table by pet name, fullness and situation, then picks one of the texts found.
// A miss at any level leaves out as the empty string set at the start.
void CClientData::GetPetTalk(int32_t petJob, int32_t fullnessGrade, int32_t situation, char* out) {
    if (out == nullptr) return;
    out[0] = '\0';
    CXmlNode* table = m_startupTables.petTalk.FirstChild(TalkTableName("monster_talk_table").c_str());
    if (table == nullptr) return;
    std::string petName;
    if (!CallDataScriptText(*this, "GetPetName", petJob, petName)) return;
    CXmlNode* pet = table->FirstChild(TalkTableName(petName).c_str());
    if (pet == nullptr) return;
    // A grade out of range is treated as the hungriest one rather than as an error.
    const char* fullnessKey = fullnessGrade >= 0 && fullnessGrade < 5 ? kFullnessKeys[fullnessGrade] : kFullnessKeys[0];
    CXmlNode* fullness = pet->FirstChild(TalkTableName(fullnessKey).c_str());
    if (fullness == nullptr) return;
    // A situation outside the eleven keys asks for the "normal" texts.
    const char* situationKey = situation >= 0 && situation < 11 ? kSituationKeys[situation] : "normal";
    const std::string key = TalkTableName(situationKey);
    std::vector<CXmlNode*> texts;
    // Nodes with the same name are alternative lines for one situation, so all of them are
    // gathered before one is drawn.
    for (CXmlNode* node = fullness->FirstChild(key.c_str()); node != nullptr; node = node->NextSibling(key.c_str()))
        texts.push_back(node);
    // Without this test the remainder below would divide by zero.
    if (texts.empty()) return;
    // With three texts, a random number of 7 picks position 1.
    const size_t pick = static_cast<size_t>(ClientRand()) % texts.size();
    CopyTalkText(TalkTableName(texts[pick]->GetText()), out);
}

void CClientData::InitPetEmotionTable() {
    // Uses the same flat index as GetPetEmotion; the two must change together. The last entry is
    // (4 * 5 + 4) * 7 + 6 = 174.
    for (int32_t f = 0; f < 5; ++f)
        for (int32_t i = 0; i < 5; ++i)
            for (int32_t s = 0; s < 7; ++s)
                // Situation 6 at intimacy grade 0 is never set and keeps its 0.
                if (!(s == 6 && i == 0))
                    m_petEmotionTable[static_cast<size_t>((f * 5 + i) * 7 + s)] = kPetEmotions[f][i][s];
}

// Forgets the job and the egg but leaves m_petActorId, so IsPetId still knows the actor.
void CClientData::ClearPetInfo() {
    m_petJob = -1;
    m_petEggIndex = -1;
}

// The counterpart of ClearPetInfo: here the job stays and the actor goes.
void CClientData::ClearActivePet() {
    m_petEggIndex = -1;
    m_petActorId = -1;
}

// The cleared actor id is -1 too, so without the first test -1 would count as the pet while there
// is none.
bool CClientData::IsPetId(int32_t id) const { return id != -1 && id == m_petActorId; }

// Both ends belong to the range. A negative id turned unsigned is far above it and is refused.
bool CClientData::IsPetEggItem(uint32_t itemId) { return itemId >= 9001 && itemId <= 9499; }
