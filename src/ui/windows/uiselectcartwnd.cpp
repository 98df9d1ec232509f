/*
 * Lets the player pick a cart from sprite buttons and runs the slot machine of pet taming. The
 * cart list is made from the base level at creation or replaced by a list message; both ways end
 * in MakeButtons, and a button's id leads back to its type when clicked. The slot machine is
 * driven by its own painting: OnProcess asks for a repaint, OnDraw runs Step, and Step moves the
 * tick counter from which the frame is derived. A click or an answer sets the stop frame, and once
 * the reel rests there OnProcess times the closing. Both windows report to the current mode
 * through CartModeMsg.
 */
#include "ui/windows/uiselectcartwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uispritebutton.h"
#include "ui/uiwindowmgr.h"

namespace {

// The effect folder, "이팩트\".
constexpr const char* kCartFolder = "\xC0\xCC\xC6\xD1\xC6\xAE\\";
// One row of the table below, where the row number is the cart type. Rows must therefore keep
// their order, and a new look goes at the end with kLastType raised. dx and dy shift the button
// from its grid place.
struct CartLook {
    const char* name;
    int32_t dx, dy;
};
// "NOTHING_CART", "손수레" to "손수레8", "선물상자카트", "포링싣은카트", "포링카트", "마도카트".
constexpr CartLook kCartLooks[UISelectCartWnd::kLastType + 1] = {
    {"NOTHING_CART", 0, 28},
    {"\xBC\xD5\xBC\xF6\xB7\xB9", 0, 15},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "1", 0, 15},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "2", 0, 28},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "3", 18, 18},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "4", 15, 23},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "5", 13, 28},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "6", 13, 28},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "7", 13, 28},
    {"\xBC\xD5\xBC\xF6\xB7\xB9" "8", 13, 28},
    {"\xBC\xB1\xB9\xB0\xBB\xF3\xC0\xDA\xC4\xAB\xC6\xAE", 0, 15},
    {"\xC6\xF7\xB8\xB5\xBD\xC6\xC0\xBA\xC4\xAB\xC6\xAE", 16, 15},
    {"\xC6\xF7\xB8\xB5\xC4\xAB\xC6\xAE", 0, 5},
    {"\xB8\xB6\xB5\xB5\xC4\xAB\xC6\xAE", 4, 18},
};
// The base levels above which types 1 to 9 are offered, and the level above
// which type 13 is offered besides.
constexpr int32_t kCartThresholds[] = {0, 40, 65, 80, 90, 100, 110, 120, 130};
constexpr int32_t kCartExtraType = 13, kCartExtraLevel = 100;
// The steps are smaller than the button, so neighbours overlap by 30 pixels across and 18 down
// before the looks' own shifts.
constexpr int32_t kCartButtonSize = 100, kCartColumns = 5, kCartColumnStep = 70, kCartRowStep = 82;
constexpr int32_t kCartTitleText = 659;
constexpr int32_t kCartTitleBar = 16;

// Without a mode manager or a current mode the message is dropped silently.
void CartModeMsg(int32_t message, intptr_t a, intptr_t b = 0) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, a, b);
}

}  // namespace

std::vector<int32_t> UISelectCartWnd::TypesForLevel(int32_t baseLevel) {
    std::vector<int32_t> types;
    for (int32_t type = 1; type <= static_cast<int32_t>(std::size(kCartThresholds)); ++type) {
        // The early break relies on the thresholds rising. Level 66 passes 0, 40 and 65 and gets
        // types 1 to 3, while level 65 gets only 1 and 2, since the level must exceed the
        // threshold.
        if (baseLevel <= kCartThresholds[type - 1]) break;
        types.push_back(type);
    }
    // Tested apart from the loop: level 101 gets types 1 to 6 and 13.
    if (baseLevel > kCartExtraLevel) types.push_back(kCartExtraType);
    return types;
}

int32_t UISelectCartWnd::HeightFor(size_t count) {
    // Zero is handled first because count - 1 would wrap around in an unsigned type. Five types
    // give 98, six give 196.
    return count == 0 ? kRowHeight : static_cast<int32_t>((count - 1) / kCartColumns) * kRowHeight + kRowHeight;
}

