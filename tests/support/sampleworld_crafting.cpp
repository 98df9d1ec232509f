// The sample world's files of the crafting and pet evolution windows: the
// material lines of a tunic, the evolution of the sample pet egg, the arrow
// between the two pets, the pet picture the scripts do not name and the
// button bar piece the material slots stand on.
#include <string>

#include "base/msgstringtable.h"
#include "clientdata/petevolutionmgr.h"
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"

namespace sample {
namespace {

std::string CraftingUiPath(const std::string& rest) { return std::string("data\\texture\\") + kUIFolder + rest; }

}  // namespace

// The lines under a crafting target: the id alone on its line, then its lines.
const char* const kSampleMetalProcessList =
    "2301#\r\n"
    "Earth Stone or Flux\r\n"
    "One Woven Tunic\r\n";

// Egg 9001 evolves into 9002 with two materials.
const char* const kSamplePetEvolutionScript =
    "-- Tervalon sample data: one pet evolution.\n"
    "function main()\n"
    "  InsertEvolutionRecipeLGU(9001, 9002, 2301, 1)\n"
    "  InsertEvolutionRecipeLGU(9001, 9002, 501, 2)\n"
    "  return true, 'good'\n"
    "end\n";

void AddSampleCraftingFiles(ArchiveWriter& archive, LooseFiles& loose) {
    archive.Add("data\\MetalProcessItemList.txt", kSampleMetalProcessList);
    loose[CPetEvolutionMgr::kScriptFile] = kSamplePetEvolutionScript;
    SamplePicture arrow(40, 24, 0xFFFF00FFu);
    arrow.Fill(4, 9, 22, 6, 0xFF3A5A8Au);
    for (int i = 0; i < 10; ++i) arrow.Fill(26 + i, 2 + i, 1, 20 - 2 * i, 0xFF3A5A8Au);
    archive.Add(CraftingUiPath("img_next.bmp"), arrow.Bmp());
    SamplePicture bar(32, 24, 0xFFD8D0C0u);
    bar.Frame(0, 0, 32, 24, 0xFF8C7C68u);
    archive.Add(CraftingUiPath("basic_interface\\btnbar_right2.bmp"), bar.Bmp());
    SamplePicture noImage(120, 134, 0xFFEDEDEDu);
    noImage.Frame(0, 0, 120, 134, 0xFF808080u);
    noImage.CentredText("NO IMAGE", 0xFF808080u);
    archive.Add("data\\texture\\userinterface\\illust\\pet_noimage.bmp", noImage.Bmp());
}

}  // namespace sample
