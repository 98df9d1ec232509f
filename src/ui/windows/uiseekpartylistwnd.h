#pragma once
// The party booking list (window 169): the search filter (level, place, job),
// the search and its result pages from the client data's booking list, five
// rows to a view, a whisper to a booker, the alarm for new bookings that
// match the last search, and the way to the registration window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/partybooking.h"
#include "ui/windowmessages.h"
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIScrollBar;
class UIStaticText;

class UISeekPartyListWnd : public UIFrameWnd, public PartyBookingListView {
public:
    static constexpr int32_t kWindowId = partybooking::kListWnd;
    static constexpr int32_t kWidth = 550, kHeight = 350;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kScrollMsg = 7, kPageUpMsg = 9, kPageDownMsg = 10;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kComboChosenMsg = 39;
    static constexpr int32_t kTextButtonMsg = 98;
    // Control ids.
    static constexpr int32_t kOkButton = 185, kHelpButton = 327, kSearchButton = 349, kRegisterButton = 362,
                             kMoreCommand = 364, kWhisperButton = 365;
    static constexpr int32_t kVisibleRows = 5, kRowTop = 125, kRowStep = 40;

    UISeekPartyListWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Called by the booking list when a booking is announced.
    bool MatchesFilter(const PARTY_BOOKING_RECORD& record) const override;
    void PlayAlarm() override;

    void LoadPlaces();
    void ShowMapsOfRegion(int32_t regionId);
    void InitJobLists();
    void ShowJobsOfGroup(int32_t group);
    // The list's index of the row under the point; -1 for none.
    int32_t HitTestRow(int32_t x, int32_t y) const;
    void UpdateScrollBar();

    UIEditCtrl* GetLevelEdit() const { return m_levelEdit; }
    UICheckBox* GetAlarmBox() const { return m_alarm; }
    UIComboBoxDefWnd* GetRegionCombo() const { return m_regionCombo; }
    UIComboBoxDefWnd* GetMapCombo() const { return m_mapCombo; }
    UIComboBoxDefWnd* GetGroupCombo() const { return m_groupCombo; }
    UIComboBoxDefWnd* GetJobCombo() const { return m_jobCombo; }
    const partybooking::PlaceTable& GetPlaces() const { return m_places; }
    const std::vector<std::string>& GetRegionNames() const { return m_regionNames; }
    int32_t GetScrollPos() const { return m_scrollPos; }
    int32_t GetSelected() const { return m_selected; }
    int32_t GetGroup() const { return m_group; }
    int32_t GetJobSelection() const { return m_jobSelection; }
    int32_t GetMapIndex() const { return m_mapIndex; }
    const std::string& GetTitleText() const { return m_titleText; }
    bool IsScrollBarActive() const { return m_scrollBarActive; }

private:
    void Search(bool more);
    void ActOnSelected();
    void ToggleMinimized();
    int32_t ScrollBy(int32_t delta);
    int32_t EntryCount() const;

    LayoutRecord* m_record = nullptr;
    UIStaticText* m_title = nullptr;
    UIEditCtrl* m_levelEdit = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIComboBoxDefWnd* m_groupCombo = nullptr;
    UIComboBoxDefWnd* m_jobCombo = nullptr;
    UIComboBoxDefWnd* m_regionCombo = nullptr;
    UIComboBoxDefWnd* m_mapCombo = nullptr;
    UICheckBox* m_alarm = nullptr;

    std::vector<std::string> m_regionNames;
    partybooking::PlaceTable m_places;
    std::array<std::vector<std::string>, 9> m_jobNames;
    int32_t m_regionIndex = 0;
    int32_t m_mapIndex = 0;
    int32_t m_group = 0;
    int32_t m_jobSelection = 1;
    // The filter last sent; no search can produce these.
    int16_t m_sentLevel = -5, m_sentPlace = -5, m_sentJob = -5;
    int32_t m_scrollPos = 0;
    int32_t m_selected = -1;
    bool m_scrollBarActive = false;
    bool m_minimized = false;
    int32_t m_savedHeight = 0;
    std::string m_titleText;
};

// The party booking help (window 173): the script's help text.
class UIPartyBookingHelpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = partybooking::kHelpWnd;
    UIPartyBookingHelpWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    const std::string& GetHelpText() const { return m_helpText; }

private:
    std::string m_helpText;
};
