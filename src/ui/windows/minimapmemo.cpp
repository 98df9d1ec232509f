/*
 * Keeps memos in a plain text file, one per line, with x, y and text separated by tabs. FilePath
 * builds the path from a map name, Load parses the lines into Memo values, Append adds one line
 * and Rewrite replaces the whole file from a list. Paths are resolved through the platform layer
 * before a stream is opened, and File closes that stream when it goes out of scope.
 */
#include "ui/windows/minimapmemo.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "base/folderutil.h"
#include "platform/path.h"
#include "platform/plainfile.h"

namespace minimapmemo {
namespace {

// unique_ptr does not call its deleter for a null pointer, so fclose never gets a file that failed
// to open.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) {
    const std::string host = path.empty() ? std::string() : platform::ResolveDataPath(path);
    return File(platform::OpenPlainFileStream(host).release());
}

File OpenForWriting(const std::string& path, bool append) {
    const std::string host = path.empty() ? std::string() : platform::ResolveDataPathForWrite(path);
    const platform::PlainWrite how = append ? platform::PlainWrite::kAppend : platform::PlainWrite::kReplace;
    return File(platform::CreatePlainFileStream(host, how).release());
}

// A memo file is a few lines a player typed: reading stops past this many bytes.
constexpr size_t kMaxFileBytes = 1u << 20;

// Up to maxLines lines with their endings; a line longer than kMaxLineBytes
// comes as several pieces of at most kMaxLineBytes, each taken as a line.
void ReadLines(std::FILE* file, size_t maxLines, std::vector<std::string>& lines) {
    std::string line;
    size_t total = 0;
    for (int c = std::fgetc(file); c != EOF && lines.size() < maxLines && ++total <= kMaxFileBytes; c = std::fgetc(file)) {
        line.push_back(static_cast<char>(c));
        // exchange hands the finished line over and leaves `line` empty for the next one.
        if (c == '\n' || line.size() == kMaxLineBytes) lines.push_back(std::exchange(line, std::string()));
    }
    // Keeps a last line that has no line ending, and what was read of a line when the byte limit
    // stopped the loop.
    if (!line.empty() && lines.size() < maxLines) lines.push_back(std::move(line));
}

// Runs of separators give no empty tokens: "12,34", a tab and "old gate" become "12", "34", "old"
// and "gate".
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const size_t start = line.find_first_not_of("\t ,\r\n", i);
        if (start == std::string::npos) break;
        size_t end = line.find_first_of("\t ,\r\n", start);
        if (end == std::string::npos) end = line.size();
        tokens.push_back(line.substr(start, end - start));
        i = end;
    }
    return tokens;
}

// The value of the token's leading digits after an optional sign; 0 without
// any, bounded far beyond any window size.
int32_t LeadingNumber(const std::string& token) {
    // "-12a" gives -12 and "abc" gives 0. Digits stop counting once the value reaches 100000000,
    // so the largest result is 999999999, which fits 32 bits.
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    int64_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        if (value < 100000000) value = value * 10 + (token[i] - '0');
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

std::string FilePath(const std::string& mapName) {
    // A name refused here gives an empty path, which the open helpers pass on without resolving
    // it.
    if (!IsSingleFileName(mapName)) return {};
    return std::string(kFolder) + "\\$$" + mapName + ".txt";
}

std::vector<Memo> Load(const std::string& path, int32_t w, int32_t h) {
    std::vector<Memo> memos;
    File file = OpenForReading(path);
    if (!file) return memos;
    std::vector<std::string> lines;
    ReadLines(file.get(), kMaxLinesRead, lines);
    for (size_t n = 0; n < lines.size() && n < static_cast<size_t>(kMaxLinesRead) &&
                       memos.size() < static_cast<size_t>(kMaxShown);
         ++n) {
        const std::vector<std::string> tokens = Tokens(lines[n]);
        // A skipped line still counts in n, so memo.line stays the position among the lines read.
        if (tokens.size() < 2) continue;
        Memo memo;
        memo.x = LeadingNumber(tokens[0]);
        memo.y = LeadingNumber(tokens[1]);
        // A position outside 1..w or 1..h ends the reading, and the memos found so far are
        // returned. Text in place of a number reads as 0 and so ends it too.
        if (memo.x <= 0 || memo.x > w || memo.y <= 0 || memo.y > h) break;
        // The text is rebuilt with a space before each word, so "go,north" comes back as " go
        // north". The limit is tested before a word is added, and that word is then taken whole.
        for (size_t t = 2; t < tokens.size() && memo.text.size() <= kTextLimit; ++t) memo.text += " " + tokens[t];
        memo.line = static_cast<int32_t>(n);
        memos.push_back(std::move(memo));
    }
    return memos;
}

bool Append(const std::string& path, int32_t x, int32_t y, const std::string& text) {
    File file = OpenForWriting(path, true);
    if (!file) return false;
    // The text must hold no line break, or Load would take the rest as a line of its own.
    const std::string line = std::to_string(x) + "\t" + std::to_string(y) + "\t" + text + "\r\n";
    return std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
}

bool Rewrite(const std::string& path, const std::vector<Memo>& memos) {
    std::string content;
    for (const Memo& memo : memos)
        content += std::to_string(memo.x) + "\t" + std::to_string(memo.y) + "\t" + memo.text + "\r\n";
    // Written beside the file and renamed over it: a failed write leaves the
    // old memos as they were.
    const std::string temporary = path + ".new";
    {
        // The inner scope closes the stream, which flushes its buffer, before the file is renamed
        // below.
        File out = OpenForWriting(temporary, false);
        if (!out) return false;
        if (std::fwrite(content.data(), 1, content.size(), out.get()) != content.size()) return false;
    }
    const std::string from = platform::ResolveDataPath(temporary);
    const std::string to = platform::ResolveDataPathForWrite(path);
    if (from.empty() || to.empty() || std::rename(from.c_str(), to.c_str()) != 0) {
        // A failed rename also removes the temporary file, so no ".new" file is left from it.
        if (!from.empty()) std::remove(from.c_str());
        return false;
    }
    // The rename changed which files exist, so remembered path lookups are dropped.
    platform::ClearPathCache();
    return true;
}

}  // namespace minimapmemo
