#pragma once
// The game mode's guard against chat floods: the last line with how often
// it was sent again in a row, the history of the last public lines with
// their send times, and the stages of the repeated-line penalty. It only
// keeps the state and decides; the game mode sends and prints.
#include <array>
#include <cstdint>
#include <string>

struct ChatGuard {
    static constexpr int32_t kHistorySize = 11;
    static constexpr int32_t kFullHistory = 10;
    // Lines of this many bytes or fewer never count as similar.
    static constexpr size_t kShortLine = 6;
    // The variants of a line are cut below this many bytes.
    static constexpr size_t kVariantLimit = 247;
    static constexpr uint32_t kFloodMs = 10000;
    static constexpr uint32_t kSimilarMs = 30000;
    static constexpr uint32_t kPenaltyMs = 90000;
    static constexpr size_t kLongLine = 20;
    static constexpr int32_t kSimilarLimit = 3;

    // What one public line set off.
    struct FloodResult {
        int32_t floodRequests = 0;  // each one request to mute the player
        bool tooFast = false;       // "TOO FAST CHATTING!" is printed
        bool phraseCheck = false;   // the full history asks for the super-novice phrase check
        // The requests that come before the phrase check (the rest, from a
        // repeated-line event on the newest entry, come after it).
        int32_t requestsBeforePhrase = 0;
    };

    // The repeat rule: the line equal to the last one counts once more,
    // another line starts again at 0; the new count.
    int32_t CountRepeat(const std::string& line) {
        repeatCount = line == lastLine ? repeatCount + 1 : 0;
        return repeatCount;
    }
    // Stores a public line at `now` and walks the history.
    FloodResult NotePublicLine(const std::string& line, uint32_t now);
    // A new map: the repeat rule starts again (the history stays).
    void ResetRepeat() {
        lastLine.clear();
        repeatCount = 0;
    }

    std::string lastLine;
    int32_t repeatCount = 0;
    std::array<std::string, kHistorySize> historyLines;
    // The eleventh entry's time is 0 until it is first written.
    std::array<uint32_t, kHistorySize> historyTimes{};
    int32_t historyCount = 0;
    int32_t penaltyStage = 0;
    std::array<uint32_t, 3> penaltyTimes{};

private:
    // True when the repeated-line event sent the flood request.
    bool RepeatedLineEvent(uint32_t now);
};
