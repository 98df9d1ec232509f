#pragma once
// The last error-trace point: code writes its source file and line before a
// risky step, and the crash report names them.

extern const char* g_errorTraceFile;
extern int g_errorTraceLine;
