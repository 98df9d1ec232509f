/*
 * Shows a pet and the pet it can evolve into, lists the materials this takes, and sends the
 * evolution request on OK. A message with the two egg item ids starts it: the materials are looked
 * up, the name buttons rebuilt and the window redrawn. OK checks the materials against the
 * inventory and builds the packet in the same pass; a refusal becomes a chat line and leaves the
 * window open. Clicking a name opens the item information window.
 */
#include "ui/windows/uipetevolutionwnd.h"

#include <memory>
#include <string>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/petevolutionmgr.h"
#include "network/connection.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

constexpr int32_t kEvoTitle = 2567, kEvoMaterialsText = 2569, kEvoFooterText = 2570;
constexpr int32_t kEvoShortText = 2574, kEvoAccessoryText = 2607;
constexpr int32_t kEvoChatLineMsg = 1, kEvoItemInfoMsg = 24;
constexpr uint32_t kEvoRed = 0x0000FF, kEvoBlack = 0x000000, kEvoShadow = 0x9B9B9B;
constexpr uint32_t kEvoNameColour = 0xFF6464, kEvoHoverColour = 0x9B9B9B;
constexpr int32_t kEvoNameY = 171, kEvoNameBox = 90, kEvoNameLeft = 10, kEvoNameRightInset = 100;
constexpr int32_t kEvoMaterialX = 10, kEvoMaterialY = 230, kEvoMaterialStep = 20;
constexpr int32_t kEvoPictureX = 10, kEvoPictureY = 27, kEvoArrowBand = 134;
constexpr const char* kEvoNoImage = "userinterface\\illust\\pet_noimage.bmp";
// "%d개": a count of pieces.
constexpr const char* kEvoCountFormat = "%d\xb0\xb3";

// Without a window manager the refusal is dropped silently.
void EvoChatRefusal(int32_t msgId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(kEvoChatLineMsg, reinterpret_cast<intptr_t>(MsgStr(msgId)), kEvoRed, 0, 0);
}

}  // namespace

UIPetEvolutionWnd::~UIPetEvolutionWnd() = default;

void UIPetEvolutionWnd::OnCreate(int32_t w, int32_t h) {
    MakeCloseButton("", w);
    auto ok = npcwindows::MakeButton("btn_big_ok", kOkId);
    // Leaves room for two buttons of OK's width with a gap of 10: at a window width of 300 and
    // buttons 60 wide, OK starts at 160 and Cancel at 230. Images of different widths would change
    // the gap.
    ok->Move(w - 2 * ok->GetWidth() - 20, h - ok->GetHeight() - 10);
    AddChild(std::move(ok));
    auto cancel = npcwindows::MakeButton("btn_big_cancel", kCancelId);
    cancel->Move(w - cancel->GetWidth() - 10, h - cancel->GetHeight() - 10);
    AddChild(std::move(cancel));
}

// Adds a clickable name and records it in m_pairButtons, material names included, so that
// BuildControls can remove it later. The window owns the button; the returned pointer holds only
// until the next rebuild.
UITextButton* UIPetEvolutionWnd::AddNameButton(const char* text, int32_t id, int32_t x, int32_t y, bool centred) {
    auto button = std::make_unique<UITextButton>();
    button->SetText(text, kEvoNameColour, 0, 12, true, true);
    button->SetColors(kEvoNameColour, kEvoHoverColour);
    if (centred)
        button->FitToWidth(button->GetWidth() - 10, button->GetHeight());
    else
        button->FitToWidth(button->GetWidth(), button->GetHeight());
    // Item ids double as control ids here; the link handler in SendMsg expects an item id in
    // wparam.
    button->SetId(static_cast<uint32_t>(id));
    button->Move(x, y);
    if (centred) button->CenterIn(kEvoNameBox, button->GetHeight());
    UITextButton* raw = button.get();
    AddChild(std::move(button));
    m_pairButtons.push_back(raw);
    return raw;
}

