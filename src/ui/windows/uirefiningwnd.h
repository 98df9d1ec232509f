#pragma once
// The refining station (window 295): the player puts an inventory item in,
// the server lists the materials that can refine it (each with its success
// rate and cost), the player picks one and, when offered, the protective
// blessing, presses Refine, watches the animation and sees the result; then
// refines again, goes back to the material choice, or closes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uistatic.h"
#include "ui/windows/uiframewnd.h"

struct DragState;

// One material as the server sends it (9 bytes: id, rate, cost).
struct REFINE_MATERIAL {
    uint32_t itemId = 0;
    uint8_t rate = 0;  // success in percent
    uint32_t cost = 0;
    static constexpr size_t kWireSize = 9;
    // Reads the entries of a whole number of 9-byte records; the rest is dropped.
    static std::vector<REFINE_MATERIAL> ReadList(std::span<const uint8_t> bytes);
};

// The message line: a lasting text and a temporary one that expires.
class UIRefining_Notice : public UIStaticText {
public:
    void OnProcess() override;
    void OnDraw() override;
    // With a duration the text shows until then, else it becomes the lasting text.
    void SetText(const char* text, int32_t durationMs, bool warning);
    void Clear();
    const std::string& GetShownText() const { return m_shown; }
    bool IsWarning() const { return m_warning; }

private:
    void Redraw();

    std::string m_lasting;
    bool m_lastingWarning = false;
    std::string m_shown;
    bool m_warning = false;
    bool m_timed = false;
    uint32_t m_expiry = 0;
    bool m_wasHidden = false;
};

// What the three buttons share: the look that keeps them visible but dim
// ("disabled look"), the success flag of the result pictures, a cost and a rate.
class UIRefiningButtonBase : public UIBitmapButton {
public:
    void SetDisabledLook(bool on);
    bool HasDisabledLook() const { return m_disabledLook; }
    void SetCost(int32_t cost) { m_cost = cost; Invalidate(); }
    int32_t GetCost() const { return m_cost; }
    void SetRate(int32_t rate) { m_rate = rate; Invalidate(); }
    int32_t GetRate() const { return m_rate; }
    // The result pictures: "success" or "fail".
    void SetSuccess(bool success);
    bool GetSuccess() const { return m_success; }
    void Enable(bool enable) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

protected:
    // Sets the normal (and hover) and pressed pictures of a "%s" stem.
    void SetStemBitmaps(const char* stem);
    int32_t PressedShift() const { return m_state == STATE_PRESSED ? 1 : 0; }

    bool m_disabledLook = false;
    bool m_success = true;
    int32_t m_cost = 0;
    int32_t m_rate = 0;
    const char* m_stem = nullptr;
};

class UIRefining_BtnRefining : public UIRefiningButtonBase {
public:
    UIRefining_BtnRefining();
    void OnDraw() override;
};

class UIRefining_BtnAgain : public UIRefiningButtonBase {
public:
    UIRefining_BtnAgain();
    void OnDraw() override;
};

class UIRefining_BtnReturn : public UIRefiningButtonBase {
public:
    UIRefining_BtnReturn();
    void OnDraw() override;
};

class UIRefiningWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 295;
    static constexpr int32_t kWidth = 264, kHeight = 346;
    enum : int32_t { ID_REFINE = 168, ID_CLOSE = 169, ID_TITLE_CLOSE = 185, ID_RETURN = 503, ID_AGAIN = 504 };
    enum : int32_t { STATE_WAIT = 0, STATE_READY, STATE_REFINING, STATE_SUCCESS, STATE_LOST, STATE_FAIL5, STATE_FAIL6 };
    static constexpr int32_t kNoResult = 7;
    // Messages: the state change the result packet gives, an inventory item to place.
    static constexpr int32_t kMsgState = 2, kMsgPlace = 23;
    static constexpr int32_t kBlessingItemId = 6635;
    static constexpr int32_t kFrameDelayMs = 100;
    static constexpr uint16_t kAskMaterials = 0x0AA1, kRefineRequest = 0x0AA3, kCloseRequest = 0x0AA4;

    UIRefiningWnd();
    ~UIRefiningWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DragState* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t, int32_t) override {}
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void ClearItem();
    void SetMaterials(int32_t index, int32_t count, const REFINE_MATERIAL* entries, int32_t blessingCount);
    void SetState(int32_t state, int32_t pendingResult);
    void ApplyResult();
    int32_t GetSelectedCost() const;
    int32_t GetSelectedRate() const;

    int32_t GetState() const { return m_refineState; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetPendingResult() const { return m_pendingResult; }
    int32_t GetSelected() const { return m_selected; }
    const std::vector<REFINE_MATERIAL>& GetMaterials() const { return m_materials; }
    bool GetBlessing() const { return m_blessing; }
    int32_t GetBlessingCount() const { return m_blessingCount; }
    const ITEM_RECORD& GetPlacedItem() const { return m_placed; }
    bool IsRequestPending() const { return m_requestPending; }
    UIRefining_Notice* GetNotice() const { return m_notice; }
    UIRefining_BtnRefining* GetRefineButton() const { return m_refineButton; }
    UIRefining_BtnAgain* GetAgainButton() const { return m_againButton; }
    UIRefining_BtnReturn* GetReturnButton() const { return m_returnButton; }
    // The background picture of the current state and frame.
    std::string BackgroundPath() const;
    // The material slot at a point (0-4), -1 for none.
    static int32_t SlotAt(int32_t x, int32_t y);
    // Whether the blessing has its slot (at most four materials and a count).
    bool HasBlessingSlot() const;

private:
    void Refine();
    void Return();
    void ChooseSlot(int32_t slot);
    // The inventory's stock of an item id.
    static int32_t HeldCount(int32_t itemId);
    std::string DisplayText(const ITEM_RECORD& item);
    void SetButtonsForChoice();
    const REFINE_MATERIAL* Selected() const;

    UIRefining_BtnRefining* m_refineButton = nullptr;
    UIRefining_BtnReturn* m_returnButton = nullptr;
    UIRefining_BtnAgain* m_againButton = nullptr;
    UIRefining_Notice* m_notice = nullptr;
    int32_t m_refineState = STATE_WAIT;
    int32_t m_pendingResult = kNoResult;
    uint32_t m_frameStart = 0;
    int32_t m_frame = 0;
    int32_t m_selected = -1;
    std::vector<REFINE_MATERIAL> m_materials;
    bool m_blessing = false;
    int32_t m_blessingCount = 0;
    ITEM_RECORD m_placed;
    std::string m_placedText;
    bool m_requestPending = false;
    std::vector<REFINE_MATERIAL> m_nextMaterials;
    int32_t m_nextBlessingCount = 0;
    ITEM_RECORD m_result;
    std::string m_resultText;
};

void RegisterRefiningWindow();
