/*
 * Draws the boards and icons that stand on a map. A C3DCooRendering ties a world position to a
 * flat UI window: Render projects the position to a screen anchor, and OnProcess moves the window
 * to that anchor. The window manager owns the window, so each access goes through GetWindow, which
 * looks it up anew. CIcon needs no window and plays a sprite motion from elapsed time. Signboard
 * colours come from script text through ParseSignBoardColor.
 */
#include "contents/signboard/signboardobjects.h"

#include <algorithm>
#include <memory>

#include "3dlib/floatconv.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kKeyColour = 0xFFFF00FFu;
// The caption line inside the signboard.
constexpr int32_t kCaptionX = 30;
constexpr int32_t kCaptionWidth = 126;
constexpr int32_t kCaptionHeight = 14;
constexpr int32_t kCaptionFontHeight = 12;
constexpr int32_t kIconX = 5, kIconY = 5;
// The board's own scale is the screen scale at its depth over this.
constexpr float kBoardScaleDivisor = 1.34f;
// The boards stand this far above their cell on a 480-line screen, at the
// player's scale.
constexpr int32_t kLiftLines = 81;
constexpr int32_t kDesignLines = 480;
constexpr float kIconTickMs = 24.0f;
constexpr int32_t kIconMotionDelay = 10;

// A decimal piece as the caption colour reads it: optional blanks and sign,
// then digits; anything else reads 0. Only the low byte is kept: the caption
// composes its colour from the three numbers, and a number past 255 would
// spill into the next channel (300,0,0 would tint the caption green).
int32_t ReadDecimal(const std::string& piece) {
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    // Unsigned arithmetic wraps on long numbers, and since 2^32 is a multiple of 256 the low byte
    // stays right. 300 gives 44, and -1 gives 255.
    uint32_t value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(piece[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value & 0xFFu);
}

uint32_t ReadHex(const std::string& text, size_t from) {
    uint32_t value = 0;
    // Reading stops at the first character that is not a hex digit, so no digits give 0. Past
    // eight digits the earliest ones are shifted out.
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        else break;
        value = (value << 4) | digit;
    }
    return value;
}

}  // namespace

