#include "contents/webservice/emblemdatamgr.h"

#include "base/luabridge.h"
#include "clientdata/clientdata.h"

namespace {

void ReadEmblemUrl(const char* entry, std::string& url) {
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* text = nullptr;
    if (lua && lua->Call("GetTableStringValueForC", "ss>s", "EmblemDataUrl", entry, &text) && text) url = text;
}

}  // namespace

void CEmblemDataMgr::Init() {
    ReadEmblemUrl("Upload", m_uploadUrl);
    ReadEmblemUrl("Download", m_downloadUrl);
}
