/*
 * Builds and draws the window that details one quest, ongoing or recommended. ShowQuest is the
 * entry: it picks the pane, has that pane's SetQuest rebuild its children from the quest manager's
 * record, and keeps the end time and picture path that the window's OnDraw paints. Helpers shared
 * by both panes add the NPC and handle the thin bar, the wheel and the close command. Children are
 * owned by the pane, with raw pointers kept beside them. A refresh message later rewrites just the
 * hunt lines of the ongoing pane. The window keeps the quest id, not the record, and looks the
 * record up again when it draws.
 */
#include "ui/windows/uivessadetailquestinfownd.h"

#include <cmath>
#include <memory>
#include <string>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "contents/quest/vessaquestmgr.h"
#include "navigation/navimgr.h"
#include "platform/messagebox.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitagtextviewer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiquestdisplay.h"
#include "ui/windows/uivessaquestwnd.h"

namespace {

constexpr uint32_t kDetailKey = 0xFFFF00FF;
// The panes start at y 62 and are 322 high, so they end at 384, just above the close button at 388
// and the end time at 393.
constexpr int32_t kDetailPaneY = 62, kDetailWheelStep = 15, kDetailBarWidth = 9, kDetailTitleBar = 16;
constexpr int32_t kDetailNpcW = 75, kDetailNpcH = 145;
constexpr int32_t kDetailNaviKind = 0, kDetailNaviBits = 5, kDetailNaviHide = 0, kDetailPointerCursor = 2;
constexpr uint32_t kDetailTitleColour = 0x55321D, kDetailEndColour = 0x161BD2, kDetailTextColour = 0x38302E;
constexpr uint32_t kDetailBoxColour = 0x80FFFFFFu;

std::string DetailPicture(const std::string& name) { return controls::UIPath(("vessa_questui\\" + name).c_str()); }

// A text child sized to its width (bold, height 12) and a bitmap child of its
// picture's size, both placed in the pane's content.
template <typename Label = UIStaticText>
Label* AddDetailText(UIScrollWnd& pane, int32_t x, int32_t y, const std::string& text, int32_t r = 0,
                     int32_t g = 0, int32_t b = 0) {
    // The width is measured with the same size 12 bold that SetFont sets below, plus 4 spare
    // pixels; a change to one has to be made in the other or the text is cut off.
    auto label = std::make_unique<Label>();
    label->Create(pane.GetTextWidth(text.c_str(), 0, 0, 12, true) + 4, 12);
    label->Move(x, y);
    label->SetFont(0, 12, 1, 0);
    label->SetTextColor(r, g, b);
    label->SetText(text.c_str(), 0);
    // Taken before the move, which leaves label empty. The pane owns the control from then on, so
    // the pointer is good only until the pane drops its content.
    auto* raw = label.get();
    pane.AddScrollChild(std::move(label));
    return raw;
}

// Returns the picture's own height so that the caller can stack the next item below it. The bitmap
// is set before Create because the control's size comes from it; a size of 0 becomes a 1 by 1
// control, while the returned height stays unclamped.
int32_t AddDetailBitmap(UIScrollWnd& pane, int32_t x, int32_t y, const std::string& path) {
    auto picture = std::make_unique<UIStaticBitmap>();
    picture->SetBitmap(path.c_str());
    const int32_t h = picture->GetHeight();
    picture->Create(std::max(picture->GetWidth(), 1), std::max(h, 1));
    picture->Move(x, y);
    pane.AddScrollChild(std::move(picture));
    return h;
}

// Gives nullptr when the quest names no sprite. The NPC is left unplaced, since its size is known
// only after SetSprite; the caller moves it with MoveScrollChild. Without a map name no target is
// set, and a click on the picture then does nothing.
UINpcSprWnd* AddDetailNpc(UIScrollWnd& pane, const CQuestInfoBase& quest) {
    if (quest.npcSprite.empty()) return nullptr;
    auto npc = std::make_unique<UINpcSprWnd>();
    npc->SetSprite(kDetailNpcW, kDetailNpcH, quest.npcSprite);
    if (!quest.npcMap.empty()) npc->SetNaviTarget(quest.npcMap, quest.npcX, quest.npcY);
    auto* raw = npc.get();
    pane.AddScrollChild(std::move(npc));
    return raw;
}

void CloseDetailWindow() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(UIVessaDetailQuestInfoWnd::kWindowId);
}

