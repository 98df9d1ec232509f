#pragma once
// The input method as the client's text-input code asks it: one input context
// per window holding the composition being typed, its cursor, the last result
// string and the candidate list, in UTF-16. The window layer fills the context
// from the desktop's input method (an IBus engine, which hands its candidates
// to us, or SDL's text-editing and text-input events, which carry none) and
// posts the input-method messages; each WM_IME_COMPOSITION and each candidate
// notification carries its own state, made current when the message is
// dispatched, as does each key the input method ate.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/winmsg.h"

namespace platform {

struct InputContext;
using HIMC = InputContext*;

// The keyboard layout changed (lParam: the layout, its language in the low word).
enum : uint32_t { WM_INPUTLANGCHANGE = 0x0051 };
// WM_IME_COMPOSITION's lParam flags and the strings they name.
// GCS_COMPREADSTR: the reading being typed changed (the program reads the
// keys themselves, ImmGetVirtualKey).
enum : uint32_t { GCS_COMPREADSTR = 0x0001, GCS_COMPSTR = 0x0008, GCS_CURSORPOS = 0x0080, GCS_RESULTSTR = 0x0800 };
// WM_IME_NOTIFY's wParam.
enum : uint32_t { IMN_CHANGECANDIDATE = 3, IMN_CLOSECANDIDATE = 4, IMN_OPENCANDIDATE = 5 };
// ImmNotifyIME's action and index.
enum : uint32_t { NI_COMPOSITIONSTR = 0x0015, CPS_CANCEL = 0x0004 };
// What ImmGetCompositionString answers for an unknown string.
constexpr int32_t IMM_ERROR_GENERAL = -2;

// The composition state one composition message carries.
struct ImeState {
    std::u16string composition;
    int32_t cursor = 0;  // in UTF-16 units of the composition
    std::u16string result;
    // A candidate list (SDL gives none; an IBus engine or a test does).
    std::vector<std::u16string> candidates;
    int32_t candidateSelection = 0;
    int32_t candidatePageSize = 9;
};

// The window's input context (null for no window); released by ImmReleaseContext.
HIMC ImmGetContext(HWND window);
bool ImmReleaseContext(HWND window, HIMC context);
// GCS_COMPSTR or GCS_RESULTSTR into buffer as UTF-16 (at most bufferBytes
// bytes, no terminator); answers the byte count, or the size needed when
// bufferBytes is 0.
int32_t ImmGetCompositionStringW(HIMC context, uint32_t index, void* buffer, uint32_t bufferBytes);
// GCS_CURSORPOS: the cursor's position in the composition.
int32_t ImmGetCompositionStringA(HIMC context, uint32_t index, void* buffer, uint32_t bufferBytes);
// Candidate list `index` as the system lays it out (six 32-bit fields: size,
// style, count, selection, page start, page size; then one offset per
// candidate from the record's start; then the zero-terminated UTF-16
// candidates). Answers the record's size (copied only when bufferBytes holds
// it); 0 when there is no list, as with SDL, whose desktop shows its own.
uint32_t ImmGetCandidateListW(HIMC context, uint32_t index, void* buffer, uint32_t bufferBytes);
// NI_COMPOSITIONSTR with CPS_CANCEL drops the composition being typed.
bool ImmNotifyIME(HIMC context, uint32_t action, uint32_t index, uint32_t value);
// The conversion and sentence modes of a context. Desktop input methods
// take no orders here, so the modes are kept for whoever asks them back.
enum : uint32_t { IME_CMODE_ALPHANUMERIC = 0x0000, IME_CMODE_NATIVE = 0x0001 };
bool ImmGetConversionStatus(HIMC context, uint32_t* conversion, uint32_t* sentence);
bool ImmSetConversionStatus(HIMC context, uint32_t conversion, uint32_t sentence);
// The key an input method ate (the WM_KEYDOWN of VK_PROCESSKEY last taken
// from the queue); 0 when it ate none.
uint32_t ImmGetVirtualKey(HWND window);
// Where the desktop's input method shows its own windows: beside the caret
// (client coordinates of the window).
void ImmSetCaretRect(HWND window, int32_t x, int32_t y, int32_t width, int32_t height);
// The keyboard layout: the user's language id in the low word.
uintptr_t GetKeyboardLayout(uint32_t thread);

// The window layer's side: queues the state for the next WM_IME_COMPOSITION
// of the window; dispatching that message makes it current.
void ImeQueueState(HWND window, ImeState state);
void ImeActivateNext(HWND window);
// The candidate list for the window's next WM_IME_NOTIFY of an opened or
// changed list; dispatching that message makes it current.
void ImeQueueCandidates(HWND window, std::vector<std::u16string> candidates, int32_t selection, int32_t pageSize);
void ImeActivateNextCandidates(HWND window);
// The key an input method ate, for the window's next WM_KEYDOWN of
// VK_PROCESSKEY; taking that message from the queue makes it current.
void ImeQueueVirtualKey(HWND window, uint32_t virtualKey);
void ImeActivateNextVirtualKey(HWND window);
// Makes a state current at once (a message sent directly).
void ImeSetState(HWND window, ImeState state);
// Forgets the window's context (the window is destroyed).
void ImeDestroyContext(HWND window);

}  // namespace platform
