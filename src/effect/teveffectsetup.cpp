// Setting up a classic effect for one launch: its duration, its launch
// vector, and the key-frame animation file that about two hundred ids play.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/random.h"
#include "effect/effectdurations.h"
#include "effect/strplayback.h"
#include "effect/teveffect.h"
#include "resource/resmgr.h"

namespace {

// Turns an effect id into what one launch needs. Init resets the effect, takes over the owner's
// place and facing, and asks GetStrFileName for an animation name, found by binary search over
// rows sorted by id. The name may be a reduced one in the minimal-effect mode and may get a random
// number. An id without a row leaves Init early, with its duration and vector set but no animation
// loaded. Otherwise the resource is held by a reference, and the restart runs only after both
// resource pointers are in place.
struct StrFileRow {
    int16_t id;
    const char* name;
    const char* reducedName;  // taken while the minimal-effect mode is on
};
// Names with "%d" take a random number (see StrFileNumberRange).
constexpr StrFileRow kStrFiles[] = {
    {10, "Maemor.str", "memor_min.str"},
    {13, "SafetyWall.str", nullptr},
    {23, "StoneCurse.str", nullptr},
    {25, "Firewall%d.str", nullptr},
    {29, "Lightning.str", nullptr},
    {30, "ThunderStorm.str", nullptr},
    {40, "Cross.str", nullptr},
    {41, "Angelus.str", "jong_mini.str"},
    {49, "FireHit%d.str", nullptr},
    {52, "WindHit%d.str", nullptr},
    {64, "ArrowShot.str", nullptr},
    {65, "Invenom.str", nullptr},
    {66, "Cure.str", "cure_min.str"},
    {67, "Provoke.str", nullptr},
    {68, "Mvp.str", nullptr},
    {69, "SkidTrap.str", nullptr},
    {70, "Brandish.str", nullptr},
    {75, "Gloria.str", "gloria_min.str"},
    {76, "Magnificat.str", "magnificat_min.str"},
    {77, "Resurrection.str", "resurrection_min.str"},
    {78, "Recovery.str", nullptr},
    {83, "Sanctuary.str", nullptr},
    {84, "Impositio.str", nullptr},
    {85, "LexAeterna.str", "lexaeterna_min.str"},
    {86, "Aspersio.str", nullptr},
    {87, "LexDivina.str", nullptr},
    {88, "Suffragium.str", "suffragium_min.str"},
    {89, "StormGust.str", nullptr},
    {90, "Lord.str", nullptr},
    {91, "Benedictio.str", nullptr},
    {92, "Meteor%d.str", nullptr},
    {95, "Quagmire.str", nullptr},
    {96, "FirePillar.str", nullptr},
    {97, "FirePillarBomb.str", nullptr},
    {101, "RepairWeapon.str", nullptr},
    {102, "CrashEarth.str", nullptr},
    {103, "WeaponPerfection.str", "WeaponPerfection_min.str"},
    {104, "MaximizePower.str", "maximize_min.str"},
    {106, "BlastMine.str", nullptr},
    {107, "Claymore.str", nullptr},
    {108, "Freezing.str", nullptr},
    {109, "Bubble%d.str", nullptr},
    {110, "GasPush.str", nullptr},
    {111, "Spring.str", nullptr},
    {112, "Kyrie.str", "kyrie_min.str"},
    {113, "Magnus.str", nullptr},
    {124, "VenomDust.str", nullptr},
    {126, "PoisonReact_1st.str", nullptr},
    {127, "PoisonReact.str", nullptr},
    {129, "VenomSplasher.str", nullptr},
    {130, "TwoHand.str", nullptr},
    {131, "AutoCounter.str", nullptr},
    {133, "Freeze.str", nullptr},
    {134, "Freezed.str", nullptr},
    {135, "IceCrash.str", nullptr},
    {136, "slowp.str", nullptr},
    {139, "SandMan.str", nullptr},
    {141, "Pneuma%d.str", nullptr},
    {143, "SonicBlow.str", nullptr},
    {144, "Brandish2.str", nullptr},
    {145, "ShockWave.str", nullptr},
    {146, "ShockWaveHit.str", nullptr},
    {147, "EarthHit.str", nullptr},
    {148, "Pierce.str", nullptr},
    {149, "Bowling.str", nullptr},
    {150, "SpearStab.str", nullptr},
    {151, "SpearBoomerang.str", nullptr},
    {152, "HolyHit.str", nullptr},
    {153, "Concentration.str", nullptr},
    {154, "bs_RefineSuccess.str", nullptr},
    {155, "bs_RefineFailed.str", nullptr},
    {156, "JobChange.str", nullptr},
    {157, "LevelUP.str", nullptr},
    {158, "JobLvUP.str", nullptr},
    {167, "TamingSuccess.str", nullptr},
    {168, "TamingFailed.str", nullptr},
    {169, "EnergyCoat.str", nullptr},
    {170, "CartRevolution.str", nullptr},
    {181, "MentalBreak.str", nullptr},
    {182, "magical.str", nullptr},
    {183, "sui_explosion.str", nullptr},
    {185, "suicide.str", nullptr},
    {186, "yunta_1.str", nullptr},
    {187, "yunta_2.str", nullptr},
    {188, "yunta_3.str", nullptr},
    {189, "yunta_4.str", nullptr},
    {190, "yunta_5.str", nullptr},
    {191, "homing.str", nullptr},
    {192, "poison.str", nullptr},
    {193, "silence.str", nullptr},
    {194, "stun.str", nullptr},
    {195, "StoneCurse.str", nullptr},
    {197, "sleep.str", nullptr},
    {199, "Pong%d.str", nullptr},
    {204, "\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7.str", nullptr},  // 빨간포션.str
    {205, "\xC1\xD6\xC8\xAB\xC6\xF7\xBC\xC7.str", nullptr},  // 주홍포션.str
    {206, "\xB3\xEB\xB6\xF5\xC6\xF7\xBC\xC7.str", nullptr},  // 노란포션.str
    {207, "\xC7\xCF\xBE\xE1\xC6\xF7\xBC\xC7.str", nullptr},  // 하얀포션.str
    {208, "\xC6\xC4\xB6\xF5\xC6\xF7\xBC\xC7.str", nullptr},  // 파란포션.str
    {209, "\xC3\xCA\xB7\xCF\xC6\xF7\xBC\xC7.str", nullptr},  // 초록포션.str
    {210, "fruit.str", nullptr},
    {211, "fruit_.str", nullptr},
    {213, "Deffender.str", nullptr},
    {214, "Keeping.str", nullptr},
    {218, "\xC1\xFD\xC1\xDF.str", nullptr},  // 집중.str
    {219, "\xB0\xA2\xBC\xBA.str", nullptr},  // 각성.str
    {220, "\xB9\xF6\xBC\xAD\xC5\xA9.str", nullptr},  // 버서크.str
    {234, "spell.str", nullptr},
    {235, "\xB5\xF0\xBD\xBA\xC6\xE7.str", nullptr},  // 디스펠.str
    {244, "\xB8\xC5\xC1\xF7\xB7\xCE\xB5\xE5.str", nullptr},  // 매직로드.str
    {245, "holy_cross.str", nullptr},
    {246, "shield_charge.str", nullptr},
    {248, "providence.str", nullptr},
    {250, "TwoHand.str", nullptr},
    {251, "devotion.str", nullptr},
    {255, "enc_fire.str", nullptr},
    {256, "enc_ice.str", nullptr},
    {257, "enc_wind.str", nullptr},
    {258, "enc_earth.str", nullptr},
    {268, "steal_coin.str", nullptr},
    {269, "strip_weapon.str", nullptr},
    {270, "strip_shield.str", nullptr},
    {271, "strip_armor.str", nullptr},
    {272, "strip_helm.str", nullptr},
    {273, "\xBF\xAC\xC8\xAF.str", nullptr},  // 연환.str
    {305, "p_success.str", nullptr},
    {306, "p_failed.str", nullptr},
    {311, "loud.str", nullptr},
    {315, "SafetyWall.str", nullptr},
    {337, "JobLvUP.str", nullptr},
    {369, "TwoHand.str", nullptr},
    {371, "angel.str", nullptr},
    {372, "devil.str", nullptr},
    {390, "melt.str", nullptr},
    {391, "cart.str", nullptr},
    {392, "sword.str", nullptr},
    {406, "\xBC\xD2\xBF\xEF\xB9\xF8.str", nullptr},  // 소울번.str
    {407, "\xBB\xE7\xB6\xF7\xC8\xBF\xB0\xFA.str", nullptr},  // 사람효과.str
    {440, "asum.str", nullptr},
    {491, "\xC2\xFD\xBD\xD2\xB6\xB1.str", nullptr},  // 찹쌀떡.str
    {492, "ramadan.str", nullptr},
    {507, "mapae.str", nullptr},
    {508, "itempokjuk.str", nullptr},
    {565, "moonlight_1.str", nullptr},
    {566, "moonlight_2.str", nullptr},
    {567, "moonlight_3.str", nullptr},
    {568, "h_levelup.str", nullptr},
    {569, "defense.str", nullptr},
    {593, "food_str.str", nullptr},
    {594, "food_int.str", nullptr},
    {595, "food_vit.str", nullptr},
    {596, "food_agi.str", nullptr},
    {597, "food_dex.str", nullptr},
    {598, "food_luk.str", nullptr},
    {603, "FireHit%d.str", nullptr},
    {608, "cook_suc.str", nullptr},
    {609, "cook_fail.str", nullptr},
    {612, "itempokjuk.str", nullptr},
    {635, "fire dragon.str", nullptr},
    {636, "icy.str", nullptr},
    {646, "\xC6\xAE\xB7\xA2\xC5\xB7.str", nullptr},  // 트랙킹.str
    {649, "\xBA\xD2\xBD\xBA\xBE\xC6\xC0\xCC.str", nullptr},  // 불스아이.str
    {668, "dfear.str", nullptr},
    {669, "wideb.str", nullptr},
    {670, "dfear.str", nullptr},
    {677, "cwound.str", nullptr},
    {699, "flower_leaf.str", nullptr},
    {704, "mobile_ef02.str", nullptr},
    {705, "mobile_ef01.str", nullptr},
    {706, "mobile_ef03.str", nullptr},
    {708, "storm_min.str", nullptr},
    {709, "pokjuk_jap.str", nullptr},
    {717, "Angelus.str", "jong_mini.str"},
    {721, "ado.str", nullptr},
    {722, "\xC0\xCC\xB1\xD7\xB4\xCF\xBC\xC7\xBA\xEA\xB7\xB9\xC0\xCC\xC5\xA9.str", nullptr},  // 이그니션브레이크.str
    {727, "crimson_r.str", nullptr},
    {728, "hell_in.str", nullptr},
    {731, "dragon_h.str", nullptr},
    {734, "chainlight.str", nullptr},
    {745, "aimed.str", nullptr},
    {746, "arrowstorm.str", nullptr},
    {747, "laulamus.str", nullptr},
    {748, "lauagnus.str", nullptr},
    {749, "mil_shield.str", nullptr},
    {750, "Concentration.str", nullptr},
    {756, "\xB9\xF6\xBC\xAD\xC5\xA9.str", nullptr},  // 버서크.str
    {795, "powerswing.str", nullptr},
    {813, "enervation.str", nullptr},
    {814, "groomy.str", nullptr},
    {815, "ignorance.str", nullptr},
    {816, "laziness.str", nullptr},
    {817, "unlucky.str", nullptr},
    {818, "weakness.str", nullptr},
    {920, "Firewall_per.str", nullptr},
    {926, "hunter_shockwave_blue.str", nullptr},
    {959, "poison_mist.str", nullptr},
    {960, "eraser_cutter.str", nullptr},
    {964, "lava_slide.str", nullptr},
    {965, "sonic_claw.str", nullptr},
    {966, "tinder.str", nullptr},
    {967, "mid_frenzy.str", nullptr},
    {975, "vash00.str", nullptr},
    {987, "qwc2011.str", nullptr},
    {988, "qwc2011_2.str", nullptr},
    {1006, "100.str", nullptr},
    {1015, "rune_success.str", nullptr},
    {1016, "rune_fail.str", nullptr},
    {1017, "changematerial_su.str", nullptr},
    {1018, "changematerial_fa.str", nullptr},
    {1019, "Guardian.str", nullptr},
    {1020, "bubble%d_1.str", nullptr},
    {1021, "dust.str", nullptr},
    {1029, "dancingblade.str", nullptr},
    {1031, "INVINCIBLEOFF2.str", nullptr},
    {1033, "devil.str", nullptr},
    {1040, "gc_darkcrow.str", nullptr},
    {1042, "all_full_throttle.str", nullptr},
    {1043, "sr_flashcombo.str", nullptr},
    {1044, "rk_luxanima.str", nullptr},
    {1046, "so_elemental_shield.str", nullptr},
    {1047, "AB_OFFERTORIUM.str", nullptr},
    {1048, "WL_TELEKINESIS_INTENSE.str", nullptr},
    {1049, "GN_ILLUSIONDOPING.str", nullptr},
    {1050, "NC_MAGMA_ERUPTION.str", nullptr},
    {1055, "chill.str", nullptr},
    {1057, "AB_OFFERTORIUM_ring.str", nullptr},
};

// Compares each row with the one before it. The test is >=, so two rows with the same id fail as
// well as a falling pair, and an id can have only one row.
constexpr bool StrFilesSorted() {
    for (size_t i = 1; i < std::size(kStrFiles); ++i)
        if (kStrFiles[i - 1].id >= kStrFiles[i].id) return false;
    return true;
}
// std::lower_bound in GetStrFileName is right only on ascending ids; a row put in the wrong place
// stops the build here instead of making some ids look absent.
static_assert(StrFilesSorted(), "the animation file rows are sorted by id");

// GetStrRepeatLimit searches these rows one after another, so unlike the file rows they need no
// order; the first match wins.
struct RepeatRow {
    int16_t id;
    int32_t limit;
};
// Further cycles the animation of these ids may play after its first.
constexpr RepeatRow kRepeatLimits[] = {{1021, 10}, {1040, 9999}, {1048, 9999}, {1050, 9999}, {1055, 9999}, {1057, 9999}};

// How many numbered variants a "%d" name has.
int32_t StrFileVariants(const std::string& name) {
    // The whole name is compared, upper and lower case apart, which is why both bubble spellings
    // are listed below. A new name with a mark gets three variants unless it is added here, so the
    // count must agree with the numbered files.
    if (name == "Firewall%d.str") return 2;
    if (name == "Bubble%d.str" || name == "bubble%d_1.str") return 4;
    return 3;
}

}  // namespace

