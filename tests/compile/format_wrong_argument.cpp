// Must not compile: printf-style functions check their arguments against the
// format. Built by a test that expects the compiler's format error.
#include "base/format.h"

const char* WrongArgument(const char* name) { return FormatTemp("%d", name); }
std::string WrongArgumentCount() { return FormatStdString("%s %s", "one"); }