// Replaces the name buttons for the current pair and leaves OK, Cancel and the close button alone.
// It reads m_materials, so the list has to be filled first.
void UIPetEvolutionWnd::BuildControls() {
    for (UITextButton* old : m_pairButtons) RemoveChild(old, true);
    m_pairButtons.clear();
    // These pointers refer to buttons just removed through m_pairButtons, so both lists are
    // emptied together, before the early return below.
    m_materialButtons.clear();
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const struct {
        int32_t egg, x;
    } names[] = {{m_petEgg, kEvoNameLeft}, {m_targetEgg, m_w - kEvoNameRightInset}};
    for (const auto& name : names) {
        const char* text = data->GetPetString(data->GetPetJobByEggItem(name.egg));
        // An egg without a pet name gets no button.
        if (text && *text) AddNameButton(text, name.egg, name.x, kEvoNameY, true);
    }
    for (size_t k = 0; k < m_materials.size(); ++k) {
        ITEM_RECORD item;
        item.SetItemId(m_materials[k].first);
        const std::string itemName = item.GetItemName();
        // Button k has to stay the partner of m_materials[k], because OnDraw pairs them by index.
        // Rows are 20 apart from y 230, so the third sits at 270.
        m_materialButtons.push_back(AddNameButton(itemName.c_str(), m_materials[k].first, kEvoMaterialX,
                                                  kEvoMaterialY + kEvoMaterialStep * static_cast<int32_t>(k), false));
    }
}

// Draws one pet's picture with a shadow and a frame. An egg that maps to no pet draws nothing; a
// missing picture is replaced by the placeholder, and if that fails too the space stays blank.
void UIPetEvolutionWnd::DrawPet(int32_t egg, bool right) {
    CClientData* data = InstanceCClientData();
    const int32_t job = data ? data->GetPetJobByEggItem(egg) : -1;
    if (job == -1) return;
    char name[CClientData::kTalkBufferSize] = {};
    data->GetPetIllustName(job, name);
    CBitmapRes* picture = controls::LoadBitmap(name);
    if (!picture) picture = controls::LoadBitmap(kEvoNoImage);
    if (!picture) return;
    const int32_t pw = picture->m_width, ph = picture->m_height;
    // The right picture is placed by its own width: 100 wide in a window of 300, it starts at 190.
    const int32_t x = right ? m_w - pw - kEvoPictureX : kEvoPictureX;
    // The shadow goes first, 2 to the right and down, so the picture covers all but its right and
    // bottom edges.
    FillBox(x + 2, kEvoPictureY + 2, pw, ph, kEvoShadow);
    DrawBitmap(x, kEvoPictureY, picture, false);
    DrawRect(x, kEvoPictureY, pw, ph, kEvoBlack);
}

void UIPetEvolutionWnd::OnDraw() {
    ClearDC(0xFFFFFFFF);
    DrawTitleBar(true, MsgStr(kEvoTitle), m_w);
    DrawPet(m_petEgg, false);
    if (CBitmapRes* arrow = controls::LoadUIBitmap(controls::UIPath("img_next.bmp")))
        DrawBitmap(static_cast<int32_t>((m_w - arrow->m_width) * 0.5),
                   static_cast<int32_t>((kEvoArrowBand - arrow->m_height) * 0.5 + kEvoPictureY), arrow, true);
    DrawPet(m_targetEgg, true);
    TextOut(10, 200, MsgStr(kEvoMaterialsText), 0, 0, 12, kEvoBlack);
    // Both sizes are checked because BuildControls can return without making buttons while the
    // material list is filled.
    for (size_t k = 0; k < m_materialButtons.size() && k < m_materials.size(); ++k) {
        const UITextButton* button = m_materialButtons[k];
        const std::string count = FormatMsg(kEvoCountFormat, m_materials[k].second);
        TextOut(button->GetX() + button->GetWidth() + 10, button->GetY() + 1, count.c_str(), 0, 0, 12, kEvoBlack,
                true);
    }
    TextOut(10, m_h - 52, MsgStr(kEvoFooterText), 0, 0, 12, kEvoBlack);
}

