// Hands fuzzed bytes to the companion AI script host as the name of a file
// its script asks for (dofile, require) and as a chunk it compiles
// (loadstring): the host's checks keep the script inside its own folder and
// refuse compiled chunks. The script itself is fixed, so nothing of the
// input runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "actor/mercenaryai.h"
#include "scratchdir.h"
#include "silentboxes.h"

namespace {

// The bytes as a Lua string literal, every byte a decimal escape.
std::string LuaLiteral(const uint8_t* data, size_t size) {
    std::string literal = "\"";
    for (size_t i = 0; i < size; ++i) literal += "\\" + std::to_string(data[i]);
    return literal + "\"";
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static const bool ready = [] {
        std::filesystem::create_directories(ScratchDir() / "AI" / "USER_AI");
        WriteFile(ScratchDir() / "AI" / "inner.lua", "Inner = 1\n");
        WriteFile(ScratchDir() / "AI" / "USER_AI" / "util.lua", "Util = 2\n");
        return true;
    }();
    (void)ready;
    if (size > 2048) return 0;
    const std::string name = LuaLiteral(data, size);
    WriteFile(ScratchDir() / "AI" / "fuzzed.lua",
              "pcall(dofile, " + name + ")\npcall(require, " + name + ")\npcall(loadstring, " + name + ")\n");
    CMercenaryAI host(CMercenaryAI::KIND_MERCENARY);
    host.Load((ScratchDir() / "AI" / "fuzzed.lua").string().c_str());
    return 0;
}
