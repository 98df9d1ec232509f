#pragma once
// A fresh client data object with a script state of the test's own and a
// temporary data folder, for the start-up tables and their lookups.
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>

#include <memory>
#include <string>

#include "base/clientinfo.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/clientinfo_reset.h"
#include "support/data_script.h"
#include "support/temp_dir.h"

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        ResetClientInfoSettings();
        ASSERT_TRUE(CClientData::CreateInstance());
        data = InstanceCClientData();
    }
    void TearDown() override {
        CClientData::DestroyInstance();
        ResetClientInfoSettings();
        platform::ClearPathCache();
    }

    // Gives the client data a script state that has run `code`.
    void Scripts(const std::string& code) {
        ASSERT_EQ(testsupport::InstallDataScript(*data, code), "");
    }
    // A file under the data folder.
    void Data(const std::string& name, const std::string& bytes) {
        dir.Write("data/" + name, bytes);
        platform::ClearPathCache();
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    CClientData* data = nullptr;
};
