#pragma once
// The codec of the links inside chat and server texts: base-62 numbers, item
// links ("<ITEML>" body "</ITEML>"), navigation links ("<NAVIL>" map, x, y
// "</NAVIL>"), message references ("<MSG>" number, arguments "</MSG>") and the
// "<NR>" marker. Every writer and reader of item links goes through it; the
// chat line check refuses links to items the player does not hold.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/singleton.h"

struct ITEM_RECORD;

class CTagMgr : public CSingleton<CTagMgr> {
public:
    // The base-62 digits in value order and the separators of an item link body.
    static constexpr std::string_view kBase62Digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view kItemLinkSeparators = "!#$%&'()*+,-/";

    // At least two digits, most significant first. A negative number is
    // written as its 32-bit two's complement, which DecodeBase62 reads back.
    static std::string EncodeBase62(int32_t n);
    // Characters outside the digits add nothing but keep their place; the sum
    // wraps at 32 bits.
    static int32_t DecodeBase62(std::string_view text);

    // The text with its first navigation link in its bracketed shown form
    // ("" when that link has no closing tag).
    static std::string ReplaceNaviLink(const std::string& text);
    // "<map x,y>" ("<map>" when both are above 999), or without the brackets.
    static std::string FormatNaviLink(const std::string& link, bool withBrackets);
    static void ParseNaviLink(const std::string& link, std::string& mapName, int32_t& x, int32_t& y);
    // The stored link inside a text (the whole text when there is none).
    static std::string ExtractNaviLink(const std::string& text);
    // The stored navigation link of a map position (a negative coordinate is written as 1000).
    static std::string MakeNaviLink(const std::string& mapName, int32_t x, int32_t y);

    static bool HasLinkTag(const char* text);
    // One step of the walk over the item links of a text (rest starts at
    // offset in fullText): the next link's body; false when no closing tag follows.
    static bool NextItemLinkBody(std::string& rest, std::string& body, size_t& offset, const std::string& fullText);

    // The item id a link body names: the base-62 number from its seventh
    // character to the first separator after a digit; -1 when there is none.
    static int32_t ItemIdOfBody(const std::string& body);
    // True, after telling the player in the chat window (message 3725 in
    // red), when an item link of the text names an item the player holds
    // neither in the inventory, worn nor in the cart.
    static bool HasUnknownItemLink(const std::string& text);
    static constexpr int32_t kUnknownItemLinkMsg = 3725;
    static constexpr uint32_t kUnknownItemLinkColor = 0x0000FF;

    // The body of an item's link, and an item filled from a body (false for
    // a body of fewer than five characters).
    static std::string MakeItemLinkBody(const ITEM_RECORD& item);
    static bool ReadItemLinkBody(std::string_view body, ITEM_RECORD& item);

    // Every message reference replaced by its shown text; the input itself
    // when a reference has no closing tag.
    static std::string ReplaceMsgTags(const std::string& text);
    // The message's text with its placeholders filled from the arguments
    // after the first comma of the content, each placeholder's output bounded.
    static std::string ExpandMsgRef(const std::string& content, int32_t number);
    static std::pair<bool, std::string> RemoveNrTag(const std::string& text);

    bool IsReady() const { return m_ready; }

private:
    friend class CSingleton<CTagMgr>;
    CTagMgr() : m_ready(true) {}

    bool m_ready = false;
};

inline CTagMgr* InstanceCTagMgr() { return CTagMgr::Instance(); }

// Appends the comma-separated pieces of a text ("a,,b": a, "", b; "a,": a).
void SplitByComma(const std::string& text, std::vector<std::string>& list);
