/*
 * Wraps font bytes in an Embedded OpenType container. The header is built field by field in
 * little-endian order, the font data follows it, and the total size, known only at the end, is
 * patched into the first four bytes. Fields have no tags, so their order and widths must stay as
 * they are.
 */
#include "support/eot_writer.h"

namespace {
void Put32(std::string& s, uint32_t v) {
    // Lowest byte first: 0x00020001 is stored as 01 00 02 00.
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// A name field: padding, byte size, UTF-16LE text.
void PutName(std::string& s, const std::string& ascii) {
    Put16(s, 0);
    // The size counts bytes, not characters: "Regular" has 7 letters and gives 14.
    Put16(s, static_cast<uint32_t>(ascii.size() * 2));
    for (char c : ascii) Put16(s, static_cast<unsigned char>(c));
}
}  // namespace

std::string MakeEot(const std::string& font, uint32_t flags, const std::string& family) {
    std::string header;
    Put32(header, 0);  // total size, set below
    Put32(header, static_cast<uint32_t>(font.size()));
    Put32(header, 0x00020001);
    Put32(header, flags);
    header.append(10, '\0');  // PANOSE
    header.push_back(1);      // charset
    header.push_back(0);      // italic
    Put32(header, 400);       // weight
    Put16(header, 0);         // embedding permissions
    Put16(header, 0x504C);    // magic
    for (int i = 0; i < 6; ++i) Put32(header, 0);  // unicode and code page ranges
    Put32(header, 0);                              // checksum adjustment
    for (int i = 0; i < 4; ++i) Put32(header, 0);  // reserved
    PutName(header, family);
    PutName(header, "Regular");
    PutName(header, "Version 1");
    PutName(header, family + " Regular");
    // An empty name still takes four bytes, the padding and a zero size.
    PutName(header, "");  // root string
    std::string data = font;
    if (flags & 0x10000000) {
        // XOR with one fixed byte keeps the length, so the font size already written in the header
        // still holds.
        for (char& c : data) c = static_cast<char>(c ^ 0x50);
    }
    std::string eot = header + data;
    const uint32_t total = static_cast<uint32_t>(eot.size());
    for (int i = 0; i < 4; ++i) eot[static_cast<size_t>(i)] = static_cast<char>((total >> (8 * i)) & 0xFF);
    return eot;
}
