// Offscreen rendering of materials under lights: paint and its clear coat, the environment's
// reflections, glass, cutouts and normals.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/UI/Image.h"
#include "RenderOffscreenFixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Paint without its clear coat.
std::shared_ptr<Material> Paint(Color color) {
    auto paint = MakeMaterial("CarPaint", color);
    paint->SetFloat("_Metallic", 0);
    paint->SetFloat("_Glossiness", 0.3f);
    paint->SetFloat("_ClearCoat", 0);
    return paint;
}

// The fixture scene: a painted box lit from the left, under a UI panel with a Chinese label.
TEST_F(RenderOffscreenTest, DrawsLitPaintedBoxUnderPanelWithChineseText) {
    MakeCamera({0, 0, -6});
    MakeLight();
    SceneObject* box = MakeObject(Box(1.2f), {Paint({0.9f, 0.1f, 0.1f, 1})});
    box->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
    const Color panelColor{0.12f, 0.14f, 0.17f, 0.92f};
    SceneObject* panel = MakeElement(MakeCanvas(), {0, 0}, {1, 0.28f});
    panel->Add<Image>()->color = panelColor;
    MakeLabel(panel, {0.2f, 0}, {0.8f, 1}, "车辆配置", 30)->alignment = Text::TextAnchor::MiddleCenter;

    Engine::Tick();
    Texture2D frame = Frame();
    ASSERT_TRUE(Display::WriteScreenshot(root_ / "scene.png"));

    // Left face: lit at 45° (less the 4 % its coat reflects away), its highlight and the ambient
    // light; right face: ambient only; paint without metal in both.
    const float ambient = Color{0.2f, 0.2f, 0.2f}.Linear().r;
    // Light and view mirror about the lit face: the coat's highlight π D G F / 4 at roughness 0.7,
    // N·L = N·V = cos 45° (D = 1/(π α²), α² = 0.7⁴; G = 0.757; F = 0.042).
    const float highlight = 0.047f;
    auto litFace = [&](Color albedo) {
        Color l = albedo.Linear();
        float light = 0.958f * 0.707f + ambient;
        return Color{l.r * light + highlight, l.g * light + highlight, l.b * light + highlight, 1}.Encoded();
    };
    struct Point {
        int x, y;
        Color expected;
        float tolerance;
        const char* what;
    } points[] = {
        {8, 170, kBackground, 0.01f, "background"},
        {140, 100, litFace({0.9f, 0.1f, 0.1f}), 0.03f, "lit face"},
        {180, 100, Lit({0.9f, 0.1f, 0.1f}, ambient), 0.02f, "face in shade"},
        {8, 25, Over(panelColor, kBackground), 0.01f, "panel"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, p.y, p.expected, p.tolerance, p.what);

    // The label is white strokes in the panel's middle, nothing beyond its text.
    EXPECT_GT(Brightest(frame, 100, 10, 220, 40), 0.9f);
    ExpectColor(frame, 60, 25, Over(panelColor, kBackground), 0.01f, "panel beside the label");
}

// An environment of distinct blocks (16 × 16 texels, so that mirrored directions land inside a
// block): the ground below, the sky above, and at the horizon four colours by longitude (from
// behind the default camera's right, a quarter turn each).
struct Environment {
    static constexpr Color ground{0.3f, 0.2f, 0.1f, 1}, sky{0.2f, 0.4f, 0.8f, 1};
    static constexpr Color horizon[4] = {
        {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.7f, 0.1f, 1}, {0.8f, 0.8f, 0.1f, 1}, {0.6f, 0.1f, 0.7f, 1}};
    static constexpr int kGroundRows = 6, kHorizonRows = 4, kSize = 16;
    static std::shared_ptr<Texture2D> Make() {
        auto texture = std::make_shared<Texture2D>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                texture->SetPixel(x, y,
                                  y < kGroundRows                   ? ground
                                  : y >= kGroundRows + kHorizonRows ? sky
                                                                    : horizon[x / 4]);
        texture->Apply();
        return texture;
    }
    // The mean in linear light.
    static Color Mean() {
        Color sum = Color::Clear();
        auto add = [&](Color c, int rows) {
            Color l = c.Linear();
            float w = static_cast<float>(rows) / kSize;
            sum = {sum.r + l.r * w, sum.g + l.g * w, sum.b + l.b * w, 1};
        };
        add(ground, kGroundRows);
        add(sky, kSize - kGroundRows - kHorizonRows);
        for (Color c : horizon) add(c, 1);
        return sum.Encoded();
    }
};

// Each case is a quad at the origin turned by a rotation, seen at the frame's centre, under at
// most one directional light: mirrors in the environment, highlights of the paint and of its clear
// coat, and the rim at grazing angles. Expected colours are worked out by hand from the shading model.
TEST_F(RenderOffscreenTest, CarPaintReflectsLightsAndEnvironmentAndTintsTheRim) {
    const auto environment = Environment::Make();
    const Color red{0.8f, 0.1f, 0.1f, 1}, blue{0, 0, 1, 1};
    auto mirror = [&](Material& m) {
        m.SetColor(Color::White());
        m.SetFloat("_Metallic", 1);
        m.SetFloat("_Glossiness", 1);
        m.SetTexture("_CubemapHDR", environment);
    };
    auto blackCoat = [](Material& m) {
        m.SetColor(Color::Black());
        m.SetFloat("_Glossiness", 0.5f);
    };
    auto rim = [&](float alpha, float light) {
        return [=](Material& m) {
            m.SetColor(red);
            m.SetColor("_Rimcolor", {blue.r, blue.g, blue.b, alpha});
            m.SetFloat("_RimPower", 1);
            m.SetFloat("_RimLight", light);
        };
    };
    const float grazingRim = 1 - std::cos(80 * Math::Deg2Rad);  // 1 - N·V at 80°
    // Rough black paint under a glossy clear coat, in the environment or in the dark.
    auto coated = [&](float coatGlossiness, bool inEnvironment) {
        return [=](Material& m) {
            m.SetColor(Color::Black());
            m.SetFloat("_Glossiness", 0);
            m.SetFloat("_ClearCoat", 1);
            m.SetFloat("_ClearCoatGlossiness", coatGlossiness);
            if (inEnvironment) m.SetTexture("_CubemapHDR", environment);
        };
    };
    // The coat's Fresnel at 80°; the rough paint under it reflects little more than 0.04 of the
    // environment's blur (under 0.01).
    const float grazingCoat = 0.04f + 0.96f * std::pow(grazingRim, 5.0f);
    const Color coatMirror = Environment::horizon[1].Linear();
    // 60° off, only the rough paint's lobe is left: D = 1/π, G = 2/3 (N·L = 1/2), F ≈ 0.04, less
    // what the coat reflects.
    const float roughTail = 0.96f * (2 / 3.0f) * 0.04f / 2 * 0.5f;
    // A coat of F0 0.04 and roughness 0.5 (α² = 1/16), light and view along the normal: the peak
    // π·D·F/4 with D = 1/(π α²); 60° off the view, N·H = cos 30° gives D = α²/(π (1 - 0.75 (1 - α²))²),
    // Smith G (k = 9/32) and N·L = 1/2.
    const float peak = 0.04f / 4 * 16;
    const float a2 = 1 / 16.0f, d = 1 - 0.75f * (1 - a2), k = 9 / 32.0f;
    const float offPeak = Math::PI * (a2 / (Math::PI * d * d)) * (0.5f / (0.5f * (1 - k) + k)) * 0.04f / 2 * 0.5f;
    struct Case {
        const char* what;
        Vector3 turn;                // of the quad, Euler degrees
        std::optional<float> light;  // a light along +z turned by this many degrees about y
        std::function<void(Material&)> setUp;
        Color expected;
        float tolerance;
    } cases[] = {
        {"a mirror turned left shows the horizon behind the camera's left",
         {0, 22.5f, 0},
         {},
         mirror,
         Environment::horizon[0],
         0.02f},
        {"a mirror turned right shows the horizon behind the camera's right",
         {0, -22.5f, 0},
         {},
         mirror,
         Environment::horizon[3],
         0.02f},
        {"a mirror tilted back shows the sky", {22.5f, 0, 0}, {}, mirror, Environment::sky, 0.02f},
        {"a mirror tilted forward shows the ground", {-22.5f, 0, 0}, {}, mirror, Environment::ground, 0.02f},
        {"a light behind the camera makes a highlight",
         {},
         0.0f,
         blackCoat,
         Color{peak, peak, peak, 1}.Encoded(),
         0.03f},
        {"a light 60° off makes only its highlight's tail",
         {},
         60.0f,
         blackCoat,
         Color{offPeak, offPeak, offPeak, 1}.Encoded(),
         0.02f},
        {"a glossy coat over rough paint makes a sharp highlight",
         {},
         0.0f,
         coated(0.9f, false),
         Color::White(),
         0.02f},
        {"the coat's highlight is gone 60° off",
         {},
         60.0f,
         coated(0.9f, false),
         Color{roughTail, roughTail, roughTail, 1}.Encoded(),
         0.02f},
        {"at a grazing angle the coat mirrors the environment over rough paint",
         {0, 80, 0},
         {},
         coated(1, true),
         Color{coatMirror.r * grazingCoat, coatMirror.g * grazingCoat, coatMirror.b * grazingCoat, 1}.Encoded(),
         0.06f},
        {"facing the viewer, the paint keeps its colour", {}, {}, rim(1, 0), red, 0.02f},
        {"at a grazing angle the rim colour takes over",
         {0, 80, 0},
         {},
         rim(1, 0),
         Color::Lerp(red.Linear(), blue.Linear(), grazingRim).Encoded(),
         0.03f},
        {"at a grazing angle the rim light glows",
         {0, 80, 0},
         {},
         rim(0, 0.5f),
         Color{red.Linear().r, red.Linear().g, red.Linear().b + 0.5f * grazingRim, 1}.Encoded(),
         0.03f},
    };
    MakeCamera({0, 0, -6});
    SceneObject* quad = MakeObject(Quad({2, 2}), {Paint(red)});
    SceneObject* light = SceneObject::Create("Light");
    light->Add<Light>();
    for (const Case& c : cases) {
        Material fresh = *Paint(red);
        c.setUp(fresh);
        *quad->Get<MeshRenderer>()->SharedMaterials()[0] = fresh;
        quad->GetTransform()->SetRotation(Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z));
        light->SetActive(c.light.has_value());
        if (c.light) light->GetTransform()->SetRotation(Quaternion::Euler(0, *c.light, 0));
        SceneLighting::ambientLight = c.light ? Color::Black() : Color::White();  // unlit: the paint's own colour
        Engine::Tick();
        ExpectColor(Frame(), kWidth / 2, kHeight / 2, c.expected, c.tolerance, c.what);
    }

    // The roughest metal blurs the whole surrounding hemisphere: nearer the environment's mean
    // than the block it faces.
    Material rough = *Paint(red);
    mirror(rough);
    rough.SetFloat("_Glossiness", 0);
    *quad->Get<MeshRenderer>()->SharedMaterials()[0] = rough;
    quad->GetTransform()->SetRotation(Quaternion::Euler(0, 22.5f, 0));
    light->SetActive(false);
    Engine::Tick();
    auto distance = [](Color a, Color b) { return Vector3::Distance({a.r, a.g, a.b}, {b.r, b.g, b.b}); };
    Color shown = Frame().GetPixel(kWidth / 2, kHeight / 2), mean = Environment::Mean();
    EXPECT_LT(distance(shown, mean), 0.5f * distance(Environment::horizon[0], mean))
        << "rough metal shows " << shown.r << " " << shown.g << " " << shown.b;
}

