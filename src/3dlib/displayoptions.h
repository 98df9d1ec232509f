#pragma once
// Saved display options that the device, the renderer and the ground read.

// `Trilinear`: non-zero asks for mip-mapped textures when the device can.
extern int Trilinear;
// The lightmap option: non-zero draws the ground's lightmaps (the graphics
// settings and the "/lightmap" chat command switch it).
extern int g_lightmapOption;
// The models' copy of the setup program's "ISVOODOO" display-card flag, taken
// when the setup settings are read: non-zero drops model faces that reach the
// renderer's guard rectangle.
extern int g_isVoodoo;
// The workers the view's drawing pass is split over, from the setup
// settings ("DRAWWORKERS"): 0 follows the machine's cores, 1 draws the pass
// on the main thread alone. Renderers take it when they are made.
extern int g_drawWorkersOption;
