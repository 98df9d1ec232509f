/*
 * Wraps font bytes in an embedded-font container with MakeEot and checks what the reader makes of
 * it. The first test calls ReadEmbeddedFont alone and damages the container one way at a time. The
 * second goes through AddEmbeddedFontResource into the font layer, where a loaded face outlasts
 * the call, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/eotfont.h"
#include "platform/font.h"
#include "support/eot_writer.h"
#include "support/font_fixture.h"

using namespace platform;

namespace {
// The span only points into the string, so a temporary from MakeEot serves just until the end of
// the full expression that reads it.
std::span<const uint8_t> EotBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
}  // namespace

TEST(EmbeddedFonts, HeaderChecksAndObscuredData) {
    const std::string font = "font bytes here";
    std::vector<uint8_t> out;
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(MakeEot(font)), out), EotResult::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), font);
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(MakeEot(font, 0x10000000)), out), EotResult::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), font);
    // Compressed data that does not expand gives no font.
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(MakeEot(font, 0x4)), out), EotResult::Unexpandable);
    // The successful read before left the font in out, so an empty vector shows that a failure
    // clears it.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(MakeEot(std::string(4096, '\x03'), 0x10000004)), out), EotResult::Unexpandable);
    EXPECT_TRUE(out.empty());

    std::string eot = MakeEot(font);
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(eot.substr(0, eot.size() - 1)), out), EotResult::Truncated);
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(eot.substr(0, 20)), out), EotResult::Truncated);
    std::string badMagic = eot;
    badMagic[34] = 'x';
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(badMagic), out), EotResult::BadMagic);
    std::string hugeData = eot;
    // Byte 7 is the top byte of the little-endian size at offset 4, so the size becomes at least
    // 0x7F000000.
    hugeData[7] = '\x7F';  // font data size past the structure
    EXPECT_EQ(ReadEmbeddedFont(EotBytes(hugeData), out), EotResult::BadSizes);
}

TEST(EmbeddedFonts, AnEotAroundAnInstalledFontLoads) {
    const std::string file = InstalledFontFile("DejaVu Sans");
    if (file.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    const std::string eot = MakeEot(ReadWholeFile(file), 0x10000000, "DejaVu Sans");
    uint32_t count = 0;
    EotResult why = EotResult::BadMagic;
    void* handle = AddEmbeddedFontResource(EotBytes(eot), &count, &why);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(why, EotResult::Ok);
    EXPECT_EQ(count, 1u);
    // The same face again, from a file of another form: nothing is added.
    EXPECT_EQ(AddEmbeddedFontResource(EotBytes(MakeEot(ReadWholeFile(file), 0, "DejaVu Sans")), &count, &why), nullptr);
    EXPECT_EQ(why, EotResult::FaceLoaded);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(RemoveFontMemResourceEx(handle));
    EXPECT_EQ(AddEmbeddedFontResource(EotBytes(MakeEot(ReadWholeFile(file), 0x4)), &count, &why), nullptr);
    EXPECT_EQ(why, EotResult::Unexpandable);
}
