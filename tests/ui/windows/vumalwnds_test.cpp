// The mail windows made by the real window manager on the handler bench:
// the list opened from the menu, filled by the listener, a mail read and its
// Dude and items taken; a mail written with a checked recipient, attached
// items, Dude and postage, sent or closed; the list's pages, expiry, search,
// deletes and answers; the read window's buttons; the new-mail notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "gamemode/draginfo.h"
#include "platform/clock.h"
#include "platform/keystate.h"
#include "support/handlerbench.h"
#include "support/message_table.h"
#include "support/recording_renderer.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/launcherwindowsupport.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uivumalwnds.h"

namespace {

using testsupport::Bytes;

// The tests run on this fixed calendar time: now_ starts here, and lists given straight to the
// store are stamped with it, so what is left of a mail's time is the same in each run.
constexpr int64_t kMailNow = 1'800'000'000;
constexpr int32_t kComposeWnd = UIVumalComposeWnd::kWindowId, kReadWnd = UIVumalContentsWnd::kWindowId,
                  kInboxWnd = UIVumalInboxWnd::kWindowId;

// One mail of a list packet. In flags, 2 marks Dude still to be taken, 4 items still to be taken
// and 8 a mail that can't be answered, so 6 is a mail with both Dude and items.
struct BenchMail {
    uint8_t box;
    int64_t id;
    uint8_t flags;
    std::string sender;
    std::string title;
    // A day by default, far more than the 31 seconds by which a test moves the clock, so a mail
    // expires only where a test sets a short time itself.
    int32_t secondsLeft = 86400;
};

// Each entry takes 41 bytes plus its title, which has no closing zero and is measured by the
// 16-bit length before it. A wrong length would shift all the entries after it.
Bytes MailListPacket(const std::vector<BenchMail>& mails) {
    ByteWriter w;
    w.U16(0x0AC2).U16(0).U8(1);
    for (const BenchMail& m : mails) {
        w.U8(m.box).I64(m.id).U8(0).U8(m.flags).FixedString(m.sender, 24).I32(m.secondsLeft);
        w.I16(static_cast<int16_t>(m.title.size())).Bytes(m.title);
    }
    // The total is known only at the end, so the length at offset 2 is written as 0 and patched
    // here. It counts the header too: one mail titled "kept" gives 5 + 41 + 4 = 50.
    w.PatchU16(2, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

// The packet names the mail by box and id and has neither sender nor title, so the read window can
// only show those if the store already holds the mail from a list. The item follows the text, so
// its place depends on the text length.
Bytes MailReadPacket(uint8_t box, int64_t id, const std::string& text, int64_t dude, uint16_t potions) {
    ByteWriter w;
    w.U16(0x09EB).U16(0).U8(box).I64(id).I16(static_cast<int16_t>(text.size())).I64(dude);
    // The item count is 0 or 1: potions is the size of the single stack, and 0 leaves the whole
    // item record out.
    w.U8(potions ? 1 : 0).Bytes(text);
    if (potions) w.U16(potions).U32(501).U8(1).U8(0).U8(0).Zeros(16).U32(0).U8(0).U16(0).U16(0).Zeros(25);
    w.PatchU16(2, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

// The Dude answer (0x09F2) and the items answer (0x09F4) share this layout, with the id before the
// box. Result 0 is a success; the other results used here are refusals.
Bytes TakeAnswer(uint16_t id, int64_t mailId, uint8_t box, uint8_t result) {
    return ByteWriter().U16(id).I64(mailId).U8(box).U8(result).Take();
}

Bytes Name24(const std::string& name) { return ByteWriter().FixedString(name, 24).Take(); }

// Tests feed server packets in, click through SendMsg, and then compare the requests the listener
// got, the chat lines and the store. The store and the client data outlive a single window, so a
// test must leave neither windows nor attachments behind for the next one.
class MailWindowsTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here. TearDown runs even then, with madeStore_ still false, and so destroys no
        // store.
        if (HasFatalFailure()) return;
        // The result is kept so that TearDown destroys the store only if this fixture created it.
        // Clear then empties a store that was already there, whose mails would otherwise show up
        // in the lists.
        madeStore_ = CVumalSystemMgr::CreateInstance();
        store_ = InstanceCVumalSystemMgr();
        store_->Clear();
        // The source reads now_ at each call, so a test moves time on by changing the member. It
        // holds a pointer to the fixture, which is why TearDown must take it away before the
        // fixture is destroyed.
        platform::SetCalendarTimeSource([this] { return now_; });
        RegisterVumalWindows();
        RegisterSmallWindows();
        windows_.realIds.insert({kInboxWnd, kComposeWnd, kReadWnd, UIOpenMailBoxWnd::kWindowId});
        windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    }
    void TearDown() override {
        // The windows go first, while the store still exists: closing the read window, for one,
        // resets the store's m_readMailId. The store is destroyed only after the postponed deletes
        // have run.
        for (int32_t id : {kReadWnd, kComposeWnd, kInboxWnd, UIOpenMailBoxWnd::kWindowId}) {
            windows_.DeleteWindow(id);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        windows_.ProcessPostDeletes();
        platform::SetCalendarTimeSource(nullptr);
        if (madeStore_) CVumalSystemMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    // This and the two getters below give null both when the window is not there and when the id
    // belongs to another type, so tests use null as the sign that a window is closed.
    UIVumalInboxWnd* Inbox() { return dynamic_cast<UIVumalInboxWnd*>(windows_.GetWindow(kInboxWnd)); }
    UIVumalContentsWnd* Reader() { return dynamic_cast<UIVumalContentsWnd*>(windows_.GetWindow(kReadWnd)); }
    UIVumalComposeWnd* Compose() { return dynamic_cast<UIVumalComposeWnd*>(windows_.GetWindow(kComposeWnd)); }
    // The inbox opened from the menu and given the listener's list.
    UIVumalInboxWnd* OpenInbox(const std::vector<BenchMail>& mails) {
        // The order matters: the inbox ignores its buttons, except close, until a list has come,
        // and its rows are filled when it is drawn. The result is null if no window was made, so
        // callers check it first.
        launcherwindows::ToggleMailWindow();
        Feed(MailListPacket(mails));
        UIVumalInboxWnd* inbox = Inbox();
        if (inbox) inbox->OnDraw();
        return inbox;
    }
    // The sender is null, which is enough for commands known by their id alone. Tabs, radio
    // buttons and the rows' titles and senders are told apart by the control, so tests pass that
    // control to SendMsg directly.
    void Command(UIWindow* window, int32_t id, intptr_t value = 0) {
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id, value);
    }
    // Hidden rows are left out, so the size of the result is the number of mails on the page. Rows
    // change only when the inbox is drawn, so call OnDraw before this.
    std::vector<std::string> ShownTitles(UIVumalInboxWnd& inbox) {
        std::vector<std::string> titles;
        for (int32_t r = 0; r < UIVumalInboxWnd::kRows; ++r)
            if (inbox.GetTitleButton(r)->GetShow()) titles.push_back(inbox.GetTitleButton(r)->GetCaption());
        return titles;
    }
    // The order of the requests the listener read, by id.
    std::vector<uint16_t> RequestOrder(std::initializer_list<uint16_t> ids) {
        std::vector<uint16_t> order;
        for (const Bytes& p : server_.Packets()) {
            // The id is in the first two bytes, low byte first: 0xF3, 0x09 gives 0x09F3.
            const auto id = static_cast<uint16_t>(p[0] | p[1] << 8);
            // Other requests are skipped and repeated ones kept, so the result shows both the
            // order and whether something was sent twice or not at all.
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) order.push_back(id);
        }
        return order;
    }
    // The same record serves as an inventory stack, a dragged item, an attachment and an item
    // link. The index is the inventory index that the attach and take-back packets name.
    ITEM_RECORD Potions(int32_t index, int32_t count) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(501);
        item.count = count;
        item.isIdentified = 1;
        return item;
    }

    ScopedRecordingRenderer renderer_{640, 480};
    bool madeStore_ = false;
    CVumalSystemMgr* store_ = nullptr;
    int64_t now_ = kMailNow;
};

TEST_F(MailWindowsTest, AMailIsListedReadAndItsDudeAndItemsTakenInTurn) {
    // One mail in each box, given to the store before the window opens. The opening request must
    // then carry the known ids in the box order 0, 2, 1, low byte first; the first id has eight
    // different bytes so that a wrong byte order shows.
    store_->ReadAllBoxesList(MailListPacket({{0, 0x0102030405060708, 0, "Oswin", "kept"},
                                             {2, 0x20, 0, "Oswin", "back"},
                                             {1, 0x10, 0, "Oswin", "sent"}}),
                             kMailNow);
    launcherwindows::ToggleMailWindow();
    ASSERT_NE(Inbox(), nullptr);
    EXPECT_EQ(Requests(0x0AC0, 1).front(),
              (Bytes{0xC0, 0x0A, 8, 7, 6, 5, 4, 3, 2, 1, 0x20, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0}));

    // The answer adds to what the store knows: "kept" stays in row 0 and the new mail follows in
    // row 1. Its flags of 6 say that both Dude and items wait.
    Feed(MailListPacket({{0, 0x0102030405060709, 6, "Mirelle", "Something for the road"}}));
    UIVumalInboxWnd* inbox = Inbox();
    inbox->OnDraw();
    EXPECT_EQ(ShownTitles(*inbox), (std::vector<std::string>{"kept", "Something for the road"}));

    const int64_t id = 0x0102030405060709;
    // A click on a title only asks for the mail, with the box before the id. The read window is
    // made when the answer comes.
    inbox->SendMsg(inbox->GetTitleButton(1), UITextButton::kMsgLinkClicked, UIVumalInboxWnd::ID_TITLE);
    EXPECT_EQ(Requests(0x09EA, 1).front(), (Bytes{0xEA, 0x09, 0, 9, 7, 6, 5, 4, 3, 2, 1}));

    Feed(MailReadPacket(0, id, "Potions and coins.", 1000, 5));
    UIVumalContentsWnd* reader = Reader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetSenderName(), "Mirelle");
    EXPECT_EQ(reader->GetTitle(), "Something for the road");
    EXPECT_EQ(reader->GetTextEdit()->GetText(), "Potions and coins.");
    EXPECT_EQ(reader->GetDude(), 1000);
    ASSERT_EQ(reader->GetAttachments().size(), 1u);
    EXPECT_EQ(reader->GetAttachments()[0].count, 5);
    reader->OnDraw();

    // The list is dead while a mail is read.
    Command(inbox, UIVumalInboxWnd::ID_REFRESH);

    Command(reader, UIVumalContentsWnd::ID_TAKE_ITEMS);
    Command(reader, UIVumalContentsWnd::ID_TAKE_ITEMS);  // waiting: not again
    EXPECT_TRUE(reader->GetTakeItemsButton()->IsDisabled());
    Command(reader, UIVumalContentsWnd::ID_TAKE_DUDE);
    EXPECT_TRUE(reader->GetTakeDudeButton()->IsDisabled());
    // The take requests put the id before the box, the reverse of the read request above.
    EXPECT_EQ(Requests(0x09F1, 1).front(), (Bytes{0xF1, 0x09, 9, 7, 6, 5, 4, 3, 2, 1, 0}));
    // The items were clicked twice but asked for once, and the missing 0x0AC1 shows that the
    // refresh click on the inbox was dropped.
    EXPECT_EQ(RequestOrder({0x09F3, 0x09F1, 0x0AC1}), (std::vector<uint16_t>{0x09F3, 0x09F1}));

    // A refused take frees its button; a success hides it.
    Feed(TakeAnswer(0x09F4, id, 0, 1));
    EXPECT_FALSE(reader->GetTakeItemsButton()->IsDisabled());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2589));
    // A refusal keeps both marks, so the take can be tried again. The two successes then clear one
    // bit each: 6 becomes 4 when the Dude is taken and 0 when the items are.
    EXPECT_EQ(store_->FindMail(0, id)->flags, 6);
    Feed(TakeAnswer(0x09F2, id, 0, 0));
    EXPECT_EQ(reader->GetTakeDudeButton()->GetShow(), 0);
    EXPECT_EQ(reader->GetDude(), 0);
    EXPECT_EQ(store_->FindMail(0, id)->flags, 4) << "the Dude bit goes";
    Feed(TakeAnswer(0x09F4, id, 0, 0));
    EXPECT_EQ(reader->GetTakeItemsButton()->GetShow(), 0);
    EXPECT_TRUE(reader->GetAttachments().empty());
    EXPECT_EQ(store_->FindMail(0, id)->flags, 0);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2588));

    // Closing forgets the mail read and empties the slots.
    Command(reader, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Reader(), nullptr);
    EXPECT_EQ(store_->m_readMailId, 0);
    // The attachment slots belong to the client data and are shared by the read and compose
    // windows. Slots left full here would show up in the next mail opened or written.
    EXPECT_EQ(InstanceCClientData()->CountMailAttachments(), 0);
}

