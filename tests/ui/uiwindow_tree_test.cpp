// The window tree: rendering and copying into parents, hit testing,
// invalidation, focus order, the command channel, the fade and deletion.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// A window that counts its paints, fills itself with one colour and
// records the messages it receives.
class Probe : public UIWindow {
public:
    // Colours are passed with red in the low byte, while a stored pixel holds red in bits 16 to
    // 23: the default 0xFF0000FF reads back as 0xFF0000 through TreePixelAt(). Green looks the
    // same in both orders.
    explicit Probe(uint32_t fill = 0xFF0000FFu, bool composite = false) : UIWindow(composite), fill_(fill) {}
    void OnDraw() override {
        ++draws;
        ClearDC(fill_);
    }
    bool CanGetFocus() override { return focusable; }
    bool IsFrameWnd() const override { return frame; }
    // The message is recorded first and then handed to UIWindow, so the base class still routes it
    // to a parent. The four arguments are folded into one sum, which is enough to tell passed
    // arguments from dropped ones.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        received.push_back({sender, message, a + b + c + d});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    struct Msg {
        UIWindow* sender;
        int32_t message;
        intptr_t argumentSum;
    };
    int draws = 0;
    bool focusable = false;
    bool frame = false;
    std::vector<Msg> received;

private:
    uint32_t fill_;
};

// Adds a created child of the size at the place; returns it.
Probe* AddProbe(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t fill = 0xFF00FF00u,
                bool composite = false) {
    auto child = std::make_unique<Probe>(fill, composite);
    child->Create(w, h);
    child->Move(x, y);
    // The pointer must be taken before the move, which leaves `child` empty. The parent owns the
    // window from then on, so the returned pointer is good just as long as the parent keeps that
    // child.
    Probe* raw = child.get();
    parent.AddChild(std::move(child));
    return raw;
}

// Reads the window's own image, row by row with m_width as the stride: (1, 1) in a window 40 wide
// is index 41. Nothing is range-checked, so the window must have been created and the point must
// lie inside it. The alpha byte is included, hence the masks at the callers.
uint32_t TreePixelAt(const UIWindow& window, int x, int y) {
    const CDCBitmap* dc = window.GetDC();
    return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + x];
}

// One row of the table below. Each check builds its own windows, so the rows don't depend on one
// another or on their order.
struct Case {
    const char* name;
    std::function<void()> check;
};

}  // namespace

