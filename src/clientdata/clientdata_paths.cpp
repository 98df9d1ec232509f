// Resource paths of characters and items.
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "resource/resmgr.h"

namespace {

// Turns job, sex, view and item numbers into resource paths. The character getters pass their
// arguments on to the UI resource manager and give an empty string while there is none; in the
// paired getters a leading 0 asks for the act name and 1 for the sprite name. The player variants
// fill in job, sex and hair from the client data. Item and skill paths are put together here from
// a fixed folder and a name taken from the item description or from Lua.
constexpr const char* kItemFolder = "\xbe\xc6\xc0\xcc\xc5\xdb\\";  // 아이템\ (the item sprite folder)
constexpr const char* kNoItemSprite = "\xbb\xe7\xb0\xfa";          // 사과 (an apple)

const CUIResourceMgr* Builder() { return InstanceCUIResourceMgr(); }

// The id arrives as decimal text. A null name in the description becomes an empty string, which
// GetItemSpriteName relies on for its fallback.
std::string ItemResourceName(const std::string& itemIdText, bool identified) {
    const ITEM_DESC& desc = GetItemDesc(DecimalTextToInt(itemIdText.c_str()));
    const char* name = identified ? desc.identifiedResName : desc.unidentifiedResName;
    return name ? name : "";
}

}  // namespace

// The order of the last two arguments changes on the way: callers give the view id before the hair
// style, the builder takes the hair style first. Both are plain integers, so the compiler would
// not notice a mix-up.
std::string CClientData::GetAccessoryActName(int32_t job, int32_t sex, int32_t viewId, int32_t hairStyle) const {
    return Builder() ? Builder()->GetAccessoryResName(0, job, sex, hairStyle, viewId) : "";
}
std::string CClientData::GetAccessorySprName(int32_t job, int32_t sex, int32_t viewId, int32_t hairStyle) const {
    return Builder() ? Builder()->GetAccessoryResName(1, job, sex, hairStyle, viewId) : "";
}
// The hair style is a non-const reference, so the caller has to pass a variable and not a plain
// number.
std::string CClientData::GetHeadActName(int32_t job, int32_t sex, int32_t& hairStyle) const {
    return Builder() ? Builder()->GetHeadResName(0, job, sex, hairStyle) : "";
}
std::string CClientData::GetHeadSprName(int32_t job, int32_t sex, int32_t& hairStyle) const {
    return Builder() ? Builder()->GetHeadResName(1, job, sex, hairStyle) : "";
}
// Hands over m_hairStyle itself, which a const method could not do. A style changed through the
// reference would therefore change the stored one.
std::string CClientData::GetPlayerHeadActName() { return GetHeadActName(GetPlayerJobWithMount(), GetCharSex(), m_hairStyle); }
std::string CClientData::GetPlayerHeadSprName() { return GetHeadSprName(GetPlayerJobWithMount(), GetCharSex(), m_hairStyle); }
std::string CClientData::GetHeadPaletteName(int32_t hairStyle, int32_t job, int32_t sex, int32_t palette) const {
    return Builder() ? Builder()->GetHeadPaletteName(hairStyle, job, sex, palette) : "";
}
std::string CClientData::GetPlayerHeadPaletteName() const {
    // Uses the plain stored job, whereas the head act and sprite names above use the job with the
    // mount.
    return GetHeadPaletteName(m_hairStyle, m_playerJob, GetCharSex(), m_hairPalette);
}
std::string CClientData::GetBodyActName(int32_t job, int32_t sex, int32_t costume, int32_t gearStyle) const {
    return Builder() ? Builder()->GetBodyResName(0, job, sex, costume, gearStyle) : "";
}
std::string CClientData::GetBodySprName(int32_t job, int32_t sex, int32_t costume, int32_t gearStyle) const {
    return Builder() ? Builder()->GetBodyResName(1, job, sex, costume, gearStyle) : "";
}
// Here the caller chooses the kind, instead of having one method for each.
std::string CClientData::GetBodyResNameEx(int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex,
                                          int32_t costume) const {
    return Builder() ? Builder()->GetBodyResNameEx(kind, raceJob, jobIndex, sex, costume) : "";
}
std::string CClientData::GetBodyPaletteName(int32_t job, int32_t sex, int32_t palette, int32_t costume,
                                            int32_t gearStyle) const {
    return Builder() ? Builder()->GetBodyPaletteName(job, sex, palette, costume, gearStyle) : "";
}
std::string CClientData::GetShieldActName(int32_t job, int32_t sex, int32_t shield) const {
    return Builder() ? Builder()->GetShieldResName(0, job, sex, shield) : "";
}
std::string CClientData::GetShieldSprName(int32_t job, int32_t sex, int32_t shield) const {
    return Builder() ? Builder()->GetShieldResName(1, job, sex, shield) : "";
}
// The third argument is ignored; the name depends on job and sex alone.
std::string CClientData::GetImfName(int32_t job, int32_t sex, int32_t /*extra*/) const {
    return Builder() ? Builder()->GetImfName(job, sex) : "";
}

