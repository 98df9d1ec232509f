// A player character's looks: which files each layer takes for the job,
// sex, mount, body style, weapons, shield, headgear and garment, and the
// palettes and layer order file that go with them.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"
#include "resource/resmgr.h"

namespace {

// The cast to unsigned comes before the shift so that a word with its top bit set is not
// sign-extended. For a word of 0x8000, bit 15 gives true and bit 14 false.
bool PcOptionBit(int32_t word, int bit) { return ((static_cast<uint32_t>(word) >> bit) & 1u) != 0; }

bool PcJobIn(int32_t job, std::initializer_list<int32_t> jobs) {
    return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

// Weapon types that carry a glow or slash layer of their own.
bool HasGlowLayer(int32_t type) {
    return (type >= 1 && type <= 7) || (type >= 16 && type <= 18) || (type >= 25 && type <= 30);
}

// An empty name or an absent resource manager counts as a missing file, so SetWeapon can hand over
// whatever a path builder returned without testing it first.
bool FileExists(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr && !name.empty() && mgr->IsExistString(name);
}

// Dual-wield classes of item ids.
enum class HandClass { Other, Sword, Dagger, Axe };

// Takes item ids, with both ends of each range included. 1149 is a Sword, while 1150 lies between
// the ranges and comes out as Other, as do 0 and small weapon type numbers.
HandClass ClassOfHand(int32_t item) {
    const auto in = [item](int32_t lo, int32_t hi) { return item >= lo && item <= hi; };
    if (in(1100, 1149) || in(13400, 13499) || in(500000, 509999)) return HandClass::Sword;
    if (in(1200, 1249) || in(13000, 13099) || in(28700, 28899) || in(510000, 519999)) return HandClass::Dagger;
    if (in(1300, 1349) || in(520000, 529999)) return HandClass::Axe;
    return HandClass::Other;
}

// "마도기어_" and "마도아머_": the mado gear's armour form.
constexpr const char* kMadoGear = "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE_";
constexpr const char* kMadoArmour = "\xB8\xB6\xB5\xB5\xBE\xC6\xB8\xD3_";

// Swaps the first occurrence of the gear's name and leaves the rest of the path alone. A name that
// does not contain it comes back unchanged, so the caller need not check what the builder
// returned.
std::string ArmourForm(std::string name) {
    const size_t at = name.find(kMadoGear);
    if (at != std::string::npos) name.replace(at, std::char_traits<char>::length(kMadoGear), kMadoArmour);
    return name;
}

}  // namespace

// The weapon path builders in SetWeapon take this reduced number: display job 4086 becomes 136,
// and 3950 or below passes through. SetWeapon tests its job lists against the unreduced display
// job, so the two numbers must not be swapped there.
int32_t CPc::WeaponBuilderJob() {
    const int32_t job = GetDisplayJob();
    return job > 3950 ? job - 3950 : job;
}

void CPc::SetRenderJob(int32_t displayJob) {
    CClientData* data = InstanceCClientData();
    // These jobs fix the sex, and m_sex has to be right before the body names are built from it
    // further down. The correction also stands when there is no client data, because it comes
    // before that return.
    if (PcJobIn(displayJob, {19, 4020, 4042, 4068, 4075}) && m_sex == 0) m_sex = 1;
    if (PcJobIn(displayJob, {20, 4021, 4043, 4069, 4076}) && m_sex == 1) m_sex = 0;
    if (!data) return;
    m_scale = data->GetNpcLocationRadius(displayJob, m_altForm == 1);

    const bool noMount = !PcOptionBit(m_optionWord, 15);
    std::string act, spr;
    // The chain below is a priority list in which the first match decides, and a transformation
    // beats everything else. With bits 16 and 18 both set and bit 15 clear, the body is 26. With
    // bit 15 set, bodies 26 to 30 are all passed over and the alternative form or the ordinary job
    // is used. DisplayOverride keeps the same order.
    int32_t body = -1;  // a job's ordinary body through the body builders
    if (GetTransformId() >= 1) {
        data->GetMonsterActName(act, GetTransformId());
        data->GetMonsterSprName(spr, GetTransformId());
    } else if (PcOptionBit(m_optionWord, 12) || displayJob == 22) {
        // The wedding body in the race folder of the job the looks were
        // given with, without the gear forms' names.
        act = data->GetBodyResNameEx(0, m_appearanceJob, 22, m_sex, 0);
        spr = data->GetBodyResNameEx(1, m_appearanceJob, 22, m_sex, 0);
    } else if (PcOptionBit(m_optionWord, 16) && noMount) {
        body = 26;
    } else if (PcOptionBit(m_optionWord, 18) && noMount) {
        body = 27;
    } else if (PcOptionBit(m_optionWord, 27) && noMount) {
        body = 28;
    } else if (PcOptionBit(m_optionWord, 28) && noMount) {
        body = 29;
    } else if (m_specialCostume == 1 && noMount) {
        body = 30;
    } else if (m_altForm) {
        const int32_t alt = CClientData::GetAltFormJob(displayJob);
        act = data->GetBodyActName(alt, m_sex, m_bodyStyle, 0);
        spr = data->GetBodySprName(alt, m_sex, m_bodyStyle, 0);
    } else {
        // Replaces the scale read from the client data above. It sits in the last branch, so a
        // transformed, specially dressed or alternative-form character keeps the scale from the
        // data even with mount variant 2.
        if (PcJobIn(displayJob, {4086, 4087, 4112}) && m_mountVariant == 2) m_scale = 1.5f;
        act = data->GetBodyActName(displayJob, m_sex, m_bodyStyle, m_mountVariant);
        spr = data->GetBodySprName(displayJob, m_sex, m_bodyStyle, m_mountVariant);
    }
    // A value of -1 means that a branch above has already filled both names. Bodies 26 to 30 are
    // built with style 0 and variant 0, whatever the character's own style and mount are.
    if (body >= 0) {
        act = data->GetBodyActName(body, m_sex, 0, 0);
        spr = data->GetBodySprName(body, m_sex, 0, 0);
    }
    // Layer 0 is loaded before the name lists are read back, because entry 0 of those lists then
    // becomes the actor's own act and spr name.
    LoadLayerPair(0, act, spr);
    LayerNames acts, sprs;
    GetLayerActNames(acts);
    GetLayerSprNames(sprs);
    SetActName(acts[0].c_str());
    SetSprName(sprs[0].c_str());
}

// Call this before the three headgear setters. They build their names from m_head, which the
// builders here may replace. The names here use the appearance job, while the headgear uses the
// display job.
void CPc::SetHead(int32_t head) {
    m_head = head;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // The builders put a hair style without files back to one that has
    // them; the character keeps that one, so its headgear and hair colour
    // follow the head it shows.
    const std::string act = data->GetHeadActName(m_appearanceJob, m_sex, m_head);
    const std::string spr = data->GetHeadSprName(m_appearanceJob, m_sex, m_head);
    LoadLayerPair(1, act, spr);
}

// The view id is stored before the client data is tested, so it is kept even when no layer can be
// loaded. Bottom, top and mid headgear go to layers 2, 3 and 4.
void CPc::SetAccessoryBottom(int32_t viewId) {
    m_accessoryBottom = viewId;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t job = GetDisplayJob();
    LoadLayerPair(2, data->GetAccessoryActName(job, m_sex, viewId, m_head),
                  data->GetAccessorySprName(job, m_sex, viewId, m_head));
}

void CPc::SetAccessoryTop(int32_t viewId) {
    m_accessoryTop = viewId;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t job = GetDisplayJob();
    LoadLayerPair(3, data->GetAccessoryActName(job, m_sex, viewId, m_head),
                  data->GetAccessorySprName(job, m_sex, viewId, m_head));
    // Effect 678 stands for the group: if it is present, 678, 679 and 680 are all removed. This
    // runs on each change of the top headgear, after the new layer is loaded.
    if (HasEffect(678)) {
        for (const int32_t effect : {678, 679, 680}) SendMsg(this, EFFECT_MSG_REMOVE, effect);
    }
}

void CPc::SetAccessoryMid(int32_t viewId) {
    m_accessoryMid = viewId;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t job = GetDisplayJob();
    LoadLayerPair(4, data->GetAccessoryActName(job, m_sex, viewId, m_head),
                  data->GetAccessorySprName(job, m_sex, viewId, m_head));
}

// Reloads layer 4 for view 185 alone. With any other mid headgear the call does nothing.
void CPc::RefreshMidHeadgear() {
    if (m_accessoryMid == 185) SetAccessoryMid(185);
}

// A non-zero keep, or the id already worn, leaves everything as it was, m_garmentId included.
// Layer 8 gets the garment's id just when it is a helm robe. Other garments pass view 0 here and
// are drawn by RenderRobe, which in turn skips helm robes, so a garment is not drawn twice.
void CPc::SetGarment(int32_t garmentId, uint8_t keep) {
    if (garmentId == m_garmentId || keep) return;
    m_garmentId = garmentId;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    m_helmRobe = charlayers::IsHelmRobe(*data, garmentId, m_helmRobe != 0) ? 1 : 0;
    const int32_t job = GetDisplayJob();
    const int32_t viewId = m_helmRobe == 1 ? garmentId : 0;
    LoadLayerPair(8, data->GetAccessoryActName(job, m_sex, viewId, m_head),
                  data->GetAccessorySprName(job, m_sex, viewId, m_head));
}

// Works on item ids. An empty right hand takes over the left item, so 1201 in the left hand alone
// gives the single dagger type 1. Two daggers give 25, and a sword with a dagger gives 28 in
// either order. A right-hand item of no class gives 0, whatever the left hand holds.
int32_t CPc::GetDualWieldType(int32_t right, int32_t left) {
    if (right == 0) {
        right = left;
        left = 0;
    }
    const HandClass r = ClassOfHand(right);
    const HandClass l = left == 0 ? HandClass::Other : ClassOfHand(left);
    switch (r) {
    case HandClass::Sword:
        return l == HandClass::Sword ? 26 : l == HandClass::Dagger ? 28 : l == HandClass::Axe ? 30 : 2;
    case HandClass::Dagger:
        return l == HandClass::Sword ? 28 : l == HandClass::Dagger ? 25 : l == HandClass::Axe ? 29 : 1;
    case HandClass::Axe:
        return l == HandClass::Axe ? 27 : 6;
    default:
        return 0;
    }
}

// Maps a weapon type to the one whose files the job uses. Job 6 turns types 6 to 8 into 2. Job 12
// turns 7 and 8 into 2 but keeps 6, while job 17 turns 6 into 1. Jobs in none of the lists keep
// the type they came with.
int32_t CPc::AdjustWeaponType(int32_t type) {
    const int32_t job = GetDisplayJob();
    if (PcJobIn(job, {2, 9, 16, 4003, 4010, 4017, 4025, 4032, 4039})) return type == 5 ? 10 : type;
    if (PcJobIn(job, {6, 4007, 4029})) return type >= 6 && type <= 8 ? 2 : type;
    if (PcJobIn(job, {12, 17, 4013, 4018, 4035, 4040, 4059, 4065, 4072, 4079, 4101, 4108})) {
        if (type == 7 || type == 8) return 2;
        if (type == 6 && PcJobIn(job, {17, 4018, 4040})) return 1;
    }
    return type;
}

// Both ids are stored before the early returns, so GetWeapon reports the new weapon even when a
// special body keeps layers 5 and 6 as they were.
void CPc::SetWeapon(int32_t weapon, int32_t leftHand) {
    m_weapon = weapon;
    m_leftHand = leftHand;
    const int32_t job = WeaponBuilderJob();
    const int32_t displayJob = GetDisplayJob();
    if (m_altForm || m_specialCostume == 1) return;
    for (const int bit : {12, 16, 18, 27, 28})
        if (PcOptionBit(m_optionWord, bit)) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    // Both layers are emptied first because several paths below return without loading anything.
    // Without this, a weapon that has no files would leave the previous one on show.
    LoadLayerPair(5, "", "");
    LoadLayerPair(6, "", "");

    if (PcJobIn(displayJob, {4084, 4085, 4111})) {
        LoadLayerPair(6, data->GetResPathB0(job, m_sex, 0, -1, 0), data->GetResPathB1(job, m_sex, 0, -1, 0));
        return;
    }
    if (PcJobIn(displayJob, {4086, 4087, 4112})) {
        std::string act = data->GetResPathB0(job, m_sex, 0, -1, 0);
        std::string spr = data->GetResPathB1(job, m_sex, 0, -1, 0);
        // Mount variant 2 is also the case in which SetRenderJob enlarges these same jobs, so the
        // two conditions have to stay in step.
        if (m_mountVariant == 2) {
            act = ArmourForm(act);
            spr = ArmourForm(spr);
        }
        LoadLayerPair(6, act, spr);
        return;
    }
    if (PcJobIn(displayJob, {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4243, 4241, 4244})) {
        LoadLayerPair(6, data->GetResPathB0(job, m_sex, 0, -1, 1), data->GetResPathB1(job, m_sex, 0, -1, 1));
        return;
    }
    // This test comes after the job groups above on purpose: their layer 6 does not depend on the
    // weapon and has to show with empty hands too.
    if (weapon == 0 && leftHand == 0) return;

    // A left hand whose view id is below 1 does not count as a second weapon. The single weapon
    // then looks for files under its own item id first and under its type second, for layer 5 and
    // again for layer 6.
    if (CClientData::GetItemViewId(leftHand) < 1) {
        const int32_t view = CClientData::GetItemViewId(weapon);
        int32_t type = 0;
        const std::string itemAct = data->GetResPathA0(job, m_sex, view, weapon);
        if (FileExists(itemAct)) {
            LoadLayerPair(5, itemAct, data->GetResPathA1(job, m_sex, view, weapon));
            type = AdjustWeaponType(view);
        } else {
            // Reached when the item has no file of its own. Without a usable view there is no type
            // to fall back on, and these returns leave layer 6 empty as well as layer 5.
            if (view == -1 || view == 0 || weapon == 1599) return;
            if (PcJobIn(displayJob, {8, 4009, 4031, 4057, 4099, 4063}) && view == 12) return;
            type = AdjustWeaponType(view);
            const std::string typeAct = data->GetResPathA0(job, m_sex, type, -1);
            if (FileExists(typeAct)) LoadLayerPair(5, typeAct, data->GetResPathA1(job, m_sex, type, -1));
        }
        const std::string glowAct = data->GetResPathB0(job, m_sex, type, weapon, 0);
        if (FileExists(glowAct)) {
            LoadLayerPair(6, glowAct, data->GetResPathB1(job, m_sex, type, weapon, 0));
            return;
        }
        // The type here has been through AdjustWeaponType, so the glow matches the weapon picture
        // that was chosen. For job 6 with view 7, the glow is looked up under type 2.
        const std::string typeGlowAct = data->GetResPathB0(job, m_sex, type, -1, 0);
        if (FileExists(typeGlowAct)) LoadLayerPair(6, typeGlowAct, data->GetResPathB1(job, m_sex, type, -1, 0));
        return;
    }

    // Both hands hold a weapon here, and the files are taken by type without a look at the item's
    // own. For the listed jobs an unclassed right hand still shows something: item 1501 falls in
    // no range, gives 0 and becomes type 2.
    int32_t type = GetDualWieldType(weapon, leftHand);
    if (PcJobIn(displayJob, {12, 4013, 4035, 4059, 4065, 4101}) && (type == 0 || type == 7 || type == 8)) type = 2;
    LoadLayerPair(5, data->GetResPathA0(job, m_sex, type, -1), data->GetResPathA1(job, m_sex, type, -1));
    if (HasGlowLayer(type))
        LoadLayerPair(6, data->GetResPathB0(job, m_sex, type, -1, 0), data->GetResPathB1(job, m_sex, type, -1, 0));
}

// Unlike SetWeapon, this stores a weapon type in m_weapon, not an item id, so code that reads the
// field must cope with both. SetAttackMotionSpeed tells them apart by size. The type is kept even
// if the job cannot use it and both layers are emptied.
void CPc::SetWeaponByType(int32_t type, int32_t leftHand) {
    m_weapon = type;
    m_leftHand = leftHand;
    const int32_t job = GetDisplayJob();
    const CClientData* data = InstanceCClientData();
    if (!data || !CClientData::CanJobUseWeaponType(job, type, leftHand)) {
        LoadLayerPair(5, "", "");
        LoadLayerPair(6, "", "");
        return;
    }
    LoadLayerPair(5, data->GetResPathA0(job, m_sex, type, -1), data->GetResPathA1(job, m_sex, type, -1));
    if (leftHand == 0 && HasGlowLayer(type))
        LoadLayerPair(6, data->GetResPathB0(job, m_sex, type, -1, 0), data->GetResPathB1(job, m_sex, type, -1, 0));
    else
        LoadLayerPair(6, "", "");
}

// The alternative form empties layer 7, but m_shieldView keeps its value. SetAltForm relies on
// that: it calls back here with the stored view, and the shield returns when the flag goes to 0.
void CPc::SetShield(int32_t shieldView) {
    m_shieldView = shieldView;
    const CClientData* data = InstanceCClientData();
    if (m_altForm || !data) {
        LoadLayerPair(7, "", "");
        return;
    }
    const int32_t job = GetDisplayJob();
    LoadLayerPair(7, data->GetShieldActName(job, m_sex, shieldView), data->GetShieldSprName(job, m_sex, shieldView));
}

void CPc::SetAltForm(int32_t flag) {
    m_altForm = flag;
    SetShield(m_shieldView);
}

// Without client data the name is emptied, so the imf of an earlier job cannot linger.
void CPc::UpdateImf() {
    const CClientData* data = InstanceCClientData();
    m_imfName = data ? data->GetImfName(GetDisplayJob(), m_sex) : std::string();
}

void CPc::UpdateHeadPalette() {
    if (m_headPalette == 0) return;
    const CClientData* data = InstanceCClientData();
    if (data) m_headPaletteName = data->GetHeadPaletteName(m_head, m_appearanceJob, m_sex, m_headPalette);
}

// Palette number 0 leaves the old text in m_paletteName. A reader has to test m_usePaletteName
// first, as RenderBodyOnly does, or it would pick up a palette no longer in use.
void CPc::UpdateBodyPalette() {
    if (m_usePaletteName == 0) return;
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    int32_t job = GetDisplayJob();
    // The alternative form switches to its own job's palettes just for a Doram job or a body style
    // above 0. Otherwise the name is built for the ordinary display job.
    if (m_altForm && (m_bodyStyle > 0 || CClientData::IsDoramJob(job))) job = CClientData::GetAltFormJob(job);
    m_paletteName = data->GetBodyPaletteName(job, m_sex, m_usePaletteName, m_bodyStyle, m_mountVariant);
}

namespace {

// The body palette a character takes when it names none of its own: the
// first transcendent jobs show their palette 1.
int32_t DefaultBodyPalette(int32_t palette, int32_t bodyStyle, int32_t displayJob) {
    // Numbers from 2 up, and any number under a non-zero body style, pass through. Below 2 the job
    // decides: 4003 with palette 0 gets 1, and 4010 with palette 1 gets 0. Later jobs are first
    // traced back from their alternative form and then judged by the same range.
    if (palette >= 2 || bodyStyle != 0) return palette;
    if (displayJob >= 4001 && displayJob <= 4007) return 1;
    if (displayJob >= 4008 && displayJob <= 4022) return 0;
    const int32_t job = CClientData::GetJobFromAltForm(displayJob);
    return job >= 4001 && job <= 4007 ? 1 : 0;
}

}  // namespace

// The default depends on the body style and the display job, so both must be set before this call.
void CPc::SetBodyPalette(int32_t palette) {
    m_usePaletteName = DefaultBodyPalette(palette, m_bodyStyle, GetDisplayJob());
    UpdateBodyPalette();
}

void CPc::SetHeadPalette(int32_t palette) {
    m_headPalette = palette;
    UpdateHeadPalette();
}

// The weapon fills the low 32 bits and the left hand the high 32, so weapon 1 with left hand 2
// gives 0x200000001. Going through uint32_t keeps a negative weapon from spilling ones into the
// left hand's half.
int64_t CPc::GetWeapon() {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(m_weapon)) |
                                static_cast<uint64_t>(static_cast<uint32_t>(m_leftHand)) << 32);
}

