// A run the system refuses memory or a thread ends with a box that says so
// and a non-zero exit code, instead of an uncaught error that reached the
// player as the crash handler's "unexpected program error".
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <system_error>

#include "app/exhaustion.h"
#include "platform/messagebox.h"

TEST(RunReportingExhaustion, ARefusedAllocationOrThreadEndsTheRunWithABoxThatSaysWhy) {
    struct Case {
        const char* name;
        std::function<int()> run;
        int exitCode;
        bool cutShort;
        const char* cause;  // in the box; null: no box
    };
    const Case cases[] = {
        {"a run that ends normally", [] { return 0; }, 0, false, nullptr},
        {"a run that ends with its own code", [] { return 3; }, 3, false, nullptr},
        {"an allocation the system refuses", []() -> int { throw std::bad_alloc(); }, kExhaustedExitCode, true,
         std::bad_alloc().what()},
        // What making a thread throws when the system has no room for its stack.
        {"a thread the system refuses",
         []() -> int { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
         kExhaustedExitCode, true, "Resource temporarily unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingMessageBoxes boxes;
        const RunEnd end = RunReportingExhaustion(c.run);
        EXPECT_EQ(end.exitCode, c.exitCode);
        EXPECT_EQ(end.cutShort, c.cutShort);
        if (!c.cause) {
            EXPECT_EQ(boxes.Count(), 0u);
            continue;
        }
        ASSERT_EQ(boxes.Count(), 1u);
        const platform::MessageBoxRecord box = boxes.Boxes().front();
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, ExhaustionText(c.cause));
        EXPECT_NE(box.text.find(c.cause), std::string::npos) << box.text;
        EXPECT_NE(end.exitCode, 0);
    }
}
