// Writes the rows of the sprite data manager's built-in tables as C++ from
// their UTF-8 data file (src/tables/spritedatatables.txt):
//
//   spritetablegen <data file> <output .cpp>
//
// Action file names go out as CP949 byte escapes: the resource manager hands
// out the names in that code page, and a UTF-8 literal would never match.
// Before writing, the data is checked: every file in both tables with lists of
// one length, whole action groups, frame counts of 1 or more and delays that
// are whole multiples of 0.5 above 0. Any fault stops the build with the
// line that holds it.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Lists are laid out group after group with eight values each, so value d of group g sits at g * 8
// + d and a list's length is a multiple of eight.
constexpr int kDirections = 8;
// Fills each place of a delay list that no delay-row sets.
constexpr float kDefaultDelay = 4.0f;

// The one exception type main catches; it turns the text into an error line and exit code 1.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a branch of a function that returns a value.
[[noreturn]] void Fail(int line, const std::string& what) {
    throw Fault("line " + std::to_string(line) + ": " + what);
}

std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Gives an empty string for blank text. Dropping '\r' lets a data file with CRLF line ends parse
// the same, as main opens it in binary mode.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// UTF-8 to CP949 through the C library's converter.
std::string ToCp949(const std::string& utf8, int line) {
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) Fail(line, "no UTF-8 to CP949 converter in the C library");
    // A CP949 character takes at most two bytes and a UTF-8 one at least one, so twice the input
    // size holds the result and iconv cannot run out of room.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A malformed sequence or a character CP949 lacks makes iconv return -1. The converter is
    // closed before this test because Fail throws.
    if (result == static_cast<size_t>(-1) || inLeft != 0) Fail(line, "\"" + utf8 + "\" has no CP949 form");
    // outLeft counts the bytes iconv did not use, so this cuts the padding off the end.
    out.resize(out.size() - outLeft);
    return out;
}

int ParseInt(const std::string& word, int line) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    // The end test refuses trailing text such as "12x", and errno catches values too large for a
    // long. The limit of a million keeps the cast to int exact and leaves room for callers to
    // multiply by eight.
    if (word.empty() || *end != '\0' || errno != 0 || value < -1000000 || value > 1000000)
        Fail(line, "\"" + word + "\" is not a whole number");
    return static_cast<int>(value);
}

float ParseDelay(const std::string& word, int line) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // 9.5 doubles to 19 and passes; 4.3 doubles to 8.6, leaves 0.6 and fails. Writing the lower
    // bound as !(value > 0.0) also refuses NaN, which strtod accepts as a word.
    if (word.empty() || *end != '\0' || !(value > 0.0) || value > 100.0 || std::fmod(value * 2.0, 1.0) != 0.0)
        Fail(line, "\"" + word + "\" is not a delay (a multiple of 0.5 above 0)");
    return static_cast<float>(value);
}

// "3 8 [3 3 3 3 3 3 3 4] 6": one value per group, or eight in brackets.
std::vector<int> ExpandCounts(const std::string& text, int line) {
    // Brackets get spaces around them so that Split returns each as a word of its own, even when
    // written against a number.
    std::string spaced;
    for (char c : text) {
        if (c == '[' || c == ']') (spaced += ' ', spaced += c, spaced += ' ');
        else spaced += c;
    }
    std::vector<int> values;
    const std::vector<std::string> words = Split(spaced);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "[") {
            // With "[" at word i, the values are words i + 1 to i + 8 and "]" must be word i + 9.
            // In the example above "[" is word 2 and "]" word 11; seven or nine values put
            // something else there, or nothing.
            if (i + kDirections + 1 >= words.size() || words[i + kDirections + 1] != "]")
                Fail(line, "a bracket holds eight directions");
            for (int d = 1; d <= kDirections; ++d) values.push_back(ParseInt(words[i + d], line));
            // Moves to the closing bracket; the loop's own step then passes it.
            i += kDirections + 1;
        } else if (words[i] == "]") {
            Fail(line, "a bracket closes that was not opened");
        } else {
            // A bare number stands for all eight directions of its group, so the example above
            // gives 4 groups and 32 values.
            values.insert(values.end(), kDirections, ParseInt(words[i], line));
        }
    }
    for (int v : values)
        if (v < 1) Fail(line, "a frame count below 1");
    return values;
}