// What both panes do alike: a thin vertical bar, the wheel in steps of 15
// while the bar is in use, a see-through back buffer under the parent's
// picture, and the close command.
// The panes scroll with the quest window's own thin vertical bar.
void ThinPaneBar(UIScrollWnd& pane) {
    // The bar along the bottom gives up the 9 pixels of the vertical one, so in a 342 wide pane it
    // is 333 long and the two don't overlap in the corner.
    pane.ReplaceVerticalBar(std::make_unique<UIVessaQuestScrollBar>(), kDetailBarWidth);
    if (UIScrollBar* across = pane.GetHorizontalBar())
        across->Resize(pane.GetWidth() - kDetailBarWidth, across->GetHeight());
}
// A negative delta scrolls down by 15 and any other up by 15, however large the delta is. The step
// is sent as if the bar itself had asked for it, so the pane moves by the same path as for a click
// on the bar.
void WheelPane(UIScrollWnd& pane, int32_t delta) {
    if (pane.IsVerticalNeeded())
        pane.SendMsg(pane.GetVerticalBar(), UIScrollBar::MSG_VSCROLL, delta < 0 ? kDetailWheelStep : -kDetailWheelStep);
}
void PaneCommand(int32_t message, intptr_t wparam) {
    if (message == UIFrameWnd::kCommandMsg && wparam == UIFrameWnd::kCloseButtonId) CloseDetailWindow();
}

}  // namespace

// ---- The NPC's picture ----

UINpcSprWnd::~UINpcSprWnd() = default;

// The first clip in use of action 0, motion 0 settles the window's size; the passed width and
// height stand when the files, the motion or that clip's image are missing. With a 60 by 110 image
// the window becomes 60 by 110 instead of 75 by 145. Create comes last because it needs the final
// size.
void UINpcSprWnd::SetSprite(int32_t width, int32_t height, const std::string& spriteName) {
    CResMgr* resources = InstanceCResMgr();
    const std::string base = "npc\\" + spriteName;
    if (resources && resources->IsExistString(base + ".act"))
        m_action = dynamic_cast<CActRes*>(resources->GetFromString(base + ".act"));
    if (resources && resources->IsExistString(base + ".spr"))
        m_sprite = dynamic_cast<CSprRes*>(resources->GetFromString(base + ".spr"));
    if (m_action && m_sprite && m_action->GetMotionCount(0) > 0) {
        const CMotion& frame = m_action->GetMotion(0, 0);
        for (const CSprClip& clip : frame.m_sprClips) {
            // An index of -1 marks a clip without an image, so the search goes on to the next one.
            if (clip.sprIndex == -1) continue;
            const CSprImage* image = m_sprite->GetImage(clip.sprType == 1 ? CSprRes::ARGB_IMAGE : CSprRes::PALETTE_IMAGE,
                                                        clip.sprIndex);
            if (image && image->m_width > 0 && image->m_height > 0) {
                width = image->m_width;
                height = image->m_height;
            }
            // Ends the search at the first clip in use, even if its image could not be had; later
            // clips don't affect the size set here.
            break;
        }
    }
    Create(width, height);
}

void UINpcSprWnd::SetNaviTarget(const std::string& mapName, int32_t x, int32_t y) {
    m_mapName = mapName;
    m_naviX = x;
    m_naviY = y;
}

