// Windows open clear of the basic information window and the two bars that
// hang under it (the menu button bar and the menu icon bar): a window whose
// default or saved place lies over them would hide the buttons a player
// opens and closes the game windows with. Nothing in the factory's rows or
// the layout checks keeps a window off them, so the window manager moves a
// window it opens the least distance that clears them while the window stays
// wholly on the screen; a window too large for any such place stays where it
// was put (the player can still bring the bars forward with a click).
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimenuiconwnd.h"

namespace {

constexpr int32_t kBarsBasicInfoWnd = 0, kBarsButtonBarWnd = 182, kBarsMenuIconWnd = 307;
// Windows placed where the pointer is, or over the whole screen, keep their place.
constexpr int32_t kBarsEditWnd = 274, kBarsWorldMapWnd = 140, kBarsControlRectWnd = 283;

struct BarsRect {
    int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return left >= right || top >= bottom; }
    void Add(int32_t x, int32_t y, int32_t w, int32_t h) {
        if (w <= 0 || h <= 0) return;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
    bool Overlaps(int32_t x, int32_t y, int32_t w, int32_t h) const {
        return !Empty() && x < right && x + w > left && y < bottom && y + h > top;
    }
};

}  // namespace

bool UIWindowMgr::IsBarWindowId(int32_t id) {
    return id == kBarsBasicInfoWnd || id == kBarsButtonBarWnd || id == kBarsMenuIconWnd;
}

bool UIWindowMgr::GetBarsRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    BarsRect bars;
    for (const int32_t id : {kBarsBasicInfoWnd, kBarsButtonBarWnd}) {
        const UIWindow* bar = GetWindow(id);
        if (bar && bar->GetShow() && !bar->GetParent())
            bars.Add(bar->GetX(), bar->GetY(), bar->GetWidth(), bar->GetHeight());
    }
    // The menu icon bar takes clicks over its whole grid only while it is
    // open; folded, only its menu button stands there.
    if (const auto* icons = dynamic_cast<const UIMenuIconWnd*>(GetWindow(kBarsMenuIconWnd)); icons && icons->GetShow()) {
        int32_t ix = 0, iy = 0, iw = 0, ih = 0;
        icons->GetTakenRect(ix, iy, iw, ih);
        bars.Add(ix, iy, iw, ih);
    }
    if (bars.Empty()) return false;
    x = bars.left, y = bars.top, w = bars.right - bars.left, h = bars.bottom - bars.top;
    return true;
}

void UIWindowMgr::KeepClearOfBars(UIWindow* window, int32_t id) {
    if (!window || window->GetParent() || IsBarWindowId(id)) return;
    if (id == kBarsEditWnd || id == kBarsWorldMapWnd || id == kBarsControlRectWnd) return;
    int32_t bx = 0, by = 0, bw = 0, bh = 0;
    if (!GetBarsRect(bx, by, bw, bh)) return;
    BarsRect bars;
    bars.Add(bx, by, bw, bh);
    const int32_t x = window->GetX(), y = window->GetY(), w = window->GetWidth(), h = window->GetHeight();
    if (!bars.Overlaps(x, y, w, h)) return;
    auto fits = [this, w, h](int32_t nx, int32_t ny) {
        return nx >= 0 && ny >= 0 && nx + w <= m_screenWidth && ny + h <= m_screenHeight;
    };
    // Below, right of, above and left of the bars, the nearest that fits.
    const int32_t places[4][2] = {{x, bars.bottom}, {bars.right, y}, {x, bars.top - h}, {bars.left - w, y}};
    int32_t best = -1, bestDistance = INT_MAX;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t nx = places[i][0], ny = places[i][1];
        if (!fits(nx, ny)) continue;
        const int32_t distance = std::abs(nx - x) + std::abs(ny - y);
        if (distance < bestDistance) best = i, bestDistance = distance;
    }
    if (best >= 0) window->Move(places[best][0], places[best][1]);
}
