// The guild window on the handler bench: the guild packets fill the model,
// the window opens on its saved tab and its tabs turn clicks into the
// requests the server reads; the small guild windows around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>
#include <array>

#include "3dlib/world.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "3dlib/dc.h"
#include "network/connection.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/webservice/emblemdatamgr.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "platform/path.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/image_writer.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_picture.h"
#include "support/sprite_writer.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrl3.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uiguildbanishedmemberwnd.h"
#include "ui/windows/uiguildhelperwnd.h"
#include "ui/windows/uiguildinfomanagewnd.h"
#include "ui/windows/uiguildmembermanagewnd.h"
#include "ui/windows/uiguildnoticewnd.h"
#include "ui/windows/uiguildpositionmanagewnd.h"
#include "ui/windows/uiguildskillwnd.h"
#include "ui/windows/uiguildwnd.h"
#include "ui/windows/uilistboxagit.h"
#include "ui/windows/tiptextlist.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/wordfilter.h"

namespace {

using testsupport::Bytes;

// Frames a variable-length packet: the id, then a 16-bit length that counts its own four header
// bytes, then the body. Three name records of 28 bytes make a body of 84 and a length field of 88.
Bytes GuildVar(uint16_t id, const Bytes& body) {
    ByteWriter w;
    w.U16(id).U16(static_cast<uint16_t>(4 + body.size())).Bytes(body.data(), body.size());
    return w.Take();
}

// Appends one 104-byte member record: 18 bytes of ids and shorts, 12 of counters, a blank text of
// 50 and the name in 24. The parameter order differs from the record's: position is passed before
// contribution and online but written after them.
void GuildMemberRecord(ByteWriter& w, uint32_t aid, uint32_t gid, const std::string& name, uint32_t position,
                       uint32_t contribution, uint32_t online) {
    // Of the five shorts, the fourth (4) comes back as the member's job and the fifth (55) as
    // value408. They are the same for each record, so the members of the fixture look alike.
    w.U32(aid).U32(gid).I16(3).I16(0).I16(1).I16(4).I16(55).U32(contribution).U32(online).U32(position);
    w.FixedString("", 50).FixedString(name, 24);
}

// Keeps the program-wide guild model and the static window settings apart from test to test.
// JoinGuild fills the model through real packets, Open and Press drive a window, and Sent, ChatHas
// and BoxShown read what came out of it.
class GuildWindowTest : public testsupport::HandlerBench {
protected:
    static constexpr uint32_t kGuild = 31;

    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // looked at here before windows and model are touched.
        if (HasFatalFailure()) return;
        g_guildInfo.Clear();
        // Set by hand beside Clear, so that the start does not depend on Clear reaching this
        // field. JoinGuild and the menu test both write it.
        g_guildInfo.masterCharId = 0;
        RegisterGuildWindows();
        RegisterDropDownWindows();
        RegisterMenuWindow();
        // Tests cast the windows with these ids to their real classes. 59 stands for whichever tab
        // was last open, 60 to 66 are the tabs, 26 the drop-down, 18 the menu, 75 and 76 the
        // reason boxes, and 212 to 215 the small windows around them.
        for (int32_t id : {59, 60, 61, 62, 63, 64, 65, 66, 26, 18, 75, 76, 212, 213, 214, 215}) windows_.realIds.insert(id);
        // The setting is static and outlives the window. Left on by the sorting test, it would
        // reorder the rows that other tests address by index.
        UIGuildMemberManageWnd::SetOnlineFirst(false);
    }
    void TearDown() override {
        // Closing 59 closes the open tab whatever its own id is. The windows go, and the queued
        // deletes are run, before the model they read is cleared.
        windows_.DeleteWindow(59);
        for (int32_t id : {26, 18, 75, 76, 212, 213, 214, 215}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        g_guildInfo.Clear();
        HandlerBench::TearDown();
    }

    // The player's guild of three (the player as master), with positions.
    void JoinGuild(bool master = true) {
        // The join packet has a fixed length of 43 bytes: id, guild, two more 32-bit values, the
        // master byte and 28 zeros.
        Feed(ByteWriter().U16(0x016C).U32(kGuild).U32(1).U32(0x11).U8(master ? 1 : 0).Zeros(28).Take());
        ByteWriter names;
        for (uint32_t id : {0u, 1u, 2u}) names.U32(id).FixedString(id == 0 ? "Master" : id == 1 ? "Knight" : "Page", 24);
        // The position names go in before the member list, because the members carry only a
        // position id: 2 becomes "Page" in Bryn's positionName.
        Feed(GuildVar(0x0166, names.Take()));
        ByteWriter positions;
        // The ids are sent out of order on purpose, so that a list starting with 0 shows the model
        // sorted it. Each record is 16 bytes: id, rights, id + 1 and a rate of ten times the id,
        // giving 0, 10 and 20.
        for (uint32_t id : {2u, 0u, 1u}) positions.U32(id).U32(id == 0 ? 0x111 : 0x01).U32(id + 1).U32(10 * id);
        Feed(GuildVar(0x0160, positions.Take()));
        ByteWriter list;
        // The player is the first record, then Tarn, then Bryn, who is off line. Tests rely on
        // this order for row indices 0, 1 and 2, and on the contributions 10, 30 and 0 for
        // sorting.
        GuildMemberRecord(list, data_->m_accountId, data_->m_charId, data_->GetCharName(), master ? 0 : 1, 10, 1);
        GuildMemberRecord(list, 2000301, 3000301, "Tarn", 1, 30, 1);
        GuildMemberRecord(list, 2000302, 3000302, "Bryn", 2, 0, 0);
        Feed(GuildVar(0x0154, list.Take()));
        if (master) g_guildInfo.SetMaster(static_cast<int32_t>(data_->m_charId));
        g_guildInfo.masterName = master ? data_->GetCharName() : "Tarn";
        if (!master) g_guildInfo.masterCharId = 3000301;
        // The member menu refuses its command for a character whose name is not known, so each one
        // is put into the dictionary as a name answer would do.
        for (const GUILD_MEMBER_RECORD& member : g_guildInfo.members)
            CPlayerNameDictionary::GetInstance()->SetName(static_cast<uint32_t>(member.charId), member.name);
    }
    // Gives null both when no window is made and when it is of another class. That makes the cast
    // a check in itself: opening 59 as a given class proves which tab was saved.
    template <typename Tab>
    Tab* Open(int32_t id) {
        return dynamic_cast<Tab*>(windows_.MakeWindow(id));
    }
    // Every request of the id sent so far (a marker request makes sure all came).
    std::vector<Bytes> Sent(uint16_t id) {
        // Picks packets by their first two bytes, low byte first: 4F 01 is 0x014F. Packets shorter
        // than an id are passed over.
        auto of = [this](uint16_t wanted) {
            std::vector<Bytes> found;
            for (const Bytes& p : server_.Packets())
                if (p.size() >= 2 && (p[0] | p[1] << 8) == wanted) found.push_back(p);
            return found;
        };
        // A request no guild path sends goes last (mode message 15, 0x00CE):
        // once it came, all before it did. (The menu permissions request the
        // windows also send could be one already on its way.)
        const size_t markers = of(0x00CE).size();
        mode_.SendMsg(15);
        // Waits for one marker more than was counted before sending, so a marker left from an
        // earlier call cannot end the wait too soon.
        Requests(0x00CE, markers + 1);
        // The result is the whole history of that id, not what is new since the last call. Tests
        // therefore compare with the full list, or take the count beforehand.
        return of(id);
    }
    // Sends message 6, the command a control gives its parent, with the control's id and value. A
    // null window ends only this helper, since a fatal assertion returns from the function it
    // stands in; the calling test goes on.
    void Press(UIWindow* window, int32_t control, UIWindow* sender = nullptr, intptr_t value = 0) {
        ASSERT_NE(window, nullptr);
        window->SendMsg(sender, 6, control, value);
    }
    // Looks both ways, as a chat line may carry more than the message text or just a part of it.
    bool ChatHas(int32_t message) const {
        const std::string text = MsgStr(message);
        for (const std::string& line : windows_.chatLines)
            if (line.find(text) != std::string::npos || text.find(line) != std::string::npos) return true;
        return false;
    }
    // A member rather than a local of SetUp, so the renderer stands before the first window is
    // made and until after TearDown has deleted the last.
    ScopedRecordingRenderer renderer_{1024, 768};

    // Compares the whole text, and the box texts pile up over a test. A test that expects the same
    // message twice has to clear boxTexts in between.
    bool BoxShown(int32_t message) const {
        for (const std::string& text : windows_.boxTexts)
            if (text == MsgStr(message)) return true;
        return false;
    }
};

TEST_F(GuildWindowTest, ThePacketsFillTheModelAndTheSavedTabOpensAskingItsPages) {
    JoinGuild();
    EXPECT_EQ(g_guildInfo.guildId, static_cast<int32_t>(kGuild));
    ASSERT_EQ(g_guildInfo.members.size(), 3u);
    EXPECT_EQ(g_guildInfo.members.front().job, 4);
    EXPECT_EQ(g_guildInfo.members.front().value408, 55);
    EXPECT_EQ(g_guildInfo.members.back().positionName, "Page");
    ASSERT_EQ(g_guildInfo.positions.size(), 3u);
    EXPECT_EQ(g_guildInfo.positions.front().positionId, 0) << "sorted by id";
    // Position 0 was sent with the rights 0x111, the others with 0x01.
    EXPECT_EQ(g_guildInfo.positions.front().extraRight, 1);
    EXPECT_EQ(g_guildInfo.positions.back().rate, 20);

    // The saved tab is the information tab: pages 4, 0 and 1 in that order.
    const size_t before = Sent(0x014F).size();
    ASSERT_NE(Open<UIGuildInfoManageWnd>(59), nullptr);
    const std::vector<Bytes> pages = Sent(0x014F);
    // At least three, not exactly three: the order of the last three is what counts, and they are
    // cut out below.
    ASSERT_GE(pages.size(), before + 3);
    const std::vector<Bytes> last(pages.end() - 3, pages.end());
    EXPECT_EQ(last, (std::vector<Bytes>{{0x4F, 0x01, 4, 0, 0, 0}, {0x4F, 0x01, 0, 0, 0, 0}, {0x4F, 0x01, 1, 0, 0, 0}}));
    // Indexed by page number. 0, 1 and 4 belong to the requests just read; 3 is marked too, though
    // those three do not carry it, and 2 is still open.
    EXPECT_EQ(g_guildInfo.pageRequested, (std::array<int32_t, 5>{1, 1, 0, 1, 1}));

    // The members tab opens through the tab row and remembers it.
    windows_.GetWindow(60)->OnLBtnDown(66 + 10, 30);
    // Switching tabs leaves the old window to the delete queue. Until the queue is run, window 60
    // could still be found and the check for null below would mean nothing.
    windows_.ProcessPostDeletes();
    auto* members = dynamic_cast<UIGuildMemberManageWnd*>(windows_.GetWindow(61));
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(windows_.GetWindow(60), nullptr);
    windows_.DeleteWindow(59);
    windows_.ProcessPostDeletes();
    // The members tab was closed through id 59 just above, so the cast succeeds only if the tab
    // row stored the switch from the information tab.
    EXPECT_NE(Open<UIGuildMemberManageWnd>(59), nullptr) << "window 59 opens the last tab";
}

TEST_F(GuildWindowTest, TheMasterGivesAPositionThroughTheDropDownAndOkWaits) {
    JoinGuild();
    auto* tab = Open<UIGuildMemberManageWnd>(61);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->SelectedIndex(), -1) << "no selection at first";
    // Bryn's row (the third) sends its drop-down button's command.
    tab->SendMsg(tab->PositionButton(2), 6, UIGuildMemberManageWnd::kPositionButtonId);
    auto* list = dynamic_cast<UIComboBoxWnd*>(windows_.GetWindow(26));
    ASSERT_NE(list, nullptr);
    // 16 pixels a row: 3 * 16 = 48.
    EXPECT_EQ(list->GetHeight(), 48) << "three positions";
    // The row buttons share one command id, so the tab tells the row by the sender. Pressing the
    // third button also selects its row, and the choice that follows applies to that selection.
    ASSERT_EQ(tab->SelectedIndex(), 2);
    // Message 39 brings the index chosen in the drop-down. The positions are sorted by id, so
    // index 1 is "Knight".
    tab->SendMsg(nullptr, 39, 1);
    // The row shows the new position at once, while the server hears of it only on OK.
    EXPECT_EQ(tab->Rows()[2].member.positionName, "Knight");
    EXPECT_EQ(tab->OkButton()->GetX(), 400 - 61);
    // Position 0 and the master's own row are refused.
    tab->SendMsg(nullptr, 39, 0);
    // Choice 0 was tried on Bryn's row, which is still selected; this press moves the selection to
    // the player's row before the next choice.
    tab->SendMsg(tab->PositionButton(0), 6, UIGuildMemberManageWnd::kPositionButtonId);
    tab->SendMsg(nullptr, 39, 2);
    // Still the one change for Bryn. Neither refused choice was added, nor did one replace it.
    EXPECT_EQ(tab->PendingChanges().size(), 1u);

