/*
 * Builds the login window, remembers the account id between runs in the registry, and passes id,
 * password and account class to the login mode. OnCreate makes the controls and has LoadSavedId
 * fill them; from then on OnProcess keeps text, colour and mask in step with the focus. A field
 * holds its grey hint as real text, so a flag beside it tells hint from input, and Connect and
 * SaveId read the fields through TypedId and TypedPassword. Button and drop-down events arrive in
 * SendMsg, which leads on to Connect, Join or SaveId.
 */
#include "ui/windows/uiloginwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/mainwindow.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/browser.h"
#include "platform/ime.h"
#include "platform/registry.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/uirpimagewnd2.h"

namespace {

// Under the user-interface folder.
constexpr const char* kLoginFolder = "login_interface\\";
constexpr const char* kLoginBackground = "login_interface\\bg_login.tga";
constexpr int32_t kLoginBackgroundRepeat = 5;
constexpr int32_t kGrey = 156;
constexpr int32_t kLabelGrey = 51;
constexpr uint32_t kCaptionColour = 0x313131;
constexpr int32_t kCaptionFontHeight = 12;
// Message strings.
constexpr int32_t kMsgSaveIdLabel = 3411;
constexpr int32_t kMsgCloseCaption = 3431;
constexpr int32_t kMsgJoinCaption = 3414;
constexpr int32_t kMsgAccountClassItem = 3250;
constexpr int32_t kMsgIdTooShort = 3029;
constexpr int32_t kMsgPasswordTooShort = 3030;
constexpr int32_t kMsgJoinQuestion = 3336;
// These limits do double duty: Connect tests against them and also prints them into the message
// that tells the player what is too short.
constexpr int32_t kMinIdLength = 4, kMinPasswordLength = 6;
// Mode messages of a connect, in the order sent.
constexpr int32_t kModeMsgGoToState = 10037;
constexpr int32_t kAltLoginSubState = 38;
constexpr int32_t kModeMsgPassword = 10007;
constexpr int32_t kModeMsgAccountId = 10008;
constexpr int32_t kModeMsgAccountClass = 10038;
constexpr int32_t kModeMsgBack = 10018;
constexpr int32_t kModeMsgQuit = 2;
constexpr const char* kUnknownClassText = "unknown account class found!";

std::string LoginPath(const char* name) { return controls::UIPath((std::string(kLoginFolder) + name).c_str()); }

// Moves the control into the window's child list and returns a plain pointer to it. The pointer is
// taken before the move, since the unique_ptr is empty afterwards; it does not own the control.
template <typename T>
T* AdoptLoginControl(UIWindow& window, std::unique_ptr<T> control) {
    T* raw = control.get();
    window.AddChild(std::move(control));
    return raw;
}

// Builds the three file names from one stem, so "bt_start" gives bt_start_normal.bmp,
// bt_start_over.bmp and bt_start_press.bmp in the login folder.
UIBitmapButton* AddLoginButton(UIWindow& window, int32_t id, const char* stem, int32_t x, int32_t y) {
    auto button = std::make_unique<UIBitmapButton>();
    for (auto [suffix, which] : {std::pair{"_normal.bmp", UIBitmapButton::BITMAP_NORMAL},
                                 std::pair{"_over.bmp", UIBitmapButton::BITMAP_OVER},
                                 std::pair{"_press.bmp", UIBitmapButton::BITMAP_PRESSED}})
        button->SetBitmapName(LoginPath((std::string(stem) + suffix).c_str()).c_str(), which);
    // The size comes from the bitmaps, so they have to be set before this call.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    return AdoptLoginControl(window, std::move(button));
}

}  // namespace

// A bitmap button with a caption centred in every state, two pixels taller
// than its bitmaps (also used by the one-time-password window).
UIBmpTextButton* AddLoginTextButton(UIWindow& window, int32_t id, const std::string& normal, const std::string& over,
                                    const std::string& pressed, const char* caption, int32_t x, int32_t y) {
    auto button = std::make_unique<UIBmpTextButton>();
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    // Measured after the three bitmaps are set. If the tallest is 20 pixels high, the button
    // becomes 22.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight() + 2);
    button->SetCaption(caption);
    for (int32_t state : {UIButton::STATE_NORMAL, UIButton::STATE_OVER, UIButton::STATE_PRESSED})
        button->AddTextStyle(state, kCaptionFontHeight, kCaptionColour, 1, 1, UIBmpTextButton::kCentred,
                             UIBmpTextButton::kCentred);
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    return AdoptLoginControl(window, std::move(button));
}

UILoginWnd::UILoginWnd() = default;
UILoginWnd::~UILoginWnd() = default;

