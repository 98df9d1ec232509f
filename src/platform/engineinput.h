#pragma once
// The keys of the window layer passed through the desktop's input-method
// engine (an IBus context) before the program sees them. A key the engine
// takes reaches the program as VK_PROCESSKEY, with the key itself kept for
// ImmGetVirtualKey, as the system reports keys its input method ate; what the
// engine composes, commits and offers becomes the composition and candidate
// messages of the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/winmsg.h"

union SDL_Event;

namespace platform {

class EventTranslator;
class IBusContext;

class EngineInput {
public:
    // IBus when a daemon answers, else null (typed text then comes through
    // SDL's text input alone). `note` says which and why, for the
    // diagnostics output.
    static std::unique_ptr<EngineInput> Choose(std::string& note);
    explicit EngineInput(std::unique_ptr<IBusContext> context);
    ~EngineInput();
    EngineInput(const EngineInput&) = delete;
    EngineInput& operator=(const EngineInput&) = delete;

    IBusContext& Context() { return *context_; }
    // A key event of the window. Appends the engine's messages; true when
    // they stand for the key (it was taken), false when the key goes on to
    // the usual translation after them. `readingApart`: the phonetic symbols
    // of the reading stay out of the composition.
    bool Key(const SDL_Event& event, HWND window, EventTranslator& translator, bool readingApart,
             std::vector<MSG>& out);
    // True for the text event that follows a key the engine took: its text
    // is the engine's to make, not the program's.
    bool DropsText() const { return lastKeyTaken_; }
    // What the engine said outside any key (after a cancel, a focus change).
    void Pump(HWND window, EventTranslator& translator, bool readingApart, std::vector<MSG>& out);
    void Focus(bool gained);

    // The engine's pre-edit without the phonetic symbols of a reading (put
    // into `reading`), with its cursor moved past what was taken out.
    static std::u16string SplitReading(const std::u16string& preedit, int32_t& cursor, std::u16string& reading);
    // The candidates the program pages by nine: the engine's whole list when
    // its pages are nine long (or it has one page), else the engine's
    // current page, so the numbers shown are the ones its keys pick.
    struct Offered {
        std::vector<std::u16string> candidates;
        int32_t selection = 0;
        int32_t pageSize = 0;
    };
    static Offered CandidatesToOffer(const std::vector<std::u16string>& all, int32_t cursor, int32_t pageSize);

private:
    void Output(HWND window, EventTranslator& translator, bool readingApart, std::vector<MSG>& out);

    std::unique_ptr<IBusContext> context_;
    bool lastKeyTaken_ = false;
    std::u16string shownComposition_;  // the composition as last handed on
    int32_t shownCursor_ = 0;
    std::u16string shownReading_;
};

// While alive, SDL's own link to the IBus daemon is kept from starting: with
// it, SDL would hand the keys to an input context of its own (showing the
// desktop's candidate box) before this layer saw them.
class SdlImeShield {
public:
    explicit SdlImeShield(bool active);
    ~SdlImeShield();
    SdlImeShield(const SdlImeShield&) = delete;
    SdlImeShield& operator=(const SdlImeShield&) = delete;

private:
    bool active_;
    bool hadAddress_ = false;
    std::string address_;
};

}  // namespace platform
