// Party booking on the handler bench: the list, registration, recruiting and
// job list windows as the window factory makes them, driven by the player's
// clicks and the server's answers through the real dispatcher, with the
// requests the windows send read back byte for byte.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "chat_bench.h"
#include "clientdata/partybooking.h"
#include "platform/clock.h"
#include "support/data_script.h"
#include "support/recording_drawing.h"
#include "support/recording_sound.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uiseekpartylistwnd.h"
#include "ui/windows/uiseekpartymbwnd.h"
#include "ui/windows/uiseekpartywnd.h"

namespace chattest {
namespace {

constexpr const char* kBookingScript = R"(
    regions = { [1] = "All", [2] = "North", [3] = "South" }
    maps = { [2] = { "Cove", "Ridge" }, [3] = { "Dunes" } }
    function queryRegionInfo(i) return 0, regions[i] end
    function queryMapInfo(region, index)
        local list = maps[region]
        if list == nil then return 0, 0, nil, 0, 0, 0 end
        return 0, 0, list[index], 1, 2, 3
    end
    function GetPartyBookingHelp(i) return "How to find a party" end
)";

// One 48-byte booking record.
void Entry(ByteWriter& w, int32_t id, const std::string& name, uint16_t place, int16_t level = 20,
           std::array<int16_t, 6> jobs = {1, -1, -1, -1, -1, -1}) {
    w.I32(id).FixedString(name, 24).U32(1700000000).I16(level).U16(place);
    for (int16_t job : jobs) w.I16(job);
}

Bytes Page(uint8_t more, int32_t firstId, int32_t count, uint16_t place) {
    ByteWriter body;
    body.U8(more);
    for (int32_t i = 0; i < count; ++i) Entry(body, firstId + i, "Leader" + std::to_string(firstId + i), place);
    return Var(0x0805, body.Take());
}

Bytes Announced(int32_t id, uint16_t place, int16_t level = 20) {
    ByteWriter w;
    w.U16(0x0809);
    Entry(w, id, "New" + std::to_string(id), place, level);
    return w.Take();
}

class PartyBookingWindows : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterPartyBookingWindows();
        windows_.realIds.insert({partybooking::kRecruitingWnd, partybooking::kRegistrationWnd, partybooking::kListWnd,
                                 partybooking::kJobListWnd, partybooking::kHelpWnd});
        savedCaps_ = data_->Tables().levelCaps;
        savedBooking_ = Booking();
        savedWanted_ = BookingWantedJobs;
        data_->Tables().levelCaps.baseLevel3rd = 130;
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kBookingScript), "");
        Booking().regionNames = {"North", "South"};
        Booking().mapsByRegion[2] = {{"Cove", 0}, {"Ridge", 0}};
        Booking().mapsByRegion[3] = {{"Dunes", 0}};
    }
    void TearDown() override {
        for (int32_t id : {164, 168, 169, 170, 173}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        data_->Tables().levelCaps = savedCaps_;
        Booking() = savedBooking_;
        BookingWantedJobs = savedWanted_;
        ChatBench::TearDown();
    }
    CPartyBookingList& Booking() { return data_->m_partyBooking; }
    template <typename W>
    W* Window(int32_t id) {
        return dynamic_cast<W*>(windows_.GetWindow(id));
    }
    UISeekPartyListWnd* List() { return Window<UISeekPartyListWnd>(partybooking::kListWnd); }
    // A combo's choice as the player makes it: shown, then told to its window.
    static void Choose(UIWindow* window, UIComboBoxDefWnd* combo, int32_t index) {
        combo->SetCurSel(index);
        window->SendMsg(combo, UISeekPartyListWnd::kComboChosenMsg, index);
    }
    static void Press(UIWindow* window, int32_t control) {
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control);
    }
    // Ticks or clears a job's box as the player would: its group shown first
    // (the boxes of hidden groups take no clicks).
    static void SetJob(UISeekPartyMBWnd* form, int32_t value, int32_t state) {
        for (size_t g = 0; g < partybooking::kJobGroups.size(); ++g) {
            const partybooking::JobGroup& group = partybooking::kJobGroups[g];
            if (value >= group.first && value < group.first + group.count)
                Choose(form, form->GetGroupCombo(), static_cast<int32_t>(g));
        }
        form->GetJobBox(value)->SetCheckNoNotify(state);
    }
    static Bytes Result(uint16_t id, int16_t result) { return ByteWriter().U16(id).I16(result).Take(); }
    static Bytes Search(int16_t level, int16_t place, int16_t job, uint32_t from) {
        return ByteWriter().U16(0x0804).I16(level).I16(place).I16(job).U32(from).I16(10).Take();
    }
    std::vector<int32_t> RowKeys() {
        std::vector<int32_t> keys;
        for (const auto& [key, row] : Booking().rows) keys.push_back(key);
        return keys;
    }
    // Selects a row of the list by a click on it (scrolled into view first).
    void ClickRow(UISeekPartyListWnd& list, int32_t index) {
        list.SendMsg(nullptr, UISeekPartyListWnd::kScrollMsg, index - list.GetScrollPos());
        list.OnLBtnDown(100, UISeekPartyListWnd::kRowTop + 5 + UISeekPartyListWnd::kRowStep * (index - list.GetScrollPos()));
    }

    LevelCaps savedCaps_;
    CPartyBookingList savedBooking_;
    std::map<int16_t, bool> savedWanted_;
};