// A time of 432 is factor 1, so 216 gives 0.5. Slower times are capped at 1 except for view 11,
// where 600 gives about 1.39. Values of m_weapon up to 105 are taken as types already, and larger
// ones as item ids to look up. RenderBodyOnly multiplies its size by this factor.
void CPc::SetAttackMotionSpeed(int32_t attackMotionTime) {
    const int32_t view = m_weapon <= 105 ? m_weapon : CClientData::GetItemViewId(m_weapon);
    int32_t value = attackMotionTime;
    if (view != 11) value = std::min(value, 432);
    m_attackSpeedFactor = static_cast<float>(value) / 432.0f;
}

void CPc::SetBodyState(int32_t value) {
    if (value < 0)
        SendMsg(this, ACTOR_MSG_EMOTION, 34);
    else
        SendMsg(this, ACTOR_MSG_DELETE_SPECIAL_EMOTION, 0);
    m_bodyStateValue = value;
}

void CPc::SetBodyState2(int32_t value1, int32_t value2) {
    SetBodyState(value1);
    m_bodyState2Value = value2;
}

// Just the low byte of reload counts, so 256 acts like 0. Without a reload the new style is
// stored, while the loaded body and the palette name stay those of the old one.
void CPc::SetBodyStyle(int32_t bodyStyle, int32_t reload) {
    m_bodyStyle = bodyStyle;
    if (static_cast<uint8_t>(reload) == 0) return;
    SetRenderJob(GetDisplayJob());
    UpdateBodyPalette();
}