// One file name in both encodings. The UTF-8 form finds its delay row and appears in messages and
// in the comments of the output; the CP949 form is what Check compares and Write puts in the
// tables. The line is kept for faults found after parsing.
struct Key {
    std::string utf8;
    std::string cp949;
    int line = 0;
};

// What Parse collects, Check compares and Write prints. Keys stay in the order of the data file,
// which becomes the order of the output rows.
struct Data {
    std::map<std::string, std::vector<int>> profiles;  // name -> counts
    // Frame counts in the order offered: key, list index.
    std::vector<std::vector<int>> countLists;
    // The index points into countLists and becomes the number in the array's name: list 3 is
    // written as kCounts3.
    std::vector<std::pair<Key, size_t>> countRows;
    // Frame delays: the lengths of the keys, the lists that differ from
    // 4.0, the keys in the order offered (again-offered ones last).
    std::vector<std::pair<Key, int>> delayKeys;
    // No length is kept for these, as Write reuses the list of the key's first row.
    std::vector<Key> delayAgain;
    // Holds the names as written in the row, without MakeKey's tests; Check finds those that match
    // no delay key.
    std::map<std::string, std::pair<std::vector<float>, int>> delayRows;  // utf8 key -> list, line
};

Key MakeKey(const std::string& utf8, int line) {
    // Five bytes is the shortest name with something before ".act".
    if (utf8.size() < 5 || utf8.compare(utf8.size() - 4, 4, ".act") != 0) Fail(line, "\"" + utf8 + "\" is not an .act name");
    // Only ASCII capitals are looked for. Bytes of multi-byte UTF-8 characters are 0x80 or above,
    // so they cannot match by accident.
    for (char c : utf8)
        if (c >= 'A' && c <= 'Z') Fail(line, "\"" + utf8 + "\" holds a capital; the resource manager never hands one out");
    return Key{utf8, ToCp949(utf8, line), line};
}

// "5: 9.5; 6: 9.5 9.5 4.0 4.0 4.0 4.0 9.5 9.5" over a list of `length`.
std::vector<float> ExpandDelayRow(const std::string& text, int length, int line) {
    // Starting from the default means a row names only the groups that differ. For the example
    // above with length 64, places 40 to 47 become 9.5, places 48, 49, 54 and 55 too, and the
    // others stay 4.0. If a group is named twice, the later values win.
    std::vector<float> values(static_cast<size_t>(length), kDefaultDelay);
    std::istringstream groups(text);
    for (std::string group; std::getline(groups, group, ';');) {
        const size_t colon = group.find(':');
        if (colon == std::string::npos) Fail(line, "a group is written \"g: values\"");
        const int g = ParseInt(Trim(group.substr(0, colon)), line);
        // The whole group has to fit: length 64 allows groups 0 to 7, since group 8 would need 72
        // places.
        if (g < 0 || (g + 1) * kDirections > length) Fail(line, "group " + std::to_string(g) + " lies past the list");
        const std::vector<std::string> words = Split(group.substr(colon + 1));
        if (words.size() != 1 && words.size() != kDirections) Fail(line, "a group takes one value or eight");
        for (int d = 0; d < kDirections; ++d)
            values[static_cast<size_t>(g * kDirections + d)] = ParseDelay(words[words.size() == 1 ? 0 : d], line);
    }
    return values;
}