TEST(UIWindowTree, EdgeCases) {
    const Case cases[] = {
        {"a fresh window paints once and renders its shown children with force; the second Render does nothing",
         [] {
             Probe root;
             root.Create(40, 30);
             Probe* child = AddProbe(root, 0, 0, 10, 10);
             EXPECT_FALSE(root.Render(false));  // top-level: the manager draws it anyway
             EXPECT_EQ(root.draws, 1);
             EXPECT_EQ(child->draws, 1);
             EXPECT_FALSE(root.Render(false));
             EXPECT_EQ(root.draws, 1);
             EXPECT_EQ(child->draws, 1);
             // A repaint of the parent takes every child's image again, unpainted.
             root.Invalidate();
             // The repaint fills the root with its own colour and so wipes out the child's pixels.
             // The child's image has to be copied in again, but the child is still clean and its
             // OnDraw() must not run.
             root.Render(false);
             EXPECT_EQ(root.draws, 2);
             EXPECT_EQ(child->draws, 1);
             // (1, 1) lies in the 10 x 10 child and shows its green; (20, 20) lies outside it and
             // shows the root's red.
             EXPECT_EQ(TreePixelAt(root, 1, 1) & 0xFFFFFF, 0x00FF00u);
             EXPECT_EQ(TreePixelAt(root, 20, 20) & 0xFFFFFF, 0xFF0000u);
         }},
        {"hidden children are neither drawn, invalidated nor hit",
         [] {
             Probe root;
             root.Create(40, 30);
             Probe* hidden = AddProbe(root, 0, 0, 20, 20);
             AddProbe(*hidden, 0, 0, 5, 5);
             hidden->SetShow(0);
             root.Render(false);
             EXPECT_EQ(hidden->draws, 0);
             // The root's pass skipped this window, so it is still dirty from its creation. It is
             // rendered directly to clear the mark; otherwise the IsDirty() check could not tell
             // whether InvalidateAll() had left it alone.
             hidden->Render(false);  // clean now
             root.InvalidateAll();
             EXPECT_FALSE(hidden->IsDirty());
             EXPECT_EQ(root.HitTest(2, 2), &root);
         }},
        {"the right and bottom edges lie outside",
         [] {
             Probe root;
             root.Create(10, 8);
             root.Move(100, 50);
             // A width of 10 from x = 100 covers columns 100 to 109, and a height of 8 from y = 50
             // covers rows 50 to 57.
             EXPECT_EQ(root.HitTest(100, 50), &root);
             EXPECT_EQ(root.HitTest(109, 57), &root);
             EXPECT_EQ(root.HitTest(110, 50), nullptr);
             EXPECT_EQ(root.HitTest(100, 58), nullptr);
             EXPECT_EQ(root.HitTest(99, 50), nullptr);
         }},
        {"of two overlapping children the last added is hit",
         [] {
             Probe root;
             root.Create(40, 30);
             root.Move(5, 5);
             AddProbe(root, 0, 0, 20, 20);
             Probe* top = AddProbe(root, 10, 10, 20, 20);
             // HitTest() on a top-level window takes a screen point. (20, 20) less the root's (5,
             // 5) is (15, 15), which lies in both children: the first spans 0 to 19, the second 10
             // to 29.
             EXPECT_EQ(root.HitTest(5 + 15, 5 + 15), top);
         }},
        {"Invalidate climbs through compositing parents only",
         [] {
             Probe plain;
             plain.Create(20, 20);
             Probe* inPlain = AddProbe(plain, 0, 0, 5, 5);
             Probe composite(0, true);
             composite.Create(20, 20);
             Probe* inComposite = AddProbe(composite, 0, 0, 5, 5);
             // Both trees are rendered first to clear the marks they were created with. What
             // IsDirty() reports afterwards comes from the children's Invalidate() alone.
             plain.Render(false);
             composite.Render(false);
             inPlain->Invalidate();
             inComposite->Invalidate();
             EXPECT_FALSE(plain.IsDirty());
             EXPECT_TRUE(composite.IsDirty());
         }},
        {"AddChild counts; removing a window that is no child changes nothing",
         [] {
             Probe root, stranger;
             root.Create(10, 10);
             for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(root.AddChild(std::make_unique<Probe>()), n);
             EXPECT_EQ(root.RemoveChild(&stranger, false), nullptr);
             EXPECT_EQ(root.RemoveChild(&stranger, true), nullptr);
             EXPECT_EQ(root.Children().size(), 3u);
             Probe* second = static_cast<Probe*>(root.Children()[1].get());
             // With false, RemoveChild() hands ownership back to the caller and clears the parent
             // pointer. `back` then destroys the window when the check ends.
             std::unique_ptr<UIWindow> back = root.RemoveChild(second, false);
             EXPECT_EQ(back.get(), second);
             EXPECT_EQ(back->GetParent(), nullptr);
             EXPECT_EQ(root.Children().size(), 2u);
         }},
        {"focus moves among focusable children without wrapping round",
         [] {
             Probe root;
             Probe* a = AddProbe(root, 0, 0, 1, 1);
             Probe* skip = AddProbe(root, 0, 0, 1, 1);
             Probe* b = AddProbe(root, 0, 0, 1, 1);
             a->focusable = b->focusable = true;
             EXPECT_EQ(root.GetNextFocusChild(a), b);
             EXPECT_EQ(root.GetNextFocusChild(b), nullptr);
             EXPECT_EQ(root.GetPrevFocusChild(b), a);
             EXPECT_EQ(root.GetPrevFocusChild(a), nullptr);
             // The starting child must itself be able to take the focus: although `b` follows
             // `skip`, the search from `skip` finds nothing. A null start gives null as well.
             EXPECT_EQ(root.GetNextFocusChild(skip), nullptr);
             EXPECT_EQ(root.GetNextFocusChild(nullptr), nullptr);
         }},
        {"messages 0 and 1 go up to a frame-window parent without arguments; others do nothing",
         [] {
             Probe frame;
             frame.frame = true;
             Probe* control = AddProbe(frame, 0, 0, 1, 1);
             // Had the arguments gone along, the recorded sum would be 5 + 6 + 7 + 8 = 26; the
             // parent must see 0. The sender it sees is the control, not the null given here.
             EXPECT_EQ(control->SendMsg(nullptr, 0, 5, 6, 7, 8), 0);
             EXPECT_EQ(control->SendMsg(nullptr, 1, 5, 6, 7, 8), 0);
             EXPECT_EQ(control->SendMsg(nullptr, 2, 5, 6, 7, 8), 0);
             ASSERT_EQ(frame.received.size(), 2u);
             // `i` serves as both the position in the record and the expected message number, so
             // this also checks that the two messages arrive in order.
             for (int i = 0; i < 2; ++i) {
                 EXPECT_EQ(frame.received[i].sender, control);
                 EXPECT_EQ(frame.received[i].message, i);
                 EXPECT_EQ(frame.received[i].argumentSum, 0);
             }
         }},
        {"screen positions add up the ancestors",
         [] {
             Probe root;
             root.Move(100, 200);
             Probe* child = AddProbe(root, 10, 20, 1, 1);
             Probe* grandchild = AddProbe(*child, 1, 2, 1, 1);
             int32_t x = 0, y = 0;
             root.GetScreenPos(x, y);
             EXPECT_EQ(x, 100);
             EXPECT_EQ(y, 200);
             // GetScreenPos() adds to what the variables already hold, so callers must set them
             // first. Here x becomes 3 + 1 + 10 + 100 = 114 and y becomes 4 + 2 + 20 + 200 = 226.
             x = 3, y = 4;
             grandchild->GetScreenPos(x, y);
             EXPECT_EQ(x, 114);
             EXPECT_EQ(y, 226);
             EXPECT_TRUE(grandchild->IsChildOf(&root));
             EXPECT_FALSE(grandchild->IsChildOf(grandchild));
             EXPECT_FALSE(root.IsChildOf(nullptr));
             EXPECT_EQ(grandchild->GetRootWindow(), &root);
             EXPECT_EQ(root.FindChildBySerial(child->GetSerial()), child);
             // The search by serial looks at direct children and does not go down to
             // grandchildren.
             EXPECT_EQ(root.FindChildBySerial(grandchild->GetSerial()), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT that fails inside a check returns from that lambda alone, so the remaining
        // rows still run; the trace names the row that failed.
        c.check();
    }
}

TEST(UIWindowTree, ChildImagesReachAPlainParentKeyedOrBlended) {
    Probe root(0xFF000000u);  // opaque black
    root.Create(8, 8);
    // A child that leaves its corner pixel in the colour key.
    struct Keyed : Probe {
        Keyed() : Probe(0xFF0000FFu) {}  // red (GDI order)
        void OnDraw() override {
            // The fill has to come first, since it would cover the key pixel if it ran second.
            Probe::OnDraw();
            FillBox(0, 0, 1, 1, kColorKey);
        }
    };
    auto keyed = std::make_unique<Keyed>();
    keyed->Create(4, 4);
    // The 4 x 4 child covers 2 to 5 on both axes of the root, so its keyed corner lands on (2, 2)
    // and its pixel (1, 1) on (3, 3).
    keyed->Move(2, 2);
    root.AddChild(std::move(keyed));
    root.Render(false);
    EXPECT_EQ(TreePixelAt(root, 2, 2) & 0xFFFFFF, 0x000000u);  // the key shows the parent
    EXPECT_EQ(TreePixelAt(root, 3, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(TreePixelAt(root, 6, 6) & 0xFFFFFF, 0x000000u);  // outside the child

    // After an alpha bitmap the child's image is blended by its alpha.
    struct Translucent : Probe {
        void OnDraw() override {
            bitmap.m_width = bitmap.m_height = 1;
            pixel = 0x80FFFFFFu;  // half-transparent white
            bitmap.m_pixels = &pixel;
            bitmap.m_hasAlpha = 1;
            // Starting from zero alpha leaves the bitmap's pixel as the sole source of the image's
            // alpha.
            ClearDC(0x00000000u);
            DrawBitmap(0, 0, &bitmap, false);
        }
        // The bitmap merely borrows the member `pixel`. This body runs before the members are
        // destroyed, so the pointer is gone by the time the bitmap's own destructor runs.
        ~Translucent() override { bitmap.m_pixels = nullptr; }
        CBitmapRes bitmap;
        uint32_t pixel = 0;
    };
    Probe parent(0xFF000000u);
    parent.Create(2, 2);
    auto glass = std::make_unique<Translucent>();
    glass->Create(1, 1);
    parent.AddChild(std::move(glass));
    parent.Render(false);
    // White over black gives equal channels, so one byte is enough. The alpha 0x80 of 255 leaves
    // about 128; the tolerance of 2 allows for rounding in the blend.
    const uint32_t blended = TreePixelAt(parent, 0, 0) & 0xFF;
    EXPECT_NEAR(static_cast<int>(blended), 128, 2);
}

TEST(UIWindowTree, FadeAcceleratesAndStopsAtTheTarget) {
    // The fake clock moves by exactly 16 per frame, which makes the sequence of alphas repeatable.
    platform::ScopedFakeClock clock(5000);
    Probe window;
    window.StartFade(128);
    std::vector<uint32_t> seen;
    // Stops on reaching the target, or after 40 frames so that a stuck fade fails instead of
    // hanging. The empty() test guards back() in the first round.
    for (int frame = 0; frame < 40 && (seen.empty() || seen.back() != 128); ++frame) {
        clock.Advance(16);
        // Nothing but GetColor() is called between the ticks, so reading the colour is what moves
        // the fade on. The alpha is its top byte.
        seen.push_back(window.GetColor() >> 24);
    }
    ASSERT_GE(seen.size(), 4u);
    // Each step is one larger than the step before: 255 - 1 = 254, then - 2 = 252, - 3 = 249 and -
    // 4 = 245.
    EXPECT_EQ(seen[0], 254u);
    EXPECT_EQ(seen[1], 252u);
    EXPECT_EQ(seen[2], 249u);
    EXPECT_EQ(seen[3], 245u);
    EXPECT_EQ(seen.back(), 128u);
    // The fade changes the alpha and leaves the colour bytes as they were.
    EXPECT_EQ(window.GetColor() & 0xFFFFFFu, 0xFFFFFFu);

    window.StartFade(0);
    for (int frame = 0; frame < 40; ++frame) {
        clock.Advance(16);
        // The second fade starts from 128. The alpha is unsigned, so a step past zero would turn
        // into a large value and break this bound.
        EXPECT_LE(window.GetColor() >> 24, 128u);
    }
    EXPECT_EQ(window.GetAlpha(), 0u);  // never wraps below zero
}

TEST(UIWindowTree, RemovedChildLivesUntilTheManagerFlushes) {
    UIWindowMgr windows;
    // Windows reach the manager through the global instance, so the local one is installed for the
    // test and the former one is kept to be put back.
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    struct Watched : Probe {
        // The flag lives outside the window, so it can still be read after the window is
        // destroyed.
        explicit Watched(bool* gone) : gone_(gone) {}
        ~Watched() override { *gone_ = true; }
        bool* gone_;
    };
    bool gone = false;
    {
        auto root = std::make_unique<Probe>();
        Probe* rootRaw = root.get();
        auto child = std::make_unique<Watched>(&gone);
        UIWindow* childRaw = child.get();
        rootRaw->AddChild(std::move(child));
        windows.AddWindow(std::move(root));
        windows.m_modalWindow = childRaw;
        // The control is removed from inside its own handler: it must live on.
        EXPECT_EQ(rootRaw->RemoveChild(childRaw, true), nullptr);
        EXPECT_TRUE(rootRaw->Children().empty());
        EXPECT_FALSE(gone);
        EXPECT_EQ(windows.m_modalWindow, nullptr);  // no reference into it is kept
        windows.ProcessPostDeletes();
        EXPECT_TRUE(gone);
    }
    // A window destroyed with its parent is forgotten too.
    auto root = std::make_unique<Probe>();
    Probe* inner = AddProbe(*root, 0, 0, 1, 1);
    windows.m_modalWindow = inner;
    root->DeleteAllChildren();
    EXPECT_EQ(windows.m_modalWindow, nullptr);
    // Done while `windows` still exists, so that the global instance doesn't go on pointing at a
    // destroyed local.
    UIWindowMgr::ReplaceInstance(previous);
}