void UILoginWnd::OnCreate(int32_t w, int32_t h) {
    // The login picture is a window of its own, made through the window manager. Without a
    // manager, or if the window made is of another type, the login controls are still built and
    // just no picture is set.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        m_background = windows->MakeWindow(UIRPImageWnd2::kWindowId);
        if (auto* image = dynamic_cast<UIRPImageWnd2*>(m_background))
            image->SetImage(controls::UIPath(kLoginBackground), kLoginBackgroundRepeat);
    }

    auto label = std::make_unique<UIStaticText>();
    label->Create(72, 22);
    label->Move(73, 87);
    label->SetFont(0, 11, 0, 0);
    label->SetTextColor(kLabelGrey, kLabelGrey, kLabelGrey);
    label->SetText(MsgStr(kMsgSaveIdLabel), 0);
    AdoptLoginControl(*this, std::move(label));
    AddLoginTextButton(*this, ID_CLOSE_TEXT, LoginPath("bt_close_normal.bmp"), LoginPath("bt_close_over.bmp"),
                       LoginPath("bt_close_press.bmp"), MsgStr(kMsgCloseCaption), 13, 104);
    AddLoginTextButton(*this, ID_JOIN, LoginPath("bt_join_normal.bmp"), LoginPath("bt_join_over.bmp"),
                       LoginPath("bt_join_press.bmp"), MsgStr(kMsgJoinCaption), 87, 104);
    AddLoginButton(*this, ID_CONNECT, "bt_start", kConnectX, kConnectY);
    AddLoginButton(*this, ID_CLOSE, "bt_close2", 273, 15);
    m_defaultControlId = ID_CONNECT;

    auto makeField = [this](int32_t y) {
        auto field = std::make_unique<UIEditCtrl_Custom>();
        field->Create(153, 16);
        field->Move(15, y);
        field->SetBackColor(255, 255, 255);
        field->SetTextColor(kGrey, kGrey, kGrey, -1);
        field->m_maxLength = kFieldMaxLength;
        field->m_alignment = UIEditCtrl_Custom::ALIGN_CENTRE;
        return AdoptLoginControl(*this, std::move(field));
    };
    // Both fields must exist before LoadSavedId runs, because it writes to both of them without a
    // null check.
    m_passwordField = makeField(64);
    m_passwordField->SetText(kPasswordHint);
    // The flag goes with the hint text: TypedPassword treats the text as no input only when the
    // flag is set and the text matches.
    m_passwordHint = 1;
    m_idField = makeField(40);
    LoadSavedId();

    auto check = std::make_unique<UICheckBox>();
    check->SetBitmap(LoginPath("checkbox_on.bmp").c_str(), LoginPath("checkbox_off.bmp").c_str());
    check->Create(check->GetWidth(), check->GetHeight());
    check->Move(56, 85);
    // The tick shows the flag LoadSavedId has just read, so the box is set up after that call.
    check->SetCheckNoNotify(m_saveId);
    AdoptLoginControl(*this, std::move(check));

    auto combo = std::make_unique<UIComboBoxDef2Wnd>();
    combo->SetFolderStyle(UIComboBoxDef2Wnd::FOLDER_LOGIN);
    combo->Create(160, 22);
    combo->Move(13, 10);
    m_classCombo = AdoptLoginControl(*this, std::move(combo));
    m_classCombo->AddItem(MsgStr(kMsgAccountClassItem), 0);
    m_classCombo->SetCurSel(0);
    // Sends the choice of item 0 through the window's own handler, so m_accountClass is set to
    // kClassPlain in the same place that handles a later change.
    SendMsg(m_classCombo, kMsgAccountClass, 0);

    // The cursor starts where typing is still needed: in the id field when no id was restored,
    // otherwise in the password field.
    const std::string& id = m_idField->GetText();
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SetFocus(id.empty() || id == kIdHint ? static_cast<UIWindow*>(m_idField) : m_passwordField);
}

