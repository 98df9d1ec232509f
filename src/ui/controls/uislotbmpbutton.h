#pragma once
// The bitmap buttons of the login flow: one character slot of the
// character-selection window (frame, job icon, animated selection frame and
// the two date lines of a character waiting for deletion) and one race
// choice of the character-creation window.
#include <cstdint>

#include "ui/controls/uibutton.h"

class UIStaticBitmap;
struct CHARACTER_INFO;

class UISlotBmpButton : public UIBitmapButton {
public:
    enum : int32_t { MSG_SELECT = 13, MSG_SET_LOOK = 415 };
    // Commands sent to the parent: a double click plays, a right press asks for the menu.
    static constexpr intptr_t kDoubleClickCommand = 168;
    static constexpr intptr_t kRightPressValue = 210;
    // The current mode's message that gives the record of a character slot.
    static constexpr int32_t kModeMsgCharacter = 8;

    explicit UISlotBmpButton(int32_t slotNumber) : m_slotNumber(slotNumber) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void SetSlotCharacter(int32_t slot);
    // The selection frame's animation step, 0 to 7.
    int32_t GetFrameIndex() const { return m_framePeriod > 0 ? m_frameCounter / m_framePeriod : 0; }
    bool IsSelected() const { return m_selected != 0; }
    int32_t GetLook() const { return m_look; }
    UIStaticBitmap* GetJobIcon() const { return m_jobIcon; }
    // The bitmap the selection frame draws now (empty while not drawn).
    std::string SelectionFramePath() const;

private:
    void DrawCharacterDates(const CHARACTER_INFO& info);

    int32_t m_slotNumber = 0;
    int32_t m_selected = 0;
    int32_t m_look = 0;
    int32_t m_characterSlot = -1;
    UIStaticBitmap* m_jobIcon = nullptr;
    int16_t m_frameCounter = 0;
    int16_t m_framePeriod = 5;
};

class UIDescriptRace : public UIBitmapButton {
public:
    enum : int32_t { RACE_HUMAN = 0, RACE_DORAM = 1 };
    enum : int32_t { MSG_SELECT = 13 };
    static constexpr int32_t kMakeCharacterWndId = 278;
    static constexpr intptr_t kRaceCommand = 188;

    explicit UIDescriptRace(int32_t race);

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool IsSelected() const { return m_selected; }
    // Whether the second race may be made (the client data's flag).
    static bool SecondRaceAvailable();
    // The sex chosen in the character-creation window, for the preview.
    void SetSex(uint8_t sex) { m_sex = sex; }
    uint8_t GetSex() const { return m_sex; }
    int32_t GetPreviewFrame() const { return m_previewFrame; }

    // The preview: the race's job, standing (action 1) or, while selected,
    // animated in action 9 at one frame per 60 ms.
    static constexpr int32_t kHumanJob = 0, kDoramJob = 4218;
    static constexpr int32_t kIdleAction = 1, kSelectedAction = 9;
    static constexpr uint32_t kPreviewFrameMs = 60;
    static constexpr int32_t kPreviewX = 60, kPreviewY = 140;

private:
    void DrawPreview();

    uint8_t m_sex = 0;
    int32_t m_race = RACE_HUMAN;
    int32_t m_previewFrame = 0;
    uint32_t m_lastFrameTime = 0;
    bool m_selected = false;
};
