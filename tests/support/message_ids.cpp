/*
 * Collects the message ids that C++ source passes to MsgStr and GetMsgStrRaw, by scanning text
 * rather than parsing it fully. Tokens cuts a source into names, numbers and marks, ReadConstants
 * gathers the constants, arrays and record tables from them, and MessageIdsInSource resolves the
 * arguments of each call against these. MessageIdsInTree goes over a folder twice: first for the
 * constants of all headers, then for the calls, which may use those constants. What cannot be
 * resolved to a number is passed over without an error.
 */
#include "support/message_ids.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Within a name of their own: the support files are compiled in batches.
namespace msgscan {
namespace {

// A kMark is a single character, so "==" is two tokens and "->" is '-' followed by '>'. The checks
// further down rely on that.
struct Token {
    enum Kind { kName, kNumber, kMark } kind;
    std::string text;
};

// The cast matters: std::isalnum is undefined for negative values, which a plain char can have for
// bytes outside ASCII.
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text's names, numbers and single marks; comments, strings and
// character literals are left out, so a call written in a comment or a text
// does not count.
std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = text.size();
    // Steps over a quoted text, with i at its opening quote. A backslash takes the next character
    // with it, so \" does not end the text; a line end does, which limits an unclosed quote to its
    // line.
    auto skipQuoted = [&](char quote) {
        for (++i; i < n && text[i] != quote && text[i] != '\n'; ++i)
            if (text[i] == '\\') ++i;
        ++i;
    };
    while (i < n) {
        const char c = text[i];
        if (text.substr(i, 2) == "//") {
            while (i < n && text[i] != '\n') ++i;
        } else if (text.substr(i, 2) == "/*") {
            // An unclosed comment swallows the rest of the text.
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
        } else if (text.substr(i, 2) == "R\"") {
            // A raw string: R"delimiter( ... )delimiter".
            const size_t open = text.find('(', i);
            if (open == std::string_view::npos) break;
            // For R"x(...)x" the delimiter is x and the end to look for is )x". This branch has to
            // come before the one for names, which would take the R alone.
            const std::string close = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
            const size_t end = text.find(close, open);
            i = end == std::string_view::npos ? n : end + close.size();
        } else if (c == '"' || c == '\'') {
            skipQuoted(c);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Takes prefixes, suffixes, fractions and digit separators into one token, so 0x1F,
            // 1.5f and 1'000 stay whole for IsDecimal to reject, and the separator does not start
            // a character literal.
            const size_t start = i;
            while (i < n && (NameChar(text[i]) || text[i] == '.' || text[i] == '\'')) ++i;
            tokens.push_back({Token::kNumber, std::string(text.substr(start, i - start))});
        } else if (NameChar(c)) {
            const size_t start = i;
            while (i < n && NameChar(text[i])) ++i;
            tokens.push_back({Token::kName, std::string(text.substr(start, i - start))});
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) tokens.push_back({Token::kMark, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

bool IsDecimal(const Token& t) {
    // At most six digits, so std::stoi cannot overflow on a token that passes.
    if (t.kind != Token::kNumber || t.text.size() > 6) return false;
    for (char c : t.text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsConstantName(const Token& t) {
    // A 'k' followed by a capital: kTitle is a constant, key is not.
    return t.kind == Token::kName && t.text.size() > 1 && t.text[0] == 'k' &&
           std::isupper(static_cast<unsigned char>(t.text[1]));
}

bool IsMark(const std::vector<Token>& tokens, size_t at, char mark) {
    // False for any index past the end, so callers can look ahead without a check of their own.
    return at < tokens.size() && tokens[at].kind == Token::kMark && tokens[at].text[0] == mark;
}

// The index after the mark that closes the one at `at` ("(" with ")", "["
// with "]", "{" with "}"); the end when it is not closed.
size_t Closing(const std::vector<Token>& tokens, size_t at) {
    // `at` must be the index of an opening mark. Only marks of the same kind are counted; other
    // brackets in between are ignored.
    const char open = tokens[at].text[0];
    const char close = open == '(' ? ')' : open == '[' ? ']' : '}';
    int depth = 0;
    for (size_t i = at; i < tokens.size(); ++i) {
        if (IsMark(tokens, i, open)) ++depth;
        if (IsMark(tokens, i, close) && --depth == 0) return i + 1;
    }
    return tokens.size();
}

// What one text defines. The first value or array seen for a name is kept, while fields collects
// the numbers of all tables whose records have a field of that name.
struct Constants {
    std::map<std::string, int32_t> values;
    // Arrays of plain numbers and constants, by name.
    std::map<std::string, std::vector<int32_t>> arrays;
    // The numbers that tables of records give each field, by field name.
    std::map<std::string, std::vector<int32_t>> fields;
};

// The items between the marks at `begin` and `end` (exclusive), split at the
// commas (or at `separator`) outside any nested brackets.
std::vector<std::pair<size_t, size_t>> SplitItems(const std::vector<Token>& tokens, size_t begin, size_t end,
                                                  char separator = ',') {
    // Each item is a half-open range of token indices. "1, f(2, 3), 4," gives three items: the
    // comma inside the call does not split, and a trailing one adds no item. Two separators in a
    // row give an empty item.
    std::vector<std::pair<size_t, size_t>> items;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        if (IsMark(tokens, i, '(') || IsMark(tokens, i, '[') || IsMark(tokens, i, '{')) {
            // Lands on the closing mark, which the loop's ++i then steps over.
            i = Closing(tokens, i) - 1;
        } else if (IsMark(tokens, i, separator)) {
            items.emplace_back(start, i);
            start = i + 1;
        }
    }
    if (start < end) items.emplace_back(start, end);
    return items;
}

// The data members of each record type ("struct Name { ... };"), in order.
std::map<std::string, std::vector<std::string>> ReadRecords(const std::vector<Token>& tokens) {
    std::map<std::string, std::vector<std::string>> records;
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        // The brace must follow the name directly, so forward declarations and structs with a base
        // class are not read.
        if (tokens[i].kind != Token::kName || tokens[i].text != "struct" || tokens[i + 1].kind != Token::kName ||
            !IsMark(tokens, i + 2, '{'))
            continue;
        std::vector<std::string> members;
        for (const auto& [from, to] : SplitItems(tokens, i + 3, Closing(tokens, i + 2) - 1, ';')) {
            if (from == to || tokens[from].kind != Token::kName) continue;
            const std::string& first = tokens[from].text;
            if (first == "static" || first == "using" || first == "enum" || first == "struct" || first == "friend")
                continue;
            bool function = false;
            // A parenthesis anywhere in the declaration makes it count as a function, and the
            // member is left out.
            for (size_t k = from; k < to; ++k) function = function || IsMark(tokens, k, '(');
            if (function) continue;
            // int32_t a, b = 0; each declarator's name is its last name
            // before an initializer or an array bound.
            for (const auto& [d, e] : SplitItems(tokens, from, to)) {
                std::string name;
                for (size_t k = d; k < e && !IsMark(tokens, k, '=') && !IsMark(tokens, k, '{') &&
                                   !IsMark(tokens, k, '[');
                     ++k)
                    if (tokens[k].kind == Token::kName) name = tokens[k].text;
                if (!name.empty()) members.push_back(name);
            }
        }
        // If a text defines a name more than once, the last definition counts.
        records[tokens[i + 1].text] = std::move(members);
    }
    return records;
}

Constants ReadConstants(const std::vector<Token>& tokens) {
    Constants found;
    // The single constants are read in full before the arrays, so an array may use a constant that
    // is defined further down.
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (!IsConstantName(tokens[i])) continue;
        // kName = 12 or kName{12}, but not kName == 12.
        if ((IsMark(tokens, i + 1, '=') || IsMark(tokens, i + 1, '{')) && IsDecimal(tokens[i + 2]) &&
            !IsMark(tokens, i + 3, '.'))
            found.values.emplace(tokens[i].text, std::stoi(tokens[i + 2].text));
    }
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!IsConstantName(tokens[i]) || !IsMark(tokens, i + 1, '[')) continue;
        // Passes over all dimensions, as in kTable[2][3], to reach the initializer.
        size_t at = i + 1;
        while (IsMark(tokens, at, '[')) at = Closing(tokens, at);
        if (IsMark(tokens, at, '=')) ++at;
        if (!IsMark(tokens, at, '{')) continue;
        const size_t end = Closing(tokens, at);
        std::vector<int32_t> values;
        bool plain = true;
        // Nested braces are flattened: {{1, 2}, {3, 4}} gives 1, 2, 3, 4. One token that is
        // neither a known number nor a brace or comma discards the whole array, so no partial list
        // is kept.
        for (size_t k = at; k < end && plain; ++k) {
            const Token& t = tokens[k];
            if (IsDecimal(t)) {
                values.push_back(std::stoi(t.text));
            } else if (IsConstantName(t) && found.values.count(t.text)) {
                values.push_back(found.values.at(t.text));
            } else {
                plain = t.kind == Token::kMark && (t.text == "{" || t.text == "}" || t.text == ",");
            }
        }
        if (plain) found.arrays.emplace(tokens[i].text, std::move(values));
    }
    // Tables of records: "Record kName[] = {{...}, ...}", each record's
    // numbers under the names of the fields they stand for.
    const auto records = ReadRecords(tokens);
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        const auto record = records.find(tokens[i].text);
        if (record == records.end() || !IsConstantName(tokens[i + 1]) || !IsMark(tokens, i + 2, '[')) continue;
        size_t at = i + 2;
        while (IsMark(tokens, at, '[')) at = Closing(tokens, at);
        if (IsMark(tokens, at, '=')) ++at;
        if (!IsMark(tokens, at, '{')) continue;
        for (const auto& [from, to] : SplitItems(tokens, at + 1, Closing(tokens, at) - 1)) {
            if (!IsMark(tokens, from, '{')) continue;
            // Values are matched to fields by position. With "struct Row { const char* name;
            // int32_t message; }", the entry {"a", 12} puts 12 under message: the text leaves no
            // token, but its comma still yields an empty item that holds the place. Only values of
            // a single plain number are taken; -1 is two tokens and adds nothing.
            const auto values = SplitItems(tokens, from + 1, Closing(tokens, from) - 1);
            for (size_t f = 0; f < values.size() && f < record->second.size(); ++f)
                if (values[f].second == values[f].first + 1 && IsDecimal(tokens[values[f].first]))
                    found.fields[record->second[f]].push_back(std::stoi(tokens[values[f].first].text));
        }
    }
    return found;
}

bool IsOperator(const Token& t) {
    // '?' and ':' are not in the list, so both numbers of MsgStr(on ? 12 : 13) count as ids.
    return t.kind == Token::kMark && std::string_view("+-*/%<>&|=!").find(t.text[0]) != std::string_view::npos;
}

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace
}  // namespace msgscan

