/*
 * Defines the shared options; lightmaps start on, the others at 0.
 */
#include "3dlib/displayoptions.h"

int Trilinear = 0;
int g_lightmapOption = 1;
int g_isVoodoo = 0;
int g_drawWorkersOption = 0;
