// The window factory: every window of the game is made here by id, sized,
// placed, handed its layout record and given its companion windows.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/mappropertymgr.h"
#include "app/loginshared.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "base/mouse.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/camerainfoflag.h"
#include "navigation/navimgr.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/snapmgr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windowfactoryrows.h"
#include "ui/windowlayouts.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uimileagewnd.h"
#include "ui/windows/uisecondpasswordwnd.h"
#include "ui/windows/uiselcharforuserverwnd.h"

namespace {

using windowfactory::Reuse;
using windowfactory::Row;
using windowfactory::SizeKind;

// The message that hands a window its layout record (or a value in its place).
constexpr uint32_t kFactoryChatRed = 0xFF;
// Chat lines: vending refused on this map; the bank refused while refining;
// the mail and the bank windows closed when the refining station opens.
constexpr int32_t kFactoryMsgNoVendingHere = 2380;
constexpr int32_t kFactoryMsgBankWhileRefining = 3014;
constexpr int32_t kFactoryMsgMailClosedForRefining = 2991;
constexpr int32_t kFactoryMsgBankClosedForRefining = 3013;
constexpr int32_t kFactoryMapPropertyVending = 40;
constexpr int32_t kFactoryMinimapZoomWnd = 14;
constexpr int32_t kFactoryNoteWindowRecordValue = 3221;
constexpr int32_t kFactoryChatRoomWindow = 28, kFactoryChatRoomLayoutMsg = 53;
// The replay's display option of the basic information window and of the messenger.
constexpr size_t kFactoryReplayBasicInfoOption = 4;
constexpr int32_t kFactoryMenuButtonBar = 182;
constexpr size_t kFactoryReplayMessengerOption = 5;
// The sub-code and length of the replay's opened-window record.
constexpr uint16_t kFactorySubCodeWindowOpened = 909;
constexpr uint16_t kFactoryWindowOpenedRecordLength = 10;
constexpr int32_t kFactoryCashShopWindow = 318;
constexpr int32_t kFactoryLuaDesignWidth = 1024, kFactoryLuaDesignHeight = 768;
constexpr int32_t kFactoryLanguageJapanese = 2;
// The pictures behind the character selection and creation windows.
constexpr const char* kFactorySelectCharBackdrop = "select_character_ver3\\bg_back1.tga";
constexpr const char* kFactoryMakeCharBackdrop = "make_character_ver2\\bg_back2.tga";
constexpr int32_t kFactoryMakeCharBackdropW = 1028, kFactoryMakeCharBackdropH = 768;

bool FactoryReplayPlaysBack() {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetPlayState() == CReplayMgr::STATE_PLAYING;
}

bool FactoryReplayOptionOff(size_t option) {
    CReplayMgr* replay = InstanceCReplayMgr();
    return ReplayPlaybackFlag && replay && replay->GetInfo().options[option] == 0;
}

int32_t* FactoryShownField(WindowLayouts& layouts, const char* stem) {
    LayoutRecord* record = layouts.ByStem(stem);
    return record ? record->Field("SHOW") : nullptr;
}

bool FactoryIsShownInLayout(WindowLayouts& layouts, const char* stem) {
    const int32_t* shown = FactoryShownField(layouts, stem);
    return shown && *shown != 0;
}

// The one backdrop of the character windows: the last one's goes first.
void FactoryAddCharacterBackdrop(UIWindowMgr& windows, const std::vector<std::unique_ptr<UIWindow>>& open, int32_t id,
                                 int32_t w, int32_t h, int32_t x, int32_t y) {
    for (const std::unique_ptr<UIWindow>& window : open)
        if (dynamic_cast<UIRPImageWnd*>(window.get())) windows.PostDelete(window.get());
    const bool select = id == 277;
    const std::string path = controls::UIPath(select ? kFactorySelectCharBackdrop : kFactoryMakeCharBackdrop);
    auto backdrop = std::make_unique<UIRPImageWnd>(path.c_str(), select ? 5 : 1);
    if (select) {
        backdrop->Create(w, h);
        backdrop->Move(x, y);
    } else {
        backdrop->Create(kFactoryMakeCharBackdropW, kFactoryMakeCharBackdropH);
        backdrop->Move((windows.GetScreenWidth() - kFactoryMakeCharBackdropW) / 2 - 2,
                       (windows.GetScreenHeight() - kFactoryMakeCharBackdropH) / 2);
    }
    UIWindow* raw = backdrop.get();
    windows.AddWindow(std::move(backdrop));
    raw->SetShow(1);
}

// The party settings (53) and the party making form (207) are one window of
// two forms: whichever is open is the window of both ids.
constexpr int32_t kFactoryPartySettingWindow = 53, kFactoryPartyMakeWindow = 207;

}  // namespace

