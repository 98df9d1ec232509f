#include "platform/ime.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/userlanguage.h"

struct platform::InputContext {
    ImeState current;
    std::deque<ImeState> pending;
    uint32_t conversion = platform::IME_CMODE_NATIVE;
    uint32_t sentence = 0;
};

namespace platform {
namespace {

// Main thread only, as the system's input contexts are used.
std::map<HWND, std::unique_ptr<InputContext>>& imeContexts() {
    static std::map<HWND, std::unique_ptr<InputContext>> all;
    return all;
}

InputContext& ImeContextOf(HWND window) {
    auto& slot = imeContexts()[window];
    if (!slot) slot = std::make_unique<InputContext>();
    return *slot;
}

int32_t ImeCopyString(const std::u16string& text, void* buffer, uint32_t bufferBytes) {
    const size_t bytes = text.size() * sizeof(char16_t);
    if (bufferBytes == 0 || !buffer) return static_cast<int32_t>(bytes);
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
    std::vector<uint8_t> record(24 + 4 * count);
    auto put32 = [&record](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) record[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    for (size_t i = 0; i < count; ++i) {
        put32(24 + 4 * i, static_cast<uint32_t>(record.size()));
        for (char16_t c : state.candidates[i]) {
            record.push_back(static_cast<uint8_t>(c & 0xFF));
            record.push_back(static_cast<uint8_t>(c >> 8));
        }
        record.push_back(0);
        record.push_back(0);
    }
    put32(0, static_cast<uint32_t>(record.size()));
    put32(4, 1);
    put32(8, static_cast<uint32_t>(count));
    put32(12, static_cast<uint32_t>(state.candidateSelection));
    put32(16, 0);
    put32(20, static_cast<uint32_t>(state.candidatePageSize));
    if (buffer && bufferBytes >= record.size()) std::memcpy(buffer, record.data(), record.size());
    return static_cast<uint32_t>(record.size());
}

bool ImmNotifyIME(HIMC context, uint32_t action, uint32_t index, uint32_t) {
    if (!context || action != NI_COMPOSITIONSTR || index != CPS_CANCEL) return false;
    context->current.composition.clear();
    context->current.cursor = 0;
    context->pending.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ClearComposition();
    return true;
}

uint32_t ImmGetVirtualKey(HWND) { return 0; }

void ImmSetCaretRect(HWND window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!window || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Rect rect{x, y, width, height};
    SDL_SetTextInputRect(&rect);
}

uintptr_t GetKeyboardLayout(uint32_t) { return UserDefaultLangID(); }

void ImeQueueState(HWND window, ImeState state) {
    if (window) ImeContextOf(window).pending.push_back(std::move(state));
}

void ImeActivateNext(HWND window) {
    if (!window) return;
    InputContext& context = ImeContextOf(window);
    if (context.pending.empty()) return;
    context.current = std::move(context.pending.front());
    context.pending.pop_front();
}

void ImeSetState(HWND window, ImeState state) {
    if (window) ImeContextOf(window).current = std::move(state);
}

void ImeDestroyContext(HWND window) { imeContexts().erase(window); }

}  // namespace platform
