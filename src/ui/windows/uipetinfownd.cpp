#include "ui/windows/uipetinfownd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"

UIPetInfoWnd::UIPetInfoWnd() : UIFrameWnd(false) {}

void UIPetInfoWnd::OnCreate(int32_t, int32_t) {
    auto edit = std::make_unique<UIEditCtrl2>();
    edit->Create(kNameW, kNameH);
    edit->Move(kNameX, kNameY);
    edit->m_maxLength = kNameMaxBytes;
    edit->SetBackColor(kNameGrey, kNameGrey, kNameGrey);
    m_nameEdit = edit.get();
    AddChild(std::move(edit));
    // A pet without a name is called by its kind's sprite name, which then
    // becomes its name.
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (data->m_petName.empty()) {
        const char* kind = data->LookupJobSpriteName(data->m_petJob, -1);
        data->m_petName = kind ? kind : "";
    }
    SetPetName(data->m_petName);
}

// A pet evolves only when close enough to its owner; the evolution window
// then takes the pet's egg and the target, and this window gives way to it.
void UIPetInfoWnd::ChooseEvolution(int32_t targetEgg) {
    constexpr int32_t kEvolutionWnd = 261, kEvolutionPairMsg = 142, kChatLineMsg = 1;
    constexpr int32_t kMinIntimacy = 901, kTooDistantText = 2576;
    constexpr uint32_t kRed = 0x0000FF;
    CClientData* data = InstanceCClientData();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!data || !windows) return;
    if (data->m_petIntimacy < kMinIntimacy) {
        windows->SendMsg(kChatLineMsg, reinterpret_cast<intptr_t>(MsgStr(kTooDistantText)), kRed, 0, 0);
        return;
    }
    const int32_t egg = data->GetInventoryItemByIndex(data->m_petEggIndex).GetItemId();
    if (UIWindow* evolution = windows->MakeWindow(kEvolutionWnd))
        evolution->SendMsg(this, kEvolutionPairMsg, egg, targetEgg);
    windows->DeleteWindow(kWindowId);
}

intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message == kMenuChoiceMsg && wparam == kEvolveEntryId) {
        ChooseEvolution(static_cast<int32_t>(lparam));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIPetInfoWnd::SetPetName(const std::string& name) {
    if (!m_nameEdit) return;
    m_nameEdit->SetText(name.c_str());
    m_nameEdit->Invalidate();
}

const std::string& UIPetInfoWnd::GetNameText() {
    static const std::string kNone;
    return m_nameEdit ? m_nameEdit->GetText() : kNone;
}

void RegisterPetInfoWindow() {
    UIWindowMgr::RegisterWindow(UIPetInfoWnd::kWindowId, [] { return std::make_unique<UIPetInfoWnd>(); });
}