UIWindow* UIWindowMgr::OpenWindowOfSlot(int32_t id) {
    if (id != kFactoryPartySettingWindow && id != kFactoryPartyMakeWindow) return GetWindow(id);
    if (UIWindow* settings = GetWindow(kFactoryPartySettingWindow)) return settings;
    return GetWindow(kFactoryPartyMakeWindow);
}

UIWindow* UIWindowMgr::MakeWindow(int32_t id) {
    if (!IsUnlistedWindowId(id)) TouchWindowId(id);
    if (id < 0 || id > kLastWindowId) return nullptr;
    const bool isNew = GetWindow(id) == nullptr;
    UIWindow* result = MakeWindowOfRow(id);
    if (!result) return nullptr;
    // The party settings answer for the making form's id and the other way
    // round: the open one keeps its own id.
    const bool otherForm = result->GetId() != static_cast<uint32_t>(id) && GetWindow(id) != result &&
                           OpenWindowOfSlot(id) == result;
    if (!otherForm) {
        result->SetId(static_cast<uint32_t>(id));
        m_byId[id] = result;
    }
    // A new cash shop loads its banners only now that the manager knows it by
    // its id: the banner script's entries find it so.
    if (isNew && id == kFactoryCashShopWindow) result->SendMsg(nullptr, windowmsg::LAYOUT_RECORD);
    SetLastTopWindow(result);
    return result;
}

UIWindow* UIWindowMgr::MakeWindowOfRow(int32_t id) {
    if (windowfactory::IsLuaPlacedId(id)) {
        UIWindow* window = MakeLuaPlacedWindow(id);
        if (window) window->SetShow(1);
        return window;
    }
    switch (id) {
        case 59: return MakeGuildWindow();
        case 69: {
            // The friends list is a tab of the messenger window.
            UIWindow* messenger = MakeWindow(34);
            const int32_t* radio = m_layouts->ByStem("MESSENGERGROUPWNDINFO")
                                       ? m_layouts->ByStem("MESSENGERGROUPWNDINFO")->Field("RADIO")
                                       : nullptr;
            if (messenger) messenger->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 199, radio && *radio != 0 ? 2 : 1);
            return nullptr;
        }
        default: break;
    }
    const Row* row = windowfactory::FindRow(id);
    if (!row || !AllowsWindow(id)) return nullptr;
    if (UIWindow* open = OpenWindowOfSlot(id)) {
        switch (row->reuse) {
            case Reuse::kShow:
                open->SetShow(1);
                RunFollowUps(id, open, false);
                return OpenWindowOfSlot(id);
            case Reuse::kAsIs: return open;
            case Reuse::kNullIfOpen: return nullptr;
            case Reuse::kReplace: PostDelete(open); break;
            case Reuse::kDeleteFirst: DeleteWindow(id); break;
            case Reuse::kAlwaysNew: break;
        }
    }
    auto factory = Factories().find(id);
    if (factory == Factories().end() || !factory->second) return nullptr;
    std::unique_ptr<UIWindow> made = factory->second();
    if (!made) return nullptr;
    UIWindow* window = made.get();
    window->SetId(static_cast<uint32_t>(id));
    int32_t w = row->w, h = row->h;
    SizeOfRow(*row, &w, &h);
    if (row->size != SizeKind::kOwn) window->Create(w, h);
    int32_t x = 0, y = 0;
    if (PlaceOfRow(*row, w, h, &x, &y)) window->Move(x, y);
    if (row->layer != kDefaultLayer) SetLayer(window, row->layer);
    // These two take their record before they join the list.
    const bool recordFirst = id == 203 || id == 273;
    if (recordFirst) SendLayoutRecord(id, window);
    // The character windows stand on a backdrop picture added just before them.
    if (id == 277 || id == 278) FactoryAddCharacterBackdrop(*this, m_windows, id, w, h, x, y);
    if (id == 78)
        AddWindowAtBottom(std::move(made));
    else
        AddWindow(std::move(made));
    if (!recordFirst) SendLayoutRecord(id, window);
    window->SetShow(1);
    RunFollowUps(id, window, true);
    if (row->layer != kDefaultLayer || id == 78) SortByLayer();
    return window;
}