std::set<int32_t> MessageIdsInSource(const std::string& text, const std::map<std::string, int32_t>& shared) {
    const std::vector<msgscan::Token> tokens = msgscan::Tokens(text);
    const msgscan::Constants constants = msgscan::ReadConstants(tokens);
    std::set<int32_t> ids;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const msgscan::Token& name = tokens[i];
        if (name.kind != msgscan::Token::kName || (name.text != "MsgStr" && name.text != "GetMsgStrRaw")) continue;
        if (!msgscan::IsMark(tokens, i + 1, '(')) continue;
        // The index after the call's closing parenthesis; the loop below stops before that
        // parenthesis.
        const size_t end = msgscan::Closing(tokens, i + 1);
        // Only the call's own level counts: numbers of a nested call, of an
        // index or after an operator (a base plus an offset) are no ids.
        int depth = 0;
        for (size_t k = i + 2; k + 1 < end; ++k) {
            const msgscan::Token& t = tokens[k];
            // An opening mark raises the depth before the test, so the mark and its contents are
            // skipped up to the matching close.
            if (msgscan::IsMark(tokens, k, '(') || msgscan::IsMark(tokens, k, '[')) ++depth;
            if (msgscan::IsMark(tokens, k, ')') || msgscan::IsMark(tokens, k, ']')) --depth;
            if (depth != 0) continue;
            // A field of a record (row.message, line->text): the numbers the
            // source's tables of that record give the field.
            const bool member = msgscan::IsMark(tokens, k - 1, '.') ||
                                (msgscan::IsMark(tokens, k - 1, '>') && msgscan::IsMark(tokens, k - 2, '-'));
            if (member && t.kind == msgscan::Token::kName && !msgscan::IsMark(tokens, k + 1, '(')) {
                // The field is looked up by name alone, whatever object it is read from, so this
                // adds the numbers of every row and not just of the row used.
                if (auto field = constants.fields.find(t.text); field != constants.fields.end())
                    ids.insert(field->second.begin(), field->second.end());
                continue;
            }
            // Applies to plain numbers only: MsgStr(100 + 5) adds 100 but not 5.
            const bool afterOperator = k > i + 2 && msgscan::IsOperator(tokens[k - 1]);
            if (msgscan::IsDecimal(t) && !afterOperator) {
                ids.insert(std::stoi(t.text));
            } else if (msgscan::IsConstantName(t)) {
                // The source's own constant goes before a shared one of the same name. Since the
                // index of an array is not evaluated, all of the array's numbers are added.
                if (auto value = constants.values.find(t.text); value != constants.values.end())
                    ids.insert(value->second);
                else if (auto header = shared.find(t.text); header != shared.end())
                    ids.insert(header->second);
                // An indexed array of ids; a table of records read by a
                // field (kRows[i].label) is passed over.
                else if (auto array = constants.arrays.find(t.text);
                         array != constants.arrays.end() && msgscan::IsMark(tokens, k + 1, '[') &&
                         !msgscan::IsMark(tokens, msgscan::Closing(tokens, k + 1), '.'))
                    ids.insert(array->second.begin(), array->second.end());
            }
        }
    }
    return ids;
}