// Paints the clips of the first motion over each other, each from the top left corner; the clips'
// own offsets are not used. The parent is invalidated too, because its picture lies under the
// key-coloured parts of this one.
void UINpcSprWnd::OnDraw() {
    ClearDC(kDetailKey);
    if (m_parent) m_parent->Invalidate();
    if (!m_action || !m_sprite || m_action->GetMotionCount(0) <= 0) return;
    const CMotion& frame = m_action->GetMotion(0, 0);
    for (const CSprClip& clip : frame.m_sprClips) {
        if (clip.sprIndex == -1) continue;
        const bool trueColour = clip.sprType == 1;
        const CSprImage* image =
            m_sprite->GetImage(trueColour ? CSprRes::ARGB_IMAGE : CSprRes::PALETTE_IMAGE, clip.sprIndex);
        if (!image || image->m_width <= 0 || image->m_height <= 0) continue;
        CTexture* texture = nullptr;
        TexRect rect;
        // A true-colour image brings its own texture. A palette image has to be turned into one
        // with the sprite's palette: the renderer's cache is asked first and filled on a miss, and
        // rect then tells where in the cache texture the image lies.
        if (trueColour) {
            texture = image->m_texture.get();
        } else if (g_renderer) {
            texture = g_renderer->FindCachedSprite(image, m_sprite->m_palette, &rect);
            if (!texture) texture = g_renderer->CacheSprite(image, m_sprite->m_palette, &rect);
        }
        if (!texture || texture->m_width <= 0 || texture->m_height <= 0) continue;
        // Done before the DC is fetched and drawn to, so that m_w and m_h below match the picture
        // and it is drawn unscaled.
        if (image->m_width != m_w || image->m_height != m_h) Resize(image->m_width, image->m_height);
        CDCBitmap* dc = GetDC();
        if (!dc) continue;
        // Packs the clip's tint as alpha, red, green, blue from the top byte down: 255, 255, 128,
        // 0 gives 0xFFFF8000.
        const uint32_t colour = static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
                                static_cast<uint32_t>(clip.g) << 8 | clip.b;
        // The cache rectangle is in fractions of the texture, the draw call wants pixels: a left
        // of 0.25 in a 256 wide texture is 64. Rounding matters, as a product of 63.9999 would be
        // cut to 63 and show a column of the neighbouring sprite.
        const auto u = static_cast<int>(std::lround(rect.left * static_cast<float>(texture->m_width)));
        const auto v = static_cast<int>(std::lround(rect.top * static_cast<float>(texture->m_height)));
        dc->DrawTextureEx(0, 0, m_w, m_h, texture, image->m_width, image->m_height, 1.0f, 1.0f, colour, false, 0, 0,
                          u, v);
    }
}

// The pointer changes over the picture whether or not a navigation target is set.
void UINpcSprWnd::OnSetCursor(int32_t, int32_t) {
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SetCursorType(kDetailPointerCursor);
}

// Navigation starts on release, not on press. An empty map name means SetNaviTarget was not called
// for this quest, so there is nowhere to go.
void UINpcSprWnd::OnLBtnUp(int32_t, int32_t) {
    if (m_mapName.empty()) return;
    InstanceCNaviMgr().StartNavigation(m_mapName, kDetailNaviKind, kDetailNaviBits, kDetailNaviHide, m_naviX, m_naviY,
                                       kNaviId);
}

// The base still handles the message, but its answer is dropped and the sender gets 0.
intptr_t UINpcSprWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    return 0;
}

// ---- The ongoing pane ----

UIOngoingQuestScrollWnd::~UIOngoingQuestScrollWnd() = default;

// The thin bar goes in after the base has set itself up; SetQuest repeats this order once the
// content is in place.
void UIOngoingQuestScrollWnd::OnCreate(int32_t w, int32_t h) {
    UIScrollWnd::OnCreate(w, h);
    ThinPaneBar(*this);
}

void UIOngoingQuestScrollWnd::OnDraw() {
    ClearDC(kDetailKey);
    if (m_parent) m_parent->Invalidate();
}

void UIOngoingQuestScrollWnd::OnWheel(int32_t delta) { WheelPane(*this, delta); }

