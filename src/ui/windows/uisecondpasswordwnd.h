#pragma once
// The PIN windows: the PIN asked before play or changed (window 199) and a
// new PIN registered or the current one checked (window 200). Both show an
// on-screen keypad of ten digit keys shuffled from the server's seed; a field
// holds the indices of the keys pressed, not the digits, so the server maps
// them back with the same shuffle. The windows send the PIN requests
// themselves. The fields are never logged nor recorded, and are wiped after
// sending and when the window goes.
#include <array>
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIStaticText;

// The PIN entry state both windows share.
class UIStorePasswordInputWnd : public UIFrameWnd {
public:
    enum : int32_t { STEP_PIN = 0, STEP_CURRENT = 1, STEP_NEW = 2, STEP_CONFIRM = 3 };
    static constexpr int32_t kFieldSize = 9;

    UIStorePasswordInputWnd();
    ~UIStorePasswordInputWnd() override;
    void OnCreate(int32_t, int32_t) override {}

    int32_t GetStep() const { return m_step; }
    int32_t GetStarRow() const { return m_starRow; }
    // The field's characters (0: the PIN or current PIN, 1: the new PIN, 2: its confirmation).
    const char* GetField(int32_t index) const { return m_fields[index]; }

protected:
    // The field the keys of the current step fill.
    char* StepField();
    void ClearField(int32_t index);
    void ClearFields();
    // Back to an empty field for the step: nothing typed, stars from the left.
    void RestartTyping();

    char m_fields[3][kFieldSize] = {};
    int32_t m_count = 0;
    int32_t m_starOffset = 0;
    int32_t m_step = STEP_PIN;
    int32_t m_starRow = 40;
    int32_t m_rowY[3] = {40, 80, 119};
    uint8_t m_changeFlag = 0;
};

class UISecondPasswordInputWnd : public UIStorePasswordInputWnd {
public:
    static constexpr int32_t kWindowId = 199;
    static constexpr int32_t kKeyCount = 10;
    enum : int32_t {
        ID_OK = 168,
        ID_CANCEL = 169,
        ID_NEXT = 202,
        ID_CHANGE = 276,
        ID_FIRST_DIGIT = 277,  // the key of digit d carries 277 + d
        ID_RESET = 287,
    };

    explicit UISecondPasswordInputWnd(int32_t editMode = 0);
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Builds the key table from the seed and the keypad; a second set-up
    // relabels the keys of the first for the new table.
    void Setup(uint32_t seed);
    // 0 for window 199, 1 for window 200; mode 0 shows its own first line.
    void SetEditMode(int32_t mode);
    // Moves the keys to shuffled places; what each key sends stays.
    void ShuffleKeypad();

    const std::array<uint8_t, kKeyCount>& GetKeyTable() const { return m_keyTable; }
    UIBitmapButton* GetKey(int32_t index) const { return m_keys[static_cast<size_t>(index)]; }
    UIBitmapButton* GetOkButton() const { return m_ok; }
    UIBitmapButton* GetNextButton() const { return m_next; }
    UIBitmapButton* GetChangeButton() const { return m_change; }
    UIStaticText* GetMessageLine() const { return m_message; }

protected:
    void PressDigit(int32_t digit);
    void Reset();
    void StartChange();
    void AskCancel();
    // OK and next: the step's check and its move.
    virtual void Advance();
    bool IsFieldFull(int32_t index) const;
    // OK at the new PIN: on to the confirmation, or the new PIN again.
    void AdvanceFromNewPin();
    // OK at the confirmation: the request when both agree (with the current
    // PIN first when asked), else back to the new PIN.
    void AdvanceFromConfirmation(uint16_t packetId, bool withCurrent);
    // The request of a field; the fields are wiped once it is sent.
    void SendPin(uint16_t packetId, const char* first, const char* second);
    void ShowOkInsteadOfNext(bool ok);
    void InvalidateKeys();
    bool IsRegistrationLook() const;
    void MakeButtons();

    int32_t m_pinLength = 4;
    std::array<uint8_t, kKeyCount> m_keyTable{};
    int32_t m_editMode = 0;
    std::array<UIBitmapButton*, kKeyCount> m_keys{};
    UIBitmapButton* m_reset = nullptr;
    UIBitmapButton* m_ok = nullptr;
    UIBitmapButton* m_change = nullptr;
    UIBitmapButton* m_hidden = nullptr;
    UIBitmapButton* m_next = nullptr;
    UIBitmapButton* m_cancel = nullptr;
    UIStaticText* m_message = nullptr;
    UIStaticText* m_secondMessage = nullptr;
};

class UISecondPasswordEditWnd : public UISecondPasswordInputWnd {
public:
    static constexpr int32_t kWindowId = 200;
    UISecondPasswordEditWnd() : UISecondPasswordInputWnd(1) {}

protected:
    void Advance() override;
};

void RegisterSecondPasswordWindows();