    Press(tab, 168);
    ByteWriter expected;
    // One record of account, character and position: 4 header bytes + 12 = 16.
    expected.U16(0x0155).U16(16).U32(2000302).U32(3000302).U32(1);
    EXPECT_EQ(Sent(0x0155), (std::vector<Bytes>{expected.Take()}));
    EXPECT_TRUE(tab->OkButton()->IsDisabled());
    EXPECT_EQ(tab->OkButton()->GetShow(), 1) << "greyed where it stands, not hidden";
    EXPECT_EQ(tab->OkButton()->GetX(), 400 - 61);
    Press(tab, 168);
    EXPECT_EQ(Sent(0x0155).size(), 1u) << "nothing pending: nothing sent";
    // The pause is strict: at exactly 400 the button is still grey, and one tick later OnProcess
    // frees it.
    clock_.Advance(400);
    tab->OnProcess();
    EXPECT_TRUE(tab->OkButton()->IsDisabled());
    clock_.Advance(1);
    tab->OnProcess();
    EXPECT_FALSE(tab->OkButton()->IsDisabled());

    // A guild of eleven or more opens the tab on its eleventh member.
    windows_.DeleteWindow(59);
    windows_.ProcessPostDeletes();
    // Eight added to the fixture's three make eleven, so the eleventh member is index 10. With
    // three members the tab opened with -1.
    for (int32_t i = 0; i < 8; ++i)
        g_guildInfo.members.push_back({.accountId = 2000400 + i, .charId = 3000400 + i, .name = "M" + std::to_string(i)});
    auto* large = Open<UIGuildMemberManageWnd>(61);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->SelectedIndex(), 10);
}

