#pragma once
// The character creation of the login flow: race, sex, one of the race's hair
// styles and one of nine hair colours, a preview turned through eight
// directions, and the name. The window checks the name and hands name and
// values to the login mode, which sends the creation request.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/loginrecords.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uiframewnd.h"

class UIBmpRadioBtn;
class UIDescriptRace;
class UIEditCtrl2;
class UIHairBitmap;

// One hair style button with the style's picture on it.
class UIHairStyleButton : public UIBitmapButton {
public:
    enum : int32_t { MSG_SELECT = 13, MSG_REFRESH = 40 };
    static constexpr int32_t kWidth = 36, kHeight = 37;

    UIHairStyleButton(int32_t index, int32_t sex, int32_t race) : m_index(index), m_sex(sex), m_race(race) {}
    ~UIHairStyleButton() override;

    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void SetSex(int32_t sex) { m_sex = sex; }
    void SetRace(int32_t race) { m_race = race; }
    int32_t GetIndex() const { return m_index; }
    bool IsSelected() const { return m_selected != 0; }
    UIHairBitmap* GetPicture() const { return m_picture; }

private:
    int32_t m_index = 0;
    int32_t m_sex = 0;
    int32_t m_race = 0;
    UIHairBitmap* m_picture = nullptr;
    uint8_t m_selected = 0;
};

// The picture on a hair style button: every mouse event goes on to the
// button, so the picture acts as part of it.
class UIHairBitmap : public UIBitmapButton {
public:
    ~UIHairBitmap() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void UpdateHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
};

class UINewMakeCharWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 278;
    static constexpr int32_t kHairStyleCount = 24;
    static constexpr int32_t kColourCount = 9;
    static constexpr int32_t kDoramJob = 4218;
    static constexpr int32_t kNameFieldMax = 23;
    enum : int32_t { RACE_HUMAN = 0, RACE_DORAM = 1 };
    // Control ids.
    enum : int32_t {
        ID_MAKE = 168,
        ID_CLOSE = 169,
        ID_RACE = 188,
        ID_COLOUR = 199,
        ID_TURN_RIGHT = 210,
        ID_TURN_LEFT = 211,
        ID_HAIR_STYLE = 508,
        ID_SEX = 509,
    };
    static constexpr intptr_t kColourValue = 479;
    // Mode messages to the login mode.
    enum : int32_t {
        MODE_NEW_CHAR_VALUES = 10016,
        MODE_MAKE = 10005,
        MODE_NAME = 10015,
        MODE_VALUES = 10017,
        MODE_COMMAND = 0,
    };
    static constexpr intptr_t kModeBackToList = 10004;
    static constexpr int32_t kMsgEnter = 0, kMsgSelectRace = 13;

    UINewMakeCharWnd();
    ~UINewMakeCharWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    // The preview's two layers (body, head) as they are copied.
    std::vector<FuncDrawWNDChar::PlacedLayer> PlacePreview() const;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void RefreshPreviewNames();

    const CHARACTER_INFO& GetRecord() const { return m_record; }
    int32_t GetActionIndex() const { return m_actionIndex; }
    int32_t GetSelectedRace() const { return m_selectedRace; }
    UIEditCtrl2* GetNameField() const { return m_nameEdit; }
    UIHairStyleButton* GetHairStyleButton(int32_t i) const;
    UIBmpRadioBtn* GetColourButton(int32_t k) const;
    UIBitmapButton* GetSexButton(int32_t sex) const;
    UIDescriptRace* GetRaceImage(int32_t race) const;
    const std::string& GetBodyActName() const { return m_actNames[0]; }
    const std::string& GetHeadActName() const { return m_actNames[1]; }
    const std::string& GetHairPaletteName() const { return m_hairPaletteName; }

private:
    void CheckName();
    void ChooseRace(UIWindow* sender);
    void ChooseColour(UIWindow* sender);
    void ChooseHairStyle(UIWindow* sender);
    void ChooseSex(UIWindow* sender);
    void HandValues();

    int32_t m_previewX = 500, m_previewY = 228;
    std::array<std::string, 5> m_actNames, m_sprNames;
    std::string m_imfName;
    int32_t m_hairPalette = 0, m_bodyPalette = 0;
    std::string m_hairPaletteName, m_bodyPaletteName;
    int32_t m_baseAction = 0, m_actionIndex = 0, m_motionIndex = 0;
    CHARACTER_INFO m_record{};
    UIEditCtrl2* m_nameEdit = nullptr;
    int32_t m_selectedRace = RACE_HUMAN;
    // 0 human image, 1 Doram image, 2-25 hair styles, 26-34 colours, 35 female, 36 male.
    std::array<UIWindow*, 37> m_controls = {};
    uint32_t m_startTime = 0;
};

// Makes the window factory build this window for its id.
void RegisterMakeCharWindow();
