#include "platform/engineinput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/ibus_context.h"
#include "platform/ibuskeys.h"
#include "platform/ime.h"
#include "platform/window.h"

namespace platform {
namespace {

// How long the daemon may take to connect and to answer one key. A key is
// answered within milliseconds; the bound only keeps a hung daemon from
// stopping the game.
constexpr uint32_t kEngineBoundMs = 3000;
// An address no daemon listens on, for SDL while it starts.
constexpr char kNoDaemonAddress[] = "unix:path=/nonexistent/tervalon-no-ibus";

}  // namespace

std::unique_ptr<EngineInput> EngineInput::Choose(std::string& note) {
    std::string why;
    std::unique_ptr<IBusContext> context;
    const char* wanted = std::getenv("TERVALON_INPUT_METHOD");
    if (wanted && std::strcmp(wanted, "sdl") == 0)
        why = "TERVALON_INPUT_METHOD=sdl";
    else
        context = IBusContext::Connect(why, kEngineBoundMs);
    if (!context) {
        note = "Input method: SDL text input; the desktop shows the candidates (" + why + ")\n";
        return nullptr;
    }
    note = "Input method: IBus; the game shows the candidates and the reading\n";
    return std::make_unique<EngineInput>(std::move(context));
}

EngineInput::EngineInput(std::unique_ptr<IBusContext> context) : context_(std::move(context)) {}

EngineInput::~EngineInput() = default;

bool EngineInput::Key(const SDL_Event& event, HWND window, EventTranslator& translator, bool readingApart,
                      std::vector<MSG>& out) {
    const SDL_Keysym& sym = event.key.keysym;
    const bool down = event.type == SDL_KEYDOWN;
    if (down) lastKeyTaken_ = false;
    const EngineKey key = EngineKeyFromSdl(sym.sym, sym.scancode, sym.mod, down);
    if (key.keyval == 0 || !context_->Alive()) return false;
    bool taken = context_->ProcessKey(key.keyval, key.keycode, key.state);
    // An engine that ends its composition at a key it has no use for
    // (Enter, a space, a digit) commits and hands the key back: the key is
    // then the program's, after the result. Keys handed back that are not
    // this one are dropped (an engine sends them only for keys of its own).
    for (const IBusContext::ForwardedKey& back : context_->TakeForwarded()) {
        if (back.keyval == key.keyval && (back.state & kEngineReleaseMask) == (key.state & kEngineReleaseMask))
            taken = false;
    }
    const bool eaten = taken && down;
    if (eaten) {
        // The key comes first, as the system posts it before the
        // composition it makes; the pump reads the key itself back.
        lastKeyTaken_ = true;
        MSG msg;
        msg.hwnd = window;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_PROCESSKEY;
        msg.lParam = 1 | (static_cast<LPARAM>(sym.scancode & 0xFF) << 16);
        if (event.key.repeat) msg.lParam |= kKeyPreviousBit;
        msg.time = timeGetTime();
        out.push_back(msg);
        ImeQueueVirtualKey(window, VirtualKeyFromSdl(sym.sym, sym.scancode));
    }
    Output(window, translator, readingApart, out);
    return eaten;
}

void EngineInput::Pump(HWND window, EventTranslator& translator, bool readingApart, std::vector<MSG>& out) {
    context_->Iterate();
    if (window) Output(window, translator, readingApart, out);
}

void EngineInput::Focus(bool gained) {
    if (gained)
        context_->FocusIn();
    else
        context_->FocusOut();
}

void EngineInput::Output(HWND window, EventTranslator& translator, bool readingApart, std::vector<MSG>& out) {
    EventTranslator::EngineChange change;
    change.results = context_->TakeCommits();
    const uint32_t changes = context_->TakeChanges();
    const EngineView& view = context_->View();
    change.cursor = view.preeditCursor;
    std::u16string reading;
    change.composition = readingApart ? SplitReading(view.preedit, change.cursor, reading) : view.preedit;
    // Only a change of what the program is shown counts: a reading symbol
    // more leaves the composition as it was.
    change.compositionChanged = change.composition != shownComposition_ || change.cursor != shownCursor_;
    change.readingShown = !reading.empty();
    change.readingChanged = reading != shownReading_;
    shownComposition_ = change.composition;
    shownCursor_ = change.cursor;
    shownReading_ = reading;
    const Offered offered = CandidatesToOffer(view.candidates, view.candidateCursor, view.candidatePageSize);
    change.candidatesChanged = (changes & IBusContext::kCandidatesChanged) != 0;
    change.candidatesShown = view.candidatesShown && !offered.candidates.empty();
    change.candidates = offered.candidates;
    change.selection = offered.selection;
    change.pageSize = offered.pageSize;
    translator.EngineOutput(out, window, change);
}

std::u16string EngineInput::SplitReading(const std::u16string& preedit, int32_t& cursor, std::u16string& reading) {
    auto phonetic = [](char16_t c) {
        return (c >= 0x3105 && c <= 0x312F) || (c >= 0x31A0 && c <= 0x31BF) || c == 0x02C7 || c == 0x02C9 ||
               c == 0x02CA || c == 0x02CB || c == 0x02D9;
    };
    std::u16string kept;
    reading.clear();
    int32_t keptBefore = 0;
    for (size_t i = 0; i < preedit.size(); ++i) {
        if (phonetic(preedit[i])) {
            reading.push_back(preedit[i]);
            continue;
        }
        kept.push_back(preedit[i]);
        if (static_cast<int32_t>(i) < cursor) ++keptBefore;
    }
    cursor = keptBefore;
    return kept;
}

EngineInput::Offered EngineInput::CandidatesToOffer(const std::vector<std::u16string>& all, int32_t cursor,
                                                    int32_t pageSize) {
    constexpr int32_t kProgramPage = 9;
    // A whole list larger than this goes by its current page: the text-input
    // object takes a candidate record of a bounded size only.
    constexpr int32_t kWholeListLimit = 900;
    Offered offered;
    const int32_t count = static_cast<int32_t>(all.size());
    if (count == 0) return offered;
    cursor = std::clamp(cursor, 0, count - 1);
    if (pageSize <= 0) pageSize = kProgramPage;
    if ((pageSize == kProgramPage && count <= kWholeListLimit) || count <= std::min(pageSize, kProgramPage)) {
        offered.candidates = all;
        offered.selection = cursor;
        offered.pageSize = std::min(pageSize, kProgramPage);
        return offered;
    }
    const int32_t first = cursor / pageSize * pageSize;
    const int32_t shown = std::min({pageSize, kProgramPage, count - first});
    offered.candidates.assign(all.begin() + first, all.begin() + first + shown);
    offered.selection = std::min(cursor - first, shown - 1);
    offered.pageSize = shown;
    return offered;
}

SdlImeShield::SdlImeShield(bool active) : active_(active) {
    if (!active_) return;
    // SDL reads the daemon's address from this variable first; one that
    // answers nothing makes it start without an input method of its own.
    // Set only while SDL's video starts (once, on the main thread, at
    // start-up), so the programs started later (the browser) find the
    // desktop's own address.
    if (const char* address = std::getenv("IBUS_ADDRESS")) {
        hadAddress_ = true;
        address_ = address;
    }
    setenv("IBUS_ADDRESS", kNoDaemonAddress, 1);
}

SdlImeShield::~SdlImeShield() {
    if (!active_) return;
    if (hadAddress_)
        setenv("IBUS_ADDRESS", address_.c_str(), 1);
    else
        unsetenv("IBUS_ADDRESS");
}

}  // namespace platform