TEST_F(PartyBookingWindows, SearchPagesHoldsBackAnnouncementsAndRingsTheAlarm) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    mode_.SendMsg(269);
    UISeekPartyListWnd* list = List();
    ASSERT_NE(list, nullptr) << "message 269 opens the list";
    EXPECT_EQ(list->GetRegionNames(), (std::vector<std::string>{"All", "North", "South"}));
    EXPECT_TRUE(list->GetPlaces().at(1).empty());
    ASSERT_EQ(list->GetPlaces().at(2).size(), 2u);
    EXPECT_EQ(list->GetPlaces().at(2)[1].colour, 0x030201u);

    // Level 20 at North Ridge, any job.
    list->GetLevelEdit()->SetText("20");
    Choose(list, list->GetRegionCombo(), 1);
    Choose(list, list->GetMapCombo(), 1);
    Press(list, UISeekPartyListWnd::kSearchButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Search(20, 0x0101, -1, 0)});
    EXPECT_EQ(list->GetTitleText(), "M1765 Level: 20 Map: North Ridge");
    EXPECT_EQ(Booking().filterLevel, 20);
    EXPECT_EQ(Booking().filterPlace, 0x0101);
    Press(list, UISeekPartyListWnd::kSearchButton);
    EXPECT_TRUE(SentUntilMarker().empty()) << "an unchanged filter is not sent again";

    // Twelve bookings with more to come: a more row after the last.
    Feed(Page(1, 100, 12, 0x0101));
    ASSERT_EQ(Booking().rows.size(), 13u);
    EXPECT_TRUE(Booking().rows.at(112).isMoreRow);
    EXPECT_EQ(Booking().lastId, 111);
    EXPECT_TRUE(list->IsScrollBarActive());

    // Twelve matching announcements wait for the next page and ring; the
    // alarm box is on. One elsewhere does not match.
    list->GetAlarmBox()->SetCheckNoNotify(1);
    for (int32_t id = 200; id < 212; ++id) Feed(Announced(id, 0x0101));
    Feed(Announced(300, 0x0200));
    Feed(Announced(301, 0x0101, 60));
    EXPECT_EQ(Booking().pending.size(), 12u);
    EXPECT_EQ(sound.played, std::vector<std::string>(12, "party_alarm.wav"));
    EXPECT_EQ(std::count(windows_.chatLines.begin(), windows_.chatLines.end(), "M1753"), 12);
    EXPECT_EQ(windows_.chatKinds.back(), 14);
    Feed(ByteWriter().U16(0x080B).U32(211).Take());  // withdrawn while held back
    EXPECT_EQ(Booking().pending.size(), 11u);
    Feed(Announced(212, 0x0101));
    Feed(Announced(213, 0x0101));

    // The more row asks for the next page from the last index and goes.
    ClickRow(*list, 12);
    EXPECT_EQ(list->GetSelected(), 12);
    Press(list, UISeekPartyListWnd::kWhisperButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Search(20, 0x0101, -1, 111)});
    EXPECT_FALSE(Booking().rows.contains(112));

    // The last page: eleven held-back bookings join at once, the twelfth on
    // the next request, which sends nothing.
    Feed(Page(0, 150, 1, 0x0101));
    EXPECT_EQ(Booking().pending.size(), 2u);
    EXPECT_TRUE(Booking().rows.at(151).isMoreRow);
    Booking().EraseRow(151);
    Press(list, UISeekPartyListWnd::kMoreCommand);
    EXPECT_EQ(Booking().pending.size(), 0u) << "the last two move in one flush";
    EXPECT_TRUE(SentUntilMarker().empty());
    EXPECT_EQ(Booking().rows.size(), 12u + 1u + 13u);

    // A length between whole records: only the whole ones are read.
    Bytes partial = Page(0, 500, 1, 0x0101);
    partial.resize(partial.size() + 20, 0xEE);
    partial[2] = static_cast<uint8_t>(partial.size());
    const size_t before = Booking().rows.size();
    Feed(partial);
    EXPECT_EQ(Booking().rows.size(), before + 1);
    EXPECT_TRUE(Booking().rows.contains(500));

    // Less than one record past the head is a page without records, not
    // an empty answer: no box, and its more row follows the last id.
    Bytes noRecords = Page(1, 0, 0, 0);
    noRecords.resize(noRecords.size() + 15, 0xEE);
    noRecords[2] = static_cast<uint8_t>(noRecords.size());
    Feed(noRecords);
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_TRUE(Booking().morePages);
    EXPECT_TRUE(Booking().rows.at(Booking().lastId + 1).isMoreRow);
    Booking().EraseRow(Booking().lastId + 1);

    // An empty answer: a box, no more pages.
    Feed(Page(1, 0, 0, 0));
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"M1827"});
    EXPECT_FALSE(Booking().morePages);

    // Whispers go to another booker, never to the player.
    Forget();
    ClickRow(*list, 0);
    Press(list, UISeekPartyListWnd::kWhisperButton);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 1);
    Booking().rows.at(100).whisperName = "Mage";
    Forget();
    list->OnLBtnDblClk(100, UISeekPartyListWnd::kRowTop + 5);
    EXPECT_EQ(Count(UIWindowMgr::MSG_OPEN_WHISPER), 0);

    // The rows drawn: five at a time from the scroll position.
    {
        RecordingDrawing drawing;
        drawing.Attach(*list);
        list->SendMsg(nullptr, UISeekPartyListWnd::kScrollMsg, -100);
        list->OnDraw();
        EXPECT_NE(drawing.FindText("Leader101"), nullptr);
        EXPECT_NE(drawing.FindText("North Ridge"), nullptr);
        EXPECT_NE(drawing.FindText("20~35"), nullptr);
        EXPECT_EQ(drawing.FindText("Leader105"), nullptr) << ::testing::PrintToString(drawing.Texts());
    }

    // Closing keeps the alarm option; while closed, a matching announcement
    // still rings, one outside the filter does not, and nothing is stored.
    Press(list, UISeekPartyListWnd::kOkButton);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(List(), nullptr);
    EXPECT_TRUE(Booking().alarmOn);
    const size_t rows = Booking().rows.size();
    sound.played.clear();
    Feed({Announced(400, 0x0101), Announced(401, 0x0200), Announced(402, 0x0900)});
    EXPECT_EQ(sound.played, std::vector<std::string>{"party_alarm.wav"});
    EXPECT_EQ(Booking().rows.size(), rows);
    // A place the lists lack still rings once the filter lets it through.
    Booking().PartyBookingSetFilter(20, -1, 0);
    sound.played.clear();
    Feed(Announced(403, 0x0900));
    EXPECT_EQ(sound.played, std::vector<std::string>{"party_alarm.wav"});
    EXPECT_EQ(Booking().rows.size(), rows);
    mode_.SendMsg(269);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetAlarmBox()->GetCheck(), 1);
    // Asked for while open, the window manager closes the list.
    mode_.SendMsg(269);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(List(), nullptr) << "message 269 toggles";
}

