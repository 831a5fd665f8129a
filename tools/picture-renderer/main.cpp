// picture-renderer CONTENT --build-settings FILE
// Draws the sample catalogue's pictures offscreen from the packed bundles under CONTENT/assets/bundles,
// as CONTENT/pictures.json lists them (every picture has a file relative to CONTENT, a width and a height):
//   "cars":  + series, profile, code, colour, view [yaw, elevation], margin, raise: the series bundle's
//            car as the app assembles it with the profile's factory wheels, its body group painted in
//            the colour, seen from yaw degrees round from its front and elevation degrees above, its
//            bounding sphere at margin times the picture's shorter half and raise times its radius
//            above the middle (a picture that the screen covers at the bottom); optionally in the
//            scene of an environment bundle (its room and lights, the car's body shadows on its
//            floor) and framing only the part at a path under the car ("wheels/w1");
//   "parts": + bundle: the part bundle's template, seen from its outer side (or from view [yaw, elevation]);
//   "logos": + name, code, colour: a badge in the colour with the name and code set by the engine's
//            text renderer.
// Deterministic: the same pixels on every run.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Configs/AppSetting.h"
#include "FactoryWheels.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Web/Helper/StorageHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Render/Light.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "engine/Xxtea.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using nlohmann::json;

namespace {

constexpr Color kBackdrop{0.80f, 0.82f, 0.86f, 1};
constexpr Color kTextLight{0xF2 / 255.0f, 0xF4 / 255.0f, 0xF7 / 255.0f, 1};
constexpr Color kCard{0x1F / 255.0f, 0x23 / 255.0f, 0x2B / 255.0f, 1};

Color ColourOf(const json& rgb) { return {rgb.at(0).get<float>(), rgb.at(1).get<float>(), rgb.at(2).get<float>(), 1}; }
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The packed bundle CONTENT/assets/bundles/NAME.bundle, opened as the app opens a cached download.
std::shared_ptr<BundleHelper> OpenBundle(const fs::path& content, const std::string& name) {
    const std::string cache = CacheHelper::GetCacheName(AssetType::CarStyle, 1, name + ".bundle", 1);
    const fs::path file = CacheHelper::GetCacheFilePath(cache);
    fs::create_directories(file.parent_path());
    fs::copy_file(content / "assets" / "bundles" / (name + ".bundle"), file, fs::copy_options::overwrite_existing);
    auto bundle = std::make_shared<BundleHelper>(name + ".bundle", false, cache);
    if (bundle->Progress() != 2) throw std::runtime_error("the bundle " + name + " does not open");
    return bundle;
}

// The studio: a key light from the camera's side and a fill from behind.
void Lights() {
    SceneObject* key = SceneObject::Create("Key");
    key->GetTransform()->SetRotation(engine::Quaternion::Euler(45, 150, 0));
    key->Add<engine::Light>()->intensity = 1.3f;
    SceneObject* fill = SceneObject::Create("Fill");
    fill->GetTransform()->SetRotation(engine::Quaternion::Euler(20, -30, 0));
    fill->Add<engine::Light>()->intensity = 0.5f;
}

// A camera that frames every drawn mesh under root from yaw degrees round from its front (+z) and
// elevation degrees above, the box's bounding sphere at margin times the picture's shorter half and
// raise times its radius above the middle.
void Frame(const SceneObject& root, const json& view, float aspect, float margin, float raise = 0) {
    engine::Bounds box;
    bool first = true;
    for (auto* renderer : root.GetAllInChildren<engine::Renderer>()) {
        if (!renderer->RenderedMesh()) continue;
        if (first)
            box = renderer->GetBounds();
        else
            box.Encapsulate(renderer->GetBounds());
        first = false;
    }
    constexpr float kFieldOfView = 30, kRad = engine::Math::Deg2Rad;
    const float yaw = view.at(0).get<float>() * kRad, elevation = view.at(1).get<float>() * kRad;
    const float halfHeight = std::tan(kFieldOfView * kRad / 2);
    const float radius = std::hypot(box.extents.x, box.extents.y, box.extents.z);
    const float distance = radius * margin / std::min(halfHeight, halfHeight * aspect);
    const Vector3 towards{std::sin(yaw) * std::cos(elevation), std::sin(elevation),
                          std::cos(yaw) * std::cos(elevation)};
    auto* camera = SceneObject::Create("Camera")->Add<engine::Camera>();
    camera->GetTransform()->SetPosition(box.center + towards * distance - Vector3{0, radius * raise, 0});
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(elevation / kRad, 180 + yaw / kRad, 0));
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.05f;
    camera->backgroundColor = kBackdrop;
}

