/*
 * Cuts text into words, one line at a time. ReadLine reads a line from the stream and passes it to
 * Tokenize, which replaces the previous tokens, so references into them do not outlive the next
 * line.
 */
#include "resource/tokenizer.h"

#include <istream>

#include "base/errormsg.h"

namespace {
// Only ASCII white space; bytes from 0x80 up belong to double-byte text.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

bool CTokenizer::ReadLine(std::istream& in) {
    char line[kMaxLine + 1];
    in.getline(line, sizeof line);
    const std::streamsize got = in.gcount();
    // gcount counts the consumed line end; a cut line has none.
    size_t len = 0;
    while (len < static_cast<size_t>(got) && line[len] != '\0') ++len;
    Tokenize(std::string_view(line, len));
    // A last line without a line end still returns true; the call after it fails.
    return !in.fail();
}

void CTokenizer::Tokenize(std::string_view text) {
    tokens_.clear();
    std::string word;
    // Starting inside a word lets a word begin at position 0; the i != 0 test then keeps a leading
    // space from adding an empty token.
    bool inWord = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inWord) {
            if (IsSpace(c)) continue;
            inWord = true;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') return;  // the word is dropped
        if (IsSpace(c)) {
            if (i != 0) tokens_.push_back(word);
            word.clear();
            inWord = false;
        } else if (word.size() < kMaxWord) {
            word.push_back(c);
        }
    }
    if (inWord && !word.empty()) tokens_.push_back(word);
}

const std::string& CTokenizer::operator[](size_t index) const {
    // Static so the returned reference outlives the call.
    static const std::string empty;
    if (index < tokens_.size()) return tokens_[index];
    ErrorMsg("Error in CTokenizer :: operator []");
    for (const std::string& token : tokens_) ErrorMsg(token);
    return empty;
}