TEST_F(GuildWindowTest, ThePositionsTabKeepsRatesWithinFiftyAndSendsWholeRecords) {
    JoinGuild();
    auto* tab = Open<UIGuildPositionManageWnd>(62);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->RateEdit(1), nullptr);
    tab->RateEdit(1)->SetText("60");
    tab->SendMsg(tab->RateEdit(1), 6, UIGuildPositionManageWnd::kRateEditId);
    // The rate is cut to the limit of 50 in the tab's own list, and the chat line tells the
    // player.
    EXPECT_EQ(tab->List()[1].rate, 50);
    EXPECT_TRUE(ChatHas(3486));
    // Thirty characters for a field of 24 bytes: 23 remain, as the last byte ends the string.
    tab->NameEdit(1)->SetText(std::string(30, 'n').c_str());
    tab->SendMsg(tab->NameEdit(1), 6, UIGuildPositionManageWnd::kNameEditId);
    // Control 197 is a toggle and the value 1 its new state. It turns position 1's rights from
    // 0x01 into 0x11.
    tab->SendMsg(tab->RightBox(1, 1), 6, 197, 1);
    EXPECT_EQ(tab->OkButton()->GetY(), 317 - 23);
    Press(tab, 168);
    ByteWriter expected;
    // Only the edited position is sent, but as a full record with the untouched value 2 as well: 4
    // header bytes + 16 + 24 = 44.
    expected.U16(0x0161).U16(44).U32(1).U32(0x11).U32(2).U32(50).FixedString(std::string(23, 'n'), 24);
    EXPECT_EQ(Sent(0x0161), (std::vector<Bytes>{expected.Take()}));
    // An edit within the pause after OK shows the button greyed in its place.
    EXPECT_TRUE(tab->OkButton()->IsDisabled());
    // The clock has not moved since OK, so this edit falls inside the pause. The button must show
    // that something is pending without being ready for a press.
    tab->SendMsg(tab->RightBox(0, 1), 6, 197, 0);
    EXPECT_EQ(tab->OkButton()->GetY(), 317 - 23);
    EXPECT_EQ(tab->OkButton()->GetShow(), 1);
    EXPECT_TRUE(tab->OkButton()->IsDisabled());

    struct Case {
        const char* text;
        int32_t rate;
        bool warned;
    };
    // The limits are inclusive, so "50" passes without a warning. Text that is no number counts as
    // 0 and is not reported, while "-5" also gives 0 but is reported.
    for (const Case& c : {Case{"-5", 0, true}, Case{"abc", 0, false}, Case{"50", 50, false}, Case{"", 0, false}}) {
        // Starts at false in each round, so a warning from one text cannot be taken for that of
        // the next.
        bool outside = false;
        EXPECT_EQ(UIGuildPositionManageWnd::ParseRate(c.text, &outside), c.rate) << c.text;
        EXPECT_EQ(outside, c.warned) << c.text;
    }
}

// A redraw of the positions tab takes the keyboard focus away wherever it
// lies, the chat line's too, not only from the tab's own fields.
TEST_F(GuildWindowTest, ThePositionsTabTakesTheKeyboardFocusAwayWhereverItLies) {
    JoinGuild();
    auto* tab = Open<UIGuildPositionManageWnd>(62);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->RateEdit(0), nullptr);
    // Stands outside the tab, so losing the focus here cannot come from the tab clearing its own
    // fields.
    UIEditCtrl elsewhere;  // a field of another window, as the chat line is
    elsewhere.Create(80, 16);
    struct Case {
        const char* focus;
        UIWindow* field;
        int32_t clickedRowY;  // a row other than the selected one
    };
    // The clicks alternate, y 89 on the second row and y 70 on the first, so the selection really
    // changes each time and the tab redraws.
    for (const Case& c : {Case{"the tab's own field", tab->RateEdit(0), 65 + 19 + 5},
                          Case{"another window's field", &elsewhere, 65 + 5}}) {
        windows_.SetFocus(c.field);
        // Without this, a focus that was never set would pass the null check below.
        ASSERT_EQ(windows_.GetFocus(), c.field);
        tab->OnLBtnDown(20, c.clickedRowY);
        EXPECT_EQ(windows_.GetFocus(), nullptr) << c.focus;
    }
    // The field is a local of this test. Should an expectation above fail, the window manager must
    // not keep a pointer to it past the end of the test.
    windows_.SetFocus(nullptr);
}

TEST_F(GuildWindowTest, TheModelKeepsItsRules) {
    // A model of its own, apart from the global one; the global stays empty in this test until the
    // packet at the end.
    CGuildInfo guild;
    guild.members = {{.accountId = 1, .charId = 11, .name = "", .contribution = 0},
                     {.accountId = 2, .charId = 12, .name = "Other", .contribution = 0, .online = 1}};
    guild.UpdateMemberShares();
    EXPECT_EQ(guild.members.front().share, 0.0f) << "all-zero contributions give 0";
    // The members were assigned directly, so no count had been made for them. No member has
    // account 999, yet the recount finds "Other" on line and gives 1.
    guild.SetMemberOnline(999, 1);
    EXPECT_EQ(guild.onlineCount, 1) << "an unknown account still recounts";
    // An id is kept once however often it is added, and removing one that is not listed leaves the
    // list as it is.
    guild.AddId(5);
    guild.AddId(5);
    guild.AddId(6);
    guild.RemoveId(9);
    EXPECT_EQ(guild.idList, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(guild.GetId(7), 0);
    const std::string tagged = std::string(MsgStr(581)) + "<NAMELESS>";
    guild.members.push_back({.accountId = 3, .charId = 13, .name = tagged});
    // A name is filled in only where none stands: the empty one becomes "Known", while "Other" and
    // the tagged placeholder keep theirs.
    for (int32_t id : {11, 12, 13}) guild.SetCharName(id, "Known");
    std::vector<std::string> names;
    for (const GUILD_MEMBER_RECORD& member : guild.members) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Known", "Other", tagged}));
    // isMaster tells whether the player is the master. It is set when the given character is the
    // player's own and drops back to 0 for any other.
    guild.SetMaster(static_cast<int32_t>(data_->m_charId));
    EXPECT_EQ(guild.isMaster, 1);
    guild.SetMaster(12);
    EXPECT_EQ(guild.isMaster, 0);

    // A member joining before the member page was asked for changes nothing.
    ByteWriter joined;
    GuildMemberRecord(joined, 7, 77, "Late", 1, 0, 1);
    // This packet has no length field: the 104-byte record follows the id directly, so GuildVar
    // does not fit here.
    Bytes packet = ByteWriter().U16(0x0182).Take();
    const Bytes body = joined.Take();
    packet.insert(packet.end(), body.begin(), body.end());
    Feed(packet);
    // JoinGuild was not called, so the member page has not been asked for and the global list is
    // still empty.
    EXPECT_TRUE(g_guildInfo.members.empty());
}

TEST_F(GuildWindowTest, TheTabRowFollowsTheMenuPermissions) {
    JoinGuild();
    ASSERT_NE(Open<UIGuildInfoManageWnd>(59), nullptr);
    // Tab n is window 60 + n. 0 comes last so that the loop ends on the information tab, which the
    // permission checks below start from.
    for (int32_t tab : {1, 2, 3, 4, 5, 0}) {
        windows_.GetOpenGuildWindow()->SendMsg(nullptr, 69, tab);
        windows_.ProcessPostDeletes();
        ASSERT_NE(windows_.GetWindow(60 + tab), nullptr) << "every tab while the permissions are unknown: " << tab;
    }
    // Until this packet the permissions are unknown and no tab is held back. From here on the bits
    // decide, and 0x01 does not cover tab 2.
    Feed(ByteWriter().U16(0x014E).U32(0x01).Take());
    EXPECT_EQ(g_guildInfo.menuBits, 0x01);
    UIWindow* info = windows_.GetWindow(60);
    info->SendMsg(nullptr, 69, 2);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(62), nullptr);
    // The same pointer, not just a window with the same id: a refusal must not close the tab and
    // make it again.
    EXPECT_EQ(windows_.GetWindow(60), info) << "a refused tab leaves the open one";
    info->SendMsg(nullptr, 69, 3);
    windows_.ProcessPostDeletes();
    ASSERT_NE(windows_.GetWindow(63), nullptr) << "the skill tab always opens";
    // Looked up afresh, because the switch to the skill tab has deleted the window that info
    // points to.
    windows_.GetWindow(63)->SendMsg(nullptr, 69, 6);
    windows_.ProcessPostDeletes();
    EXPECT_NE(windows_.GetWindow(63), nullptr) << "6 does nothing";
    windows_.GetWindow(63)->SendMsg(nullptr, 69, 7);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetOpenGuildWindow(), nullptr) << "above 6 closes";
}

