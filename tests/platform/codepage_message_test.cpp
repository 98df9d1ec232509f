#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "support/signal_while_box.h"

TEST(Codepage, Cp949RoundTripAndInvalidBytes) {
    const std::string hangul = "\xC7\xD1\xB1\xDB";  // 한글
    EXPECT_EQ(platform::Cp949ToUtf8(hangul), "\xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(platform::Utf8ToCp949("\xED\x95\x9C\xEA\xB8\x80"), hangul);
    EXPECT_EQ(platform::Cp949ToUtf32("a\xC7\xD1"), std::u32string(U"a\uD55C"));
    // A lone lead byte at the end becomes the replacement character.
    EXPECT_EQ(platform::Cp949ToUtf8("a\xC7"), "a\xEF\xBF\xBD");
    EXPECT_EQ(platform::Utf8ToCp949("\xF0\x9F\x98\x80x"), "?x");
}

TEST(MessageBox, RecordingSinkAnswersWithoutBlocking) {
    platform::RecordingMessageBoxes boxes(platform::IDNO);
    EXPECT_EQ(platform::MessageBoxA(nullptr, "text", "caption", platform::MB_YESNO), platform::IDNO);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "caption");
    EXPECT_EQ(boxes.Boxes()[0].type, platform::MB_YESNO);
}

// A box on the display waits for its button in a loop of its own, which never
// reads the quit request SDL's handlers make of SIGTERM: the signal ends the
// program all the same, and takes the box (a process of its own) with it.
TEST(MessageBox, SigtermEndsTheProgramWhileABoxWaits) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to show the box on (run under Xvfb)";
    const auto run = testsupport::SendSigtermWhileABoxWaits(
        [] {
            unsetenv("SDL_VIDEODRIVER");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(97);  // SDL puts its signal handlers in
            platform::MessageBoxA(nullptr, "waiting", "caption", platform::MB_OK);
        },
        std::chrono::seconds(3));
    if (!run.boxWaited) GTEST_SKIP() << "this display shows no box that waits";
    ASSERT_TRUE(run.ended) << "SIGTERM did not end the program within ten seconds";
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGTERM);
    EXPECT_FALSE(run.boxLeftBehind) << "the box stayed on the screen after the program ended";
}