// Reads the remember flag and the stored id, and shows the id only if the flag is on. With the
// flag off the fields stay as OnCreate made them, and OnProcess later puts the hint into an empty
// id field that has no focus.
void UILoginWnd::LoadSavedId() {
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, 0, platform::KEY_QUERY_VALUE, &key) !=
        platform::ERROR_SUCCESS) {
        m_idField->SetText("");
        m_passwordField->SetText("");
        return;
    }
    int32_t checkSave = 0;
    // Only a stored value of exactly 1 turns remembering on; a failed read or a value such as 2
    // leaves it off.
    m_saveId = loginwindows::ReadClientNumber(kCheckSaveValue, checkSave) && checkSave == 1 ? 1 : 0;
    // Only a text of at most the stored size counts; anything else is no id.
    std::vector<char> stored(kStoredIdBytes + 1, '\0');
    // The size goes in as the room offered and comes back as the bytes stored. The buffer is one
    // byte longer than that, so the text keeps a zero after it even when all 51 bytes are used.
    // strnlen then drops the padding: "abcd" followed by 47 zeros becomes a four-letter id.
    uint32_t type = 0, size = static_cast<uint32_t>(kStoredIdBytes);
    std::string id;
    if (platform::RegQueryValueExA(key, kIdValue, &type, stored.data(), &size) == platform::ERROR_SUCCESS &&
        (type == platform::REG_SZ || type == platform::REG_BINARY) && size <= kStoredIdBytes)
        id.assign(stored.data(), strnlen(stored.data(), size));
    // Closed ahead of the early return below, so both ways out release the key.
    platform::RegCloseKey(key);
    if (!m_saveId) return;
    const bool hint = id.empty() || id == kIdHint;
    m_idHint = hint ? 1 : 0;
    const int32_t shade = hint ? kGrey : 0;
    // Black for a restored id, grey for the hint. An empty id is still written as empty text here;
    // OnProcess supplies the hint.
    m_idField->SetTextColor(shade, shade, shade, -1);
    m_idField->SetText(id.c_str());
    m_passwordField->SetText("");
}

void UILoginWnd::SaveId() {
    platform::HKEY key = 0;
    if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, g_registryKey, &key) != platform::ERROR_SUCCESS)
        return;
    // Starts as all zeros. With remembering off it is written that way, which wipes an id saved
    // earlier; otherwise at most 50 bytes are copied, so the last byte stays zero.
    char stored[kStoredIdBytes] = {};
    if (m_saveId && m_idField) {
        const std::string id = TypedId();
        std::memcpy(stored, id.data(), std::min(id.size(), kStoredIdBytes - 1));
    }
    platform::RegSetValueExA(key, kIdValue, platform::REG_SZ, stored, sizeof stored);
    const uint32_t checkSave = m_saveId ? 1 : 0, bitwise = 1;
    platform::RegSetValueExA(key, kCheckSaveValue, platform::REG_DWORD, &checkSave, sizeof checkSave);
    platform::RegSetValueExA(key, kBitwiseValue, platform::REG_DWORD, &bitwise, sizeof bitwise);
    platform::RegCloseKey(key);
}

// Comparing the text alone would not do: someone may really type "ID", and with m_idHint at 0 that
// counts as input.
std::string UILoginWnd::TypedId() {
    if (!m_idField) return {};
    const std::string& text = m_idField->GetText();
    return m_idHint && text == kIdHint ? std::string() : text;
}

std::string UILoginWnd::TypedPassword() {
    if (!m_passwordField) return {};
    const std::string& text = m_passwordField->GetText();
    return m_passwordHint && text == kPasswordHint ? std::string() : text;
}

// Keeps the hints going by polling the focus. An unfocused empty field gets its grey hint back,
// and a focused one loses it. Both fields must exist, so nothing happens before OnCreate has made
// them.
void UILoginWnd::OnProcess() {
    if (!m_idField || !m_passwordField) return;
    if (m_idField->IsFocused()) {
        m_idField->SetTextColor(0, 0, 0, -1);
        // Leaving the hint takes two passes. The first finds the hint text and empties the field;
        // the second finds other text and clears the flag, so what is typed from then on is input.
        if (m_idHint) {
            if (m_idField->GetText() == kIdHint)
                m_idField->SetText("");
            else
                m_idHint = 0;
        }
    } else if (m_idField->GetText().empty()) {
        m_idField->SetTextColor(kGrey, kGrey, kGrey, -1);
        m_idHint = 1;
        m_idField->SetText(kIdHint);
    } else if (!m_idHint) {
        m_idField->SetTextColor(0, 0, 0, -1);
    }

    if (m_passwordField->IsFocused()) {
        // Passwords are typed in plain letters whatever the input language.
        if (platform::HIMC context = platform::ImmGetContext(g_hMainWnd)) {
            uint32_t conversion = 0, sentence = 0;
            // Read first so that the sentence mode can be handed back unchanged; only the
            // conversion mode is replaced. This repeats on every pass while the field has the
            // focus.
            platform::ImmGetConversionStatus(context, &conversion, &sentence);
            platform::ImmSetConversionStatus(context, platform::IME_CMODE_ALPHANUMERIC, sentence);
            platform::ImmReleaseContext(g_hMainWnd, context);
        }
        m_passwordField->SetTextColor(0, 0, 0, -1);
        if (m_passwordHint && m_passwordField->GetText() == kPasswordHint) {
            m_passwordField->SetText("");
            // The hint must be readable, so it is shown without a mask. The return leaves
            // m_passwordHint set until the next pass, which finds the text changed, clears the
            // flag and turns the mask on.
            m_passwordField->m_maskChar = 0;
            return;
        }
        m_passwordHint = 0;
        m_passwordField->m_maskChar = '*';
        return;
    }
    if (m_passwordField->GetText().empty()) {
        m_passwordHint = 1;
        m_passwordField->SetTextColor(kGrey, kGrey, kGrey, -1);
        m_passwordField->SetText(kPasswordHint);
        m_passwordField->m_maskChar = 0;
    }
    // A field showing its hint keeps its grey, unmasked look; the lines below are for a typed
    // password that has lost the focus.
    if (m_passwordHint) return;
    m_passwordField->SetTextColor(0, 0, 0, -1);
    m_passwordField->m_maskChar = '*';
}

