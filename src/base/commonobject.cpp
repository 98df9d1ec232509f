#include "base/commonobject.h"

#include <cstring>
#include <string>

#include "base/file.h"
#include "base/languagemakers.h"
#include "platform/hostfile.h"

namespace {
constexpr size_t kInitialFields = 4096;

bool IsComment(const char* field) { return field[0] == '/' && field[1] == '/'; }

bool IsEmptyDiskFile(const std::string& name) {
    platform::HostFile file;
    return file.OpenRead(CFile::NormalizePath(name)) && file.Size() == 0;
}
}  // namespace

void CCommonObject::CutTextTable(char* buffer, size_t size, int mode, std::vector<char*>& fields) {
    char* fieldStart = buffer;
    for (size_t i = 0; i < size; ++i) {
        char* p = buffer + i;
        switch (*p) {
            case '\n': fieldStart = p + 1; break;
            case '\r':
                *p = '\0';
                if (mode != 0 && fieldStart[0] != '\0' && !IsComment(fieldStart)) fields.push_back(fieldStart);
                fieldStart = p + 1;
                break;
            case '#':
                if (IsComment(fieldStart)) break;
                *p = '\0';
                fields.push_back(fieldStart);
                if (mode == 2) fields.push_back(nullptr);
                fieldStart = p + 1;
                break;
            default: break;
        }
    }
}

bool CCommonObject::LoadTextTable(std::vector<char*>& fields, const char* fileName, int mode) {
    fields.clear();
    if (fields.capacity() < kInitialFields) fields.reserve(kInitialFields);
    if (!fileName) return false;
    const std::string name = LanguageLocalizedPath(fileName);
    CFile file;
    // The file layer reads an empty file as none; here it is a table without
    // fields. Only a plain file of size 0 counts so: one that is there but
    // cannot be read (a folder, a damaged archive entry) is a failed load.
    const bool opened = file.Open(name, 0, true, false);
    if (!opened && !IsEmptyDiskFile(name)) return false;
    const size_t size = opened ? file.GetSize() : 0;
    auto buffer = std::make_unique<char[]>(size + 1);
    if (size) std::memcpy(buffer.get(), file.GetBuffer(), size);
    buffer[size] = '\0';
    file.Close();
    CutTextTable(buffer.get(), size, mode, fields);
    m_buffers.push_back(std::move(buffer));
    return true;
}

void CCommonObject::FreeTextBuffers() { m_buffers.clear(); }
