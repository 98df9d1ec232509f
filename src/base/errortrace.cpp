/*
 * Holds one trace point shared by all threads; the pointer does not own its text.
 */
#include "base/errortrace.h"

const char* g_errorTraceFile = "";
int g_errorTraceLine = 0;