// A white diffuse quad facing a light along the view: it reflects 96 % of the light diffusely.
TEST_F(RenderOffscreenTest, LightAddsUpLinearlyAndBrightnessIsCompressedNotClipped) {
    SceneLighting::ambientLight = Color::Black();
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    auto material = MakeMaterial("Standard", Color::White());
    material->SetFloat("_Glossiness", 0);
    MakeObject(Quad({2, 2}), {material});
    Light* light = SceneObject::Create("Light")->Add<Light>();
    auto shown = [&](float intensity) {
        light->intensity = intensity;
        Engine::Tick();
        return Frame().GetPixel(kWidth / 2, kHeight / 2).g;
    };
    // Half the light is half the linear value: about 0.49 shows as 0.72 encoded, not 0.49.
    const float share = 0.96f + 0.01f;  // diffuse (1 - F) and the coat's π D F / 4 at roughness 1 (D = 1/π)
    const float half = Color{0.5f * share, 0, 0, 1}.Encoded().r;
    EXPECT_NEAR(shown(0.5f), half, 0.02f);
    float previous = shown(1);
    for (float intensity : {2.0f, 4.0f, 8.0f}) {
        float now = shown(intensity);
        EXPECT_GT(now, previous) << "brighter light at intensity " << intensity;
        EXPECT_LT(now, 1.0f) << "clipped at intensity " << intensity;
        previous = now;
    }
}

