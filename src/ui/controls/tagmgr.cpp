/*
 * Writes and reads the tagged links and references that travel inside plain text. Numbers in links
 * go through EncodeBase62 and DecodeBase62, and parts of a link are found by position alone.
 * MakeNaviLink and ParseNaviLink therefore have to change together, as do MakeItemLinkBody,
 * ReadItemLinkBody and ItemIdOfBody. Message references are expanded by repeated replacement. The
 * methods work on the texts and records passed in and keep nothing between calls.
 */
#include "ui/controls/tagmgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr std::string_view kTagNaviOpen = "<NAVIL>";
constexpr std::string_view kTagNaviClose = "</NAVIL>";
constexpr std::string_view kTagItemOpen = "<ITEML>";
constexpr std::string_view kTagItemClose = "</ITEML>";
constexpr std::string_view kTagMsgOpen = "<MSG>";
constexpr std::string_view kTagMsgClose = "</MSG>";
constexpr std::string_view kTagNrMarker = "<NR>";
constexpr std::string_view kMsgStrPrefix = "MsgStr(";
// The shown navigation text fills a buffer of 128 bytes; what one placeholder
// of a message reference puts in is cut at 163 bytes.
constexpr size_t kNaviTextLimit = 127;
constexpr size_t kMsgPieceLimit = 163;
// A message whose text refers to itself would expand for ever.
constexpr int kMaxMsgExpansions = 64;
// A writer's stand-in for a negative coordinate, and the largest coordinate
// that fits the two digits readers take.
constexpr int32_t kUnknownCoordinate = 1000;
// This is 3843, written "ZZ"; 3844 would become "100" and break the fixed width.
constexpr int32_t kMaxTwoDigitValue = 62 * 62 - 1;
// Length of the wear mask that starts an item link body; the equipment flag follows at index 5 and
// the item id at index 6.
constexpr size_t kTagMaskDigits = 5;
constexpr int kLinkCardGroups = 4;

bool TagIsLinkSeparator(char c) { return CTagMgr::kItemLinkSeparators.find(c) != std::string_view::npos; }

