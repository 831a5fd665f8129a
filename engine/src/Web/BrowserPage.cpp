/*
 * Runs a web page without a window, through WPE WebKit, and copies each rendered picture into a
 * pixel array the caller reads. Pump iterates the GLib main context, and that is where pictures,
 * page signals and script results arrive. Input goes the other way, as WPE events dispatched to
 * the view backend. State holds what the C callbacks need, at a fixed heap address they keep as a
 * raw pointer. If the backend cannot load, no view is created and the page's methods do nothing or
 * return empty values.
 */
#include "Web/BrowserPage.h"

#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include <chrono>
#include <cstring>

#include "engine/Debug.h"

namespace engine {

namespace {

// The fdo backend, set up for shared-memory frames once per process; false when it cannot load.
bool BackendReady() {
    // The result is kept either way: a failed load is logged once and not tried again, and later
    // pages come up without a view.
    static const bool ready = [] {
        g_setenv("NO_AT_BRIDGE", "1", false);  // no accessibility bus in a headless session
        if (!wpe_loader_init("libWPEBackend-fdo-1.0.so.1") || !wpe_fdo_initialize_shm()) {
            Debug::LogWarning("Web view: the browser engine's shared-memory backend does not load");
            return false;
        }
        return true;
    }();
    return ready;
}

uint32_t Milliseconds() {
    using namespace std::chrono;
    // Monotonic, so event times do not jump with the wall clock; the 32-bit value wraps after
    // about 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Frees a GObject reference when dropped.
struct Unref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};

}  // namespace

// Its address goes to the exportable and to every signal handler, so it must not move or die
// before they are gone.
struct BrowserPage::State {
    Callbacks callbacks;
    std::string handlerName;
    wpe_view_backend_exportable_fdo* exportable = nullptr;
    wpe_view_backend* backend = nullptr;
    std::unique_ptr<WebKitWebView, Unref> view;
    std::unique_ptr<WebKitUserContentManager, Unref> content;
    std::vector<Rgba8> pixels;
    int width = 0, height = 0;
    // Counts the pictures taken, so a caller can compare it with the last value it saw and skip
    // unchanged pixels.
    uint64_t frames = 0;
    uint32_t pointerButtons = 0;                       // WPE's pointer state: one bit per held button
    std::vector<std::pair<gpointer, gulong>> signals;  // object and handler id
    // Alive while the page is; script calls that finish after it are dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void TakeFrame(wpe_fdo_shm_exported_buffer* buffer) {
        wl_shm_buffer* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
        // Brackets the reads, as the memory is shared with another process that could shrink it
        // meanwhile.
        wl_shm_buffer_begin_access(shm);
        const int w = wl_shm_buffer_get_width(shm), h = wl_shm_buffer_get_height(shm);
        // A row may be longer than its pixels: with w 100 and a stride of 448, 48 bytes are
        // padding, so rows are addressed by stride.
        const int stride = wl_shm_buffer_get_stride(shm);
        const auto* data = static_cast<const uint8_t*>(wl_shm_buffer_get_data(shm));
        // ARGB8888 and XRGB8888 are B, G, R, A bytes in memory.
        const bool opaque = wl_shm_buffer_get_format(shm) == WL_SHM_FORMAT_XRGB8888;
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
            Rgba8* out = pixels.data() + static_cast<ptrdiff_t>(y) * w;
            // The colour bytes are reordered to RGBA; XRGB leaves its fourth byte undefined, hence
            // the forced 255.
            for (int x = 0; x < w; ++x, row += 4) out[x] = {row[2], row[1], row[0], opaque ? uint8_t(255) : row[3]};
        }
        wl_shm_buffer_end_access(shm);
        width = w;
        height = h;
        ++frames;
        // The release returns the buffer for reuse and frame_complete lets the engine draw the
        // next picture; without them output would stall.
        wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable, buffer);
        wpe_view_backend_exportable_fdo_dispatch_frame_complete(exportable);
    }

    void Connect(gpointer object, const char* signal, GCallback callback) {
        signals.emplace_back(object, g_signal_connect(object, signal, callback, this));
    }
};

