#pragma once
// The link buttons of one display row of a chat history line: the item and
// navigation links of the line's tagged text become buttons over their
// "<label>" in the row. The history box keeps the rows and their buttons;
// these functions do the walk for one row and one kind of link.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UIWindow;
class UITextButton;
struct ITEM_RECORD;

// Link buttons use these window ids (the wparam of their message 98).
inline constexpr uint32_t kNaviLinkButtonId = 422;
inline constexpr uint32_t kItemLinkButtonId = 448;
// The caption colour of the link buttons of chat lines (0x00BBGGRR).
inline constexpr uint32_t kChatLinkColor = 0x82F2E1;

// What a row's walk needs of its history box.
struct ChatLinkRow {
    // The box: parent of the buttons (they are destroyed at once without
    // one); it measures the texts and its width halves into the label width.
    UIWindow* box = nullptr;
    int32_t textOffsetX = 0;  // the box's horizontal text offset
    int32_t rowIndex = 0;     // the number of rows the box holds now
    // The buttons made for this row, in text order (owned by the box).
    std::vector<UITextButton*> buttons;
};

// Each walks the tagged text from its start as far as the row text reaches,
// makes a button per link of its kind, and returns the row text to show
// (each link as its caption); taggedText is left holding what the row did
// not consume. Without an opening tag of its kind the row text is returned
// and taggedText is left as it is.
std::string MakeItemLinkButtons(ChatLinkRow& row, const std::string& rowText, std::string& taggedText);
std::string MakeNaviLinkButtons(ChatLinkRow& row, const std::string& rowText, std::string& taggedText);

// "<" + the name shortened to maxWidth pixels (font 0, height 12) + ">".
std::string MakeLinkLabel(UIWindow& measurer, const std::string& name, int32_t maxWidth);

// An item link body in list form, read through the link codec: [0] wearable
// location mask, [1] equipment digit, [2] item id, [3] refine level, [4] the
// value after the refine level, [5] 0, [6] the card count n, then n card ids,
// then 0 and the option count and three values per option (id, parameter, value).
// Empty for a body of fewer than five characters.
std::vector<int32_t> DecodeItemLinkBody(std::string_view body);
// Fills a fresh record from the list; false for an empty list or an item id
// whose table name contains "unknown item" in any letter case (the record's
// display text is that name either way).
bool ItemFromLinkValues(const std::vector<int32_t>& values, ITEM_RECORD& record);