// Gives an empty string for an id without a row, which Init takes to mean no animation. Two calls
// with one id can give different numbered files, so a caller should ask once and keep the result.
std::string CTevEffect::GetStrFileName(int32_t effectId) {
    // Finds the first row whose id is not below effectId. For the absent 11 that is the row of 13,
    // so the id must still be compared; for 1058 it is the end, which must be tested before the
    // row is read.
    const auto it = std::lower_bound(std::begin(kStrFiles), std::end(kStrFiles), effectId,
                                     [](const StrFileRow& row, int32_t id) { return row.id < id; });
    if (it == std::end(kStrFiles) || it->id != effectId) return {};
    // The reduced name needs both a row that has one and the mode switched on; a row with nullptr
    // keeps its full name in either case.
    std::string name = it->reducedName && IsMinEffectMode() ? it->reducedName : it->name;
    const size_t mark = name.find("%d");
    if (mark == std::string::npos) return name;
    const int32_t number = ClientRand() % StrFileVariants(name) + 1;
    // Cuts out the two characters of the mark: in "Bubble%d.str" it stands at 6, so the number 3
    // gives "Bubble", "3" and ".str", or "Bubble3.str". Only the first mark is replaced.
    return name.substr(0, mark) + std::to_string(number) + name.substr(mark + 2);
}

