#pragma once
// The title boards over actors: a chat room's title and a vending shop's
// title. Both take their text with window message 34 (text or record, font
// number); the shop title also learns its owner's id with message 28.
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UIChatRoomTitle : public UIWindow {
public:
    enum : int32_t { MSG_SET_TITLE = 34 };
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The title record as given (the chat room code reads it).
    intptr_t m_record = 0;
    int32_t m_fontNumber = 0;
};

class UIMerchantShopTitle : public UIWindow {
public:
    enum : int32_t { MSG_SET_OWNER = 28, MSG_SET_TITLE = 34 };
    // 0 the shop title, 1 the second shop title.
    explicit UIMerchantShopTitle(int32_t kind) : m_kind(kind) {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t m_kind = 0;
    std::string m_title;
    int32_t m_fontNumber = 0;
    int32_t m_ownerId = 0;
};
