#pragma once
// A message table for a test: every id's text is "M<id>" unless given, read
// from a temporary working folder; the table is read again (empty) at the end.
#include <map>
#include <memory>
#include <string>

class TempDir;
class ScopedWorkingDir;

class ScopedMessageTable {
public:
    explicit ScopedMessageTable(const std::map<int, std::string>& texts = {});
    ~ScopedMessageTable();
    ScopedMessageTable(const ScopedMessageTable&) = delete;
    ScopedMessageTable& operator=(const ScopedMessageTable&) = delete;

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<ScopedWorkingDir> work_;
};
