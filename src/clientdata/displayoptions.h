#pragma once
// Saved display options that the device, the renderer and the ground read.

// `Trilinear`: non-zero asks for mip-mapped textures when the device can.
extern int Trilinear;
// The lightmap option: non-zero draws the ground's lightmaps (the graphics
// settings and the "/lightmap" chat command switch it).
extern int g_lightmapOption;
