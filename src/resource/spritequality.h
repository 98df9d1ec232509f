#pragma once
// Sprite-quality flags of the graphics settings (0 or 1): while set, sprites
// load their pictures at half width or half height.
extern int g_sprHalveWidth;
extern int g_sprHalveHeight;
