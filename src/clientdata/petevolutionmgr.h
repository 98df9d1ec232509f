#pragma once
// Pet evolution recipes (which pet egg evolves into which, with what
// materials) and the pets that may feed themselves, keyed by pet egg item id,
// from "system\PetEvolutionCln_plm.lub".
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/scriptdatamgr.h"

struct PetEvolutionMaterial {
    int32_t itemId = 0;
    int32_t count = 0;  // 1 or more
};

struct PetEvolutionRecipe {
    int32_t target = 0;  // the pet egg the evolution gives
    std::vector<PetEvolutionMaterial> materials;  // no item id twice
};

// Pet eggs are the items 9001 to 9499.
constexpr bool IsPetEggItemId(int32_t id) { return id >= 9001 && id <= 9499; }

class CPetEvolutionMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CPetEvolutionMgr> {
public:
    static constexpr bool kLoadAtCreation = true;
    static constexpr const char* kScriptFile = "system\\PetEvolutionCln_plm.lub";
    static constexpr const char* kTitle = "CPetEvolutionMgr";

    CPetEvolutionMgr() { SetOk(); }
    bool Load();

    // A material already in the recipe is refused ("duplicate material ITID").
    std::pair<bool, std::string> AddEvolutionRecipe(int32_t petEgg, int32_t target, int32_t materialId,
                                                    int32_t count);
    // An egg already in the list leaves it unchanged and still succeeds.
    std::pair<bool, std::string> AddAutoFeedingPet(int32_t petEgg);

    std::pair<bool, std::vector<int32_t>> GetEvolutionTargets(int32_t petEgg) const;
    std::pair<bool, std::vector<PetEvolutionMaterial>> GetEvolutionMaterials(int32_t petEgg, int32_t target) const;
    bool IsAutoFeedingPet(int32_t petEgg) const;

private:
    std::map<int32_t, std::vector<PetEvolutionRecipe>> m_recipes;
    std::vector<int32_t> m_autoFeedingPets;
};