std::set<int32_t> MessageIdsInTree(const std::string& folder) {
    namespace fs = std::filesystem;
    // The headers' constants; a name that two headers set differently
    // names no id.
    std::map<std::string, int32_t> shared;
    // Conflicting names are noted here and erased after the loop. Erased at once, a name could be
    // entered again by a third header.
    std::set<std::string> ambiguous;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const msgscan::Constants found = msgscan::ReadConstants(msgscan::Tokens(msgscan::ReadFile(entry.path())));
        for (const auto& [name, value] : found.values) {
            // emplace leaves an existing entry alone and returns it, so the values can be
            // compared; the same value in two headers is no conflict.
            const auto [at, added] = shared.emplace(name, value);
            if (!added && at->second != value) ambiguous.insert(name);
        }
    }
    for (const std::string& name : ambiguous) shared.erase(name);
    std::set<int32_t> ids;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file()) continue;
        std::string text;
        if (path.extension() == ".cpp") {
            // A source is read together with the header of the same name beside it, because
            // `shared` carries single constants only, not arrays or record tables. The line break
            // keeps a comment at the end of the source from running into the header.
            fs::path header = path;
            header.replace_extension(".h");
            text = msgscan::ReadFile(path) + "\n" + (fs::exists(header) ? msgscan::ReadFile(header) : std::string());
        } else if (path.extension() == ".h") {
            // Headers are scanned by themselves too, for calls in inline code and for headers
            // without a source. Ids found twice merge in the set.
            text = msgscan::ReadFile(path);
        } else {
            continue;
        }
        const std::set<int32_t> found = MessageIdsInSource(text, shared);
        ids.insert(found.begin(), found.end());
    }
    return ids;
}

}  // namespace testsupport
