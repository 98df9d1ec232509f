#pragma once
// The list of forbidden words, filled at start-up from "manner.txt", and the
// two services on it: whether a text holds one of them, and masking them with
// one asterisk per character. Matching ignores the case of ASCII letters,
// starts only at character boundaries of g_codePage and passes over item
// links ("<ITEML>" to the next "</ITEML>").
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "base/commonobject.h"

class CWordFilter {
public:
    // Reads the text table (fields end at '#' and at line ends) and appends
    // every field holding more than blanks and tabs, lower-cased, to the list.
    void LoadWords(const char* fileName);
    // Appends one word (lower-cased; a word of blanks only is left out).
    void AddWord(const std::string& word);
    const std::vector<const char*>& Words() const { return m_words; }

    bool IsCleanText(const char* text) const;
    bool HasForbiddenWord(const char* text) const { return !IsCleanText(text); }
    // Masks the forbidden words of `text` in place when it is given (a masked
    // text is never longer); otherwise those of `string`.
    void FilterText(char* text, std::string& string) const;
    // Masks the forbidden words of a text in place; true when it held one.
    bool MaskText(std::string& text) const;

private:
    // Where each forbidden word matches, in text order: calls found(position,
    // word) on the lower-case copy; found answers how many bytes to step on
    // (0: one character) and whether to stop.
    template <typename Found>
    void Scan(std::string& lower, Found&& found) const;
    void Index(const char* word);

    CCommonObject m_reader;  // keeps the buffers the words point into
    std::deque<std::string> m_added;  // words added one by one (a deque never moves them)
    std::vector<const char*> m_words;
    // The words' indices by their first byte, in list order.
    std::array<std::vector<uint32_t>, 256> m_byFirstByte;
};

extern CWordFilter g_wordFilter;

// Lower-cases the ASCII letters at character starts of a text of g_codePage,
// in place (a lead byte takes its trail byte with it); returns the text.
char* LowerAscii(char* text);
