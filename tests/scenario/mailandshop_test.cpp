// The mail list, the achievements' overview and the cash shop as a player
// reads them, through what their windows really draw: the mail list's own
// title shows whole beside the title bar's buttons, the chosen box tab's
// caption reads on its picture, a mail's attachment mark leaves its days
// left uncovered; an achievement's completion date reads on the page, not on
// its reward box; a cash shop item's name and price read on the cell's
// picture. The real program on the display against the sample server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/dc.h"
#include "app/client.h"
#include "resource/bitmapres.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiachievementwnd.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uicashshopparts.h"
#include "ui/windows/uicashshopwnd.h"
#include "ui/windows/uivumalwnds.h"

namespace {

struct LettersFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

struct LettersRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const LettersRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    std::string Text() const {
        return "(" + std::to_string(left) + ", " + std::to_string(top) + ")-(" + std::to_string(right) + ", " +
               std::to_string(bottom) + ")";
    }
};

// What one back buffer drew, in order.
class LettersTrace : public CDCTrace {
public:
    struct Drawn {
        bool text = false;
        LettersRect rect;
        std::string what;     // the text, or the picture's name
        uint32_t colour = 0;  // a text's, 0x00BBGGRR
    };
    void OnFill(int, int, int, int, uint32_t) override {}
    void OnText(int x, int y, int width, int height, std::string_view text, uint32_t colour) override {
        drawn.push_back({true, {x, y, x + width, y + height}, std::string(text), colour});
    }
    void OnPicture(int x, int y, int width, int height, std::string_view name) override {
        drawn.push_back({false, {x, y, x + width, y + height}, std::string(name), 0});
    }
    std::vector<Drawn> drawn;
};

// The traces of the windows watched, kept until the program has ended.
struct LettersTraces {
    std::vector<std::unique_ptr<LettersTrace>> traces;
    LettersTrace* Watch(UIWindow* window) {
        if (!window || !window->GetDC()) return nullptr;
        traces.push_back(std::make_unique<LettersTrace>());
        window->GetDC()->m_trace = traces.back().get();
        window->Invalidate();
        return traces.back().get();
    }
    static void Stop(UIWindow* window) {
        if (window && window->GetDC()) window->GetDC()->m_trace = nullptr;
    }
};

