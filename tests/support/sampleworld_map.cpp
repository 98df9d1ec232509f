// The sample world's map (its name and size in sample_setup.h): ground
// attributes, the ground mesh with its textures, altitude, water on a few
// cells, and the world file with two models.
#include "support/archive_writer.h"
#include "support/sampleworld_parts.h"

namespace sample {

void AddSampleMap(ArchiveWriter& /*archive*/) {}

}  // namespace sample