// The decimal number at the start of a text, as far as its digits go (0 for none), clamped to 32 bits.
int32_t TagLeadingNumber(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Held at 2147483648 on each digit so that a long number cannot overflow, while -2147483648
    // can still be reached.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 31);
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// Works on uint32_t so that negative numbers keep their bits. The last quotient is pushed outside
// the loop, which gives small numbers their leading zero: 5 becomes "05", and 1000 leaves 8 and
// then 16, "g8".
std::string CTagMgr::EncodeBase62(int32_t n) {
    uint32_t u = static_cast<uint32_t>(n);
    std::string digits;
    do {
        digits.push_back(kBase62Digits[u % 62]);
        u /= 62;
    } while (u >= 62);
    digits.push_back(kBase62Digits[u]);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Builds the value from left to right in unsigned arithmetic, where wrapping is defined: "g8" is
// 16 * 62 + 8 = 1000. An empty text gives 0.
int32_t CTagMgr::DecodeBase62(std::string_view text) {
    uint32_t sum = 0;
    for (char c : text) {
        const size_t position = kBase62Digits.find(c);
        sum = sum * 62u + (position == std::string_view::npos ? 0u : static_cast<uint32_t>(position));
    }
    return static_cast<int32_t>(sum);
}

// Reads backwards from the closing tag, since no separator stands between name and coordinates: in
// "<NAVIL>town0a0k</NAVIL>" the last four characters give x = 10 and y = 20, and the rest is the
// name. On an early return the outputs keep the caller's values.
void CTagMgr::ParseNaviLink(const std::string& link, std::string& mapName, int32_t& x, int32_t& y) {
    const size_t close = link.find(kTagNaviClose);
    if (close == std::string::npos || close < 4) return;
    // A body too short for its four coordinate digits names no position.
    const size_t firstOpen = link.find(kTagNaviOpen);
    // Otherwise coordinate digits would be taken from the opening tag's own characters.
    if (firstOpen != std::string::npos && firstOpen < close && close - firstOpen < kTagNaviOpen.size() + 4) return;
    x = DecodeBase62(std::string_view(link).substr(close - 4, 2));
    y = DecodeBase62(std::string_view(link).substr(close - 2, 2));
    const std::string_view before = std::string_view(link).substr(0, close - 4);
    const size_t open = before.find(kTagNaviOpen);
    if (open != std::string_view::npos) mapName = std::string(before.substr(open + kTagNaviOpen.size()));
}

std::string CTagMgr::FormatNaviLink(const std::string& link, bool withBrackets) {
    std::string name;
    int32_t x = 0, y = 0;
    ParseNaviLink(link, name, x, y);
    // MakeNaviLink writes a negative coordinate as 1000, so two unknown ones hide the numbers;
    // with one unknown and the other below 1000, the 1000 is shown.
    const bool nameOnly = x > 999 && y > 999;
    if (withBrackets)
        return nameOnly ? FormatMsgCut(kNaviTextLimit, "<%s>", name) : FormatMsgCut(kNaviTextLimit, "<%s %d,%d>", name, x, y);
    return nameOnly ? FormatMsgCut(kNaviTextLimit, "%s", name) : FormatMsgCut(kNaviTextLimit, "%s %d,%d", name, x, y);
}

std::string CTagMgr::ReplaceNaviLink(const std::string& text) {
    const size_t open = text.find(kTagNaviOpen);
    if (open == std::string::npos) return text;
    const size_t close = text.find(kTagNaviClose, open);
    if (close == std::string::npos) return std::string();
    const size_t end = close + kTagNaviClose.size();
    return text.substr(0, open) + FormatNaviLink(text.substr(open, end - open), true) + text.substr(end);
}

std::string CTagMgr::ExtractNaviLink(const std::string& text) {
    const size_t open = text.find(kTagNaviOpen);
    if (open == std::string::npos) return text;
    const size_t close = text.find(kTagNaviClose, open);
    if (close == std::string::npos) return text.substr(open);
    return text.substr(open, close + kTagNaviClose.size() - open);
}

std::string CTagMgr::MakeNaviLink(const std::string& mapName, int32_t x, int32_t y) {
    // The value lands in 0 to 3843 and so takes exactly two digits, as ParseNaviLink expects.
    auto coordinate = [](int32_t v) {
        const int32_t shown = v < 0 ? kUnknownCoordinate : std::min(v, kMaxTwoDigitValue);
        return EncodeBase62(shown);
    };
    return std::string(kTagNaviOpen) + mapName + coordinate(x) + coordinate(y) + std::string(kTagNaviClose);
}

bool CTagMgr::HasLinkTag(const char* text) {
    if (!text) return false;
    for (std::string_view tag : {kTagNaviOpen, kTagNaviClose, kTagItemOpen, kTagItemClose}) {
        if (std::strstr(text, std::string(tag).c_str())) return true;
    }
    return false;
}

bool CTagMgr::NextItemLinkBody(std::string& rest, std::string& body, size_t& offset, const std::string& fullText) {
    const size_t close = rest.find(kTagItemClose);
    if (close == std::string::npos) return false;
    const size_t restStart = offset;
    const std::string_view cut = std::string_view(rest).substr(0, close);
    // The nearest opening tag before the closing one counts, so "<ITEML>a<ITEML>b</ITEML>" yields
    // "b".
    const size_t open = cut.rfind(kTagItemOpen);
    if (open == std::string_view::npos) {
        body.clear();
        offset = std::min(restStart + kTagItemClose.size(), fullText.size());
        rest = fullText.substr(offset);
        return true;
    }
    body = std::string(cut.substr(open + kTagItemOpen.size()));
    // offset now marks the opening tag while rest already starts behind the closing one; the
    // caller has to add the lengths of the body and both tags before the next step, as
    // HasUnknownItemLink does.
    offset = restStart + open;
    rest = fullText.substr(std::min(restStart + close + kTagItemClose.size(), fullText.size()));
    return true;
}

int32_t CTagMgr::ItemIdOfBody(const std::string& body) {
    if (body.size() <= 6) return -1;
    std::string digits;
    for (size_t i = 6; i < body.size(); ++i) {
        const char c = body[i];
        // A separator before the first digit is skipped, a later one ends the id: "000021jn%07"
        // gives "jn", which is 19 * 62 + 23 = 1201.
        if (TagIsLinkSeparator(c)) {
            if (!digits.empty()) break;
            continue;
        }
        if (c < '0') continue;
        digits.push_back(c);
    }
    return digits.empty() ? -1 : DecodeBase62(digits);
}

bool CTagMgr::HasUnknownItemLink(const std::string& text) {
    if (text.find(kTagItemOpen) == std::string::npos) return false;
    const CClientData* data = InstanceCClientData();
    std::string rest = text, body;
    size_t offset = 0;
    while (NextItemLinkBody(rest, body, offset, text)) {
        if (!body.empty()) offset += body.size() + kTagItemOpen.size() + kTagItemClose.size();
        const int32_t id = ItemIdOfBody(body);
        // Being held in one of the three places is enough. Without client data no link counts as
        // held, and a body without an id is looked up as -1.
        const bool held = data && (data->FindInventoryItemByItemId(id, false).index != 0 ||
                                   data->IsItemIdEquipped(id) || data->HasCartItemId(id));
        if (held) continue;
        // The player is told why the line is not sent.
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kUnknownItemLinkMsg)),
                             kUnknownItemLinkColor);
        return true;
    }
    return false;
}

