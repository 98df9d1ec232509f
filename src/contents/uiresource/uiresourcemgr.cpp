/*
 * Builds the file names that draw a character's body, head, hair colour, headgear, garment, shield
 * and weapon by setting table entries into folder patterns. A job id is reduced to a table index,
 * and an index outside its table gives an empty part, so an odd id yields a name with a gap
 * instead of a read out of bounds. The headgear, garment and shield builders also ask the resource
 * manager whether a special file exists before they fall back to a general one; the others return
 * names unchecked. The tables come from the client data, which must exist before a builder reads
 * them.
 */
#include "contents/uiresource/uiresourcemgr.h"

#include "base/msgformat.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "clientdata/itemtables.h"
#include "resource/resmgr.h"

namespace {

constexpr const char* kHuman = "\xc0\xce\xb0\xa3\xc1\xb7";  // 인간족
constexpr const char* kDoram = "\xb5\xb5\xb6\xf7\xc1\xb7";  // 도람족
// Both parts end in the underscore that follows the job name, so the swap matches a job name
// ending there and not one that goes on with more letters.
constexpr const char* kMadoGear = "\xb8\xb6\xb5\xb5\xb1\xe2\xbe\xee_";   // 마도기어_
constexpr const char* kMadoArmor = "\xb8\xb6\xb5\xb5\xbe\xc6\xb8\xd3_";  // 마도아머_

// The headgear view drawn in the wearer's hair.
constexpr int32_t kHairHeadgearView = 185;

const char* Ext(int32_t kind) { return kind == 0 ? "act" : "spr"; }

// Job 4001 becomes 51 and 3951 becomes 1, while 3950 and below are their own index. So 4001 and 51
// read the same table row.
int32_t JobIndexOf(int32_t job) { return job > 3950 ? job - 3950 : job; }

const JobResourceTables& Names() { return InstanceCClientData()->Tables().jobResources; }

// The result is a reference into the table or to a static empty string, so it stays valid after
// the call without a copy.
template <typename Table>
const std::string& ByIndex(const Table& table, int32_t index) {
    static const std::string kEmpty;
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : kEmpty;
}

std::string SexName(int32_t sex) { return ByIndex(Names().sexNames, sex != 0 ? 1 : 0); }

// Unlike SexName, which takes any value but 0 as entry 1, this knows only 0 and 1; another sex
// gives an empty number.
std::string HairNumber(int32_t sex, int32_t style, bool doram) {
    const JobResourceTables& t = Names();
    if (sex == 1) return ByIndex(doram ? t.doramHairMale : t.hairMale, style);
    if (sex == 0) return ByIndex(doram ? t.doramHairFemale : t.hairFemale, style);
    return "";
}

// Without a resource manager the answer is false, so callers go on to their fallback name.
bool Exists(const std::string& name) {
    CResMgr* res = InstanceCResMgr();
    return res && res->IsExistString(name);
}

// Monster-like ids draw heads as job 0.
int32_t HeadJob(int32_t job) {
    // Job 1002 becomes 0, while 1000, 3999 to 20020 and ids above 31999 pass unchanged.
    if (job < 0 || (job >= 31 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999))
        return 0;
    return job;
}

// A hair style of 0 draws the job's own default style.
int32_t DefaultHairStyle(int32_t hairStyle, int32_t job) {
    if (hairStyle != 0) return hairStyle;
    // Job 1 gets style 2 and job 6 gets style 7; job 0 and jobs from 7 up get style 1.
    return job >= 1 && job <= 6 ? job + 1 : 1;
}

// Shield values 0 to 4 are shield classes themselves (the older appearance
// packets send the class); larger values are item ids whose item carries it.
// Looking 1 to 4 up as item ids would find no shield item and leave every
// classic shield undrawn, so they are taken as they come.
int32_t ShieldClassOf(int32_t shield) { return shield >= 0 && shield <= 4 ? shield : GetItemDesc(shield).viewNumber; }

// Which jobs draw which shields is the client data's rule.
bool CanShowShield(int32_t job, int32_t shield) { return CClientData::HasShieldSprite(job, shield); }

// With item id -1 the weapon type picks the table entry; with any other id the type is ignored.
std::string WeaponPartName(int32_t weaponType, int32_t itemId) {
    if (itemId == -1) return ByIndex(Names().weapon, weaponType);
    return InstanceCClientData()->GetWeaponName(itemId);
}

// Only the last match is changed, and a text without the part stays as it is, so callers need not
// test the job first.
void ReplaceLast(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.rfind(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

std::string CUIResourceMgr::GetRaceName(int32_t job) { return CClientData::IsDoramJob(job) ? kDoram : kHuman; }

std::string CUIResourceMgr::GetBodyResName(int32_t kind, int32_t job, int32_t sex, int32_t costume,
                                           int32_t gearStyle) const {
    const int32_t index = JobIndexOf(job);
    // The race is judged on the index with 3950 added back: job 4001 gives index 51 and race id
    // 4001, but job 7 gives race id 3957.
    std::string name = GetBodyResNameEx(kind, index + 3950, index, sex, costume);
    if (gearStyle == 2) ReplaceLast(name, kMadoGear, kMadoArmor);
    return name;
}

std::string CUIResourceMgr::GetBodyResNameEx(int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex,
                                             int32_t costume) const {
    const std::string sexName = SexName(sex);
    const std::string& sprite = ByIndex(Names().bodySprite, jobIndex);
    const std::string body = "\\\xb8\xf6\xc5\xeb\\";  // \몸통\ (the body folder)
    if (costume <= 0)
        return GetRaceName(raceJob) + FormatMsg(body + "%s\\%s_%s.%s", sexName, sprite, sexName, Ext(kind));
    // The costume number stands twice, in the folder and at the end of the file name: costume 1
    // gives costume_1\..._1.act for kind 0.
    return GetRaceName(raceJob) +
           FormatMsg(body + "%s\\costume_%d\\%s_%s_%d.%s", sexName, costume, sprite, sexName, costume, Ext(kind));
}

std::string CUIResourceMgr::GetBodyPaletteName(int32_t job, int32_t sex, int32_t palette, int32_t costume,
                                               int32_t gearStyle) const {
    // Without a costume, a palette of 0 or 1 from the caller is replaced by one worked out from
    // the job: 1 for 4001 to 4007, 0 for 4008 to 4022. Palettes from 2 up, and any palette with a
    // costume, are kept.
    if (palette < 2 && costume <= 0) {
        if (job >= 4001 && job <= 4022) {
            palette = job <= 4007 ? 1 : 0;
        } else {
            // An alternate form counts as the job it stands for, so a form of a job in 4001 to
            // 4007 also gets palette 1.
            const int32_t base = CClientData::GetJobFromAltForm(job);
            palette = base >= 4001 && base <= 4007 ? 1 : 0;
        }
    }
    // The palette name is that of the job behind an alternate form, so both share their palettes.
    // The race test below still uses the job as passed.
    const int32_t index = JobIndexOf(CClientData::GetJobFromAltForm(job));
    const std::string& name = ByIndex(Names().bodyPalette, index);
    const std::string sexName = SexName(sex);
    // This race keeps its palettes under its own race folder and returns here, before the gear
    // swap.
    if (CClientData::IsDoramJob(job)) {
        if (costume <= 0) return FormatMsg("%s\\body\\%s_%s_%d.pal", GetRaceName(job), name, sexName, palette);
        return FormatMsg("%s\\body\\costume_%d\\%s_%s_%d_%d.pal", GetRaceName(job), costume, name, sexName, palette,
                         costume);
    }
    const std::string folder = "\xb8\xf6\\";  // 몸\ (the body palette folder)
    std::string result = costume <= 0 ? FormatMsg(folder + "%s_%s_%d.pal", name, sexName, palette)
                                      : FormatMsg(folder + "costume_%d\\%s_%s_%d_%d.pal", costume, name, sexName,
                                                  palette, costume);
    if (gearStyle == 2) ReplaceLast(result, kMadoGear, kMadoArmor);
    return result;
}

std::string CUIResourceMgr::GetHeadResName(int32_t kind, int32_t job, int32_t sex, int32_t& hairStyle) const {
    const int32_t headJob = HeadJob(job);
    const bool doram = CClientData::IsDoramJob(headJob);
    // The corrected style goes back through the reference: 0 becomes 10 for this race and 32
    // becomes 13 for the other, where 0 is a valid table row. Call this before GetHeadPaletteName
    // and pass the new style on, so that head and hair colour match.
    if (doram && (hairStyle < 1 || hairStyle > 10)) hairStyle = 10;
    if (!doram && (hairStyle < 0 || hairStyle > 31)) hairStyle = 13;
    const std::string sexName = SexName(sex);
    return GetRaceName(headJob) + FormatMsg("\\\xb8\xd3\xb8\xae\xc5\xeb\\%s\\%s_%s.%s", sexName,  // the head folder
                                            HairNumber(sex, hairStyle, doram), sexName, Ext(kind));
}

std::string CUIResourceMgr::GetHeadPaletteName(int32_t hairStyle, int32_t job, int32_t sex, int32_t palette) const {
    const std::string sexName = SexName(sex);
    if (CClientData::IsDoramJob(job)) {
        if (hairStyle < 1 || hairStyle > 10) hairStyle = 10;
        return FormatMsg("%s\\\xb8\xd3\xb8\xae\\\xb8\xd3\xb8\xae%s_%s_%d.pal", GetRaceName(job),  // the hair palette folder
                         HairNumber(sex, hairStyle, true), sexName, palette);
    }
    // Style 0 takes the job's default here (job 3 gives style 4), but a style past the table is
    // not corrected and leaves the number empty.
    return FormatMsg("\xb8\xd3\xb8\xae\\\xb8\xd3\xb8\xae%s_%s_%d.pal",  // the hair palette folder
                     HairNumber(sex, DefaultHairStyle(hairStyle, job), false), sexName, palette);
}

std::string CUIResourceMgr::GetImfName(int32_t job, int32_t sex) const {
    return FormatMsg("%s_%s.imf", ByIndex(Names().imf, JobIndexOf(job)), SexName(sex));
}

std::string CUIResourceMgr::GetAccessoryResName(int32_t kind, int32_t job, int32_t sex, int32_t hairStyle,
                                                int32_t viewId) const {
    const std::string& name = ByIndex(Names().headgear, viewId);
    // View 0 means no headgear, and a view outside the table has an empty name, so both give no
    // file.
    if (viewId == 0 || name.empty()) return "";
    const std::string sexName = SexName(sex);
    const std::string folder = "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae\\";  // 악세사리\ (the headgear folder)
    if (CClientData::IsDoramJob(job)) {
        std::string doram = FormatMsg(folder + "%s_doram\\%s%s.%s", sexName, sexName, name, Ext(kind));
        // When this race has no file of its own, the name falls through to the common ones below.
        if (Exists(doram)) return doram;
    }
    // View 185 is drawn in the wearer's own hair.
    if (viewId == kHairHeadgearView) {
        // The number comes from the human hair table even for a job of the other race that fell
        // through. View 185 still needs a name in the headgear table, or the test at the top has
        // already returned.
        const std::string hair = HairNumber(sex, hairStyle, false);
        return FormatMsg(folder + "%s\\%s_\xb8\xd3\xb8\xae%s.%s", sexName, sexName, hair, Ext(kind));  // 머리
    }
    // Nothing is put between the sex and the headgear name, so a separator has to come from the
    // table entry.
    return FormatMsg(folder + "%s\\%s%s.%s", sexName, sexName, name, Ext(kind));
}

std::string CUIResourceMgr::GetRobeSprName(int32_t garmentId) const {
    std::string name;
    if (const CClientData* data = InstanceCClientData()) CallDataScriptText(*data, "ReqRobSprName", garmentId, name);
    return name;
}

std::string CUIResourceMgr::GetRobeResName(int32_t kind, int32_t job, int32_t sex, int32_t garmentId,
                                           bool altForm) const {
    if (garmentId <= 0) return "";
    // The alternate form's sprite name is used from here on.
    if (altForm) job = CClientData::GetAltFormJob(job);
    const std::string& sprite = ByIndex(Names().bodySprite, JobIndexOf(job));
    const std::string robe = GetRobeSprName(garmentId);
    if (robe.empty()) return "";
    // This folder starts at the sprite root, unlike the folders of the other builders, so a caller
    // must not add that root again.
    const std::string folder = "sprite\\\xb7\xce\xba\xea\\";  // sprite\로브\ (the garment folder)
    const std::string sexName = SexName(sex);
    // Only the .spr can be shared; the .act is named by job and sex, so a shared sheet is drawn
    // with the job's own layer order.
    if (kind == 1) {
        // Garments drawn alike for every job share one sprite sheet.
        std::string shared = FormatMsg(folder + "%s\\%s.%s", robe, robe, "spr");
        if (Exists(shared)) return shared;
    }
    return FormatMsg(folder + "%s\\%s\\%s_%s.%s", robe, sexName, sprite, sexName, Ext(kind));
}

std::string CUIResourceMgr::GetShieldResName(int32_t kind, int32_t job, int32_t sex, int32_t shield) const {
    const JobResourceTables& t = Names();
    const std::string& folder = ByIndex(t.weaponFolder, JobIndexOf(job));
    const std::string sexName = SexName(sex);
    const std::string shieldFolder = "\xb9\xe6\xc6\xd0\\";  // 방패\ (the shield folder)
    const int32_t shieldClass = ShieldClassOf(shield);
    // Values above 4 are item ids and first try a sheet named by the item id itself; the sheet of
    // the item's class is the fallback.
    if (shield > 4 && CanShowShield(job, shield)) {
        std::string own = FormatMsg(shieldFolder + "%s_%s_%d_\xb9\xe6\xc6\xd0.%s", folder, sexName, shield, Ext(kind));
        if (Exists(own)) return own;
    }
    if (!CanShowShield(job, shieldClass)) return "";
    // Class 0 has an empty type name: its file is the job's plain shield sheet.
    const std::string& type = ByIndex(t.shield, shieldClass);
    std::string name = FormatMsg(shieldFolder + "%s_%s%s.%s", folder, sexName, type, Ext(kind));
    // The test is made for the kind asked for, so the .act may be found while the .spr is not.
    return Exists(name) ? name : "";
}

std::string CUIResourceMgr::GetWeaponResName(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weaponType,
                                             int32_t itemId) const {
    const std::string& folder = ByIndex(Names().weaponFolder, jobIndex);
    // With a weapon type the race is judged on the bare index, with an item id on the full job id:
    // index 51 is tested as 51 or as 4001.
    const int32_t raceJob = itemId == -1 ? jobIndex : jobIndex + 3950;
    return GetRaceName(raceJob) +
           FormatMsg("\\%s_%s%s.%s", folder, SexName(sex), WeaponPartName(weaponType, itemId), Ext(kind));
}

std::string CUIResourceMgr::GetWeaponGlowResName(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weaponType,
                                                 int32_t itemId, int32_t glowKind) const {
    // Any glow kind but 0 takes the second suffix, which follows the weapon part right before the
    // extension.
    const char* suffix = glowKind == 0 ? "_\xb0\xcb\xb1\xa4" : "_\xb9\xdf\xb1\xa4";  // _검광 / _발광
    const std::string& folder = ByIndex(Names().weaponFolder, jobIndex);
    return GetRaceName(jobIndex) +
           FormatMsg("\\%s_%s%s%s.%s", folder, SexName(sex), WeaponPartName(weaponType, itemId), suffix, Ext(kind));
}
