#pragma once
// The pet information window (window 88), in its least form: the frame and
// the pet's name in its edit control, which the name packets write into.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIEditCtrl2;

class UIPetInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 88;
    // The name edit: its place, size, byte limit and background grey.
    static constexpr int32_t kNameX = 135, kNameY = 24, kNameW = 80, kNameH = 16;
    static constexpr int32_t kNameMaxBytes = 50;
    static constexpr int32_t kNameGrey = 232;

    // The pet menu's choice (wparam the entry's id, lparam its value), and the
    // entry that evolves the pet into the target egg of its value.
    static constexpr int32_t kMenuChoiceMsg = 39, kEvolveEntryId = 455;

    UIPetInfoWnd();
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The name edit shows the name.
    void SetPetName(const std::string& name);
    const std::string& GetNameText();

private:
    void ChooseEvolution(int32_t targetEgg);

    UIEditCtrl2* m_nameEdit = nullptr;
};

void RegisterPetInfoWindow();
