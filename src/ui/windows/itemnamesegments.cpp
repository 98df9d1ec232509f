/*
 * Builds an item's shown name as one string cut into pieces and paints it, in one row or wrapped
 * onto a second line. MakeItemNameSegments picks the pieces and their order from the item's state
 * and, for crafted items, the service type. The painters then walk the piece ends and give the
 * creator's colour to the piece that starts at highlightStart. Builder and painters share only the
 * ItemNameSegments object, so that offset has to match a piece start exactly. Measuring and
 * painting use the same font face and height, which keeps the pieces flush.
 */
#include "ui/windows/itemnamesegments.h"

#include <cctype>
#include <cstring>

#include "base/clientinfo.h"
#include "clientdata/itemrecord.h"
#include "contents/playername/playernamedictionary.h"
#include "platform/codepage.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kNameFace = 0, kNameHeight = 12;
constexpr const char* kEllipsis = "...";
// The light green of the card-name colours, and what it is painted as.
constexpr uint32_t kLightGreenRgb = 0xADFF2F;

// An empty run is 0 wide without asking the window; the wrapping painter measures one after the
// last character of the text.
int32_t NameWidth(UIWindow& window, const char* text, size_t length) {
    if (length == 0) return 0;
    return window.GetTextWidth(text, static_cast<int32_t>(length), kNameFace, kNameHeight, false);
}

void PaintPiece(UIWindow& window, int32_t x, int32_t y, const char* text, size_t length, uint32_t colour,
                uint32_t shadow) {
    window.TextOutWithShadow(x, y, text, static_cast<int32_t>(length), colour, shadow, kNameFace, kNameHeight);
}

// The creator's name, highlighted; its placeholder while the name lookup has
// not got it yet, and the window then repaints when it arrives.
void WriteCreator(UIWindow& window, const ITEM_RECORD& item, ItemNameSegments& out) {
    // The creator's id is split over two slots, low 16 bits in slot[2]: 5 there and 2 in slot[3]
    // give 2 * 65536 + 5 = 131077.
    const uint32_t creator = static_cast<uint32_t>(item.slot[2]) + (static_cast<uint32_t>(item.slot[3]) << 16);
    const CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    const bool known = names && names->HasName(creator);
    if (known) {
        // Taken before the text is written, so that it equals the previous piece's end, which is
        // what StartOf returns for this piece. The piece before must already be cut.
        out.highlightStart = out.text.size();
        out.highlightColour = itemname::kCreatorColour;
    } else if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->PostInvalidate(&window);
    }
    out.Write(item.GetCreatorNameText());
}

// The length test comes first so that p[1] and p[2] are never read past the piece. The casts
// matter because isxdigit is undefined for negative char values.
bool IsFontSwitch(const char* p, const char* end) {
    return end - p >= 3 && p[0] == '|' && std::isxdigit(static_cast<unsigned char>(p[1])) &&
           std::isxdigit(static_cast<unsigned char>(p[2]));
}

}  // namespace

// The highlight is reset with the text; otherwise a reused object would colour whichever piece of
// the new name starts at the old creator's offset.
void ItemNameSegments::Clear() {
    text.clear();
    ends.clear();
    highlightStart = kNoHighlight;
    highlightColour = 0;
}