TEST_F(MailWindowsTest, AMailIsWrittenToACheckedRecipientWithItemsDudeAndPostage) {
    CClientData* data = InstanceCClientData();
    data->SetInventoryItem(Potions(2, 5), false);
    data->SetInventoryItem(Potions(3, 1), false);
    data->m_dude = 10000;
    UIVumalInboxWnd* inbox = OpenInbox({});
    ASSERT_NE(inbox, nullptr);
    Command(inbox, UIVumalInboxWnd::ID_WRITE);
    // The request is the id and a 24-byte name. The write button has no recipient to offer, so the
    // name is all zeros; an answer to a mail puts the sender's name there.
    Bytes none(26, 0);
    none[0] = 0x08, none[1] = 0x0A;
    EXPECT_EQ(Requests(0x0A08, 1).front(), none);
    // The compose window opens on this packet and not on the click: the id, a 24-byte recipient
    // name, here empty, and a result byte in which 1 allows the writing and 0 refuses it.
    Bytes open = ByteWriter().U16(0x0A12).Take();
    const Bytes noName = Name24("");
    open.insert(open.end(), noName.begin(), noName.end());
    open.push_back(1);
    Feed(open);
    UIVumalComposeWnd* compose = Compose();
    ASSERT_NE(compose, nullptr);

    // Recipient checks: too long, a link, then a name that is asked for.
    const struct {
        std::string typed;
        std::vector<int32_t> messages;
    } names[] = {{std::string(24, 'a'), {2599, 2595}}, {"<ITEML>x", {2812}}, {"", {2595}}};
    for (const auto& name : names) {
        windows_.chatLines.clear();
        compose->GetRecipientEdit()->SetText(name.typed.c_str());
        Command(compose, UIVumalComposeWnd::ID_CHECK_NAME);
        std::vector<std::string> expected;
        for (int32_t message : name.messages) expected.push_back(MsgStr(message));
        EXPECT_EQ(windows_.chatLines, expected) << name.typed;
    }
    // The typed name is one letter short on purpose: the window must show "Oswin" from the
    // server's answer and not what was typed.
    compose->GetRecipientEdit()->SetText("Oswi");
    Command(compose, UIVumalComposeWnd::ID_CHECK_NAME);
    Bytes check = {0x13, 0x0A, 'O', 's', 'w', 'i'};
    check.resize(26, 0);
    EXPECT_EQ(Requests(0x0A13, 1).front(), check);
    // The answer gives the character id, then two 16-bit values of which the second is the level,
    // 12 shown as "Lv12", then the name. A character id of 0 means that no such character was
    // found.
    Bytes info = ByteWriter().U16(0x0A51).U32(150901).U16(4046).U16(12).Take();
    const Bytes oswin = Name24("Oswin");
    info.insert(info.end(), oswin.begin(), oswin.end());
    Feed(info);
    EXPECT_EQ(compose->GetRecipientEdit()->GetShow(), 0) << "the recipient is locked";
    EXPECT_EQ(compose->GetRecipientNameEdit()->GetText(), "Oswin");
    EXPECT_EQ(compose->GetLevelText()->GetText(), "Lv12");
    EXPECT_EQ(compose->GetRecipientCharId(), 150901u);

    // A stack of 5 asks its count (purpose 13); the count box answers.
    windows_.MakeWindow(15);
    mode_.BeginDragItem(DragState::KIND_INVENTORY, Potions(2, 5), 5, -1);
    compose->DragAndDrop(30, 320, mode_.m_drag.get());
    ASSERT_FALSE(windows_.calls.empty());
    EXPECT_EQ(windows_.calls.back().message, 13);
    EXPECT_EQ(windows_.calls.back().a, UIVumalComposeWnd::kCountPurpose);
    // This stands for the count box's answer to the drag that is still held in mode_. The request
    // names inventory index 2 and count 5, each as 16 bits.
    compose->SendMsg(nullptr, UIVumalComposeWnd::MSG_ATTACH_DRAG);
    EXPECT_EQ(Requests(0x0A04, 1).front(), (Bytes{0x04, 0x0A, 2, 0, 5, 0}));
    // Only the first stack was asked for, yet both end up attached: the window's items come from
    // the server's answers and not from its own requests.
    for (const ITEM_RECORD& item : {Potions(2, 5), Potions(3, 1)}) {
        ByteWriter added;
        added.U16(0x0A05).U8(0).I16(static_cast<int16_t>(item.index)).I16(static_cast<int16_t>(item.count));
        added.U32(501).U8(0).U8(1).U8(0).U8(0).Zeros(16).Zeros(25).I16(40).U8(0).U32(0);
        Feed(added.Take());
    }
    ASSERT_EQ(compose->GetAttachments().size(), 2u);
    // The amount is typed with a separator and must still count as 1000, both in the postage and
    // in the Dude sent later.
    compose->GetDudeEdit()->SetText("1,000");
    EXPECT_EQ(compose->ComputeFee(), 5020);
    compose->OnDraw();
    EXPECT_EQ(compose->GetFee(), 5020);

    // A title of 3 is refused; then the mail goes with an item link.
    compose->GetTitleEdit()->SetText("Hey");
    windows_.chatLines.clear();
    Command(compose, UIVumalComposeWnd::ID_SEND);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(2596)});
    compose->GetTitleEdit()->SetText("Greetings");
    compose->GetTextEdit()->SetText("Look: ");
    compose->InsertItemLink(Potions(2, 1));
    compose->OnDraw();
    Command(compose, UIVumalComposeWnd::ID_SEND);
    // The fixed part is laid out as recipient at 4, sender at 28, Dude at 52, title length at 60,
    // text length at 62 and character id at 64. The title starts at 68 and takes 9 + 1 bytes, so
    // the text starts at 78.
    const Bytes sent = Requests(0x0A6E, 1).front();
    ASSERT_GE(sent.size(), 68u);
    const std::string title(sent.begin() + 68, sent.begin() + 68 + 10);
    const std::string text(sent.begin() + 78, sent.end());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.data() + 4)), "Oswin");
    // The sender's field is 24 bytes with its closing zero, so at most 23 characters of the
    // character's name arrive.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.data() + 28)), std::string(data->GetCharName()).substr(0, 23));
    EXPECT_EQ(sent[52] | sent[53] << 8, 1000) << "the 64-bit Dude";
    EXPECT_EQ(sent[60], 10) << "title length + 1";
    EXPECT_EQ(sent[62] | sent[63] << 8, static_cast<int>(text.size()));
    // The id is above 65535, so three bytes are needed: 0x75, 0x4D and 0x02 give 117 + 19712 +
    // 131072 = 150901.
    EXPECT_EQ(sent[64] | sent[65] << 8 | sent[66] << 16, 150901);
    EXPECT_EQ(title, std::string("Greetings") + '\0');
    EXPECT_NE(text.find(CTagMgr::MakeItemLinkBody(Potions(2, 1))), std::string::npos) << text;
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Compose(), nullptr);
}