std::string UISelectCartWnd::LookStem(int32_t type) {
    return type < 0 || type > kLastType ? std::string() : std::string(kCartFolder) + kCartLooks[type].name;
}

// Types without a look of their own (the server's bytes go up to 255) get
// no button.
void UISelectCartWnd::MakeButtons() {
    // The list message removes all children, the close button among them, so it is made anew here
    // each time.
    MakeCloseButton("", m_w);
    // Dropping the types from m_types itself, and not just skipping their buttons, keeps the table
    // index below in range and leaves them out of the height and of the click test.
    m_types.erase(std::remove_if(m_types.begin(), m_types.end(), [](int32_t t) { return t < 0 || t > kLastType; }),
                  m_types.end());
    for (size_t j = 0; j < m_types.size(); ++j) {
        const CartLook& look = kCartLooks[m_types[j]];
        auto button = std::make_unique<UISpriteButton>();
        button->Create(kCartButtonSize, kCartButtonSize);
        const std::string stem = LookStem(m_types[j]);
        button->SetSprName((stem + ".spr").c_str());
        button->SetActName((stem + ".act").c_str());
        button->SetAction(0, 0);
        // Fills rows of five from the left. The seventh entry of the level list, type 7, lands in
        // column 1 of row 1: 70 + 13 across and 82 + 28 down, so (83, 110).
        button->Move(static_cast<int32_t>(j % kCartColumns) * kCartColumnStep + look.dx,
                     static_cast<int32_t>(j / kCartColumns) * kCartRowStep + look.dy);
        button->SetId(static_cast<uint32_t>(kFirstCartId + m_types[j]));
        AddChild(std::move(button));
    }
    // With no types the window keeps the height it had.
    if (!m_types.empty()) Resize(m_w, HeightFor(m_types.size()));
}

void UISelectCartWnd::OnCreate(int32_t, int32_t) {
    const CClientData* data = InstanceCClientData();
    m_requestValue = 0;
    // Without client data the level counts as 0, which offers no cart at all.
    m_types = TypesForLevel(data ? data->m_baseLevel : 0);
    MakeButtons();
}

void UISelectCartWnd::OnDraw() {
    const int32_t top = DrawTitleBar(true, MsgStr(kCartTitleText), m_w);
    DrawBody(top, m_w, nullptr);
    // The x value is only a mark here: -1 means the right corner, placed by its own width from the
    // window's edge.
    for (auto [name, x] : {std::pair{"sysboxs_ld.bmp", 0}, std::pair{"sysboxs_rd.bmp", -1}})
        if (CBitmapRes* corner = controls::LoadUIBitmap(controls::UIPath(name)))
            DrawBitmap(x < 0 ? m_w - corner->m_width : 0, m_h - corner->m_height, corner, false);
}

void UISelectCartWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses below the title bar are swallowed; y = 16 still belongs to the bar.
    if (y <= kCartTitleBar) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UISelectCartWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    if (message == kCommandMsg) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (wparam == kCloseButtonId) {
            if (windows) windows->DeleteWindow(kWindowId);
            return 0;
        }
        const auto type = static_cast<int32_t>(wparam - kFirstCartId);
        // A command id that belongs to no offered type ends here: 9003 means type 3 and passes
        // only if 3 is in the list.
        if (std::find(m_types.begin(), m_types.end(), type) == m_types.end()) return 0;
        // The value is copied before the window is deleted, since no member may be read
        // afterwards.
        const uint32_t value = m_requestValue;
        if (windows) windows->DeleteWindow(kWindowId);
        CartModeMsg(kChooseRequest, type, value);
        return 0;
    }
    if (message == MSG_SERVER_LIST) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(wparam);
        // wparam is the address of one byte per type, lparam their number and x the request value.
        // A null address or a count below 1 gives an empty list, leaving just the close button.
        const size_t count = bytes && lparam > 0 ? static_cast<size_t>(lparam) : 0;
        while (!Children().empty()) RemoveChild(Children().front().get(), true);
        m_types.assign(bytes, bytes + count);
        m_requestValue = static_cast<uint32_t>(x);
        MakeButtons();
        Invalidate();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// --- The taming machine ---------------------------------------------------------------