// Dark glass over a black background in front of a white environment: what shows is its
// reflection, whatever its alpha.
TEST_F(RenderOffscreenTest, GlassKeepsItsReflectionAtAnyAlpha) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    auto environment = std::make_shared<Texture2D>(4, 4);
    environment->SetPixels32(std::vector<Rgba8>(16, Rgba8{255, 255, 255, 255}));
    environment->Apply();
    auto glass = MakeMaterial("Transparent", Color::Black());
    glass->SetFloat("_Glossiness", 1);
    glass->SetTexture("_CubemapHDR", environment);
    MakeObject(Quad({2, 2}), {glass});
    const float reflected = Color{0.04f, 0.04f, 0.04f, 1}.Encoded().r;  // F0 of glass, head on
    for (float alpha : {1.0f, 0.5f, 0.1f}) {
        glass->SetColor({0, 0, 0, alpha});
        Engine::Tick();
        EXPECT_NEAR(Frame().GetPixel(kWidth / 2, kHeight / 2).g, reflected, 0.02f) << "alpha " << alpha;
    }
}

// A leaf texture: its left texel mostly clear, its right one opaque; a red wall behind.
TEST_F(RenderOffscreenTest, CutoutShowsWhatIsBehindWhereAlphaIsBelowTheCutoff) {
    SceneLighting::ambientLight = Color::White();
    MakeCamera({0, 0, -6});
    auto leaf = std::make_shared<Texture2D>(2, 1);
    leaf->filterMode = FilterMode::Point;
    leaf->SetPixels32({{0, 200, 0, 80}, {0, 200, 0, 160}});
    leaf->Apply();
    auto cutout = MakeMaterial("Cutout", Color::White());
    cutout->SetFloat("_Glossiness", 0);
    cutout->SetMainTexture(leaf);
    MakeObject(Quad({2, 2}), {cutout});
    MakeObject(Quad({3, 3}), {MakeMaterial("Unlit/Texture", {0.8f, 0, 0, 1})}, {0, 0, 1});
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 140, 90, {0.8f, 0, 0}, 0.01f, "cut out: the wall");
    Color green = Frame().GetPixel(180, 90);
    EXPECT_LT(green.r, 0.1f) << "kept: the leaf, opaque";
    EXPECT_GT(green.g, 0.6f) << "kept: the leaf, opaque";
}