TEST_F(MailWindowsTest, ClosingAnUnsentMailCancelsItAndReturnsTheItems) {
    CClientData* data = InstanceCClientData();
    data->SetInventoryItem(Potions(2, 5), false);
    Bytes open = ByteWriter().U16(0x0A12).Take();
    const Bytes name = Name24("Oswin");
    open.insert(open.end(), name.begin(), name.end());
    open.push_back(1);
    Feed(open);
    UIVumalComposeWnd* compose = Compose();
    ASSERT_NE(compose, nullptr);
    // When the opening packet carries a name, as it does for an answer to a mail, the recipient is
    // filled in with it.
    EXPECT_EQ(compose->GetRecipientEdit()->GetText(), "Oswin");
    ByteWriter added;
    added.U16(0x0A05).U8(0).I16(2).I16(3).U32(501).U8(0).U8(1).U8(0).U8(0).Zeros(41).I16(30).U8(0).U32(0);
    Feed(added.Take());
    // Attaching takes the items out of the inventory at once: 5 - 3 leaves 2.
    EXPECT_EQ(data->GetInventoryItemByIndex(2).count, 2);
    // Taking one back through the inventory, then closing.
    Feed(ByteWriter().U16(0x0A07).U8(1).I16(2).U16(1).I16(20).Take());
    EXPECT_EQ(data->GetInventoryItemByIndex(2).count, 3);
    // The last field of the answer is the new total weight and not the part taken off, so it is
    // stored as it comes.
    EXPECT_EQ(data->m_mailAttachWeight, 20);
    Command(compose, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Compose(), nullptr);
    EXPECT_EQ(Requests(0x0A03, 1).front(), (Bytes{0x03, 0x0A}));
    // Closing puts the 2 items still attached back on the 3 in the inventory. The test feeds no
    // answer to the cancel, so the client does this by itself.
    EXPECT_EQ(data->GetInventoryItemByIndex(2).count, 5);
    EXPECT_EQ(data->CountMailAttachments(), 0);
}

