#include "ui/windows/uipetinfownd.h"

#include <memory>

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