bool UIWindowMgr::AllowsWindow(int32_t id) {
    CClientData* data = InstanceCClientData();
    switch (id) {
        case 34:
            if (FactoryReplayPlaysBack() && FactoryReplayOptionOff(kFactoryReplayMessengerOption)) return false;
            DeleteWindow(69);
            return true;
        case 40:
            if (InstanceCMapPropertyMgr() &&
                InstanceCMapPropertyMgr()->GetProperty(m_currentMapIndex, kFactoryMapPropertyVending) == 0) {
                SendMsg(MSG_OPEN_CHAT);
                SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kFactoryMsgNoVendingHere)), kFactoryChatRed);
                return false;
            }
            return true;
        // The pet window while there is a pet: its class goes to -1 when the
        // pet goes back into its egg.
        case 88: return !data || data->m_petJob != -1;
        case 203:
            // A navigation window made by id shows, whatever the last guidance asked.
            if (!GetWindow(203)) InstanceCNaviMgr().m_hideWindow = false;
            return true;
        case 113: return !data || data->m_homun.actorId != -1;
        case 125: return !data || data->m_merc.actorId != -1;
        case 137: return data && !data->m_memorialText.empty();
        case 155: return GetWindow(285) == nullptr;
        case 168:
            if (GetWindow(164)) return false;
            if (GetWindow(168)) {
                DeleteWindow(168);
                return false;
            }
            return true;
        case 169:
            if (GetWindow(169)) {
                DeleteWindow(169);
                return false;
            }
            return true;
        // The job list belongs to the recruiting window, whose Rewrite opens it.
        case 173: return GetWindow(164) == nullptr;
        case 275:
            if (GetWindow(295)) {
                SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kFactoryMsgBankWhileRefining)), kFactoryChatRed);
                return false;
            }
            return true;
        case 295:
            // The inventory beside it and the closing of the mail and the bank
            // come first; the station itself is made (or found) after them.
            OpenRefiningCompanions();
            return true;
        default: return true;
    }
}

void UIWindowMgr::SizeOfRow(const windowfactory::Row& row, int32_t* w, int32_t* h) const {
    switch (row.size) {
        case SizeKind::kScreen: *w = m_screenWidth, *h = m_screenHeight; return;
        case SizeKind::kQuarterScreen: *w = m_screenWidth / 4, *h = m_screenHeight / 4; return;
        case SizeKind::kFixed:
        case SizeKind::kOwn: return;
        case SizeKind::kSpecial: break;
    }
    CClientData* data = InstanceCClientData();
    switch (row.id) {
        case 1: *h = m_layouts->options.chatHeight; return;
        case 51:
            // The candidate list stands in a column for Japanese input.
            if (g_languageType == kFactoryLanguageJapanese) *w = 120, *h = 212;
            return;
        case 53:
            if (data && data->GetPartyMemberCount() > 0) *h = 245;
            return;
        case 127: *w = UISelCharForUServerWnd::WidthFor(UISelCharForUServerWnd::SlotCount()); return;
        case 273:
            // Its size is never saved: a record not yet given its defaults gets them
            // here, before the window is made at its size.
            if (LayoutRecord* record = m_layouts->ForWindow(273)) {
                LayoutContext context;
                context.screenWidth = m_screenWidth;
                context.screenHeight = m_screenHeight;
                record->Check(context);
                *w = record->W(), *h = record->H();
            }
            return;
        case UIMileageWnd::kWindowId:
            // The size of its first background picture, when there is one.
            if (const CBitmapRes* background = controls::LoadBitmap(controls::UIPath(UIMileageWnd::kFirstBackground));
                background && background->m_width > 0 && background->m_height > 0)
                *w = background->m_width, *h = background->m_height;
            return;
        case 277: {
            // The size of its backdrop picture; the screen's without one.
            const CBitmapRes* backdrop = controls::LoadBitmap(controls::UIPath(kFactorySelectCharBackdrop));
            if (backdrop && backdrop->m_width > 0 && backdrop->m_height > 0)
                *w = backdrop->m_width, *h = backdrop->m_height;
            else
                *w = m_screenWidth, *h = m_screenHeight;
            return;
        }
        default: return;
    }
}