TEST_F(MailWindowsTest, TheListPagesExpiresSearchesDeletesAndAnswers) {
    // Not ready yet: only the close button works.
    launcherwindows::ToggleMailWindow();
    UIVumalInboxWnd* inbox = Inbox();
    ASSERT_NE(inbox, nullptr);
    inbox->OnDraw();
    Command(inbox, UIVumalInboxWnd::ID_REFRESH);
    EXPECT_TRUE(RequestOrder({0x0AC1}).empty());

    std::vector<BenchMail> mails;
    // 30 hours is shown as 1 day, since parts of a unit are dropped; in the same way the 30
    // seconds set below are shown as 0 minutes. Ids 1 to 6 exactly fill one page.
    for (int64_t i = 1; i <= 6; ++i) mails.push_back({0, i, 0, "Oswin", "mail " + std::to_string(i), 3600 * 30});
    mails[0].secondsLeft = 30;        // minutes: "0 min"
    mails[1].secondsLeft = 2 * 3600;  // hours
    mails[2].flags = 4;               // kept by the deletes
    mails[3].flags = 8;               // no answer
    mails.push_back({2, 9, 0, "Mirelle", "returned"});
    Feed(MailListPacket(mails));
    inbox->OnDraw();
    EXPECT_EQ(ShownTitles(*inbox).size(), 6u);
    EXPECT_EQ(inbox->GetRowExpiry(0), FormatMsg(MsgStr(2850), 0));
    EXPECT_EQ(inbox->GetRowExpiry(1), FormatMsg(MsgStr(2851), 2));
    EXPECT_EQ(inbox->GetRowExpiry(2), FormatMsg(MsgStr(2852), 1));

    // Six mails: no next page; previous on page 0 stays.
    Command(inbox, UIVumalInboxWnd::ID_NEXT);
    EXPECT_EQ(inbox->GetPage(), 0);
    Command(inbox, UIVumalInboxWnd::ID_PREV);
    EXPECT_EQ(inbox->GetPage(), 0);
    // The seventh mail is what makes a second page; with six, the next button had nowhere to go.
    Feed(MailListPacket({{0, 7, 0, "Oswin", "mail 7"}}));
    Command(inbox, UIVumalInboxWnd::ID_NEXT);
    EXPECT_EQ(inbox->GetPage(), 1);
    inbox->OnDraw();
    EXPECT_EQ(ShownTitles(*inbox), std::vector<std::string>{"mail 7"});
    Command(inbox, UIVumalInboxWnd::ID_PREV);

    // The first mail expires: gone at the next frame, without a request.
    now_ += 31;
    // The first mail had 30 seconds left and 31 have passed. Drawing drops expired mails from the
    // store and moves the rows up; the next shortest still has nearly two hours.
    inbox->OnDraw();
    EXPECT_EQ(store_->FindMail(0, 1), nullptr);
    EXPECT_EQ(ShownTitles(*inbox).front(), "mail 2");

    // The box-1 tab is dead; an empty search lists every mail of the boxes.
    inbox->SendMsg(inbox->GetTab(1), UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_TAB);
    EXPECT_FALSE(inbox->IsSearchMode());
    EXPECT_EQ(store_->m_currentBox, 0);
    inbox->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_SEARCH);
    EXPECT_TRUE(inbox->IsSearchMode());
    // Mails 2 to 7 of box 0 and the returned mail 9 make seven; mail 1 has expired, and the search
    // covers more than the box shown.
    EXPECT_EQ(inbox->GetSearchResults().size(), 7u);
    inbox->GetSearchEdit()->SetText("Mire");
    // The radio buttons send the same command id as the tabs, and only the value ID_SEARCH_KIND
    // tells them apart. Without it the click would count as a change of tab.
    inbox->SendMsg(inbox->GetSearchSenderRadio(), UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_TAB,
                   UIVumalInboxWnd::ID_SEARCH_KIND);
    inbox->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_SEARCH);
    ASSERT_EQ(inbox->GetSearchResults().size(), 1u);
    EXPECT_EQ(inbox->GetSearchResults()[0].id, 9);
    // A click on a tab ends the search, so that the rows checked next are those of box 0 again.
    inbox->SendMsg(inbox->GetTab(0), UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_TAB);
    inbox->OnDraw();

    // Rows 0-2 show mails 2, 3 (items) and 4: the mail with items is kept.
    for (int32_t r = 0; r < 3; ++r) inbox->GetRowCheck(r)->SetCheck(1);
    EXPECT_EQ(inbox->GetDeleteButton()->GetId(), static_cast<uint32_t>(UIVumalInboxWnd::ID_DELETE_SELECTED));
    windows_.chatLines.clear();
    inbox->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_DELETE_SELECTED);
    const std::vector<Bytes> deletes = Requests(0x09F5, 2);
    EXPECT_EQ(deletes[0], (Bytes{0xF5, 0x09, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    // Byte 2 is the box and the id starts at byte 3. Mail 4 comes second because mail 3, which
    // still holds items, is passed over with a single chat line.
    EXPECT_EQ(deletes[1][3], 4);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(2612)});
    Feed(ByteWriter().U16(0x09F6).U8(0).I64(2).Take());
    inbox->OnDraw();
    // The deleted mail keeps its row, with a set caption and the id -1, so the rows below don't
    // move. The sender clicks that follow rely on this: row 1 is still mail 3 and row 2 still mail
    // 4.
    EXPECT_EQ(inbox->GetRowMailId(0), -1) << "a deleted row is never selected";
    EXPECT_EQ(inbox->GetTitleButton(0)->GetCaption(), MsgStr(2907));

    // A sender click answers only in box 0 and not a no-reply mail.
    // Rows: mail 2 (deleted), 3 (items) and 4 (no answer).
    inbox->SendMsg(inbox->GetSenderButton(2), UITextButton::kMsgLinkClicked, UIVumalInboxWnd::ID_SENDER);
    inbox->SendMsg(inbox->GetSenderButton(1), UITextButton::kMsgLinkClicked, UIVumalInboxWnd::ID_SENDER);
    const Bytes answer = Requests(0x0A08, 1).front();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(answer.data() + 2)), "Oswin");
    EXPECT_EQ(Compose(), nullptr) << "the server opens the compose window";
    inbox->SendMsg(inbox->GetTab(2), UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_TAB);
    inbox->OnDraw();
    inbox->SendMsg(inbox->GetSenderButton(0), UITextButton::kMsgLinkClicked, UIVumalInboxWnd::ID_SENDER);
    // The one request is the answer to mail 3. Neither mail 4, marked 8, nor the returned mail
    // added another.
    EXPECT_EQ(RequestOrder({0x0A08}).size(), 1u) << "not from the returned box";
}