TEST_F(GuildWindowTest, TheInformationTabListsEmblemsChecksThemAndEndsRelations) {
    JoinGuild();
    auto* tab = Open<UIGuildInfoManageWnd>(60);
    ASSERT_NE(tab, nullptr);
    EXPECT_GT(tab->EmblemButton()->GetX(), 0) << "the master's buttons";
    Press(tab, UIGuildInfoManageWnd::kEmblemId);
    EXPECT_TRUE(BoxShown(3037)) << "no emblem folder";

    const std::filesystem::path folder = dir_.Path() / "emblem";
    std::filesystem::create_directories(folder);
    sample::SamplePicture picture(24, 24, 0xFF3060C0u);
    std::string bmp = picture.Bmp();
    auto write = [&](const std::string& name, std::string bytes) {
        // Binary mode keeps the byte counts exact, which the size limit tested below depends on.
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    write("c.gif", "GIF89a");
    // The same picture padded with zeros to exactly the limit, and in the next file to one byte
    // more, so that nothing but the size tells the two apart.
    write("a.bmp", bmp + std::string(51200 - bmp.size(), '\0'));
    write("b.bmp", bmp + std::string(51201 - bmp.size(), '\0'));
    Press(tab, UIGuildInfoManageWnd::kEmblemId);
    // "c.gif" was written first, so this order comes from sorting. Sorting also fixes the indices
    // used below: 0 is a.bmp and 1 is b.bmp.
    EXPECT_EQ(tab->EmblemFiles(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.gif"}));
    ASSERT_NE(windows_.GetWindow(26), nullptr);
    EXPECT_EQ(windows_.GetWindow(26)->GetHeight(), 48);
    // Seven more files make ten, 16 pixels each: 160. Their names sort after the first three, so
    // indices 0 and 1 keep their files.
    for (int i = 0; i < 7; ++i) write("d" + std::to_string(i) + ".gif", "GIF89a");
    Press(tab, UIGuildInfoManageWnd::kEmblemId);
    EXPECT_EQ(windows_.GetWindow(26)->GetHeight(), 160);

    windows_.boxTexts.clear();
    tab->SendMsg(nullptr, 39, 0);
    EXPECT_TRUE(BoxShown(3586)) << "no emblem service: refused";
    // From here the size and the file are what decide; without the service the choice was refused
    // before either could show.
    ASSERT_TRUE(CEmblemDataMgr::CreateInstance());
    windows_.boxTexts.clear();
    tab->SendMsg(nullptr, 39, 0);
    EXPECT_TRUE(windows_.boxTexts.empty()) << "51 200 bytes are taken";
    tab->SendMsg(nullptr, 39, 1);
    EXPECT_TRUE(BoxShown(3587)) << "51 201 bytes are not";
    // A listed file gone before it was chosen has no picture to load.
    std::filesystem::remove(folder / "a.bmp");
    // Message 3587 was already shown for the oversized file, so the list is emptied to prove that
    // a new box comes.
    windows_.boxTexts.clear();
    tab->SendMsg(nullptr, 39, 0);
    EXPECT_TRUE(BoxShown(3587)) << "a file gone since the listing";
    // Tests share the process, and this one itself begins by relying on there being no emblem
    // service.
    CEmblemDataMgr::DestroyInstance();

    // Ending an alliance: the second allied row.
    g_guildInfo.relations = {{90, 1, "Foe"}, {91, 0, "Ally"}, {92, 0, "Friend"}};
    // Allied rows start at y 157 and are 16 high, so y 175 is row 1. The list skips "Foe", which
    // makes row 1 "Friend" with guild 92, not the second entry of relations.
    tab->OnRBtnUp(250, 157 + 16 + 2);
    EXPECT_EQ(tab->SelectedAlly(), 1);
    ASSERT_NE(windows_.GetWindow(18), nullptr);
    // Message 48 brings the index of the chosen menu entry; here it is the first one.
    tab->SendMsg(nullptr, 48, 0);
    ByteWriter ended;
    ended.U16(0x0183).U32(92).U32(0);
    EXPECT_EQ(Sent(0x0183), (std::vector<Bytes>{ended.Take()}));
    tab->OnRBtnUp(250, 157 + 32 + 2);
    EXPECT_EQ(tab->SelectedAlly(), 2) << "kept, though past the allies";
}

TEST_F(GuildWindowTest, TheMembersTabDrawsOnlineHeadsInTheirHairColour) {
    // The job's file names, as the start-up makes them.
    struct Names {
        bool made = !InstanceCUIResourceMgr() && CUIResourceMgr::CreateInstance();
        // Destroys the manager only if this object made it. As a destructor it also runs when a
        // fatal assertion leaves the test early.
        ~Names() {
            if (made) CUIResourceMgr::DestroyInstance();
        }
    } names;
    // The script supplies the two functions as stubs with empty answers. InstallDataScript returns
    // its error text, so an empty result means the script was loaded.
    ASSERT_EQ(testsupport::InstallDataScript(
                  *data_, "function ReqAccName(v) return '' end function ReqWeaponName(v) return '' end"),
              "");
    data_->InitJobResourceNameTables();
    JoinGuild();
    ASSERT_EQ(g_guildInfo.members.size(), 3u);
    // Every member of the fixture shares job, sex and hair: one head serves all.
    const GUILD_MEMBER_RECORD& first = g_guildInfo.members.front();
    int32_t hair = first.hairStyle;
    const std::string actName = data_->GetHeadActName(first.job, first.sex, hair);
    const std::string sprName = data_->GetHeadSprName(first.job, first.sex, hair);
    const std::string paletteName = data_->GetHeadPaletteName(hair, first.job, first.sex, 3);
    // More than four characters, so that a name made of an extension alone does not pass.
    ASSERT_GT(actName.size(), 4u);
    ASSERT_GT(paletteName.size(), 4u);
    auto write = [&](std::string path, const std::vector<uint8_t>& bytes) {
        // The resource names are built with backslashes, while the files are written to disk under
        // forward slashes.
        std::replace(path.begin(), path.end(), '\\', '/');
        dir_.Write(path, std::string(bytes.begin(), bytes.end()));
    };
    // The head is green in its own palette. A green pixel then means an undyed head, and a blue
    // one a head drawn with the palette file.
    const OnePictureLayer head = WriteOnePictureLayer(12, 12, 0, 0x00FF00);
    write("data/sprite/" + actName, head.act);
    write("data/sprite/" + sprName, head.spr);
    // 256 entries of four bytes. Offset 6 is the third byte of entry 1, the entry the dyed head is
    // drawn in.
    std::vector<uint8_t> dyed(1024, 0);
    dyed[6] = 0xFF;  // entry 1: blue
    write("data/palette/" + paletteName, WritePal(dyed));
    // Paths may have been looked up before these files existed. Clearing the cache makes the next
    // lookup go to the disk.
    platform::ClearPathCache();

    struct Case {
        int32_t ownHairColour, otherHairColour;
        bool own, dyed;
    };
    auto* tab = Open<UIGuildMemberManageWnd>(61);
    ASSERT_NE(tab, nullptr);
    // The player and Tarn are on line, Bryn is not; colour 5 has no palette file.
    for (const Case& c : {Case{0, 3, true, true}, Case{0, 0, true, false}, Case{5, 3, true, true}, Case{3, 3, false, true}}) {
        // Walks the list in the order it was sent: the player, Tarn, Bryn.
        auto member = g_guildInfo.members.begin();
        (member++)->hairColor = c.ownHairColour;
        (member++)->hairColor = c.otherHairColour;
        // Bryn always has the dyed colour. In the 0/0 case no blue pixel may appear, which would
        // fail if heads of members off line were drawn.
        member->hairColor = 3;
        // The tab draws from its own rows, so the changed hair colours reach the picture only
        // after a refresh.
        tab->SendMsg(tab, UIGuildWnd::kRefreshMsg);
        tab->OnDraw();
        const CDCBitmap* dc = tab->GetDC();
        ASSERT_NE(dc, nullptr);
        size_t own = 0, dyedPixels = 0;
        // (The back buffer keeps five bits a colour.)
        for (size_t i = 0; i < static_cast<size_t>(dc->m_width) * static_cast<size_t>(dc->m_height); ++i) {
            // Keeps the top five bits of each colour: 0x00FF00 is compared as 0x00F800 and
            // 0x0000FF as 0x0000F8.
            const uint32_t pixel = dc->Pixels()[i] & 0xF8F8F8u;
            own += pixel == 0x00F800u;
            dyedPixels += pixel == 0x0000F8u;
        }
        EXPECT_EQ(own > 0, c.own) << c.ownHairColour << "/" << c.otherHairColour;
        EXPECT_EQ(dyedPixels > 0, c.dyed) << c.ownHairColour << "/" << c.otherHairColour;
    }
}

// The column separators stand on the last pixel of each column's span
// (x 104, 170, 224, 264, 304 and 381), in the outline's colour.
TEST_F(GuildWindowTest, TheMembersTabDrawsItsColumnSeparatorsOnTheSpansLastPixels) {
    JoinGuild();
    // A colour chip whose outline (14, 6) stands apart from the list's ground (2, 2).
    std::vector<uint32_t> chip(16 * 8, 0xFFFFFF);
    // Pixel (14, 6) lies at index 6 * 16 + 14 = 110. The rest stays white, so a line taken from
    // any other spot of the chip would not stand out.
    chip[6 * 16 + 14] = 0x808080;
    std::string chipPath = std::string("data/texture/") + kUIFolder + "colorchip.bmp";
    std::replace(chipPath.begin(), chipPath.end(), '\\', '/');
    const std::vector<uint8_t> chipBmp = WriteBmp24(16, 8, chip);
    dir_.Write(chipPath, std::string(chipBmp.begin(), chipBmp.end()));
    platform::ClearPathCache();
    const bool ownSkins = InstanceCSkinMgr() == nullptr;
    // A skin manager is made only if there is none, and only that one is destroyed after drawing.
    // It has to exist before the tab opens.
    if (ownSkins) {
        ASSERT_TRUE(CSkinMgr::CreateInstance());
    }
    auto* tab = Open<UIGuildMemberManageWnd>(61);
    ASSERT_NE(tab, nullptr);
    tab->OnDraw();
    if (ownSkins) CSkinMgr::DestroyInstance();
    const CDCBitmap* dc = tab->GetDC();
    ASSERT_NE(dc, nullptr);
    // Bryn's row (the third) is off line: nothing is drawn over its top.
    const int32_t y = 44 * 2 + 67 + 5;
    auto pixel = [dc, y](int32_t x) {
        return dc->Pixels()[static_cast<size_t>(y) * static_cast<size_t>(dc->m_width) + static_cast<size_t>(x)] & 0xF8F8F8u;
    };
    // The first separator is the measure for the others. They must have its colour, and the pixel
    // to the left of each must not, which catches a line that is shifted by one or too wide.
    const uint32_t line = pixel(104);
    for (int32_t x : {170, 224, 264, 304, 381}) EXPECT_EQ(pixel(x), line) << x;
    for (int32_t x : {103, 169, 223, 263, 303, 380}) EXPECT_NE(pixel(x), line) << x;
}

TEST_F(GuildWindowTest, TheMembersTabShowsALastLoginOnlyWhereTheListCarriesOne) {
    const ScopedMessageTable table;  // each label its own text, "M<id>"
    JoinGuild();
    ASSERT_EQ(g_guildInfo.members.size(), 3u);
    std::next(g_guildInfo.members.begin())->lastLogin = 1700000000;  // the others come from a list without the time
    auto* tab = Open<UIGuildMemberManageWnd>(61);
    ASSERT_NE(tab, nullptr);
    tab->SendMsg(tab, UIGuildWnd::kRefreshMsg);
    RecordingDrawing drawing;
    drawing.Attach(*tab);
    tab->OnDraw();
    const std::vector<std::string> texts = drawing.Texts();
    // Exactly one label for three rows: Tarn's, the one member given a time.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), MsgStr(3012)), 1);
    // The recorder is a local and the tab lives until TearDown, so the tab must let go of it
    // first.
    drawing.Detach();
}

TEST_F(GuildWindowTest, TheMembersTabSortsAndItsMenuFollowsTheRole) {
    JoinGuild();
    auto* tab = Open<UIGuildMemberManageWnd>(61);
    ASSERT_NE(tab, nullptr);
    auto names = [&] {
        std::vector<std::string> shown;
        for (const auto& row : tab->Rows()) shown.push_back(row.member.name);
        return shown;
    };
    // The player's name as its 24-byte field carried it.
    const std::string own = g_guildInfo.members.front().name;
    tab->OnLBtnDown(10, 50);
    // Direction 1 is ascending and 2 descending; a second click on the same header turns it round.
    EXPECT_EQ(tab->SortDirection(0), 1);
    std::vector<std::string> ascending = {own, "Tarn", "Bryn"};
    // The player's name comes from the bench, so its place among the others is worked out here
    // rather than written down.
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(names(), ascending);
    tab->OnLBtnDown(10, 50);
    EXPECT_EQ(tab->SortDirection(0), 2);
    EXPECT_EQ(names(), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
    tab->OnLBtnDown(330, 50);  // contribution
    EXPECT_EQ(tab->SortColumn(), 5);
    // Ascending by contribution: Bryn 0, the player 10, Tarn 30.
    EXPECT_EQ(names(), (std::vector<std::string>{"Bryn", own, "Tarn"}));
    // Online members first (Bryn is not on line).
    Press(tab, 197);
    EXPECT_TRUE(UIGuildMemberManageWnd::OnlineFirst());
    // The rows are read after a draw so that the new order is in place. Bryn stood first by
    // contribution, so being last now can come only from the on-line setting.
    tab->OnDraw();
    EXPECT_EQ(names().back(), "Bryn");

    // The menu by role: the master on another member, on the own row.
    struct Case {
        bool master;
        std::string member;
        std::vector<int32_t> commands;
    };
    // Selects the named row with a right press, then opens the menu by the release, whose position
    // does not matter. It leaves the menu open, so a test can go on to choose an entry by its
    // index.
    auto commandsFor = [&](const std::string& name) {
        const auto& rows = tab->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].member.name == name) tab->OnRBtnDown(10, 66 + 44 * static_cast<int32_t>(i) + 2);
        tab->OnRBtnUp(0, 0);
        std::vector<int32_t> commands;
        for (const auto& entry : tab->MenuEntries()) commands.push_back(entry.command);
        return commands;
    };
    EXPECT_EQ(commandsFor("Tarn"), (std::vector<int32_t>{16, 59, 20, 58}));
    EXPECT_EQ(commandsFor("Bryn"), (std::vector<int32_t>{16, 59, 58})) << "off line: no whisper";
    EXPECT_EQ(commandsFor(own), (std::vector<int32_t>{})) << "the master does not leave";
    // Makes Tarn the master, and the next line gives the player the right to expel. Command 17,
    // leaving, now appears on the own row, and 59, the hand-over, is gone from Bryn's.
    g_guildInfo.masterCharId = 3000301;
    g_guildInfo.canExpel = 1;
    EXPECT_EQ(commandsFor(own), (std::vector<int32_t>{17}));
    EXPECT_EQ(commandsFor("Bryn"), (std::vector<int32_t>{16, 58}));
    EXPECT_EQ(commandsFor("Tarn"), (std::vector<int32_t>{20, 58})) << "the master is not expelled";

    // A placeholder name runs nothing; the hand-over asks and sends position 0.
    g_guildInfo.SetMaster(static_cast<int32_t>(data_->m_charId));
    // Opens the menu for Tarn again, since message 48 names only an index. In the master's list
    // for him, {16, 59, 20, 58}, index 1 is the hand-over.
    commandsFor("Tarn");
    // The bench gives this answer to the question box, which lets the hand-over go ahead.
    windows_.boxAnswer = 171;
    tab->SendMsg(nullptr, 48, 1);
    EXPECT_EQ(windows_.boxTexts.back(), FormatMsg(MsgStr(2924), "Tarn", "Tarn"));
    ByteWriter handOver;
    handOver.U16(0x0155).U16(16).U32(2000301).U32(3000301).U32(0);
    EXPECT_EQ(Sent(0x0155), (std::vector<Bytes>{handOver.Take()}));
    // With the dictionary empty Tarn's name is unknown, so the expel entry at index 0 writes a
    // chat line and the reason box, window 76, does not open.
    CPlayerNameDictionary::GetInstance()->Clear();
    commandsFor("Tarn");
    tab->SendMsg(nullptr, 48, 0);
    EXPECT_TRUE(ChatHas(3041));
    EXPECT_EQ(windows_.GetWindow(76), nullptr);
}

TEST_F(GuildWindowTest, NoticeSkillsNameBoxesAndReasonBoxesSendTheirRequests) {
    JoinGuild();
    // The notice: a forbidden word stops it.
    auto* notice = Open<UIGuildNoticeWnd>(65);
    ASSERT_NE(notice, nullptr);
    g_wordFilter.AddWord("zqxcurse");  // the list is the program's one: a word of this test only
    notice->SubjectEdit()->SetText("Raid");
    notice->TextEdit()->SetText("no zqxcurse words");
    Press(notice, UIGuildNoticeWnd::kSendId);
    EXPECT_TRUE(BoxShown(14));
    notice->TextEdit()->SetText("Tonight");
    Press(notice, UIGuildNoticeWnd::kSendId);
    ByteWriter sent;
    sent.U16(0x016E).U32(kGuild).FixedString("Raid", 60).FixedString("Tonight", 120);
    const Bytes untagged = sent.Take();
    // One request after two presses: the press with the forbidden word sent nothing.
    EXPECT_EQ(Sent(0x016E), (std::vector<Bytes>{untagged}));
    {
        // With tagging on, both fields start with the keyboard's charset tag.
        const bool savedTag = g_charsetTag;
        CLanguage* savedLanguage = g_language;
        CLanguage language;
        g_language = &language;
        g_charsetTag = true;
        const std::string tag = language.GetCharsetTag(0);
        // (A focused edit reads its text back from the language's input.)
        notice->SubjectEdit()->SetText("Raid");
        notice->TextEdit()->SetText("Tonight");
        Press(notice, UIGuildNoticeWnd::kSendId);
        g_language = savedLanguage;
        g_charsetTag = savedTag;
        ASSERT_EQ(tag.size(), 3u);
        ByteWriter tagged;
        // The tag counts towards the fixed field: three bytes of the 60 and of the 120 go to it.
        tagged.U16(0x016E).U32(kGuild).FixedString(tag + "Raid", 60).FixedString(tag + "Tonight", 120);
        EXPECT_EQ(Sent(0x016E), (std::vector<Bytes>{untagged, tagged.Take()}));
    }

    // Skills: the master with points raises a skill; without points nothing goes.
    CSkillInfo skill;
    skill.id = 10000;
    skill.type = 1;
    skill.level = 1;
    skill.upgradable = 1;
    data_->m_guildSkills = {skill};
    data_->m_guildSkillPoints = 0;
    auto* skills = Open<UIGuildSkillWnd>(63);
    ASSERT_NE(skills, nullptr);
    ASSERT_EQ(skills->Skills().size(), 1u);
    // Without points the button is parked left of the window. The press is still sent directly, to
    // show that the request is held back by the points and not just by the hidden button.
    EXPECT_LT(skills->LevelUpButton(0)->GetX(), 0);
    Press(skills, 223);
    data_->m_guildSkillPoints = 2;
    // Has the tab read the points again; the button moves into place only then.
    skills->SendMsg(nullptr, 23);
    EXPECT_EQ(skills->LevelUpButton(0)->GetX(), 78);
    Press(skills, 223);
    EXPECT_EQ(Sent(0x0112), (std::vector<Bytes>{ByteWriter().U16(0x0112).U16(10000).Take()}));
    // Rows are 34 high from y 41, so y 74 is the last line of row 0 and y 75 the first of row 1.
    EXPECT_EQ(skills->HitTest(50, 41 + 34), -1) << "one skill: the second row is empty";
    EXPECT_EQ(skills->HitTest(50, 41 + 33), 0);

    // The name boxes: empty and linked names are refused; a wrong guild name sends nothing.
    auto* create = dynamic_cast<UICreateGuildWnd*>(windows_.MakeWindow(213));
    ASSERT_NE(create, nullptr);
    Press(create, 168);
    EXPECT_TRUE(ChatHas(2080));
    create->NameEdit()->SetText("<ITEML>x</ITEML>");
    Press(create, 168);
    EXPECT_TRUE(ChatHas(2812));
    auto* disband = dynamic_cast<UICreateGuildWnd*>(windows_.MakeWindow(215));
    ASSERT_NE(disband, nullptr);
    // Disbanding asks for the guild's own name; any other gives a message box and no request.
    disband->NameEdit()->SetText("Other");
    Press(disband, 168);
    EXPECT_TRUE(BoxShown(366));
    EXPECT_TRUE(Sent(0x015D).empty());

    // The reason boxes: 54 bytes each, the expel box with its member's ids.
    windows_.MakeWindow(75);
    auto* leave = dynamic_cast<UIGuildLeaveReasonDescWnd*>(windows_.GetWindow(75));
    ASSERT_NE(leave, nullptr);
    leave->ReasonEdit()->SetText("moving on");
    Press(leave, 168);
    const std::vector<Bytes> left = Sent(0x0159);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].size(), 54u);
    auto* expel = dynamic_cast<UIGuildBanReasonDescWnd*>(windows_.MakeWindow(76));
    ASSERT_NE(expel, nullptr);
    // The box learns whom to expel from message 34. Before that, OK has no ids to send.
    Press(expel, 168);
    EXPECT_TRUE(Sent(0x015B).empty()) << "no member given yet";
    // Guild, account and character, in the order the request carries them. The message passes only
    // the address, so the array must outlive the call.
    const int32_t ids[3] = {static_cast<int32_t>(kGuild), 2000301, 3000301};
    expel->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(ids));
    expel->ReasonEdit()->SetText("idle");
    Press(expel, 168);
    ByteWriter expelled;
    // 2 + 12 + 40 = 54 bytes: the ids take twelve and leave 40 for the reason.
    expelled.U16(0x015B).U32(kGuild).U32(2000301).U32(3000301).FixedString("idle", 40);
    EXPECT_EQ(Sent(0x015B), (std::vector<Bytes>{expelled.Take()}));
}