TEST_F(PartyBookingWindows, TheSearchFilterAndItsRefusals) {
    mode_.SendMsg(269);
    UISeekPartyListWnd* list = List();
    ASSERT_NE(list, nullptr);
    struct Case {
        std::string level;
        std::string box;
    };
    for (const Case& c : {Case{"2a", "M1770"}, Case{"-1", "M1770"}, Case{"131", "M2601"}, Case{"\xb0\xa1", "M1770"}}) {
        windows_.boxTexts.clear();
        list->GetLevelEdit()->SetText(c.level.c_str());
        Press(list, UISeekPartyListWnd::kSearchButton);
        EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{c.box}) << c.level;
    }
    // Empty: any level; job group 3 (values 11 on), its second job.
    list->GetLevelEdit()->SetText("");
    Choose(list, list->GetGroupCombo(), 3);
    Choose(list, list->GetJobCombo(), 1);
    Press(list, UISeekPartyListWnd::kSearchButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Search(0, 0, 12, 0)});
    EXPECT_EQ(list->GetTitleText(), "M1765 Job: M1636");
    // The same group again keeps the job; group 0 always starts over.
    Choose(list, list->GetGroupCombo(), 3);
    EXPECT_EQ(list->GetJobSelection(), 2);
    Choose(list, list->GetGroupCombo(), 0);
    EXPECT_EQ(list->GetGroup(), 0);
    EXPECT_EQ(list->GetJobSelection(), 1);

    // The window's filter for announcements: level 40 passes 25, not 24 or 41.
    PARTY_BOOKING_RECORD record;
    record.level = 40;
    record.place = 0x0201;
    record.jobs = {12, -1, -1, -1, -1, -1};
    struct Filter {
        const char* level;
        bool passes;
    };
    Choose(list, list->GetGroupCombo(), 0);
    for (const Filter& f : {Filter{"25", true}, Filter{"24", false}, Filter{"41", false}, Filter{"0", true}}) {
        list->GetLevelEdit()->SetText(f.level);
        Press(list, UISeekPartyListWnd::kSearchButton);
        EXPECT_EQ(list->MatchesFilter(record), f.passes) << f.level;
    }
    // Minimised, the window is its title bar: the controls of the body hide
    // with it and come back with it; the title bar's stay.
    const int32_t height = list->GetHeight();
    Press(list, UIFrameWnd::kMiniButtonId);
    EXPECT_EQ(list->GetHeight(), 17);
    EXPECT_EQ(list->GetLevelEdit()->GetShow(), 0);
    EXPECT_EQ(list->GetGroupCombo()->GetShow(), 0);
    EXPECT_EQ(list->GetAlarmBox()->GetShow(), 0);
    for (const auto& child : list->Children()) {
        if (child->GetY() < 17) {
            EXPECT_NE(child->GetShow(), 0) << "a title bar control";
        }
    }
    Press(list, UIFrameWnd::kMiniButtonId);
    EXPECT_EQ(list->GetHeight(), height);
    EXPECT_NE(list->GetLevelEdit()->GetShow(), 0);
    EXPECT_NE(list->GetAlarmBox()->GetShow(), 0);

    // Help: the script's text in window 173.
    Press(list, UISeekPartyListWnd::kHelpButton);
    auto* help = Window<UIPartyBookingHelpWnd>(partybooking::kHelpWnd);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetHelpText(), "How to find a party");
}

