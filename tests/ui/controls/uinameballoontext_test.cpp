// Name labels over actors and the balloon base they grow from: lines from a
// name card for each service form, sizes, emblems with their ".gif" twins,
// boss and MVP marks, and forbidden words masked in party and guild names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/actornamecard.h"
#include "base/clientinfo.h"
#include "control_fixture.h"
#include "ui/controls/uinameballoontext.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/wordfilter.h"

namespace {

using NameLines = std::vector<std::string>;

// Label layout depends on global settings, so SetUp saves three of them and sets fixed values: no
// compact layout, no bold, font size 12. The pixel sizes expected in the tests rest on these,
// whatever ran before.
class NameBalloonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        savedLayout_ = g_nameTextLayout;
        savedBold_ = g_nameTextBold;
        savedSize_ = g_nameFontSize;
        g_nameTextLayout = false;
        g_nameTextBold = false;
        g_nameFontSize = 12;
    }
    // The saved settings go back before the base fixture is taken down, so later tests see the
    // values they had.
    void TearDown() override {
        g_nameTextLayout = savedLayout_;
        g_nameTextBold = savedBold_;
        g_nameFontSize = savedSize_;
        ControlTest::TearDown();
    }
    // The raw pointer is taken before the window manager becomes the owner and is valid as long as
    // the manager keeps the window. The 8 by 8 start size is replaced once a label gets its text.
    template <typename T = UINameBalloonText>
    T* MakeBalloon() {
        auto balloon = std::make_unique<T>();
        balloon->Create(8, 8);
        T* raw = balloon.get();
        windows.AddWindow(std::move(balloon));
        return raw;
    }
    // Two parameters land in fields of another name: prefix fills titleName, shown in brackets
    // before the name, and title fills extraName, shown as a line of its own above it. Swapping
    // them would change which line the text appears on.
    static CActorNameCard Card(const std::string& name, const std::string& party, const std::string& guild,
                               const std::string& position, const std::string& prefix, const std::string& title) {
        CActorNameCard card;
        card.name = name;
        card.partyName = party;
        card.guildName = guild;
        card.guildPositionName = position;
        card.titleName = prefix;
        card.extraName = title;
        return card;
    }

    bool savedLayout_ = false, savedBold_ = false;
    int32_t savedSize_ = 12;
};

TEST_F(NameBalloonTest, NameCardLinesForEachServiceForm) {
    // "『" and "』" in CP949.
    const std::string open = "\xA1\xBA", close = "\xA1\xBB";
    struct Case {
        int32_t service;
        bool compact;
        CActorNameCard card;
        NameLines lines;
    };
    // Form 1 puts prefix, name and party on one line, and an empty part takes its brackets with
    // it. The title stands above, the guild with its position below. Form 0 uses the CP949
    // brackets. The compact layout shows title, position and name and drops party, guild and
    // prefix. In the last case "B#7" is cut at the "#".
    const Case cases[] = {
        {1, false, Card("B", "C", "", "", "A", ""), {"[A] B (C)"}},
        {1, false, Card("B", "", "G", "P", "", "T"), {"T", "B", "G [P]"}},
        {0, false, Card("B", "C", "G", "P", "", ""), {"B" + open + "C" + close, "G" + open + "P" + close}},
        {0, true, Card("B", "C", "G", "P", "A", "T"), {"T", "P", "B"}},
        {0, false, Card("B#7", "", "", "", "", ""), {"B"}},
    };
    for (const Case& c : cases) {
        // Both globals are set before SetActorNames, which builds the lines from them.
        g_serviceType = c.service;
        g_nameTextLayout = c.compact;
        UINameBalloonText* balloon = MakeBalloon();
        balloon->SetActorNames(c.card, true, UINameBalloonText::MARK_NONE);
        EXPECT_EQ(balloon->GetLines(), c.lines) << c.service;
        // 14 for each line and 6 more: three lines make 48.
        EXPECT_EQ(balloon->GetHeight(), 14 * static_cast<int32_t>(c.lines.size()) + 6);
        EXPECT_GE(balloon->GetNameWidth(), UINameBalloonText::kMinNameWidth);
    }
}