// The answers to the player's mail requests: each result's line, the
// cancel of the mail being written only for the refusals of a send, and a
// refusal leaves the mail's marks and the attachment weight as they were.
TEST_F(MailWindowsTest, TheAnswersSayWhatTheServerDidAndARefusalChangesNothing) {
    CClientData* data = InstanceCClientData();
    Feed(MailListPacket({{0, 5, 4, "Oswin", "parcel"}}));
    data->m_mailAttachWeight = 7;
    // Builds both answers that carry a name: 0x0A51 has eight bytes before it and no tail, 0x0A12
    // has the name right after the id and a result byte behind it.
    auto nameAnswer = [](uint16_t id, uint32_t head, const std::string& name, uint8_t tail, bool withTail) {
        ByteWriter w;
        w.U16(id);
        if (id == 0x0A51) w.U32(head).U16(0).U16(0);
        w.FixedString(name, 24);
        if (withTail) w.U8(tail);
        return w.Take();
    };
    // Each case is a packet, the chat lines it must give and whether it cancels the mail being
    // written. An empty list is a check as well: results 3 for the items and 7 for a send must say
    // nothing.
    const struct {
        Bytes packet;
        std::vector<int32_t> lines;
        bool cancelsWriting;
    } answers[] = {
        {TakeAnswer(0x09F4, 5, 0, 1), {2589}, false},
        {TakeAnswer(0x09F4, 5, 0, 3), {}, false},
        {TakeAnswer(0x09F2, 5, 0, 2), {2593}, false},
        {ByteWriter().U16(0x09ED).U8(0).Take(), {2587}, false},
        {ByteWriter().U16(0x09ED).U8(7).Take(), {}, false},
        {ByteWriter().U16(0x09ED).U8(4).Take(), {2599}, true},
        {ByteWriter().U16(0x0A07).U8(0).I16(2).U16(1).I16(20).Take(), {2602}, false},
        {nameAnswer(0x0A51, 0, "Nobody", 0, false), {2615}, false},
        {nameAnswer(0x0A12, 0, "Oswin", 0, true), {2604}, false},
    };
    for (const auto& answer : answers) {
        const uint16_t id = static_cast<uint16_t>(answer.packet[0] | answer.packet[1] << 8);
        // The plus turns the byte into an int, so the trace shows the result as a number and not
        // as a character.
        SCOPED_TRACE(testing::Message() << std::hex << id << " " << +answer.packet[2]);
        windows_.chatLines.clear();
        mode_.messages.clear();
        Feed(answer.packet);
        std::vector<std::string> expected;
        for (int32_t message : answer.lines) expected.push_back(MsgStr(message));
        EXPECT_EQ(windows_.chatLines, expected);
        // The cancel reaches the game mode as message 293. Chat lines and mode messages are both
        // cleared before each packet, so a case counts only its own.
        const auto cancels = std::count_if(mode_.messages.begin(), mode_.messages.end(),
                                           [](const auto& m) { return m.first == 293; });
        EXPECT_EQ(cancels, answer.cancelsWriting ? 1 : 0);
    }
    EXPECT_EQ(store_->FindMail(0, 5)->flags, 4);
    // The refused take-back carried a weight of 20, which must not be stored: the 7 set at the
    // start stays.
    EXPECT_EQ(data->m_mailAttachWeight, 7);
    // Refused while the compose window is open: the line all the same.
    Feed(nameAnswer(0x0A12, 0, "Oswin", 1, true));
    ASSERT_NE(Compose(), nullptr);
    windows_.chatLines.clear();
    Feed(nameAnswer(0x0A12, 0, "Oswin", 0, true));
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(2604)});
}