TEST_F(PartyBookingWindows, RegisteringRecruitingAndTheJobList) {
    mode_.SendMsg(269);
    UISeekPartyListWnd* list = List();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UISeekPartyListWnd::kTextButtonMsg, UISeekPartyListWnd::kRegisterButton);
    auto* form = Window<UISeekPartyMBWnd>(partybooking::kRegistrationWnd);
    ASSERT_NE(form, nullptr) << "Register opens the registration window";

    // Group 2's ninth box (value 19) stands in the second column.
    ASSERT_NE(form->GetJobBox(19), nullptr);
    EXPECT_EQ(form->GetJobBox(19)->GetX(), 180);
    EXPECT_EQ(form->GetJobBox(19)->GetY(), 99);
    EXPECT_EQ(form->GetShownGroup(), 0);

    struct Refusal {
        std::vector<int32_t> jobs;
        std::string level;
        std::string box;
    };
    for (const Refusal& r : {Refusal{{}, "20", "M1768"}, Refusal{{1, 2, 5, 6, 11, 30, 63}, "20", "M1769"},
                             Refusal{{1}, "x", "M1770"}, Refusal{{1}, "0", "M2601"}, Refusal{{1}, "", "M2601"},
                             Refusal{{1}, "131", "M2601"}}) {
        for (int32_t value = 1; value <= 63; ++value) SetJob(form, value, 0);
        for (int32_t value : r.jobs) SetJob(form, value, 1);
        form->GetLevelEdit()->SetText(r.level.c_str());
        windows_.boxTexts.clear();
        Press(form, UISeekPartyMBWnd::kOkButton);
        EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{r.box}) << r.level << " " << r.jobs.size();
    }
    EXPECT_TRUE(SentUntilMarker().empty());

    // Jobs 5, 1 and 30 in group order; South Dunes.
    for (int32_t value = 1; value <= 63; ++value) SetJob(form, value, 0);
    for (int32_t value : {5, 1, 30}) SetJob(form, value, 1);
    Choose(form, form->GetGroupCombo(), 0);  // boxes of hidden groups still count
    Choose(form, form->GetRegionCombo(), 1);
    form->GetLevelEdit()->SetText("120");
    windows_.boxTexts.clear();
    Press(form, UISeekPartyMBWnd::kOkButton);
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_EQ(Sent(1), std::vector<Bytes>{
                           ByteWriter().U16(0x0802).I16(120).I16(0x0200).I16(1).I16(5).I16(30).I16(-1).I16(-1).I16(-1).Take()});
    EXPECT_EQ(Booking().lastRegisteredLevel, 120);

    // Taken: the recruiting window with the wanted jobs; the form goes.
    const uint32_t before = platform::GetTickCount();
    Feed(Result(0x0803, 0));
    windows_.ProcessPostDeletes();
    auto* recruiting = Window<UISeekPartyWnd>(partybooking::kRecruitingWnd);
    ASSERT_NE(recruiting, nullptr);
    EXPECT_EQ(Window<UISeekPartyMBWnd>(partybooking::kRegistrationWnd), nullptr);
    EXPECT_GE(Booking().registeredTick, before);
    EXPECT_EQ(Booking().bookingWindowShown, 1);
    EXPECT_EQ(recruiting->GetTitleText(), "M1754 - 120~130");
    EXPECT_EQ(BookingWantedJobs, (std::map<int16_t, bool>{{1, true}, {5, true}, {30, true}}));
    {
        RecordingDrawing drawing;
        drawing.Attach(*recruiting);
        recruiting->OnDraw();
        EXPECT_NE(drawing.FindText("00:00:00"), nullptr) << ::testing::PrintToString(drawing.Texts());
    }

    // Rewrite: one box per wanted job; the second unticked is sent as -1.
    Press(recruiting, UISeekPartyWnd::kRewriteButton);
    auto* jobs = Window<UIJobListWnd>(partybooking::kJobListWnd);
    ASSERT_NE(jobs, nullptr);
    ASSERT_NE(jobs->GetSlot(2), nullptr);
    EXPECT_EQ(jobs->GetSlot(3), nullptr);
    EXPECT_EQ(jobs->GetSlot(1)->GetY(), 50);
    jobs->GetSlot(1)->SetCheckNoNotify(0);
    Press(jobs, UIJobListWnd::kOkButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{ByteWriter().U16(0x0808).I16(1).I16(-1).I16(30).I16(-1).I16(-1).I16(-1).Take()});
    EXPECT_FALSE(BookingWantedJobs.at(5));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Window<UIJobListWnd>(partybooking::kJobListWnd), nullptr);
    // All unticked: a box and nothing sent.
    Press(recruiting, UISeekPartyWnd::kRewriteButton);
    jobs = Window<UIJobListWnd>(partybooking::kJobListWnd);
    ASSERT_NE(jobs, nullptr);
    for (size_t k = 0; k < 3; ++k) jobs->GetSlot(k)->SetCheckNoNotify(0);
    windows_.boxTexts.clear();
    Press(jobs, UIJobListWnd::kOkButton);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"M1767"});
    EXPECT_TRUE(SentUntilMarker().empty());

    // Cancel sends 0x0806; the window stays until the answer closes it.
    Press(recruiting, UISeekPartyWnd::kCancelButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{ByteWriter().U16(0x0806).Take()});
    ASSERT_NE(Window<UISeekPartyWnd>(partybooking::kRecruitingWnd), nullptr);
    Feed(Result(0x0807, 2));
    EXPECT_EQ(windows_.boxTexts.back(), "M1828");
    windows_.ProcessPostDeletes();
    ASSERT_NE(Window<UISeekPartyWnd>(partybooking::kRecruitingWnd), nullptr);
    Feed(Result(0x0807, 0));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Window<UISeekPartyWnd>(partybooking::kRecruitingWnd), nullptr);
    EXPECT_EQ(Booking().bookingWindowShown, 0) << "the map loader makes it no more";

    // Refused registrations: boxes.
    windows_.boxTexts.clear();
    Feed({Result(0x0803, 2), Result(0x0803, 7)});
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M1941", "M1826"}));
}

