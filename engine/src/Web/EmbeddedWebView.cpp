/*
 * Shows a live browser page as a texture in the UI and sends pointer and key input back to it.
 * Page() builds the page the first time something needs it; until then the queries give empty
 * answers and input is dropped. Each Update() lets the browser engine work, fits the page to its
 * rectangle, passes on the keys and copies the newest frame. Strings posted by page scripts go
 * through ParsePageMessage() and leave as messageReceived. The pointer handlers and PassKeys()
 * share focused_, which decides whether typing reaches the page.
 */
#include "engine/Web/EmbeddedWebView.h"

#include <cmath>

#include "engine/Crypto.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/UI/RawImage.h"
#include "engine/Utf8.h"
#include "Web/BrowserPage.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EmbeddedWebView)

namespace {

// "%XX" escapes and "+" for a space; a broken escape stays as it is.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // "%41" gives 4 * 16 + 1 = 65, the letter "A". Both digits must be present, so "50%" and "%4"
    // pass through unchanged.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && Crypto::HexDigitValue(text[i + 1]) >= 0 &&
                   Crypto::HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(Crypto::HexDigitValue(text[i + 1]) * 16 + Crypto::HexDigitValue(text[i + 2]));
            // The loop's own step skips the percent sign, this one the two digits.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Splits first and decodes afterwards, so an escaped "&", "=" or "?" stays inside its name or
// value. After the scheme, "open?id=7&name=a%26b&flag" gives the path "open", id "7", name "a&b"
// and flag with an empty value. Another scheme or an empty path gives none.
std::optional<PageMessage> ParsePageMessage(std::string_view address) {
    const std::string prefix = std::string(EmbeddedWebView::kMessageScheme) + "://";
    if (address.substr(0, prefix.size()) != prefix) return std::nullopt;
    address.remove_prefix(prefix.size());
    const size_t query = address.find('?');
    PageMessage message{PercentDecoded(address.substr(0, query)), {}};
    if (message.path.empty()) return std::nullopt;
    if (query == std::string_view::npos) return message;
    std::string_view rest = address.substr(query + 1);
    while (!rest.empty()) {
        const size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        const size_t equals = pair.find('=');
        // Empty pairs, as in "a=1&&b=2", are passed over; a name given twice keeps its last value.
        if (!pair.empty())
            message.arguments[PercentDecoded(pair.substr(0, equals))] =
                equals == std::string_view::npos ? "" : PercentDecoded(pair.substr(equals + 1));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return message;
}

EmbeddedWebView::EmbeddedWebView() = default;
EmbeddedWebView::~EmbeddedWebView() = default;

bool EmbeddedWebView::Available() { return BrowserPage::Available(); }

void EmbeddedWebView::Awake() {
    image_ = Get<RawImage>();
    if (!image_) image_ = GetSceneObject()->Add<RawImage>();
    image_->color = {1, 1, 1, 0};  // nothing drawn before the first frame
}

BrowserPage& EmbeddedWebView::Page() {
    if (!page_) {
        // The page needs a size when it is built. With page_ still null this only fills width_ and
        // height_ and resizes nothing.
        UpdateFrame();
        BrowserPage::Callbacks callbacks;
        // The callbacks hold a plain this, so the page must not outlive the component, which owns
        // it. A string that does not parse is dropped.
        callbacks.messagePosted = [this](std::string address) {
            if (auto message = ParsePageMessage(address)) messageReceived.Invoke(std::move(*message));
        };
        callbacks.loadFinished = [this] { pageFinished.Invoke(); };
        callbacks.loadFailed = [this](std::string error) { pageError.Invoke(std::move(error)); };
        // The answer is false even when the hook has run: the page does not close by itself, and
        // the owner decides what follows.
        callbacks.closeRequested = [this] {
            if (closeRequested) closeRequested();
            return false;
        };
        page_ = std::make_unique<BrowserPage>(width_, height_, kMessageHandler, std::move(callbacks));
    }
    return *page_;
}

void EmbeddedWebView::Load(const std::string& url) { Page().Load(url); }
std::string EmbeddedWebView::Url() const { return page_ ? page_->Url() : ""; }
bool EmbeddedWebView::CanGoBack() const { return page_ && page_->CanGoBack(); }

void EmbeddedWebView::GoBack() {
    if (page_) page_->GoBack();
}

// The answer comes from a real page, so even this const call may have to create one.
std::string EmbeddedWebView::UserAgent() const { return const_cast<EmbeddedWebView*>(this)->Page().UserAgent(); }
void EmbeddedWebView::SetUserAgent(const std::string& agent) { Page().SetUserAgent(agent); }

void EmbeddedWebView::RunScript(const std::string& script, std::function<void(std::optional<std::string>)> done) {
    Page().RunScript(script, std::move(done));
}

// A hidden page loses the keys, and showing it again does not give them back: that takes a new
// press on it.
void EmbeddedWebView::SetShown(bool shown) {
    shown_ = shown;
    if (!shown) focused_ = false;
    if (image_) image_->SetEnabled(shown);
}

uint64_t EmbeddedWebView::FrameCount() const { return page_ ? page_->FrameCount() : 0; }

// Corners 0 and 2 lie opposite each other, so their difference is the size, rounded to whole
// pixels (639.9996 gives 640). This runs each frame, so an unchanged size must return early or the
// page would be resized every time.
void EmbeddedWebView::UpdateFrame() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect) return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const int width = static_cast<int>(std::lround(corners[2].x - corners[0].x));
    const int height = static_cast<int>(std::lround(corners[2].y - corners[0].y));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (page_) page_->Resize(width, height);
}

