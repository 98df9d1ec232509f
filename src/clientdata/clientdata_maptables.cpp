// The fog, view point and world-map position tables of the client data.
#include <string_view>

#include "3dlib/renderer.h"
#include "base/file.h"
#include "clientdata/clientdata.h"

namespace {

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const char* name, std::string& bytes) {
    CFile file;
    if (!file.Open(name, CFile::MODE_READ)) return false;
    bytes.assign(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
    return true;
}

bool LoadParamTable(std::vector<MapParamRecord>& table, const char* fileName, size_t valueCount) {
    table.clear();
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) return false;
    table = ParseMapParamTable(bytes, valueCount);
    return true;
}

}  // namespace

bool CClientData::LoadFogParameterTable() {
    return LoadParamTable(m_startupTables.fog, kFogParameterFile, kFogValueCount);
}

bool CClientData::LoadViewPointTable() {
    return LoadParamTable(m_startupTables.viewPoints, kViewPointFile, kViewPointValueCount);
}

bool CClientData::LoadMapPosTable() {
    MapPosTable& table = m_startupTables.mapPos;
    table.groupMaps.clear();
    table.groupBounds.clear();
    std::string bytes;
    if (!ReadWholeFile(kMapPosFile, bytes)) return false;
    ParseMapPosTable(bytes, table);
    return true;
}

bool CClientData::ScaleMapPosTable() {
    // The rectangles follow the screen the renderer draws.
    if (g_renderer) ScaleMapPosRects(m_startupTables.mapPos, g_renderer->m_width, g_renderer->m_height);
    return true;
}
