#include "platform/webview_gtk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/browser.h"
#include "platform/debugoutput.h"
#include "platform/window.h"

#if TERVALON_HAVE_WEBKIT
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#include <SDL.h>
#include <SDL_syswm.h>
#endif

namespace platform {

#if TERVALON_HAVE_WEBKIT

namespace {

// A frame gives GTK at most this much of its time; the rest waits for the
// next frame, so a busy page never holds the game back.
constexpr int kMaxIterationsPerPump = 64;
constexpr auto kPumpBudget = std::chrono::milliseconds(8);
// A page may make its own address as long as it likes (a history state, a
// fragment); the owner reads the address every frame, and only its start
// tells anything.
constexpr size_t kMaxLocationBytes = 64 * 1024;

struct Backend {
    bool decided = false;
    bool available = false;
    // One session for every view: cookies of a sign-in last while the game
    // runs, and nothing of a page is written to the player's disk.
    WebKitWebContext* context = nullptr;
    std::vector<WebView::Impl*> views;
};

// GTK is one per process; its state here is too.
Backend& State() {
    static Backend backend;
    return backend;
}

bool OwnerOrigin(HWND owner, int32_t& x, int32_t& y) {
    POINT origin{};
    if (!owner || !ClientToScreen(owner, &origin)) {
        x = y = 0;
        return false;
    }
    x = origin.x, y = origin.y;
    return true;
}

}  // namespace

struct WebView::Impl {
    GtkWidget* window = nullptr;
    GtkWidget* entry = nullptr;
    WebKitWebView* view = nullptr;
    GdkWindow* ownerWindow = nullptr;  // the game window, as GDK knows it
    HWND owner = nullptr;
    int32_t ownerX = 0, ownerY = 0;    // the owner's origin the window was placed for
    int32_t screenX = 0, screenY = 0;  // where the window is to stand
    int32_t width = 0, height = 0;     // the page area
    int32_t barHeight = 0;
    bool visible = false;
    bool provisional = false;  // a load started and has not committed yet
    std::string location;
    std::vector<std::string> newWindows, entered;
    bool closeRequested = false;
    int32_t contextMenusRefused = 0;

    ~Impl() {
        auto& views = State().views;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
        if (view) {
            g_signal_handlers_disconnect_by_data(view, this);
            webkit_web_view_stop_loading(view);
        }
        if (entry) g_signal_handlers_disconnect_by_data(entry, this);
        if (window) {
            g_signal_handlers_disconnect_by_data(window, this);
            // The window holds the only reference to the view: the page and its
            // process go with it.
            gtk_widget_destroy(window);
        }
        if (ownerWindow) g_object_unref(ownerWindow);
    }

    void Resize() { gtk_window_resize(GTK_WINDOW(window), std::max(width, 1), std::max(height + barHeight, 1)); }

    // Keeps the window above the game window: the window manager stacks a
    // transient window over its parent and minimises it with it.
    void SetTransientForOwner() {
#ifdef GDK_WINDOWING_X11
        SDL_Window* sdl = owner ? GetSdlWindow(owner) : nullptr;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
        GdkDisplay* display = gtk_widget_get_display(window);
        if (!GDK_IS_X11_DISPLAY(display)) return;
        ownerWindow = gdk_x11_window_foreign_new_for_display(display, info.info.x11.window);
        GdkWindow* own = gtk_widget_get_window(window);
        if (ownerWindow && own) gdk_window_set_transient_for(own, ownerWindow);
#endif
    }

    void Follow() {
        int32_t x = 0, y = 0;
        if (!OwnerOrigin(owner, x, y) || (x == ownerX && y == ownerY)) return;
        // The window keeps where the player put it relative to the game window.
        gint cx = screenX, cy = screenY;
        if (visible) gtk_window_get_position(GTK_WINDOW(window), &cx, &cy);
        screenX = cx + (x - ownerX), screenY = cy + (y - ownerY);
        ownerX = x, ownerY = y;
        gtk_window_move(GTK_WINDOW(window), screenX, screenY);
    }