TEST_F(PartyBookingWindows, TheRecruitingClockCountsOneIntervalAStep) {
    Booking().lastRegisteredLevel = 20;
    {
        platform::ScopedFakeClock clock(50000);
        Feed(Result(0x0803, 0));
        auto* recruiting = Window<UISeekPartyWnd>(partybooking::kRecruitingWnd);
        ASSERT_NE(recruiting, nullptr);
        EXPECT_EQ(recruiting->GetElapsed(), 0u);
        // The first step comes at once; each step adds the interval, however
        // late it comes; a gap of no more than the interval is no step.
        struct Step {
            uint32_t advance;
            uint32_t elapsed;
            int32_t frame;
        };
        const int32_t start = recruiting->GetPictureFrame();
        const Step steps[] = {
            {0, 1000, start + 1}, {1500, 2000, start + 2}, {1000, 2000, start + 2}, {1, 3000, start + 3}};
        for (const Step& step : steps) {
            clock.Advance(step.advance);
            recruiting->OnProcess();
            EXPECT_EQ(recruiting->GetElapsed(), step.elapsed) << step.advance;
            EXPECT_EQ(recruiting->GetPictureFrame(), step.frame) << step.advance;
        }
        {
            RecordingDrawing drawing;
            drawing.Attach(*recruiting);
            recruiting->OnDraw();
            EXPECT_NE(drawing.FindText("00:00:03"), nullptr) << ::testing::PrintToString(drawing.Texts());
        }
    }

    // A registration window open when the recruiting window comes back (as
    // after a map change): its OK closes the recruiting window and sends
    // nothing.
    windows_.DeleteWindow(partybooking::kRecruitingWnd);
    windows_.ProcessPostDeletes();
    auto* form = dynamic_cast<UISeekPartyMBWnd*>(windows_.MakeWindow(partybooking::kRegistrationWnd));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(windows_.MakeWindow(partybooking::kRecruitingWnd), nullptr);
    SetJob(form, 5, 1);
    form->GetLevelEdit()->SetText("20");
    SentUntilMarker();
    Press(form, UISeekPartyMBWnd::kOkButton);
    EXPECT_TRUE(SentUntilMarker().empty());
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Window<UISeekPartyWnd>(partybooking::kRecruitingWnd), nullptr);
}