bool UIWindowMgr::PlaceOfRow(const windowfactory::Row& row, int32_t w, int32_t h, int32_t* x, int32_t* y) {
    const int32_t sw = m_screenWidth, sh = m_screenHeight;
    if (row.place == windowfactory::Place::kNone) {
        if (row.id != 1) return false;
        *x = m_layouts->options.chatX;
        *y = m_layouts->options.chatY;
        return true;
    }
    if (row.place != windowfactory::Place::kSpecial) {
        windowfactory::PlaceOf(row, sw, sh, w, h, x, y);
        return true;
    }
    switch (row.id) {
        case 51: *x = sw - w, *y = sh - h; return true;
        case 137: {
            const UIOptions& options = m_layouts->options;
            if (options.memorialX >= 0 && options.memorialY >= 0)
                *x = options.memorialX, *y = options.memorialY;
            else
                *x = 0, *y = 310;
            return true;
        }
        case 199:
        case 200: {
            // Somewhere in the lower right quarter of the free area; in the
            // centre when the screen leaves no such place (no draw could ever
            // land there, and a free width of 0 would divide by zero).
            const int32_t a = sw - w, b = sh - h;
            if (a < 3 || b < 3) {
                *x = (sw - w) / 2, *y = (sh - h) / 2;
                return true;
            }
            for (;;) {
                *x = ClientRand() % a;
                *y = ClientRand() % b;
                if (a / 2 < *x && *x < a && b / 2 < *y && *y < b) return true;
                // A failed try draws two more values before the next one.
                ClientRand();
                ClientRand();
            }
        }
        case 204: *x = sw - 320, *y = 150; return true;
        case UIMileageWnd::kWindowId:
            // Beside the cash-shop call window when it is there; without its
            // picture the plain window stands further left.
            if (w == UIMileageWnd::kPlainWidth && h == UIMileageWnd::kPlainHeight &&
                !controls::LoadBitmap(controls::UIPath(UIMileageWnd::kFirstBackground)))
                *x = sw - 480, *y = 12;
            else if (GetWindow(190))
                *x = sw - 292, *y = 11;
            else
                *x = sw - (w + 340), *y = 12;
            return true;
        case 271: *x = sw - 350, *y = (sh - 150) / 2; return true;
        case 274:
            // At the pointer, but wholly on the screen: a memo placed near the
            // right or bottom edge put the box's OK button past it.
            *x = std::clamp(g_mouse.GetXPos(), 0, std::max(0, sw - w));
            *y = std::clamp(g_mouse.GetYPos(), 0, std::max(0, sh - h));
            return true;
        case 286: *x = sw - 259, *y = (sh - 308) / 2; return true;
        case 289: {
            UIWindow* minimap = GetWindow(273);
            if (!minimap) return false;
            *x = minimap->GetX(), *y = minimap->GetY() + minimap->GetHeight();
            return true;
        }
        case 295:
            *x = static_cast<int32_t>((sw - 264) * 0.5), *y = static_cast<int32_t>((sh - 346) * 0.5);
            return true;
        case 306:
        case 314: {
            // The route list stands right of the full navigation window, the
            // road icons over its lower middle; without it at their own places.
            const UIWindow* navigation = GetWindow(203);
            if (row.id == 314) {
                *x = navigation ? navigation->GetX() + 272 : 472;
                *y = navigation ? navigation->GetY() : 200;
            } else {
                *x = navigation ? navigation->GetX() + 113 : 313;
                *y = navigation ? navigation->GetY() + 211 : 411;
            }
            return true;
        }
        case 322: {
            UIWindow* quest = GetWindow(321);
            if (!quest) return false;
            *x = quest->GetX() + quest->GetWidth(), *y = quest->GetY();
            // Beside the quest window on the right as long as it fits there,
            // else on its left, else as far right as the screen lets it, and
            // never past the screen: opened past the right edge its close
            // button was out of reach.
            if (*x + w > sw && quest->GetX() - w >= 0) *x = quest->GetX() - w;
            *x = std::clamp(*x, 0, std::max(0, sw - w));
            *y = std::clamp(*y, 0, std::max(0, sh - h));
            return true;
        }
        case 333: {
            if (UIWindow* shop = GetWindow(41)) {
                *x = shop->GetX() + shop->GetWidth() + 5, *y = shop->GetY();
            } else {
                *x = (sw - w) / 2, *y = (sh - h) / 2;
            }
            return true;
        }
        default: return false;
    }
}