std::string CClientData::GetRobeActName(int32_t job, int32_t sex, int32_t garmentId, bool altForm) const {
    return Builder() ? Builder()->GetRobeResName(0, job, sex, garmentId, altForm) : "";
}
std::string CClientData::GetRobeSprName(int32_t job, int32_t sex, int32_t garmentId, bool altForm) const {
    return Builder() ? Builder()->GetRobeResName(1, job, sex, garmentId, altForm) : "";
}
// This getter and the next differ only in the leading 0 or 1 of the same weapon lookup.
std::string CClientData::GetResPathA0(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId) const {
    return Builder() ? Builder()->GetWeaponResName(0, jobIndex, sex, weaponType, itemId) : "";
}
std::string CClientData::GetResPathA1(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId) const {
    return Builder() ? Builder()->GetWeaponResName(1, jobIndex, sex, weaponType, itemId) : "";
}
// The glow variants go to a separate lookup, which takes the glow kind in addition to the weapon's
// arguments.
std::string CClientData::GetResPathB0(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId,
                                      int32_t glowKind) const {
    return Builder() ? Builder()->GetWeaponGlowResName(0, jobIndex, sex, weaponType, itemId, glowKind) : "";
}
std::string CClientData::GetResPathB1(int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId,
                                      int32_t glowKind) const {
    return Builder() ? Builder()->GetWeaponGlowResName(1, jobIndex, sex, weaponType, itemId, glowKind) : "";
}

std::string CClientData::GetItemBmpName(const std::string& itemIdText, bool identified) {
    return GetItemBmpPath(ItemResourceName(itemIdText, identified));
}

// Returns a complete file name with its extension, unlike the sprite paths below: "apple" gives
// the UI folder followed by item\apple.bmp.
std::string CClientData::GetItemBmpPath(const std::string& resourceName) {
    return std::string(kUIFolder) + "item\\" + resourceName + ".bmp";
}

std::string CClientData::GetItemSpriteName(const std::string& itemIdText, bool identified) {
    const std::string name = ItemResourceName(itemIdText, identified);
    // An item without a resource name gets the apple sprite, so the path never ends at the bare
    // folder. The extension is left for the caller to add.
    return kItemFolder + (name.empty() ? std::string(kNoItemSprite) : name);
}

// Skill sprites share the item folder and are named after the skill's id name from Lua. Without a
// Lua bridge the result is the folder alone.
std::string CClientData::GetSkillSpriteName(int32_t skillId) const {
    CLuaBridge* lua = GetLuaBridge();
    return std::string(kItemFolder) + (lua ? GetSkillIdName(*lua, skillId) : std::string());
}

std::string CClientData::GetItemActPath(const std::string& name) {
    std::string path = kItemFolder + name;
    CResMgr* res = InstanceCResMgr();
    // Only the act file is looked for, although the path is returned without an extension. The
    // default name is also used when there is no resource manager, and it is not checked itself.
    if (!res || !res->IsExistString(path + ".act")) path = std::string(kItemFolder) + "am_berserkpitcher";
    return path;
}