// The expelled-members tab: each row the name (before a "<NAMELESS>" tag)
// and the reason shown masked, the stored reason unchanged; a click past the
// list selects nothing; the wheel scrolls by three rows only past eleven.
// The total information tab, which the tab row does not reach, opens as the
// saved tab; it asks for page 5, and its grid of four columns shows the rows
// the model holds (none from the server: twelve empty stripes).
TEST_F(GuildWindowTest, TheTotalInformationTabOpensFromTheSavedTabAsksPageFiveAndDrawsItsRows) {
    const ScopedMessageTable table;  // each label its own text, "M<id>"
    JoinGuild();
    // Opening 66 directly makes it the saved tab, which is how window 59 can then reach it.
    ASSERT_NE(Open<UIGuildTotalInfoWnd>(66), nullptr);
    windows_.DeleteWindow(59);
    windows_.ProcessPostDeletes();
    const size_t before = Sent(0x014F).size();
    auto* tab = Open<UIGuildTotalInfoWnd>(59);
    ASSERT_NE(tab, nullptr) << "window 59 opens the tab it closed on";
    const std::vector<Bytes> pages = Sent(0x014F);
    ASSERT_EQ(pages.size(), before + 1);
    EXPECT_EQ(pages.back(), (Bytes{0x4F, 0x01, 5, 0, 0, 0}));

    // Draws once with a fresh recorder and hands back the calls, so pictures from before and after
    // a change do not mix.
    auto drawn = [&] {
        RecordingDrawing drawing;
        drawing.Attach(*tab);
        tab->OnDraw();
        drawing.Detach();
        return drawing.calls;
    };
    auto stripes = [&](const std::vector<RecordingDrawing::Call>& calls) {
        int count = 0;
        // Counts the fills of a stripe's height that start below the header, at the left edge of
        // one of the four columns. Other boxes, such as the selection, do not match.
        for (const RecordingDrawing::Call& call : calls)
            if (call.kind == RecordingDrawing::Kind::kFill && call.window == tab && call.h == 18 && call.y >= 46 &&
                (call.x == 5 || call.x == 157 || call.x == 240 || call.x == 311))
                ++count;
        return count;
    };
    std::vector<RecordingDrawing::Call> calls = drawn();
    EXPECT_EQ(stripes(calls), 12 * 4);
    for (int32_t header : {517, 518, 519, 520}) {
        const auto at = std::find_if(calls.begin(), calls.end(), [&](const RecordingDrawing::Call& call) {
            return call.kind == RecordingDrawing::Kind::kText && call.text == MsgStr(header);
        });
        ASSERT_NE(at, calls.end()) << header;
        EXPECT_EQ(at->y, 49) << header;
    }

    // The third and fourth fields are shown together as "3/4" in the first row and "2/5" in the
    // second.
    g_guildInfo.totalInfoRows = {{1, "Ember", 7, 3, 4, 9}, {2, "Frost", 1, 2, 5, 6}};
    tab->SendMsg(nullptr, guildwnd::kRefreshMsg);
    tab->OnLBtnDown(20, 65 + 19 + 5);
    EXPECT_EQ(tab->SelectedRow(), 1);
    calls = drawn();
    const auto text = [&](const std::string& shown) {
        // Searches calls through a reference, so it looks at the drawing made last. Its iterators
        // hold only until calls is assigned again.
        return std::find_if(calls.begin(), calls.end(), [&](const RecordingDrawing::Call& call) {
            return call.kind == RecordingDrawing::Kind::kText && call.window == tab && call.text == shown;
        });
    };
    ASSERT_NE(text("3/4"), calls.end());
    EXPECT_EQ(text("3/4")->y, 68);
    ASSERT_NE(text("2/5"), calls.end());
    // Text stands three pixels below its row's top: 65 + 3 = 68 for row 0 and 19 more for row 1.
    EXPECT_EQ(text("2/5")->y, 68 + 19);
    const auto selection = std::find_if(calls.begin(), calls.end(), [&](const RecordingDrawing::Call& call) {
        return call.kind == RecordingDrawing::Kind::kFill && call.window == tab && call.x == 5 && call.y == 65 + 19 &&
               call.w == tab->GetWidth() - 24;
    });
    EXPECT_NE(selection, calls.end()) << "the selected row's box";
    g_guildInfo.totalInfoRows.clear();
}

