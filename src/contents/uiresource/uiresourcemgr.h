#pragma once
// Interface resources shared by the windows, and the character resource
// names: the sprite, palette and layer-order files that draw a character,
// built from the client data's job resource name tables. Every builder
// returns the name ("" when the layer has no file); kind 0 asks for the
// ".act" file, kind 1 for the ".spr" file.
#include <cstdint>
#include <string>

#include "base/singleton.h"

class CUIResourceMgr : public CSingleton<CUIResourceMgr> {
public:
    static std::string GetRaceName(int32_t job);
    std::string GetBodyResName(int32_t kind, int32_t job, int32_t sex, int32_t costume, int32_t gearStyle) const;
    std::string GetBodyResNameEx(int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex, int32_t costume) const;
    std::string GetBodyPaletteName(int32_t job, int32_t sex, int32_t palette, int32_t costume, int32_t gearStyle) const;
    // May change the caller's hair style to the one drawn.
    std::string GetHeadResName(int32_t kind, int32_t job, int32_t sex, int32_t& hairStyle) const;
    std::string GetHeadPaletteName(int32_t hairStyle, int32_t job, int32_t sex, int32_t palette) const;
    std::string GetImfName(int32_t job, int32_t sex) const;
    std::string GetAccessoryResName(int32_t kind, int32_t job, int32_t sex, int32_t hairStyle, int32_t viewId) const;
    // The garment's file-name part from the scripts ("" when they give none).
    std::string GetRobeSprName(int32_t garmentId) const;
    std::string GetRobeResName(int32_t kind, int32_t job, int32_t sex, int32_t garmentId, bool altForm) const;
    std::string GetShieldResName(int32_t kind, int32_t job, int32_t sex, int32_t shield) const;
    // The weapon builders take the job index already reduced by the caller;
    // item id -1 names the weapon by its type.
    std::string GetWeaponResName(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weaponType,
                                 int32_t itemId) const;
    std::string GetWeaponGlowResName(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weaponType, int32_t itemId,
                                     int32_t glowKind) const;

private:
    friend class CSingleton<CUIResourceMgr>;
    CUIResourceMgr() = default;
};

inline CUIResourceMgr* InstanceCUIResourceMgr() { return CUIResourceMgr::Instance(); }
