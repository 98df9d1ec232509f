#pragma once
// The item packet tests' bench: the handler bench with builders of the
// server's item records and lists, and the requests the listener read.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "network/connection.h"
#include "support/handlerbench.h"
#include "support/loginservers.h"
#include "ui/windows/itemwindowsupport.h"

namespace itemtest {

using testsupport::Bytes;

struct Option {
    uint16_t id = 0;
    int16_t value = 0;
    uint8_t param = 0;
};

// A Normal-34 record (flags: bit 0 identified, bit 1 favourite).
inline Bytes Normal34(int16_t index, uint32_t itemId, uint8_t type, int16_t count, uint32_t worn = 0,
                      uint8_t flags = 1) {
    ByteWriter w;
    w.I16(index).U32(itemId).U8(type).I16(count).U32(worn).U32(0).U32(0).U32(0).U32(0).U32(0).U8(flags);
    return w.Take();
}

// An Equip-41 record (flags: bit 0 identified, bit 1 damaged, bit 2 favourite).
inline Bytes Equip41(int16_t index, uint32_t itemId, uint8_t type, uint32_t wear, uint32_t worn, uint8_t refine = 0,
                     uint8_t flags = 1, uint32_t card1 = 0) {
    ByteWriter w;
    w.I16(index).U32(itemId).U8(type).U32(wear).U32(worn).U8(refine).U32(card1).U32(0).U32(0).U32(0);
    w.U32(0).U16(0).U16(0).U8(flags);
    return w.Take();
}

// An Equip-67 record: Equip-41's fields, the unread option count and five options.
inline Bytes Equip67(int16_t index, uint32_t itemId, uint8_t type, uint32_t wear, uint32_t worn,
                     std::initializer_list<Option> options, uint8_t flags = 1) {
    ByteWriter w;
    w.I16(index).U32(itemId).U8(type).U32(wear).U32(worn).U8(0).U32(0).U32(0).U32(0).U32(0);
    w.U32(0).U16(0).U16(0).U8(static_cast<uint8_t>(options.size()));
    size_t n = 0;
    for (const Option& o : options) {
        w.U16(o.id).I16(o.value).U8(o.param);
        ++n;
    }
    for (; n < 5; ++n) w.Zeros(5);
    w.U8(flags);
    return w.Take();
}

// A list packet: the id, the length and the records after an optional head.
inline Bytes List(uint16_t id, std::initializer_list<Bytes> records, const Bytes& head = {}) {
    Bytes body = head;
    for (const Bytes& r : records) body.insert(body.end(), r.begin(), r.end());
    return testsupport::VarPacket(id, body);
}

// A 63-byte record of another player's shop (or a shop on a chosen cell).
inline Bytes Vending63(uint32_t price, int16_t count, int16_t index, uint32_t itemId, uint8_t type = 4) {
    ByteWriter w;
    w.U32(price).I16(count).I16(index).U8(type).U32(itemId).U8(1).U8(0).U8(0).Zeros(16).Zeros(25).U32(0).U16(0);
    return w.Take();
}
// A 57-byte record of the own vending shop.
inline Bytes Own57(uint32_t price, uint16_t index, uint16_t count, uint32_t itemId) {
    ByteWriter w;
    w.U32(price).U16(index).U16(count).U8(0).U32(itemId).U8(1).U8(0).U8(0).Zeros(16).Zeros(25);
    return w.Take();
}

// 0x00A0: an item gained (the oldest form).
inline Bytes Gained(uint16_t index, uint16_t count, uint32_t itemId, uint8_t type, uint8_t result,
                    uint16_t wear = 0) {
    ByteWriter w;
    w.U16(0x00A0).U16(index).U16(count).U32(itemId).U8(1).U8(0).U8(0).Zeros(16).U16(wear).U8(type).U8(result);
    return w.Take();
}

class ItemBench : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterItemWindows();
        // The last item action lies behind the 2000 ms wait.
        clock_.Advance(3000);
    }
    const ITEM_RECORD* Inventory(int32_t index) const {
        for (const ITEM_RECORD& item : data_->m_inventory)
            if (item.index == index) return &item;
        return nullptr;
    }
};

}  // namespace itemtest