void UIPetTamingDeceiveWnd::Step() {
    // The frame is the tick divided by the divisor, so a larger divisor means more repaints per
    // frame and a slower reel.
    CResMgr* resources = InstanceCResMgr();
    auto* actions = resources ? dynamic_cast<CActRes*>(resources->GetFromString(kActions)) : nullptr;
    auto* sprite = resources ? dynamic_cast<CSprRes*>(resources->GetFromString(kSprite)) : nullptr;
    const int32_t frames = actions ? actions->GetMotionCount(static_cast<uint32_t>(m_action)) : 0;
    // Past the last frame the reel starts over. Once a stop frame is set, each such round also
    // raises the divisor by one and so slows the reel.
    if (frames > 0 && GetFrame() >= frames) {
        m_tick = 0;
        if (m_stopFrame >= 0) ++m_divisor;
    }
    // The frame is asked for again because the reset above may have changed it.
    if (actions && sprite && GetFrame() < frames) {
        const CMotion& motion =
            actions->GetMotion(static_cast<uint32_t>(m_action), static_cast<uint32_t>(GetFrame()));
        for (const CSprClip& clip : motion.m_sprClips) {
            const CSprImage* image = clip.sprIndex < 0 ? nullptr : sprite->GetImage(clip.sprType, clip.sprIndex);
            if (!image) continue;
            const uint32_t colour = static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
                                    static_cast<uint32_t>(clip.g) << 8 | clip.b;
            RenderSpriteClip(m_w / 2, m_h / 2, &clip, image, 1.0f, 0, colour, sprite->m_palette, 1.0f);
        }
    }
    // At rest the tick is frozen, which holds the frame.
    if (!StandsStill()) ++m_tick;
}

void UIPetTamingDeceiveWnd::OnDraw() { Step(); }

void UIPetTamingDeceiveWnd::OnProcess() {
    // Asked for on each call, because without a repaint the tick would not move.
    Invalidate();
    if (!StandsStill()) return;
    const uint32_t now = platform::timeGetTime();
    // -1 means the reel has not rested yet. The member is 64 bits wide so that this mark differs
    // from every 32-bit clock value.
    if (m_stopTime < 0) m_stopTime = now;
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x700 it is
    // 2048, enough to close.
    if (now - static_cast<uint32_t>(m_stopTime) > kCloseAfterMs)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int32_t, int32_t) {
    // One click counts per window, and none during replay playback.
    if (ReplayPlaybackFlag || m_clicked) return;
    m_action = 1;
    m_stopFrame = kClickStopFrame;
    m_clicked = true;
    CartModeMsg(kTameRequest, static_cast<intptr_t>(m_targetId));
}

intptr_t UIPetTamingDeceiveWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t,
                                        intptr_t) {
    if (message != MSG_SET) return 0;
    // wparam 0 names the target, which the click later sends; other values carry the answer's stop
    // frame.
    if (wparam == 0) {
        m_targetId = static_cast<uint32_t>(lparam);
    } else {
        m_stopFrame = static_cast<int32_t>(lparam);
        // The tick is kept while the divisor jumps. A reel resting on frame 7 with tick 7 and
        // divisor 1 falls back to frame 1 and runs on at seven repaints a frame.
        m_divisor = kAnswerDivisor;
        m_finalDivisor = kAnswerDivisor;
    }
    return 0;
}

void RegisterSelectCartWindows() {
    // The factories run when a window is asked for, not at registration.
    UIWindowMgr::RegisterWindow(UISelectCartWnd::kWindowId, [] { return std::make_unique<UISelectCartWnd>(); });
    UIWindowMgr::RegisterWindow(UIPetTamingDeceiveWnd::kWindowId,
                                [] { return std::make_unique<UIPetTamingDeceiveWnd>(); });
}
