#pragma once
// The monster information window (window 77): what the server tells about a
// monster the player examined with the skill made for it: its picture, name,
// level, HP, defences, size, race, element and the nine elemental
// resistances. The packet handler makes it and hands it the packet; OK or
// Enter closes it.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "ui/windows/uiframewnd.h"

class UIMonsterInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 77;
    static constexpr int32_t kOkId = 168;
    // The packet's image: wparam the bytes, lparam their count.
    static constexpr int32_t kMsgMonsterRecord = 79;
    static constexpr size_t kRecordBytes = 29;
    // The name is shortened to this width; a wider one shows whole in a balloon.
    static constexpr int32_t kNameWidth = 100;

    struct Record {
        uint16_t monsterClass = 0, level = 0, size = 0;
        uint32_t hp = 0;
        uint16_t defence = 0, race = 0, magicDefence = 0, element = 0;
        std::array<uint8_t, 9> resistances{};
    };

    UIMonsterInfoWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    const Record& GetRecord() const { return m_record; }
    // The message string of the element's name (-1 for none): the element's
    // number is the value's remainder by 20, the level the rest.
    static int32_t ElementLabel(uint16_t element);
    // The examined monster's name without a '#' and what follows it.
    std::string GetMonsterName() const;

private:
    void TakeRecord(std::span<const uint8_t> packet);

    Record m_record;
    int32_t m_actorId = 0;
};

void RegisterMonsterInfoWindow();
