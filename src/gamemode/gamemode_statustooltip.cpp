// The tool tip of the status icons at the right edge of the screen: while
// the status-information switch is on, the pointer resting on an icon shows
// the status's description from the data scripts, with the time left
// counting down in its line.
#include <algorithm>
#include <memory>
#include <string>

#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"

namespace {

// Turns the pointer's position into a cell of the icon grid, the cell into a status id through the
// client data's drawing order, and the id into balloon text from the lua scripts.
// FormatStatusTimeLeft supplies the time text and, for an aliased status, the id whose description
// is read. m_stateIconId remembers the status the balloon was last built for, so a resting pointer
// only shows the balloon again and has its time line rewritten.
constexpr int32_t kTipAreaRightGap = 18;
constexpr int32_t kTipTop = 168;
// A cell is 45 wide and 35 high, with the icon in its first 30 and a gap after it; columns are
// counted leftwards from the right edge.
constexpr int32_t kTipColumn = 45, kTipIcon = 30, kTipRow = 35, kTipRowIcon = 30;
constexpr uint32_t kTipNoEnd = StatusIconEntry::kNoEnd;
// Statuses with a tool tip of their own: the locked item (695) and the
// recent value of 373 (shown for 10 s).
constexpr int32_t kTipLockedItemStatus = 695, kTipValueStatus = 373;
constexpr uint32_t kTipValueLife = 10001;
constexpr uint32_t kTipItemColour = 0xFABEBE;
constexpr uint32_t kTipOutline = 0xC0C0C0;
// The status read as another when the times are matched.
constexpr int32_t kTipAliasStatus = 42, kTipAliasTarget = 12;

// A height of 768 gives 599 / 35 = 17 whole rows. Heights under 204 give zero or less, which the
// caller must reject before dividing by the result.
int32_t TipRows(int32_t screenHeight) { return (screenHeight - 169) / kTipRow; }

CLuaBridge* TipLua() {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

bool TipIsSpace(const std::string& line) { return line == " "; }

}  // namespace

// A list entry with id 42 answers for status 12, and matchedId then comes back as 42, so the
// caller reads the description of 42. With no match matchedId stays statusId. No match, no end
// time or a result of zero seconds gives an empty string.
std::string CGameMode::FormatStatusTimeLeft(int32_t statusId, int32_t& matchedId) const {
    matchedId = statusId;
    const StatusIconEntry* found = nullptr;
    for (const StatusIconEntry& entry : g_statusIconList) {
        const int32_t id = entry.id == kTipAliasStatus ? kTipAliasTarget : entry.id;
        if (id == statusId) {
            found = &entry;
            break;
        }
    }
    if (!found) return std::string();
    matchedId = found->id;
    if (found->endTime == kTipNoEnd || found->endTime == 0) return std::string();
    uint32_t seconds = 0;
    const CReplayMgr* replay = InstanceCReplayMgr();
    if (ReplayPlaybackFlag && replay) {
        const uint32_t left = found->endTime - replay->GetPlayClock();
        // The signed reading catches an end already passed, where the unsigned difference wraps to
        // a huge number; 1999 ms gives 1, 999 ms gives 0.
        seconds = static_cast<int32_t>(left) > 999 ? left / 1000 : 0;
    } else {
        seconds = found->endTime / 1000 - platform::timeGetTime() / 1000;
    }
    std::string text;
    // Zero parts are left out: 3725 s gives 1, 2 and 5, while 3600 s gives the hours alone.
    const uint32_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    if (hours != 0) text = FormatMsg("%d %s", hours, MsgStr(1697));
    if (minutes != 0) text += FormatMsg(" %d %s", minutes, MsgStr(1807));
    if (rest != 0) text += FormatMsg(" %d %s", rest, MsgStr(1808));
    return text;
}

bool CGameMode::HasStatusIcon(int32_t iconId) const {
    // These two ids are reported as absent even when m_statusIcons holds them.
    if (iconId == 40 || iconId == 42) return false;
    return std::any_of(m_statusIcons.begin(), m_statusIcons.end(),
                       [iconId](const GameStatusIcon& icon) { return icon.id == iconId; });
}

void CGameMode::ShowStatusIconTooltip(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* balloon = static_cast<UITransBalloonText*>(m_statusIconTooltip);
    // Hidden first, so that each early return below leaves no tip on screen.
    if (balloon) balloon->SetShow(0);
    const int32_t count = static_cast<int32_t>(g_statusIconList.size());
    if (count == 0 || !windows) return;
    const int32_t screenW = windows->GetScreenWidth(), screenH = windows->GetScreenHeight();
    const int32_t rows = TipRows(screenH);
    if (rows <= 0) return;
    const int32_t right = screenW - kTipAreaRightGap;
    const int32_t columns = count / rows + (count % rows != 0 ? 1 : 0);
    // The 15 trims the gap left of the last column: at 1024 by 768 with 20 icons, right is 1006,
    // rows 17 and columns 2, so x must lie in 931 to 1006. Outside the area the remembered id is
    // dropped, and the next icon hit builds its text afresh.
    if (x < right - kTipColumn * columns + 15 || x > right || y < kTipTop || y > rows * kTipRow + kTipTop) {
        m_stateIconId = -1;
        return;
    }
    const int32_t dx = right - x, column = dx / kTipColumn;
    const int32_t dy = y - kTipTop, row = dy / kTipRow;
    // The gaps between the icons belong to none.
    if ((dx > column * kTipColumn + kTipIcon && dx < column * kTipColumn + kTipColumn) ||
        (dy > row * kTipRow + kTipRowIcon && dy < row * kTipRow + kTipRow))
        return;
    // Icons fill a column downwards before the next starts to its left: in the same example x 950,
    // y 210 gives column 1, row 1 and k = 18.
    const int32_t k = column * rows + row;
    if (k >= count) return;
    // The icons stand in the order the drawer laid them out, which skips
    // statuses without a picture and walks the icon sets in turn.
    const CClientData* shownBy = InstanceCClientData();
    const int32_t id = shownBy && static_cast<size_t>(k) < shownBy->m_statusIconOrder.size()
                           ? shownBy->m_statusIconOrder[static_cast<size_t>(k)]
                           : -1;
    if (id == -1) {
        m_stateIconId = -1;
        if (balloon) balloon->SetColoredText(" ", 0);
        return;
    }
    CLuaBridge* lua = TipLua();
    int32_t limited = 0, timeLine = -1;
    if (!lua || !lua->Call("GetTimeLimitInfo", "d>dd", id, &limited, &timeLine)) timeLine = -1;
    int32_t matchedId = id;
    std::string timeText;
    if (limited) timeText = FormatStatusTimeLeft(id, matchedId);

    // Statuses 373 and 695 are rebuilt on each call, since their value or item count can change
    // while the pointer stays.
    const bool same = id == m_stateIconId && balloon && id != kTipValueStatus && id != kTipLockedItemStatus;
    if (same) {
        if (!balloon->GetLine(0).empty()) balloon->SetShow(1);
    } else {
        if (!balloon) {
            auto made = std::make_unique<UITransBalloonText>();
            made->Create(50, 50);
            made->SetFontHeight(11);
            made->SetOutlineColor(kTipOutline);
            // The raw pointer is taken before the move empties made; the window manager owns the
            // balloon from then on.
            balloon = made.get();
            m_statusIconTooltip = balloon;
            windows->AddWindow(std::move(made));
        }
        // The single space marks a balloon without text: the item name or first script line
        // replaces it, and if it is still there at the end the balloon is not shown.
        balloon->SetColoredText(" ", 0);
        CClientData* data = InstanceCClientData();
        if (id == kTipLockedItemStatus) {
            const ITEM_RECORD item = data ? data->GetInventoryItemByIndex(data->m_ammoIndex) : ITEM_RECORD();
            if (!item.itemIdText.empty()) {
                std::string name;
                item.MakeFullName(name);
                balloon->SetColoredText(FormatMsg("%s : %d", name, item.count).c_str(), kTipItemColour);
            }
        } else if (lua) {
            for (int32_t i = 1;; ++i) {
                std::string text;
                int32_t red = 0, green = 0, blue = 0;
                // A failed call ends the description where it stands.
                if (!lua->Call("GetStateIconDescript", "dd>sddd", matchedId, i, &text, &red, &green, &blue)) break;
                if (text.empty()) break;
                if (i == timeLine) text = FormatMsg(text, timeText);
                // Red is the low byte: 255, 128, 0 gives 33023, or 0x0080FF.
                const uint32_t colour = static_cast<uint32_t>(red + 256 * green + 65536 * blue);
                if (i == 1 || TipIsSpace(balloon->GetLine(0)))
                    balloon->SetColoredText(text.c_str(), colour);
                else
                    balloon->AddColoredLine(text.c_str(), colour);
            }
        }
        if (id == kTipValueStatus) {
            const uint32_t age = platform::timeGetTime() - m_status373Time;
            if (age < kTipValueLife && m_status373Value != 0)
                balloon->AddColoredLine(FormatMsg(MsgStr(3026), m_status373Value).c_str(), 0);
            else if (age >= kTipValueLife)
                m_status373Value = 0;
        }
        if (!TipIsSpace(balloon->GetLine(0))) {
            balloon->SetShow(1);
            int32_t top = (k % rows) * kTipRow + 171;
            if (top + balloon->GetHeight() > screenH) top = screenH - balloon->GetHeight();
            // The balloon's right edge meets the icon's left edge, for column 1 at 1006 - 45 - 30
            // = 931.
            balloon->Move(right - (k / rows) * kTipColumn - balloon->GetWidth() - 30, top);
        }
        m_stateIconId = id;
    }
    // Runs for a kept balloon too, which makes the time count down. The format is read again
    // because the balloon's line already has an older time filled in; lines count from 1 in the
    // script and from 0 in the balloon.
    if (limited && !timeText.empty() && timeLine != -1 && balloon && lua) {
        std::string format;
        if (lua->Call("GetStateIconDescript", "dd>s", matchedId, timeLine, &format))
            balloon->SetLineText(FormatMsg(format, timeText).c_str(), timeLine - 1);
    }
}