// What a picture's objects draw from while it is drawn: a bundle and the scene loaded from it, if any.
struct Kept {
    std::shared_ptr<BundleHelper> bundle;
    std::string scene;
};
// Sets up the scene of a picture at that aspect.
using Drawing = std::function<Kept(float aspect)>;

// Draws one picture: opens the display at its size, lets draw set up the scene, writes the frame and
// destroys what draw added.
void Picture(const fs::path& content, const json& job, const Drawing& draw) {
    const int width = job.at("width"), height = job.at("height");
    if (!engine::Display::Open(engine::DisplayMode::Offscreen, width, height))
        throw std::runtime_error("no offscreen rendering: " + engine::Display::Failure());
    const std::vector<SceneObject*> before = SceneObject::Roots();
    engine::SceneLighting::ambientLight = {0.5f, 0.5f, 0.55f, 1};
    const Kept kept = draw(static_cast<float>(width) / static_cast<float>(height));
    engine::Engine::Tick();
    const fs::path file = content / job.at("file").get<std::string>();
    fs::create_directories(file.parent_path());
    const bool written = engine::Display::WriteScreenshot(file);
    CarHelper::UnLoad();
    if (!kept.scene.empty()) engine::Scenes::UnloadScene(kept.scene);
    for (SceneObject* object : SceneObject::Roots())
        if (std::find(before.begin(), before.end(), object) == before.end()) engine::Object::DestroyNow(object);
    engine::Display::Close();
    if (!written) throw std::runtime_error("cannot write " + file.string());
}

// The scene of the environment bundle, its ring put away as the app puts it away.
Kept Environment(const fs::path& content, const std::string& name) {
    Kept environment{OpenBundle(content, name), ""};
    environment.scene = environment.bundle->ScenePath();
    if (const auto loaded = engine::Scenes::LoadSceneAdditive(environment.scene); !loaded)
        throw std::runtime_error(name + ": " + loaded.Error().message);
    if (SceneObject* ring = SceneObject::Find("/guangquan")) ring->SetActive(false);
    return environment;
}

Kept Car(const fs::path& content, const json& job, float aspect) {
    auto item = std::make_shared<Models::CarItem>();
    item->Style = std::make_shared<Models::CarStyle>();
    item->Style->Code = job.at("code");
    CarHelper::CarItem = item;
    SceneObject::Create("Vantor");
    CarHelper::Load({}, OpenBundle(content, job.at("series")), OpenBundle(content, job.at("profile")),
                    std::make_shared<Configs::PlanConfig>());
    car_picture::FitFactoryWheelParts();
    CarHelper::Car->SetActive(false);
    SceneObject* car = CarHelper::Assembly();
    Kept kept;
    if (job.contains("environment")) {
        kept = Environment(content, job["environment"]);
    } else {
        car->GetTransform()->Find("shadows")->GetSceneObject()->SetActive(false);  // they darken a floor
        Lights();
    }
    const Color paint = ColourOf(job.at("colour"));
    for (SceneObject* part : CarHelper::GetPartialsByGroup(car, CarHelper::PartGroupSettings().front().Code))
        if (auto* renderer = part->Get<engine::Renderer>()) renderer->GetMaterial()->SetColor(paint);
    const SceneObject* framed =
        job.contains("frame") ? car->GetTransform()->Find(job["frame"].get<std::string>())->GetSceneObject() : car;
    Frame(*framed, job.at("view"), aspect, job.at("margin"), job.at("raise"));
    return kept;  // CarHelper holds the car's bundles
}

