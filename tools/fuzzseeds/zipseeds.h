#pragma once
// The skin archive target's starting inputs: zip archives of a skin's
// pictures, stored and compressed, with a folder entry and a name that climbs
// out of the skin's folder.
void WriteZipSeeds();
