#pragma once
// The program's own file names as the client configuration sets them: the
// program file, and the update the patcher leaves beside it, which start-up
// moves over the program file.
extern const char* g_programName;
extern const char* g_updateFileName;