// Reads line by line. A count-keys or delay-keys heading opens a block, and the indented names
// below it belong to that block until the next unindented line. Faults of a single line are thrown
// here; those that need the whole file wait for Check.
Data Parse(std::istream& in) {
    Data data;
    enum class Block { kNone, kCountKeys, kDelayKeys } block = Block::kNone;
    std::string blockName;
    int blockLength = 0;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // A '#' starts a comment anywhere in a line. Blank and comment lines are skipped before
        // the block is touched, so they may stand inside a list of names.
        const std::string text = Trim(raw.substr(0, raw.find('#')));
        if (text.empty()) continue;
        // Only a leading space marks a name; a line starting with a tab is read as a heading. raw
        // cannot be empty here, because text is not.
        const bool indented = raw[0] == ' ';
        if (indented) {
            if (block == Block::kNone) Fail(line, "a name outside a list");
            // The whole line is one name, so it may contain spaces. Names in count-row, delay-row
            // and delay-again lines are split at spaces and may not.
            Key key = MakeKey(text, line);
            if (block == Block::kCountKeys) {
                // The profile is looked up as each name is read, so its count-profile line must
                // come earlier in the file than the names that use it.
                auto profile = data.profiles.find(blockName);
                if (profile == data.profiles.end()) Fail(line, "no count-profile " + blockName);
                // Looks for an equal list already gathered, so that keys with the same counts
                // share one array in the output, even across profiles.
                size_t list = 0;
                while (list < data.countLists.size() && data.countLists[list] != profile->second) ++list;
                if (list == data.countLists.size()) data.countLists.push_back(profile->second);
                data.countRows.emplace_back(std::move(key), list);
            } else {
                data.delayKeys.emplace_back(std::move(key), blockLength);
            }
            continue;
        }
        block = Block::kNone;
        const size_t equals = text.find('=');
        if (equals == std::string::npos) Fail(line, "a line is written \"what = values\"");
        const std::vector<std::string> head = Split(text.substr(0, equals));
        const std::string rest = Trim(text.substr(equals + 1));
        if (head.empty()) Fail(line, "nothing before \"=\"");
        const std::string& kind = head[0];
        // A heading with the right word but the wrong number of parts matches no branch and ends
        // as an unknown line.
        if (kind == "count-profile" && head.size() == 2) {
            data.profiles[head[1]] = ExpandCounts(rest, line);
        } else if (kind == "count-keys" && head.size() == 2 && rest.empty()) {
            block = Block::kCountKeys;
            blockName = head[1];
        } else if (kind == "count-row" && head.size() >= 3) {
            // The group count is redundant on purpose of checking: a row declaring 4 groups must
            // expand to exactly 32 values.
            const int groups = ParseInt(head[1], line);
            std::vector<int> counts = ExpandCounts(rest, line);
            if (static_cast<int>(counts.size()) != groups * kDirections) Fail(line, "the counts do not fill the groups");
            // The list is added once, and the names on this line all refer to it as the last one.
            data.countLists.push_back(std::move(counts));
            for (size_t i = 2; i < head.size(); ++i)
                data.countRows.emplace_back(MakeKey(head[i], line), data.countLists.size() - 1);
        } else if (kind == "delay-keys" && head.size() == 2 && rest.empty()) {
            block = Block::kDelayKeys;
            blockLength = ParseInt(head[1], line);
            if (blockLength <= 0 || blockLength % kDirections != 0) Fail(line, "a list of whole groups");
        } else if (kind == "delay-again" && head.size() == 1) {
            for (const std::string& name : Split(rest)) data.delayAgain.push_back(MakeKey(name, line));
        } else if (kind == "delay-row" && head.size() >= 3) {
            const int length = ParseInt(head[1], line);
            if (length <= 0 || length % kDirections != 0) Fail(line, "a list of whole groups");
            const std::vector<float> values = ExpandDelayRow(rest, length, line);
            // Each name gets its own copy of the list. The line number stays with it so that Check
            // can point at the row, and emplace keeps the first row when a name comes again.
            for (size_t i = 2; i < head.size(); ++i)
                if (!data.delayRows.emplace(head[i], std::make_pair(values, line)).second)
                    Fail(line, "\"" + head[i] + "\" has two delay rows");
        } else {
            Fail(line, "unknown line \"" + kind + "\"");
        }
    }
    return data;
}