TEST_F(NameBalloonTest, SizesMarksAndEmblems) {
    UINameBalloonText* balloon = MakeBalloon();
    balloon->SetName("i");
    EXPECT_EQ(balloon->GetWidth(), 32);  // a one-letter name still makes 32
    // Font size plus 8 gives 20 for a plain name, the same as a one-line name card with 14 + 6.
    EXPECT_EQ(balloon->GetHeight(), 12 + 8);
    const std::string longName(40, 'W');
    balloon->SetName(longName.c_str());
    EXPECT_GT(balloon->GetWidth(), 200);  // never cut
    // The MVP mark stands left of the lines unless the card says no mark.
    WriteUIBitmap("montype_mvp.bmp", 20, 30, 0x00FF00);
    CActorNameCard card = Card("Orc", "", "", "", "", "");
    balloon->SetActorNames(card, false, UINameBalloonText::MARK_MVP);
    // The width of "Orc" without its mark, which serves as the base for the size checks that
    // follow.
    const int32_t nameWidth = balloon->GetNameWidth();
    EXPECT_EQ(balloon->GetWidth(), 20 + nameWidth);
    // The taller part wins: the mark's 30 against 14 + 6 = 20 for the line.
    EXPECT_EQ(balloon->GetHeight(), 30);
    // A group id other than 0 is how the card asks for no mark, so the 20 pixels on the left go
    // away.
    card.groupId = 5;
    balloon->SetActorNames(card, false, UINameBalloonText::MARK_MVP);
    EXPECT_EQ(balloon->GetWidth(), nameWidth);
    EXPECT_EQ(balloon->GetHeight(), 14 + 6);
    balloon->SetActorNames(card, false, UINameBalloonText::MARK_BOSS);  // no bitmap: plain size
    EXPECT_EQ(balloon->GetWidth(), nameWidth);
    // A mark of another value keeps the size the label had.
    card.groupId = 0;
    card.name = std::string(30, 'W');
    // Thirty wide letters raise the name width, yet the window stays at the width "Orc" gave it.
    balloon->SetActorNames(card, false, 3);
    EXPECT_EQ(balloon->GetWidth(), nameWidth);
    EXPECT_GT(balloon->GetNameWidth(), nameWidth);
    card.name = "Orc";
    // MARK_NONE sizes the label for "Orc" again, so the emblem is measured from nameWidth.
    balloon->SetActorNames(card, false, UINameBalloonText::MARK_NONE);
    // An emblem prefers its ".gif" twin and widens the label.
    WriteUIBitmap("emblem_a.bmp", 24, 24, 0xFF0000);
    // Both files have the same size and colour, so only the emblem name tells which one was taken.
    WriteUIBitmap("emblem_a.gif", 24, 24, 0xFF0000);
    const std::string folder = "texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";
    balloon->SetEmblem((folder + "emblem_a.bmp").c_str(), 0);
    EXPECT_EQ(balloon->GetEmblemName(), folder + "emblem_a.gif");
    // The emblem's 24 pixels and one more; the height is 24 because that is above the line's 20.
    EXPECT_EQ(balloon->GetWidth(), nameWidth + 25);
    EXPECT_EQ(balloon->GetHeight(), 24);
    balloon->SetEmblem((folder + "missing.bmp").c_str(), 0);
    // Neither the bitmap nor a ".gif" twin exists, so the earlier emblem is dropped instead of
    // kept.
    EXPECT_EQ(balloon->GetEmblemName(), "");
    balloon->Render(true);  // draws without an emblem or a frame bitmap
}

TEST_F(NameBalloonTest, ForbiddenWordsAreMaskedInPartyAndGuildNames) {
    g_wordFilter.AddWord("zqxbad");
    g_serviceType = 1;
    UINameBalloonText* balloon = MakeBalloon();
    // The same word stands in the character, party and guild names. The last two get one star for
    // each of its six letters, also in the middle of a longer name, while the character name keeps
    // it.
    balloon->SetActorNames(Card("zqxbad", "my zqxbad party", "zqxbad", "boss", "", ""), false, 0);
    EXPECT_EQ(balloon->GetLines(), (NameLines{"zqxbad (my ****** party)", "****** [boss]"}));
    // A party name past the 260-byte field is cut to it.
    balloon->SetActorNames(Card("n", std::string(400, 'p'), "", "", "", ""), false, 0);
    // The field holds 259 bytes and a terminator, so the line is 3 + 259 + 1 = 263 bytes, the
    // closing bracket included.
    EXPECT_EQ(balloon->GetLines()[0].size(), std::string("n (").size() + 259 + 1);
}

TEST_F(NameBalloonTest, VerticalLabelsStandInColumns) {
    auto* balloon = MakeBalloon<UIVerticalNameBalloonText>();
    balloon->SetName("i");
    // The sizes of the same name trade places: 32 by 20 lying flat, 20 by 32 standing.
    EXPECT_EQ(balloon->GetWidth(), 12 + 8);
    EXPECT_EQ(balloon->GetHeight(), 32);
    balloon->Render(true);
}

TEST_F(NameBalloonTest, PlainBalloonsFitTheirLines) {
    auto* balloon = MakeBalloon<UIBalloonText>();
    EXPECT_FALSE(balloon->SetText("", 20));
    // Eighteen characters cannot fit a limit of 8, so the text has to break.
    EXPECT_TRUE(balloon->SetText("one two three four", 8));
    const NameLines lines = balloon->GetLines();
    EXPECT_GT(lines.size(), 1u);
    const int32_t height = balloon->GetHeight();
    balloon->AddLine("");
    // Index -1 means the last line.
    balloon->SetLineText("changed", -1);  // the last line is empty: nothing changes
    EXPECT_EQ(balloon->GetLines().back(), "");
    balloon->SetLineText("first", 0);
    EXPECT_EQ(balloon->GetLines()[0], "first");
    // The height taken before the added line is a lower bound, as the exact value depends on the
    // font.
    EXPECT_GE(balloon->GetHeight(), height);
}

}  // namespace
