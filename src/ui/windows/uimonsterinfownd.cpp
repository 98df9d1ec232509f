/*
 * Shows one examined monster in a window painted from a fixed 29-byte record. OnCreate notes which
 * actor was examined, SendMsg receives the bytes and TakeRecord decodes them into m_record, and
 * the repaint that follows lets OnDraw turn the numbers into labels, names and the sprite. The
 * name is not in the record: it is asked of the game mode by actor id on each draw and hover.
 * Before a record arrives the window paints zero values.
 */
#include "ui/windows/uimonsterinfownd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/modemgr.h"
#include "base/bytereader.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kMonInfoFont = 12;
constexpr uint32_t kMonInfoWhite = 0xFFFFFF, kMonInfoBlack = 0;
// Resistance box i uses 415 + i, the label of element kind i + 1, so kind 0 (414) has no
// resistance box.
constexpr int32_t kMonInfoElementLabel = 414, kMonInfoFirstResistLabel = 415;
// The hover area of the name. Its left edge is where OnDraw starts the name, and 160 plus
// kNameWidth (100) gives the right edge, so these numbers must move together.
constexpr int32_t kMonInfoNameX = 160, kMonInfoNameRight = 260, kMonInfoNameTop = 30, kMonInfoNameBottom = 41;
// The race names by number.
constexpr const char* kMonInfoRaces[] = {"Unknown", "Undead", "Animal", "Plant", "Insect",
                                         "Marine",  "Devil",  "Human",  "Angel", "Dragon"};
// Where the nine resistance boxes go, column by column.
constexpr int32_t kMonInfoResistX[] = {120, 120, 120, 200, 200, 200, 280, 280, 280};
constexpr int32_t kMonInfoResistY[] = {110, 128, 146, 110, 128, 146, 110, 128, 146};

// Null when there is no mode manager or the current mode is not a game mode; callers must test it.
CGameMode* MonInfoGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return dynamic_cast<CGameMode*>(modes ? modes->GetCurrentMode() : nullptr);
}

}  // namespace

UIMonsterInfoWnd::UIMonsterInfoWnd() : UIFrameWnd(false) {}