TEST_F(MailWindowsTest, TheReadWindowsButtonsFollowTheMailsBoxAndMarks) {
    // The answer button depends on three things: the box must not be the returned one, the 8 mark
    // must be clear, and the title must not start with <NR>, which is also cut from the title
    // shown.
    const struct {
        uint8_t box;
        uint8_t flags;
        std::string title;
        bool answer;
        std::string shownTitle;
    } cases[] = {{0, 0, "Hello", true, "Hello"},
                 {2, 0, "Back to you", false, "Back to you"},
                 {0, 8, "No answers", false, "No answers"},
                 {0, 0, "<NR>Notice", false, "Notice"}};
    int64_t id = 100;
    for (const auto& c : cases) {
        ++id;
        store_->ReadAllBoxesList(MailListPacket({{c.box, id, c.flags, "Oswin", c.title}}), kMailNow);
        Feed(MailReadPacket(c.box, id, "text", 0, 0));
        UIVumalContentsWnd* reader = Reader();
        ASSERT_NE(reader, nullptr) << c.title;
        EXPECT_EQ(reader->GetTitle(), c.shownTitle);
        // With no Dude and no items in the mail the take buttons are not made at all, which
        // differs from the hidden buttons left after a successful take.
        EXPECT_EQ(reader->GetTakeItemsButton(), nullptr);
        EXPECT_EQ(reader->GetTakeDudeButton(), nullptr);
        const UIBasicButton* answer = reader->GetAnswerButton();
        EXPECT_EQ(answer != nullptr && !answer->IsDisabled(), c.answer) << c.title;
        // The window must really be gone before the next round, since a read reply that comes
        // while a mail is shown closes that window and opens none.
        windows_.DeleteWindow(kReadWnd);
        windows_.ProcessPostDeletes();
    }
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), kReadWnd), 4);
}