BrowserPage::BrowserPage(int width, int height, const std::string& handlerName, Callbacks callbacks)
    : state_(std::make_unique<State>()) {
    state_->callbacks = std::move(callbacks);
    state_->handlerName = handlerName;
    // view and backend stay null here, and the other methods test for that.
    if (!Available()) return;
    // The third slot is the shared-memory export callback. The table is static because the
    // exportable keeps using it after this call.
    static const wpe_view_backend_exportable_fdo_client client = {
        nullptr, nullptr,
        [](void* data, wpe_fdo_shm_exported_buffer* buffer) { static_cast<State*>(data)->TakeFrame(buffer); }, nullptr,
        nullptr};
    State& s = *state_;
    // Sizes below 1 are raised to 1, since a negative one would turn huge when cast.
    s.exportable = wpe_view_backend_exportable_fdo_create(&client, &s, static_cast<uint32_t>(std::max(width, 1)),
                                                          static_cast<uint32_t>(std::max(height, 1)));
    s.backend = wpe_view_backend_exportable_fdo_get_view_backend(s.exportable);
    // The web view owns the backend wrapper; the exportable is freed with it.
    WebKitWebViewBackend* wrapper = webkit_web_view_backend_new(
        s.backend,
        [](gpointer exportable) {
            wpe_view_backend_exportable_fdo_destroy(static_cast<wpe_view_backend_exportable_fdo*>(exportable));
        },
        s.exportable);
    s.content.reset(webkit_user_content_manager_new());
    s.view.reset(WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", wrapper, "user-content-manager", s.content.get(), nullptr)));
    // With no window to report it, the page is declared visible and focused; WebKit throttles
    // pages it takes to be hidden.
    wpe_view_backend_add_activity_state(s.backend, wpe_view_activity_state_visible | wpe_view_activity_state_focused |
                                                       wpe_view_activity_state_in_window);

    // The detail after the colons limits the signal to messages posted to this handler name.
    const std::string messageSignal = "script-message-received::" + handlerName;
    // Connected before the handler is registered below, so no message can arrive unheard.
    s.Connect(s.content.get(), messageSignal.c_str(),
              G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
                  auto* self = static_cast<State*>(data);
                  JSCValue* value = webkit_javascript_result_get_js_value(result);
                  // Messages that are not strings are dropped, so page scripts must serialise
                  // objects first, for instance with JSON.stringify.
                  if (!jsc_value_is_string(value) || !self->callbacks.messagePosted) return;
                  char* text = jsc_value_to_string(value);
                  std::string message = text ? text : "";
                  g_free(text);
                  self->callbacks.messagePosted(std::move(message));
              }));
    webkit_user_content_manager_register_script_message_handler(s.content.get(), handlerName.c_str());
    s.Connect(s.view.get(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                  auto* self = static_cast<State*>(data);
                  // WebKit reports FINISHED after a failed load as well, so loadFinished can
                  // follow loadFailed.
                  if (event == WEBKIT_LOAD_FINISHED && self->callbacks.loadFinished) self->callbacks.loadFinished();
              }));
    s.Connect(s.view.get(), "load-failed",
              G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) -> gboolean {
                  auto* self = static_cast<State*>(data);
                  if (self->callbacks.loadFailed) self->callbacks.loadFailed(error ? error->message : "");
                  return FALSE;  // the engine's own error page is shown as it is
              }));
    s.Connect(s.view.get(), "close", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                  auto* self = static_cast<State*>(data);
                  if (self->callbacks.closeRequested) self->callbacks.closeRequested();
              }));
}

BrowserPage::~BrowserPage() {
    State& s = *state_;
    *s.alive = false;
    if (!s.view) return;
    // Handlers go first, while their objects still exist, so that tearing down the view cannot
    // call back through them into a State being destroyed.
    for (auto [object, id] : s.signals) g_signal_handler_disconnect(object, id);
    webkit_user_content_manager_unregister_script_message_handler(s.content.get(), s.handlerName.c_str());
    s.view.reset();
    s.content.reset();
}

bool BrowserPage::Available() { return BackendReady(); }

void BrowserPage::Pump() {
    if (!BackendReady()) return;
    // Does not wait for events: it stops as soon as nothing is ready, and after 64 rounds so that
    // a busy page cannot hold up the caller.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

void BrowserPage::Load(const std::string& url) {
    if (state_->view) webkit_web_view_load_uri(state_->view.get(), url.c_str());
}

std::string BrowserPage::Url() const {
    const char* uri = state_->view ? webkit_web_view_get_uri(state_->view.get()) : nullptr;
    return uri ? uri : "";
}

bool BrowserPage::CanGoBack() const { return state_->view && webkit_web_view_can_go_back(state_->view.get()); }

void BrowserPage::GoBack() {
    if (CanGoBack()) webkit_web_view_go_back(state_->view.get());
}

std::string BrowserPage::UserAgent() const {
    if (!state_->view) return "";
    const char* agent = webkit_settings_get_user_agent(webkit_web_view_get_settings(state_->view.get()));
    return agent ? agent : "";
}

void BrowserPage::SetUserAgent(const std::string& agent) {
    if (state_->view) webkit_settings_set_user_agent(webkit_web_view_get_settings(state_->view.get()), agent.c_str());
}

// With a view the script runs asynchronously: done receives the result converted to text, or
// nullopt when the script fails. Without one, done is called at once.
void BrowserPage::RunScript(const std::string& script, std::function<void(std::optional<std::string>)> done) {
    if (!state_->view) {
        if (done) done(std::nullopt);
        return;
    }
    struct Call {
        std::weak_ptr<bool> alive;
        std::function<void(std::optional<std::string>)> done;
    };
    // Handed over as a raw pointer; the callback takes it back into a unique_ptr, which frees it
    // on every path.
    auto* call = new Call{state_->alive, std::move(done)};
    webkit_web_view_run_javascript(
        state_->view.get(), script.c_str(), nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Call> call(static_cast<Call*>(data));
            GError* error = nullptr;
            WebKitJavascriptResult* js = webkit_web_view_run_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            std::optional<std::string> text;
            if (js) {
                char* value = jsc_value_to_string(webkit_javascript_result_get_js_value(js));
                text = value ? value : "";
                g_free(value);
                webkit_javascript_result_unref(js);
            }
            if (error) g_error_free(error);
            // The weak pointer expires with State, so done is not called for a page that is gone,
            // though the call and its result are still freed.
            if (call->alive.lock() && call->done) call->done(std::move(text));
        },
        call);
}