// Both tables hold the same files, each once, with lists of one length.
void Check(const Data& data) {
    // Names are compared in CP949, the form the output tables hold. emplace refuses a second
    // entry, which is how duplicates show.
    std::map<std::string, size_t> countLength;
    for (const auto& [key, list] : data.countRows)
        if (!countLength.emplace(key.cp949, data.countLists[list].size()).second)
            Fail(key.line, "\"" + key.utf8 + "\" has two frame-count rows");
    std::set<std::string> delayFiles;
    for (const auto& [key, length] : data.delayKeys) {
        if (!delayFiles.insert(key.cp949).second) Fail(key.line, "\"" + key.utf8 + "\" is listed twice");
        const auto counts = countLength.find(key.cp949);
        if (counts == countLength.end()) Fail(key.line, "\"" + key.utf8 + "\" has delays but no frame counts");
        if (counts->second != static_cast<size_t>(length))
            Fail(key.line, "\"" + key.utf8 + "\" has lists of two lengths");
        // Found by the UTF-8 name, the same way Write finds it, so the length tested here is the
        // length that gets written.
        const auto row = data.delayRows.find(key.utf8);
        if (row != data.delayRows.end() && row->second.first.size() != static_cast<size_t>(length))
            Fail(row->second.second, "\"" + key.utf8 + "\" has a delay row of another length");
    }
    for (const auto& [key, length] : data.countRows)
        if (!delayFiles.count(key.cp949)) Fail(key.line, "\"" + key.utf8 + "\" has frame counts but no delays");
    for (const auto& [name, row] : data.delayRows)
        if (!delayFiles.count(ToCp949(name, row.second))) Fail(row.second, "\"" + name + "\" is in no delay list");
    // Write looks these keys up with operator[], which would quietly give list 0 to an unknown
    // file; this test rules that out.
    for (const Key& key : data.delayAgain)
        if (!delayFiles.count(key.cp949)) Fail(key.line, "\"" + key.utf8 + "\" is offered again but never first");
}

// A C++ string literal of raw bytes; printable ASCII stays as it is.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    bool afterEscape = false;
    // The unsigned type keeps bytes from 0x80 up positive, as isxdigit and the two-digit escape
    // need.
    for (unsigned char c : bytes) {
        // Quotes and backslashes would end or alter the literal, and question marks could form
        // trigraphs, so they are escaped as well.
        const bool printable = c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?';
        if (printable) {
            // A hex digit right after an escape would run into it.
            if (afterEscape && std::isxdigit(c)) out += "\" \"";
            out += static_cast<char>(c);
            afterEscape = false;
        } else {
            char escape[8];
            // A hex escape takes in every hex digit after it. Byte 0xB0 followed by 'a' is
            // therefore written as two adjacent literals, "\xB0" "a", which the compiler joins
            // again.
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
            afterEscape = true;
        }
    }
    return out + "\"";
}

// Prints one array, sixteen values or two groups to a line. One decimal is exact for delays,
// because ParseDelay admits only multiples of 0.5.
template <typename T>
void WriteList(std::ostream& out, const char* type, const std::string& name, const std::vector<T>& values) {
    out << "constexpr " << type << ' ' << name << "[] = {";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i % 16 == 0) out << "\n    ";
        char value[32];
        if constexpr (std::is_same_v<T, float>) std::snprintf(value, sizeof value, "%.1ff,", static_cast<double>(values[i]));
        else std::snprintf(value, sizeof value, "%d,", values[i]);
        out << value << (i % 16 == 15 || i + 1 == values.size() ? "" : " ");
    }
    out << "\n};\n";
}

