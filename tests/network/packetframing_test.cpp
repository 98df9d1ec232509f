// Framing received bytes into packets and sizing requests; no socket needed:
// the bytes are put into the receive queue directly.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "base/bytewriter.h"
#include "network/connection.h"

namespace {

using Bytes = std::vector<uint8_t>;

// `length` counts the two id bytes and must be at least 2, since the subtraction is unsigned. 55
// gives the id and 53 fill bytes.
Bytes Fixed(uint16_t id, size_t length, uint8_t fill = 0xAB) {
    ByteWriter w;
    w.U16(id);
    w.Bytes(Bytes(length - 2, fill).data(), length - 2);
    return w.Take();
}

// The length field counts the whole packet with its 4 header bytes: 60 gives 56 fill bytes. Below
// 4 only the header is written, with the field as given.
Bytes Variable(uint16_t id, uint16_t length, uint8_t fill = 0xCD) {
    ByteWriter w;
    w.U16(id).U16(length);
    if (length > 4) w.Bytes(Bytes(length - 4u, fill).data(), length - 4u);
    return w.Take();
}

class Framing : public ::testing::Test {
protected:
    void Add(const Bytes& b) {
        // Appends behind what is pending: inject the whole pending stream anew.
        std::vector<uint8_t> all(static_cast<size_t>(connection.RecvQueueSize()));
        connection.Recv(all.data(), static_cast<int>(all.size()), true);
        // Old bytes go before the new ones, so a packet split over two calls joins up in stream
        // order.
        all.insert(all.end(), b.begin(), b.end());
        connection.InjectRecv(static_cast<int>(all.size()), all.data());
    }
    // Gives the next whole packet, or nullopt when none is complete. The copy is cut to the
    // reported length because the buffer is larger than the packet and is reused between calls.
    std::optional<Bytes> Take() {
        uint16_t length = 0;
        if (!connection.RecvPacket(buffer, &length)) return std::nullopt;
        return Bytes(buffer.begin(), buffer.begin() + length);
    }

    CTevConnection connection;
    std::array<uint8_t, kPacketBufferSize> buffer{};
};

TEST_F(Framing, WholeAndPartialPacketsOfEachKind) {
    const struct {
        const char* kind;
        Bytes packet;
    } cases[] = {
        {"fixed 0x0064", Fixed(0x0064, 55)},
        {"fixed 0x0B1C", Fixed(0x0B1C, 2)},
        {"variable 0x0069", Variable(0x0069, 60)},
        {"unknown id", Variable(0x7777, 10)},
        {"0x02BF is not fixed when received", Variable(0x02BF, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        connection.ResetQueues();
        // Every proper prefix is held back untouched.
        for (size_t n = 1; n < c.packet.size(); ++n) {
            // Each round starts empty so that exactly n bytes are queued. The last round leaves
            // all but one byte pending, which the single byte added after the loop completes.
            connection.ResetQueues();
            Add(Bytes(c.packet.begin(), c.packet.begin() + static_cast<long>(n)));
            EXPECT_FALSE(Take().has_value()) << n;
            EXPECT_EQ(connection.RecvQueueSize(), static_cast<int>(n));
        }
        // Completed, it comes out whole, and the following bytes stay.
        Add(Bytes(c.packet.begin() + static_cast<long>(c.packet.size() - 1), c.packet.end()));
        Add({0x11, 0x22, 0x33, 0x44, 0x55});
        EXPECT_EQ(Take(), c.packet);
        EXPECT_EQ(connection.RecvQueueSize(), 5);
    }
}

TEST_F(Framing, PacketsComeOutInOrderWithoutLengthOut) {
    Add(Fixed(0x0064, 55, 1));
    Add(Variable(0x0069, 47, 2));
    Add(Fixed(0x007D, 2));
    EXPECT_TRUE(connection.RecvPacket(buffer));
    EXPECT_EQ(GetPacketId(buffer.data()), 0x0064);
    EXPECT_EQ(Take(), Variable(0x0069, 47, 2));
    EXPECT_EQ(Take(), Fixed(0x007D, 2));
    EXPECT_FALSE(Take().has_value());
}

TEST_F(Framing, LengthFieldBelowHeaderSizeBreaksTheStream) {
    for (uint16_t bad : {0, 1, 3}) {
        connection.ResetQueues();
        Add(Variable(0x0069, 47));
        Add(Variable(0x7777, 4));
        // Low byte first: id 0x0069, then the bad length, then two bytes of content.
        Bytes broken = {0x69, 0x00, static_cast<uint8_t>(bad), 0x00, 0xEE, 0xEE};
        Add(broken);
        // The two good packets ahead of the broken one still come out; only the third call meets
        // the bad length.
        EXPECT_TRUE(Take().has_value());
        EXPECT_EQ(Take(), Variable(0x7777, 4));  // the smallest legal length
        EXPECT_FALSE(Take().has_value());
        EXPECT_EQ(connection.RecvQueueSize(), 0);  // dropped, never framed again
        EXPECT_FALSE(connection.Poll());          // the loss is reported once
        EXPECT_TRUE(connection.Poll());
    }
}

TEST(PacketSize, SizesOfRequests) {
    // 703 is 0x02BF: as a request it has a size of 12, though a received packet with that id is
    // framed by its length field. An id without a size of its own, such as 0x7777, gives 4.
    EXPECT_EQ(CTevConnection::GetPacketSize(703), 12);
    EXPECT_EQ(CTevConnection::GetPacketSize(704), 4);
    EXPECT_EQ(CTevConnection::GetPacketSize(0x0069), 47);
    EXPECT_EQ(CTevConnection::GetPacketSize(0x007D), 2);
    EXPECT_EQ(CTevConnection::GetPacketSize(0x0064), 55);
    EXPECT_EQ(CTevConnection::GetPacketSize(0x014F), 6);
    EXPECT_EQ(CTevConnection::GetPacketSize(0x7777), 4);
}

}  // namespace
