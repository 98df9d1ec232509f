/*
 * Collects pet evolution recipes and the list of auto-feeding pets from a script. Load hands the
 * script file and two host functions to the base class; as the script calls them, each checks its
 * arguments, finds the manager through the Lua state and passes the values to an Add method. Those
 * methods return a success flag with a text, and a refusal goes back to the script with that text.
 * The query methods hand out copies, so callers cannot alter the stored recipes.
 */
#include "clientdata/petevolutionmgr.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "base/msgformat.h"

namespace {

// The downcast is unchecked, so these functions may be registered only for a state owned by a
// CPetEvolutionMgr. A null manager stays null, and the callers test for it.
CPetEvolutionMgr* PetEvolutionMgr(lua_State* L) { return static_cast<CPetEvolutionMgr*>(CScriptDataMgr::FromState(L)); }

// One call adds one material. A recipe with several materials takes several calls with the same
// egg and target.
int InsertEvolutionRecipeLGU(lua_State* L) {
    const ScriptArgs args(L, 4);
    static constexpr const char* kNotNumber[] = {"argment 1st is must number", "argment 2nd is must number",
                                                 "argment 3th is must number", "argment 4th is must number"};
    // All four types are checked before any value is read, and the first wrong one picks its
    // message.
    for (int k = 1; k <= 4; ++k) {
        if (!args.IsNumber(k)) return ScriptReply(L, false, kNotNumber[k - 1]);
    }
    const int32_t petEgg = args.Int(1);
    const int32_t target = args.Int(2);
    const int32_t material = args.Int(3);
    const int32_t count = args.Int(4);
    // Both ends of the evolution must be pet eggs, and the count must be positive, before the
    // manager is touched; a refused call therefore changes nothing.
    if (!IsPetEggItemId(petEgg)) {
        return ScriptReply(L, false, FormatTemp("PetEgg Item %d not found or not petegg", static_cast<int>(petEgg)));
    }
    if (!IsPetEggItemId(target)) {
        return ScriptReply(L, false,
                           FormatTemp("Revolutuion PetEgg Item %d not found or not petegg", static_cast<int>(target)));
    }
    if (count <= 0) return ScriptReply(L, false, FormatTemp("Material Item Cnt %d Error", static_cast<int>(count)));
    CPetEvolutionMgr* mgr = PetEvolutionMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    const auto [added, text] = mgr->AddEvolutionRecipe(petEgg, target, material, count);
    if (!added) return ScriptReply(L, false, FormatTemp("InsertRecipe : %s", text.c_str()));
    return ScriptReplyGood(L);
}

// Succeeds for an egg that is already listed too, because AddAutoFeedingPet reports that as true
// and its text is used only on failure.
int InsertPetAutoFeeding(lua_State* L) {
    const ScriptArgs args(L, 1);
    if (!args.IsNumber(1)) return ScriptReply(L, false, "argment 1st is must number");
    const int32_t petEgg = args.Int(1);
    if (!IsPetEggItemId(petEgg)) {
        return ScriptReply(L, false, FormatTemp("PetEgg Item %d not found or not petegg", static_cast<int>(petEgg)));
    }
    CPetEvolutionMgr* mgr = PetEvolutionMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    const auto [added, text] = mgr->AddAutoFeedingPet(petEgg);
    if (!added) return ScriptReply(L, false, FormatTemp("InsertPetAutoFeeding : %s", text.c_str()));
    return ScriptReplyGood(L);
}

// The strings are the names the script calls, so they must match the script exactly.
constexpr std::array<ScriptHostFunction, 2> kPetEvolutionFunctions = {{
    {"InsertEvolutionRecipeLGU", InsertEvolutionRecipeLGU},
    {"InsertPetAutoFeeding", InsertPetAutoFeeding},
}};

constexpr std::array<const char*, 1> kPetEvolutionFiles = {CPetEvolutionMgr::kScriptFile};

}  // namespace

// The recipes and the feeding list are not cleared here. On a second run, materials already stored
// would be refused as duplicates.
bool CPetEvolutionMgr::Load() {
    return LoadScript(ScriptDataSettings{kTitle, kPetEvolutionFiles, kPetEvolutionFunctions, ScriptResultCheck::FormA});
}

// For one egg and target, adding material 501 x 3 and then 502 x 1 gives one recipe with two
// materials. Adding 501 x 5 afterwards is refused, and the stored count stays 3.
std::pair<bool, std::string> CPetEvolutionMgr::AddEvolutionRecipe(int32_t petEgg, int32_t target,
                                                                  int32_t materialId, int32_t count) {
    // Creates the list for a new egg. It never stays empty, since the missing target adds a recipe
    // just below, so GetEvolutionTargets can take a found egg as having targets.
    std::vector<PetEvolutionRecipe>& recipes = m_recipes[petEgg];
    const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                     [target](const PetEvolutionRecipe& r) { return r.target == target; });
    if (recipe == recipes.end()) {
        recipes.push_back(PetEvolutionRecipe{target, {PetEvolutionMaterial{materialId, count}}});
        return {true, "good"};
    }
    const bool duplicate = std::any_of(recipe->materials.begin(), recipe->materials.end(),
                                       [materialId](const PetEvolutionMaterial& m) { return m.itemId == materialId; });
    if (duplicate) return {false, "duplicate material ITID"};
    recipe->materials.push_back(PetEvolutionMaterial{materialId, count});
    return {true, "good"};
}

std::pair<bool, std::string> CPetEvolutionMgr::AddAutoFeedingPet(int32_t petEgg) {
    // Keeps the list free of duplicates; a repeat is no error, only the text differs.
    if (IsAutoFeedingPet(petEgg)) return {true, "PetEggITID already exist in AutoFeedingPetList"};
    m_autoFeedingPets.push_back(petEgg);
    return {true, "good"};
}

// Targets come in the order the script first named them; false means the egg has no recipe.
std::pair<bool, std::vector<int32_t>> CPetEvolutionMgr::GetEvolutionTargets(int32_t petEgg) const {
    const auto it = m_recipes.find(petEgg);
    if (it == m_recipes.end()) return {false, {}};
    std::vector<int32_t> targets;
    for (const PetEvolutionRecipe& recipe : it->second) targets.push_back(recipe.target);
    return {true, targets};
}

// False with an empty list covers both an unknown egg and a target that egg does not have.
std::pair<bool, std::vector<PetEvolutionMaterial>> CPetEvolutionMgr::GetEvolutionMaterials(int32_t petEgg,
                                                                                           int32_t target) const {
    const auto it = m_recipes.find(petEgg);
    if (it == m_recipes.end()) return {false, {}};
    for (const PetEvolutionRecipe& recipe : it->second) {
        // At most one recipe per target exists, so the first match is the whole answer.
        if (recipe.target == target) return {true, recipe.materials};
    }
    return {false, {}};
}

bool CPetEvolutionMgr::IsAutoFeedingPet(int32_t petEgg) const {
    return std::find(m_autoFeedingPets.begin(), m_autoFeedingPets.end(), petEgg) != m_autoFeedingPets.end();
}