// For example, mask 2, equipment, id 1201, refining level 7, kind value 0, no cards and no slots
// give "000021jn%07&00)00)00)00)00".
std::string CTagMgr::MakeItemLinkBody(const ITEM_RECORD& item) {
    std::string body = EncodeBase62(static_cast<int32_t>(item.wearLocation));
    if (body.size() < kTagMaskDigits) body.insert(0, kTagMaskDigits - body.size(), '0');
    body.push_back(item.IsEquipment() ? '1' : '0');
    body += EncodeBase62(item.GetItemId());
    if (item.refiningLevel != 0) body += '%' + EncodeBase62(item.refiningLevel);
    body += '&' + EncodeBase62(item.kindValue);
    // Four groups are written when a card is set or the item has no slots; otherwise there is one
    // "00" group per slot, so an empty two-slot item gets ")00)00".
    bool anyCard = false;
    for (int32_t card : item.slot) anyCard = anyCard || card != 0;
    const int32_t slots = item.GetSlotCount();
    const int32_t groups = anyCard || slots == 0 ? kLinkCardGroups : std::max(slots, 0);
    for (int32_t i = 0; i < groups; ++i)
        body += ')' + EncodeBase62(i < ITEM_RECORD::kCardSlots ? item.slot[i] : 0);
    const int32_t options = std::clamp(item.optionCount, 0, ITEM_RECORD::kMaxOptions);
    // The ',' and '-' numbers must follow their '+', as the reader attaches them to the option it
    // opened last.
    for (int32_t i = 0; i < options; ++i) {
        const ITEM_OPTION& option = item.options[i];
        body += '+' + EncodeBase62(option.id);
        body += ',' + EncodeBase62(option.param);
        body += '-' + EncodeBase62(option.value);
    }
    return body;
}

// Sets only what the body holds and appends options after item.optionCount, so the caller should
// pass a fresh record.
bool CTagMgr::ReadItemLinkBody(std::string_view body, ITEM_RECORD& item) {
    if (body.size() < kTagMaskDigits) return false;
    item.wearLocation = static_cast<uint32_t>(DecodeBase62(body.substr(0, kTagMaskDigits)));
    if (body.size() > kTagMaskDigits && DecodeBase62(body.substr(kTagMaskDigits, 1)) != 0) item.type = 4;
    char field = '\0';  // the separator that opened the current number; none: the item id
    int card = 0;
    std::string number;
    // Stores a finished number in the place named by the separator before it. In "000021jn%07" the
    // '%' stores 1201 as the id, and the end of the body stores 7 as the refining level.
    auto close = [&]() {
        const int32_t value = DecodeBase62(number);
        number.clear();
        switch (field) {
            case '\0': item.SetItemId(value); break;
            case '%': item.refiningLevel = value; break;
            case '&': item.kindValue = static_cast<int16_t>(value); break;
            case ')':
                if (card < ITEM_RECORD::kCardSlots) item.slot[card++] = value;
                break;
            case '+':
                if (item.optionCount < ITEM_RECORD::kMaxOptions) item.options[item.optionCount++].id = static_cast<uint16_t>(value);
                break;
            case ',':
                if (item.optionCount > 0) item.options[item.optionCount - 1].param = static_cast<uint8_t>(value);
                break;
            case '-':
                if (item.optionCount > 0) item.options[item.optionCount - 1].value = static_cast<int16_t>(value);
                break;
            default: break;
        }
    };
    for (size_t i = kTagMaskDigits + 1; i < body.size(); ++i) {
        const char c = body[i];
        if (TagIsLinkSeparator(c)) {
            close();
            field = c;
        } else if (c >= '0') {
            number.push_back(c);
        }
    }
    // No separator follows the last number, so it is stored here. A body of just mask and flag is
    // left out, as it would set the item id to 0.
    if (body.size() > kTagMaskDigits + 1) close();
    return true;
}

