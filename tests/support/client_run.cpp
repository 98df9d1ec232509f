/*
 * Prepares the files and global state that a whole-client run starts from. Constructing a run
 * clears the quit flag and writes the fonts into its folder, while the archive and the tip choice
 * are separate calls left to the test. The graphics guard stands apart from the run and switches
 * the drawing backend for its own lifetime.
 */
#include "support/client_run.h"

#include "app/shellglobals.h"
#include "support/archive_writer.h"
#include "support/image_writer.h"

RecordingGraphics::RecordingGraphics() {
    platform::SetGraphicsBackend(platform::GraphicsBackend::Recording);
    platform::ResetRecordingDisplay();
}

// Goes to OpenGL whatever was in force before, so these guards do not nest: the end of an inner
// one would stop the outer one's recording.
RecordingGraphics::~RecordingGraphics() { platform::SetGraphicsBackend(platform::GraphicsBackend::OpenGL); }

ClientRun::ClientRun() {
    // The flag is a program-wide global; cleared here and in the destructor, a quit in one run
    // does not carry into the next.
    QuitRequested = 0;
    WriteFonts(dir);
}

const std::vector<std::string>& ClientRun::FontNames() {
    static const std::vector<std::string> names = {
        "RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot", "RixDiary_10.eot", "RixMiniHeart_10.eot",
        "RixFreshman_10.eot", "RixKid_10.eot",       "RixMagic_10.eot",   "RixJJangu_10.eot"};
    return names;
}

void ClientRun::WriteFonts(const TempDir& folder) {
    for (const std::string& name : FontNames()) folder.Write("System/Font/" + name, "placeholder face");
}

ClientRun::~ClientRun() { QuitRequested = 0; }

void ClientRun::WriteArchive() const { dir.Write("data.vrf", ArchiveBytes()); }

std::string ClientRun::ArchiveBytes() {
    ArchiveWriter archive;
    // 8 x 4 gives the 32 pixels of the vector, all one colour; a change of size must change that
    // count too.
    const std::vector<uint8_t> bmp = WriteBmp24(8, 4, std::vector<uint32_t>(32, 0xFF336699u));
    archive.Add("data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning.bmp",
                std::string(bmp.begin(), bmp.end()));
    AddPostingAddresses(archive);
    return archive.Build();
}

void ClientRun::AddPostingAddresses(ArchiveWriter& archive) {
    // The lookup function answers nil unless the global is a table and the key holds a string;
    // rawget keeps a metatable on _G out of the lookup.
    archive.Add("data\\LuaFiles514\\Lua Files\\Common.lua", R"lua(
TwitterDataUrl = { Upload = "http://127.0.0.1:9/sns/upload", Auth = "https://127.0.0.1:9/sns/auth" }
function GetTableStringValueForC(tableName, key)
  local t = rawget(_G, tableName)
  if type(t) == "table" and type(t[key]) == "string" then return t[key] end
  return nil
end
)lua");
}

void ClientRun::SetTipsAtStartup(bool on) const {
    platform::HKEY key = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, "Software\\Halvern Soft\\Tervalon", &key) !=
        platform::ERROR_SUCCESS)
        return;
    // Widened from bool so that sizeof value is the four bytes a REG_DWORD holds.
    const uint32_t value = on ? 1 : 0;
    platform::RegSetValueExA(key, "SHOWTIPSATSTARTUP", platform::REG_DWORD, &value, sizeof value);
    platform::RegCloseKey(key);
}

std::vector<std::string> ClientRun::ErrorBoxes() const {
    std::vector<std::string> errors;
    for (const auto& box : boxes.Boxes())
        if (box.caption == "ERROR") errors.push_back(box.text);
    return errors;
}
