#pragma once
// The ground cell under a point of the screen: the ray from the eye through
// the point, against the attribute cells of the world's tree leaves it
// passes, nearest hit first.
#include <cstdint>

class CGameMode;

bool CellAtScreenPoint(const CGameMode& game, float screenX, float screenY, int32_t& cellX, int32_t& cellY);