// A refresh changes the hunt lines in place instead of calling SetQuest, so the other children and
// the layout stay. The message goes on to the base afterwards in either case.
intptr_t UIOngoingQuestScrollWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                          intptr_t x, intptr_t y) {
    PaneCommand(message, wparam);
    if (message == UIVessaDetailQuestInfoWnd::kRefreshMsg) UpdateHuntTexts();
    return UIScrollWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Lays the pane out from top to bottom, with y carrying the next free position. The id is not
// checked here: ShowQuest has already turned away a quest without a title.
void UIOngoingQuestScrollWnd::SetQuest(uint32_t questId) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const COngoingQuestInfo& quest = quests->GetOngoingQuest(questId);
    ClearContent();
    // The labels and the NPC were children of the content just cleared, so the pointers to them
    // must go before anything uses them again.
    m_huntLines.clear();
    m_npc = nullptr;
    m_questId = questId;
    AddDetailBitmap(*this, 9, 9, DetailPicture("img_zadiro.bmp"));
    AddDetailText(*this, 24, 9, MsgStr(3401));

    auto description = std::make_unique<UITagTextViewer>();
    description->Create(290, 200);
    description->Move(32, 30);
    description->m_textColour = kDetailTextColour;
    description->m_fontSize = 12;
    for (const std::string& line : quest.descriptionLines)
        description->SendMsg(nullptr, UITagTextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.c_str()));
    // The viewer is made 200 high and then cut or stretched to what its lines need; without lines
    // it keeps a height of 18.
    const int32_t described = quest.descriptionLines.empty() ? kSpacing : description->GetContentHeight();
    description->Resize(290, described);
    AddScrollChild(std::move(description));

    // The 48 is the viewer's top of 30 plus a gap of 18. A description 90 high puts the line at
    // 138, and a line picture 2 high then puts the next heading at 148.
    m_separatorY = described + 48;
    int32_t y = m_separatorY + AddDetailBitmap(*this, -1, m_separatorY, DetailPicture("img_line.bmp")) + 8;
    AddDetailBitmap(*this, 9, y, DetailPicture("img_zadiro.bmp"));
    AddDetailText(*this, 24, y, MsgStr(3402));
    y += 22;
    // One label for each hunt target, 17 pixels apart, stopped by kHuntSlots if the count is
    // larger. They start empty; UpdateHuntTexts fills them and relies on label i standing for slot
    // i.
    for (int32_t h = 0; h < quest.huntCount && h < COngoingQuestInfo::kHuntSlots; ++h, y += 17)
        m_huntLines.push_back(AddDetailText(*this, 32, y, ""));
    UpdateHuntTexts();
    y += AddDetailBitmap(*this, -1, y, DetailPicture("img_line.bmp")) + 8;
    // Set 30 pixels in from the right edge: a 60 wide NPC in a 342 wide pane lands at x 252, level
    // with the heading of the information lines.
    if ((m_npc = AddDetailNpc(*this, quest))) MoveScrollChild(m_npc, m_w - m_npc->GetWidth() - 30, y);
    AddDetailBitmap(*this, 9, y, DetailPicture("img_zadiro.bmp"));
    AddDetailText(*this, 24, y, MsgStr(3403));
    AddDetailText(*this, 32, y + 22, MsgStr(3404));
    AddDetailText(*this, 109, y + 22, quest.infoText1, 29, 85, 160);
    AddDetailText(*this, 32, y + 42, MsgStr(3405));
    AddDetailText(*this, 109, y + 42, quest.infoText2, 29, 85, 160);
    AddDetailText(*this, 32, y + 62, MsgStr(3406));
    int32_t r = y + 62;
    // Each reward takes a frame with the item's picture, name and count beside it, and r moves
    // down by the frame's height plus 3. An entry with item id 0 leaves a bare frame and doesn't
    // move r, so the next entry goes to the same place.
    for (const QuestReward& reward : quest.rewards) {
        const int32_t frame = AddDetailBitmap(*this, 109, r, DetailPicture("img_questIocn.bmp"));
        if (reward.itemId == 0) continue;
        const ITEM_DESC& item = GetItemDesc(static_cast<int32_t>(reward.itemId));
        // An item without a picture of its own shows the apple's.
        const std::string resource = item.identifiedResName ? item.identifiedResName : "\xbb\xe7\xb0\xfa";  // "사과"
        AddDetailBitmap(*this, 116, r + 7, CClientData::GetItemBmpPath(resource));
        AddDetailText(*this, 154, r + 5, item.identifiedName ? item.identifiedName : "");
        AddDetailText(*this, 154, r + 20, FormatMsg(MsgStr(182), static_cast<int32_t>(reward.count)), 29, 85, 160);
        r += frame + 3;
    }
    // The base set-up runs again now that the children exist, the thin bar follows it as in
    // OnCreate, and the scroll bars are updated last, when content and bar are both in place.
    UIScrollWnd::OnCreate(m_w, m_h);
    ThinPaneBar(*this);
    UpdateScrollBars();
    Invalidate();
}

// Works on the labels SetQuest made and adds none, so a change in the number of targets shows only
// after the next SetQuest.
void UIOngoingQuestScrollWnd::UpdateHuntTexts() {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const COngoingQuestInfo& quest = quests->GetOngoingQuest(m_questId);
    for (size_t i = 0; i < m_huntLines.size(); ++i) {
        // The detail pane keeps the target's colour escapes (the display
        // window's rows drop them).
        const std::string text = UIQuestDisplay::HuntText(quest, static_cast<int32_t>(i), false);
        // The label is widened before the text goes in, because a counter can gain a digit, as
        // from 9 to 10.
        m_huntLines[i]->Resize(GetTextWidth(text.c_str(), 0, 0, 12, true) + 4, 12);
        m_huntLines[i]->SetText(text.c_str(), 0);
    }
    Invalidate();
}

// ---- The recommended pane ----

UIRecommededQuestScrollWnd::~UIRecommededQuestScrollWnd() = default;