void UIWindowMgr::SendLayoutRecord(int32_t id, UIWindow* window) {
    intptr_t value = 0;
    switch (id) {
        case 1: case 234: case 250: value = 0; break;
        case 333: value = kFactoryNoteWindowRecordValue; break;
        case 286: value = reinterpret_cast<intptr_t>(&m_layouts->macroReporter); break;
        default: {
            // The guild's pages share one record.
            LayoutRecord* record = m_layouts->ForWindow(id >= 60 && id <= 66 ? 59 : id);
            if (!record) return;
            value = reinterpret_cast<intptr_t>(record);
            break;
        }
    }
    // The chat room window takes its record by a message of its own (its 34 is the room).
    window->SendMsg(nullptr, id == kFactoryChatRoomWindow ? kFactoryChatRoomLayoutMsg : windowmsg::LAYOUT_RECORD, value);
}

void UIWindowMgr::RunFollowUps(int32_t id, UIWindow* window, bool isNew) {
    auto setShown = [this](const char* stem) {
        if (int32_t* shown = FactoryShownField(*m_layouts, stem)) *shown = 1;
    };
    switch (id) {
        case 0: ReopenWithBasicInfo(window, isNew); break;
        case 1:
            if (!isNew) window->SendMsg(nullptr, windowmsg::LAYOUT_RECORD, 0);
            break;
        case 8: setShown("ITEMWNDINFO"); RecordWindowOpen(8); break;
        case 10: setShown("EQUIPWNDINFO"); break;
        case 11: setShown("STATUSWNDINFO"); DeleteWindow(21); break;
        case 34: setShown("MESSENGERGROUPWNDINFO"); break;
        case 37: setShown("SKILLLISTWNDINFO"); DeleteWindow(49); break;
        case 114: case 126:
            if (LayoutRecord* record = m_layouts->ForWindow(id))
                if (int32_t* shown = record->Field("SHOW")) *shown = 1;
            break;
        case 321: setShown("QUESTWNDINFO"); DeleteWindow(143); RecordWindowOpen(321); break;
        case 322: RecordWindowOpen(321); break;
        case 23: MakeWindow(50); break;
        case 41: MakeWindow(42); break;
        case 174: MakeWindow(175); break;
        case 78:
            if (!isNew) window->SendMsg(nullptr, windowmsg::LAYOUT_RECORD, -1);
            break;
        case 130: case 131: window->SetShow(0); break;
        // The trade logs gather lines unseen until the own shop closes; a
        // log already open is handed back as it is, so a trade noticed while
        // it is in view does not hide it.
        case 257: case 258: window->SetShow(0); break;
        case 137: m_memorialFlag = 1; break;
        case 140:
            BringToTop(window);
            BringToTop(GetWindow(203));
            break;
        case 181: m_storeSearchFlag = 1; break;
        case 203: RecordWindowOpen(203); m_chatNaviFlag = 0; break;
        case 286: m_macroReporterFlag = 1; break;
        case 289: window->SetShow(g_cameraInfoFlag != 0 ? 1 : 0); break;
        case 291:
            if (!isNew) BringToTop(window);
            break;
        case UIOpenRoulletteWnd::kWindowId: window->SetShow(UIOpenRoulletteWnd::IsIconShown() ? 1 : 0); break;
        case UILCash_CallWnd::kWindowId: window->SetShow(UILCash_CallWnd::IsShownByOption() ? 1 : 0); break;
        case UIMileageWnd::kWindowId: window->SetShow(UIMileageWnd::IsShownByOption() ? 1 : 0); break;
        case 199:
        case 200:
            // Every request sets the keypad up from the last seed the server sent.
            if (auto* pin = dynamic_cast<UISecondPasswordInputWnd*>(window)) {
                pin->Setup(g_login.secondPasswordSeed);
                pin->SetEditMode(id == 200 ? 1 : 0);
            }
            break;
        default: break;
    }
    if (isNew) {
        switch (id) {
            case 8: case 10: case 11: case 36: case 139: case 184: case 321:
                InstanceSnapMgr().AddWindow(window);
                break;
            default: break;
        }
    }
}