// With the top-left corner at (100, 500), the screen point (130, 480) becomes (30, 20). The result
// may be negative or beyond the page; PassKeys() relies on that to tell a press outside.
Vector2 EmbeddedWebView::PagePoint(Vector2 screen) const {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect) return screen;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {screen.x - corners[1].x, corners[1].y - screen.y};  // from the top-left corner, y down
}

void EmbeddedWebView::OnPointerDown(PointerEvent& eventData) {
    if (!page_ || !shown_) return;
    focused_ = true;
    // The pointer is moved first, so that the page has it in the right place when the button goes
    // down.
    page_->PointerMoved(PagePoint(eventData.position));
    page_->PointerButton(PagePoint(eventData.position), eventData.button, true);
}

void EmbeddedWebView::OnPointerUp(PointerEvent& eventData) {
    if (page_ && shown_) page_->PointerButton(PagePoint(eventData.position), eventData.button, false);
}

void EmbeddedWebView::OnDrag(PointerEvent& eventData) {
    if (page_ && shown_) page_->PointerMoved(PagePoint(eventData.position));
}

void EmbeddedWebView::OnScroll(PointerEvent& eventData) {
    if (page_ && shown_) page_->Scrolled(PagePoint(eventData.position), eventData.scrollDelta);
}

void EmbeddedWebView::PassKeys() {
    // A press anywhere else takes the keys away from the page.
    if (Input::GetMouseButtonDown(0)) {
        const Vector2 at = PagePoint({Input::MousePosition().x, Input::MousePosition().y});
        if (at.x < 0 || at.y < 0 || at.x >= float(width_) || at.y >= float(height_)) focused_ = false;
    }
    if (!focused_ || !page_) return;
    const std::string& typed = Input::InputString();
    // NextCodePoint() moves i past the bytes it read, so the loop has no step of its own.
    for (size_t i = 0; i < typed.size();) page_->TypeCharacter(utf8::NextCodePoint(typed, i));
    using Named = BrowserPage::NamedKey;
    constexpr std::pair<Key, Named> kNamed[] = {{Key::Backspace, Named::Backspace},
                                                {Key::Return, Named::Enter},
                                                {Key::LeftArrow, Named::Left},
                                                {Key::RightArrow, Named::Right},
                                                {Key::UpArrow, Named::Up},
                                                {Key::DownArrow, Named::Down},
                                                {Key::Tab, Named::Tab}};
    for (auto [key, named] : kNamed)
        if (Input::GetKeyDown(key)) page_->PressNamedKey(named);
}

void EmbeddedWebView::ShowLatestFrame() {
    // Copying a frame is costly, so nothing happens until the page's count differs from the one
    // last shown.
    if (!page_ || page_->FrameCount() == shownFrame_ || page_->FrameWidth() <= 0) return;
    shownFrame_ = page_->FrameCount();
    const int w = page_->FrameWidth(), h = page_->FrameHeight();
    if (!frame_ || frame_->Width() != w || frame_->Height() != h) {
        frame_ = std::make_shared<Texture2D>(w, h);
        frame_->wrapMode = TextureWrapMode::Clamp;
    }
    // The page's rows run top down; the texture's bottom up.
    const std::vector<Rgba8>& pixels = page_->Pixels();
    // With w = 4 and h = 3, page row 0 is written from pixel (3 - 1 - 0) * 4 = 8, the texture's
    // last row, and page row 2 from pixel 0.
    std::span<Rgba8> out = frame_->MutablePixels32();
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * w, w,
                    out.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
    frame_->Apply();
    if (image_) {
        image_->texture = frame_;
        image_->color = {1, 1, 1, 1};
    }
}

void EmbeddedWebView::Update() {
    // The engine goes first, so that a frame it delivers now can be shown in this same call.
    BrowserPage::Pump();
    UpdateFrame();
    if (shown_) PassKeys();
    ShowLatestFrame();
}

void EmbeddedWebView::OnDestroy() {
    // The page goes before the last Pump(), which gives the engine a turn for work left over from
    // its end.
    page_.reset();
    BrowserPage::Pump();
}

}  // namespace engine