    void TakeLocation() {
        const gchar* uri = webkit_web_view_get_uri(view);
        location.assign(uri ? uri : "");
        if (location.size() > kMaxLocationBytes) location.resize(kMaxLocationBytes);
    }

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (event == WEBKIT_LOAD_STARTED) self->provisional = true;
        if (event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED) {
            self->provisional = false;
            self->TakeLocation();
        }
    }

    // A page's own change of its address (a fragment, history state) after
    // the commit; the addresses of a load still under way are not the page shown.
    static void OnUriChanged(GObject*, GParamSpec*, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (!self->provisional) self->TakeLocation();
    }

    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer data) {
        static_cast<Impl*>(data)->provisional = false;
        return FALSE;  // the library's own error page is shown
    }

    // The page's window of its own is never made: the owner opens one of its
    // browsers for the address instead.
    static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const gchar* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        // A page may ask for windows without end; a frame's worth is plenty.
        if (uri && *uri && self->newWindows.size() < 16) self->newWindows.emplace_back(uri);
        return nullptr;
    }

    static void OnClose(WebKitWebView*, gpointer data) { static_cast<Impl*>(data)->closeRequested = true; }

    // A page shows no menu of the library's own (reload, inspect, save):
    // the game's pages are its windows, not a browser's.
    static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer data) {
        ++static_cast<Impl*>(data)->contextMenusRefused;
        return TRUE;
    }

    // Alerts, confirmations and prompts are answered without a dialog:
    // confirmations with no, prompts with nothing.
    static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
        const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
        if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
            webkit_script_dialog_confirm_set_confirmed(dialog, type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM);
        return TRUE;
    }

    // Pages get no camera, microphone, location or notifications.
    static gboolean OnPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
        webkit_permission_request_deny(request);
        return TRUE;
    }

    // What cannot be shown is not saved to disk either.
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<Impl*>(data)->closeRequested = true;
        return TRUE;  // the owner destroys the browser, and the window with it
    }

    static void OnAddressEntered(GtkEntry* entry, gpointer data) {
        const gchar* text = gtk_entry_get_text(entry);
        // The address bar's text is at most 512 bytes.
        std::string address = text ? std::string(text).substr(0, 512) : std::string();
        static_cast<Impl*>(data)->entered.push_back(std::move(address));
    }
};

bool WebViewBuiltIn() { return true; }

bool WebViewAvailable() {
    Backend& state = State();
    if (state.decided) return state.available;
    state.decided = true;
    // A game drawn on no display (SDL's dummy or offscreen driver) has no
    // window for a page to stand over.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        const char* line = "web pages: the game draws on no display; they open in the desktop's browser\n";
        OutputDebugStringA(line);
        return false;
    }
    // The game formats and reads numbers in the C locale; GTK must not change it.
    gtk_disable_setlocale();
    // The window stays over an X11 window of the game.
    gdk_set_allowed_backends("x11");
    state.available = gtk_init_check(nullptr, nullptr);
    char line[160];
    if (state.available) {
        state.context = webkit_web_context_new_ephemeral();
        std::snprintf(line, sizeof line, "web pages: shown inside the game (WebKitGTK %u.%u.%u)\n",
                      webkit_get_major_version(), webkit_get_minor_version(), webkit_get_micro_version());
    } else {
        std::snprintf(line, sizeof line, "web pages: no display for the web view; they open in the desktop's browser\n");
    }
    OutputDebugStringA(line);
    return state.available;
}

bool WebViewStarted() { return State().available; }

void PumpWebViews() {
    Backend& state = State();
    if (!state.available) return;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMaxIterationsPerPump && g_main_context_pending(nullptr); ++i) {
        g_main_context_iteration(nullptr, FALSE);
        if (std::chrono::steady_clock::now() - start > kPumpBudget) break;
    }
    const std::vector<WebView::Impl*> views = state.views;
    for (WebView::Impl* view : views) view->Follow();
}

