#include "ui/controls/chatlinkbuttons.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "contents/playername/playernamedictionary.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindow.h"

namespace {

constexpr std::string_view kChatItemOpen = "<ITEML>";
constexpr std::string_view kChatItemClose = "</ITEML>";
constexpr std::string_view kChatNaviOpen = "<NAVIL>";
constexpr std::string_view kChatNaviClose = "</NAVIL>";
constexpr std::string_view kUnknownItemMark = "unknown item";
// The text a forged item's name holds while its creator's name is asked for.
constexpr int32_t kMsgNameAsked = 581;
constexpr int32_t kChatLinkFontHeight = 12;

// A link ready to become a button: its caption, and the button once made.
struct PendingLink {
    std::string caption;
    std::unique_ptr<UITextButton> button;
};

// Turns a link body into its button (not yet sized); nullopt: no button.
using LinkMaker = std::optional<PendingLink> (*)(ChatLinkRow& row, const std::string& body);

std::optional<PendingLink> MakeItemLink(ChatLinkRow& row, const std::string& body) {
    ITEM_RECORD item;
    if (!ItemFromLinkValues(DecodeItemLinkBody(body), item)) return std::nullopt;
    std::string fullName;
    item.MakeFullName(fullName);
    PendingLink link;
    link.caption = MakeLinkLabel(*row.box, fullName, row.box->GetWidth() / 2);
    auto button = std::make_unique<UIItemTagButton>();
    button->SetItem(item);
    button->SetText(link.caption.c_str(), kChatLinkColor, 0, kChatLinkFontHeight, false, false);
    button->SetToolTip(fullName.c_str());
    const std::string asked = MsgStr(kMsgNameAsked);
    if (!asked.empty() && link.caption.find(asked) != std::string::npos) {
        button->m_creatorId = item.slot[3] * 65536 + item.slot[2];
        GetPlayerName(static_cast<uint32_t>(button->m_creatorId));  // queues the request
        // The name reply then reaches the chat window (message 154).
        if (CClientData* data = InstanceCClientData()) data->m_pendingLinkNames.insert(button->m_creatorId);
    }
    button->SetId(kItemLinkButtonId);
    link.button = std::move(button);
    return link;
}

std::optional<PendingLink> MakeNaviLink(ChatLinkRow& row, const std::string& body) {
    const std::string linkText = std::string(kChatNaviOpen) + body + std::string(kChatNaviClose);
    std::string mapName;
    int32_t x = 0, y = 0;
    if (!ParseNaviLinkTarget(linkText, mapName, x, y)) return std::nullopt;
    const std::string shown = CTagMgr::FormatNaviLink(linkText, false);
    PendingLink link;
    link.caption = MakeLinkLabel(*row.box, shown, row.box->GetWidth() / 2);
    auto button = std::make_unique<UINaviLinkButton>();
    button->m_linkText = linkText;
    button->SetText(link.caption.c_str(), kChatLinkColor, 0, kChatLinkFontHeight, false, false);
    // Only a cut caption needs the whole text as its tool tip.
    if (link.caption.size() - 2 < shown.size()) button->SetToolTip(shown.c_str());
    button->SetId(kNaviLinkButtonId);
    link.button = std::move(button);
    return link;
}

std::string WalkRowLinks(ChatLinkRow& row, const std::string& rowText, std::string& taggedText,
                         std::string_view openTag, std::string_view closeTag, LinkMaker make) {
    if (taggedText.find(openTag) == std::string::npos || !row.box) return rowText;
    std::string output;
    size_t at = 0;  // consumed bytes of taggedText
    while (output.size() < rowText.size() && at < taggedText.size()) {
        const size_t open = taggedText.find(openTag, at);
        const size_t close = open == std::string::npos ? std::string::npos : taggedText.find(closeTag, open);
        // An unclosed link is plain text like the rest.
        const size_t plainEnd = close == std::string::npos ? taggedText.size() : open;
        const size_t room = rowText.size() - output.size();
        const size_t plain = std::min(plainEnd - at, room);
        output.append(taggedText, at, plain);
        at += plain;
        if (at < plainEnd || close == std::string::npos || output.size() >= rowText.size()) break;
        const size_t bodyStart = open + openTag.size();
        std::optional<PendingLink> link = make(row, taggedText.substr(bodyStart, close - bodyStart));
        if (link && output.size() + link->caption.size() > rowText.size()) break;  // the next row takes it
        at = close + closeTag.size();
        if (!link) continue;  // a link that makes no button is left out
        UITextButton* button = link->button.get();
        button->FitToWidth(button->GetTextWidth(link->caption.c_str(), static_cast<int32_t>(link->caption.size()), 0,
                                                kChatLinkFontHeight, false) + 1,
                           button->GetHeight());
        const int32_t xInRow =
            row.box->GetTextWidth(output.c_str(), static_cast<int32_t>(output.size()), 0, kChatLinkFontHeight, false) -
            row.textOffsetX;
        if (auto* item = dynamic_cast<UIItemTagButton*>(button)) {
            item->m_rowIndex = row.rowIndex;
            item->m_xInRow = xInRow;
        } else if (auto* navi = dynamic_cast<UINaviLinkButton*>(button)) {
            navi->m_rowIndex = row.rowIndex;
            navi->m_xInRow = xInRow;
        }
        row.box->AddChild(std::move(link->button));
        row.buttons.push_back(button);
        output += link->caption;
    }
    taggedText.erase(0, at);
    return output;
}

bool ContainsUnknownItemMark(std::string name) {
    // ASCII letters only: a trail byte of a double-byte character stays as it is.
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') name[i] = static_cast<char>(c - 'A' + 'a');
    }
    return name.find(kUnknownItemMark) != std::string::npos;
}

}  // namespace

