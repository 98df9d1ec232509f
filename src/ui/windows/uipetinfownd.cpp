/*
 * Shows the player's pet and turns clicks into pet commands. The pet's state stays in the shared
 * CClientData: OnCreate builds the controls from it, and OnDraw reads it again at each paint,
 * except for the intimacy label, which UpdateIntimacy keeps in a member. Commands arrive in
 * SendMsg; the command button opens a separate menu window, whose choice comes back as another
 * message and goes to OnMenuChoice. Feeding takes one step more, a yes/no box remembered by its
 * serial, and while that box is open messages from other senders are dropped. Evolution is handed
 * to its own window, after which this one closes.
 */
#include "ui/windows/uipetinfownd.h"

#include <memory>
#include <string>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/petevolutionmgr.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uicompanioninfo.h"
#include "ui/windows/uinormalmb.h"

namespace {

constexpr int32_t kPetFont = 12;
constexpr uint32_t kPetGreen = 0x00FF00, kPetShade = 0x1E1E1E, kPetBlack = 0;
// kPetMenuBaseRows counts the fixed entries that OpenCommandMenu adds before the evolutions; it
// has to follow that list, as the menu's height is computed from it.
constexpr int32_t kPetMenuRow = 16, kPetMenuWidth = 110, kPetMenuBaseRows = 4;
constexpr int32_t kPetEvolveLabel = 2568, kPetFeedQuestion = 601, kPetAutoFeedLabel = 2577;
// Has to equal UIPetEvolutionWnd::MSG_SET_PAIR, the message by which that window takes the egg and
// the target.
constexpr int32_t kPetEvolveShowMsg = 142;
// The menu's own messages: add a row, select one, name the window that hears
// the choice.
constexpr int32_t kPetMenuAddMsg = 31, kPetMenuSelectMsg = 40, kPetMenuTargetMsg = 83;
// The classes that have a picture.
bool PetHasPicture(int32_t job) { return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999); }

}  // namespace

UIPetInfoWnd::UIPetInfoWnd() : UIFrameWnd(false) {}

// The feeding question was set up with this window as its receiver, so it is closed along with it.
UIPetInfoWnd::~UIPetInfoWnd() { companioninfo::CloseOpenBox(m_boxSerial); }

// The box belongs to the window manager once it is added, so it is looked up by serial instead of
// being kept as a pointer. The serial is 0 before the first question and after an answer.
UIWindow* UIPetInfoWnd::GetOpenBox() const { return companioninfo::OpenBox(m_boxSerial); }

// The pet is tied to its egg by an inventory index; the item id found there is the key for the
// evolution and auto-feeding lookups. Gives 0 without client data.
int32_t UIPetInfoWnd::EggItemId() const {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetInventoryItemByIndex(data->m_petEggIndex).GetItemId() : 0;
}

void UIPetInfoWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton("", w);
    auto edit = std::make_unique<UIEditCtrl2>();
    edit->Create(kNameW, kNameH);
    edit->Move(kNameX, kNameY);
    edit->m_maxLength = kNameMaxBytes;
    edit->SetBackColor(kNameGrey, kNameGrey, kNameGrey);
    // The raw pointer is taken before the move: AddChild receives the ownership, and edit is null
    // afterwards.
    m_nameEdit = edit.get();
    AddChild(std::move(edit));

    m_renameButton = AddStemButton(*this, companioninfo::kRenameId, controls::UIPath("btn_rewrite"), 230, 21);

    // An invisible button over the caption and the arrow button at its right end share kCommandId,
    // so a click on either opens the menu.
    auto area = std::make_unique<UINoneVisibleButton>();
    area->Create(120, 18);
    area->Move(150, 44);
    area->SetId(kCommandId);
    AddChild(std::move(area));
    auto command = std::make_unique<UIBitmapButton>();
    const std::string folder = controls::UIPath("basic_interface\\");
    command->SetBitmapName((folder + "txtbox_btn_a.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    command->SetBitmapName((folder + "txtbox_btn_b.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    command->SetBitmapName((folder + "txtbox_btn_c.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    command->Create(command->GetLargestWidth(), command->GetLargestHeight());
    // Keeps the right edge at 270, where the invisible area also ends (150 + 120), whatever the
    // bitmap's width: one 18 wide would start at 252.
    command->Move(270 - command->GetWidth(), 44);
    command->SetId(kCommandId);
    command->SetToolTip("Pet Command");
    AddChild(std::move(command));

    auto bar = std::make_unique<UIPetInfoBarGraph>();
    bar->Create(120, 9);
    bar->Move(145, 105);
    m_intimacyBar = bar.get();
    AddChild(std::move(bar));

    // A pet without a name is called by its kind's sprite name, which then
    // becomes its name.
    CClientData* data = InstanceCClientData();
    if (data) {
        if (data->m_petName.empty()) {
            const char* kind = data->LookupJobSpriteName(data->m_petJob, -1);
            data->m_petName = kind ? kind : "";
        }
        SetPetName(data->m_petName);
        const CPetEvolutionMgr* evolution = CPetEvolutionMgr::GetInstance();
        m_autoFeedPet = evolution && evolution->IsAutoFeedingPet(EggItemId()) ? 1 : 0;
    }
    // The flag can be 1 only if client data was found above, so data is not null inside this
    // block.
    if (m_autoFeedPet) {
        auto box = std::make_unique<UICheckBox>();
        box->Create(12, 12);
        box->SetBitmap(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str());
        const char* label = MsgStr(kPetAutoFeedLabel);
        // OnDraw paints the label from x = 100, so the box starts 10 pixels after its end: a label
        // 60 wide puts it at 170.
        box->Move(110 + GetTextWidth(label, 0, 0, kPetFont, false), 159);
        box->SetCheckNoNotify(data->m_petAutoFeed);
        m_autoFeed = box.get();
        AddChild(std::move(box));
    }
    m_intimacyLabel = 676;
    UpdateIntimacy();
    m_defaultControlId = companioninfo::kCloseId;
}

// One band, chosen from the intimacy and the player's job, supplies both the label and the bar's
// percentage. The bar is set on each call, but the window is repainted only when the label
// changes. OnDraw shows the stored label, so this must run after the pet's intimacy changes or the
// text stays behind.
void UIPetInfoWnd::UpdateIntimacy() {
    const CClientData* data = InstanceCClientData();
    if (!data) return;
    const companioninfo::IntimacyBand band = companioninfo::PetIntimacyBand(data->m_petIntimacy, data->m_playerJob);
    if (m_intimacyBar) m_intimacyBar->SetValue(companioninfo::PetBarPercent(band, data->m_petIntimacy));
    if (band.label != m_intimacyLabel) {
        m_intimacyLabel = band.label;
        Invalidate();
    }
}

void UIPetInfoWnd::OnDraw() {
    const CClientData* data = InstanceCClientData();
    ClearDC(SkinChipFill(2, 2));
    const int32_t bar = DrawTitleBar(false, nullptr, 0);
    DrawBody(bar, 0, nullptr);
    CBitmapRes* leftCorner = controls::LoadUIBitmap(controls::UIPath("sysboxs_ld.bmp"));
    CBitmapRes* rightCorner = controls::LoadUIBitmap(controls::UIPath("sysboxs_rd.bmp"));
    if (leftCorner) DrawBitmap(0, GetHeight() - leftCorner->m_height, leftCorner, true);
    if (rightCorner)
        DrawBitmap(GetWidth() - rightCorner->m_width, GetHeight() - rightCorner->m_height, rightCorner, true);
    // The frame is painted even without client data; everything below reads it.
    if (!data) return;
    const auto text = [this](int32_t x, int32_t y, const std::string& s, uint32_t colour = kPetBlack) {
        TextOut(x, y, s.c_str(), 0, 0, kPetFont, colour);
    };
    // Paints the name twice at the name edit's place, green at x = 135 and then dark at 136, so
    // the green shows as a one-pixel edge on the left.
    if (data->m_petExtraValues[1] != 0) {
        text(135, 24, data->m_petName, kPetGreen);
        text(136, 24, data->m_petName, kPetShade);
    }
    text(5, 2, MsgStr(584));
    text(100, 24, MsgStr(407));
    text(100, 44, MsgStr(408));
    text(100, 69, MsgStr(585));
    text(100, 89, MsgStr(586));
    text(145, 69, MsgStr(companioninfo::PetFullnessLabel(data->m_petFullness)));
    text(135, 44, std::to_string(data->m_petExtraValues[2]));
    text(145, 89, MsgStr(m_intimacyLabel));
    const int32_t job = data->m_petJob;
    // Ends the painting for pets without a picture. The command caption, the accessory line and
    // the auto-feeding label come after it, so anything that must show for every pet belongs
    // above.
    if (job == -1 || !PetHasPicture(job)) return;
    // Zeroed, so the path is an empty string if no name is written into it.
    char illustration[CClientData::kTalkBufferSize] = {};
    const_cast<CClientData*>(data)->GetPetIllustName(job, illustration);
    if (CBitmapRes* picture = controls::LoadBitmap(illustration)) DrawBitmap(5, 21, picture, true);
    FillBox(160, 44, 110, 18, 0xFF000000u | 0xFAE6E6u);
    TextOutCentered(206 - 55, 48, "< Command >", 110, 0, kPetFont, kPetBlack);
    text(100, 119, MsgStr(597));
    text(100, 139, MsgStr(data->m_petAccessory != 0 ? 598 : 600));
    // The same flag made the check box in OnCreate, so the label is not painted for a pet that has
    // no box.
    if (m_autoFeedPet) text(100, 159, MsgStr(kPetAutoFeedLabel));
}

void UIPetInfoWnd::StoreInfo() { companioninfo::StoreLayout(*this, m_layout); }

// Does nothing until OnCreate has made the edit.
void UIPetInfoWnd::SetPetName(const std::string& name) {
    if (!m_nameEdit) return;
    m_nameEdit->SetText(name.c_str());
    m_nameEdit->Invalidate();
}

const std::string& UIPetInfoWnd::GetNameText() {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string kNone;
    return m_nameEdit ? m_nameEdit->GetText() : kNone;
}

// Fills the menu window with the fixed commands, then one row for each evolution of the pet's egg,
// and finally sizes and places it. The row count must be complete before Resize.
void UIPetInfoWnd::OpenCommandMenu() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    UIWindow* menu = windows ? windows->MakeWindow(kMenuWnd) : nullptr;
    if (!menu) return;
    for (const auto& [text, id] : {std::pair{592, kFeedEntry}, std::pair{593, kPerformEntry},
                                   std::pair{595, kReturnEntry}, std::pair{594, kUnequipEntry}})
        menu->SendMsg(this, kPetMenuAddMsg, reinterpret_cast<intptr_t>(MsgStr(text)), id);
    int32_t targets = 0;
    CClientData* data = InstanceCClientData();
    const CPetEvolutionMgr* evolution = CPetEvolutionMgr::GetInstance();
    if (data && evolution) {
        const auto [found, eggs] = evolution->GetEvolutionTargets(EggItemId());
        // If no evolution is found the loop runs over an empty list and the menu keeps its fixed
        // rows.
        for (const int32_t target : found ? eggs : std::vector<int32_t>{}) {
            const int32_t job = data->GetPetJobByEggItem(target);
            const char* petName = data->GetPetString(job);
            // A pet string that is null or empty is replaced by the job's sprite name; if that is
            // null too, the entry is formatted with an empty name.
            if (!petName || !*petName) petName = data->LookupJobSpriteName(job, -1);
            const std::string entry = FormatMsg(MsgStr(kPetEvolveLabel), petName ? petName : "");
            // The text lives only for this pass of the loop, so the pointer is good only during
            // the call. The target egg travels as the row's value and comes back as value in
            // OnMenuChoice.
            menu->SendMsg(this, kPetMenuAddMsg, reinterpret_cast<intptr_t>(entry.c_str()), kEvolveEntry, target);
            ++targets;
        }
    }
    menu->SendMsg(this, kPetMenuSelectMsg, 0);
    // Two evolutions give (2 + 4) * 16 = 96 pixels.
    menu->Resize(kPetMenuWidth, (targets + kPetMenuBaseRows) * kPetMenuRow);
    // The menu is given this window's id, not a pointer to it.
    menu->SendMsg(this, kPetMenuTargetMsg, kWindowId);
    // The menu's corner lies on the corner of the command box that OnDraw fills at (160, 44).
    menu->Move(GetX() + 160, GetY() + 44);
}

// Closes the menu first, whatever was chosen, then acts on the entry. value matters only for an
// evolution, where it is the target egg.
void UIPetInfoWnd::OnMenuChoice(int32_t id, int32_t value) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (windows) windows->DeleteWindow(kMenuWnd);
    const CClientData* data = InstanceCClientData();
    switch (id) {
        case kFeedEntry: {
            // Feeding is refused with a chat line while the mail window is open, before any
            // question is asked.
            if (windows && windows->GetWindow(kMailComposeWnd)) {
                companioninfo::ChatRed(2985);
                break;
            }
            if (!windows) break;
            // Only asks; the feed command itself is sent from SendMsg when the box answers yes.
            auto box = std::make_unique<UINormalMB>();
            box->Setup(this, MsgStr(kPetFeedQuestion), loginwindows::kKindYesNo, 1, nullptr,
                       loginwindows::kBoxWidth, loginwindows::kBoxHeight);
            // Must be read before the move, which leaves box null.
            m_boxSerial = box->GetSerial();
            windows->AddWindow(std::move(box));
            break;
        }
        // The second argument selects the pet command: 2 performs, 4 returns, 3 unequips, and 1,
        // sent after the question, feeds.
        case kPerformEntry: controls::SendModeMsg(kModeMsgCommand, 2, 0); break;
        case kReturnEntry: controls::SendModeMsg(kModeMsgCommand, 4, 0); break;
        case kUnequipEntry: controls::SendModeMsg(kModeMsgCommand, 3, 0); break;
        case kEvolveEntry:
            // An intimacy of 900 is refused, 901 is enough.
            if (!data || data->m_petIntimacy < kEvolveIntimacy) {
                companioninfo::ChatRed(2576);
                break;
            }
            if (UIWindow* evolve = windows ? windows->MakeWindow(kEvolutionWnd) : nullptr)
                evolve->SendMsg(this, kPetEvolveShowMsg, EggItemId(), value);
            // Closes through the command path, so the close is recorded like one from the button.
            // It comes last because it has the manager delete this window.
            SendMsg(this, kCommandMsg, companioninfo::kCloseId);
            break;
        default: break;
    }
}

intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    UIWindow* box = GetOpenBox();
    // An open question holds the window until it is answered.
    if (box && sender != box) return 0;
    switch (message) {
        case 0: return 0;
        case windowmsg::LAYOUT_RECORD:
            companioninfo::TakeLayout(*this, m_layout, reinterpret_cast<LayoutRecord*>(wparam));
            return 0;
        case kMsgMenuChoice: OnMenuChoice(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        // Commands leave this switch for the one below and return 0 there; they do not reach
        // UIFrameWnd.
        case kCommandMsg: break;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
    if (wparam == companioninfo::kRenameId || wparam == companioninfo::kCloseId)
        RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                      static_cast<int32_t>(y));
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (wparam) {
        case companioninfo::kCloseId:
            if (windows) windows->DeleteWindow(kWindowId);
            break;
        case companioninfo::kRenameId:
            if (m_nameEdit && data &&
                companioninfo::Rename(*m_nameEdit, data->m_petName, companioninfo::RenameTexts{682, 2931, kModeMsgRename}))
                Invalidate();
            break;
        case companioninfo::kAutoFeedId:
            // The option is sent as 0 or 1, whatever positive number the control passes.
            if (data) data->SendPetOption(lparam >= 1 ? 1 : 0);
            break;
        case kCommandId: OpenCommandMenu(); break;
        case companioninfo::kBoxAnswerId:
            // Only the box that is open now may answer; the same message from another sender
            // changes nothing.
            if (box && sender == box) {
                if (lparam == companioninfo::kAnswerYes) {
                    // Tested at the answer, so a trade that opened while the question stood still
                    // stops the feeding.
                    if (companioninfo::TradeOpen()) companioninfo::ChatRed(3550);
                    else controls::SendModeMsg(kModeMsgCommand, 1, 0);
                }
                // Cleared after yes and no alike, so the window no longer counts a question as
                // open.
                m_boxSerial = 0;
            }
            break;
        default: break;
    }
    return 0;
}

// Lets the manager build the window from its id; it must run before the window is first asked for.
void RegisterPetInfoWindow() {
    UIWindowMgr::RegisterWindow(UIPetInfoWnd::kWindowId, [] { return std::make_unique<UIPetInfoWnd>(); });
}