int32_t LiveWebViewCount() { return static_cast<int32_t>(State().views.size()); }

std::vector<WebViewOnScreen> LiveWebViews() {
    std::vector<WebViewOnScreen> shown;
    for (const WebView::Impl* view : State().views) {
        WebViewOnScreen& s = shown.emplace_back();
        s.location = view->location;
        s.contextMenusRefused = view->contextMenusRefused;
        GdkWindow* window = view->window ? gtk_widget_get_window(view->window) : nullptr;
        if (!window) continue;
        // The withdrawn state goes only when the display reports the window mapped.
        s.mapped = (gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
        gint x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        s.x = x, s.y = y;
        s.width = gdk_window_get_width(window), s.height = gdk_window_get_height(window);
    }
    return shown;
}

int32_t ShownWebViewWindows() {
    if (!State().available) return 0;
    GList* windows = gtk_window_list_toplevels();
    int32_t shown = 0;
    for (GList* at = windows; at; at = at->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(at->data))) ++shown;
    g_list_free(windows);
    return shown;
}

std::unique_ptr<WebView> WebView::Create(const Placement& placement) {
    if (!WebViewAvailable()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->owner = placement.owner;
    OwnerOrigin(placement.owner, impl->ownerX, impl->ownerY);
    impl->screenX = impl->ownerX + placement.x;
    impl->screenY = impl->ownerY + placement.y;
    impl->width = placement.width;
    impl->height = placement.height;

    impl->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!impl->window) return nullptr;
    GtkWindow* window = GTK_WINDOW(impl->window);
    gtk_window_set_title(window, placement.title.c_str());
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_default_size(window, std::max(impl->width, 1), std::max(impl->height, 1));
    gtk_window_move(window, impl->screenX, impl->screenY);

    WebKitSettings* settings = webkit_settings_new();
    // A page's own window requests come to the owner, who opens its browser.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    // The game holds the graphics device; pages are drawn in software.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    impl->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", State().context, "settings",
                                              settings, nullptr));
    g_object_unref(settings);

    impl->entry = gtk_entry_new();
    gtk_entry_set_max_length(GTK_ENTRY(impl->entry), 512);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), impl->entry, FALSE, FALSE, 2);
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(impl->view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(impl->window), box);
    gtk_widget_show(box);
    gtk_widget_show(GTK_WIDGET(impl->view));

    Impl* self = impl.get();
    g_signal_connect(impl->view, "load-changed", G_CALLBACK(Impl::OnLoadChanged), self);
    g_signal_connect(impl->view, "notify::uri", G_CALLBACK(Impl::OnUriChanged), self);
    g_signal_connect(impl->view, "load-failed", G_CALLBACK(Impl::OnLoadFailed), self);
    g_signal_connect(impl->view, "create", G_CALLBACK(Impl::OnCreate), self);
    g_signal_connect(impl->view, "close", G_CALLBACK(Impl::OnClose), self);
    g_signal_connect(impl->view, "context-menu", G_CALLBACK(Impl::OnContextMenu), self);
    g_signal_connect(impl->view, "script-dialog", G_CALLBACK(Impl::OnScriptDialog), self);
    g_signal_connect(impl->view, "permission-request", G_CALLBACK(Impl::OnPermission), self);
    g_signal_connect(impl->view, "decide-policy", G_CALLBACK(Impl::OnDecidePolicy), self);
    g_signal_connect(impl->window, "delete-event", G_CALLBACK(Impl::OnDeleteEvent), self);
    g_signal_connect(impl->entry, "activate", G_CALLBACK(Impl::OnAddressEntered), self);

    gtk_widget_realize(impl->window);
    impl->SetTransientForOwner();
    State().views.push_back(self);
    return std::unique_ptr<WebView>(new WebView(std::move(impl)));
}

WebView::WebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebView::~WebView() = default;

bool WebView::Load(const std::string& utf8Address) {
    if (!IsWebAddress(utf8Address)) return false;
    // The page shown until the new one commits is not what the owner asked
    // for: no address is reported in between.
    impl_->location.clear();
    impl_->provisional = true;
    webkit_web_view_load_uri(impl_->view, utf8Address.c_str());
    return true;
}

