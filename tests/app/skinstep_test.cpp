// Start-up's skin step lists the skins of the working folder, and the
// program's links hand the active one to the path resolver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/client.h"
#include "app/programlinks.h"
#include "app/shellglobals.h"
#include "support/scoped_current_dir.h"
#include "support/temp_dir.h"
#include "ui/skinmgr.h"

TEST(SkinStep, StartUpScansTheSkinsOfTheWorkingFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "skin" / "blue");
    const std::string folder = dir.Path().string();
    ASSERT_LT(folder.size(), sizeof CurrentDir);
    testsupport::ScopedCurrentDir workingFolder(folder);

    ScanSkins();
    CSkinMgr* skins = InstanceCSkinMgr();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->GetSkinCount(), 1);
    EXPECT_EQ(skins->GetCurrentIndex(), -1);  // the basic skin until one is chosen

    CProgramScriptLinks links;
    std::string path;
    EXPECT_FALSE(links.GetActiveSkinPath(path));
    EXPECT_FALSE(links.IsGameModeRunning());  // no mode manager here
    skins->SetSkinIndex(0);
    ASSERT_TRUE(links.GetActiveSkinPath(path));
    EXPECT_EQ(path, "..\\..\\skin\\blue\\");

    CSkinMgr::DestroyInstance();
}
