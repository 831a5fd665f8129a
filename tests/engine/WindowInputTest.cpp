// The window's events reaching Input (SDL's offscreen video driver: no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class WindowInputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The final 0 keeps a driver already set in the environment. This must come before the
        // window opens, since SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Skipping here leaves out the test body, but gtest still runs TearDown, so
        // Display::Close() is also reached when no window opened.
        if (!Display::Open(DisplayMode::Window, 240, 160)) GTEST_SKIP() << "no window system";
    }
    void TearDown() override {
        Display::Close();
        EngineFixture::TearDown();
    }
    // SDL copies the event into its queue, so the address of a parameter is enough.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Typed and composed text lie in different members of the event union. The zeroed event and
    // the size less one keep the text terminated, cutting it if too long.
    static SDL_Event Text(Uint32 type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT)
            std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        else
            std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
        return e;
    }
    static SDL_Event Button(Uint32 which, Sint32 x, Sint32 y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(WindowInputTest, TypedAndComposedTextReachInput) {
    Push(Text(SDL_TEXTEDITING, "qiche"));
    Engine::Tick();  // events are read at the end of the frame
    Engine::Tick();
    EXPECT_EQ(Input::CompositionString(), "qiche");
    // Two commits within one frame must be joined in order.
    Push(Text(SDL_TEXTINPUT, "汽车"));
    Push(Text(SDL_TEXTINPUT, "a"));
    Engine::Tick();
    Engine::Tick();
    EXPECT_EQ(Input::InputString(), "汽车a");
    EXPECT_EQ(Input::CompositionString(), "") << "committed text ends the composition";
}

TEST_F(WindowInputTest, MouseEventsSynthesisedFromTouchesAreLeftOut) {
    Push(Button(SDL_TOUCH_MOUSEID, 10, 10));
    Engine::Tick();
    Engine::Tick();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a touch replayed as a click";
    // The same press with another device id counts, so the id alone decided the refusal above.
    Push(Button(0, 10, 10));
    Engine::Tick();
    Engine::Tick();
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