void UIRecommededQuestScrollWnd::OnCreate(int32_t w, int32_t h) {
    UIScrollWnd::OnCreate(w, h);
    ThinPaneBar(*this);
}

void UIRecommededQuestScrollWnd::OnDraw() {
    ClearDC(kDetailKey);
    if (m_parent) m_parent->Invalidate();
}

void UIRecommededQuestScrollWnd::OnWheel(int32_t delta) { WheelPane(*this, delta); }

intptr_t UIRecommededQuestScrollWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                             intptr_t x, intptr_t y) {
    PaneCommand(message, wparam);
    return UIScrollWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Unlike the ongoing pane this one has fixed places: three text blocks and the NPC, with no
// running y and no new scroll range.
void UIRecommededQuestScrollWnd::SetQuest(uint32_t questId) {
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    const CRecommendedQuestInfo& quest = quests->GetRecommendedQuest(questId);
    ClearContent();
    m_npc = nullptr;
    m_questId = questId;
    struct Block {
        int32_t x, y, w, h;
    };
    // Block i shows quest.lines[i], so the order here is tied to the record. The lowest block ends
    // at 225 + 83 = 308, inside the 322 high pane. If kLineLists grew, the added entries would be
    // zero and their viewers without size.
    constexpr Block kBlocks[CRecommendedQuestInfo::kLineLists] = {
        {18, 12, 306, 121}, {16, 157, 213, 60}, {18, 225, 199, 83}};
    for (int32_t i = 0; i < CRecommendedQuestInfo::kLineLists; ++i) {
        const Block& block = kBlocks[i];
        auto viewer = std::make_unique<UITagTextViewer>();
        viewer->Create(block.w, block.h);
        viewer->Move(block.x, block.y);
        // The same magenta as kDetailKey without the alpha byte, so the viewer's ground matches
        // the pane's cleared one.
        viewer->m_backgroundColour = 0xFF00FF;
        if (i == 1) {
            viewer->m_textColour = 0x2A2A2A;
            viewer->m_fontSize = 12;
            viewer->m_styleFlags = 1;
            viewer->m_outline = 1;
            viewer->m_outlineColour = 0xFFFFFF;
            viewer->m_lineGap = 4;
        }
        for (const std::string& line : quest.lines[i])
            viewer->SendMsg(nullptr, UITagTextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.c_str()));
        AddScrollChild(std::move(viewer));
    }
    // Placed from the bottom right corner. At the fallback size of 75 by 145 that is x 342 - 75 -
    // 40 = 227 and y 322 - 145 - 10 = 167.
    if ((m_npc = AddDetailNpc(*this, quest)))
        MoveScrollChild(m_npc, m_w - m_npc->GetWidth() - 40, m_h - m_npc->GetHeight() - 10);
    Invalidate();
}

// ---- The window ----

UIVessaDetailQuestInfoWnd::~UIVessaDetailQuestInfoWnd() = default;

// Makes both panes once, in the same place; ShowQuest only switches which one shows. The
// recommended one starts hidden, in step with m_recommended being false. The passed size is not
// used.
void UIVessaDetailQuestInfoWnd::OnCreate(int32_t, int32_t) {
    auto ongoing = std::make_unique<UIOngoingQuestScrollWnd>();
    ongoing->Create(342, 322);
    ongoing->Move(0, kDetailPaneY);
    m_ongoing = ongoing.get();
    AddChild(std::move(ongoing));
    auto recommended = std::make_unique<UIRecommededQuestScrollWnd>();
    recommended->Create(342, 322);
    recommended->Move(0, kDetailPaneY);
    recommended->SetShow(0);
    m_recommendedPane = recommended.get();
    AddChild(std::move(recommended));
    m_closeButton = AddBitmapButton(*this, kCloseButtonId, controls::UIPath("basic_interface\\btn_close.bmp"),
                                    controls::UIPath("basic_interface\\btn_close_a.bmp"),
                                    controls::UIPath("basic_interface\\btn_close_b.bmp"), nullptr);
    if (m_closeButton) m_closeButton->Move(288, 388);
}

