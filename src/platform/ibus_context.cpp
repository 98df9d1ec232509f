/*
 * Talks to the IBus daemon as a client and keeps what its engine wants shown or typed. Connect
 * probes the daemon's address, opens the bus and makes one input context, whose signals
 * IBusSignals writes into the owner's view, change bits and queues. Those handlers run while the
 * private GLib loop is iterated, so Iterate has to be called regularly to see changes that come
 * between keys. Calls that need an answer pump the same loop up to a time bound. Callers then
 * collect the results with the Take methods, which empty what they return. Without IBus, Connect
 * gives no object and the rest does nothing.
 */
#include "platform/ibus_context.h"

#include "platform/unicodetext.h"

#if TERVALON_HAVE_IBUS
#include <ibus.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#endif

namespace platform {

#if TERVALON_HAVE_IBUS

// Holds the GLib and IBus objects, each with one reference that the destructor gives back. Members
// may still be null, since Connect can give up halfway.
struct IBusContext::Impl {
    GMainContext* loop = nullptr;
    IBusBus* bus = nullptr;
    IBusInputContext* context = nullptr;
    // Goes false on a disconnect or when ProcessKey gets no proper answer, and is not set back: a
    // new Connect is needed after that.
    bool alive = true;

    // Handlers are disconnected first, so nothing dispatched during the teardown can reach the
    // owner. The loop goes last because it must still be there to be drained.
    ~Impl() {
        if (context) {
            g_signal_handlers_disconnect_matched(context, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, owner);
            ibus_proxy_destroy(IBUS_PROXY(context));
            g_object_unref(context);
        }
        if (bus) {
            g_signal_handlers_disconnect_matched(bus, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, owner);
            g_object_unref(bus);
        }
        if (loop) {
            // What the daemon still sends for the context is dropped here, not
            // left to arrive at an owner that is gone.
            while (g_main_context_iteration(loop, FALSE)) {
            }
            g_main_context_unref(loop);
        }
    }

    // Also the data pointer given to each signal connection, by which the destructor finds the
    // handlers to disconnect.
    IBusContext* owner = nullptr;
};

namespace {

// Runs the context's own loop, as its thread's default, for one scope.
class LoopScope {
public:
    // GIO delivers the result of an asynchronous call to the context that was the thread's default
    // when the call was made. Without this push the answers would go to another loop and PumpUntil
    // would wait out its bound. Pushes nest, and each must be popped on the same thread.
    explicit LoopScope(GMainContext* loop) : loop_(loop) { g_main_context_push_thread_default(loop_); }
    ~LoopScope() { g_main_context_pop_thread_default(loop_); }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

private:
    GMainContext* loop_;
};

// Sets the flag PumpUntil watches. Returning G_SOURCE_REMOVE makes the timer fire once.
gboolean MarkTimedOut(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Iterates the loop until `done` or the bound passed; false on the bound.
template <typename Done>
bool PumpUntil(GMainContext* loop, uint32_t timeoutMs, Done done) {
    bool timedOut = false;
    // The iteration below blocks until something is ready to dispatch; this timer guarantees that
    // it wakes by the bound even if the daemon stays silent.
    GSource* timer = g_timeout_source_new(timeoutMs);
    g_source_set_callback(timer, MarkTimedOut, &timedOut, nullptr);
    g_source_attach(timer, loop);
    while (!done() && !timedOut) g_main_context_iteration(loop, TRUE);
    // The callback points at timedOut on this stack, so the timer must leave the loop before the
    // return. Destroying detaches it, and the unref drops the reference from its creation.
    g_source_destroy(timer);
    g_source_unref(timer);
    // Asked once more, so an answer dispatched in the same round as the timer still counts.
    return done();
}

std::u16string TextOf(IBusText* text) {
    const gchar* utf8 = text ? ibus_text_get_text(text) : nullptr;
    return utf8 ? Utf8ToUtf16(utf8) : std::u16string();
}

// The engine counts the pre-edit cursor in characters.
int32_t UnitsBefore(const std::u16string& text, uint32_t characters) {
    size_t units = 0;
    for (uint32_t seen = 0; units < text.size() && seen < characters; ++seen) {
        const char16_t c = text[units++];
        if (c >= 0xD800 && c <= 0xDBFF && units < text.size()) ++units;
    }
    return static_cast<int32_t>(units);
}

}  // namespace

// The context's signals, written into the owner's view.
struct IBusSignals {
    static constexpr guint kMaxCandidates = 4096;
    static constexpr size_t kMaxCandidateUnits = 256;
    static constexpr size_t kMaxForwarded = 64;

