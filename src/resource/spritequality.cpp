/*
 * Defines the two halving flags, both off until something sets them.
 */
#include "resource/spritequality.h"

int g_sprHalveWidth = 0;
int g_sprHalveHeight = 0;