// Expects data that Check has passed. The arrays are written first, as the row tables after them
// refer to them by name.
void Write(const Data& data, std::ostream& out) {
    out << "// Made by the build (tools/tablegen/spritetablegen.cpp) from src/tables/spritedatatables.txt.\n"
           "// Edit the data file, not this one.\n"
           "#include \"tables/spritedatarows.h\"\n\n"
           "namespace spritedata {\n"
           "namespace {\n\n";
    for (size_t i = 0; i < data.countLists.size(); ++i)
        WriteList(out, "int32_t", "kCounts" + std::to_string(i), data.countLists[i]);

    // Delay lists: the plain 4.0 list of each length, then the rows.
    std::vector<std::vector<float>> delayLists;
    // Returns the index of an equal list, adding it if there is none. Files with the same delays
    // thus share one array, numbered by first use.
    auto listOf = [&](const std::vector<float>& values) {
        for (size_t i = 0; i < delayLists.size(); ++i)
            if (delayLists[i] == values) return i;
        delayLists.push_back(values);
        return delayLists.size() - 1;
    };
    // Keyed by file so that both the first rows and the repeated ones below can find their array.
    std::map<std::string, size_t> delayListOf;  // cp949 -> list
    for (const auto& [key, length] : data.delayKeys) {
        // A file without a delay-row gets a list of its block's length filled with 4.0.
        const auto row = data.delayRows.find(key.utf8);
        delayListOf[key.cp949] = listOf(row != data.delayRows.end()
                                            ? row->second.first
                                            : std::vector<float>(static_cast<size_t>(length), kDefaultDelay));
    }
    // Runs only after all keys have been through listOf, when the set of lists is complete.
    for (size_t i = 0; i < delayLists.size(); ++i) WriteList(out, "float", "kDelays" + std::to_string(i), delayLists[i]);

    out << "\nconstexpr FrameCountRow kFrameCountRows[] = {\n";
    for (const auto& [key, list] : data.countRows)
        out << "    {" << Literal(key.cp949) << ", kCounts" << list << "},  // " << key.utf8 << "\n";
    out << "};\n\nconstexpr FrameDelayRow kFrameDelayRows[] = {\n";
    for (const auto& [key, length] : data.delayKeys)
        out << "    {" << Literal(key.cp949) << ", kDelays" << delayListOf[key.cp949] << "},  // " << key.utf8 << "\n";
    out << "    // Offered a second time; the first row stays.\n";
    for (const Key& key : data.delayAgain)
        out << "    {" << Literal(key.cp949) << ", kDelays" << delayListOf[key.cp949] << "},  // " << key.utf8 << "\n";
    out << "};\n\n"
           "}  // namespace\n\n"
           "std::span<const FrameCountRow> FrameCountRows() { return kFrameCountRows; }\n"
           "std::span<const FrameDelayRow> FrameDelayRows() { return kFrameDelayRows; }\n\n"
           "}  // namespace spritedata\n";
}

}  // namespace

// Exit code 2 means wrong arguments and 1 a fault in reading, checking or writing, so a build step
// can stop on either.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data file> <output .cpp>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    try {
        const Data data = Parse(in);
        Check(data);
        // The text is built in memory, so no file is opened for writing until the data has been
        // parsed and checked.
        std::ostringstream text;
        Write(data, text);
        // Written beside the target and renamed over it at the end, so a failed write leaves an
        // existing output file as it was.
        const std::string temporary = std::string(argv[2]) + ".part";
        {
            // The inner scope closes the file before the rename.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << text.str();
            // Flushing here brings out errors such as a full disk while they can still be
            // reported; the destructor would swallow them.
            if (!out.flush()) throw Fault(temporary + ": cannot write");
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0) throw Fault(std::string(argv[2]) + ": cannot write");
    } catch (const Fault& fault) {
        std::fprintf(stderr, "%s: %s\n", argv[1], fault.what());
        return 1;
    }
    return 0;
}
