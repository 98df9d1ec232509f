/*
 * Defines the two display options and their starting values: mip-mapping off, lightmaps on.
 */
#include "clientdata/displayoptions.h"

int Trilinear = 0;
int g_lightmapOption = 1;
