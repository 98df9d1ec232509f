// Reads fuzzed bytes as the client configuration and asks it what start-up
// and the login ask.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "base/clientinfo.h"
#include "base/xmlnode.h"
#include "scratchdir.h"
#include "silentboxes.h"

// Sends the input through the configuration loader by way of a file, queries the outcome, then
// parses the same bytes again from memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    ScratchDir();
    {
        // The inner block closes the stream, so the bytes are written out before LoadClientInfo
        // opens the file.
        std::ofstream out("fuzzinfo.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadClientInfo("fuzzinfo.xml");
    // Both indices start at -1 and may run past a short list: 5 by 4 values, 20 pairs.
    for (int i = -1; i < 4; ++i) {
        SetConnectionInfo(i);
        for (int j = -1; j < 3; ++j) SetSubConnectionInfo(i, j);
    }
    SetLanguageByServiceType();
    GetEulaText();
    for (int32_t aid : {0, 1, 100, -1}) {
        IsAdminAid(aid);
        IsYellowAid(aid);
        GetAidNameColor(aid);
    }
    // The reader itself, on the raw bytes.
    CXmlNode document("XMLDocument");
    // The input carries no closing zero, so the end pointer is what bounds the reader.
    document.Load(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    for (CXmlNode* node = document.FirstChild("clientinfo"); node; node = node->NextSibling("clientinfo")) {
        node->GetText();
        for (CXmlNode* c = node->FirstChild("connection"); c; c = c->NextSibling("connection")) c->GetText();
    }
    return 0;
}
