/*
 * Builds the text lines of a name label, sizes the window to fit them and draws them beside an
 * emblem or a mark. SetActorNames and SetName replace the lines and set the size without room for
 * an emblem, so SetEmblem has to come after them to widen the label. OnDraw then works from the
 * stored lines, emblem name, frame and mark. The vertical label shares this state but measures and
 * draws its text in columns.
 */
#include "ui/controls/uinameballoontext.h"

#include <algorithm>
#include <vector>

#include "actor/actornamecard.h"
#include "base/clientinfo.h"
#include "resource/bitmapres.h"
#include "resource/emblemres.h"
#include "resource/resmgr.h"
#include "ui/controls/controlservices.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kNameTextStartX = 4;
constexpr int32_t kNameFrameX = 2;
constexpr int32_t kNameEmblemX = 4;
constexpr int32_t kNameEmblemTextShift = 28;
constexpr int32_t kNameFramedWidthExtra = 29;
constexpr int32_t kNameFramedSize = 28;
constexpr int32_t kNamePlainWidthExtra = 25;
constexpr int32_t kNameVerticalColumnsY = 28;
// Indexed by the mark value, so the order has to match the MARK_ constants.
constexpr const char* kNameMarkBitmaps[] = {nullptr, "montype_boss.bmp", "montype_mvp.bmp"};
// "『" and "』" in CP949: the home service's brackets around party and guild names.
constexpr const char* kNameOpenBracket = "\xA1\xBA";
constexpr const char* kNameCloseBracket = "\xA1\xBB";

CBitmapRes* NameMarkBitmap(uint8_t mark) {
    // Keeps the index inside the table; other mark values have no picture.
    if (mark != UINameBalloonText::MARK_BOSS && mark != UINameBalloonText::MARK_MVP) return nullptr;
    return controls::LoadUIBitmap(controls::UIPath(kNameMarkBitmaps[mark]));
}

// A card text as the label shows it: at most the buffer's size, forbidden words masked.
std::string NameMaskedCardText(const std::string& text) {
    std::vector<char> buffer(UINameBalloonText::kCardTextBuffer, '\0');
    // One byte is kept back for the terminator, already there from the zero fill: a text of 300
    // bytes is cut to 259.
    const size_t n = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.data(), n, buffer.data());
    // The filter works on this copy, so the card keeps its own text.
    if (g_wordFilter.HasForbiddenWord(buffer.data())) {
        std::string unused;
        g_wordFilter.FilterText(buffer.data(), unused);
    }
    return buffer.data();
}

// The picture of a guild emblem resource (null when it is none).
CBitmapRes* NameEmblemBitmap(const std::string& name) {
    CResMgr* resources = InstanceCResMgr();
    // The cast gives null for a resource of another kind as well as for a missing one.
    auto* emblem = resources ? dynamic_cast<CEmblemRes*>(resources->GetFromString(name)) : nullptr;
    // Points into the resource, so the caller must not delete it.
    return emblem ? &emblem->m_image : nullptr;
}

bool NameHasExtension(const std::string& name, const char* extension) { return name.find(extension) != std::string::npos; }

}  // namespace

UINameBalloonText::UINameBalloonText() {
    m_textColor = 0xFFFFFF;
    m_secondColor = 0;
}

int32_t UINameBalloonText::NameFontHeight() { return g_nameFontSize; }
bool UINameBalloonText::NameFontBold() { return g_nameTextBold; }

int32_t UINameBalloonText::NameTextWidth(const std::string& text) {
    // Measured with the same height and weight that OnDraw uses; a different font here would leave
    // the label too narrow or too wide.
    return GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), 0, NameFontHeight(), NameFontBold());
}

bool UINameBalloonText::EmblemExists() const {
    CResMgr* resources = InstanceCResMgr();
    return !m_emblemName.empty() && resources && resources->IsExistString(m_emblemName);
}