void UIMonsterInfoWnd::OnCreate(int32_t w, int32_t h) {
    auto ok = std::make_unique<UIBitmapButton>();
    ok->SetBitmapName(controls::UIPath("btn_ok.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    ok->SetBitmapName(controls::UIPath("btn_ok_a.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    ok->SetBitmapName(controls::UIPath("btn_ok_b.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    ok->Create(ok->GetLargestWidth(), ok->GetLargestHeight());
    ok->Move(w - 46, h - 24);
    ok->SetId(kOkId);
    AddChild(std::move(ok));
    m_defaultControlId = kOkId;
    // Read once, so a later use of the skill on another monster does not change the name shown
    // here. Without a game mode the id stays 0.
    if (const CGameMode* game = MonInfoGameMode()) m_actorId = static_cast<int32_t>(game->m_lastSkill93Target);
}

// For example 43 leaves 3 and gives message 417, while 32 leaves 12, which is no element, and
// gives -1.
int32_t UIMonsterInfoWnd::ElementLabel(uint16_t element) {
    const int32_t kind = element % 20;
    return kind <= 9 ? kMonInfoElementLabel + kind : -1;
}

// With no '#' the find gives npos and the whole name is kept; without a game mode the result is
// empty.
std::string UIMonsterInfoWnd::GetMonsterName() const {
    std::string name;
    if (CGameMode* game = MonInfoGameMode()) game->GetActorName(m_actorId, name);
    return name.substr(0, name.find('#'));
}

// The window takes at most the record's bytes; a shorter packet leaves the
// rest zero.
void UIMonsterInfoWnd::TakeRecord(std::span<const uint8_t> packet) {
    // Decoding from a zeroed copy of full size keeps the reader inside its buffer however short
    // the packet is.
    std::array<uint8_t, kRecordBytes> image{};
    std::copy_n(packet.begin(), std::min(packet.size(), image.size()), image.begin());
    ByteReader reader(image.data(), image.size());
    reader.Skip(2);
    // The order of the reads is the packet's layout: class at byte 2, level 4, size 6, HP 8,
    // defence 12, race 14, magic defence 16, element 18 and the resistances at 20 to 28. Moving or
    // resizing one read shifts all that follow.
    Record record;
    record.monsterClass = reader.U16();
    record.level = reader.U16();
    record.size = reader.U16();
    record.hp = reader.U32();
    record.defence = reader.U16();
    record.race = reader.U16();
    record.magicDefence = reader.U16();
    record.element = reader.U16();
    for (uint8_t& resistance : record.resistances) resistance = reader.U8();
    m_record = record;
}

void UIMonsterInfoWnd::OnDraw() {
    ClearDC(SkinChipFill(2, 2));
    const int32_t bar = DrawTitleBar(false, nullptr, 0);
    DrawBody(bar, 0, nullptr);
    DrawButtonBar(2, GetWidth(), 1);
    const auto text = [this](int32_t x, int32_t y, const std::string& s, uint32_t colour = kMonInfoBlack) {
        TextOut(x, y, s.c_str(), 0, 0, kMonInfoFont, colour);
    };
    // The title is drawn twice, white one pixel down and right, then black over it, which gives
    // the letters a light edge.
    text(17, 3, MsgStr(406), kMonInfoWhite);
    text(16, 2, MsgStr(406));
    text(120, 30, MsgStr(407));
    const std::string name = GetMonsterName();
    text(kMonInfoNameX, 30, GetShortenedString(name.c_str(), kNameWidth, 0, kMonInfoFont, false));
    text(120, 50, MsgStr(408));
    text(160, 50, std::to_string(m_record.level));
    text(120, 70, MsgStr(409));
    text(160, 70, std::to_string(m_record.hp));
    text(120, 90, MsgStr(270));
    text(160, 90, std::to_string(m_record.defence));
    text(260, 30, MsgStr(410));
    // Sizes 0 to 2 map to messages 443 to 445; a larger value leaves the place blank, as do an
    // unknown race and element below.
    if (m_record.size <= 2) text(300, 30, MsgStr(443 + m_record.size));
    text(260, 50, MsgStr(411));
    if (m_record.race < std::size(kMonInfoRaces)) text(300, 50, kMonInfoRaces[m_record.race]);
    text(260, 70, MsgStr(412));
    text(300, 70, std::to_string(m_record.magicDefence));
    text(260, 90, MsgStr(413));
    if (const int32_t element = ElementLabel(m_record.element); element >= 0) text(300, 90, MsgStr(element));
    // Box 4, for example, lands at (200, 128) with label 419.
    for (size_t i = 0; i < m_record.resistances.size(); ++i)
        DrawLabelValueBox(kMonInfoResistX[i], kMonInfoResistY[i], MsgStr(kMonInfoFirstResistLabel + static_cast<int32_t>(i)),
                          m_record.resistances[i], SkinChipFill(22, 2), SkinChipFill(2, 2));
    const CClientData* data = InstanceCClientData();
    const char* sprite = data ? data->LookupJobSpriteName(m_record.monsterClass, -1) : nullptr;
    CResMgr* resources = InstanceCResMgr();
    // The picture comes last, so leaving here still shows all the text.
    if (!sprite || !*sprite || !resources) return;
    // "몬스터\" (the monsters' folder).
    const std::string base = std::string("\xb8\xf3\xbd\xba\xc5\xcd\\") + sprite;
    if (!resources->IsExistString(base + ".act") || !resources->IsExistString(base + ".spr")) return;
    DrawSpriteFrame(dynamic_cast<CSprRes*>(resources->GetFromString(base + ".spr")),
                    dynamic_cast<CActRes*>(resources->GetFromString(base + ".act")), 2, 19, 116, 152, 0, true, nullptr);
}

void UIMonsterInfoWnd::OnMouseHover(int32_t x, int32_t y) {
    if (x <= kMonInfoNameX || x >= kMonInfoNameRight || y <= kMonInfoNameTop || y > kMonInfoNameBottom) return;
    const std::string name = GetMonsterName();
    // Measured with the same font and limit as the shortening in OnDraw, so the balloon appears
    // just for names that were cut.
    if (GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, kMonInfoFont, false) > kNameWidth)
        controls::ShowBalloonAt(*this, name, x, y);
}

intptr_t UIMonsterInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == kCommandMsg && wparam == kOkId) {
        // The deletion is posted because this handler is still running inside the window, called
        // on behalf of its own button.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
        return 0;
    }
    if (message == kMsgMonsterRecord) {
        // A null or empty packet keeps the previous record. The test for a positive count also
        // stops a negative one from becoming a huge size in the cast.
        if (wparam && lparam > 0)
            TakeRecord({reinterpret_cast<const uint8_t*>(wparam), static_cast<size_t>(lparam)});
        Invalidate();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterMonsterInfoWindow() {
    UIWindowMgr::RegisterWindow(UIMonsterInfoWnd::kWindowId, [] { return std::make_unique<UIMonsterInfoWnd>(); });
}
