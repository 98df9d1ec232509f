#include "actor/blindflag.h"

int32_t PlayerBlindFlag = 0;
