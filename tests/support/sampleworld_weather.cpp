// The sample world's weather: "etcinfo.txt" names the cove a snow map, so the
// client starts the snow around the player whenever the player enters it,
// and the snow flake's sprite ("이팩트\ef_snow", the effects folder) that
// the falling flakes show.
#include <string>
#include <vector>

#include "support/archive_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sprite_writer.h"

namespace sample {
namespace {

std::string WeatherBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A small white flake, a little bluish so that it shows on the cove's sand.
constexpr int kFlakeSize = 4;
constexpr uint32_t kFlakeColour = 0xF0F8FF;

}  // namespace

std::string SampleEtcInfo() {
    return std::string("weather#") + kCoveMapName + ".rsw#" + kSampleSnowWeather + "#\r\n";
}

void AddSampleWeather(ArchiveWriter& archive) {
    archive.Add("data\\etcinfo.txt", SampleEtcInfo());
    const OnePictureLayer flake = WriteOnePictureLayer(kFlakeSize, kFlakeSize, 0, kFlakeColour);
    const std::string stem = std::string("data\\sprite\\") + kSampleSnowSprite;
    archive.Add(stem + ".spr", WeatherBytes(flake.spr));
    archive.Add(stem + ".act", WeatherBytes(flake.act));
}

}  // namespace sample
