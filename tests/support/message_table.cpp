/*
 * Writes a full table file into a temporary working folder and loads the global message table from
 * it, then reloads on destruction.
 */
#include "support/message_table.h"

#include "base/msgstringtable.h"
#include "platform/path.h"
#include "support/temp_dir.h"

ScopedMessageTable::ScopedMessageTable(const std::map<int, std::string>& texts)
    : dir_(std::make_unique<TempDir>()), work_(std::make_unique<ScopedWorkingDir>(dir_->Path())) {
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) {
        auto it = texts.find(id);
        table += (it != texts.end() ? it->second : "M" + std::to_string(id)) + "#\r\n";
    }
    dir_->Write("data/msgStringTable.txt", table);
    platform::ClearPathCache();
    LoadMsgStringTable();
}

ScopedMessageTable::~ScopedMessageTable() {
    // The folder is left first, since the reload would otherwise find the test's table again.
    work_.reset();
    platform::ClearPathCache();
    LoadMsgStringTable();
}
