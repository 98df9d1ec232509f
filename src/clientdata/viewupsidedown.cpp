/*
 * Reports a flipped view while the effect counter is nonzero in mode 2.
 */
#include "3dlib/screeneffect.h"
#include "clientdata/clientdata.h"

bool CClientData::IsViewUpsideDown() { return g_screenEffectCounter != 0 && g_screenEffectMode == 2; }