    static IBusContext* Owner(gpointer data) { return static_cast<IBusContext*>(data); }
    static void Commit(IBusInputContext*, IBusText* text, gpointer data) {
        IBusContext* owner = Owner(data);
        std::u16string committed = TextOf(text);
        // An engine answers a cancel by committing what it held (as it does
        // when a field loses the focus): that text was given up.
        if (owner->cancelPending_ && committed == owner->cancelled_) {
            owner->cancelPending_ = false;
            return;
        }
        owner->commits_.push_back(std::move(committed));
    }
    static void UpdatePreedit(IBusInputContext*, IBusText* text, guint cursor, gboolean visible, gpointer data) {
        IBusContext* owner = Owner(data);
        if (!owner) return;
        // Hidden text is stored as empty, so the view's pre-edit alone tells whether there is
        // something to draw.
        std::u16string preedit = visible ? TextOf(text) : std::u16string();
        const int32_t at = UnitsBefore(preedit, cursor);
        // Compared before the view is overwritten: an update that repeats the same text and cursor
        // raises no change bit.
        if (preedit != owner->view_.preedit || at != owner->view_.preeditCursor) owner->changes_ |= IBusContext::kPreeditChanged;
        owner->view_.preedit = std::move(preedit);
        owner->view_.preeditCursor = at;
    }
    static void HidePreedit(IBusInputContext*, gpointer data) {
        IBusContext* owner = Owner(data);
        if (!owner || owner->view_.preedit.empty()) return;
        owner->view_.preedit.clear();
        owner->view_.preeditCursor = 0;
        owner->changes_ |= IBusContext::kPreeditChanged;
    }
    static void UpdateAux(IBusInputContext*, IBusText* text, gboolean visible, gpointer data) {
        IBusContext* owner = Owner(data);
        if (!owner) return;
        // The text is stored even when it is not visible, because ShowAux brings no text of its
        // own and only turns the flag on.
        owner->view_.auxText = TextOf(text);
        owner->view_.auxShown = visible != FALSE;
        owner->changes_ |= IBusContext::kAuxChanged;
    }
    static void ShowAux(IBusInputContext*, gpointer data) {
        if (IBusContext* owner = Owner(data)) {
            owner->view_.auxShown = true;
            owner->changes_ |= IBusContext::kAuxChanged;
        }
    }
    static void HideAux(IBusInputContext*, gpointer data) {
        if (IBusContext* owner = Owner(data)) {
            owner->view_.auxShown = false;
            owner->changes_ |= IBusContext::kAuxChanged;
        }
    }
    static void UpdateLookup(IBusInputContext*, IBusLookupTable* table, gboolean visible, gpointer data) {
        IBusContext* owner = Owner(data);
        if (!owner || !table) return;
        EngineView& view = owner->view_;
        view.candidates.clear();
        // What another process sends is held within bounds: a list longer
        // than any page turning reaches, or a candidate longer than a line,
        // is cut.
        const guint count = std::min<guint>(ibus_lookup_table_get_number_of_candidates(table), kMaxCandidates);
        for (guint i = 0; i < count; ++i) {
            std::u16string text = TextOf(ibus_lookup_table_get_candidate(table, i));
            if (text.size() > kMaxCandidateUnits) text.resize(kMaxCandidateUnits);
            view.candidates.push_back(std::move(text));
        }
        // The cursor is an index into the whole table, not into the current page.
        view.candidateCursor = static_cast<int32_t>(ibus_lookup_table_get_cursor_pos(table));
        view.candidatePageSize = static_cast<int32_t>(ibus_lookup_table_get_page_size(table));
        // An empty list is not shown even if the engine asks for it; ShowLookup keeps the same
        // rule.
        view.candidatesShown = visible != FALSE && count > 0;
        owner->changes_ |= IBusContext::kCandidatesChanged;
    }
    static void ShowLookup(IBusInputContext*, gpointer data) {
        if (IBusContext* owner = Owner(data)) {
            owner->view_.candidatesShown = !owner->view_.candidates.empty();
            owner->changes_ |= IBusContext::kCandidatesChanged;
        }
    }
    static void HideLookup(IBusInputContext*, gpointer data) {
        if (IBusContext* owner = Owner(data)) {
            // The candidates stay in place, so a later ShowLookup can bring the same list back.
            owner->view_.candidatesShown = false;
            owner->changes_ |= IBusContext::kCandidatesChanged;
        }
    }
    static void Forward(IBusInputContext*, guint keyval, guint keycode, guint state, gpointer data) {
        IBusContext* owner = Owner(data);
        // Further keys are dropped once the queue is full, until TakeForwarded or Cancel empties
        // it.
        if (!owner || owner->forwarded_.size() >= kMaxForwarded) return;
        owner->forwarded_.push_back({keyval, keycode, state});
    }
    static void Disconnected(IBusBus*, gpointer data) { static_cast<IBusContext*>(data)->impl_->alive = false; }
};

namespace {

// Whether something listens at a local address of the daemon. A stale
// address (the daemon of an earlier session) is refused at once here, where
// the bus would only give up at the end of the bound. Other transports are
// left to the bus to try.
bool LocalDaemonListens(const std::string& address) {
    for (const char* kind : {"unix:path=", "unix:abstract="}) {
        if (address.rfind(kind, 0) != 0) continue;
        // The sixth character tells the two prefixes apart: 'p' in "unix:path=" and 'a' in
        // "unix:abstract=".
        const bool abstract = kind[5] == 'a';
        const size_t start = std::strlen(kind);
        // The name ends at the first comma, where further address options begin:
        // "unix:path=/tmp/bus,guid=1" gives "/tmp/bus". Without a comma the rest of the string is
        // taken.
        const std::string name = address.substr(start, address.find(',', start) - start);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // Linux marks an abstract socket by a zero byte at the start of sun_path; the zeroed
        // struct supplies it, and the name goes in behind.
        const size_t offset = abstract ? 1 : 0;
        if (name.empty() || name.size() + offset >= sizeof where.sun_path) return false;
        std::memcpy(where.sun_path + offset, name.data(), name.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        // An abstract name is exactly as long as this length says, so a counted trailing zero
        // would name another socket. A path does count its terminator, hence the 1.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
        const bool listens = connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0;
        close(fd);
        return listens;
    }
    return true;
}

}  // namespace

// Empty when the library finds no address. The library keeps its own string, so a copy is
// returned.
std::string IBusContext::DaemonAddress() {
    const gchar* address = ibus_get_address();
    return address ? std::string(address) : std::string();
}

IBusContext::IBusContext() = default;

// Blocks while it pumps the loop, with a separate bound for each step rather than one for the
// whole call. On failure it returns null with the reason in why, and the partly filled Impl
// releases what was already made.
std::unique_ptr<IBusContext> IBusContext::Connect(std::string& why, uint32_t timeoutMs) {
    const std::string address = DaemonAddress();
    if (address.empty()) {
        why = "no IBus daemon runs for this session";
        return nullptr;
    }
    if (!LocalDaemonListens(address)) {
        why = "no IBus daemon listens at " + address;
        return nullptr;
    }
    std::unique_ptr<IBusContext> self(new IBusContext());
    self->timeoutMs_ = timeoutMs;
    self->impl_ = std::make_unique<Impl>();
    Impl& impl = *self->impl_;
    impl.owner = self.get();
    impl.loop = g_main_context_new();
    // Declared after self, so on each return the loop stops being the thread's default before
    // ~Impl can drain and release it.
    LoopScope scope(impl.loop);
    impl.bus = ibus_bus_new_async_client();
    if (!impl.bus || !PumpUntil(impl.loop, timeoutMs, [&] { return ibus_bus_is_connected(impl.bus) != FALSE; })) {
        why = "the IBus daemon did not answer";
        return nullptr;
    }
    g_signal_connect(impl.bus, "disconnected", G_CALLBACK(IBusSignals::Disconnected), self.get());
    struct Made {
        bool done = false;
        IBusInputContext* context = nullptr;
    } made;
    ibus_bus_create_input_context_async(
        impl.bus, "Tervalon", static_cast<gint>(timeoutMs), nullptr,
        [](GObject* bus, GAsyncResult* result, gpointer data) {
            auto* out = static_cast<Made*>(data);
            out->context = ibus_bus_create_input_context_async_finish(IBUS_BUS(bus), result, nullptr);
            out->done = true;
        },
        &made);
    // The call has its own bound of timeoutMs, and the pump waits 100 ms longer so that this
    // expiry arrives as an ordinary failed answer. With 500 ms the call gives up at 500 and the
    // pump at 600.
    PumpUntil(impl.loop, timeoutMs + 100, [&] { return made.done; });
    if (!made.done || !made.context) {
        // A late answer finds `made` gone: wait it out before leaving.
        if (!made.done) PumpUntil(impl.loop, timeoutMs + 1000, [&] { return made.done; });
        if (made.context) g_object_unref(made.context);
        why = "the IBus daemon made no input context";
        return nullptr;
    }
    // The reference passes to impl, whose destructor releases it.
    impl.context = made.context;
    // The game draws the pre-edit, the candidates and the reading itself.
    ibus_input_context_set_capabilities(impl.context, IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_AUXILIARY_TEXT |
                                                          IBUS_CAP_LOOKUP_TABLE | IBUS_CAP_FOCUS);
    // The handlers keep this raw address, which holds because the object lives on the heap and
    // only the unique_ptr to it moves.
    gpointer owner = self.get();
    g_signal_connect(impl.context, "commit-text", G_CALLBACK(IBusSignals::Commit), owner);
    g_signal_connect(impl.context, "update-preedit-text", G_CALLBACK(IBusSignals::UpdatePreedit), owner);
    g_signal_connect(impl.context, "hide-preedit-text", G_CALLBACK(IBusSignals::HidePreedit), owner);
    g_signal_connect(impl.context, "update-auxiliary-text", G_CALLBACK(IBusSignals::UpdateAux), owner);
    g_signal_connect(impl.context, "show-auxiliary-text", G_CALLBACK(IBusSignals::ShowAux), owner);
    g_signal_connect(impl.context, "hide-auxiliary-text", G_CALLBACK(IBusSignals::HideAux), owner);
    g_signal_connect(impl.context, "update-lookup-table", G_CALLBACK(IBusSignals::UpdateLookup), owner);
    g_signal_connect(impl.context, "show-lookup-table", G_CALLBACK(IBusSignals::ShowLookup), owner);
    g_signal_connect(impl.context, "hide-lookup-table", G_CALLBACK(IBusSignals::HideLookup), owner);
    g_signal_connect(impl.context, "forward-key-event", G_CALLBACK(IBusSignals::Forward), owner);
    return self;
}

// Defaulted here, where Impl is complete, so that destroying impl_ runs the teardown in ~Impl.
IBusContext::~IBusContext() = default;

bool IBusContext::Alive() const { return impl_ && impl_->alive && impl_->context; }

// Sends one key to the engine and blocks until it answers or the bound passes. True means the
// engine took the key; false means the key is the caller's to handle, which also covers a keyval
// of 0 and a connection that is gone.
bool IBusContext::ProcessKey(uint32_t keyval, uint32_t keycode, uint32_t state) {
    if (!Alive() || keyval == 0) return false;
    LoopScope scope(impl_->loop);
    if (!focused_) FocusIn();
    // taken and failed are kept apart because a key the engine declines is an ordinary answer,
    // while an error ends the connection.
    struct Answer {
        bool done = false;
        bool taken = false;
        bool failed = false;
    };
    // Shared with the call: an answer after the bound finds it still there.
    auto answer = std::make_shared<Answer>();
    // The C callback can carry only a raw pointer, so a heap copy of the shared_ptr travels with
    // the call. The callback wraps it in a unique_ptr, which frees the copy when the callback
    // ends.
    auto* held = new std::shared_ptr<Answer>(answer);
    ibus_input_context_process_key_event_async(
        impl_->context, keyval, keycode, state, static_cast<gint>(timeoutMs_), nullptr,
        [](GObject* context, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::shared_ptr<Answer>> out(static_cast<std::shared_ptr<Answer>*>(data));
            GError* error = nullptr;
            (*out)->taken = ibus_input_context_process_key_event_async_finish(IBUS_INPUT_CONTEXT(context), result,
                                                                             &error) != FALSE;
            (*out)->failed = error != nullptr;
            if (error) g_error_free(error);
            (*out)->done = true;
        },
        held);
    if (!PumpUntil(impl_->loop, timeoutMs_ + 100, [&] { return answer->done; }) || answer->failed) {
        // A daemon that let a key wait out the whole bound is hung or gone:
        // it is given up, so it costs the player one stalled key, not one a
        // key; the keys go on to the game as typed.
        impl_->alive = false;
        return false;
    }
    // The engine's signals for the key came before its answer; read any still queued.
    while (g_main_context_iteration(impl_->loop, FALSE)) {
    }
    // The engine took the cancel before this key: what it commits now is new.
    if (answer->done) cancelPending_ = false;
    return answer->done && answer->taken;
}

// Dispatches whatever is waiting and returns without blocking. It does not ask for Alive.
void IBusContext::Iterate() {
    if (!impl_) return;
    LoopScope scope(impl_->loop);
    while (g_main_context_iteration(impl_->loop, FALSE)) {
    }
}

// focused_ records what the daemon was last told; ProcessKey and SetEngine use it to focus in by
// themselves when needed.
void IBusContext::FocusIn() {
    if (!Alive()) return;
    ibus_input_context_focus_in(impl_->context);
    focused_ = true;
}

void IBusContext::FocusOut() {
    if (!Alive()) return;
    ibus_input_context_focus_out(impl_->context);
    focused_ = false;
}

// Drops the composition on both sides. The local part runs even when the daemon is gone, so no old
// pre-edit stays in the view. Commits not yet taken are discarded as well: call TakeCommits first
// to keep them.
void IBusContext::Cancel() {
    if (Alive()) ibus_input_context_reset(impl_->context);
    if (!view_.preedit.empty()) {
        // The reset is answered later, through the loop, so the text is remembered for Commit to
        // recognise. This has to come before the pre-edit is cleared below.
        cancelled_ = view_.preedit;
        cancelPending_ = true;
    }
    if (!view_.preedit.empty()) changes_ |= kPreeditChanged;
    if (view_.candidatesShown) changes_ |= kCandidatesChanged;
    view_.preedit.clear();
    view_.preeditCursor = 0;
    view_.candidatesShown = false;
    view_.auxShown = false;
    commits_.clear();
    forwarded_.clear();
}

void IBusContext::SetEngine(const std::string& name) {
    if (!Alive()) return;
    if (!focused_) FocusIn();
    ibus_input_context_set_engine(impl_->context, name.c_str());
}

// Asks the daemon and blocks for the answer. An empty name means no connection, no engine or no
// answer in time; unlike in ProcessKey, a timeout here does not end the connection.
std::string IBusContext::EngineName() {
    if (!Alive()) return std::string();
    LoopScope scope(impl_->loop);
    struct Answer {
        bool done = false;
        std::string name;
    };
    auto answer = std::make_shared<Answer>();
    ibus_input_context_get_engine_async(
        impl_->context, static_cast<gint>(timeoutMs_), nullptr,
        [](GObject* context, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::shared_ptr<Answer>> out(static_cast<std::shared_ptr<Answer>*>(data));
            if (IBusEngineDesc* desc =
                    ibus_input_context_get_engine_async_finish(IBUS_INPUT_CONTEXT(context), result, nullptr)) {
                if (const gchar* name = ibus_engine_desc_get_name(desc)) (*out)->name = name;
            }
            (*out)->done = true;
        },
        new std::shared_ptr<Answer>(answer));
    PumpUntil(impl_->loop, timeoutMs_ + 100, [&] { return answer->done; });
    return answer->name;
}

void IBusContext::SetCursorLocation(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The edit line tells its caret every frame: the daemon hears of a move only.
    const std::array<int32_t, 4> place{x, y, width, height};
    // The place is stored only when it is also sent, so one given while the connection is down
    // does not count as told.
    if (!Alive() || place == cursorPlace_) return;
    cursorPlace_ = place;
    ibus_input_context_set_cursor_location(impl_->context, x, y, width, height);
}

#else  // built without IBus: the desktop's input method is reached through SDL only

struct IBusContext::Impl {};
struct IBusSignals {};

std::string IBusContext::DaemonAddress() { return std::string(); }
IBusContext::IBusContext() = default;
IBusContext::~IBusContext() = default;

// Callers meet the same result as with no daemon running: null and a reason.
std::unique_ptr<IBusContext> IBusContext::Connect(std::string& why, uint32_t) {
    why = "built without IBus";
    return nullptr;
}

bool IBusContext::Alive() const { return false; }
bool IBusContext::ProcessKey(uint32_t, uint32_t, uint32_t) { return false; }
void IBusContext::Iterate() {}
void IBusContext::FocusIn() {}
void IBusContext::FocusOut() {}
void IBusContext::Cancel() {}
void IBusContext::SetCursorLocation(int32_t, int32_t, int32_t, int32_t) {}
void IBusContext::SetEngine(const std::string&) {}
std::string IBusContext::EngineName() { return std::string(); }

#endif

// The swap hands over the texts in the order they arrived and leaves the queue empty, so each
// commit is delivered once.
std::vector<std::u16string> IBusContext::TakeCommits() {
    std::vector<std::u16string> out;
    out.swap(commits_);
    return out;
}

std::vector<IBusContext::ForwardedKey> IBusContext::TakeForwarded() {
    std::vector<ForwardedKey> out;
    out.swap(forwarded_);
    return out;
}

// The bits gather by OR between calls: two pre-edit updates and one candidate update give two
// bits, and the view holds just the latest state of each.
uint32_t IBusContext::TakeChanges() {
    const uint32_t out = changes_;
    changes_ = 0;
    return out;
}

}  // namespace platform