std::string WebView::Location() const { return impl_->location; }
bool WebView::IsLoading() const { return webkit_web_view_is_loading(impl_->view); }

void WebView::SetVisible(bool visible) {
    if (visible == impl_->visible) return;
    impl_->visible = visible;
    if (visible) {
        gtk_window_move(GTK_WINDOW(impl_->window), impl_->screenX, impl_->screenY);
        gtk_widget_show(impl_->window);
    } else {
        gint x = impl_->screenX, y = impl_->screenY;
        gtk_window_get_position(GTK_WINDOW(impl_->window), &x, &y);
        impl_->screenX = x, impl_->screenY = y;
        gtk_widget_hide(impl_->window);
    }
}

bool WebView::IsVisible() const { return impl_->visible; }

void WebView::SetSize(int32_t width, int32_t height) {
    impl_->width = width, impl_->height = height;
    impl_->Resize();
}

int32_t WebView::Width() const { return impl_->width; }
int32_t WebView::Height() const { return impl_->height; }

bool WebView::GetScreenPosition(int32_t& x, int32_t& y) const {
    gint cx = impl_->screenX, cy = impl_->screenY;
    if (impl_->visible) gtk_window_get_position(GTK_WINDOW(impl_->window), &cx, &cy);
    x = cx, y = cy;
    return true;
}

int32_t WebView::ShowAddressBar(bool shown) {
    gtk_widget_set_visible(impl_->entry, shown);
    gint natural = 0;
    if (shown) gtk_widget_get_preferred_height(impl_->entry, nullptr, &natural);
    // The bar's own height and its margin above and below.
    impl_->barHeight = shown ? natural + 4 : 0;
    impl_->Resize();
    return impl_->barHeight;
}

void WebView::SetAddressText(const std::string& utf8) { gtk_entry_set_text(GTK_ENTRY(impl_->entry), utf8.c_str()); }

std::vector<std::string> WebView::TakeNewWindowRequests() { return std::exchange(impl_->newWindows, {}); }
std::vector<std::string> WebView::TakeEnteredAddresses() { return std::exchange(impl_->entered, {}); }
bool WebView::TakeCloseRequest() { return std::exchange(impl_->closeRequested, false); }

#else  // built without WebKitGTK: pages go to the desktop's browser

struct WebView::Impl {};

bool WebViewBuiltIn() { return false; }

bool WebViewAvailable() {
    static bool logged = false;
    if (!logged) {
        logged = true;
        const char* line = "web pages: built without WebKitGTK; they open in the desktop's browser\n";
        OutputDebugStringA(line);
    }
    return false;
}

bool WebViewStarted() { return false; }
void PumpWebViews() {}
int32_t LiveWebViewCount() { return 0; }
std::vector<WebViewOnScreen> LiveWebViews() { return {}; }
int32_t ShownWebViewWindows() { return 0; }
std::unique_ptr<WebView> WebView::Create(const Placement&) { return nullptr; }
WebView::WebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebView::~WebView() = default;
bool WebView::Load(const std::string&) { return false; }
std::string WebView::Location() const { return {}; }
bool WebView::IsLoading() const { return false; }
void WebView::SetVisible(bool) {}
bool WebView::IsVisible() const { return false; }
void WebView::SetSize(int32_t, int32_t) {}
int32_t WebView::Width() const { return 0; }
int32_t WebView::Height() const { return 0; }
bool WebView::GetScreenPosition(int32_t&, int32_t&) const { return false; }
int32_t WebView::ShowAddressBar(bool) { return 0; }
void WebView::SetAddressText(const std::string&) {}
std::vector<std::string> WebView::TakeNewWindowRequests() { return {}; }
std::vector<std::string> WebView::TakeEnteredAddresses() { return {}; }
bool WebView::TakeCloseRequest() { return false; }

#endif

}  // namespace platform
