// The captcha registration window (284): a picture of the captcha folder,
// the word it shows, and the registration request.
#include "ui/windows/uicaptcharegisterwnd.h"

#include <zlib.h>

#include <algorithm>
#include <list>
#include <memory>

#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "network/connection.h"
#include "platform/hostfile.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/language.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kAnswerTooShortMsg = 2872;
constexpr int32_t kConfirmMsg = 2873;
constexpr int32_t kNoFileMsg = 2874;
constexpr int32_t kRegisterBoxNo = 172;
constexpr int32_t kRegisterBoxYesNo = 2;
constexpr size_t kShortestAnswer = 4;
constexpr uint32_t kRegisterRed = 255;
// "메시지"
constexpr const char* kRegisterCaption = "\xb8\xde\xbd\xc3\xc1\xf6";

void RegisterChatLine(const char* text) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(text), kRegisterRed, 0);
}

int32_t RegisterBox(const std::string& text, int32_t kind) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->ShowModalMessageBox(text, kind, 1, 1, 0, kRegisterCaption, 280, 120, 0) : 0;
}

}  // namespace

std::string UICaptchaRegisterWnd::PictureFolder() {
    // Without a working folder (getcwd failed) the folder would be read at
    // the root of the file system.
    return std::string(CurrentDir[0] ? CurrentDir : ".") + "\\captcha\\";
}

void UICaptchaRegisterWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", w);
    const std::string folder = PictureFolder();
    m_folderText = AddStaticText(*this, 25, 27, 240, 16, 12, 0, 0, 0, 0);
    m_folderText->SetTextEllipsis(folder.c_str());

    auto list = std::make_unique<UIComboBoxDefWnd>();
    list->SetListHeight(80);
    list->Create(240, 18);
    list->Move(25, 53);
    list->SetFillColor(232, 232, 232);
    list->SetBorderColor(100, 100, 100);
    std::list<std::string> names;
    FindFilesToList(names, folder, "*.bmp");
    for (const std::string& name : names) list->AddItem(name.c_str(), 0);
    m_fileList = list.get();
    AddChild(std::move(list));

    // The preview shows the very bytes that were accepted, not a file
    // looked up again by name.
    auto preview = std::make_unique<UICaptchaImage>();
    preview->Create(kPictureWidth, kPictureHeight);
    preview->Move(35, 81);
    m_preview = preview.get();
    AddChild(std::move(preview));

    auto answer = std::make_unique<UIEditCtrl>();
    answer->Create(200, 16);
    answer->Move(30, 183);
    answer->m_maxLength = static_cast<int32_t>(kAnswerBytes);
    answer->m_noFrame = 0;
    answer->m_keepInput = true;
    answer->SetFrameColor(0, 0, 0);
    answer->SetBackColor(255, 255, 255);
    m_answer = answer.get();
    AddChild(std::move(answer));

    m_ok = AddBitmapButton(*this, kOkButton, controls::UIPath("btn_ok.bmp"), controls::UIPath("btn_ok_a.bmp"),
                           controls::UIPath("btn_ok_b.bmp"), nullptr);
    m_ok->SetBitmapName(controls::UIPath("btn_ok_dis.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    m_ok->Move(238, 181);
}

void UICaptchaRegisterWnd::OnDraw() {
    FillRoundRect(0, 0, m_w, m_h, 0xFFFFFFFFu);
    DrawTitleBar(false, "", 0);
    DrawRect(34, 80, 222, 92, 0xFF000000u);
}

void UICaptchaRegisterWnd::ChooseFile() {
    if (!m_fileList) return;
    m_chosenFile = m_fileList->GetText();
    if (m_chosenFile.empty()) return;
    platform::HostFile file;
    if (!file.OpenRead(PictureFolder() + m_chosenFile)) return;
    // A file larger than any 220 x 90 bitmap can be is not read into memory.
    const uint64_t size = file.Size();
    if (size == 0 || size > kLargestPictureFile) return;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file.Read(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return;
    CBitmapRes picture;
    if (!picture.LoadFromMemory(m_chosenFile.c_str(), bytes.data(), bytes.size(), false)) return;
    if (picture.m_width != kPictureWidth || picture.m_height != kPictureHeight) {
        RegisterChatLine("image size error");
        return;
    }
    // Every viewer of a registered captcha (the preview and the challenge
    // window) inflates it into a 39600-byte buffer and decodes 8-bit or
    // 24-bit bitmaps only; a 220 x 90 picture fits that only as an 8-bit
    // bitmap. Any other would register a captcha no player can ever be
    // shown, so a challenge with it could only time out.
    constexpr size_t kBitsAt = 28;
    const bool paletted = bytes.size() > kBitsAt + 1 && (bytes[kBitsAt] | bytes[kBitsAt + 1] << 8) == 8;
    if (!paletted || bytes.size() > CaptchaPictureTransfer::kInflatedLimit) {
        RegisterChatLine("image size error");
        return;
    }
    m_compressedPicture.clear();
    uLongf packed = static_cast<uLongf>(bytes.size());
    std::vector<uint8_t> compressed(bytes.size());
    // A picture that does not shrink into its own size is not kept half
    // compressed: with nothing kept, OK says "compress data size error".
    if (compress(compressed.data(), &packed, bytes.data(), static_cast<uLong>(bytes.size())) == Z_OK) {
        compressed.resize(packed);
        m_compressedPicture = std::move(compressed);
    }
    // The preview decodes the very bytes that were accepted: the resource
    // manager takes names inside the data folder only, so a picture of the
    // captcha folder beside the client cannot be looked up by its path.
    if (m_preview) {
        m_preview->Picture().Reset();
        m_preview->Picture().DecodeBmp(bytes.data(), bytes.size(), false);
        m_preview->Invalidate();
    }
    Invalidate();
}

void UICaptchaRegisterWnd::Register() {
    const std::string answer = m_answer ? m_answer->GetText() : std::string();
    if (answer.size() < kShortestAnswer) {
        RegisterBox(MsgStr(kAnswerTooShortMsg), 0);
        return;
    }
    if (m_chosenFile.empty()) {
        RegisterBox(MsgStr(kNoFileMsg), 0);
        return;
    }
    if (m_compressedPicture.empty()) {
        RegisterChatLine("compress data size error");
        return;
    }
    if (RegisterBox(FormatMsg(MsgStr(kConfirmMsg), answer.c_str()), kRegisterBoxYesNo) == kRegisterBoxNo) return;
    uint8_t packet[2 + kAnswerBytes + 2] = {0x52, 0x0A};
    std::copy_n(answer.begin(), std::min(answer.size(), kAnswerBytes), packet + 2);
    const size_t size = m_compressedPicture.size();
    packet[2 + kAnswerBytes] = static_cast<uint8_t>(size);
    packet[3 + kAnswerBytes] = static_cast<uint8_t>(size >> 8);
    constexpr int kRegisterRequest = 0x0A52;
    const int length = CTevConnection::GetPacketSize(kRegisterRequest);
    if (length != static_cast<int>(sizeof packet)) return;
    if (m_ok) m_ok->Enable(false), m_ok->SetShow(1);
    InstanceCTevConnection().SendPacket(length, packet);
    if (g_language) g_language->ClearInput();
}

void UICaptchaRegisterWnd::EnableOk(int32_t waiting) {
    if (!m_ok) return;
    m_ok->Enable(waiting == 0);
    m_ok->SetShow(1);
    Invalidate();
}

intptr_t UICaptchaRegisterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == dropdown::MSG_CHOSEN && sender == m_fileList) {
        ChooseFile();
        return 0;
    }
    if (message == kCommandMsg && wparam == kOkButton) {
        Register();
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