std::string CTagMgr::ExpandMsgRef(const std::string& content, int32_t number) {
    // With the message "%s has %d" and the content "12,abc,5", the first round gives "abc has %d"
    // and the second "abc has 5". Spare arguments are ignored; spare placeholders stay as written.
    std::string result = MsgStr(number);
    const size_t comma = content.find(',');
    if (comma == std::string::npos) return result;
    std::vector<std::string> arguments;
    SplitByComma(content.substr(comma + 1), arguments);
    // Each round fills the first '%' of the whole text, so a '%' that an
    // argument brought in is the next placeholder. The text before that '%'
    // holds no other '%' and comes out of the formatter as it is; only the
    // conversion's own output is bounded.
    for (const std::string& argument : arguments) {
        const size_t percent = result.find('%');
        if (percent == std::string::npos) continue;
        // Characters below 'A' are taken as flags, width or precision, so "%02d" is handled whole.
        size_t letter = percent + 1;
        while (letter < result.size() && static_cast<unsigned char>(result[letter]) < 'A') ++letter;
        if (letter >= result.size()) break;  // a '%' without a letter ends the filling
        const std::string format = result.substr(0, letter + 1);
        // The piece includes the text before the '%', so that length is added and the bound
        // applies to the conversion alone.
        const size_t limit = percent + kMsgPieceLimit;
        std::string piece;
        switch (result[letter]) {
            case 's':
                if (argument.find(kMsgStrPrefix) != std::string::npos) {
                    // Takes what lies between the prefix and the last character: "MsgStr(25)"
                    // gives substr(7, 2), "25". The size test keeps the subtraction from wrapping
                    // when nothing follows the prefix.
                    const std::string_view inner = argument.size() > kMsgStrPrefix.size()
                                                       ? std::string_view(argument).substr(kMsgStrPrefix.size(), argument.size() - kMsgStrPrefix.size() - 1)
                                                       : std::string_view();
                    piece = FormatMsgCut(limit, format, MsgStr(TagLeadingNumber(inner)));
                } else {
                    piece = FormatMsgCut(limit, format, argument);
                }
                break;
            case 'd': piece = FormatMsgCut(limit, format, TagLeadingNumber(argument)); break;
            case 'f': piece = FormatMsgCut(limit, format, std::strtod(argument.c_str(), nullptr)); break;
            default: break;
        }
        result = piece + result.substr(letter + 1);
    }
    return result;
}

std::string CTagMgr::ReplaceMsgTags(const std::string& text) {
    std::string current = text;
    // Searching from the start in each round also expands references that a message brought in.
    // After 64 rounds the text is returned with whatever references remain.
    for (int round = 0; round < kMaxMsgExpansions; ++round) {
        const size_t open = current.find(kTagMsgOpen);
        if (open == std::string::npos) return current;
        const size_t close = current.find(kTagMsgClose, open + kTagMsgOpen.size());
        // This returns the untouched input even if earlier rounds had already replaced something.
        if (close == std::string::npos) return text;
        const std::string content = current.substr(open + kTagMsgOpen.size(), close - open - kTagMsgOpen.size());
        current = current.substr(0, open) + ExpandMsgRef(content, TagLeadingNumber(content)) +
                  current.substr(close + kTagMsgClose.size());
    }
    return current;
}

// Takes out the first marker only; the flag tells whether there was one.
std::pair<bool, std::string> CTagMgr::RemoveNrTag(const std::string& text) {
    const size_t at = text.find(kTagNrMarker);
    if (at == std::string::npos) return {false, text};
    return {true, text.substr(0, at) + text.substr(at + kTagNrMarker.size())};
}

void SplitByComma(const std::string& text, std::vector<std::string>& list) {
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        list.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // An empty last piece is dropped, so the content "12," brings ExpandMsgRef no argument and the
    // message's placeholders stay unfilled.
    if (start < text.size()) list.push_back(text.substr(start));
}
