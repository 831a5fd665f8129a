// Test fixtures: a clean engine with a stepped clock and temporary folders, and the app's scene
// ("/Vantor" with "Main Camera"; "/UICanvas" with "Views", "TopViews" and "UICamera"; an event system).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"

namespace testing_support {

// A clean engine for each test: stepped clock, temporary data, cache and fixture-resource folders, and
// a machine-id file in the test's folder that exists only once a test writes it.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 30.0;
    void SetUp() override;
    void TearDown() override;

    // Writes a resource that Resources finds by name ("UI/TestView" → UI/TestView.json).
    void WriteResource(std::string_view name, std::string_view json) const;
    // Writes a blank PNG of that size at a resource path with its extension ("UI/Tile.png").
    void WritePng(const std::string& path, int width, int height) const;
    void Frames(int count);
    // Holds the modifier, presses and releases the key in one frame, and lets go of both the next.
    static void PressKeys(engine::Key modifier, engine::Key key);
    // Resets the engine within a test, keeping the test's folders.
    void Restart() const;

    std::filesystem::path root_, dataDir_, cacheDir_, fixtureResources_;
};

class SceneFixture : public EngineFixture {
protected:
    void SetUp() override;

    // A device: landscape-left, full-screen safe area unless given.
    static engine::DeviceProfile Device(int width, int height, engine::Rect safeArea);
    // Builds the scene; the device must be set first.
    void BuildScene();
    // Builds the scene with one canvas unit per pixel, so that pointer movements read as UI movements.
    void BuildPixelScene();
    engine::Transform* Views() const;
    // Presses and releases the primary pointer on the centre of a UI element, one frame each.
    void Click(const engine::SceneObject* target);
    // The screen point at the centre of a UI element.
    static engine::Vector2 CentreOf(const engine::SceneObject* element);

    engine::SceneObject* vantor_ = nullptr;
    engine::SceneObject* canvas_ = nullptr;
};

}  // namespace testing_support
