#pragma once
// Text written into a script file that the client reads back: as a string
// literal it reads back as the same bytes and can never end the string early.
#include <string>

// A double-quoted literal: quotes, backslashes and control bytes escaped.
std::string QuoteScriptString(const std::string& text);