// Id 0 returns before anything is changed, so a window just made stays blank and an open one keeps
// its quest. The end time is cleared first because only some ongoing quests set it again.
void UIVessaDetailQuestInfoWnd::ShowQuest(uint32_t questId, bool recommended) {
    if (questId == 0) return;
    m_recommended = recommended;
    m_questId = questId;
    m_endTimeText.clear();
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (!quests) return;
    if (recommended) {
        m_ongoing->SetShow(0);
        m_recommendedPane->SetShow(1);
        m_recommendedPane->SetQuest(questId);
        m_picturePath = quests->GetRecommendedQuest(questId).pictureName;
        // An empty name is left empty instead of becoming a bare folder path, as OnDraw takes an
        // empty path to mean no picture.
        if (!m_picturePath.empty()) m_picturePath = DetailPicture(m_picturePath);
    } else {
        const COngoingQuestInfo& quest = quests->GetOngoingQuest(questId);
        // An empty title is the sign that there is no record for the id. The message names the id,
        // and the panes stay as they were.
        if (quest.title.empty()) {
            platform::MessageBoxA(nullptr, FormatMsg("Not found Quest Info = %lu", static_cast<unsigned long>(questId)),
                                  "Error", platform::MB_OK);
            return;
        }
        m_recommendedPane->SetShow(0);
        m_ongoing->SetShow(1);
        m_ongoing->SetQuest(questId);
        // A year of 1970 or less, such as 0, counts as no end time. Otherwise 2024, 5, 3, 9, 7 is
        // shown as [2024/05/03 09:07] after the caption.
        if (quest.endYear > 1970)
            m_endTimeText = FormatMsg("%s [%02d/%02d/%02d %02d:%02d]", MsgStr(2195), static_cast<int32_t>(quest.endYear),
                                      static_cast<int32_t>(quest.endMonth), static_cast<int32_t>(quest.endDay),
                                      static_cast<int32_t>(quest.endHour), static_cast<int32_t>(quest.endMinute));
    }
    Invalidate();
}

// The background goes first, since what follows is drawn over it. For a recommended quest the
// picture comes next and then two half-transparent white boxes, which lie behind the pane's text:
// the pane's y 0 is y 62 here, so the block at 225 falls at 287, inside the box that starts at
// 283.
void UIVessaDetailQuestInfoWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    const CVessaQuestMgr* quests = InstanceCVessaQuestMgr();
    if (m_recommended) {
        DrawBody(0, 0, DetailPicture("bg_questSub2.bmp").c_str());
        if (quests)
            TextOutCentered(0, 39, quests->GetRecommendedQuest(m_questId).title.c_str(), m_w, 0, 12,
                            kDetailTitleColour, true);
        if (!m_picturePath.empty()) DrawBitmap(3, 64, controls::LoadUIBitmap(m_picturePath), false);
        AddTextureQuad(9, 70, DetailPicture("bg_quest01.bmp").c_str(), kDetailBoxColour, 324, 138);
        AddTextureQuad(9, 283, DetailPicture("bg_quest02.bmp").c_str(), kDetailBoxColour, 208, 92);
    } else {
        DrawBody(0, 0, DetailPicture("bg_questSub.bmp").c_str());
        if (quests)
            TextOutCentered(0, 39, quests->GetOngoingQuest(m_questId).title.c_str(), m_w, 0, 12, kDetailTitleColour,
                            true);
        TextOut(12, 393, m_endTimeText.c_str(), 0, 0, 12, kDetailEndColour);
    }
    TextOut(16, 2, MsgStr(3400), 0, 0, 13, 0);
}

// Presses below the title bar are swallowed, so the frame's own handling of a press is limited to
// y 0 to 16.
void UIVessaDetailQuestInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kDetailTitleBar) UIFrameWnd::OnLBtnDown(x, y);
}

// Commands end here whatever their id, and just the close button has an effect. A refresh goes to
// the pane on show, and the hidden one is filled anew by ShowQuest when its turn comes.
intptr_t UIVessaDetailQuestInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                            intptr_t x, intptr_t y) {
    if (message == kCommandMsg) {
        if (wparam == kCloseButtonId) CloseDetailWindow();
        return 0;
    }
    if (message == kRefreshMsg) {
        // The cast gives both branches a common type; the two pane classes are unrelated apart
        // from their base, and the conditional would not compile without it.
        UIScrollWnd* pane = m_recommended ? static_cast<UIScrollWnd*>(m_recommendedPane) : m_ongoing;
        if (pane) pane->SendMsg(this, kRefreshMsg, 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Ties the id to a factory, so the quest list can have the window made by number through the
// window manager.
void RegisterVessaDetailQuestWindow() {
    UIWindowMgr::RegisterWindow(UIVessaDetailQuestInfoWnd::kWindowId,
                                [] { return std::make_unique<UIVessaDetailQuestInfoWnd>(); });
}
