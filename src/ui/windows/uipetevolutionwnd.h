#pragma once
// The pet evolution window (261): the player's pet and the pet it would
// become side by side with an arrow between them, the recipe's materials
// with the number of each it asks, and OK, which checks the inventory and
// sends the evolution request itself.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UITextButton;

class UIPetEvolutionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 261;
    static constexpr int32_t kOkId = 168, kCancelId = 169;
    enum : int32_t { MSG_SET_PAIR = 142 };
    static constexpr uint16_t kRequestId = 0x09FB;
    // The request holds at most this many materials.
    static constexpr size_t kMaxMaterials = 63;

    ~UIPetEvolutionWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetPetEgg() const { return m_petEgg; }
    int32_t GetTargetEgg() const { return m_targetEgg; }
    const std::vector<std::pair<int32_t, int32_t>>& GetMaterials() const { return m_materials; }
    const std::vector<UITextButton*>& GetMaterialButtons() const { return m_materialButtons; }
    // The request OK would send for the inventory as it stands, or the
    // message string that refuses it.
    struct Check {
        std::vector<uint8_t> request;
        int32_t refusal = 0;
    };
    Check CheckRequest() const;

private:
    void BuildControls();
    UITextButton* AddNameButton(const char* text, int32_t id, int32_t x, int32_t y, bool centred);
    void DrawPet(int32_t egg, bool right);
    void Evolve();

    int32_t m_petEgg = -1;
    int32_t m_targetEgg = -1;
    std::vector<std::pair<int32_t, int32_t>> m_materials;
    std::vector<UITextButton*> m_materialButtons;
    // Every text button of the shown pair, removed when a new pair comes.
    std::vector<UITextButton*> m_pairButtons;
};

void RegisterPetEvolutionWindow();
