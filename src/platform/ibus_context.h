#pragma once
// An input context of the desktop's IBus daemon that leaves the drawing to
// us: the engine hands its pre-edit text, its auxiliary text (the reading of
// phonetic input) and its lookup table (the candidates, their page and the
// cursor) to this client instead of to its own panel. Keys pass through it
// before the program sees them. Main thread only; the context's replies and
// signals are read from a main loop of its own, iterated without blocking
// from the frame's message pump, so no other user of GLib on that thread
// (the browser) is stepped from here.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the engine shows, as it last said.
struct EngineView {
    std::u16string preedit;
    int32_t preeditCursor = 0;  // in UTF-16 units of the pre-edit
    std::vector<std::u16string> candidates;
    int32_t candidateCursor = 0;
    int32_t candidatePageSize = 0;
    bool candidatesShown = false;
    std::u16string auxText;
    bool auxShown = false;
};

class IBusContext {
public:
    // The daemon's address as the desktop publishes it; empty when no
    // daemon runs for this session (or the build has no IBus).
    static std::string DaemonAddress();
    // Connects and makes the input context, waiting at most `timeoutMs` for
    // the daemon. Null, with the reason in `why`, when it cannot.
    static std::unique_ptr<IBusContext> Connect(std::string& why, uint32_t timeoutMs);
    ~IBusContext();
    IBusContext(const IBusContext&) = delete;
    IBusContext& operator=(const IBusContext&) = delete;

    // Gives a key to the engine and waits for its answer (at most the
    // bound given at Connect); true when the engine took it. What the key
    // made the engine show or commit is read before this returns.
    bool ProcessKey(uint32_t keyval, uint32_t keycode, uint32_t state);
    // Reads what the engine said since (never blocks).
    void Iterate();
    void FocusIn();
    void FocusOut();
    bool Focused() const { return focused_; }
    // Drops the engine's composition; the engine's commit of it in answer
    // is not taken.
    void Cancel();
    // Where the desktop should put anything of its own (screen pixels).
    void SetCursorLocation(int32_t x, int32_t y, int32_t width, int32_t height);
    // Puts the named engine on this context (and, as the desktop's chosen
    // one, on the others); what the user picked on the desktop otherwise.
    void SetEngine(const std::string& name);
    // The engine on this context as the daemon says ("" for none or no
    // answer within the bound).
    std::string EngineName();
    // False once the daemon went away.
    bool Alive() const;

    const EngineView& View() const { return view_; }
    // Texts committed since the last call, in order.
    std::vector<std::u16string> TakeCommits();
    // Keys the engine handed back to the program to handle as its own
    // (after committing what it composed), in order, since the last call.
    struct ForwardedKey {
        uint32_t keyval = 0, keycode = 0, state = 0;
    };
    std::vector<ForwardedKey> TakeForwarded();
    // Whether the pre-edit, the candidates or the auxiliary text changed
    // since the last call (and clears the marks).
    enum : uint32_t { kPreeditChanged = 1, kCandidatesChanged = 2, kAuxChanged = 4 };
    uint32_t TakeChanges();

    struct Impl;

private:
    IBusContext();

    std::unique_ptr<Impl> impl_;
    EngineView view_;
    std::vector<std::u16string> commits_;
    std::vector<ForwardedKey> forwarded_;
    uint32_t changes_ = 0;
    bool focused_ = false;
    // The composition given up by Cancel, which an engine may still commit
    // in answer (until the engine has handled the next key, which comes
    // after the cancel). A build without IBus has no use for these.
    [[maybe_unused]] std::u16string cancelled_;
    [[maybe_unused]] bool cancelPending_ = false;
    [[maybe_unused]] uint32_t timeoutMs_ = 0;
    [[maybe_unused]] std::array<int32_t, 4> cursorPlace_{-1, -1, -1, -1};  // as last told

    friend struct IBusSignals;
};

}  // namespace platform
