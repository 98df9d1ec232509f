#pragma once
// The hints of the guild tip window and the tip-of-the-day window: a text
// file of tips, each ended by "#", each tip a list of lines. The two lists
// of the run read their file on first use and never again, so a missing file
// is not looked for twice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTipTextList {
public:
    using Tip = std::vector<std::string>;

    // The guild tip list: "GuildTip.txt".
    static bool LoadGuildTips();
    static std::vector<Tip> GetGuildTips();
    static CTipTextList& GuildTipList();

    // The tip-of-the-day list: "tipOfTheday.txt" and its siblings by service.
    static bool LoadTipsOfTheDay();
    // Out of range gives the first tip; with no tips at all, an empty one.
    static Tip GetTipOfTheDay(int32_t index);
    static int32_t GetTipOfTheDayCount();
    static CTipTextList& TipOfTheDayList();

    // Appends the tips of a file's text: LF ends a line, "#" ends a line and
    // its tip; a line stops at a NUL; lines after the last "#" are dropped.
    void AppendTips(std::string_view text);
    // Back to not loaded and empty (a new run; tests).
    void Clear();

    // Set at the start of a load, whether it succeeds or not.
    bool loaded = false;
    std::vector<Tip> tips;
};