void BrowserPage::Resize(int width, int height) {
    // Pixels and the frame size keep their old values until a picture of the new size arrives.
    if (state_->backend && width > 0 && height > 0)
        wpe_view_backend_dispatch_set_size(state_->backend, static_cast<uint32_t>(width),
                                           static_cast<uint32_t>(height));
}

const std::vector<Rgba8>& BrowserPage::Pixels() const { return state_->pixels; }
int BrowserPage::FrameWidth() const { return state_->width; }
int BrowserPage::FrameHeight() const { return state_->height; }
uint64_t BrowserPage::FrameCount() const { return state_->frames; }

void BrowserPage::PointerMoved(Vector2 at) {
    if (!state_->backend) return;
    wpe_input_pointer_event event{wpe_input_pointer_event_type_motion,
                                  Milliseconds(),
                                  static_cast<int>(at.x),
                                  static_cast<int>(at.y),
                                  0,
                                  state_->pointerButtons,
                                  0};
    wpe_view_backend_dispatch_pointer_event(state_->backend, &event);
}

void BrowserPage::PointerButton(Vector2 at, int button, bool pressed) {
    if (!state_->backend) return;
    // Buttons count from 0: holding 0 and 2 gives 1 | 4 = 5, and releasing 0 leaves 4.
    const uint32_t bit = 1u << static_cast<uint32_t>(button);
    state_->pointerButtons = pressed ? state_->pointerButtons | bit : state_->pointerButtons & ~bit;
    // WPE numbers buttons from 1 (primary), 2 (secondary), 3 (middle).
    wpe_input_pointer_event event{wpe_input_pointer_event_type_button,
                                  Milliseconds(),
                                  static_cast<int>(at.x),
                                  static_cast<int>(at.y),
                                  static_cast<uint32_t>(button + 1),
                                  pressed ? 1u : 0u,
                                  0};
    wpe_view_backend_dispatch_pointer_event(state_->backend, &event);
}

void BrowserPage::Scrolled(Vector2 at, Vector2 delta) {
    if (!state_->backend) return;
    wpe_input_axis_2d_event event{};
    // The 2d mask tells the receiver that this is the larger struct, so it can read x_axis and
    // y_axis behind the base it is passed.
    event.base.type = static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d |
                                                             wpe_input_axis_event_type_motion_smooth);
    event.base.time = Milliseconds();
    event.base.x = static_cast<int>(at.x);
    event.base.y = static_cast<int>(at.y);
    event.x_axis = static_cast<double>(delta.x);
    event.y_axis = static_cast<double>(delta.y);
    wpe_view_backend_dispatch_axis_event(state_->backend, &event.base);
}

namespace {
void DispatchKey(wpe_view_backend* backend, uint32_t keyCode) {
    // A press and its release go out together, so no key stays held between calls; no modifiers
    // are sent.
    for (bool pressed : {true, false}) {
        wpe_input_keyboard_event event{Milliseconds(), keyCode, 0, pressed, 0};
        wpe_view_backend_dispatch_keyboard_event(backend, &event);
    }
}
}  // namespace

void BrowserPage::TypeCharacter(uint32_t codepoint) {
    // The codepoint is first mapped to a key symbol, the form WPE key events use.
    if (state_->backend) DispatchKey(state_->backend, wpe_unicode_to_key_code(codepoint));
}

void BrowserPage::PressNamedKey(NamedKey key) {
    if (!state_->backend) return;
    // Indexed by the enum's value, so the order here must match NamedKey's.
    static constexpr uint32_t kCodes[] = {WPE_KEY_BackSpace, WPE_KEY_Return, WPE_KEY_Left, WPE_KEY_Right,
                                          WPE_KEY_Up,        WPE_KEY_Down,   WPE_KEY_Tab,  WPE_KEY_Escape};
    DispatchKey(state_->backend, kCodes[static_cast<int>(key)]);
}

}  // namespace engine
