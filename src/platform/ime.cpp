/*
 * Keeps a map of per-window contexts and answers the Imm queries from a context's current state.
 * The window layer feeds it through three first-in, first-out queues, for compositions, candidate
 * lists and eaten keys; the matching activate call moves one entry into the current state, so
 * queries made while a message is handled see what belongs to that message. Entries and messages
 * must therefore be queued in the same order. Cancelling and caret placement go on to SDL and,
 * when there is one, to the IBus engine.
 */
#include "platform/ime.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/ibus_context.h"
#include "platform/userlanguage.h"
#include "platform/window.h"

struct platform::InputContext {
    ImeState current;
    std::deque<ImeState> pending;
    struct Candidates {
        std::vector<std::u16string> list;
        int32_t selection = 0;
        int32_t pageSize = 9;
    };
    // Kept apart from the composition states, since different messages consume the two and they
    // may advance at different rates.
    std::deque<Candidates> pendingCandidates;
    uint32_t virtualKey = 0;
    std::deque<uint32_t> pendingVirtualKeys;
    uint32_t conversion = platform::IME_CMODE_NATIVE;
    uint32_t sentence = 0;
};

namespace platform {
namespace {

// Main thread only, as the system's input contexts are used.
std::map<HWND, std::unique_ptr<InputContext>>& imeContexts() {
    // Holding the contexts by pointer keeps an HIMC valid while other windows are added or
    // removed; it ends when ImeDestroyContext is called for its window.
    static std::map<HWND, std::unique_ptr<InputContext>> all;
    return all;
}

// Creates the context on first use, so a window needs no registration before its state is queued
// or queried.
InputContext& ImeContextOf(HWND window) {
    auto& slot = imeContexts()[window];
    if (!slot) slot = std::make_unique<InputContext>();
    return *slot;
}

int32_t ImeCopyString(const std::u16string& text, void* buffer, uint32_t bufferBytes) {
    const size_t bytes = text.size() * sizeof(char16_t);
    if (bufferBytes == 0 || !buffer) return static_cast<int32_t>(bytes);
    // Rounds down to whole UTF-16 units: a text of three units is 6 bytes, and a 5-byte buffer
    // receives 4 of them.
    const size_t copied = std::min<size_t>(bytes, bufferBytes) & ~size_t{1};
    std::memcpy(buffer, text.data(), copied);
    return static_cast<int32_t>(copied);
}

}  // namespace

HIMC ImmGetContext(HWND window) { return window ? &ImeContextOf(window) : nullptr; }

bool ImmReleaseContext(HWND, HIMC context) { return context != nullptr; }

bool ImmGetConversionStatus(HIMC context, uint32_t* conversion, uint32_t* sentence) {
    if (!context) return false;
    if (conversion) *conversion = context->conversion;
    if (sentence) *sentence = context->sentence;
    return true;
}

bool ImmSetConversionStatus(HIMC context, uint32_t conversion, uint32_t sentence) {
    if (!context) return false;
    context->conversion = conversion;
    context->sentence = sentence;
    return true;
}

// The cursor position is the return value itself, and the buffer is left alone. An empty string
// answers 0, which stays distinct from the negative error.
int32_t ImmGetCompositionStringW(HIMC context, uint32_t index, void* buffer, uint32_t bufferBytes) {
    if (!context) return IMM_ERROR_GENERAL;
    switch (index) {
        case GCS_COMPSTR: return ImeCopyString(context->current.composition, buffer, bufferBytes);
        case GCS_RESULTSTR: return ImeCopyString(context->current.result, buffer, bufferBytes);
        case GCS_CURSORPOS: return context->current.cursor;
        default: return IMM_ERROR_GENERAL;
    }
}

int32_t ImmGetCompositionStringA(HIMC context, uint32_t index, void*, uint32_t) {
    if (!context) return IMM_ERROR_GENERAL;
    return index == GCS_CURSORPOS ? context->current.cursor : IMM_ERROR_GENERAL;
}

uint32_t ImmGetCandidateListW(HIMC context, uint32_t index, void* buffer, uint32_t bufferBytes) {
    if (!context || index != 0 || context->current.candidates.empty()) return 0;
    const ImeState& state = context->current;
    const size_t count = state.candidates.size();
    // Room for the six header fields and one offset per candidate; the strings are appended behind
    // it.
    std::vector<uint8_t> record(24 + 4 * count);
    auto put32 = [&record](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) record[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    for (size_t i = 0; i < count; ++i) {
        // The record's present size is where this string is about to start. Two candidates of one
        // unit each start at 24 + 8 = 32 and at 36, and the record ends at 40.
        put32(24 + 4 * i, static_cast<uint32_t>(record.size()));
        for (char16_t c : state.candidates[i]) {
            record.push_back(static_cast<uint8_t>(c & 0xFF));
            record.push_back(static_cast<uint8_t>(c >> 8));
        }
        record.push_back(0);
        record.push_back(0);
    }
    // Filled in after the loop, as the total is known only once the strings are in.
    put32(0, static_cast<uint32_t>(record.size()));
    put32(4, 1);
    put32(8, static_cast<uint32_t>(count));
    put32(12, static_cast<uint32_t>(state.candidateSelection));
    put32(16, 0);
    put32(20, static_cast<uint32_t>(state.candidatePageSize));
    // A buffer that is too small gets nothing rather than a cut record. The size is returned
    // either way, so a caller can ask with a null buffer first and then allocate.
    if (buffer && bufferBytes >= record.size()) std::memcpy(buffer, record.data(), record.size());
    return static_cast<uint32_t>(record.size());
}

bool ImmNotifyIME(HIMC context, uint32_t action, uint32_t index, uint32_t) {
    if (!context || action != NI_COMPOSITIONSTR || index != CPS_CANCEL) return false;
    context->current.composition.clear();
    context->current.cursor = 0;
    // With the queue emptied, a composition message still waiting finds nothing in ImeActivateNext
    // and cannot bring the cancelled text back. The current result and candidate list are not
    // touched here.
    context->pending.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ClearComposition();
    if (IBusContext* engine = InputEngine()) engine->Cancel();
    return true;
}

uint32_t ImmGetVirtualKey(HWND window) {
    // Searches the map directly instead of through ImeContextOf, so that asking about an unknown
    // window does not create a context.
    auto& all = imeContexts();
    auto it = all.find(window);
    return it == all.end() ? 0 : it->second->virtualKey;
}

void ImmSetCaretRect(HWND window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!window || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Rect rect{x, y, width, height};
    SDL_SetTextInputRect(&rect);
    // The engine's own windows (a panel the desktop still shows) go there too.
    if (IBusContext* engine = InputEngine()) {
        // SDL was given the client coordinates, but the engine wants screen pixels. Only the
        // corner is converted; the size is passed on unchanged.
        POINT corner{x, y};
        ClientToScreen(window, &corner);
        engine->SetCursorLocation(corner.x, corner.y, width, height);
    }
}

uintptr_t GetKeyboardLayout(uint32_t) { return UserDefaultLangID(); }

void ImeQueueState(HWND window, ImeState state) {
    if (window) ImeContextOf(window).pending.push_back(std::move(state));
}

// Takes one entry per call and leaves the current state alone when none waits. The result is
// replaced even by an empty one, so a committed string stays readable only until the next state is
// activated.
void ImeActivateNext(HWND window) {
    if (!window) return;
    InputContext& context = ImeContextOf(window);
    if (context.pending.empty()) return;
    // A composition message carries the composition and the result; the
    // candidate list stays the one its own notification brought.
    ImeState next = std::move(context.pending.front());
    context.pending.pop_front();
    context.current.composition = std::move(next.composition);
    context.current.cursor = next.cursor;
    context.current.result = std::move(next.result);
}

void ImeQueueCandidates(HWND window, std::vector<std::u16string> candidates, int32_t selection, int32_t pageSize) {
    if (window) ImeContextOf(window).pendingCandidates.push_back({std::move(candidates), selection, pageSize});
}

// List, selection and page size are replaced together so that they keep matching. An empty list
// becomes current too, after which ImmGetCandidateListW answers 0.
void ImeActivateNextCandidates(HWND window) {
    if (!window) return;
    InputContext& context = ImeContextOf(window);
    if (context.pendingCandidates.empty()) return;
    InputContext::Candidates next = std::move(context.pendingCandidates.front());
    context.pendingCandidates.pop_front();
    context.current.candidates = std::move(next.list);
    context.current.candidateSelection = next.selection;
    context.current.candidatePageSize = next.pageSize;
}

void ImeQueueVirtualKey(HWND window, uint32_t virtualKey) {
    if (window) ImeContextOf(window).pendingVirtualKeys.push_back(virtualKey);
}

// The key stays current until the next queued one replaces it; nothing here sets it back to 0.
void ImeActivateNextVirtualKey(HWND window) {
    if (!window) return;
    InputContext& context = ImeContextOf(window);
    if (context.pendingVirtualKeys.empty()) return;
    context.virtualKey = context.pendingVirtualKeys.front();
    context.pendingVirtualKeys.pop_front();
}

// Replaces the whole state, candidates included, unlike ImeActivateNext. Queued entries remain and
// still overwrite it when their turn comes.
void ImeSetState(HWND window, ImeState state) {
    if (window) ImeContextOf(window).current = std::move(state);
}

// Frees the context with its queues, so an HIMC obtained earlier for this window must not be used
// afterwards. A later ImmGetContext with the same handle starts an empty context.
void ImeDestroyContext(HWND window) { imeContexts().erase(window); }

}  // namespace platform
