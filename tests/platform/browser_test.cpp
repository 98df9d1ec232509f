/*
 * Checks which addresses reach the browser, using a RecordingBrowser that keeps them in place of
 * opening them. OpenWebPage and ShellExecuteA are called without naming the recorder, so it has to
 * exist before the call.
 */
#include <gtest/gtest.h>

#include "platform/browser.h"

using namespace platform;

TEST(Browser, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://example.com/page?a=1", true},
        {"HTTPS://example.com", true},
        {"https://example.com:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http:///path", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--help", false},
        {"-h", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new recorder for each address, so that the count is that of this call alone.
        RecordingBrowser browser;
        EXPECT_EQ(OpenWebPage(c.address), c.opened) << c.address;
        EXPECT_EQ(browser.Opened().size(), c.opened ? 1u : 0u) << c.address;
    }
}

TEST(Browser, ShellExecuteOpensOnlyWithTheOpenVerbAndConvertsToUtf8) {
    RecordingBrowser browser;
    // The verb matches in any case, and the CP949 bytes C7 D1 arrive as UTF-8 ED 95 9C.
    EXPECT_TRUE(ShellExecuteA(nullptr, "OPEN", "http://example.com/\xC7\xD1"));  // 한
    EXPECT_FALSE(ShellExecuteA(nullptr, "edit", "http://example.com/"));
    EXPECT_FALSE(ShellExecuteA(nullptr, "open", "Setup.exe"));
    ASSERT_EQ(browser.Opened().size(), 1u);
    EXPECT_EQ(browser.Opened()[0], "http://example.com/\xED\x95\x9C");
}