// Returns either the message id of a refusal or the finished packet, and sends nothing itself. A
// refusal of 0 means the request may go out.
UIPetEvolutionWnd::Check UIPetEvolutionWnd::CheckRequest() const {
    Check check;
    const CClientData* data = InstanceCClientData();
    // More materials than the request holds: nothing can be asked.
    if (!data || m_materials.size() > kMaxMaterials) {
        check.refusal = kEvoShortText;
        return check;
    }
    ByteWriter request;
    // The second field is the packet's length: 2 + 2 + 4 bytes up to the target egg, then 4 for
    // each material, so three materials give 20. Changing an entry's fields means changing this
    // sum.
    request.U16(kRequestId).U16(static_cast<uint16_t>(8 + 4 * m_materials.size())).I32(m_targetEgg);
    for (const auto& [itemId, count] : m_materials) {
        // Only the first identified stack counts.
        const ITEM_RECORD held = data->FindInventoryItemByItemId(itemId, true);
        // With stacks of 3 and 4 and a need of 5, the first stack's 3 is compared and the request
        // is refused.
        if (held.count < count) {
            check.refusal = kEvoShortText;
            return check;
        }
        // The packet names the stack by its inventory index, not by the item id.
        request.U16(static_cast<uint16_t>(held.index)).U16(static_cast<uint16_t>(count));
    }
    // Tested after the materials, so a player with both problems is told about the shortage.
    if (data->m_petAccessory != 0) {
        check.refusal = kEvoAccessoryText;
        return check;
    }
    check.request = request.Take();
    return check;
}

// Sends the packet and closes the window, or reports the refusal and keeps it open for another
// try.
void UIPetEvolutionWnd::Evolve() {
    Check check = CheckRequest();
    if (check.refusal != 0) {
        EvoChatRefusal(check.refusal);
        return;
    }
    InstanceCTevConnection().SendPacket(static_cast<int>(check.request.size()), check.request.data());
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    Invalidate();
}

intptr_t UIPetEvolutionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case MSG_SET_PAIR: {
            m_petEgg = static_cast<int32_t>(wparam);
            m_targetEgg = static_cast<int32_t>(lparam);
            // Emptied before the lookup, so a pair without an entry does not show the previous
            // pair's materials.
            m_materials.clear();
            if (const CPetEvolutionMgr* evolution = CPetEvolutionMgr::GetInstance()) {
                const auto [found, materials] = evolution->GetEvolutionMaterials(m_petEgg, m_targetEgg);
                if (found)
                    for (const PetEvolutionMaterial& m : materials) m_materials.emplace_back(m.itemId, m.count);
            }
            BuildControls();
            Invalidate();
            return 0;
        }
        case UITextButton::kMsgLinkClicked: {
            // The record is made from the item id alone, not from a held stack. It is local, so
            // the pointer handed to the information window is good only during that call.
            ITEM_RECORD item;
            item.SetItemId(static_cast<int32_t>(wparam));
            item.isIdentified = 1;
            UIWindowMgr* windows = InstanceUIWindowMgr();
            if (UIWindow* info = windows ? windows->MakeWindow(kItemInfoWndId) : nullptr)
                info->SendMsg(this, kEvoItemInfoMsg, reinterpret_cast<intptr_t>(&item));
            Invalidate();
            return 0;
        }
        case kCommandMsg:
            if (wparam == kOkId) {
                Evolve();
                return 0;
            }
            if (wparam == kCancelId || wparam == kCloseButtonId)
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            // Commands other than OK end here with a redraw and are not passed on to the frame.
            Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterPetEvolutionWindow() {
    UIWindowMgr::RegisterWindow(UIPetEvolutionWnd::kWindowId, [] { return std::make_unique<UIPetEvolutionWnd>(); });
}
