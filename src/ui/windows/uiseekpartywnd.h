#pragma once
// The player's own booking while it stands: the recruiting window (164) with
// its level range, a small animation and the time since registration, the
// way to cancel the booking and to the job list (170), in which the player
// unticks the roles and jobs no longer wanted.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windowmessages.h"
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;

class UISeekPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = partybooking::kRecruitingWnd;
    static constexpr int32_t kWidth = 152, kHeight = 199;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kCancelButton = 185, kRewriteButton = 268;
    static constexpr uint32_t kFrameInterval = 1000;

    UISeekPartyWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The wanted entries of a registration the server took.
    static void SetWantedJobs(const std::array<int16_t, 6>& jobs);
    // "hh:mm:ss" of an elapsed time, each part modulo 60 (61 hours show as 01).
    static std::string ElapsedText(uint32_t elapsedMs);
    // The animation picture of a type and frame.
    static std::string PicturePath(int32_t type, int32_t frame);

    int32_t GetPictureType() const { return m_pictureType; }
    int32_t GetPictureFrame() const { return m_pictureFrame; }
    uint32_t GetElapsed() const { return m_elapsed; }
    const std::string& GetTitleText() const { return m_titleText; }

private:
    void ToggleMinimized();

    LayoutRecord* m_record = nullptr;
    UIBitmapButton* m_cancel = nullptr;
    UIBitmapButton* m_rewrite = nullptr;
    int32_t m_pictureType = 0;
    int32_t m_pictureFrame = 1;
    uint32_t m_elapsed = 0;
    uint32_t m_lastStep = 0;
    bool m_minimized = false;
    int32_t m_savedHeight = 0;
    std::string m_titleText;
};

class UIJobListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = partybooking::kJobListWnd;
    static constexpr int32_t kWidth = 152, kHeight = 199;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kOkButton = 168;

    UIJobListWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // One check box per wanted entry of the own booking.
    void RebuildJobCheckBoxes();
    UICheckBox* GetSlot(size_t k) const { return k < m_slots.size() ? m_slots[k] : nullptr; }

private:
    void SendUpdate();

    LayoutRecord* m_record = nullptr;
    std::array<UICheckBox*, 6> m_slots = {};
};