std::string MakeItemLinkButtons(ChatLinkRow& row, const std::string& rowText, std::string& taggedText) {
    return WalkRowLinks(row, rowText, taggedText, kChatItemOpen, kChatItemClose, MakeItemLink);
}

std::string MakeNaviLinkButtons(ChatLinkRow& row, const std::string& rowText, std::string& taggedText) {
    return WalkRowLinks(row, rowText, taggedText, kChatNaviOpen, kChatNaviClose, MakeNaviLink);
}

std::string MakeLinkLabel(UIWindow& measurer, const std::string& name, int32_t maxWidth) {
    return "<" + measurer.FitStringToWidth(name.c_str(), maxWidth) + ">";
}

std::vector<int32_t> DecodeItemLinkBody(std::string_view body) {
    constexpr size_t kMaskDigits = 5, kValueRoom = 260, kCardCountAt = 6, kFirstCardAt = 7;
    if (body.size() < kMaskDigits) return {};
    std::vector<int32_t> values(kFirstCardAt, 0);
    values[0] = CTagMgr::DecodeBase62(body.substr(0, kMaskDigits));
    values[1] = CTagMgr::DecodeBase62(body.substr(kMaskDigits, 1));
    std::vector<int32_t> cards;
    std::vector<std::array<int32_t, 3>> options;  // id, parameter, value
    // The value index each group mark stores its number at; the marks from
    // "!" up, with '"' and "." naming nothing.
    static constexpr std::string_view kMarks = "!\"#$%&'()*+,-./";
    static constexpr std::array<int32_t, 15> kMarkIndex = {0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 12};
    int32_t index = 2;  // the digits before the first mark are the item id
    std::string digits;
    const auto store = [&]() {
        const int32_t value = CTagMgr::DecodeBase62(digits);
        digits.clear();
        switch (index) {
            case 7: cards.push_back(value); break;
            case 9: options.push_back({value, 0, 0}); break;
            case 10:
                if (!options.empty()) options.back()[1] = value;
                break;
            case 11:
                if (!options.empty()) options.back()[2] = value;
                break;
            default:
                // A number marked for the card and option area outside its
                // group would tear the layout below apart: it is dropped.
                if (index >= 0 && index < static_cast<int32_t>(kCardCountAt)) values[static_cast<size_t>(index)] = value;
                break;
        }
    };
    for (size_t i = kMaskDigits + 1; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0') {
            digits.push_back(c);
            continue;
        }
        store();
        const size_t mark = kMarks.find(c);
        index = mark == std::string_view::npos ? -1 : kMarkIndex[mark];
    }
    if (body.size() > kMaskDigits + 1) store();
    // The card count, the cards, one free place, the option count and three
    // values per option, all within the list's room.
    cards.resize(std::min(cards.size(), kValueRoom - kFirstCardAt - 2));
    options.resize(std::min(options.size(), (kValueRoom - kFirstCardAt - 2 - cards.size()) / 3));
    values[kCardCountAt] = static_cast<int32_t>(cards.size());
    values.insert(values.end(), cards.begin(), cards.end());
    values.push_back(0);
    values.push_back(static_cast<int32_t>(options.size()));
    for (const auto& option : options) values.insert(values.end(), option.begin(), option.end());
    return values;
}

bool ItemFromLinkValues(const std::vector<int32_t>& values, ITEM_RECORD& record) {
    if (values.size() < 3) return false;
    const auto at = [&values](size_t i) { return i < values.size() ? values[i] : 0; };
    record.SetItemId(values[2]);
    // An id the tables do not hold reads as the tables' unknown item.
    const std::string name = ItemDescTable().count(values[2]) != 0 ? record.GetItemName() : kUnknownItemName;
    record.SetDisplayText(name.c_str());
    if (ContainsUnknownItemMark(name)) return false;
    record.wearLocation = static_cast<uint32_t>(values[0]);
    if (values[1] != 0) record.type = 4;
    record.refiningLevel = at(3);
    record.kindValue = static_cast<int16_t>(at(4));
    // Cards and options beyond the record's room are not kept.
    if (values.size() > 6) {
        const size_t cards = static_cast<size_t>(std::clamp(values[6], 0, static_cast<int32_t>(values.size())));
        for (size_t k = 0; k < cards && k < ITEM_RECORD::kCardSlots; ++k) record.slot[k] = at(7 + k);
        const size_t optionAt = cards + 8;
        if (optionAt < values.size()) {
            const int32_t count = std::clamp(values[optionAt], 0, ITEM_RECORD::kMaxOptions);
            int32_t stored = 0;
            for (; stored < count && optionAt + 3 + 3 * static_cast<size_t>(stored) < values.size(); ++stored) {
                const size_t first = optionAt + 1 + 3 * static_cast<size_t>(stored);
                ITEM_OPTION& option = record.options[stored];
                option.id = static_cast<uint16_t>(values[first]);
                option.param = static_cast<uint8_t>(values[first + 1]);
                option.value = static_cast<int16_t>(values[first + 2]);
            }
            record.optionCount = stored;
        }
    }
    record.isIdentified = 1;
    return true;
}