TEST_F(PartyBookingWindows, RegisterClosesARegistrationWindowLeftOpenWhileRecruiting) {
    mode_.SendMsg(269);
    UISeekPartyListWnd* list = List();
    ASSERT_NE(list, nullptr);
    // The registration window was open when the recruiting window came back.
    ASSERT_NE(windows_.MakeWindow(partybooking::kRegistrationWnd), nullptr);
    ASSERT_NE(windows_.MakeWindow(partybooking::kRecruitingWnd), nullptr);
    list->SendMsg(nullptr, UISeekPartyListWnd::kTextButtonMsg, UISeekPartyListWnd::kRegisterButton);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Window<UISeekPartyMBWnd>(partybooking::kRegistrationWnd), nullptr);
    // While recruiting, the window manager makes no new one.
    list->SendMsg(nullptr, UISeekPartyListWnd::kTextButtonMsg, UISeekPartyListWnd::kRegisterButton);
    EXPECT_EQ(Window<UISeekPartyMBWnd>(partybooking::kRegistrationWnd), nullptr);
}

TEST(PartyBookingRecruiting, TheClockAndTheWantedJobs) {
    EXPECT_EQ(UISeekPartyWnd::ElapsedText(0), "00:00:00");
    EXPECT_EQ(UISeekPartyWnd::ElapsedText((61 * 3600 + 62) * 1000), "01:01:02") << "hours modulo 60";
    EXPECT_EQ(UISeekPartyWnd::ElapsedText(61 * 3600 * 1000), "01:00:00");
    UISeekPartyWnd::SetWantedJobs({7, 7, 2, -1, 30, 31});
    EXPECT_EQ(BookingWantedJobs, (std::map<int16_t, bool>{{2, true}, {7, true}}));
    EXPECT_NE(UISeekPartyWnd::PicturePath(2, 3).find("seekparty\\type_02\\seekparty_\xb4\xde\xb1\xe2\xb8\xb0_02_3.bmp"),
              std::string::npos);
    BookingWantedJobs.clear();
}

}  // namespace
}  // namespace chattest
