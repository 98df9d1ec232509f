// The sample world's battleground queue: the data script that declares the
// two queues, their pictures, the entry window's apply and help buttons, the
// stand-by window's cancel button and the three call sounds.
#include <string>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/wav_writer.h"

namespace sample {
namespace {

// Takes a path below the interface folder, since the pictures here lie both in battle_field and
// directly in that folder.
std::string QueueUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

// Puts the text between double quotes and escapes nothing, so Gate keys becomes "Gate keys". A
// text with a double quote, a backslash or a line break would change or break the script.
std::string QueueLuaText(const std::string& text) { return "\"" + text + "\""; }

// One AddEntryQueue call: id, names, member counts A and B, four extras,
// the condition (kind, two values), four detail texts and the picture.
std::string QueueCall(int32_t id, const char* name, const char* display, int members, int conditionKind, int value1,
                      int value2, const char* reward, const char* rules, const char* note, const char* kind,
                      const std::string& picture) {
    // The arguments are positional, 17 in all, so their order must not change. The member count is
    // written twice, giving both sides the same size. For the first queue the numbers after the
    // names read 10, 10, 0, 0, 0, 0, 1, 10, 0.
    return "  AddEntryQueue(" + std::to_string(id) + ", " + QueueLuaText(name) + ", " + QueueLuaText(display) + ", " +
           std::to_string(members) + ", " + std::to_string(members) + ", 0, 0, 0, 0, " +
           std::to_string(conditionKind) + ", " + std::to_string(value1) + ", " + std::to_string(value2) + ", " +
           QueueLuaText(reward) + ", " + QueueLuaText(rules) + ", " + QueueLuaText(note) + ", " + QueueLuaText(kind) +
           ", " + QueueLuaText(picture) + ")\n";
}

// The calls stand inside ReadEntryQueueList, so loading the script adds no queue until that
// function is called. The picture arguments are bare file names and must match the ones
// AddSampleEntryQueue stores.
std::string SampleEntryQueueScript() {
    return "-- Tervalon sample data: the battleground queues.\nfunction ReadEntryQueueList()\n" +
           QueueCall(kQueueFirstId, kQueueFirstName, kQueueFirstDisplay, 10, 1, 10, 0, "Ember marks",
                     "Hold the bridge", "A fallen fighter waits", "Bridge hold", "cinderfold.bmp") +
           QueueCall(kQueueSecondId, kQueueSecondName, kQueueSecondDisplay, 5, 3, 20, 60, "Gate keys",
                     "Take the three towers", "Towers turn by holding", "Tower race", "marrowgate.bmp") +
           "end\n";
}

// A queue's picture: a landscape band with the queue's name.
void AddQueuePicture(ArchiveWriter& archive, const std::string& file, const std::string& label, uint32_t sky,
                     uint32_t ground) {
    SamplePicture picture(180, 130, sky);
    // The ground fills the lower 50 of the 130 rows, from y 80 down. The frame is drawn
    // afterwards, or the ground would cover its lower part.
    picture.Fill(0, 80, 180, 50, ground);
    picture.Frame(0, 0, 180, 130, 0xFF202020u);
    picture.Text(8, 8, label, 0xFFFFFFFFu);
    // The folder is added here and not by the caller, so the file name passed in can be the same
    // one the script uses.
    archive.Add(QueueUiPath("battle_field\\" + file), picture.Bmp());
}

void AddQueueButtons(ArchiveWriter& archive, const std::string& stem, int w, int h, const std::string& label) {
    const SampleButtonState states[3] = {SampleButtonState::Normal, SampleButtonState::Over,
                                         SampleButtonState::Pressed};
    // Read with the same index as the states above, so both lists must keep the same order. The
    // stem battle_field\btn_help gives btn_help.bmp, btn_help_a.bmp for hover and btn_help_b.bmp
    // for pressed.
    const char* endings[3] = {".bmp", "_a.bmp", "_b.bmp"};
    for (int look = 0; look < 3; ++look)
        archive.Add(QueueUiPath(stem + endings[look]), SampleButton(w, h, label, states[look]).Bmp());
}

}  // namespace

// Adds the script and everything it refers to in one go. The order of the calls is free, as each
// one stores its own files and reads nothing back.
void AddSampleEntryQueue(ArchiveWriter& archive) {
    archive.Add("data\\LuaFiles514\\Lua Files\\EntryQueue\\EntryQueueList.lua", SampleEntryQueueScript());
    AddQueuePicture(archive, "cinderfold.bmp", "CINDERFOLD", 0xFFE09050u, 0xFF604030u);
    AddQueuePicture(archive, "marrowgate.bmp", "MARROWGATE", 0xFF90A8C8u, 0xFF505860u);
    AddQueueButtons(archive, "battle_field\\apply_individual", 88, 20, "ALONE");
    AddQueueButtons(archive, "battle_field\\apply_party", 88, 20, "PARTY");
    AddQueueButtons(archive, "battle_field\\apply_guild", 88, 20, "GUILD");
    AddQueueButtons(archive, "battle_field\\btn_help", 42, 20, "HELP");
    // The stand-by window's button lies directly in the interface folder, so its stem has no
    // battle_field in front.
    AddQueueButtons(archive, "cancel_waiting", 70, 20, "LEAVE");
    const struct {
        const char* name;
        double tone;
    } sounds[] = {{"se_btg_request.wav", 660}, {"se_btg_ready.wav", 990}, {"se_btg_forward.wav", 330}};
    // The three sounds differ only in name and tone, so a test can tell which one was played.
    for (const auto& s : sounds) archive.Add(std::string("data\\wav\\") + s.name, MakeWavPcm16(22050, 1, 200, s.tone));
}

}  // namespace sample