// Resource names come in any letter case.
bool LettersEndsWith(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

// A resource's file name, without its folders.
std::string LettersFile(const std::string& name) { return name.substr(name.find_last_of('\\') + 1); }

bool LettersSeeThrough(uint32_t argb) { return (argb >> 24) == 0 || (argb & 0xFFFFFFu) == 0xFF00FFu; }

double LettersLuminance(uint32_t r, uint32_t g, uint32_t b) {
    auto channel = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// How far a text of the colour (0x00BBGGRR) stands out from the average of
// the picture's pixels under it (the part of `under`, in the picture's own
// coordinates, that lies on it); 0 when the picture has none there.
double LettersContrast(const std::string& picture, const LettersRect& under, uint32_t colour) {
    const CBitmapRes* bitmap = controls::LoadUIBitmap(picture);
    if (!bitmap || !bitmap->m_pixels) return 0;
    double sum = 0;
    int count = 0;
    for (int y = std::max(under.top, 0); y < std::min(under.bottom, bitmap->m_height); ++y)
        for (int x = std::max(under.left, 0); x < std::min(under.right, bitmap->m_width); ++x) {
            const uint32_t p = bitmap->GetPixel(x, y);
            if (LettersSeeThrough(p)) continue;
            sum += LettersLuminance(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
            ++count;
        }
    if (count == 0) return 0;
    const double back = sum / count;
    const double text = LettersLuminance(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    return (std::max(back, text) + 0.05) / (std::min(back, text) + 0.05);
}

// A text reads on a picture with at least this contrast.
constexpr double kLettersReadable = 3.0;

// The picture's pixels that are not see-through inside the rectangle (in
// the picture's coordinates).
int LettersSolidIn(const std::string& picture, const LettersRect& rect) {
    const CBitmapRes* bitmap = controls::LoadUIBitmap(picture);
    if (!bitmap || !bitmap->m_pixels) return 0;
    int solid = 0;
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, bitmap->m_height); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, bitmap->m_width); ++x)
            solid += LettersSeeThrough(bitmap->GetPixel(x, y)) ? 0 : 1;
    return solid;
}

LettersRect LettersMoved(const LettersRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

UIVumalInboxWnd* LettersInbox() { return ScenarioWindow<UIVumalInboxWnd>(UIVumalInboxWnd::kWindowId); }

}  // namespace

using MailAndShop = ScenarioLoggedInRoad;

TEST_F(MailAndShop, TitlesCaptionsDatesAndNamesReadWhereTheirWindowsDrawThem) {
    std::vector<std::string> faults;
    LettersTraces traces;
    std::vector<LettersTrace*> tabTraces;
    LettersTrace* inboxTrace = nullptr;

    // The mail list, once its list has come.
    road->Then("the menu bar shows", ScenarioUntil{ScenarioMenuBarShown, ScenarioToggleBasicPanel},
               [] { ScenarioClickMenuBarButton(UIButtonsOfBasicWnd::ID_MAIL); });
    road->Then("the mail list shows its mails",
               [] { return LettersInbox() && LettersInbox()->GetTitleButton(0) && LettersInbox()->GetRowMailId(1) != 0; },
               [&] {
                   UIVumalInboxWnd* inbox = LettersInbox();
                   inboxTrace = traces.Watch(inbox);
                   for (int32_t box : {0, 1, 2}) tabTraces.push_back(traces.Watch(inbox->GetTab(box)));
                   tabTraces.push_back(traces.Watch(inbox->GetSearchTab()));
               });
    road->Then("the mail list is drawn again", LettersFrames{10}, [&] {
        UIVumalInboxWnd* inbox = LettersInbox();
        // Its title is the background's white words on the title bar: none
        // of them lies under a button there.
        const std::string background = controls::UIPath((std::string(kVumalPictureFolder) + "bg_vumal_list.bmp").c_str());
        const CBitmapRes* picture = controls::LoadUIBitmap(background);
        for (const auto& child : inbox->Children()) {
            if (!child->GetShow() || child->GetY() >= 17 || !picture) continue;
            for (int y = child->GetY(); y < child->GetY() + child->GetHeight(); ++y)
                for (int x = child->GetX(); x < child->GetX() + child->GetWidth(); ++x)
                    if ((picture->GetPixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) {
                        faults.push_back("the mail list's title runs under the title bar's button at " +
                                         LettersRect{child->GetX(), child->GetY(), child->GetX() + child->GetWidth(),
                                                     child->GetY() + child->GetHeight()}
                                             .Text());
                        y = child->GetY() + child->GetHeight();
                        break;
                    }
        }
        // Each row's days left: no attachment mark nor its shadow over them.
        int rowsWithDays = 0;
        for (int32_t row = 0; row < UIVumalInboxWnd::kRows; ++row) {
            const std::string days = inbox->GetRowExpiry(row);
            if (days.empty()) continue;
            for (const LettersTrace::Drawn& text : inboxTrace->drawn) {
                if (!text.text || text.what != days) continue;
                ++rowsWithDays;
                for (const LettersTrace::Drawn& mark : inboxTrace->drawn)
                    if (!mark.text && mark.rect.Meets(text.rect) &&
                        (mark.what.find("icon_dude") != std::string::npos ||
                         LettersEndsWith(mark.what, "icon_item.bmp") || LettersEndsWith(mark.what, "shadow_item_on.bmp")))
                        faults.push_back("the mark " + LettersFile(mark.what) + " at " + mark.rect.Text() + " lies over the days left \"" +
                                         days + "\" at " + text.rect.Text());
            }
        }
        if (rowsWithDays == 0) faults.push_back("the mail list drew no days left");
        // The caption of each box tab reads on the picture it is drawn on.
        for (LettersTrace* tab : tabTraces) {
            if (!tab) continue;
            std::string picture;
            LettersRect at;
            for (const LettersTrace::Drawn& drawn : tab->drawn) {
                if (!drawn.text) {
                    picture = drawn.what;
                    at = drawn.rect;
                    continue;
                }
                if (picture.empty() || drawn.what.empty()) continue;
                const double contrast = LettersContrast(picture, LettersMoved(drawn.rect, -at.left, -at.top), drawn.colour);
                if (contrast < kLettersReadable)
                    faults.push_back("the tab caption \"" + drawn.what + "\" stands out from " + LettersFile(picture) + " by only " +
                                     std::to_string(contrast));
            }
        }
        for (const auto& watched : {static_cast<UIWindow*>(inbox), static_cast<UIWindow*>(inbox->GetTab(0)),
                                    static_cast<UIWindow*>(inbox->GetTab(1)), static_cast<UIWindow*>(inbox->GetTab(2)),
                                    static_cast<UIWindow*>(inbox->GetSearchTab())})
            LettersTraces::Stop(watched);
        ScenarioClickMenuBarButton(UIButtonsOfBasicWnd::ID_MAIL);
    });
    road->Then("the mail list closes", [] { return LettersInbox() == nullptr; },
               [] { ScenarioClickMenuBarButton(UIButtonsOfBasicWnd::ID_ACHIEVEMENT); });

    // The achievements' overview with its latest achievements.
    LettersTrace* overview = nullptr;
    auto summary = [] {
        UIWindow* window = ScenarioWindow<UIWindow>(UIAchievementWnd::kWindowId);
        if (!window) return static_cast<UIWindow*>(nullptr);
        for (const auto& child : window->Children())
            if (dynamic_cast<UIAchSummaryWnd*>(child.get()) && child->GetShow()) return child.get();
        return static_cast<UIWindow*>(nullptr);
    };
    road->Then("the achievements open on their overview", [summary] { return summary() != nullptr; },
               [&overview, &traces, summary] { overview = traces.Watch(summary()); });
    road->Then("the overview is drawn again", LettersFrames{10}, [&overview, &faults, summary] {
        int dates = 0;
        for (const LettersTrace::Drawn& date : overview->drawn) {
            if (!date.text || date.what.size() < 5 || date.what[4] != '.') continue;
            ++dates;
            for (const LettersTrace::Drawn& box : overview->drawn)
                if (!box.text && box.what.find("list_rewardbox") != std::string::npos && box.rect.Meets(date.rect) &&
                    LettersSolidIn(box.what, LettersMoved(date.rect, -box.rect.left, -box.rect.top)) > 0)
                    faults.push_back("the date \"" + date.what + "\" at " + date.rect.Text() +
                                     " is written on the reward box at " + box.rect.Text());
        }
        if (dates == 0) faults.push_back("the overview drew no completion date");
        LettersTraces::Stop(summary());
        // The window lies over the menu bar's button: it goes by its id.
        InstanceUIWindowMgr()->DeleteWindow(UIAchievementWnd::kWindowId);
    });
    road->Then("the achievements close", [] { return ScenarioWindow<UIWindow>(UIAchievementWnd::kWindowId) == nullptr; },
               [] { ScenarioDriver::PressKeyWithAlt(SDLK_c, SDL_SCANCODE_C); });

    // The cash shop's item cells.
    std::vector<UIWindow*> cells;
    std::vector<LettersTrace*> cellTraces;
    road->Then("the cash shop shows its items",
               [&cells] {
                   cells.clear();
                   UIWindow* shop = ScenarioWindow<UIWindow>(UICashShopWnd::kWindowId);
                   if (!shop) return false;
                   for (const auto& child : shop->Children())
                       if (auto* cell = dynamic_cast<UICashShopWnd_Item*>(child.get());
                           cell && child->GetShow() && child->GetX() >= 0)
                           cells.push_back(cell);
                   return !cells.empty();
               },
               [&cells, &cellTraces, &traces] {
                   ScenarioDriver::ReleaseModifiers();
                   for (UIWindow* cell : cells) cellTraces.push_back(traces.Watch(cell));
               });
    road->Then("the cells are drawn again", LettersFrames{10}, [&cells, &cellTraces, &faults] {
        int texts = 0;
        for (LettersTrace* cell : cellTraces) {
            if (!cell) continue;
            std::string picture;
            for (const LettersTrace::Drawn& drawn : cell->drawn) {
                if (!drawn.text) {
                    if (LettersEndsWith(drawn.what, "img_shop_itemBg.bmp")) picture = drawn.what;
                    continue;
                }
                if (picture.empty() || drawn.what.empty()) continue;
                ++texts;
                const double contrast = LettersContrast(picture, drawn.rect, drawn.colour);
                if (contrast < kLettersReadable)
                    faults.push_back("the cell's \"" + drawn.what + "\" stands out from its picture by only " +
                                     std::to_string(contrast));
            }
        }
        if (texts == 0) faults.push_back("the cash shop's cells drew no text");
        for (UIWindow* cell : cells) LettersTraces::Stop(cell);
    });
    road->Then("the road is over", LettersFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    // A window drawn again each frame gives the same fault each time.
    for (const std::string& fault : std::set<std::string>(faults.begin(), faults.end())) ADD_FAILURE() << fault;
}
