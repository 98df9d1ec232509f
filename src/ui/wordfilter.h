#pragma once
// The list of forbidden chat words, filled at start-up from "manner.txt".
#include <vector>

#include "clientdata/commonobject.h"

class CWordFilter {
public:
    // Reads the text table (fields end at '#' and at line ends) and appends
    // every field holding more than blanks and tabs, lower-cased, to the list.
    void LoadWords(const char* fileName);
    const std::vector<const char*>& Words() const { return m_words; }

private:
    CCommonObject m_reader;  // keeps the buffers the words point into
    std::vector<const char*> m_words;
};

extern CWordFilter g_wordFilter;

// Lower-cases the ASCII letters at character starts of a CP949 text, in
// place (a lead byte takes its trail byte with it); returns the text.
char* LowerAscii(char* text);
