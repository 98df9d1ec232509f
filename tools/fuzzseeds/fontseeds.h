#pragma once
// The embedded font target's starting inputs: a TrueType font of one glyph,
// small enough to fit the fuzzer's length, in an EOT plain and obscured.
void WriteFontSeeds();
