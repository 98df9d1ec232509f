// Show state of window kinds and the per-character values in the registry:
// the shortcut bar's texts and levels, and the chosen skill levels.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "platform/registry.h"
#include "support/data_script.h"
#include "support/temp_dir.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

// Checks how UIWindowMgr applies a window's show state and how it moves per-character values
// between the client data and the registry. The fixture backs the registry with a file in a
// temporary directory; Stored and Store reach its raw values without going through the manager, so
// saving and loading can be tested apart. Value names include the character slot, so
// m_characterSlot has to be set before a save or load. The registry key, service type and manager
// instance are globals, saved in SetUp and put back in TearDown.
constexpr const char* kShowBaseKey = "Software\\Halvern Soft\\Tervalon";

class ShowWindow : public UIWindow {};

class ShowAndSaved : public ::testing::Test {
protected:
    void SetUp() override {
        previousKey_ = g_registryKey;
        g_registryKey = kShowBaseKey;
        previousService_ = g_serviceType;
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        created_ = CClientData::CreateInstance();
        for (int32_t id : {1, 36, 159}) UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<ShowWindow>(); });
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : {1, 36, 159}) UIWindowMgr::RegisterWindow(id, nullptr);
        // The client data may outlive the test, so it is detached from the script bridge even when
        // it is not destroyed.
        InstanceCClientData()->SetLuaBridge(nullptr);
        if (created_) CClientData::DestroyInstance();
        g_registryKey = previousKey_;
        g_serviceType = previousService_;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on without the script.
    void UseScript(const char* script) {
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), script), "");
    }
    // A value as stored: its type and bytes (empty when missing).
    std::vector<uint8_t> Stored(const std::string& key, const std::string& name, uint32_t* type) {
        platform::HKEY handle = 0;
        if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, key, 0, platform::KEY_QUERY_VALUE, &handle) !=
            platform::ERROR_SUCCESS)
            return {};
        uint32_t size = 0;
        std::vector<uint8_t> bytes;
        // Asked twice: with no buffer to learn the size, then with one of that size. A missing
        // value leaves the vector empty, which differs from a stored zero of four bytes.
        if (platform::RegQueryValueExA(handle, name, type, nullptr, &size) == platform::ERROR_SUCCESS) {
            bytes.resize(size);
            platform::RegQueryValueExA(handle, name, type, bytes.data(), &size);
        }
        platform::RegCloseKey(handle);
        return bytes;
    }
    void Store(const std::string& key, const std::string& name, uint32_t type, const void* data, uint32_t size) {
        platform::HKEY handle = 0;
        ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key, &handle), platform::ERROR_SUCCESS);
        platform::RegSetValueExA(handle, name, type, data, size);
        platform::RegCloseKey(handle);
    }

    TempDir dir_;
    // Must be declared after dir_, whose path it uses. Members are destroyed in reverse order, so
    // the registry file is let go before its directory is removed.
    platform::ScopedRegistryFile registry_{dir_.Path() / "registry.json"};
    const char* previousKey_ = nullptr;
    int32_t previousService_ = 0;
    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    bool created_ = false;
};

TEST_F(ShowAndSaved, ShortcutBarHidesTheQuickSlotsAndTheChatStartsAtTheBottom) {
    UseScript("function GetWindowInfo(id) return 77, 34, 0, 0 end");
    // Showing window 36 also makes window 159, which the test never asks for itself; hiding 36
    // later hides both.
    ASSERT_TRUE(windows_.SetWindowShow(36, 1));
    UIWindow* bar = windows_.GetWindow(36);
    UIWindow* quick = windows_.GetWindow(159);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(windows_.SetWindowShow(36, 0));
    EXPECT_EQ(bar->GetShow(), 0);
    EXPECT_EQ(quick->GetShow(), 0);
    // The change reaches the layout record as well as the live window.
    EXPECT_EQ(*windows_.GetLayouts().ByStem("SHORTCUTWNDINFO")->Field("SHOW"), 0);
    EXPECT_FALSE(windows_.SetWindowShow(8, 1));  // no show state of its own

    // Set before the screen size, because the chat's place is worked out from both: 600 - 150 =
    // 450.
    windows_.GetLayouts().options.chatHeight = 150;
    windows_.SetScreenSize(800, 600);
    EXPECT_EQ(windows_.GetLayouts().options.chatX, 0);
    EXPECT_EQ(windows_.GetLayouts().options.chatY, 450);
    // Hiding the chat still makes its window, hidden and already at the place held in the options.
    EXPECT_TRUE(windows_.SetWindowShow(1, 0));
    EXPECT_EQ(windows_.GetLayouts().options.chatShow, 0);
    ASSERT_NE(windows_.GetWindow(1), nullptr);
    EXPECT_EQ(windows_.GetWindow(1)->GetY(), 450);
    EXPECT_EQ(windows_.GetWindow(1)->GetShow(), 0);
}

