// The sample world's pictures of the roulette board, the clan information
// window, the guild storage log and the emotion windows: the board, its
// buttons, arrow and animated overlays, the clan's emblem and illustrations,
// the log's page buttons and direction marks, and the emotion sprite.
#include <string>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/sprite_writer.h"

namespace sample {
namespace {

// Draws placeholder pictures in memory and stores them in the caller's archive under the paths of
// the game windows. AddSampleGameWindowPictures runs a helper for each family of windows, and the
// helpers turn SamplePicture drawings into BMP bytes or, through AddOnePictureSprite, write a
// sprite with its action file. The archive is the only state they share, and no helper reads what
// another one wrote. SampleEmotionFunctions draws nothing: it returns Lua text, tied to the
// emotion sprite by kSampleEmotionCount, which both use.
constexpr int kSampleRouletteRows = 7;

// Nothing is put between kUIFolder and the rest, so the folder constant has to end with its own
// backslash.
std::string GameWindowUi(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

// The length comes from the vector, so zero bytes inside a picture do not cut the string short.
std::string GameWindowBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A sprite of one picture shown by every frame of `actions` actions.
void AddOnePictureSprite(ArchiveWriter& archive, const std::string& stem, int w, int h, uint32_t rgb, int actions,
                         int frames) {
    const OnePictureLayer layer = WriteOnePictureLayer(w, h, 0, rgb);
    ActClip clip;
    clip.sprIndex = 0;
    ActMotion motion;
    motion.clips.push_back(clip);
    ActFile act;
    // Every motion is a copy of the same one, so the sprite plays without visibly changing. Both
    // counts must be zero or more, because the cast would turn a negative one into a huge size.
    act.actions.assign(static_cast<size_t>(actions), std::vector<ActMotion>(static_cast<size_t>(frames), motion));
    archive.Add("data\\sprite\\" + stem + ".spr", GameWindowBytes(layer.spr));
    archive.Add("data\\sprite\\" + stem + ".act", GameWindowBytes(WriteAct(act)));
}

void AddRoulettePictures(ArchiveWriter& archive) {
    const std::string folder = "basic_interface\\roullette\\";
    // The board: seven rows of 9 - row places, the bottom row widest.
    SamplePicture board(640, 480, 0xFFF6EEDCu);
    board.Frame(0, 0, 640, 480, 0xFF8A6A4Au);
    // Row 0 has 9 frames from x 157 to x 445 at y 326; row 6 has 3, from x 373 to x 445 at y 86.
    // Each row starts one place further right, so all rows end in the same column.
    for (int row = 0; row < kSampleRouletteRows; ++row)
        for (int place = 0; place < 9 - row; ++place)
            board.Frame(158 + 36 * (row + place) - 1, 327 - 40 * row - 1, 30, 30, 0xFFB09070u);
    board.Fill(54, 128, 38, 38, 0xFFE8DCC4u);
    board.Fill(183, 138, 38, 38, 0xFFE8DCC4u);
    for (int coin = 0; coin < 3; ++coin) board.Frame(570, 117 + 84 * coin, 36, 22, 0xFF8A6A4Au);
    archive.Add(GameWindowUi(folder + "roulletteBG.bmp"), board.Bmp());
    const std::pair<const char*, const char*> buttons[] = {{"StartRoullette", "START"}, {"GetWinPrize", "TAKE"}};
    for (const auto& [stem, label] : buttons) {
        // Here _a is the resting look and no hover picture is made; the page buttons of the
        // storage log use _a for hover instead.
        archive.Add(GameWindowUi(folder + stem + "_a.bmp"), SampleButton(99, 40, label, SampleButtonState::Normal).Bmp());
        archive.Add(GameWindowUi(folder + stem + "_b.bmp"), SampleButton(99, 40, label, SampleButtonState::Pressed).Bmp());
    }
    SamplePicture arrow(35, 40, 0xFFFF00FFu);
    arrow.Fill(4, 12, 28, 16, 0xFFD04020u);
    arrow.CentredText("<", 0xFFFFFFFFu, 2);
    archive.Add(GameWindowUi(folder + "stageArrow.bmp"), arrow.Bmp());
    AddOnePictureSprite(archive, "roullette\\Start", 90, 36, 0xF0C040, 1, 4);
    AddOnePictureSprite(archive, "roullette\\GetWinPrize", 90, 36, 0x40C0F0, 1, 4);
    AddOnePictureSprite(archive, "roullette\\stageArrow", 30, 20, 0xD04020, 1, 4);
}

void AddClanPictures(ArchiveWriter& archive) {
    SamplePicture emblem(24, 24, 0xFF3A5A8Au);
    emblem.Frame(0, 0, 24, 24, 0xFF10203Au);
    emblem.CentredText("C", 0xFFFFFFFFu, 2);
    archive.Add(GameWindowUi("clan_system\\clan_emblem01.bmp"), emblem.Bmp());
    SamplePicture illustration(180, 140, 0xFFDDE6F0u);
    illustration.Frame(0, 0, 180, 140, 0xFF3A5A8Au);
    illustration.CentredText("CLAN", 0xFF3A5A8Au, 3);
    archive.Add(GameWindowUi("clan_system\\clan_illust01.bmp"), illustration.Bmp());
    SamplePicture stand(100, 140, 0xFFF0E6D2u);
    stand.Frame(0, 0, 100, 140, 0xFF8A6A4Au);
    stand.CentredText("PET", 0xFF8A6A4Au, 3);
    // The byte escapes keep the name the same whatever the source encoding; the underscore ends
    // the last escape, where a hexadecimal digit would be read as part of it.
    archive.Add(GameWindowUi("illust\\\xc6\xea_voz.bmp"), stand.Bmp());  // "illust\펫_voz.bmp"
}

void AddStorageLogPictures(ArchiveWriter& archive) {
    const std::pair<const char*, const char*> pages[] = {{"stickon", "<"}, {"stickoff", ">"}};
    const std::pair<const char*, SampleButtonState> looks[] = {
        {"", SampleButtonState::Normal}, {"_a", SampleButtonState::Over}, {"_b", SampleButtonState::Pressed}};
    for (const auto& [stem, label] : pages)
        for (const auto& [ending, look] : looks)
            archive.Add(GameWindowUi(std::string("basic_interface\\") + stem + ending + ".bmp"),
                        SampleButton(14, 14, label, look).Bmp());
    const std::pair<const char*, uint32_t> marks[] = {{"in", 0xFF2E8B57u}, {"out", 0xFFC0504Du}};
    for (const auto& [name, colour] : marks) {
        SamplePicture mark(12, 12, colour);
        // Only the first letter decides: a name starting with anything but i gets the minus.
        mark.CentredText(name[0] == 'i' ? "+" : "-", 0xFFFFFFFFu);
        archive.Add(GameWindowUi(std::string("basic_interface\\") + name + ".bmp"), mark.Bmp());
    }
}

}  // namespace

std::string SampleEmotionFunctions() {
    // The index counts from 0 and the Lua list from 1, hence i + 1: index 0 gives /hi and index 11
    // gives /idea. An index past the twelve words gives a bare slash.
    return "-- The emotions: action i of the emotion sprite, performed by its number.\n"
           "SAMPLE_EMOTIONS = { \"hi\", \"thanks\", \"laugh\", \"sigh\", \"cheer\", \"bow\", \"wave\", "
           "\"shrug\", \"nod\", \"wink\", \"sleep\", \"idea\" }\n"
           "function GetEmotionOrderListSize() return " +
           std::to_string(kSampleEmotionCount) +
           " end\n"
           "function GetEmotionActionByWndIdx(i) return i end\n"
           "function ReqEmotionByIndex(i) c_ReqEmotion(i) end\n"
           "function GetEmotionMsg(i) return \"/\" .. (SAMPLE_EMOTIONS[i + 1] or \"\") end\n";
}

void AddSampleGameWindowPictures(ArchiveWriter& archive) {
    AddRoulettePictures(archive);
    AddClanPictures(archive);
    AddStorageLogPictures(archive);
    // The emotions: one picture, one action for each emotion the scripts list.
    AddOnePictureSprite(archive, "\xc0\xcc\xc6\xd1\xc6\xae\\emotion", 28, 28, 0xF0B030, kSampleEmotionCount, 6);
}

}  // namespace sample
