/*
 * Checks the tags carried inside text: base-62 numbers, navigation links, item links and message
 * references, each written, read or expanded through CTagMgr. Numbers come first because both link
 * kinds store their values in base 62. Tests of pure text functions stand alone, while those that
 * need messages or item data use a fixture that loads its own message table and changes one item
 * description. Those tables are global, so the fixture restores them afterwards. The last test
 * joins the parts: it builds links from item records, looks for the items among those held and
 * catches the refusal sent to the window manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/filemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "platform/path.h"
#include "support/clientinfo_reset.h"
#include "support/temp_dir.h"
#include "ui/controls/tagmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// Messages: 12 "%s has %d", 13 three placeholders, 14 "100%", 30 "Thirty", 40 "<MSG>40</MSG>" (itself).
class TagMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        // With no paks registered, the message table can only come from the file written below.
        CFileMgr::Instance().RemoveAllPaks();
        ResetClientInfoSettings();
        std::string messages;
        // A message's id is its position in the file, so every id gets a line; a gap would shift
        // all later messages.
        for (int id = 0; id < 3786; ++id) {
            std::string text = "M" + std::to_string(id);
            if (id == 12) text = "%s has %d";
            if (id == 13) text = "%5.1f and %x and %s";
            if (id == 14) text = "100%";
            if (id == 30) text = "Thirty";
            if (id == 40) text = "<MSG>40</MSG>";
            if (id == 3725) text = "Refused";
            messages += text + "#\r\n";
        }
        dir.Write("data/msgStringTable.txt", messages);
        LoadMsgStringTable();
        ASSERT_TRUE(CTagMgr::CreateInstance());
        // A second creation reports false, which lets a caller tell whether it made the instance
        // itself.
        EXPECT_FALSE(CTagMgr::CreateInstance());
        EXPECT_TRUE(InstanceCTagMgr()->IsReady());
        ItemDescTable()[1201].slotCount = 2;
    }
    void TearDown() override {
        ItemDescTable().erase(1201);
        CTagMgr::DestroyInstance();
        // The file goes and the path cache is cleared before the table is loaded again, so that
        // the reload cannot pick up this test's messages.
        std::filesystem::remove_all(dir.Path() / "data");
        platform::ClearPathCache();
        LoadMsgStringTable();
        ResetClientInfoSettings();
    }
    static ITEM_RECORD Item(int32_t id, int32_t index) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.index = index;
        return item;
    }

    TempDir dir;
    ScopedWorkingDir work{dir.Path()};
};

}  // namespace

TEST(TagMgrNumbers, Base62) {
    // The digits run 0-9, a-z, A-Z, padded to at least two. 1000 is 16 * 62 + 8, so "g8", and 3844
    // is 62 * 62, the first number that needs three.
    const std::pair<int32_t, const char*> cases[] = {{0, "00"}, {5, "05"}, {61, "0Z"}, {62, "10"},
                                                     {1000, "g8"}, {3843, "ZZ"}, {3844, "100"}};
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(CTagMgr::EncodeBase62(n), text) << n;
        EXPECT_EQ(CTagMgr::DecodeBase62(text), n) << text;
    }
    // Negative numbers travel as their 32-bit two's complement and come back.
    for (int32_t n : {-1, -5, -32768, INT32_MIN, INT32_MAX})
        EXPECT_EQ(CTagMgr::DecodeBase62(CTagMgr::EncodeBase62(n)), n) << n;
    EXPECT_EQ(CTagMgr::DecodeBase62(""), 0);
    EXPECT_EQ(CTagMgr::DecodeBase62("1?"), 62);  // an unknown character keeps its place
    // Forty digits go far beyond 32 bits; the check asks only that the result is the same twice,
    // not for a certain value.
    EXPECT_EQ(CTagMgr::DecodeBase62(std::string(40, 'Z')), CTagMgr::DecodeBase62(std::string(40, 'Z')));
}

TEST(TagMgrNavigation, ShownFormsAndReplacement) {
    // The last four characters of the body are x and y, two digits each, and the rest is the map
    // name: 0a is 10 and 0b is 11.
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>prt0a0b</NAVIL>", true), "<prt 10,11>");
    // Coordinates are left out only when both are 1000; the case with g8 and 05 still shows
    // 1000,5.
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>prtg8g8</NAVIL>", true), "<prt>");
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>prtg8g8</NAVIL>", false), "prt");
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>prtg805</NAVIL>", true), "<prt 1000,5>");
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>prt0a0b</NAVIL>", false), "prt 10,11");
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>prt0a0b", true), "< 0,0>");  // no closing tag
    EXPECT_EQ(CTagMgr::FormatNaviLink("<NAVIL>a</NAVIL>", true), "< 0,0>");  // too short a body

    const std::string two = "go <NAVIL>prt0a0b</NAVIL> then <NAVIL>gef0102</NAVIL> now";
    const std::string once = CTagMgr::ReplaceNaviLink(two);
    // One call replaces only the first link, so a caller repeats it until no link is left.
    EXPECT_EQ(once, "go <prt 10,11> then <NAVIL>gef0102</NAVIL> now");
    EXPECT_EQ(CTagMgr::ReplaceNaviLink(once), "go <prt 10,11> then <gef 1,2> now");
    EXPECT_EQ(CTagMgr::ReplaceNaviLink("plain"), "plain");
    // An opening tag that is never closed makes the replacement return an empty string, while
    // ExtractNaviLink returns everything from the tag on.
    EXPECT_EQ(CTagMgr::ReplaceNaviLink("x <NAVIL>prt"), "");
    EXPECT_EQ(CTagMgr::ExtractNaviLink(two), "<NAVIL>prt0a0b</NAVIL>");
    EXPECT_EQ(CTagMgr::ExtractNaviLink("x <NAVIL>prt"), "<NAVIL>prt");
    EXPECT_EQ(CTagMgr::ExtractNaviLink("plain"), "plain");

    // A negative coordinate is written as 1000, "g8", and one above 3843 is held to 3843, the
    // largest value two digits can carry. Either way the body keeps its fixed four-character tail.
    EXPECT_EQ(CTagMgr::MakeNaviLink("prt", 10, -3), "<NAVIL>prt0ag8</NAVIL>");
    EXPECT_EQ(CTagMgr::FormatNaviLink(CTagMgr::MakeNaviLink("prt", 5000, 3), true), "<prt 3843,3>");
    std::string name = "kept";
    int32_t x = 7, y = 8;
    // Text without a link leaves all the outputs as the caller set them.
    CTagMgr::ParseNaviLink("no link", name, x, y);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(x, 7);

    EXPECT_TRUE(CTagMgr::HasLinkTag("a</NAVIL>"));
    EXPECT_TRUE(CTagMgr::HasLinkTag("<ITEML>"));
    EXPECT_FALSE(CTagMgr::HasLinkTag("<MSG>1</MSG>"));
    EXPECT_FALSE(CTagMgr::HasLinkTag(nullptr));
    EXPECT_EQ(CTagMgr::RemoveNrTag("a<NR>b<NR>c"), std::make_pair(true, std::string("ab<NR>c")));
    EXPECT_EQ(CTagMgr::RemoveNrTag("abc"), std::make_pair(false, std::string("abc")));
}

TEST_F(TagMgrTest, ItemLinkBodiesWrittenAndRead) {
    ITEM_RECORD plain = Item(1201, 1);
    // The body starts with five digits for the wear location and one more, then the item id: 19 *
    // 62 + 23 is 1201, "jn". Each of the four card slots follows a ')', and an empty one is
    // written 00.
    EXPECT_EQ(CTagMgr::MakeItemLinkBody(plain), "000000jn&00)00)00");

    ITEM_RECORD carded = Item(1201, 1);
    carded.type = 4;
    carded.wearLocation = 2;
    carded.refiningLevel = 7;
    carded.slot[0] = 4001;
    carded.optionCount = 1;
    carded.options[0] = ITEM_OPTION{3, -5, 9};
    const std::string body = CTagMgr::MakeItemLinkBody(carded);
    // The refining level appears as "%07" only when there is one, and card 4001 is "12x": 3844 + 2
    // * 62 + 33. An option is written as id, param, value, an order that differs from the one in
    // the ITEM_OPTION initialiser above.
    EXPECT_EQ(body, "000021jn%07&00)12x)00)00)00+03,09-" + CTagMgr::EncodeBase62(-5));

    ITEM_RECORD read;
    ASSERT_TRUE(CTagMgr::ReadItemLinkBody(body, read));
    EXPECT_EQ(read.type, 4);
    EXPECT_EQ(read.wearLocation, 2u);
    EXPECT_EQ(read.GetItemId(), 1201);
    EXPECT_EQ(read.refiningLevel, 7);
    EXPECT_EQ(read.slot[0], 4001);
    ASSERT_EQ(read.optionCount, 1);
    EXPECT_EQ(read.options[0].id, 3);
    EXPECT_EQ(read.options[0].param, 9);
    EXPECT_EQ(read.options[0].value, -5);

    ITEM_RECORD none;
    // Four characters do not even fill the five location digits.
    EXPECT_FALSE(CTagMgr::ReadItemLinkBody("0000", none));
    // Huge numbers wrap, too many cards and options are dropped, stray characters skipped.
    ITEM_RECORD odd;
    EXPECT_TRUE(CTagMgr::ReadItemLinkBody("ZZZZZ0ZZZZZZZZZZ" ")1)2)3)4)5)6" "+1+2+3+4+5+6+7" " \x01", odd));
    // The cards 1 to 4 fill slots 0 to 3, so a 4 here shows that the fifth and sixth overwrote
    // nothing.
    EXPECT_EQ(odd.slot[3], 4);
    EXPECT_EQ(odd.optionCount, ITEM_RECORD::kMaxOptions);
}

TEST(TagMgrItemLinks, TheWalkOverLinksAndTheIdsTheyName) {
    const std::string text = "a<ITEML>000000jn&00</ITEML>b<ITEML>00000</ITEML>oops</ITEML>";
    std::string rest = text, body;
    size_t offset = 0;
    std::vector<std::pair<std::string, size_t>> seen;
    while (CTagMgr::NextItemLinkBody(rest, body, offset, text)) {
        seen.emplace_back(body, offset);
        // The two tags add 7 and 8 characters to the body. The first link starts at 1 with a body
        // of 11, so the search goes on at 27 and finds the second at 28.
        offset += body.size() + 15;
        // Ends the loop, and so fails the count below, if the walk ever stops advancing.
        if (seen.size() > 10) break;
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("000000jn&00"), size_t{1}));
    EXPECT_EQ(seen[1], std::make_pair(std::string("00000"), size_t{28}));
    EXPECT_EQ(seen[2].first, "");  // a lone closing tag: an empty body
    EXPECT_EQ(CTagMgr::ItemIdOfBody("000000jn&00"), 1201);
    EXPECT_EQ(CTagMgr::ItemIdOfBody("000000&jn"), 1201);  // separators before the first digit are skipped
    // No id digits at all give -1, which keeps a missing id apart from a written id of 0.
    EXPECT_EQ(CTagMgr::ItemIdOfBody("000000"), -1);
    EXPECT_EQ(CTagMgr::ItemIdOfBody("0000000&"), 0);
    EXPECT_EQ(CTagMgr::ItemIdOfBody("000000 &"), -1);
}

TEST_F(TagMgrTest, MessageReferencesExpandThroughTheSafeFormatter) {
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>12,Zadiro,5</MSG>!"), "Zadiro has 5!");
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("a <MSG>12,MsgStr(30),7</MSG> b <MSG>30</MSG>"), "a Thirty has 7 b Thirty");
    // A '%' an argument brings in is the next placeholder.
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>12,50%d,7</MSG>"), "507 has %d");
    // Each argument is formatted against one placeholder at a time, so "%3s" from the first
    // argument takes "ab" with its width. Below, with no arguments left, the placeholders simply
    // stay as text.
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>12,%3s,ab</MSG>"), " ab has %d");
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>12,%s%s%s%n</MSG>"), "%s%s%s%n has %d");
    // A conversion letter the reference does not fill drops the text up to it.
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>13,2.5,9,x</MSG>"), " and x");
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>14,5</MSG>"), "100%");  // '%' without a letter
    // A long argument is cut to the piece's bound.
    const std::string expanded = CTagMgr::ReplaceMsgTags("<MSG>12," + std::string(1000, 'a') + ",1</MSG>");
    // Only the long argument is cut; the second one still fills its own placeholder.
    EXPECT_EQ(expanded, std::string(163, 'a') + " has 1");
    // Unclosed references leave the input as it was, replaced ones included.
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>30</MSG> <MSG>12"), "<MSG>30</MSG> <MSG>12");
    // An id outside the table gives a text starting with "NO MSG"; only that start is fixed here.
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>-99999999999</MSG>").substr(0, 6), "NO MSG");
    // A message that refers to itself stops expanding.
    EXPECT_EQ(CTagMgr::ReplaceMsgTags("<MSG>40</MSG>"), "<MSG>40</MSG>");

    std::vector<std::string> pieces;
    SplitByComma("a,,b", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
    pieces.clear();
    // An empty piece between commas is kept, but a trailing comma adds none.
    SplitByComma("a,", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a"}));
}

namespace {

// A manager that keeps the chat lines it is given.
class ChatLineWindowMgr : public UIWindowMgr {
public:
    std::vector<std::pair<std::string, intptr_t>> lines;
    // The text arrives as a character pointer in an integer and is copied into a string, so the
    // record does not depend on the sender's buffer.
    intptr_t SendMsg(int32_t message, intptr_t text, intptr_t colour, intptr_t, intptr_t) override {
        if (message == MSG_CHAT_LINE) lines.emplace_back(reinterpret_cast<const char*>(text), colour);
        return 0;
    }
};

}  // namespace

TEST_F(TagMgrTest, ItemLinksToItemsNotHeldRefuseTheLineInRed) {
    ChatLineWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    // The client data may already exist; the flag makes the test destroy it only if it made it.
    const bool created = CClientData::CreateInstance();
    CClientData& data = *InstanceCClientData();
    // One item goes into each place that counts as held: 501 in the inventory, 502 in the cart and
    // 1201 worn. In the cases below, 3725 is an item id found in none of them.
    data.AddInventoryItem(Item(501, 2), false);
    data.AddCartItem(Item(502, 7));
    ITEM_RECORD worn = Item(1201, 9);
    worn.wornLocation = 2;
    data.SetEquipItem(worn);
    auto link = [](int32_t id) { return "<ITEML>" + CTagMgr::MakeItemLinkBody(Item(id, 1)) + "</ITEML>"; };
    struct Case {
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"no links at all", false},
        {"mine " + link(501) + " and " + link(502) + " and " + link(1201), false},
        {"held " + link(501) + " then " + link(3725), true},
        {"<ITEML>" + CTagMgr::MakeItemLinkBody(Item(501, 1)), false},  // never closed: no link
        {"a lone </ITEML> before <ITEML>", true},
        {"<ITEML>000000</ITEML>", true},  // no id in the body
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a refused text must send exactly one line and an accepted one
        // none.
        windows.lines.clear();
        EXPECT_EQ(CTagMgr::HasUnknownItemLink(c.text), c.refused) << c.text;
        const std::vector<std::pair<std::string, intptr_t>> told =
            c.refused ? std::vector<std::pair<std::string, intptr_t>>{{"Refused", 0x0000FF}}
                      : std::vector<std::pair<std::string, intptr_t>>{};
        EXPECT_EQ(windows.lines, told) << c.text;
    }
    data.ClearInventory();
    data.ClearCartItems();
    if (created) CClientData::DestroyInstance();
    // The earlier manager goes back before the local one leaves scope.
    UIWindowMgr::ReplaceInstance(previous);
}