TEST_F(ShowAndSaved, DockingFlagsAreStoredAsDwords) {
    // One flag is 1 and the other 0, to show that a cleared flag is written out as four zero bytes
    // and not left out.
    windows_.GetLayouts().options.chatStickOn = 1;
    windows_.GetLayouts().options.firstSubChatOn = 0;
    windows_.SaveWindowInfo();
    uint32_t type = 0;
    const std::string key = std::string(kShowBaseKey) + "\\UIRectInfo";
    EXPECT_EQ(Stored(key, "CHATWNDSTICKON", &type), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(type, platform::REG_DWORD);
    EXPECT_EQ(Stored(key, "ONSTSUBCHAT", &type), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(ShowAndSaved, ShortcutTextsAndLevelsComeBackForTheSameCharacterOnly) {
    CClientData& data = *InstanceCClientData();
    data.m_serverName = "\xc6\xe7\xb8\xf0\xb8\xa3 2";  // a test server: 펠모르 2
    g_serviceType = 1;
    windows_.m_characterSlot = 10;  // the played character's slot
    // The index goes into the value name, followed by a 1 and the character slot: index 0 is
    // SITEM01_10 and index 13 is SITEM131_10.
    data.SetNamedSlot("Red Herb", 0);
    data.SetNamedSlot("#Heal", 5, 3);
    data.m_namedSlotPage = 1;
    data.SetNamedSlot(std::string(40, 'x'), 12);  // longer than a value holds
    data.m_namedSlotPage = 0;
    windows_.SaveShortcutItems();

    // The key ends in the server name without its trailing " 2".
    const std::string key = std::string(kShowBaseKey) + "\\ShortcutItem\\\xc6\xe7\xb8\xf0\xb8\xa3";
    uint32_t type = 0;
    const std::vector<uint8_t> herb = Stored(key, "SITEM01_10", &type);
    // Texts are written at a fixed 32 bytes whatever their length, the last one zero, so at most
    // 31 characters survive a save: the 40 x's come back as 31.
    ASSERT_EQ(herb.size(), 32u);
    EXPECT_EQ(type, platform::REG_SZ);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(herb.data())), "Red Herb");
    EXPECT_EQ(herb[31], 0);
    EXPECT_EQ(Stored(key, "S_SKILL_USE_LEVEL31_10", &type), (std::vector<uint8_t>{5, 0, 0, 0}));

    // Texts and keys are wiped separately, so what is found after the load can only come from the
    // registry. The text put in slot 12 must be overwritten too.
    data.ResetNamedSlots();
    data.ClearNamedSlotKeys();
    data.SetNamedSlot("nothing", 12);
    // A stored text of 40 bytes reads as its first 32.
    const std::string forty(40, 'y');
    Store(key, "SITEM131_10", platform::REG_SZ, forty.c_str(), 40);
    windows_.LoadShortcutItems();
    EXPECT_STREQ(data.GetNamedSlotText(0), "Red Herb");
    EXPECT_STREQ(data.GetNamedSlotText(3), "#Heal");
    EXPECT_EQ(data.GetNamedSlotKey(3), 5);
    EXPECT_EQ(std::string(data.GetNamedSlotText(13)), std::string(32, 'y'));
    EXPECT_EQ(std::string(data.GetNamedSlotText(12)).size(), 31u);
    EXPECT_EQ(data.m_namedSlotPage, 0);

    // Another character of the account reads its own (missing) values.
    windows_.SetCharacterSlot(1);
    EXPECT_STREQ(data.GetNamedSlotText(0), "nothing");
    EXPECT_EQ(data.GetNamedSlotKey(3), 0);
}

TEST_F(ShowAndSaved, SkillLevelsCountOnlyForSkillsWhoseLevelThePlayerPicks) {
    CClientData& data = *InstanceCClientData();
    windows_.m_characterSlot = 2;
    // The script supplies the skill's name for the value name and says whose level is picked, here
    // skill 28 only.
    UseScript(R"(
        function GetSkillIdName(id) return "SK_" .. id end
        function IsLevelUseSkill(id) return id == 28 end)");
    const std::string key = std::string(kShowBaseKey) + "\\SkillUseLevelInfo";
    const uint32_t five = 5, three = 3;
    // The name is the skill's name followed by the character slot: SK_28 and 2. Both skills have a
    // stored level, so only the script's answer can explain the different results.
    Store(key, "SK_282", platform::REG_DWORD, &five, 4);
    Store(key, "SK_292", platform::REG_DWORD, &three, 4);
    windows_.LoadSkillUseLevels();
    EXPECT_EQ(data.m_skillBundle.GetSkillUseLevel(28), 5);
    EXPECT_EQ(data.m_skillBundle.GetSkillUseLevel(29), 0);  // stored, yet not picked by the player
}

}  // namespace
