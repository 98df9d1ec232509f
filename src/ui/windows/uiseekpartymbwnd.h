/*
 * Declares the window whose controls are created as children and kept here as plain pointers for
 * later reading. The combos report to SendMsg, which updates the indices below, and Register
 * combines these with the ticked boxes and the level when OK is pressed.
 */
#pragma once
// The party booking registration (window 168): the level, the place and up
// to six wanted roles and jobs of the player's own booking, sent to the
// server as one registration.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/windowmessages.h"
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;

class UISeekPartyMBWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = partybooking::kRegistrationWnd;
    static constexpr int32_t kWidth = 360, kHeight = 350;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kComboChosenMsg = 39;
    static constexpr int32_t kOkButton = 168, kCancelButton = 169;

    UISeekPartyMBWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void CreateJobCheckBoxes();
    void ShowJobGroup(int32_t group);
    void LoadPlaces();
    void InitJobGroupCombo();

    // The six wanted entries of the last registration built (-1 for empty slots).
    const std::array<int16_t, 6>& GetWantedJobs() const { return m_jobs; }
    // Searches the hidden groups too; null when no group holds the value.
    UICheckBox* GetJobBox(int32_t value) const;
    UIEditCtrl* GetLevelEdit() const { return m_levelEdit; }
    UIComboBoxDefWnd* GetRegionCombo() const { return m_regionCombo; }
    UIComboBoxDefWnd* GetGroupCombo() const { return m_groupCombo; }
    int32_t GetShownGroup() const { return m_shownGroup; }

private:
    void Register();
    void ToggleMinimized();

    LayoutRecord* m_record = nullptr;
    UIEditCtrl* m_levelEdit = nullptr;
    UIComboBoxDefWnd* m_groupCombo = nullptr;
    UIComboBoxDefWnd* m_regionCombo = nullptr;
    UIComboBoxDefWnd* m_mapCombo = nullptr;
    // One map per job group, from job value to its check box. The window's child list owns the
    // boxes, so these pointers must not be deleted through the map.
    std::array<std::map<int32_t, UICheckBox*>, 8> m_boxes;
    std::vector<std::string> m_regionNames;
    partybooking::PlaceTable m_places;
    // Stays -1 until the first ShowJobGroup call, so that asking for group 0 then is not taken for
    // a repeat.
    int32_t m_shownGroup = -1;
    int16_t m_regionIndex = 0;
    int16_t m_mapIndex = 0;
    std::array<int16_t, 6> m_jobs = {-1, -1, -1, -1, -1, -1};
    bool m_minimized = false;
    // Meaningful only while m_minimized is set; ToggleMinimized stores the full height here before
    // it shrinks the window.
    int32_t m_savedHeight = 0;
};
