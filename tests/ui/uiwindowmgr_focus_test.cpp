// Which child of a window is the first or the last that can take the focus:
// only the siblings before or after it count, whether or not it can itself.
#include <gtest/gtest.h>

#include <memory>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

class Field : public UIWindow {
public:
    explicit Field(bool focusable) : m_focusable(focusable) {}
    bool CanGetFocus() override { return m_focusable; }

private:
    bool m_focusable;
};

}  // namespace

TEST(FocusOrder, OnlyTheSiblingsBeforeOrAfterAChildCount) {
    UIWindowMgr windows;
    UIWindow parent;
    auto add = [&](bool focusable) {
        auto child = std::make_unique<Field>(focusable);
        UIWindow* raw = child.get();
        parent.AddChild(std::move(child));
        return raw;
    };
    UIWindow* first = add(true);
    UIWindow* label = add(false);
    UIWindow* last = add(true);
    EXPECT_TRUE(windows.IsFirstFocusable(first));
    EXPECT_FALSE(windows.IsLastFocusable(first));
    EXPECT_FALSE(windows.IsFirstFocusable(label)) << "a field before it takes the focus";
    EXPECT_FALSE(windows.IsLastFocusable(label)) << "a field after it takes the focus";
    EXPECT_TRUE(windows.IsLastFocusable(last));
    EXPECT_FALSE(windows.IsFirstFocusable(last));
}
