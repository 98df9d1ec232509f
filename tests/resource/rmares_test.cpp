/*
 * Feeds small scripts to the word splitter and to the script parser built on it, then compares
 * words, parsed fields and message boxes with fixed values. The parser tests go through the same
 * stages as a real load: lines are split into words, the first word picks the setting, and the
 * rest fill it. Errors come out as message boxes, so a recorder is created before the code that
 * may raise them, and its count and order are part of the checks.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/messagebox.h"
#include "resource/rmares.h"
#include "resource/tokenizer.h"

namespace {

TEST(CTokenizerTest, WordsAndComments) {
    // A comment glued to a word takes that word with it: "word// note" gives no token, while "word
    // // note" keeps "word". A single slash is an ordinary character.
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a\tb  c", {"a", "b", "c"}},
        {"word// note", {}},
        {"word // note", {"word"}},
        {"  lead and trail  ", {"lead", "and", "trail"}},
        {"// all comment", {}},
        {"", {}},
        {"x\r\n", {"x"}},
        {"\xB0\xA1\xA0 b", {"\xB0\xA1\xA0", "b"}},  // bytes from 0x80 are never white space
        {"a/b c/", {"a/b", "c/"}},
    };
    CTokenizer tok;
    for (const Case& c : cases) {
        tok.Tokenize(c.text);
        EXPECT_EQ(tok.Tokens(), c.tokens) << c.text;
    }
    // A run longer than the word limit stays one token, cut to kMaxWord; the rest does not become
    // a second token.
    tok.Tokenize(std::string(2000, 'w'));
    ASSERT_EQ(tok.Size(), 1u);
    EXPECT_EQ(tok[0].size(), CTokenizer::kMaxWord);
}

TEST(CTokenizerTest, IndexOutOfRangeShowsEveryToken) {
    platform::RecordingMessageBoxes boxes;
    CTokenizer tok;
    tok.Tokenize("one two");
    EXPECT_EQ(tok[1], "two");
    EXPECT_EQ(tok[2], "");
    // One box names the error and one follows for each token, so two tokens give 1 + 2 = 3.
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Error in CTokenizer :: operator []");
    EXPECT_EQ(boxes.Boxes()[1].text, "one");
    EXPECT_EQ(boxes.Boxes()[2].text, "two");
}

TEST(CTokenizerTest, LongLineEndsReading) {
    std::istringstream in("first line\n" + std::string(1100, 'x') + " tail\nnever\n");
    CTokenizer tok;
    ASSERT_TRUE(tok.ReadLine(in));
    // The second line has 1100 + 5 = 1105 characters. Its read returns false, yet the part that
    // was read is still split, so the token list holds the cut word and not the words of the first
    // line.
    EXPECT_EQ(tok.Size(), 2u);
    EXPECT_FALSE(tok.ReadLine(in));  // cut at 1023 characters: the stream fails
    ASSERT_EQ(tok.Size(), 1u);
    EXPECT_EQ(tok[0].size(), 1023u);
}

TEST(CRmaResTest, ActionsModelsAndDisplayValues) {
    platform::RecordingMessageBoxes boxes;
    CRmaRes rma;
    ASSERT_TRUE(rma.Parse(
        "#action 0 1 2 3\n"
        "#rsxname first.rsx\n"
        "#action 3 5 10 20 1 2 3\n"
        "   // a comment line\n"
        "\n"
        "#rsxname second.rsx\n"
        "#action 2 4 0 7\n"
        "#shadowzoom 0.5 // half\n"
        "#interiorzoom 2.25\n"
        "#interioroffsetx -12\n"
        "#interioroffsety 7\n"
        "#interiorframes 4 9\r\n"));
    EXPECT_EQ(boxes.Count(), 0u);
    // The list is as long as the highest action number plus one, so action 3 gives four entries
    // and the undefined action 1 is a filled gap.
    ASSERT_EQ(rma.actions.size(), 4u);
    const RmaAction& a3 = rma.actions[3];
    // The words after the action number go to valueC, valueA and valueB in that order, and what is
    // left becomes the frames.
    EXPECT_EQ(a3.valueC, 5);
    EXPECT_EQ(a3.valueA, 10);
    EXPECT_EQ(a3.valueB, 20);
    EXPECT_EQ(a3.frames, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(rma.actions[1].valueA, -1);  // not defined: the defaults
    EXPECT_EQ(rma.actions[1].valueC, 4);
    EXPECT_TRUE(rma.actions[2].frames.empty());
    EXPECT_EQ(rma.actions[2].valueB, 7);
    EXPECT_EQ(rma.modelNames, (std::vector<std::string>{"first.rsx", "second.rsx"}));
    // An action takes the latest model name read before it. Action 0 comes before the first name
    // and gets -1, action 3 gets index 0 and action 2 gets index 1.
    EXPECT_EQ(rma.modelIndex, (std::vector<int32_t>{-1, -1, 1, 0}));
    EXPECT_EQ(rma.shadowZoom, 0.5f);
    EXPECT_EQ(rma.interiorZoom, 2.25f);
    EXPECT_EQ(rma.interiorOffsetX, -12);
    EXPECT_EQ(rma.interiorOffsetY, 7);
    EXPECT_EQ(rma.interiorFrames[0], 4);
    EXPECT_EQ(rma.interiorFrames[1], 9);

    rma.Reset();
    EXPECT_TRUE(rma.actions.empty());
    EXPECT_TRUE(rma.modelNames.empty());
    EXPECT_EQ(rma.shadowZoom, 0.5f);  // display values stay
}

TEST(CRmaResTest, ErrorsAreReportedAndReadingGoesOn) {
    platform::RecordingMessageBoxes boxes;
    CRmaRes rma;
    ASSERT_TRUE(rma.Parse(
        "#SHADOWZOOM 3\n"
        "#action 1 1 1 1\n"
        "#action 1 2 2 2 8\n"
        "#action -1 1 1 1\n"
        "#action 99999999 1 1 1\n"
        "#interiorframes 5\n"));
    // Keywords are case-sensitive, so the first line is an error. Four lines give one box each,
    // and the missing second frame gives three: the error and the two tokens of its line.
    ASSERT_EQ(boxes.Count(), 7u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Syntax Error in Rma");
    EXPECT_EQ(boxes.Boxes()[1].text, "\xC1\xDF\xBA\xB9\xB5\xC7\xB4\xC2 \xBE\xD7\xBC\xC7\xC0\xCC \xC0\xD6\xC0\xBD");
    EXPECT_EQ(boxes.Boxes()[2].text, "Syntax Error in Rma");  // a negative action number
    EXPECT_EQ(boxes.Boxes()[3].text, "Syntax Error in Rma");  // past the largest action number
    EXPECT_EQ(boxes.Boxes()[4].text, "Error in CTokenizer :: operator []");
    EXPECT_EQ(rma.shadowZoom, 1.0f);
    ASSERT_EQ(rma.actions.size(), 2u);
    EXPECT_EQ(rma.actions[1].valueA, 2);  // the later line overwrites
    EXPECT_EQ(rma.actions[1].frames, std::vector<int32_t>{8});
    EXPECT_EQ(rma.interiorFrames[0], 5);
    EXPECT_EQ(rma.interiorFrames[1], 0);  // the missing value reads as 0

    // A zero byte ends the script.
    CRmaRes cut;
    // The length is given because a view built from a plain literal would stop at the zero byte:
    // 14 + 1 + 14 = 29.
    ASSERT_TRUE(cut.Parse(std::string_view("#shadowzoom 2\n\0#shadowzoom 3\n", 29)));
    EXPECT_EQ(cut.shadowZoom, 2.0f);
}

}  // namespace
