#include "clientdata/mapinfotable.h"

#include <string>

#include "3dlib/mappropertymgr.h"
#include "base/clientinfo.h"
#include "base/errormsg.h"
#include "base/file.h"
#include "clientdata/clientdata.h"

namespace {

constexpr int32_t kMapTypeRows = 30;
constexpr int32_t kPropertyColumns = 27;
// The client collects a value into 16 bytes: a longer value keeps its first 15.
constexpr size_t kMapTableValueLimit = 15;

// A line feed on its own (files saved with bare line ends) separates values too:
// taken into a value, it would join the last number of a line to the first of
// the next, lose that one and shift every later cell of the matrix.
bool IsMapTableBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

void ParseMapInfoTable(std::string_view text, CMapPropertyMgr& properties) {
    int32_t row = 0;
    int32_t column = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && row < kMapTypeRows) {
        const char c = text[i];
        if (c == '/') {
            if (i + 1 < n && text[i + 1] == '/') {
                const size_t end = text.find('\n', i + 2);
                i = end == std::string_view::npos ? n : end + 1;
            } else if (i + 1 < n && text[i + 1] == '*') {
                const size_t end = text.find("*/", i + 2);
                i = end == std::string_view::npos ? n : end + 2;
            } else {
                ++i;
            }
            continue;
        }
        if (IsMapTableBlank(c)) {
            ++i;
            continue;
        }
        if (c == '\r') {
            i += 2;
            continue;
        }
        std::string value;
        while (i < n && !IsMapTableBlank(text[i]) && text[i] != '\r') {
            if (value.size() < kMapTableValueLimit) value += text[i];
            ++i;
        }
        if (i < n && text[i] == '\r') i += 2;
        properties.SetProperty(row, column, DecimalTextToInt(value.c_str()));
        if (++column == kPropertyColumns) {
            ++row;
            column = 0;
        }
    }
}

bool LoadMapInfoTable() {
    CMapPropertyMgr* properties = InstanceCMapPropertyMgr();
    if (properties == nullptr) return true;
    CFile file;
    if (!file.Open(kMapInfoTableFile, CFile::MODE_READ)) {
        if (g_serviceType == 0)
            ErrorMsg("Load MapInfoTable Failed!");
        else
            properties->Clear();
        return true;
    }
    ParseMapInfoTable({reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize()}, *properties);
    file.Close();
    return true;
}