namespace {

// The job a character's own option bits draw it as (0: none applies).
int32_t DisplayOverride(int32_t option, int32_t specialCostume, int32_t ownOption) {
    // The order and the numbers must agree with the body chain in SetRenderJob. The costume test
    // reads bit 15 from ownOption, the character's current word, while the tests before it read
    // the word passed in. SetAppearance passes the same word for both.
    const bool noMount = !PcOptionBit(option, 15);
    if (PcOptionBit(option, 12)) return 22;
    if (PcOptionBit(option, 16) && noMount) return 26;
    if (PcOptionBit(option, 18) && noMount) return 27;
    if (PcOptionBit(option, 27) && noMount) return 28;
    if (PcOptionBit(option, 28) && noMount) return 29;
    if (specialCostume == 1 && !PcOptionBit(ownOption, 15)) return 30;
    return 0;
}

}  // namespace

// Stores the eight entries that both appearance layouts share and loads no headgear or weapon
// layers, which is left to the setters the caller runs next. From entry 8 on the layouts differ:
// it is the shield in SetAppearance and the head palette in SetAppearance2.
void CPc::TakeLeadingLooks(const std::array<int32_t, 11>& v) {
    m_appearanceJob = v[0];
    SetSex(v[1]);
    m_head = v[2];
    m_weapon = v[3];
    m_leftHand = v[4];
    m_accessoryBottom = v[5];
    m_accessoryTop = v[6];
    m_accessoryMid = v[7];
}

