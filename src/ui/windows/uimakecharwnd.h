#pragma once
// The small make-character window of the older layout: a name field, a
// turning preview of the new character's body and head, bars for the hair
// style and the hair colour, OK and Cancel. It fills a new-character record,
// checks the name and hands name and values to the login mode.
#include <array>
#include <cstdint>
#include <string>

#include "app/loginrecords.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIBitmapEditCtrl;
class UIScrollBar;

class UIMakeCharWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 4;
    static constexpr int32_t kWidth = 150, kHeight = 286;
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169, ID_TURN_RIGHT = 210, ID_TURN_LEFT = 211 };
    // Messages of the two bars: a step of wparam lines, one back, one on.
    enum : int32_t { MSG_ENTER = 0, MSG_BAR_STEP = 8, MSG_BAR_BACK = 11, MSG_BAR_ON = 12 };
    static constexpr int32_t kHairStyleBarMax = 22, kHairColourBarMax = 8;
    static constexpr int32_t kDirections = 8;
    static constexpr size_t kNameLimit = 24;

    UIMakeCharWnd();
    ~UIMakeCharWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const CHARACTER_INFO& GetRecord() const { return m_record; }
    int32_t GetDirection() const { return m_direction; }
    UIBitmapEditCtrl* GetNameField() const { return m_nameField; }
    UIScrollBar* GetHairStyleBar() const { return m_hairStyleBar; }
    UIScrollBar* GetHairColourBar() const { return m_hairColourBar; }
    const std::string& GetHeadActName() const { return m_actNames[1]; }
    const std::string& GetHairPaletteName() const { return m_hairPaletteName; }
    int32_t GetHairPalette() const { return m_hairPalette; }

private:
    void BuildPreviewNames();
    void RebuildHairPaletteName();
    intptr_t MoveBar(UIWindow* sender, int32_t message, intptr_t step);
    void CheckName();
    void HandValues();

    CHARACTER_INFO m_record{};
    int32_t m_previewX = 70, m_previewY = 123;
    std::array<std::string, 5> m_actNames, m_sprNames;
    std::string m_imfName;
    int32_t m_hairPalette = 0, m_bodyPalette = 0;
    std::string m_hairPaletteName, m_bodyPaletteName;
    int32_t m_baseDirection = 0, m_direction = 0, m_motionIndex = 0;
    UIBitmapEditCtrl* m_nameField = nullptr;
    UIBitmapButton* m_turnLeft = nullptr;
    UIBitmapButton* m_turnRight = nullptr;
    UIScrollBar* m_hairStyleBar = nullptr;
    UIScrollBar* m_hairColourBar = nullptr;
    int32_t m_hairStylePos = 0, m_hairColourPos = 0;
};

// Makes the window factory build this window for its id.
void RegisterOldMakeCharWindow();