TEST_F(MailWindowsTest, AReadReplyWhileAMailIsShownClosesItAndOpensNone) {
    store_->ReadAllBoxesList(MailListPacket({{0, 7, 4, "Oswin", "First"}, {0, 8, 4, "Oswin", "Second"}}), kMailNow);
    Feed(MailReadPacket(0, 7, "one", 0, 1));
    ASSERT_NE(Reader(), nullptr);
    Feed(MailReadPacket(0, 8, "two", 0, 1));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Reader(), nullptr);
    EXPECT_EQ(std::count(windows_.made.begin(), windows_.made.end(), kReadWnd), 1);
    const CClientData* data = InstanceCClientData();
    // Both replies brought one item. Neither may stay in the shared slots once no read window is
    // there to show it.
    EXPECT_EQ(data->CountMailAttachments(), 0) << "the closed window takes its slots along";
    EXPECT_EQ(store_->FindMail(0, 8)->text, "two") << "the store still keeps the reply";
}

TEST_F(MailWindowsTest, AnAttachmentsBalloonNamesItInItsNameColourWithItsOptions) {
    // The test brings its own text for message 2600 so that the expected option line is known: two
    // options on the second item give " (2 options)" after its name.
    ScopedMessageTable table{{{2600, "%s (%d options)"}}};
    CClientData* data = InstanceCClientData();
    ITEM_RECORD optioned = Potions(3, 1);
    optioned.optionCount = 2;
    // An unidentified item must not give its options away: the balloon shows the name alone, in
    // grey, even though optionCount is 2.
    ITEM_RECORD unknown = Potions(4, 1);
    unknown.isIdentified = 0;
    unknown.optionCount = 2;
    const std::vector<ITEM_RECORD> items = {Potions(2, 1), optioned, unknown};
    for (const ITEM_RECORD& item : items) data->AddMailAttachmentToFreeSlot(item);
    std::vector<std::string> names(items.size());
    for (size_t k = 0; k < items.size(); ++k) items[k].MakeFullName(names[k]);
    const struct {
        std::string text;
        uint32_t colour;
    } expected[] = {{names[0], CClientData::GetItemNameColor(items[0])},
                    {names[1] + " (2 options)", CClientData::GetItemNameColor(items[1])},
                    {names[2], 0xFFAAAAAAu}};
    // Both windows draw from the same slots with the same layout, so one set of expected balloons
    // serves for both.
    for (int32_t id : {kComposeWnd, kReadWnd}) {
        UIWindow* window = windows_.MakeWindow(id);
        ASSERT_NE(window, nullptr) << id;
        window->SendMsg(nullptr, UIVumalComposeWnd::MSG_REFRESH);
        for (int32_t slot = 0; slot < 3; ++slot) {
            // The hover point is inside the window, 12 pixels into the slot's icon. The balloon is
            // placed on the screen, so the window's own position is added and its left edge lines
            // up with the icon.
            window->OnMouseHover(vumalwnd::kIconX + vumalwnd::kSlotStep * slot + 12, 320);
            const UITransBalloonText* balloon = mode_.GetBalloon();
            ASSERT_NE(balloon, nullptr);
            const auto& want = expected[slot];
            EXPECT_EQ(balloon->GetLine(0), want.text) << id << " slot " << slot;
            EXPECT_EQ(balloon->m_textColor, want.colour) << id << " slot " << slot;
            EXPECT_EQ(balloon->GetX(), window->GetX() + vumalwnd::kIconX + vumalwnd::kSlotStep * slot);
            EXPECT_EQ(balloon->GetY(), window->GetY() + 290);
        }
    }
    data->ClearMailAttachItems();
}

