#pragma once
// Splits a line into words at ASCII white space; "//" ends the line. Used by
// the model scripts, the chat commands and the emotion test.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CTokenizer {
public:
    static constexpr size_t kMaxWord = 1023;
    static constexpr size_t kMaxLine = 1023;

    // Reads the next line (at most kMaxLine characters) and tokenizes it.
    // False when the stream failed: at the end of the text, or after a line
    // longer than kMaxLine (whose first kMaxLine characters are then
    // tokenized, but the caller's reading loop ends).
    bool ReadLine(std::istream& in);

    void Tokenize(std::string_view text);

    // The token at the index; any other index shows the error box and every
    // token in a box of its own, and yields an empty text.
    const std::string& operator[](size_t index) const;

    size_t Size() const { return tokens_.size(); }
    const std::vector<std::string>& Tokens() const { return tokens_; }

private:
    std::vector<std::string> tokens_;
};