void UINameBalloonText::SetActorNames(const CActorNameCard& card, bool cutAtHash, uint8_t mark) {
    m_lines.clear();
    std::string name = card.name;
    // Without a '#' find returns npos and the whole name is kept; "Guard#01" becomes "Guard".
    if (cutAtHash) name = name.substr(0, name.find('#'));
    const std::string party = NameMaskedCardText(card.partyName);
    const std::string guild = NameMaskedCardText(card.guildName);
    const std::string position = NameMaskedCardText(card.guildPositionName);
    const std::string& prefix = card.titleName;   // the fifth text
    const std::string& title = card.extraName;    // the sixth text: a line of its own
    const bool home = g_serviceType == 0;
    // This layout puts the name last and shows neither prefix, party nor guild name.
    if (g_nameTextLayout) {
        if (!title.empty()) m_lines.push_back(title);
        if (!position.empty()) m_lines.push_back(position);
        m_lines.push_back(name);
    } else {
        if (!title.empty()) m_lines.push_back(title);
        // The prefix goes on before the party is appended, so outside the home service a line
        // reads "[Prefix] Name (Party)".
        if (!prefix.empty()) name = "[" + prefix + "] " + name;
        if (!party.empty())
            m_lines.push_back(home ? name + kNameOpenBracket + party + kNameCloseBracket : name + " (" + party + ")");
        else
            m_lines.push_back(name);
        if (!guild.empty())
            m_lines.push_back(home ? guild + kNameOpenBracket + position + kNameCloseBracket
                                   : guild + " [" + position + "]");
    }
    // Starts from the minimum, so short names still get 32 pixels; the widest line counts with its
    // margin, 60 pixels of text giving 68.
    m_nameWidth = kMinNameWidth;
    for (const std::string& line : m_lines) m_nameWidth = std::max(m_nameWidth, NameTextWidth(line) + kNameMargin);
    m_mark = mark;

    const auto lines = static_cast<int32_t>(m_lines.size());
    // Each line takes the font height plus 2, the same step OnDraw uses: three lines at height 12
    // need 14 * 3 + 6 = 48.
    const int32_t textHeight = (NameFontHeight() + 2) * lines + 6;
    if (mark != MARK_NONE && card.groupId == 0) {
        // A mark with no bitmap of its own keeps the label's size; a mark
        // bitmap that fails to load leaves the size of the lines alone.
        if (mark == MARK_BOSS || mark == MARK_MVP) {
            if (CBitmapRes* markBitmap = NameMarkBitmap(mark))
                Resize(markBitmap->m_width + m_nameWidth, std::max(markBitmap->m_height, textHeight));
            else
                Resize(m_nameWidth, textHeight);
        }
    } else {
        Resize(m_nameWidth, textHeight);
    }
    Invalidate();
}

void UINameBalloonText::SetEmblem(const char* name, uint8_t frame) {
    // Cleared first, so that a name that cannot be found leaves no earlier emblem behind.
    m_emblemName.clear();
    m_emblemFrame = frame;
    const std::string given = name ? name : "";
    if (given.empty() && frame == 0) return;
    std::string chosen = given;
    CResMgr* resources = InstanceCResMgr();
    // An animated twin of a bitmap emblem is preferred.
    const size_t bmp = given.find(".bmp");
    if (bmp != std::string::npos) {
        // "guild.bmp" is looked up as "guild.gif"; without such a resource the given name stays.
        const std::string gif = given.substr(0, bmp) + ".gif";
        if (resources && resources->IsExistString(gif)) chosen = gif;
    }
    const bool exists = !chosen.empty() && resources && resources->IsExistString(chosen);
    if (exists) m_emblemName = chosen;
    // A frame alone still goes on, as it needs its room even without an emblem.
    if (!exists && frame == 0) return;
    // Widened from m_nameWidth and not from the current width, so repeated calls do not add up: a
    // name width of 100 gives 125 plain or 129 framed.
    if (frame == 0) Resize(m_nameWidth + kNamePlainWidthExtra, std::max(m_h, kEmblemSize));
    if (frame == 1) Resize(m_nameWidth + kNameFramedWidthExtra, std::max(m_h, kNameFramedSize));
    Invalidate();
}

