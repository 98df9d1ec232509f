/*
 * Turns login, character and map-entry values into packets: each builder fills a ByteWriter with a
 * 16-bit id and then the fields in packet order, and Take hands over the bytes. Nothing is kept
 * between calls. Text goes into fixed-width fields, and a field passed through Terminated holds
 * one character less than its width. Password fields are made in stack buffers that are wiped
 * before the builder returns.
 */
#include "app/loginrequests.h"

#include <cstring>

#include "base/bytewriter.h"
#include "base/securewipe.h"
#include "network/loginfield.h"
#include "network/md5.h"

namespace {
// A text cut so that a terminator fits into a field of `n` bytes.
std::string_view Terminated(std::string_view s, size_t n) { return s.substr(0, n > 0 ? n - 1 : 0); }
}  // namespace

LoginPacket BuildLoginRequest(uint32_t version, std::string_view userId, const char (&password)[64],
                              int serviceType, uint8_t clientType) {
    uint8_t field[24];
    FillLoginPasswordField24(serviceType, reinterpret_cast<const uint8_t*>(password), field);
    ByteWriter w;
    w.U16(0x0064).U32(version).FixedString(Terminated(userId, 24), 24).Bytes(field, 24).U8(clientType);
    // The wipe has to follow Bytes; done earlier, it would put the cleared buffer into the packet.
    SecureWipe(field, sizeof field);
    return w.Take();
}

LoginPacket BuildTokenLoginRequest(uint32_t version, uint8_t clientType, std::string_view launcherId,
                                   std::string_view macText, std::string_view ipText, std::string_view token) {
    ByteWriter w;
    // The length counts the whole packet: 2 + 2 + 4 + 1 + 24 + 27 + 17 + 15 = 92 fixed bytes plus
    // the token, so a token of 100 bytes gives 192. A changed field width changes the 92 too, and
    // the sum has to fit 16 bits.
    w.U16(0x0825).U16(static_cast<uint16_t>(92 + token.size())).U32(version).U8(clientType);
    w.FixedString(Terminated(launcherId, 24), 24).Zeros(27);
    w.FixedString(macText, 17).FixedString(ipText, 15).Bytes(token);
    return w.Take();
}

LoginPacket BuildDigestLoginRequest(int serviceType, uint32_t version, std::string_view userId,
                                    const uint8_t digest[16], uint8_t clientType, uint8_t connectionByte) {
    // The id also picks the tail: the common part is 2 + 4 + 24 + 16 + 1 = 47 bytes, 0x01FA adds
    // one byte and 0x027C adds 13 zeros, for 48 and 60.
    const uint16_t id = serviceType == 5 ? 0x01FA : serviceType == 2 ? 0x027C : 0x01DD;
    ByteWriter w;
    w.U16(id).U32(version).FixedString(Terminated(userId, 24), 24).Bytes(digest, 16).U8(clientType);
    if (id == 0x01FA) w.U8(connectionByte);
    if (id == 0x027C) w.Zeros(13);
    return w.Take();
}

void LoginDigest(std::string_view salt, std::string_view password, bool passwordFirst, uint8_t digest[16]) {
    MD5Context context;
    MD5Init(&context);
    // Two updates hash the same as one over the joined text: salt "ab" and password "cd" give the
    // digest of "abcd", or of "cdab" with the password first.
    const std::string_view first = passwordFirst ? password : salt;
    const std::string_view second = passwordFirst ? salt : password;
    MD5Update(&context, first.data(), static_cast<int32_t>(first.size()));
    MD5Update(&context, second.data(), static_cast<int32_t>(second.size()));
    MD5Final(&context, digest);
    SecureWipe(&context, sizeof context);
}

LoginPacket BuildAltLoginRequest(std::string_view userId, std::string_view password, std::string_view code) {
    uint8_t field[32];
    FillLoginPasswordField32(password, field);
    ByteWriter w;
    w.U16(0x0ACF).Bytes("0011", 4).FixedString(Terminated(userId, 25), 25).Bytes(field, 32);
    w.FixedString(Terminated(code, 5), 5);
    SecureWipe(field, sizeof field);
    return w.Take();
}

LoginPacket BuildCharServerEnter(uint32_t aid, uint32_t loginId1, uint32_t loginId2, uint8_t sex) {
    ByteWriter w;
    w.U16(0x0065).U32(aid).U32(loginId1).U32(loginId2).U16(0).U8(sex);
    return w.Take();
}

LoginPacket BuildSelectChar(uint8_t slot) {
    ByteWriter w;
    w.U16(0x0066).U8(slot);
    return w.Take();
}

LoginPacket BuildMakeChar(std::string_view name, uint8_t slot, uint16_t hairColor, uint16_t hairStyle, uint16_t job,
                          uint8_t sex) {
    ByteWriter w;
    w.U16(0x0A39).FixedString(name, 24).U8(slot).U16(hairColor).U16(hairStyle);
    // The job is read as signed 16 bits before it is widened, so 0xFFFF goes out as -1 and not as
    // 65535.
    w.I32(static_cast<int16_t>(job)).U8(sex);
    return w.Take();
}

LoginPacket BuildDeleteChar(int serviceType, uint32_t charId, std::string_view code) {
    ByteWriter w;
    if (serviceType == 1 || serviceType == 10 || serviceType == 12) {
        w.U16(0x01FB).U32(charId).FixedString(Terminated(code, 50), 50);
    } else {
        // Korea sends a short code as empty; the server then refuses it.
        const bool blank = serviceType == 0 && code.size() < 6;
        // Service 0 sends "1234" as an empty field, other services send it as it is; "12345678"
        // goes out as "123456" for both.
        w.U16(0x0829).U32(charId).FixedString(blank ? std::string_view() : code.substr(0, 6), 6);
    }
    return w.Take();
}

LoginPacket BuildKeepAlive(uint32_t aid) {
    ByteWriter w;
    w.U16(0x0187).U32(aid);
    return w.Take();
}

LoginPacket BuildIdOnly(uint16_t id) {
    ByteWriter w;
    w.U16(id);
    return w.Take();
}

LoginPacket BuildCodeAnswer(int32_t requestId, std::string_view code) {
    ByteWriter w;
    // 14 is the whole packet: 2 + 2 + 4 + 6 bytes.
    w.U16(0x09A3).U16(14).I32(requestId).FixedString(code.substr(0, 6), 6);
    return w.Take();
}

LoginPacket BuildZoneChoice(uint8_t slot, int32_t zoneIndex) {
    ByteWriter w;
    // Only the low byte of the index travels: 258 goes out as 2.
    w.U16(0x0841).U8(slot).U8(static_cast<uint8_t>(zoneIndex & 0xFF));
    return w.Take();
}

LoginPacket BuildMapEnter(uint32_t aid, uint32_t charId, uint32_t loginId1, uint32_t clientTime, uint8_t sex) {
    ByteWriter w;
    w.U16(0x0436).U32(aid).U32(charId).U32(loginId1).U32(clientTime).U8(sex);
    return w.Take();
}