void CPc::SetAppearance(const std::array<int32_t, 11>& v) {
    TakeLeadingLooks(v);
    m_shieldView = v[8];
    m_headPalette = v[9];
    m_usePaletteName = v[10];
    SetJob(v[0]);
    int32_t shown = DisplayOverride(m_optionWord, m_specialCostume, m_optionWord);
    if (shown == 0) shown = m_altForm ? CClientData::GetAltFormJob(v[0]) : v[0];
    SetJob(shown);
    // The head goes first because it may settle on another hair style, and the headgear names
    // below are built from the result.
    SetHead(m_head);
    SetWeaponByType(m_weapon, m_leftHand);
    SetAccessoryBottom(m_accessoryBottom);
    SetAccessoryTop(m_accessoryTop);
    SetAccessoryMid(m_accessoryMid);
    SetShield(m_shieldView);
    UpdateImf();
    UpdateHeadPalette();
    SetBodyPalette(m_usePaletteName);
    UpdateBodyPalette();
}

void CPc::SetAppearance2(const std::array<int32_t, 11>& v) {
    TakeLeadingLooks(v);
    // Entry 4 serves both as left-hand item and as shield. A negative view id makes it the
    // shield's view, and otherwise the shield is 0.
    m_shieldView = CClientData::GetItemViewId(v[4]) < 0 ? v[4] : 0;
    m_headPalette = v[8];
    const int32_t option = v[10];
    const int32_t special = DisplayOverride(option, m_specialCostume, m_optionWord);
    int32_t shown = special;
    if (shown == 0) shown = m_altForm ? CClientData::GetAltFormJob(v[0]) : v[0];
    SetJob(shown);
    m_usePaletteName = DefaultBodyPalette(v[9], m_bodyStyle, GetDisplayJob());
    SetHead(m_head);
    // The weapons and the shield stay as they are under any special body
    // bit, whether or not the riding bit keeps that body from being shown.
    bool ordinary = m_specialCostume != 1 && !m_altForm;
    for (const int bit : {12, 16, 18, 27, 28})
        if (PcOptionBit(option, bit)) ordinary = false;
    if (ordinary) {
        const bool dual = PcJobIn(GetDisplayJob(), {12, 4013, 4035, 4059, 4065, 4101});
        // For the other jobs a left hand of 0 is passed, which SetWeapon also writes into
        // m_leftHand. They therefore take the single-weapon path even if entry 4 held an item.
        SetWeapon(m_weapon, dual ? m_leftHand : 0);
    }
    SetAccessoryBottom(m_accessoryBottom);
    SetAccessoryTop(m_accessoryTop);
    SetAccessoryMid(m_accessoryMid);
    if (ordinary) SetShield(m_shieldView);
    UpdateImf();
    UpdateHeadPalette();
    UpdateBodyPalette();
}