TEST_F(GuildWindowTest, TheExpelledTabShowsNamesAndMaskedReasonsAndScrollsOnlyPastEleven) {
    JoinGuild();
    g_wordFilter.AddWord("zqxcurse");  // the list is the program's one: a word of this test only
    const std::string said = "left the zqxcurse gate open";
    g_guildInfo.AddExpelled({0, "Orrin", said});
    g_guildInfo.AddExpelled({0, "Wend<NAMELESS>7", "idle"});
    auto* tab = Open<UIGuildBanishedMemberWnd>(UIGuildBanishedMemberWnd::kWindowId);
    ASSERT_NE(tab, nullptr);
    tab->SendMsg(nullptr, guildwnd::kRefreshMsg);
    tab->OnDraw();
    std::string masked = said;
    g_wordFilter.MaskText(masked);
    // Makes sure the filter changes the text at all; otherwise the check of the shown reason would
    // also pass unmasked.
    ASSERT_NE(masked, said);
    EXPECT_EQ(tab->NameTexts()[0]->GetFullText(), "Orrin");
    EXPECT_EQ(tab->ReasonTexts()[0]->GetFullText(), masked);
    EXPECT_EQ(g_guildInfo.expelled[0].reason, said);
    EXPECT_EQ(tab->NameTexts()[1]->GetFullText(), "Wend");
    EXPECT_EQ(tab->ReasonTexts()[1]->GetFullText(), "idle");

    // Rows start at y 65, 19 high.
    tab->OnLBtnDown(20, 65 + 19 + 5);
    // y 89 is 24 pixels below the first row's top, and 24 / 19 gives row 1.
    EXPECT_EQ(tab->Selected(), 1);
    // y 146 falls into row 4, but two members are listed, so the selection is dropped rather than
    // kept.
    tab->OnLBtnDown(20, 65 + 19 * 4 + 5);
    EXPECT_EQ(tab->Selected(), -1);

    // Eleven fit: the wheel does nothing. Twenty: it moves three rows.
    for (int i = 2; i < 11; ++i) g_guildInfo.AddExpelled({0, "Member" + std::to_string(i), "idle"});
    tab->SendMsg(nullptr, guildwnd::kRefreshMsg);
    tab->OnWheel(-120);
    EXPECT_EQ(tab->Scroll().scrollPos, 0);
    for (int i = 11; i < 20; ++i) g_guildInfo.AddExpelled({0, "Member" + std::to_string(i), "idle"});
    tab->SendMsg(nullptr, guildwnd::kRefreshMsg);
    tab->OnWheel(-120);
    EXPECT_EQ(tab->Scroll().scrollPos, 3);
    tab->OnDraw();
    // The text controls belong to the rows on screen, not to the members. After scrolling by
    // three, the first one shows index 3.
    EXPECT_EQ(tab->NameTexts()[0]->GetFullText(), "Member3");
}

