// Every view template of the build, built and drawn offscreen: nothing it names may be missing, and
// its rounded shapes are drawn as such.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> TemplateNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUILLANE_RESOURCES_DIR) / "UI"))
        if (entry.path().extension() == ".json") names.push_back("UI/" + entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every text value of a document that names a resource of the build ("UI/...").
void CollectResourceNames(const json::Value& value, std::vector<std::string>& names) {
    if (const auto text = value.AsString()) {
        if (text->starts_with("UI/")) names.push_back(*text);
        return;
    }
    for (size_t i = 0; i < value.Size(); ++i) CollectResourceNames(value[i], names);
}

// The scene with the build's pictures, drawn offscreen; what a view reports missing is kept.
class ViewSceneFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, 640, 360));
        BuildScene();
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType) {
            if (message.starts_with("Missing ")) missing_.push_back(message);
        });
    }
    void TearDown() override {
        Display::Close();
        SceneFixture::TearDown();
    }

    std::vector<std::string> missing_;
};

class ViewTemplatesTest : public ViewSceneFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(ViewTemplatesTest, BuildsAndDrawsWithEveryPictureAndSoundItNames) {
    const auto view = Resources::LoadTemplate(GetParam());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Instantiate(*view, Views()), nullptr);
    Frames(2);
    EXPECT_EQ(missing_, std::vector<std::string>{}) << "while drawn";

    // Pictures a view shows only later (frames of an animation, a result) are named in its fields.
    const auto document = json::Value::Parse(*Resources::LoadText(GetParam()));
    ASSERT_TRUE(document);
    std::vector<std::string> names;
    CollectResourceNames(*document, names);
    for (const std::string& name : names)
        EXPECT_TRUE(Resources::LoadBytes(name, {".png", ".jpg", ".json", ".wav", ".ogg"}))
            << name << " is named but missing";
}

// A shape sprite with nine-slice borders keeps its corners round only when drawn sliced.
TEST_P(ViewTemplatesTest, DrawsEveryRoundedSpriteSliced) {
    const auto view = Resources::LoadTemplate(GetParam());
    ASSERT_NE(view, nullptr);
    SceneObject* root = Instantiate(*view, Views());
    ASSERT_NE(root, nullptr);
    std::vector<std::string> stretched;
    for (const Image* image : root->GetAllInChildren<Image>(Inactive::Included))
        if (image->type != Image::Type::Sliced && !image->spriteName.empty() &&
            Resources::LoadBytes(image->spriteName + ".border", {".json"}))
            stretched.push_back(image->GetSceneObject()->Name() + " (" + image->spriteName + ")");
    EXPECT_EQ(stretched, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Build, ViewTemplatesTest, ::testing::ValuesIn(TemplateNames()),
                         [](const auto& info) { return info.param.substr(3); });

class RenamedNodeTest : public ViewSceneFixture {};

// A view that looks up a node its template no longer has by that name logs the path and goes on.
TEST_F(RenamedNodeTest, IsLoggedWithTheViewThePathAndTheComponent) {
    std::string text = *Resources::LoadText("UI/ToolsView");
    const size_t at = text.find("\"name\": \"Light\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 15, "\"name\": \"Lamp\"");
    const auto view = Template::Parse(text, "ToolsView");
    ASSERT_TRUE(view) << view.Error().message;
    std::vector<std::string> errors;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });
    ASSERT_NE(Instantiate(*view.Value(), Views()), nullptr);
    Frames(2);
    EXPECT_NE(
        std::find(errors.begin(), errors.end(),
                  "No engine::Toggle at \"Top/Light\" under /UICanvas/Views/ToolsView(Clone): \"Light\" is missing"),
        errors.end())
        << ::testing::PrintToString(errors);
}

class BuildPicturesTest : public testing_support::EngineFixture {};

TEST_F(BuildPicturesTest, ThoseNamedInCodeExist) {
    Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
    for (const char* name : {"UI/Common/More", "UI/Common/NonImage", "UI/Loading/00", "UI/Loading/90"})
        EXPECT_TRUE(Resources::LoadBytes(name, {".png"})) << name;
}

}  // namespace
