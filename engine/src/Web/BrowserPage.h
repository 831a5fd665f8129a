// One page of the system's browser engine, rendered without a GPU into shared memory: its frames, its
// navigation, its script calls and the messages its scripts post. Everything runs on the main thread:
// Pump() hands the engine's pending work its turn and must be called once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class BrowserPage {
public:
    struct Callbacks {
        std::function<void(std::string)> messagePosted;  // a string a page script posted
        std::function<void()> loadFinished;
        std::function<void(std::string)> loadFailed;  // the engine's error text
        std::function<bool()> closeRequested;         // true: the page may close
    };

    // handlerName: the name page scripts post through (window.webkit.messageHandlers.<name>).
    BrowserPage(int width, int height, const std::string& handlerName, Callbacks callbacks);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Whether pages can be shown here at all (the engine and its backend load); logged once when not.
    static bool Available();
    // Runs the browser engine's pending work without waiting.
    static void Pump();

    void Load(const std::string& url);
    std::string Url() const;
    bool CanGoBack() const;
    void GoBack();
    std::string UserAgent() const;
    void SetUserAgent(const std::string& agent);
    // The script's result as text, or none when it failed.
    void RunScript(const std::string& script, std::function<void(std::optional<std::string>)> done);

    void Resize(int width, int height);
    // The latest frame, top row first, RGBA; its size; and a count that grows with each new frame.
    const std::vector<Rgba8>& Pixels() const;
    int FrameWidth() const;
    int FrameHeight() const;
    uint64_t FrameCount() const;

    // Input in page pixels from the top left.
    void PointerMoved(Vector2 at);
    void PointerButton(Vector2 at, int button, bool pressed);
    void Scrolled(Vector2 at, Vector2 delta);
    // A key by its Unicode character (text), or one of the named keys below.
    enum class NamedKey { Backspace, Enter, Left, Right, Up, Down, Tab, Escape };
    void TypeCharacter(uint32_t codepoint);
    void PressNamedKey(NamedKey key);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