TEST_F(GuildWindowTest, TheAgitMenuSendsTheRowsAgitAndRefusesOnWarMaps) {
    ASSERT_EQ(testsupport::InstallDataScript(*data_, R"(
        function get_agit_name(id) if id == 3 then return "" end return "Keep " .. id end
        function get_agit_costzeny(id, second) if second then return 200 end return 100 end
    )"), "");
    JoinGuild();
    // The agit list is one byte an id, so this body of three bytes stands for three agits.
    Feed(GuildVar(0x0B27, {3, 4, 5}));
    auto* tab = Open<UIGuildInfoManageWnd>(60);
    ASSERT_NE(tab, nullptr);
    UIListBoxAgit* list = tab->AgitList();
    ASSERT_EQ(list->GetItemCount(), 2) << "an agit without a name is left out";
    // List rows are 13 high, so y 15 is the second row. With agit 3 left out that row is agit 5,
    // where counting in the packet's list would give 4.
    list->OnRBtnDown(5, 13 + 2);
    ASSERT_TRUE(tab->AgitMenu()->GetShow());
    EXPECT_EQ(tab->AgitMenu()->GetAgitId(), 5) << "the row keeps its own agit";
    // A click under the two rows, still inside the menu, chooses nothing.
    tab->AgitMenu()->OnLBtnDown(5, 2 * UIListBoxAgitMenu::kRowHeight + 1);
    EXPECT_TRUE(Sent(0x0B2C).empty());
    list->OnRBtnDown(5, 13 + 2);
    tab->AgitMenu()->OnLBtnDown(5, UIListBoxAgitMenu::kRowHeight + 3);
    // The second menu row sends its request at once, the id in a single byte; the first row asks
    // with a box beforehand.
    EXPECT_EQ(Sent(0x0B2C), (std::vector<Bytes>{{0x2C, 0x0B, 5}}));
    EXPECT_FALSE(tab->AgitMenu()->GetShow());
    list->OnRBtnDown(5, 13 + 2);

    tab->AgitMenu()->SendMsg(nullptr, 48, 0);
    UIAgitMessageBox* box = tab->AgitMenu()->LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), FormatMsg(MsgStr(3631), "Keep 5", 100, 200));
    // The request leaves only on the box's OK, not when the entry is chosen.
    box->SendMsg(nullptr, 6, UIAgitMessageBox::kOkId);
    EXPECT_EQ(Sent(0x0B28), (std::vector<Bytes>{{0x28, 0x0B, 5}}));
    windows_.ProcessPostDeletes();

    // The agit left the guild while the menu was open: nothing goes.
    Feed(GuildVar(0x0B27, {4}));
    // The menu still holds agit 5, which the new list no longer has. The count of one below is the
    // request sent earlier.
    tab->AgitMenu()->SendMsg(nullptr, 48, 1);
    EXPECT_EQ(Sent(0x0B2C).size(), 1u);
    mode_.SendMsg(316, 0);
    EXPECT_EQ(Sent(0x0B2C).size(), 1u) << "agit 0 is never sent";
    // 0x100 is not zero, so it passes the test, but its low byte is 0 and that is what goes out.
    mode_.SendMsg(316, 0x100);
    EXPECT_EQ(Sent(0x0B2C), (std::vector<Bytes>{{0x2C, 0x0B, 5}, {0x2C, 0x0B, 0}}))
        << "an id is tested whole and sent in its one byte";
    list->OnRBtnDown(5, 2);
    mode_.m_world->m_isGuildWarMap = 1;
    // Emptied just before the choice, so the single call counted below belongs to the refusal.
    windows_.managerCalls.clear();
    tab->AgitMenu()->SendMsg(nullptr, 48, 0);
    EXPECT_TRUE(ChatHas(3633));
    ASSERT_EQ(windows_.managerCalls.size(), 1u) << "the line alone: a closed chat window stays closed";
    EXPECT_EQ(windows_.managerCalls[0].message, 1);
    EXPECT_EQ(windows_.managerCalls[0].b, 255);
    mode_.m_world->m_isGuildWarMap = 0;
    // y 65 is row 5, far below the one agit left.
    list->OnRBtnDown(5, 13 * 5);
    EXPECT_FALSE(tab->AgitMenu()->GetShow()) << "below the last agit the menu hides";

    // A click elsewhere on the tab hides the menu and forgets its hovered row.
    list->OnRBtnDown(5, 2);
    ASSERT_TRUE(tab->AgitMenu()->GetShow());
    tab->AgitMenu()->OnMouseHover(5, 2);
    ASSERT_EQ(tab->AgitMenu()->GetHovered(), 0);
    tab->OnLBtnDown(100, 200);
    EXPECT_FALSE(tab->AgitMenu()->GetShow());
    // A hovered row kept here would still be marked when the menu opens for another agit.
    EXPECT_EQ(tab->AgitMenu()->GetHovered(), -1);
}

