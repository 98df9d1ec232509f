#include "clientdata/inventoryoptions.h"

uint8_t g_itemDropLock = 0;