// The window paints no picture of its own, only the colour key; the login picture belongs to the
// background window made in OnCreate.
void UILoginWnd::OnDraw() { ClearDC(controls::kColorKey); }

void UILoginWnd::Connect() {
    loginwindows::PlayButtonSound();
    // A hint comes back as an empty string here. Taken as plain text, "PASSWORD" has eight letters
    // and would pass the length test.
    const std::string id = TypedId(), password = TypedPassword();
    if (password.size() < static_cast<size_t>(kMinPasswordLength) || id.size() < static_cast<size_t>(kMinIdLength)) {
        // When both are too short the id is reported first: an id of 3 letters with a password of
        // 5 brings up the id message alone.
        const bool idShort = id.size() < static_cast<size_t>(kMinIdLength);
        const std::string text = idShort ? FormatMsg(MsgStr(kMsgIdTooShort), kMinIdLength)
                                         : FormatMsg(MsgStr(kMsgPasswordTooShort), kMinPasswordLength);
        loginwindows::ShowBox(text, loginwindows::kKindOk);
        return;
    }
    loginwindows::SendModeMsg(kModeMsgGoToState, kAltLoginSubState);
    // The account name kept in the client data is cut to 24 characters, the same limit the edit
    // fields have.
    if (CClientData* data = InstanceCClientData()) data->m_accountName = id.substr(0, kFieldMaxLength);
    // This pointer and the id pointer below lead into local strings, so they are valid only until
    // this method returns.
    loginwindows::SendModeMsg(kModeMsgPassword, reinterpret_cast<intptr_t>(password.c_str()));
    loginwindows::SendModeMsg(kModeMsgAccountId, reinterpret_cast<intptr_t>(id.c_str()));
    loginwindows::SendModeMsg(kModeMsgAccountClass, reinterpret_cast<intptr_t>(m_accountClass));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    SaveId();
}

void UILoginWnd::Join() {
    // The question is asked for service type 0 alone; with other types the join goes ahead at
    // once. An answer other than yes leaves the login window as it was.
    if (g_serviceType == 0 &&
        loginwindows::ShowBox(MsgStr(kMsgJoinQuestion), loginwindows::kKindYesNo) != loginwindows::kAnswerYes)
        return;
    loginwindows::SendModeMsg(kModeMsgQuit);
    // A null or empty address opens no page, but the quit message above has been sent by then.
    if (g_registrationWeb && *g_registrationWeb) platform::ShellExecuteA(nullptr, "open", g_registrationWeb);
}

intptr_t UILoginWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                             intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_CONNECT: Connect(); break;
                case ID_BACK: loginwindows::SendModeMsg(kModeMsgBack); break;
                case ID_SAVE_ID:
                    // The new state of the box arrives in lparam and is stored at once, so
                    // unticking it also wipes the saved id without waiting for a connect.
                    m_saveId = lparam ? 1 : 0;
                    SaveId();
                    break;
                case ID_CLOSE:
                    // Saved before the question is put, so the id is kept whatever the player
                    // answers.
                    SaveId();
                    loginwindows::ConfirmQuit(*this);
                    break;
                case ID_JOIN: Join(); break;
                default: break;
            }
            return 0;
        case kMsgAccountClass:
            if (wparam == 0) {
                m_accountClass = kClassPlain;
            } else if (wparam == 1) {
                m_accountClass = kClassSecond;
            } else {
                // An index other than 0 or 1 leaves m_accountClass unchanged, asks the mode to
                // quit and posts this window for deletion. OnCreate adds just one item, with index
                // 0.
                loginwindows::ShowBox(kUnknownClassText, loginwindows::kKindOk);
                loginwindows::SendModeMsg(kModeMsgQuit);
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(this);
            }
            return 0;
        case kMsgNothing: return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterLoginWindow() {
    UIWindowMgr::RegisterWindow(UILoginWnd::kWindowId, [] { return std::make_unique<UILoginWnd>(); });
}
