/*
 * Drives a GIF component in a scene and checks what the Image on the same object shows. A case
 * writes numbered PNG files into the fixture's resource folder, instantiates a template whose GIF
 * reads that folder, then ticks the engine and collects the sprite names that appear. The frames
 * have to be on disk before Make runs, because the sprite list is already checked right after it.
 * Log messages are gathered on the side, so that cases can look for reported mistakes.
 */
#include "UIExtensions/GIF.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Render/Texture.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class GIFTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        // Subscribed after the scene is built, so messages from building it are not collected.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType) { logged.push_back(message); });
    }

    // Frames "GIF/Spin/<name>.png", each width × 10 pixels.
    void WriteFrames(std::initializer_list<std::pair<const char*, int>> frames) const {
        // Runs for an empty list too, which leaves an existing folder without images.
        std::filesystem::create_directories(fixtureResources_ / "GIF/Spin");
        for (auto [name, width] : frames) {
            const std::vector<uint8_t> png = Texture2D(width, 10).EncodeToPNG();
            std::ofstream(fixtureResources_ / "GIF/Spin" / (std::string(name) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    }

    // An image with a GIF set up as a template sets it.
    static GIF* Make(std::string_view fields) {
        // `fields` is spliced in right behind playDelay, so it is either empty or starts with a
        // comma. The anchors stretch the object over its parent, which lets the sizing test see
        // them collapse.
        auto source =
            Template::Parse(std::string(R"({"name": "Spinner", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
            "components": [{"type": "Image"}, {"type": "GIF", "folderName": "Spin", "playDelay": 0.1)") +
                                std::string(fields) + "}]}",
                            "Spinner");
        return Instantiate(**source, SceneObject::Find("/UICanvas/Views")->GetTransform())->Get<GIF>();
    }

    static Image* ImageOf(const GIF* gif) { return gif->Get<Image>(); }

    // The frames shown, one entry per change, over that many frames.
    static std::vector<std::string> Shown(const GIF* gif, int frames) {
        // Starts with the sprite shown before the first tick; a result of one entry means the
        // image did not change.
        std::vector<std::string> shown{ImageOf(gif)->spriteName};
        for (int i = 0; i < frames; ++i) {
            Engine::Tick();
            if (ImageOf(gif)->spriteName != shown.back()) shown.push_back(ImageOf(gif)->spriteName);
        }
        return shown;
    }

    bool Logged(std::string_view message) const {
        // Compares whole messages, trailing spaces included.
        return std::find(logged.begin(), logged.end(), message) != logged.end();
    }

    std::vector<std::string> logged;
};

TEST_F(GIFTest, PlaysTheFramesNumberedFromZeroAndReportsMisnamedOnes) {
    WriteFrames({{"0", 4}, {"1", 4}, {"3", 4}});
    GIF* gif = Make("");
    EXPECT_EQ(gif->sprites, (std::vector<std::string>{"GIF/Spin/0", "GIF/Spin/1"}));
    EXPECT_TRUE(Logged("部分图片命名错误"));
    std::vector<std::string> shown = Shown(gif, 20);
    // Cuts off a number of changes that depends on frame timing. Fewer than four would be padded
    // with empty names and fail the comparison.
    shown.resize(4);
    EXPECT_EQ(shown, (std::vector<std::string>{"GIF/Spin/0", "GIF/Spin/1", "GIF/Spin/0", "GIF/Spin/1"}))
        << "round and round";
}

TEST_F(GIFTest, FramesThatCannotPlayAreReported) {
    struct Case {
        std::initializer_list<std::pair<const char*, int>> frames;
        const char* message;
    } cases[] = {
        {{}, "没有获取到图片文件，检查以下： 1,文件夹路径名设置错误     2,该路径下没有图片 "},
        {{{"2", 4}, {"3", 4}}, "图片文件名没有按照数字顺序从0开始命名 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears the previous case's files, which would otherwise still be in the folder.
        std::filesystem::remove_all(fixtureResources_ / "GIF");
        WriteFrames(c.frames);
        logged.clear();
        GIF* gif = Make("");
        EXPECT_TRUE(Logged(c.message));
        EXPECT_TRUE(gif->sprites.empty());
        EXPECT_EQ(Shown(gif, 5), (std::vector<std::string>{""})) << "nothing plays";
    }
}

TEST_F(GIFTest, SizedByTheTemplateOrByTheFirstFrame) {
    WriteFrames({{"0", 6}, {"1", 9}});
    RectTransform* sized = ImageOf(Make(R"(, "spriteWidth": 40, "spriteHeight": 30)"))->GetRectTransform();
    EXPECT_EQ(sized->AnchorMax(), sized->AnchorMin());
    EXPECT_EQ(sized->SizeDelta(), (Vector2{40, 30}));

    // The frames differ in width, 6 and 9, so 6 shows that the first one set the size.
    RectTransform* native = ImageOf(Make(R"(, "spriteWidth": 40)"))->GetRectTransform();
    EXPECT_EQ(native->AnchorMax(), native->AnchorMin());
    EXPECT_EQ(native->SizeDelta(), (Vector2{6, 10})) << "one size zero: the first frame's own";
}

TEST_F(GIFTest, WithoutLoopStopsOnTheLastFrameAndStartsOverWhenEnabledAgain) {
    WriteFrames({{"0", 4}, {"1", 4}, {"2", 4}});
    GIF* gif = Make(R"(, "loopPlay": false)");
    EXPECT_EQ(Shown(gif, 20), (std::vector<std::string>{"GIF/Spin/0", "GIF/Spin/1", "GIF/Spin/2"}));

    // Disabling rewinds the index at once, without a tick; enabling then shows frame 0.
    gif->SetEnabled(false);
    EXPECT_EQ(gif->SpriteIndex, 0);
    gif->SetEnabled(true);
    EXPECT_EQ(ImageOf(gif)->spriteName, "GIF/Spin/0");
}

TEST_F(GIFTest, DestroyedDropsItsFrames) {
    WriteFrames({{"0", 4}, {"1", 4}});
    GIF* gif = Make("");
    // Fetched first, since gif can't be used after DestroyNow.
    Image* image = ImageOf(gif);
    Object::DestroyNow(gif);
    EXPECT_EQ(image->spriteName, "");
    Engine::Tick();
    EXPECT_EQ(image->spriteName, "") << "nothing plays on";
}

}  // namespace
