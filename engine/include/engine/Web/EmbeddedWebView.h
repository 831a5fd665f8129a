// A web page of the system's browser engine shown in the element's rectangle: its frames go to the
// element's raw image (added when missing), the pointer, the wheel and typed keys over it go to the
// page. Page scripts send messages as addresses "quillane-message://PATH?KEY=VALUE&..." (values
// percent-encoded) posted through window.webkit.messageHandlers.quillane.postMessage; they arrive
// decoded as a path and its arguments.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Render/Texture.h"
#include "engine/UI/PointerEvents.h"

namespace engine {

class BrowserPage;
class RawImage;

struct PageMessage {
    std::string path;
    std::map<std::string, std::string> arguments;
};

// The message an address of the message scheme carries; none for any other text.
std::optional<PageMessage> ParsePageMessage(std::string_view address);

class EmbeddedWebView final : public Behaviour,
                              public IPressHandler,
                              public IReleaseHandler,
                              public IDragHandler,
                              public IScrollHandler {
public:
    ENGINE_COMPONENT(EmbeddedWebView)
    EmbeddedWebView();
    ~EmbeddedWebView() override;

    static constexpr const char* kMessageHandler = "quillane";
    static constexpr const char* kMessageScheme = "quillane-message";

    // Whether this machine can show pages at all.
    static bool Available();

    void Load(const std::string& url);
    // The page's current address; empty before the first load.
    std::string Url() const;
    bool CanGoBack() const;
    void GoBack();
    std::string UserAgent() const;
    void SetUserAgent(const std::string& agent);
    // Runs a script in the page; done gets its result as text, or none when it failed.
    void RunScript(const std::string& script, std::function<void(std::optional<std::string>)> done = {});

    // A hidden page keeps loading but is neither drawn nor given input.
    void SetShown(bool shown);
    bool IsShown() const { return shown_; }
    // Sizes the page to the element's rectangle now (it also follows it every frame).
    void UpdateFrame();
    // The latest frame; null before the first.
    const std::shared_ptr<Texture2D>& Frame() const { return frame_; }
    uint64_t FrameCount() const;

    Event<PageMessage> messageReceived;
    Event<> pageFinished;
    Event<std::string> pageError;
    // Asked when the page asks to close itself.
    std::function<void()> closeRequested;

    void OnPointerDown(PointerEvent& eventData) override;
    void OnPointerUp(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnScroll(PointerEvent& eventData) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    BrowserPage& Page();
    // Screen pixels to page pixels from the page's top left.
    Vector2 PagePoint(Vector2 screen) const;
    void PassKeys();
    void ShowLatestFrame();

    std::unique_ptr<BrowserPage> page_;
    std::shared_ptr<Texture2D> frame_;
    Ref<RawImage> image_;
    uint64_t shownFrame_ = 0;
    int width_ = 0, height_ = 0;
    bool shown_ = true;
    bool focused_ = false;  // the last press went to the page: typed keys go to it
};

}  // namespace engine