TEST_F(RenderOffscreenTest, MeshesWithoutNormalsAreShadedWithSmoothOnes) {
    MakeCamera({0, 0, -6});
    SceneObject* light = SceneObject::Create("Light");
    light->Add<Light>();  // shines along +z, onto the quad's front
    auto material = MakeMaterial("Standard", {0.8f, 0.8f, 0.8f, 1});
    auto withNormals = Quad({1, 1});
    auto without = Quad({1, 1});
    without->SetNormals({});
    MakeObject(withNormals, {material}, {-1, 0, 0});
    MakeObject(without, {material}, {1, 0, 0});
    Engine::Tick();
    Texture2D frame = Frame();
    Color expected = frame.GetPixel(160 - 56, 90);
    EXPECT_GT(expected.r, 0.5f);
    ExpectColor(frame, 160 + 56, 90, expected, 0.01f, "quad without normals");
}

// A white quad facing the camera, lit along its plane from one side: flat, it gets no light; with
// a normal map bent 45° along u or v it gets cos 45° where the bent normal turns towards the light
// and none where it turns away. Which way that is follows the tangent frame: computed from the uv
// (u grows to the right, v upwards), with the handedness flipped by mirrored uv or by a mirroring
// transform, or given with the mesh. The same in the lit and in the car-paint shader.
TEST_F(RenderOffscreenTest, NormalMapsBendTheLightAlongTheTangentFrame) {
    SceneLighting::ambientLight = Color::Black();
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    SceneObject* quad = MakeObject(Quad({2, 2}), {MakeMaterial("Standard", Color::White())});
    Light* light = SceneObject::Create("Light")->Add<Light>();
    const auto plain = quad->Get<MeshSource>()->sharedMesh;
    auto mirroredUV = std::make_shared<Mesh>(*plain);
    std::vector<Vector2> uv = plain->Uv();
    for (Vector2& t : uv) t.x = 1 - t.x;
    mirroredUV->SetUVs(uv);
    auto given = std::make_shared<Mesh>(*plain);
    given->SetTangents(std::vector<Vector4>(4, Vector4{0, 1, 0, 1}));  // u up, v to the right

    // Red along u, green along v, blue out of the surface; 128 is 0.
    auto normalMap = [](std::vector<Vector3> texels) {
        auto map = std::make_shared<Texture2D>(static_cast<int>(texels.size()), 1);
        map->filterMode = FilterMode::Point;
        auto channel = [](float v) { return static_cast<uint8_t>(std::lround(128 + 127 * v)); };
        std::vector<Rgba8> pixels;
        for (Vector3 n : texels) pixels.push_back({channel(n.x), channel(n.y), channel(n.z), 255});
        map->SetPixels32(pixels);
        map->Apply();
        return map;
    };
    const Vector3 right{1, 0, 0}, up{0, 1, 0}, normal{0, 0, -1};
    struct TangentFrame {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        Vector3 scale;
        Vector3 uDirection, vDirection;  // on screen
    } frames[] = {
        {"computed", plain, Vector3::One(), right, up},
        {"mirrored uv", mirroredUV, Vector3::One(), -right, up},
        {"mirroring transform", plain, {-1, 1, 1}, -right, up},
        {"given", given, Vector3::One(), up, right},
    };
    const float bend = std::sqrt(0.5f);
    const Vector3 flat{0, 0, 1}, bentAlongU{bend, 0, bend}, bentAlongV{0, bend, bend};
    const struct {
        Vector3 towards;
        Vector3 turn;  // of the light, which shines along its forward axis
    } lights[] = {{right, {0, -90, 0}}, {-right, {0, 90, 0}}, {up, {90, 0, 0}}, {-up, {-90, 0, 0}}};
    auto roughWhite = [](Material& m) {
        m.SetColor(Color::White());
        m.SetFloat("_Glossiness", 0);
    };
    for (auto* makeMaterial :
         {+[] { return MakeMaterial("Standard", Color::White()); }, +[] { return Paint(Color::White()); }}) {
        auto material = makeMaterial();
        roughWhite(*material);
        quad->Get<MeshRenderer>()->SetSharedMaterial(material);
        for (const TangentFrame& f : frames) {
            quad->Get<MeshSource>()->sharedMesh = f.mesh;
            quad->GetTransform()->SetLocalScale(f.scale);
            for (Vector3 b : {flat, bentAlongU, bentAlongV}) {
                material->SetTexture("_BumpMap", normalMap({b}));
                const Vector3 bent = f.uDirection * b.x + f.vDirection * b.y + normal * b.z;
                for (const auto& [l, turn] : lights) {
                    light->GetTransform()->SetRotation(Quaternion::Euler(turn));
                    Engine::Tick();
                    const float lit = std::max(Vector3::Dot(bent, l), 0.0f);
                    ExpectColor(Frame(), kWidth / 2, kHeight / 2, Lit(Color::White(), 0.97f * lit), 0.03f,
                                (material->GetShader().Name().data() + std::string(", ") + f.what + " frame, bent " +
                                 std::to_string(b.x) + "," + std::to_string(b.y) + ", lit from " + std::to_string(l.x) +
                                 "," + std::to_string(l.y))
                                    .c_str());
                }
            }
        }
    }

    // The map scrolls by its own offset: half a turn brings its bent texel over the left half.
    auto material = MakeMaterial("Standard", Color::White());
    roughWhite(*material);
    material->SetTexture("_BumpMap", normalMap({flat, bentAlongU}));
    quad->Get<MeshRenderer>()->SetSharedMaterial(material);
    quad->Get<MeshSource>()->sharedMesh = plain;
    quad->GetTransform()->SetLocalScale(Vector3::One());
    light->GetTransform()->SetRotation(Quaternion::Euler(0, -90, 0));  // from the right
    const int leftHalf = kWidth / 2 - 28;                              // u = 0.25
    for (float offset : {0.0f, 0.5f}) {
        material->SetTextureOffset("_BumpMap", {offset, 0});
        Engine::Tick();
        ExpectColor(Frame(), leftHalf, kHeight / 2, Lit(Color::White(), offset ? 0.97f * bend : 0), 0.03f,
                    "scrolled normal map");
    }
}

}  // namespace
