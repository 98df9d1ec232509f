// Reads fuzzed bytes as the files the client saves and reads back: the
// chat-ban log, the mini party file, a mini-map memo file, the my-style like
// list and the navigation state. The first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "clientdata/chatbanlog.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/minipartyfile.h"
#include "navigation/navimgr.h"
#include "scratchdir.h"
#include "silentboxes.h"
#include "ui/windows/minimapmemo.h"
#include "ui/windows/uimystylewnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    if (size < 1) return 0;
    const std::span<const uint8_t> file(data + 1, size - 1);
    const std::string text(file.begin(), file.end());
    switch (data[0] % 5) {
        case 0: ParseChatBanLog(file); break;
        case 1: ParseMiniPartyText(text, "Yrelle"); break;
        case 2: {
            ScratchDir();
            {
                std::ofstream out("memo.txt", std::ios::binary | std::ios::trunc);
                out.write(text.data(), static_cast<std::streamsize>(text.size()));
            }
            minimapmemo::Load("memo.txt", 128, 128);
            break;
        }
        case 3: likelist::Parse(text); break;
        default: InstanceCNaviMgr().ReadState(file); break;
    }
    return 0;
}