void UIWindowMgr::ReopenWithBasicInfo(UIWindow* basicInfo, bool isNew) {
    if (isNew) InstanceSnapMgr().AddRootWindow(basicInfo);
    if (UIWindow* menuIcon = MakeWindow(307))
        menuIcon->Move(basicInfo->GetX(), basicInfo->GetY() + basicInfo->GetHeight());
    // The menu button bar hangs under it; the basic window shows or hides it
    // by its form and its saved bar flag (its refresh).
    if (!GetWindow(kFactoryMenuButtonBar))
        if (UIWindow* buttons = MakeWindow(kFactoryMenuButtonBar)) {
            buttons->Move(basicInfo->GetX(), basicInfo->GetY() + basicInfo->GetHeight());
            basicInfo->SendMsg(nullptr, windowmsg::REFRESH);
        }
    if (FactoryReplayPlaysBack()) {
        const int32_t show = FactoryReplayOptionOff(kFactoryReplayBasicInfoOption) ? 0 : 1;
        basicInfo->SetShow(show);
        if (UIWindow* buttons = GetWindow(182)) buttons->SetShow(show);
    } else {
        basicInfo->SetShow(1);
    }
    WindowLayouts& layouts = *m_layouts;
    if (FactoryIsShownInLayout(layouts, "ITEMWNDINFO")) MakeWindow(8);
    if (FactoryIsShownInLayout(layouts, "EQUIPWNDINFO")) MakeWindow(10);
    if (FactoryIsShownInLayout(layouts, "STATUSWNDINFO")) MakeWindow(11);
    if (FactoryIsShownInLayout(layouts, "SKILLLISTWNDINFO")) MakeWindow(37);
    if (FactoryIsShownInLayout(layouts, "QUESTWNDINFO")) MakeWindow(321);
    if (layouts.options.minimapZoomShow != 0) MakeWindow(kFactoryMinimapZoomWnd);
    if (FactoryIsShownInLayout(layouts, "MESSENGERGROUPWNDINFO")) MakeWindow(69);
    SetWindowShow(1, layouts.options.chatShow);
    const int32_t* shortcutShown = FactoryShownField(layouts, "SHORTCUTWNDINFO");
    SetWindowShow(36, shortcutShown ? *shortcutShown : 1);
    SetWindowShow(15, 0);
    CClientData* data = InstanceCClientData();
    if (data && data->HasTracedAchievements()) MakeWindow(271);
    if (m_macroReporterFlag == 1) MakeWindow(286);
    RebuildMiniPartyWnds();
}

void UIWindowMgr::OpenRefiningCompanions() {
    int32_t rx = 0, ry = 0;
    if (const Row* row = windowfactory::FindRow(295)) PlaceOfRow(*row, row->w, row->h, &rx, &ry);
    if (UIWindow* items = MakeWindow(8)) items->Move(rx + 264, ry + 346 - items->GetHeight());
    if (UIWindow* mail = GetWindow(263)) {
        DeleteWindow(264);
        DeleteWindow(265);
        mail->SendMsg(nullptr, windowmsg::CONTROL_COMMAND, 185);
        SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kFactoryMsgMailClosedForRefining)), kFactoryChatRed);
    }
    if (GetWindow(275)) {
        DeleteWindow(275);
        SendMsg(MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kFactoryMsgBankClosedForRefining)), kFactoryChatRed);
    }
}

UIWindow* UIWindowMgr::MakeGuildWindow() {
    LayoutRecord* record = m_layouts->ForWindow(59);
    if (!record) return nullptr;
    const LayoutContext context{m_screenWidth, m_screenHeight, false};
    if (!record->IsValid(context)) record->SetDefault(context);
    const int32_t* tab = record->Field("TAB");
    const int32_t page = tab ? *tab : 0;
    if (page < 0 || page > 6) return nullptr;
    UIWindow* window = MakeWindow(60 + page);
    if (window) {
        window->SetId(59);
        m_byId[59] = window;
    }
    return window;
}

