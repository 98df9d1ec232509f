/*
 * Two plain global flags, both cleared at program start.
 */
#include "actor/blindflag.h"

int32_t PlayerBlindFlag = 0;
int32_t PlayerPoisonedFlag = 0;
