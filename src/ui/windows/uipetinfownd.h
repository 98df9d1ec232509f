#pragma once
// The pet information window (window 88): the pet's name (which may be
// changed once), level, fullness and intimacy with its bar, its picture and
// accessory, the pet command menu with the pet's evolutions, and the
// auto-feeding switch of the pets that have one.
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl2;
class UIPetInfoBarGraph;

class UIPetInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 88;
    // The name edit: its place, size, byte limit and background grey.
    static constexpr int32_t kNameX = 135, kNameY = 24, kNameW = 80, kNameH = 16;
    static constexpr int32_t kNameMaxBytes = 50;
    static constexpr int32_t kNameGrey = 232;
    // The command area and button, and the menu's entries.
    static constexpr int32_t kCommandId = 252;
    static constexpr int32_t kMenuWnd = 260, kEvolutionWnd = 261, kMailComposeWnd = 264;
    static constexpr int32_t kFeedEntry = 451, kPerformEntry = 452, kReturnEntry = 453, kUnequipEntry = 454,
                             kEvolveEntry = 455;
    // The menu's choice (wparam: the entry's id, lparam: its value).
    static constexpr int32_t kMsgMenuChoice = 39;
    // The mode messages: a new name, a pet command.
    static constexpr int32_t kModeMsgRename = 145, kModeMsgCommand = 150;
    // Evolution needs this much intimacy.
    static constexpr int32_t kEvolveIntimacy = 901;

    UIPetInfoWnd();
    ~UIPetInfoWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The name edit shows the name.
    void SetPetName(const std::string& name);
    const std::string& GetNameText();
    UIEditCtrl2* GetNameEdit() const { return m_nameEdit; }
    // The intimacy text and bar follow the pet's intimacy.
    void UpdateIntimacy();
    int32_t GetIntimacyLabel() const { return m_intimacyLabel; }
    UIPetInfoBarGraph* GetIntimacyBar() const { return m_intimacyBar; }
    UICheckBox* GetAutoFeedBox() const { return m_autoFeed; }
    // The confirmation box of feeding, while it is open.
    UIWindow* GetOpenBox() const;

private:
    void OpenCommandMenu();
    void OnMenuChoice(int32_t id, int32_t value);
    int32_t EggItemId() const;

    UIEditCtrl2* m_nameEdit = nullptr;
    LayoutRecord* m_layout = nullptr;
    UIBitmapButton* m_renameButton = nullptr;
    int32_t m_boxSerial = 0;
    UIPetInfoBarGraph* m_intimacyBar = nullptr;
    int32_t m_intimacyLabel = 676;
    uint8_t m_autoFeedPet = 0;
    UICheckBox* m_autoFeed = nullptr;
};

void RegisterPetInfoWindow();
