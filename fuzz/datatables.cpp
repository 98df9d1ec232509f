// Reads fuzzed bytes as the client's text data tables with formats of their
// own: the map info table, the fog and view point tables and the world-map
// positions. The first byte picks the table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "3dlib/mappropertymgr.h"
#include "clientdata/mapinfotable.h"
#include "clientdata/mapparamtables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = CMapPropertyMgr::CreateInstance();
    (void)ready;
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: ParseMapInfoTable(text, *CMapPropertyMgr::Instance()); break;
        case 1:
        case 2: {
            // A map's record is searched under its key, as a map entry does.
            const auto table = ParseMapParamTable(text, data[0] % 4 == 1 ? kFogValueCount : kViewPointValueCount);
            FindMapParamRecord(table, NormalizeMapKey(text.substr(0, 40)));
            break;
        }
        default: {
            MapPosTable table;
            ParseMapPosTable(text, table);
            ScaleMapPosRects(table, 1024, 768);
            break;
        }
    }
    return 0;
}