TEST_F(MailWindowsTest, TheNewMailNoticeMarksTheMenuAndLeadsToTheList) {
    // The menu window has to exist before the notice comes, because the notice is passed on to it
    // as a message.
    windows_.MakeWindow(307);
    Feed(ByteWriter().U16(0x09E7).U8(1).Take());
    UIWindow* notice = windows_.GetWindow(UIOpenMailBoxWnd::kWindowId);
    ASSERT_NE(notice, nullptr);
    ASSERT_FALSE(windows_.calls.empty());
    EXPECT_EQ(windows_.calls.back().id, 307);
    EXPECT_EQ(windows_.calls.back().a, 270);
    EXPECT_EQ(windows_.calls.back().b, 460);
    notice->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIOpenMailBoxWnd::kIconButton);
    ASSERT_NE(Inbox(), nullptr);
    // Before any list the close button still works.
    Command(Inbox(), UIFrameWnd::kCloseButtonId);
    // Closing the inbox tells the server so with a bare two-byte request, even when no list has
    // arrived.
    EXPECT_EQ(Requests(0x09E9, 1).front(), (Bytes{0xE9, 0x09}));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Inbox(), nullptr);
    // The same packet with 0 takes the notice away again.
    Feed(ByteWriter().U16(0x09E7).U8(0).Take());
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIOpenMailBoxWnd::kWindowId), nullptr);
}

}  // namespace

TEST_F(MailWindowsTest, WriteAsksForTheComposeWindowOnlyWithNoBarterWindowOpen) {
    UIVumalInboxWnd* inbox = OpenInbox({});
    ASSERT_NE(inbox, nullptr);
    // Each window is opened alone and removed before the next, so every one of the four must block
    // the write button by itself.
    for (int32_t barter : {334, 335, 341, 342}) {
        windows_.MakeWindow(barter);
        Command(inbox, UIVumalInboxWnd::ID_WRITE);
        EXPECT_TRUE(RequestOrder({0x0A08}).empty()) << barter;
        windows_.DeleteWindow(barter);
        windows_.ProcessPostDeletes();
    }
    Command(inbox, UIVumalInboxWnd::ID_WRITE);
    EXPECT_EQ(Requests(0x0A08, 1).size(), 1u) << "only the last click asked";
}

TEST_F(MailWindowsTest, SearchResultsRunFromTheLargestOrderKey) {
    UIVumalInboxWnd* inbox = OpenInbox({{0, 1, 0, "Oswin", "a"}, {0, 2, 0, "Oswin", "b"}, {2, 3, 0, "Oswin", "c"}});
    ASSERT_NE(inbox, nullptr);
    // The keys run against the order of arrival: 90 for mail 3, 50 for mail 2, while mail 1 keeps
    // the one it got with the list. The search also has to merge two boxes into one order.
    store_->FindMail(0, 2)->orderKey = 50;
    store_->FindMail(2, 3)->orderKey = 90;
    inbox->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIVumalInboxWnd::ID_SEARCH);
    std::vector<int64_t> ids;
    for (const auto& hit : inbox->GetSearchResults()) ids.push_back(hit.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 2, 1}));
}

// A shift-clicked item goes into the input that has the keyboard focus, known
// by its id: with a mail being written, a link asked for on the chat line (or
// with nothing focused) leaves the mail text alone.
TEST_F(MailWindowsTest, AShiftClickedItemGoesOnlyIntoTheFocusedInput) {
    UIVumalInboxWnd* inbox = OpenInbox({});
    ASSERT_NE(inbox, nullptr);
    Command(inbox, UIVumalInboxWnd::ID_WRITE);
    Bytes open = ByteWriter().U16(0x0A12).Take();
    const Bytes noName = Name24("");
    open.insert(open.end(), noName.begin(), noName.end());
    open.push_back(1);
    Feed(open);
    UIVumalComposeWnd* compose = Compose();
    ASSERT_NE(compose, nullptr);
    // The compose window takes over the input with AddChild, so the plain pointer is good only
    // while that window lives. The id set here is what makes the input count as the chat line.
    auto line = std::make_unique<UIChatEditCtrl>();
    line->Create(200, 18);
    line->SetId(474);
    line->m_maxLength = 200;
    UIChatEditCtrl* chatLine = line.get();
    compose->AddChild(std::move(line));

    // Shift stays held until the end of the test, so in the steps below only the focus decides
    // where the link goes.
    platform::ScopedHeldKeys shift({platform::VK_SHIFT});
    windows_.SetFocus(chatLine);
    itemwindows::LinkItemOnShift(Potions(2, 1));
    EXPECT_EQ(compose->GetTextEdit()->GetText(), "");
    // The link control is still null here: the mail gets one only with its first link, so null
    // proves that nothing reached the text.
    EXPECT_EQ(compose->GetLinkCtrl(), nullptr);
    ASSERT_NE(chatLine->GetItemTagCtrl(), nullptr);
    EXPECT_EQ(chatLine->GetItemTagCtrl()->GetLinks().size(), 1u);

    windows_.SetFocus(nullptr);
    itemwindows::LinkItemOnShift(Potions(3, 1));
    EXPECT_EQ(compose->GetTextEdit()->GetText(), "");
    EXPECT_EQ(chatLine->GetItemTagCtrl()->GetLinks().size(), 1u);

    windows_.SetFocus(compose->GetTextEdit());
    itemwindows::LinkItemOnShift(Potions(3, 1));
    ASSERT_NE(compose->GetLinkCtrl(), nullptr);
    EXPECT_EQ(compose->GetLinkCtrl()->GetLinks().size(), 1u);
    EXPECT_NE(compose->GetTextEdit()->GetText(), "");
    // The focus is dropped here because TearDown deletes the window that owns the focused edit.
    windows_.SetFocus(nullptr);
}