// Swaps the byte order: the item's colour has red in the high byte, the painted one has it in the
// low byte, so 0xFF8000 becomes 0x0080FF.
uint32_t itemname::NameColour(const ITEM_RECORD& item) {
    const uint32_t rgb = item.GetNameColor();
    if (rgb == kLightGreenRgb) return Rgb(102, 153, 0);
    return Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int32_t MakeItemNameSegments(UIWindow& window, const ITEM_RECORD& item, ItemNameSegments& out, bool forgeBreak,
                             bool withSlots) {
    out.Clear();
    // Only a starting capacity: a refined forged item with forgeBreak has six ends, and the vector
    // grows.
    out.ends.reserve(5);
    auto piece = [&out](const std::string& text) {
        out.Write(text);
        out.Cut();
    };
    auto creator = [&] {
        WriteCreator(window, item, out);
        out.Cut();
    };
    // An unidentified item shows this name alone; refine level, cards, creator and slot count stay
    // out, even with withSlots.
    if (item.isIdentified != 1) {
        piece(item.GetUnidentifiedName());
        return 1;
    }
    if (item.type == 4 && item.IsPetItem() && item.slot[3] == 1) piece(item.GetNamedPetText());
    // Signed items leave here, before the equipment branch, so they get neither a forge break nor
    // a slot count.
    if (item.slot[0] == ITEM_RECORD::kSignedMark && item.slot[1] == 0) {
        if (item.refiningLevel != 0) piece(item.GetRefineText());
        if (g_serviceType == kServiceBrazil || g_serviceType == kServiceRussia) {
            piece(item.GetItemName());
            piece(item.GetForgeElementText());
            creator();
        } else {
            creator();
            piece(item.GetForgeElementText());
            piece(item.GetItemName());
        }
        return 1;
    }
    if (item.IsEquipment()) {
        if (item.refiningLevel != 0) piece(item.GetRefineText());
        // Card names are tested before forge marks, so an item that answers to both is named by
        // its cards.
        if (item.HasCardNames()) {
            piece(item.GetCardPrefixText());
            piece(item.GetItemName());
            piece(item.GetCardPostfixText());
        } else if (item.IsForgedOrSigned()) {
            if (g_serviceType == kServiceBrazil) {
                piece(item.GetItemName());
                piece(item.GetForgeElementText());
                piece(item.GetForgeStrengthText());
                creator();
                // Cuts again without writing, which adds an end equal to the creator's: an empty
                // piece that takes no room when painted.
                if (forgeBreak) out.Cut();
            } else if (g_serviceType == kServiceRussia) {
                piece(item.GetForgeStrengthText());
                piece(item.GetItemName());
                piece(item.GetForgeElementText());
                creator();
                if (forgeBreak) out.Cut();
            } else {
                piece(item.GetForgeStrengthText());
                creator();
                if (forgeBreak) out.Cut();
                piece(item.GetForgeElementText());
                piece(item.GetItemName());
            }
            // Forged items return before the slot count is added, whatever withSlots says.
            return 1;
        } else {
            piece(item.GetItemName());
        }
    } else {
        piece(item.GetItemName());
    }
    if (withSlots) piece(item.GetSlotCountText());
    return 1;
}

// The colour argument reaches damaged items only; the others take the item's own name colour. The
// creator's piece is tested first and keeps its highlight even on a damaged item.
int32_t DrawItemNameSegments(UIWindow& window, int32_t x, int32_t y, const ITEM_RECORD& item, uint32_t colour,
                             bool withSlots) {
    ItemNameSegments segments;
    MakeItemNameSegments(window, item, segments, false, withSlots);
    const uint32_t nameColour = itemname::NameColour(item);
    int32_t total = 0;
    for (size_t i = 0; i < segments.ends.size(); ++i) {
        const size_t start = segments.StartOf(i), length = segments.ends[i] - start;
        // An empty piece just before the creator's has the same start offset; skipping it leaves
        // the highlight to the piece that has text.
        if (length == 0) continue;
        const char* text = segments.text.c_str() + start;
        if (start == segments.highlightStart)
            PaintPiece(window, x + total, y, text, length, segments.highlightColour, itemname::kHighlightShadow);
        else if (item.isDamaged)
            PaintPiece(window, x + total, y, text, length, colour, itemname::kDamagedShadow);
        else
            PaintPiece(window, x + total, y, text, length, nameColour, itemname::kPlainShadow);
        total += NameWidth(window, text, length);
    }
    return total;
}

int32_t DrawItemName(UIWindow& window, int32_t x, int32_t y, int32_t width, const ITEM_RECORD& item,
                     int32_t lineStep) {
    ItemNameSegments segments;
    MakeItemNameSegments(window, item, segments, true, false);
    return DrawTextSegments(window, x, y, width, segments, itemname::NameColour(item), lineStep);
}

int32_t DrawTextSegments(UIWindow& window, int32_t x, int32_t y, int32_t width, const ItemNameSegments& segments,
                         uint32_t normalColour, int32_t lineStep) {
    const std::string& all = segments.text;
    // kNoHighlight is the largest size_t, so without a highlight no piece start equals it.
    auto colourOf = [&segments, normalColour](size_t start) {
        return start == segments.highlightStart ? segments.highlightColour : normalColour;
    };
    // The comparison is strict: a text exactly as wide as width takes the wrapping path below.
    if (NameWidth(window, all.c_str(), all.size()) < width) {
        int32_t run = 0;
        for (size_t i = 0; i < segments.ends.size(); ++i) {
            const size_t start = segments.StartOf(i), length = segments.ends[i] - start;
            if (length == 0) continue;
            PaintPiece(window, x + run, y, all.c_str() + start, length, colourOf(start), itemname::kHighlightShadow);
            run += NameWidth(window, all.c_str() + start, length);
        }
        return x;
    }
    const char* const textEnd = all.c_str() + all.size();
    // With y 100 and lineStep 14 the first line is at 93 and the second at 93 + 14 + 1 = 108. Both
    // run and line carry over from piece to piece.
    int32_t lineY = y - lineStep / 2, run = 0, line = 1;
    for (size_t i = 0; i < segments.ends.size(); ++i) {
        const size_t start = segments.StartOf(i);
        const bool highlighted = start == segments.highlightStart;
        const uint32_t colour = colourOf(start);
        const char* p = all.c_str() + start;
        const char* const end = all.c_str() + segments.ends[i];
        while (p < end) {
            if (g_charsetTag && IsFontSwitch(p, end)) {
                p += 3;
                continue;
            }
            // A lead byte takes two bytes only if the second lies in the same piece, so p never
            // steps past end.
            const size_t n = platform::IsCp949LeadByte(static_cast<unsigned char>(*p)) && p + 1 < end ? 2 : 1;
            const int32_t w = NameWidth(window, p, n);
            // Measured to the end of the whole text, not of this piece, so later pieces count when
            // deciding whether the name still fits.
            const int32_t rest = NameWidth(window, p + n, static_cast<size_t>(textEnd - (p + n)));
            // With width 100, run 80 and w 6, 86 reaches the 85 mark: a rest of 20 makes 106 and
            // brings the dots, a rest of 10 makes 96 and painting goes on.
            if (line == 2 && run + w >= width - 15 && run + w + rest > width) {
                // The rest does not fit: this piece ends in dots, placed past the
                // running width by the character's byte count; the next piece
                // is walked from the same place.
                PaintPiece(window, x + run + static_cast<int32_t>(n), highlighted ? lineY : lineY - 1, kEllipsis,
                           std::strlen(kEllipsis), colour, itemname::kHighlightShadow);
                break;
            }
            PaintPiece(window, x + run, lineY, p, n, colour, itemname::kHighlightShadow);
            run += w;
            p += n;
            // Tested after painting, so the character that crosses width stays on the first line.
            // On the second line the dots test above catches such a character first, so no third
            // line starts.
            if (run > width) {
                run = 0;
                lineY += lineStep + 1;
                ++line;
            }
        }
    }
    return x;
}
