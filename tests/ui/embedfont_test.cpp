// Embedded font files loaded through the font back end: an EOT around an
// installed face loads once and reports every later load of that face, the
// back end's statuses come back as the load's answers, the reference string
// goes with every load, and nothing loads without a back end.
#include <gtest/gtest.h>

#include <string>

#include "platform/font.h"
#include "platform/path.h"
#include "support/eot_writer.h"
#include "support/font_fixture.h"
#include "support/temp_dir.h"
#include "ui/embedfont.h"

namespace {

// A back end that answers a chosen status and keeps what it was handed.
struct StatusLibrary {
    static inline int32_t status = 0;
    static inline std::string reference;
    static inline size_t bytes = 0;
    static int32_t Load(std::span<const uint8_t> file, const char* ref, void** font) {
        reference = ref ? ref : "<null>";
        bytes = file.size();
        static int handle = 0;
        *font = status == 0 ? &handle : nullptr;
        return status;
    }
};

}  // namespace

TEST(EmbedFont, AnEotAroundAnInstalledFaceLoadsOnceAndNeedsABackEnd) {
    const std::string file = InstalledFontFile("DejaVu Sans");
    if (file.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    TempDir dir;
    ScopedWorkingDir work{dir.Path()};
    const std::string eot = MakeEot(ReadWholeFile(file), 0x10000000, "DejaVu Sans");
    dir.Write("System/Font/RixKid_10.eot", eot);
    dir.Write("System/Font/RixMagic_10.eot", eot);
    dir.Write("System/Font/RixFreshman_10.eot", MakeEot(ReadWholeFile(file), 0, "DejaVu Sans"));
    dir.Write("System/Font/RixDiary_10.eot", MakeEot("no font inside"));
    platform::ClearPathCache();
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    uintptr_t loaded = 0, ref = 0;
    EXPECT_EQ(CEmbedFont::LoadFontFile(&loaded, "RixKid_10.eot"), 1);
    EXPECT_NE(loaded, 0u);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixKid_10.eot"), 2);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixDiary_10.eot"), -4);  // the back end cannot read its font
    // Another file of the same face (plain here, obscured above) is told apart too.
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixFreshman_10.eot"), 2);
    EXPECT_EQ(ref, 0u);
    g_embedFont->SetLibrary(nullptr);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixMagic_10.eot"), -2);
    CEmbedFont::Release();
    // The loaded fonts outlive the instance: the face is there still.
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixFreshman_10.eot"), 2);
    CEmbedFont::Release();
    // The face leaves with this test, not with the instance.
    EXPECT_TRUE(platform::RemoveFontMemResourceEx(reinterpret_cast<platform::HANDLE>(loaded)));
    platform::ClearPathCache();
}

TEST(EmbedFont, TheBackEndsStatusesAreTheLoadsAnswersAndItGetsTheWholeReference) {
    TempDir dir;
    ScopedWorkingDir work{dir.Path()};
    dir.Write("System/Font/RixJJangu_10.eot", "font bytes");
    platform::ClearPathCache();
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    g_embedFont->SetLibrary(StatusLibrary::Load);
    const std::string reference(255, 'r');
    CEmbedFont::SetReferenceString(reference.c_str());
    const struct {
        int32_t status;
        int answer;
    } cases[] = {{0, 1},    {270, 2},  {271, 2},  {256, -5}, {258, -4}, {282, -3},
                 {284, -3}, {-1, -2},  {-300, -2}, {1, -1},  {259, -1}, {272, -1}};
    for (const auto& c : cases) {
        StatusLibrary::status = c.status;
        StatusLibrary::reference.clear();
        uintptr_t ref = 7;
        EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixJJangu_10.eot"), c.answer) << c.status;
        EXPECT_EQ(ref != 0, c.status == 0) << c.status;
        EXPECT_EQ(StatusLibrary::reference, reference) << c.status;
        EXPECT_EQ(StatusLibrary::bytes, 10u);
    }
    CEmbedFont::Release();
    platform::ClearPathCache();
}