UIWindow* UIWindowMgr::MakeLuaPlacedWindow(int32_t id) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    int32_t w = 0, h = 0, luaX = 0, luaY = 0;
    if (!lua || !lua->Call("GetWindowInfo", "d>dddd", id, &w, &h, &luaX, &luaY)) return nullptr;
    // The script is outside data: a window of no or negative size could be
    // neither drawn nor clicked, so such an answer places nothing.
    if (w <= 0 || h <= 0) return nullptr;
    luaX = static_cast<int32_t>(static_cast<int64_t>(luaX) * m_screenWidth / kFactoryLuaDesignWidth);
    luaY = static_cast<int32_t>(static_cast<int64_t>(luaY) * m_screenHeight / kFactoryLuaDesignHeight);
    if (UIWindow* open = GetWindow(id)) return open;
    switch (id) {
        case 156: case 159: case 181: case 182: break;
        default: return nullptr;  // no class of its own: only an open one is returned
    }
    auto factory = Factories().find(id);
    if (factory == Factories().end() || !factory->second) return nullptr;
    std::unique_ptr<UIWindow> made = factory->second();
    if (!made) return nullptr;
    UIWindow* window = made.get();
    if (id == 181) m_storeSearchFlag = 1;
    int32_t x = 0, y = 0;
    if (const WindowRect* saved = GetLastRect(id)) {
        x = saved->x, y = saved->y;
    } else {
        x = data->GetOptionValue("", luaX);
        y = data->GetOptionValue("", luaY);
    }
    window->SetId(static_cast<uint32_t>(id));
    window->Create(w, h);
    if (x < 0 || x > m_screenWidth - w || y < 0 || y > m_screenHeight - h) x = luaX, y = luaY;
    window->Move(x, y);
    AddWindow(std::move(made));
    if (id == 159) SendLayoutRecord(159, window);
    return window;
}

void UIWindowMgr::RecordWindowOpen(int32_t id) {
    CReplayMgr* replay = InstanceCReplayMgr();
    if (!replay || replay->GetPlayState() != CReplayMgr::STATE_RECORDING || !replay->AreWindowActionOptionsOn())
        return;
    uint8_t record[kFactoryWindowOpenedRecordLength] = {};
    const uint16_t head[3] = {CReplayMgr::kUiActionPacket, kFactorySubCodeWindowOpened, kFactoryWindowOpenedRecordLength};
    for (int i = 0; i < 3; ++i) {
        record[i * 2] = static_cast<uint8_t>(head[i] & 0xFF);
        record[i * 2 + 1] = static_cast<uint8_t>(head[i] >> 8);
    }
    for (int i = 0; i < 4; ++i) record[6 + i] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
    replay->RecordPacket(sizeof record, record, CReplayMgr::STAMP_TIMED);
}

void UIWindowMgr::ClearWindowPointers() {
    UIWindow* macroDetector = GetWindow(285);
    m_byId.clear();
    if (macroDetector) m_byId[285] = macroDetector;
    m_keptWindows.clear();
    m_messageBoxes.clear();
    // The interface show/hide cycle starts afresh with the new windows.
    m_hiddenByToggle.clear();
    m_interfaceToggle = 0;
}

void UIWindowMgr::SortByLayer() {
    std::stable_sort(m_windows.begin(), m_windows.end(),
                     [this](const std::unique_ptr<UIWindow>& a, const std::unique_ptr<UIWindow>& b) {
                         return GetLayer(a.get()) < GetLayer(b.get());
                     });
}

int32_t UIWindowMgr::GetLayer(const UIWindow* window) const {
    auto it = m_layers.find(window);
    return it == m_layers.end() ? kDefaultLayer : it->second;
}

void UIWindowMgr::SetLayer(UIWindow* window, int32_t layer) {
    if (!window) return;
    if (layer == kDefaultLayer)
        m_layers.erase(window);
    else
        m_layers[window] = layer;
}

void UIWindowMgr::SetLastTopWindow(UIWindow* window) { m_activeWindow = window ? window->GetRootWindow() : nullptr; }