// An id without a row gets 0, so its animation plays once with no further cycle, while 1021 may
// play ten more.
int32_t CTevEffect::GetStrRepeatLimit(int32_t effectId) {
    for (const RepeatRow& row : kRepeatLimits)
        if (row.id == effectId) return row.limit;
    return 0;
}

// Has to run before the first step, since routines such as ProcessEffect28 launch their primitives
// only at frame 0. With a null owner the position and facing stay as they were. It can run again
// on an effect that already holds an animation, which is released when a new one loads.
void CTevEffect::Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset) {
    m_effectId = effectId;
    m_owner = owner;
    if (owner) {
        m_pos = owner->m_pos;
        m_dirAngle = owner->m_dirAngle;
    }
    m_frame = 0;
    // An effect shows only what its own set-up gives it to draw, never the
    // picture every world object starts with: that one would stand on its
    // owner as a second figure.
    SetSprName(nullptr);
    SetActName(nullptr);
    // Has to be in place before the steps run, since some build on it: ProcessEffect142 adds 50 to
    // it and takes the lives of its spikes from the sum.
    SetDuration(GetEffectDuration(effectId));
    // Stored unchanged. The spike lines read m_targetPos as the point to run to, so for them it
    // must hold a position by their first step, not a distance from the owner.
    m_targetPos = offset;
    m_strRepeatLimit = GetStrRepeatLimit(effectId);
    const std::string fileName = GetStrFileName(effectId);
    if (fileName.empty()) return;
    CResMgr* manager = InstanceCResMgr();
    // Null when there is no manager, when Get returns null or when the resource is of another
    // type, so the one test below covers all three. That test comes before the old animation is
    // let go, so a failed load leaves both resource pointers as they were.
    auto* res = manager ? dynamic_cast<CEZeffectRes*>(manager->Get(fileName)) : nullptr;
    if (!res) return;
    // Gives back the reference taken by an earlier Init before the pointer is overwritten;
    // otherwise that reference could no longer be released through this effect.
    if (m_strRes) m_strRes->Release();
    m_strRes = res;
    // Keeps the resource alive while the effect plays it, and pairs with the Release above at the
    // next load. m_strData is set to the same object without a reference of its own, so it relies
    // on the one held through m_strRes.
    m_strRes->AddRef();
    m_strData = res;
    RestartStrAnimation();
    // Set again after the restart so that the first step sees frame 0, whatever the restart did to
    // the count.
    m_frame = 0;
    m_framesOfEarlierCycles = 0;
}