TEST_F(GuildWindowTest, TheGuideOpensTheNameBoxAndTheTipsAndOkClosesThemAll) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // guide reads it.
    std::ofstream(dir_.Path() / "GuildTip.txt", std::ios::binary) << "First line\nsecond line#Another tip#\nno end";
    // The tip list is shared by the program. Emptied, it is read again from the file just written
    // and not taken from an earlier test.
    CTipTextList::GuildTipList().Clear();
    auto* guide = dynamic_cast<UIGuildHelperWnd*>(windows_.MakeWindow(UIGuildHelperWnd::kWindowId));
    ASSERT_NE(guide, nullptr);
    Press(guide, UIGuildHelperWnd::kHelpId);
    auto* tips = dynamic_cast<UIGuildTipWnd*>(windows_.GetWindow(UIGuildTipWnd::kWindowId));
    ASSERT_NE(tips, nullptr);
    // Each '#' ends a tip: the first has two lines and the second has one.
    EXPECT_EQ(tips->LineCount(), 3) << "two tips; the lines after the last '#' are none";
    Press(guide, UIGuildHelperWnd::kCreateId);
    UIWindow* nameBox = windows_.GetWindow(UICreateGuildWnd::kCreateWindowId);
    ASSERT_NE(nameBox, nullptr);
    EXPECT_GE(nameBox->GetX(), guide->GetX() + guide->GetWidth()) << "beside the guide";
    Press(guide, UIGuildHelperWnd::kCreateId);
    EXPECT_EQ(windows_.GetWindow(UICreateGuildWnd::kCreateWindowId), nullptr) << "the second press closes it";
    Press(guide, UIGuildHelperWnd::kCreateId);
    // OK on the guide takes the tips and the name box with it; the name box was opened again above
    // so that there is something to close.
    Press(guide, 168);
    for (int32_t id : {212, 213, 214}) EXPECT_EQ(windows_.GetWindow(id), nullptr) << id;

    // A file without any '#' holds no tip.
    std::ofstream(dir_.Path() / "GuildTip.txt", std::ios::binary) << "just a line\n";
    CTipTextList::GuildTipList().Clear();
    // Runs the deletes left from the guide's OK, so the tip window made next is a new one that
    // reads the new file.
    windows_.ProcessPostDeletes();
    auto* empty = dynamic_cast<UIGuildTipWnd*>(windows_.MakeWindow(UIGuildTipWnd::kWindowId));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->LineCount(), 0);
    // Leaves no tips from this test's file in the shared list.
    CTipTextList::GuildTipList().Clear();
}

}  // namespace

// Each tab writes its labels, headers and rows in full, and the information
// tab's count of members on line stands after the members line, not on it.
TEST_F(GuildWindowTest, EveryTabDrawsItsTextsAndTheOnLineCountFollowsTheMembersLine) {
    const ScopedMessageTable table;  // each label its own text, "M<id>"
    JoinGuild();
    // The counts are set by hand, as JoinGuild feeds no packet written for them. The expected line
    // is then "M331 : 3 / 16" and the count " 2".
    g_guildInfo.memberCount = 3;
    g_guildInfo.maxMembers = 16;
    g_guildInfo.onlineCount = 2;
    struct Case {
        int32_t tab;
        std::string text;
    };
    for (const Case& c : {Case{60, FormatMsg("%s : %d / %d", MsgStr(331), 3, 16)}, Case{61, MsgStr(407)},
                          Case{62, MsgStr(510)}, Case{64, MsgStr(462)}, Case{65, MsgStr(516)}}) {
        UIWindow* tab = windows_.MakeWindow(c.tab);
        ASSERT_NE(tab, nullptr) << c.tab;
        // A new recorder for each tab, so a text drawn by the tab before cannot satisfy this one's
        // check.
        RecordingDrawing drawing;
        drawing.Attach(*tab);
        tab->OnDraw();
        EXPECT_NE(drawing.FindText(c.text), nullptr) << c.tab << ": " << c.text;
        if (c.tab == 60) {
            const RecordingDrawing::Call* line = drawing.FindText(c.text);
            const RecordingDrawing::Call* count = drawing.FindText(" 2");
            ASSERT_NE(line, nullptr);
            ASSERT_NE(count, nullptr);
            // Measures the members line in the same size of 12, so the count must begin where that
            // text ends or further right.
            EXPECT_GE(count->x, line->x + tab->GetTextWidth(c.text.c_str(), 0, 0, 12, false));
        }
        drawing.Detach();
        // Closed and really deleted before the next round, so the following tab starts with none
        // open.
        windows_.DeleteWindow(c.tab);
        windows_.ProcessPostDeletes();
    }
}
