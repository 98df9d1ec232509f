#pragma once
// The windows the client data object tells about changes to what they show,
// by window id, and the ways of telling them. A window that is not open is
// not told (nothing is made for it).
#include <cstdint>
#include <string>

enum ClientDataWindowId : int32_t {
    CDWND_BASIC_INFO = 0,
    CDWND_ITEM = 8,
    CDWND_EQUIP = 10,
    CDWND_EXCHANGE = 31,
    CDWND_STORAGE = 33,
    CDWND_MESSENGER_GROUP = 34,
    CDWND_SHORTCUT = 36,
    CDWND_SKILL_LIST = 37,
    CDWND_CART = 40,
    CDWND_SHOP_MAKE = 41,       // vending set-up, first instance
    CDWND_MIRROR = 42,          // the vending windows: selector other than 1 and 2
    CDWND_ITEM_PARAM_CHANGE = 50,
    CDWND_HOMUN_INFO = 113,
    CDWND_HOMUN_SKILLS = 114,
    CDWND_MERC_INFO = 125,
    CDWND_MERC_SKILLS = 126,
    CDWND_QUICK_SLOT = 159,
    CDWND_SHOP_MAKE_2 = 174,    // buying-store set-up, second instance
    CDWND_MIRROR_1 = 175,
    CDWND_MIRROR_2 = 179,
    CDWND_MAIL_COMPOSE = 264,
    CDWND_BARTER_MARKET = 334,
};

// Window messages the client data object sends.
enum : int32_t { CDMSG_RELOAD = 23, CDMSG_REDRAW = 60, CDMSG_SKILL_TREE_CHANGED = 161 };

// Message 23 (reload the list) to the window when it is open, with the value
// as first parameter; true when it was open.
bool RefreshClientWindow(int32_t id, intptr_t value = 0);
// Message 60 (redraw) to the window when it is open.
bool RedrawClientWindow(int32_t id);
// The window's invalidate, then everything shown inside it.
bool InvalidateClientWindow(int32_t id);
// The vending window of a selector: 1 and 2 the two named ones, any other the default.
int32_t MirrorWindowFor(int32_t selector);
// A chat line through the window manager (message 1: text, colour, kind).
void ShowClientChatLine(const std::string& text, uint32_t colour, int32_t kind);