// Accepts "#RRGGBB" or "r,g,b"; a '#' anywhere decides for hex, even if commas are present. Text
// with neither form returns the default colour.
SignBoardColor ParseSignBoardColor(const std::string& text) {
    SignBoardColor colour;
    if (text.empty()) return colour;
    if (const size_t hash = text.find('#'); hash != std::string::npos) {
        // "#FF8000" gives 255, 128, 0. Short forms are not expanded: "#F80" is the number 0x000F80
        // and gives 0, 15, 128.
        const uint32_t v = ReadHex(text, hash + 1);
        colour.red = static_cast<int32_t>((v >> 16) & 255u);
        colour.green = static_cast<int32_t>((v >> 8) & 255u);
        colour.blue = static_cast<int32_t>(v & 255u);
        return colour;
    }
    if (text.find(',') == std::string::npos) return colour;
    int32_t* const fields[3] = {&colour.red, &colour.green, &colour.blue};
    size_t start = 0;
    // Fields the text does not reach keep their defaults: "10,20" sets red and green only. An
    // empty piece reads as 0, and pieces after the third are ignored.
    for (int32_t* field : fields) {
        const size_t comma = text.find(',', start);
        *field = ReadDecimal(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return colour;
}

// ---------------------------------------------------------------- windows

void CBmpObjWnd::OnDraw() { DrawBitmap(0, 0, controls::LoadUIBitmap(m_bitmap), false); }

void CSignBoardWnd::OnCreate(int32_t, int32_t) {
    // A missing background leaves the size the window was made with.
    if (const CBitmapRes* background = controls::LoadUIBitmap(kBackground))
        Resize(background->m_width, background->m_height);
    auto caption = std::make_unique<UIStaticText>();
    caption->Create(kCaptionWidth, kCaptionHeight);
    // Centred on the height after the resize above, so the order matters: a height of 40 puts the
    // caption at 13.
    caption->Move(kCaptionX, GetHeight() / 2 - kCaptionHeight / 2);
    caption->SetText("", 0);
    caption->SetFont(0, kCaptionFontHeight, 0, 0);
    caption->SetTextColor(158, 189, 255);
    // Taken before the move below, which leaves the unique_ptr empty. The window owns the label;
    // this pointer only reaches it.
    m_captionText = caption.get();
    AddChild(std::move(caption));
}

void CSignBoardWnd::OnDraw() {
    // Painted back to front: key colour, background, then the icon on top.
    ClearDC(kKeyColour);
    DrawBitmap(0, 0, controls::LoadUIBitmap(kBackground), false);
    DrawBitmap(kIconX, kIconY, controls::LoadUIBitmap(m_icon), true);
}

void CSignBoardWnd::ApplyTextColor() {
    const SignBoardColor colour = ParseSignBoardColor(m_colorText);
    // Without OnCreate there is no label yet, and the colour is then not applied.
    if (m_captionText) m_captionText->SetTextColor(colour.red, colour.green, colour.blue);
}

void CSignBoardWnd::SetCaption(const std::string& caption) {
    m_caption = caption;
    // m_caption keeps the full text, while the label is given it through its ellipsis setter.
    if (m_captionText) m_captionText->SetTextEllipsis(m_caption.c_str());
    Invalidate();
}

// ---------------------------------------------------------------- boards

C3DCooRendering::C3DCooRendering(int32_t kind) : m_kind(kind) { m_isVisible = 1; }

// The window is the window manager's: it deletes it with the map's other
// windows.
C3DCooRendering::~C3DCooRendering() = default;

UIWindow* C3DCooRendering::GetWindow() const {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || m_windowSerial == 0) return nullptr;
    UIWindow* window = windows->FindWindowBySerial(m_windowSerial);
    // m_window may point to a window already deleted, so it is only compared, not dereferenced;
    // the serial lookup supplies the live pointer. The serial is set together with a non-null
    // m_window, so a failed lookup does not match. A window that has gained a parent is not
    // accepted either.
    return window == m_window && window->GetParent() == nullptr ? window : nullptr;
}

void C3DCooRendering::CreateWindow() {
    std::unique_ptr<UIWindow> window;
    if (m_kind == KIND_BITMAP) {
        window = std::make_unique<CBmpObjWnd>();
        window->Create(CBmpObjWnd::kCreateWidth, CBmpObjWnd::kCreateHeight);
    } else if (m_kind == KIND_SIGNBOARD) {
        window = std::make_unique<CSignBoardWnd>();
        window->Create(CSignBoardWnd::kCreateWidth, CSignBoardWnd::kCreateHeight);
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Other kinds get no window. Without a manager the new window is destroyed here, before
    // m_window could point to it.
    if (!window || !windows) return;
    // Pointer and serial are noted before the move hands the window over.
    m_window = window.get();
    m_windowSerial = window->GetSerial();
    windows->AddWindowAtBottom(std::move(window));
}

void C3DCooRendering::SetBitmap(const std::string& path) {
    UIWindow* window = GetWindow();
    if (!window) return;
    // The path means something different for each window: the whole face of a bitmap board, but
    // only the small icon of a signboard, whose background is fixed.
    if (auto* board = dynamic_cast<CBmpObjWnd*>(window)) {
        board->m_bitmap = path;
        // A board whose bitmap does not load keeps the size it was made with.
        if (const CBitmapRes* bitmap = controls::LoadUIBitmap(path)) board->Resize(bitmap->m_width, bitmap->m_height);
        board->Invalidate();
    } else if (auto* sign = dynamic_cast<CSignBoardWnd*>(window)) {
        sign->m_icon = path;
        sign->Invalidate();
    }
}

void C3DCooRendering::SetSignBoardText(const std::string& caption, const std::string& colour) {
    auto* sign = dynamic_cast<CSignBoardWnd*>(GetWindow());
    if (!sign) return;
    sign->m_colorText = colour;
    // Reads m_colorText, so the text must be stored first. SetCaption comes last because it also
    // invalidates the window, which ApplyTextColor does not.
    sign->ApplyTextColor();
    sign->SetCaption(caption);
}

void C3DCooRendering::Render(const C3dMatrix& viewMatrix) {
    if (!g_renderer) return;
    float x = 0.0f, y = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &x, &y, &rhw);
    m_projectedScale = g_renderer->GetScreenScale(rhw) / kBoardScaleDivisor;
    // OnProcess works from this anchor, so the window follows the position of the latest Render.
    SetScreenAnchor(x, y);
}

bool C3DCooRendering::OnProcess() {
    UIWindow* window = GetWindow();
    if (!window) return true;
    const CWorld* world = CurrentWorld();
    const float playerScale = world && world->m_player ? world->m_player->m_projectedScale : 1.0f;
    const int32_t screenHeight = g_renderer ? g_renderer->m_height : 0;
    // The product is divided as integers before scaling: 960 lines give 162, and a player scale of
    // 1.5 makes that 243. Without a player the scale is 1.
    const double lift = static_cast<double>(screenHeight * kLiftLines / kDesignLines) * playerScale;
    // Wide arithmetic: a place far behind the camera projects to the edge of the int range.
    const double x = static_cast<double>(m_screenAnchorX) - window->GetWidth() / 2;
    // The window is centred on the anchor, then lifted: anchor 400, height 40 and lift 162 give
    // 218.
    const double y = static_cast<double>(m_screenAnchorY) - window->GetHeight() / 2 - static_cast<double>(TruncToInt32(lift));
    window->Move(TruncToInt32(x), TruncToInt32(y));
    return true;
}

// ---------------------------------------------------------------- icon

CIcon::CIcon() {
    m_isVisible = 1;
    // Motion time counts from here, so an icon starts at its first motion.
    m_motionStartTime = platform::timeGetTime();
}

void CIcon::LoadIcon(const std::string& name) {
    // Cut at the first dot, so "torch" and "torch.spr" both load torch.spr and torch.act.
    const std::string base = name.substr(0, name.find('.'));
    SetSprName((base + ".spr").c_str());
    SetActName((base + ".act").c_str());
    UpdateMotionSpeed(0, kIconMotionDelay, 0);
}

bool CIcon::OnProcess() {
    m_curAction = m_baseAction;
    // At least 1, even without a loaded action file, because the motion is taken modulo this
    // count.
    const int32_t count =
        m_actRes ? std::max(1, m_actRes->GetMotionCount(static_cast<uint32_t>(std::max(0, m_curAction)))) : 1;
    const float ticks = static_cast<float>(platform::timeGetTime() - m_motionStartTime) / kIconTickMs;
    const float frames = m_frameDelay > 0.0f ? ticks / m_frameDelay : 0.0f;
    // With m_frameDelay 10, 1200 ms are 50 ticks or 5 frames; an action of 4 motions then shows
    // motion 1. Negative frames are held at 0 to keep the index valid.
    m_curMotion = std::max(0, TruncToInt32(frames)) % count;
    return true;
}

void CIcon::Render(const C3dMatrix& viewMatrix) {
    if (m_isVisible) RenderBody(viewMatrix, false);
}

// The pick box is left unused; only the screen anchor is kept.
void CIcon::UpdatePickRect(const PickBox&, float screenX, float screenY) { SetScreenAnchor(screenX, screenY); }
