// Embedded font files loaded through the font back end: an EOT around an
// installed face loads once, reports the second load, and nothing loads
// without a back end.
#include <gtest/gtest.h>

#include <string>

#include "platform/path.h"
#include "support/eot_writer.h"
#include "support/font_fixture.h"
#include "support/temp_dir.h"
#include "ui/embedfont.h"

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
    uintptr_t ref = 0;
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixKid_10.eot"), 1);
    EXPECT_NE(ref, 0u);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixKid_10.eot"), 2);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixDiary_10.eot"), -2);  // the back end cannot read it
    // Another file of the same face (plain here, obscured above) is told apart too.
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixFreshman_10.eot"), 2);
    EXPECT_EQ(ref, 0u);
    g_embedFont->SetLibrary(nullptr);
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixMagic_10.eot"), -2);
    CEmbedFont::Release();
    // Released, the face can be loaded again.
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    EXPECT_EQ(CEmbedFont::LoadFontFile(&ref, "RixFreshman_10.eot"), 1);
    CEmbedFont::Release();
    platform::ClearPathCache();
}