Kept Part(const fs::path& content, const json& job, float aspect) {
    auto bundle = OpenBundle(content, job.at("bundle"));
    const auto source = bundle->Load<engine::Template>(".prefab");
    if (!source) throw std::runtime_error("no template in " + job.at("bundle").get<std::string>());
    SceneObject* part = engine::Instantiate(*source);
    Lights();
    Frame(*part, job.value("view", json::array({70, 12})), aspect, 1.15f);
    return {bundle, ""};
}

engine::RectTransform* Stretched(SceneObject* object, engine::Vector2 min, engine::Vector2 max) {
    auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0, 0});
    return rect;
}

// A dark card with a disc in the brand's colour, lighter towards its top, inside a light ring.
std::shared_ptr<engine::Texture2D> Badge(int width, int height, Color colour) {
    std::vector<engine::Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2, r = std::min(cx, cy) * 0.9f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            const float inside = std::clamp(r - d + 0.5f, 0.0f, 1.0f),
                        ring = std::clamp(r * 0.035f - std::abs(d - r * 0.93f) + 0.5f, 0.0f, 1.0f);
            Color c =
                Mix(kCard, Mix(colour, kTextLight, 0.25f * static_cast<float>(y) / static_cast<float>(height)), inside);
            c = Mix(c, kTextLight, ring * 0.85f);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                engine::Rgba8::FromColor(c);
        }
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

void Label(SceneObject* canvas, const std::string& text, int size, engine::Vector2 min, engine::Vector2 max) {
    SceneObject* label = SceneObject::Create("Label", canvas->GetTransform(), true);
    Stretched(label, min, max);
    auto* line = label->Add<engine::Text>();
    line->text = text;
    line->fontSize = size;
    line->color = kTextLight;
    line->alignment = engine::Text::TextAnchor::MiddleCenter;
}

Kept Logo(const json& job) {
    const int width = job.at("width"), height = job.at("height");
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->Add<engine::Canvas>();
    SceneObject* badge = SceneObject::Create("Badge", canvas->GetTransform(), true);
    Stretched(badge, {0, 0}, {1, 1});
    badge->Add<engine::RawImage>()->texture = Badge(width, height, ColourOf(job.at("colour")));
    Label(canvas, job.at("name"), height * 27 / 100, {0, 0.42f}, {1, 0.78f});
    std::string code = job.at("code");
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Label(canvas, code, height / 10, {0, 0.24f}, {1, 0.40f});
    return {};
}

// The build settings' bundle key, under which the packed bundles are enciphered.
std::string BundleKey(const fs::path& settingsFile) {
    std::ifstream file(settingsFile);
    if (!file) throw std::runtime_error("cannot read " + settingsFile.string());
    const auto read = engine::json::FromJson<AppSetting>(std::string(std::istreambuf_iterator<char>(file), {}));
    if (!read) throw std::runtime_error("cannot read " + settingsFile.string());
    const AppSetting& setting = *read;
    const auto key = engine::Xxtea::DecryptFromBase64(setting.BundleKey, setting.Identifier);
    if (!key) throw std::runtime_error("the bundle key of " + settingsFile.string() + " does not decipher");
    return *key;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 3 || args[1] != "--build-settings") {
        std::fprintf(stderr, "usage: picture-renderer CONTENT --build-settings FILE\n");
        return 2;
    }
    try {
        const fs::path content = args[0];
        // The bundles are opened from a cache folder of this run's own.
        const fs::path work = content / ".picture-renderer";
        fs::remove_all(work);
        engine::Application::SetFolders(work / "data", work / "cache", QUILLANE_RESOURCES_DIR);
        StorageHelper::BundleKey = BundleKey(args[2]);
        std::ifstream listFile(content / "pictures.json");
        const json list = json::parse(listFile);
        for (const json& job : list.at("cars"))
            Picture(content, job, [&](float aspect) { return Car(content, job, aspect); });
        for (const json& job : list.at("parts"))
            Picture(content, job, [&](float aspect) { return Part(content, job, aspect); });
        for (const json& job : list.at("logos")) Picture(content, job, [&](float) { return Logo(job); });
        fs::remove_all(work);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture-renderer: %s\n", e.what());
        return 1;
    }
    return 0;
}