void UINameBalloonText::OnProcess() {
    UIBalloonText::OnProcess();
    if (m_emblemName.empty()) return;
    CResMgr* resources = InstanceCResMgr();
    // Animated emblems change picture by themselves: redraw them every frame.
    CRes* emblem = resources ? resources->GetFromString(m_emblemName) : nullptr;
    if (emblem && emblem->IsAnimated()) Invalidate();
}

void UINameBalloonText::OnDraw() {
    ClearDC(controls::kColorKey);
    int32_t textX = kNameTextStartX;
    // Drawn before the emblem so that the emblem lies on top of it.
    if (m_emblemFrame == 1) {
        if (CBitmapRes* frame = controls::LoadUIBitmap(controls::UIPath("emblem_frame.bmp"))) {
            DrawBitmap(kNameFrameX, (m_h - frame->m_height) / 2, frame, true);
            // Replaces the start position and already clears the emblem, which is why the shift of
            // 28 below is skipped for a framed label.
            textX = frame->m_width + kNameTextStartX;
        }
    }
    if (EmblemExists()) {
        // Names with a picture extension are loaded as bitmaps; others are taken as emblem
        // resources.
        const bool file = NameHasExtension(m_emblemName, ".bmp") || NameHasExtension(m_emblemName, ".gif");
        CBitmapRes* emblem = file ? controls::LoadUIBitmap(m_emblemName) : NameEmblemBitmap(m_emblemName);
        DrawBitmap(kNameEmblemX, (m_h - kEmblemSize) / 2, emblem, true);
        if (m_emblemFrame != 1) textX += kNameEmblemTextShift;
    } else if (CBitmapRes* mark = NameMarkBitmap(m_mark)) {
        DrawBitmap(0, 0, mark, true);
        textX += mark->m_width;
    }
    int32_t y = kTextY;
    for (const std::string& line : m_lines) {
        TextOutWithOutline(textX, y, line.c_str(), static_cast<int32_t>(line.size()), m_textColor, m_secondColor, 0,
                           NameFontHeight(), NameFontBold());
        y += NameFontHeight() + 2;
    }
}

void UINameBalloonText::SetName(const char* name) {
    const std::string text = name ? name : "";
    // An unchanged name returns before any measuring or redrawing, which keeps repeated calls
    // cheap.
    if (!m_lines.empty() && m_lines[0] == text) return;
    m_lines.assign(1, text);
    m_nameWidth = std::max(kMinNameWidth, NameTextWidth(text) + kNameMargin);
    Resize(m_nameWidth, NameFontHeight() + kNameMargin);
    Invalidate();
}

// ---------------------------------------------------------------------------

void UIVerticalNameBalloonText::SetName(const char* name) {
    const std::string text = name ? name : "";
    if (!m_lines.empty() && m_lines[0] == text) return;
    m_lines.assign(1, text);
    // Here the height follows the text, with the same minimum of 32, while the width is that of a
    // single column: 12 + 8 = 20 for a font height of 12.
    m_nameHeight = std::max(kMinNameWidth, GetVerticalTextHeight(text.c_str(), static_cast<int32_t>(text.size()), 0,
                                                                  NameFontHeight(), NameFontBold()) +
                                               kNameMargin);
    Resize(NameFontHeight() + kNameMargin, m_nameHeight);
    Invalidate();
}

void UIVerticalNameBalloonText::OnDraw() {
    ClearDC(controls::kColorKey);
    int32_t y = kTextY;
    if (EmblemExists()) {
        DrawBitmap((m_w - kEmblemSize) / 2, 0, NameEmblemBitmap(m_emblemName), true);
        // The columns start 4 pixels below the emblem, which is 24 high.
        y = kNameVerticalColumnsY;
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        // Columns run from left to right; at font height 12 the third one starts at 4 + 2 * 14 =
        // 32.
        TextOutOutlinedVertical(kNameTextStartX + static_cast<int32_t>(i) * (NameFontHeight() + 2), y, line.c_str(),
                                static_cast<int32_t>(line.size()), m_textColor, m_secondColor, 0, NameFontHeight(),
                                NameFontBold());
    }
}
