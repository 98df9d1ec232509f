// Answers the item tool windows take: the inventory entries that can be
// merged (the merge window opens on them; an empty list is declined at once),
// the merge's result, and the materials that can refine the placed item.
#include <span>
#include <vector>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/itempacketlines.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/mergeitemwnd.h"
#include "ui/windows/uirefiningwnd.h"

namespace {

constexpr size_t kToolMergeListAt = 4;
constexpr size_t kToolMergeResultSize = 7;
constexpr int32_t kToolMerged = 2171, kToolMergeRefused = 2172, kToolMergeFailed = 2173;
constexpr uint32_t kToolMergedColour = 0x64FFFF, kToolRefusedColour = 255;
constexpr size_t kToolMaterialsAt = 7;

UIWindowMgr* ToolWindows() { return InstanceUIWindowMgr(); }

// 0x096D: the mergeable inventory indexes (an odd byte at the end is dropped).
void RecvItemMergeList(CGameMode&, const GamePacketArgs& args) {
    std::vector<uint16_t> indexes;
    if (args.packet.size() > kToolMergeListAt) {
        ByteReader reader(args.packet.subspan(kToolMergeListAt));
        for (size_t n = (args.packet.size() - kToolMergeListAt) / 2; n > 0; --n) indexes.push_back(reader.U16());
    }
    UIWindowMgr* windows = ToolWindows();
    if (indexes.empty() || !windows) {
        ByteWriter writer;
        writer.U16(CMergeItemWnd::kMergeCancel);
        std::vector<uint8_t> packet = writer.Take();
        InstanceCTevConnection().SendPacket(static_cast<int>(packet.size()), packet.data());
        return;
    }
    if (UIWindow* merge = windows->MakeWindow(CMergeItemWnd::kWindowId))
        merge->SendMsg(nullptr, CMergeItemWnd::MSG_LIST, reinterpret_cast<intptr_t>(indexes.data()),
                       static_cast<intptr_t>(indexes.size()));
}

// 0x096F: the merge's result; the window closes whatever it was.
void RecvItemMergeResult(CGameMode&, const GamePacketArgs& args) {
    if (args.packet.size() < kToolMergeResultSize) return;
    ByteReader reader(args.packet.subspan(2));
    const uint16_t index = reader.U16();
    const uint16_t count = reader.U16();
    const uint8_t result = reader.U8();
    UIWindowMgr* windows = ToolWindows();
    switch (result) {
        case 0:
            itempackets::ChatLineMsg(kToolMerged, kToolMergedColour, 0);
            if (UIWindow* merge = windows ? windows->GetWindow(CMergeItemWnd::kWindowId) : nullptr)
                merge->SendMsg(nullptr, CMergeItemWnd::MSG_MERGED, index, count);
            break;
        case 1: itempackets::ChatLineMsg(kToolMergeRefused, kToolRefusedColour, 0); break;
        case 2: itempackets::ChatLineMsg(kToolMergeFailed, kToolRefusedColour, 0); break;
        default: break;
    }
    if (windows) windows->DeleteWindow(CMergeItemWnd::kWindowId);
}

// 0x0AA2: the materials for the placed item, its whole 9-byte entries; the
// station counts them in a byte.
void RecvRefineMaterials(CGameMode&, const GamePacketArgs& args) {
    const std::span<const uint8_t> packet = args.packet;
    if (packet.size() < kToolMaterialsAt) return;
    UIWindowMgr* windows = ToolWindows();
    auto* refine = dynamic_cast<UIRefiningWnd*>(windows ? windows->GetWindow(UIRefiningWnd::kWindowId) : nullptr);
    if (!refine) return;
    ByteReader reader(packet.subspan(4));
    const int16_t index = reader.I16();
    const uint8_t blessing = reader.U8();
    const std::vector<REFINE_MATERIAL> materials = REFINE_MATERIAL::ReadList(packet.subspan(kToolMaterialsAt));
    const auto count = static_cast<uint8_t>(materials.size());
    refine->SetMaterials(index, count, materials.data(), blessing);
}

constexpr GameHandlerRoutine kItemToolHandlers[] = {
    {"RecvItemMergeList", RecvItemMergeList},
    {"RecvItemMergeResult", RecvItemMergeResult},
    {"RecvRefineMaterials", RecvRefineMaterials},
};

}  // namespace

std::span<const GameHandlerRoutine> ItemToolHandlerRoutines() { return kItemToolHandlers; }
