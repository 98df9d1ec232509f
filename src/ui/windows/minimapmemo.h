#pragma once
// The memo points of the mini-map: one text file of memos per map in the
// program's memo folder, each line "x<TAB>y<TAB>text" with CR LF, x and y the
// memo point's place in mini-map window pixels. The loading places at most 20
// memos; deleting one writes the file again from the memos still shown.
#include <cstdint>
#include <string>
#include <vector>

namespace minimapmemo {

// The one spelling of the memo folder, made at start-up beside the program;
// the memo file uses it too, or on a case-sensitive disk the memos would go
// to a folder nobody made.
inline constexpr const char* kFolder = "memo";
inline constexpr int32_t kMaxShown = 20;
// Lines read at most while placing, and the longest line read as one (a
// longer line is read as several).
inline constexpr int32_t kMaxLinesRead = 39;
inline constexpr size_t kMaxLineBytes = 1023;
// A loaded text grows token by token while it is at most this long.
inline constexpr size_t kTextLimit = 30;

struct Memo {
    int32_t x = 0, y = 0;
    std::string text;  // begins with a blank unless empty
    int32_t line = 0;  // its line in the file, from 0
};

// The memo file of a map (its name without ending); empty for a name that is
// not one plain file name.
std::string FilePath(const std::string& mapName);

// The memos placed from the file for a window of w x h: a line of fewer than
// two tokens is skipped; the first line
// whose place lies outside the window ends the loading.
std::vector<Memo> Load(const std::string& path, int32_t w, int32_t h);

// Appends one line; false when the file cannot be opened for appending.
bool Append(const std::string& path, int32_t x, int32_t y, const std::string& text);

// Writes the file anew with one line "x<TAB>y<TAB>text" a memo; false when
// it cannot be written (it then keeps its old content).
bool Rewrite(const std::string& path, const std::vector<Memo>& memos);

}  // namespace minimapmemo
