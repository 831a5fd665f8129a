// Offscreen rendering on Mesa (EGL surfaceless): scenes drawn by the OpenGL back end and read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/RenderBackend.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIMeshBuilder.h"
#include "engine/Window.h"
#include "GL/GLProgram.h"
#include "Render/DrawingBackend.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Sample points in the tests are fixed pixels of this frame, with row 0 at the bottom. A camera 6
// units away with a 30° field of view sees 6 · tan 15° ≈ 1.61 units above its axis, in 90 pixels,
// so one unit at the origin is about 56 pixels and x = 216 is one unit right of the centre at 160.
// Changing the size moves every such point.
constexpr int kWidth = 320, kHeight = 180;
// Dark enough for the tone mapping to leave it unchanged, so tests can compare a read pixel with
// it directly.
constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};

// A face seen from outside along -normal: corners bottom-left, top-left, top-right, bottom-right,
// wound clockwise.
void AddFace(Mesh& mesh, std::vector<uint32_t>& triangles, Vector3 center, Vector3 normal, Vector2 size) {
    // The up axis must not be parallel to the normal, or the cross product below would be zero and
    // the face would collapse. Upright faces use world up; the top and bottom of a box, with
    // normal.y = ±1, use forward.
    Vector3 up = std::fabs(normal.y) > 0.5f ? Vector3::forward() : Vector3::up();
    // For the normal (0, 0, -1) this is (0, 1, 0) × (0, 0, 1) = (1, 0, 0), so a face turned to the
    // default camera has its right side at +x on screen.
    Vector3 right = Vector3::Cross(up, -normal);
    Vector3 r = right * (size.x / 2), u = up * (size.y / 2);
    // These are copies, since auto drops any reference. The face is appended to them and the
    // setters below put the longer arrays back, so faces added earlier stay in the mesh.
    auto vertices = mesh.vertices();
    auto normals = mesh.normals();
    auto uv = mesh.uv();
    // Taken before the corners are appended, this is the index of the face's first corner: 0 for
    // the first face of a mesh, 4 for the second.
    auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {center - r - u, center - r + u, center + r + u, center + r - u});
    // Each face brings its own four corners and normals instead of sharing them with its
    // neighbours, so a box is shaded flat, with hard edges.
    normals.insert(normals.end(), 4, normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUVs(uv);
    // The indices go to the caller's list, not into the mesh, so the caller chooses which sub-mesh
    // gets them and must hand them over with SetTriangles. For first = 4 they are 4, 5, 6 and 4,
    // 6, 7.
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Puts a face half the size out along each of the six axis directions, giving 24 vertices and 36
// indices around the origin, all in one sub-mesh.
std::shared_ptr<Mesh> Box(float size) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> triangles;
    for (Vector3 n : {Vector3{0, 0, -1}, Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, -1, 0}})
        AddFace(*mesh, triangles, n * (size / 2), n, {size, size});
    // Set once, after the last face, because the indices refer to vertices of all six faces.
    mesh->SetTriangles(triangles);
    return mesh;
}

// A quad facing the default camera (normal -z); split into a left and a right sub-mesh.
std::shared_ptr<Mesh> Quad(Vector2 size, bool split = false) {
    auto mesh = std::make_shared<Mesh>();
    if (!split) {
        std::vector<uint32_t> triangles;
        AddFace(*mesh, triangles, {0, 0, 0}, {0, 0, -1}, size);
        mesh->SetTriangles(triangles);
        return mesh;
    }
    // The halves meet at x = 0. For a width of 2, half 0 has its centre at (0 - 0.5) · 2 / 2 =
    // -0.5 and covers -1 to 0, and half 1 covers 0 to 1. Each has uv from 0 to 1 of its own.
    for (int half = 0; half < 2; ++half) {
        // A new list for each half, as a sub-mesh must hold just its own triangles. The vertices
        // are shared by the whole mesh, so the second list starts at index 4.
        std::vector<uint32_t> triangles;
        AddFace(*mesh, triangles, {(half - 0.5f) * size.x / 2, 0, 0}, {0, 0, -1}, {size.x / 2, size.y});
        mesh->SetTriangles(triangles, half);
    }
    return mesh;
}

std::shared_ptr<Material> MakeMaterial(std::string_view shader, Color color) {
    // The result of Find is dereferenced at once, so the name must be that of a shader the engine
    // knows. Each call makes a new material, and changing one does not touch another test
    // object's.
    auto material = std::make_shared<Material>(*Shader::Find(shader));
    material->SetColor(color);
    return material;
}

// Paint without its clear coat.
std::shared_ptr<Material> Paint(Color color) {
    auto paint = MakeMaterial("CarPaint", color);
    paint->SetFloat("_Metallic", 0);
    // A roughness of 0.7, the value from which the box scene works out the highlight on its lit
    // face. Change both together.
    paint->SetFloat("_Glossiness", 0.3f);
    paint->SetFloat("_ClearCoat", 0);
    return paint;
}

// The interface blends the colours as given.
Color Over(Color top, Color bottom) {
    // The bottom colour is taken as opaque, so the result has alpha 1. A red of 0.12 at alpha 0.92
    // over 0.1 gives 0.12 · 0.92 + 0.1 · 0.08 = 0.1184.
    float a = top.a;
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}

// The 3D picture blends in linear light. Colours below 0.88 show unchanged by the tone mapping.
Color OverInLight(Color top, Color bottom) { return Over(top.Linear(), bottom.Linear()).Encoded(); }

// Linear light of an albedo times an incoming linear light, as shown.
Color Lit(Color albedo, float light) {
    // The product is formed on linear values and encoded at the end; multiplying the encoded
    // colour would come out too dark. The alpha passes through unlit.
    Color a = albedo.Linear();
    return Color{a.r * light, a.g * light, a.b * light, albedo.a}.Encoded();
}

// Fills its rectangle with one quad in its colour.
class Panel : public MeshGraphic {
protected:
    void OnPopulateMesh(UIMeshBuilder& vh) override {
        // The rectangle is in the element's own coordinates, and the corners run clockwise from
        // the bottom left like those of the meshes above. A canvas group's alpha is not applied
        // here; the test expects it in the picture all the same.
        engine::Rect r = rectTransform()->rect();
        Rgba8 c = Rgba8::FromColor(color);
        vh.AddUIVertexQuad({{{r.xMin(), r.yMin(), 0}, c}, {{r.xMin(), r.yMax(), 0}, c}, {{r.xMax(), r.yMax(), 0}, c}, {{r.xMax(), r.yMin(), 0}, c}});
    }
};

// Turns the upper half of a mesh green.
class GreenTop : public UIMeshEffect {
public:
    // Takes the mesh out as a plain list of triangle corners, recolours those above the element's
    // origin and builds the mesh again from the list. Colours belong to corners, so between a red
    // bottom and a green top the face shades gradually.
    void ModifyMesh(UIMeshBuilder& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        for (UIVertex& v : stream)
            if (v.position.y > 0) v.color = {0, 255, 0, 255};
        // The builder still holds the triangles just read. Without clearing it, the recoloured
        // ones would be added to the old ones and each face drawn twice.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

// Gives each test its own offscreen display and helpers that build a scene from code. The helpers
// return plain pointers that the tests use but never delete. Nothing they make shows until
// Engine::Tick or Camera::Render draws it, after which Frame and ExpectColor look at the pixels.
class RenderOffscreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A failed ASSERT in SetUp makes GoogleTest leave out the test body, so no test draws
        // without a display. TearDown still runs.
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        // The ambient light is shared static state that several tests overwrite, so it is set
        // again for each one. The value is an encoded colour; the expected shades use its linear
        // value.
        SceneLighting::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    }
    void TearDown() override {
        Display::Close();
        // Closing must put the null back end in place again, and this is checked after every test
        // of the fixture. As an EXPECT it lets the base TearDown run even when it fails.
        EXPECT_NE(dynamic_cast<NullRenderBackend*>(Engine::GetRenderBackend()), nullptr);
        EngineFixture::TearDown();
    }

    // With no rotation the camera looks along +z, so tests place it at z = -6 and their objects
    // around the origin.
    Camera* MakeCamera(Vector3 position, std::string name = "Camera") {
        auto* camera = SceneObject::Create(std::move(name))->Add<Camera>();
        camera->transform()->SetPosition(position);
        // Fixes the picture's scale, on which the sample points of nearly all scenes rest: about
        // 56 pixels for a unit at 6 units' distance.
        camera->fieldOfView = 30;
        camera->backgroundColor = kBackground;
        return camera;
    }

    // Materials are matched to sub-meshes by their index in the list. Mesh and materials are held
    // by shared pointers, so a test that keeps its own pointer can change them later and see the
    // change in the next frame.
    SceneObject* MakeObject(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials, Vector3 position = {}) {
        SceneObject* object = SceneObject::Create("Mesh");
        object->transform()->SetPosition(position);
        object->Add<MeshSource>()->sharedMesh = std::move(mesh);
        object->Add<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return object;
    }

    // A directional light shining along +x.
    void MakeLight() {
        SceneObject* light = SceneObject::Create("Light");
        // A light shines along its forward axis, +z when unturned; 90° about y turns that to +x.
        // The expected colours take the light's default as white at intensity 1.
        light->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        light->Add<Light>();
    }

    // An image among the fixture's resources under a sprite name ("UI/Edges" → UI/Edges.png).
    void WriteSprite(const std::string& name, const Texture2D& image) const {
        std::vector<uint8_t> png = image.EncodeToPNG();
        std::filesystem::path file = fixtureResources_ / (name + ".png");
        // An output stream does not create missing folders, so a name with a folder, such as
        // "UI/Edges", needs this before the file is opened.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that is flushed and closed at the end of the statement, so the
        // file is complete before an image asks for it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // The cast is unchecked. It holds for objects created with true as the last argument, as
    // MakeCanvas and MakeElement do, and not for those of MakeObject.
    static RectTransform* Rect(SceneObject* object) { return static_cast<RectTransform*>(object->transform()); }

    SceneObject* MakeCanvas() {
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->Add<Canvas>();
        return canvas;
    }

    // An element stretched over [min, max] of its parent's rectangle (fractions).
    static SceneObject* MakeElement(SceneObject* parent, Vector2 min, Vector2 max) {
        SceneObject* e = SceneObject::Create("Element", parent->transform(), true);
        Rect(e)->SetAnchorMin(min);
        Rect(e)->SetAnchorMax(max);
        // With no extra size the rectangle is exactly the span between the anchors: 0.25 to 0.75
        // of a 320-pixel canvas is x 80 to 240.
        Rect(e)->SetSizeDelta({0, 0});
        return e;
    }

    // Reads the picture that was drawn last, so a Tick has to come first. While a render texture
    // is active ReadPixels would read that instead, which is why tests that activate one set it
    // back to null.
    Texture2D Frame() {
        Texture2D frame(kWidth, kHeight);
        frame.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
        return frame;
    }

    // The highest green value in [x0, x1) × [y0, y1): white text on dark ground shows there.
    static float Brightest(const Texture2D& image, int x0, int y0, int x1, int y1) {
        float brightest = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) brightest = std::max(brightest, image.GetPixel(x, y).g);
        return brightest;
    }

    // The label fills its element exactly, so its anchors also set the width at which it wraps.
    // Chinese characters in this font are as wide as the font size: two at size 40 measure 80.
    static Text* MakeLabel(SceneObject* parent, Vector2 min, Vector2 max, std::string text, int fontSize) {
        auto* label = MakeElement(parent, min, max)->Add<Text>();
        label->text = std::move(text);
        label->font = "WenQuanYi Micro Hei";
        label->fontSize = fontSize;
        return label;
    }

    static void ExpectColor(const Texture2D& image, int x, int y, Color expected, float tolerance, const char* what) {
        // Alpha is not compared. A tolerance of 0.01 allows two steps of an 8-bit channel (2 / 255
        // ≈ 0.008); larger ones are for shading worked out by approximation. The checks are
        // EXPECTs, so one run reports every wrong channel and point.
        Color c = image.GetPixel(x, y);
        EXPECT_NEAR(c.r, expected.r, tolerance) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.g, expected.g, tolerance) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.b, expected.b, tolerance) << what << " at " << x << "," << y;
    }
};

// The fixture scene: a painted box lit from the left, under a UI panel with a Chinese label.
TEST_F(RenderOffscreenTest, DrawsLitPaintedBoxUnderPanelWithChineseText) {
    MakeCamera({0, 0, -6});
    MakeLight();
    SceneObject* box = MakeObject(Box(1.2f), {Paint({0.9f, 0.1f, 0.1f, 1})});
    // At 45° two faces show, meeting at the centre column x = 160. The left one has the normal
    // (-0.707, 0, -0.707) and takes cos 45° of the light along +x; the right one is turned away
    // from it. Columns 140 and 180 lie one on each.
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    const Color panelColor{0.12f, 0.14f, 0.17f, 0.92f};
    // 0.28 of 180 pixels: the panel covers the lowest 50 rows, below the points taken on the box.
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
    // The diffuse part, 0.958 · 0.707 ≈ 0.677 of the light plus the ambient, is tinted by the
    // paint. The highlight is added equally to all channels, since without metal it keeps the
    // light's colour.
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
    // Column 60 is left of both the text and the label's element, which starts at 0.2 · 320 = 64.
    ExpectColor(frame, 60, 25, Over(panelColor, kBackground), 0.01f, "panel beside the label");
}


// An environment of distinct blocks (16 × 16 texels, so that mirrored directions land inside a
// block): the ground below, the sky above, and at the horizon four colours by longitude (from
// behind the default camera's right, a quarter turn each).
struct Environment {
    static constexpr Color ground{0.3f, 0.2f, 0.1f, 1}, sky{0.2f, 0.4f, 0.8f, 1};
    static constexpr Color horizon[4] = {{0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.7f, 0.1f, 1}, {0.8f, 0.8f, 0.1f, 1}, {0.6f, 0.1f, 0.7f, 1}};
    // Rows 0 to 5 are ground, 6 to 9 horizon and 10 to 15 sky. A row spans 180° / 16 = 11.25°, so
    // the horizon reaches 22.5° up and down. A mirror tilted by 22.5° turns the view by 45°, four
    // rows from the middle and well inside the ground or sky.
    static constexpr int kGroundRows = 6, kHorizonRows = 4, kSize = 16;
    static std::shared_ptr<Texture2D> Make() {
        auto texture = std::make_shared<Texture2D>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                texture->SetPixel(x, y, y < kGroundRows ? ground : y >= kGroundRows + kHorizonRows ? sky : horizon[x / 4]);
        // SetPixel changes the texture's own pixels; Apply makes the changes count for drawing, so
        // it comes after the last of them.
        texture->Apply();
        return texture;
    }
    // The mean in linear light.
    static Color Mean() {
        Color sum = Color::clear();
        // Weighs a colour by the share of the texture it fills, on linear values. Ground and sky
        // count 6 / 16 each.
        auto add = [&](Color c, int rows) {
            Color l = c.Linear();
            float w = static_cast<float>(rows) / kSize;
            sum = {sum.r + l.r * w, sum.g + l.g * w, sum.b + l.b * w, 1};
        };
        add(ground, kGroundRows);
        add(sky, kSize - kGroundRows - kHorizonRows);
        // Each horizon colour fills four rows over a quarter of the width, as much as one whole
        // row, so the weights add up to 6 + 6 + 4 = 16 sixteenths.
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
    // White, fully metallic and perfectly smooth, so the reflection reaches the eye untinted and
    // sharp and can be compared with a block's own colour.
    auto mirror = [&](Material& m) {
        m.SetColor(Color::white());
        m.SetFloat("_Metallic", 1);
        m.SetFloat("_Glossiness", 1);
        m.SetTexture("_CubemapHDR", environment);
    };
    // Black takes away the diffuse part and leaves the highlight alone. Glossiness 0.5 is the
    // roughness 0.5 (α² = 1/16) of the calculations below.
    auto blackCoat = [](Material& m) {
        m.SetColor(Color::black());
        m.SetFloat("_Glossiness", 0.5f);
    };
    // The two parameters drive separate effects: alpha is how far the paint turns to the rim
    // colour, light how much of that colour is added on top. With a rim power of 1 both grow in
    // proportion to 1 - N·V, about 0.83 at 80° and 0 head on.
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
        // Captures by value, because the returned function is called after coated has returned and
        // its parameters are gone.
        return [=](Material& m) {
            m.SetColor(Color::black());
            m.SetFloat("_Glossiness", 0);
            m.SetFloat("_ClearCoat", 1);
            m.SetFloat("_ClearCoatGlossiness", coatGlossiness);
            if (inEnvironment) m.SetTexture("_CubemapHDR", environment);
        };
    };
    // The coat's Fresnel at 80°; the rough paint under it reflects little more than 0.04 of the
    // environment's blur (under 0.01).
    const float grazingCoat = 0.04f + 0.96f * std::pow(grazingRim, 5.0f);
    // A quad turned by 80° sends the view on 20° to the left of straight ahead, into the second
    // horizon block. Kept linear, as it is scaled by the coat's Fresnel before being encoded.
    const Color coatMirror = Environment::horizon[1].Linear();
    // 60° off, only the rough paint's lobe is left: D = 1/π, G = 2/3 (N·L = 1/2), F ≈ 0.04, less
    // what the coat reflects.
    const float roughTail = 0.96f * (2 / 3.0f) * 0.04f / 2 * 0.5f;
    // A coat of F0 0.04 and roughness 0.5 (α² = 1/16), light and view along the normal: the peak
    // π·D·F/4 with D = 1/(π α²); 60° off the view, N·H = cos 30° gives D = α²/(π (1 - 0.75 (1 - α²))²),
    // Smith G (k = 9/32) and N·L = 1/2.
    const float peak = 0.04f / 4 * 16;
    // In numbers, d = 1 - 0.75 · 15/16 ≈ 0.297, so π·D = a2 / d² ≈ 0.71 against 16 at the peak. k
    // is (1 + roughness)² / 8 = 1.5² / 8.
    const float a2 = 1 / 16.0f, d = 1 - 0.75f * (1 - a2), k = 9 / 32.0f;
    // About 0.71 · 0.78 · 0.04 / 4 ≈ 0.0055, some thirty times weaker than the peak of 0.16. The
    // Smith term has a factor for the light alone, since the view lies along the normal, where its
    // own factor is 1.
    const float offPeak = Math::PI * (a2 / (Math::PI * d * d)) * (0.5f / (0.5f * (1 - k) + k)) * 0.04f / 2 * 0.5f;
    // Without a light the case is shown under white ambient light, so the paint's own colour or
    // its reflection is compared. With one, the ambient is black and the highlight stands alone.
    struct Case {
        const char* what;
        Vector3 turn;                  // of the quad, Euler degrees
        std::optional<float> light;    // a light along +z turned by this many degrees about y
        std::function<void(Material&)> setUp;
        Color expected;
        float tolerance;
    } cases[] = {
        {"a mirror turned left shows the horizon behind the camera's left", {0, 22.5f, 0}, {}, mirror, Environment::horizon[0], 0.02f},
        {"a mirror turned right shows the horizon behind the camera's right", {0, -22.5f, 0}, {}, mirror, Environment::horizon[3], 0.02f},
        {"a mirror tilted back shows the sky", {22.5f, 0, 0}, {}, mirror, Environment::sky, 0.02f},
        {"a mirror tilted forward shows the ground", {-22.5f, 0, 0}, {}, mirror, Environment::ground, 0.02f},
        {"a light behind the camera makes a highlight", {}, 0.0f, blackCoat, Color{peak, peak, peak, 1}.Encoded(), 0.03f},
        {"a light 60° off makes only its highlight's tail", {}, 60.0f, blackCoat, Color{offPeak, offPeak, offPeak, 1}.Encoded(), 0.02f},
        {"a glossy coat over rough paint makes a sharp highlight", {}, 0.0f, coated(0.9f, false), Color::white(), 0.02f},
        {"the coat's highlight is gone 60° off", {}, 60.0f, coated(0.9f, false), Color{roughTail, roughTail, roughTail, 1}.Encoded(), 0.02f},
        {"at a grazing angle the coat mirrors the environment over rough paint",
         {0, 80, 0},
         {},
         coated(1, true),
         Color{coatMirror.r * grazingCoat, coatMirror.g * grazingCoat, coatMirror.b * grazingCoat, 1}.Encoded(),
         0.06f},
        {"facing the viewer, the paint keeps its colour", {}, {}, rim(1, 0), red, 0.02f},
        {"at a grazing angle the rim colour takes over", {0, 80, 0}, {}, rim(1, 0), Color::Lerp(red.Linear(), blue.Linear(), grazingRim).Encoded(), 0.03f},
        {"at a grazing angle the rim light glows",
         {0, 80, 0},
         {},
         rim(0, 0.5f),
         Color{red.Linear().r, red.Linear().g, red.Linear().b + 0.5f * grazingRim, 1}.Encoded(),
         0.03f},
    };
    MakeCamera({0, 0, -6});
    SceneObject* quad = MakeObject(Quad({2, 2}), {Paint(red)});
    // One light serves all cases; it is switched off and on and turned instead of being made
    // again, so there is never a second one adding to the picture.
    SceneObject* light = SceneObject::Create("Light");
    light->Add<Light>();
    for (const Case& c : cases) {
        // Every case starts from plain red paint. The whole material is then copied over the one
        // the renderer already holds, so no texture or value set by an earlier case is left in it.
        Material fresh = *Paint(red);
        c.setUp(fresh);
        *quad->Get<MeshRenderer>()->sharedMaterials()[0] = fresh;
        // Turning about the quad's own centre keeps it under the centre pixel. Even at 80° it is
        // still 2 · cos 80° ≈ 0.35 units wide, about 19 pixels.
        quad->transform()->SetRotation(Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z));
        light->SetActive(c.light.has_value());
        if (c.light) light->transform()->SetRotation(Quaternion::Euler(0, *c.light, 0));
        SceneLighting::ambientLight = c.light ? Color::black() : Color::white();  // unlit: the paint's own colour
        Engine::Tick();
        ExpectColor(Frame(), kWidth / 2, kHeight / 2, c.expected, c.tolerance, c.what);
    }

    // The roughest metal blurs the whole surrounding hemisphere: nearer the environment's mean
    // than the block it faces.
    Material rough = *Paint(red);
    mirror(rough);
    // Has to follow mirror, which sets the glossiness to 1. The ambient light is still white from
    // the last case, which had no light.
    rough.SetFloat("_Glossiness", 0);
    *quad->Get<MeshRenderer>()->sharedMaterials()[0] = rough;
    // The same turn as in the first case, so a sharp mirror would show horizon[0] here and the
    // blur can be measured against that colour.
    quad->transform()->SetRotation(Quaternion::Euler(0, 22.5f, 0));
    light->SetActive(false);
    Engine::Tick();
    // The distance of two encoded colours, taken as points in space. The shown colour must lie
    // less than half as far from the mean as the block does, which proves blurring without fixing
    // an exact shade.
    auto distance = [](Color a, Color b) { return Vector3::Distance({a.r, a.g, a.b}, {b.r, b.g, b.b}); };
    Color shown = Frame().GetPixel(kWidth / 2, kHeight / 2), mean = Environment::Mean();
    EXPECT_LT(distance(shown, mean), 0.5f * distance(Environment::horizon[0], mean))
        << "rough metal shows " << shown.r << " " << shown.g << " " << shown.b;
}

// A white diffuse quad facing a light along the view: it reflects 96 % of the light diffusely.
TEST_F(RenderOffscreenTest, LightAddsUpLinearlyAndBrightnessIsCompressedNotClipped) {
    // Replaces the fixture's ambient light, so the brightness read is the light's alone and
    // doubling the light doubles the linear value.
    SceneLighting::ambientLight = Color::black();
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    auto material = MakeMaterial("Standard", Color::white());
    material->SetFloat("_Glossiness", 0);
    MakeObject(Quad({2, 2}), {material});
    Light* light = SceneObject::Create("Light")->Add<Light>();
    // Draws a new frame at the given intensity and returns the green at the quad's centre. White
    // paint under white light is grey, so one channel is enough.
    auto shown = [&](float intensity) {
        light->intensity = intensity;
        Engine::Tick();
        return Frame().GetPixel(kWidth / 2, kHeight / 2).g;
    };
    // Half the light is half the linear value: about 0.49 shows as 0.72 encoded, not 0.49.
    const float share = 0.96f + 0.01f;  // diffuse (1 - F) and the coat's π D F / 4 at roughness 1 (D = 1/π)
    const float half = Color{0.5f * share, 0, 0, 1}.Encoded().r;
    EXPECT_NEAR(shown(0.5f), half, 0.02f);
    // From full intensity on, every doubling must look brighter and still stay below 1. Clipping
    // would break this twice: the value would reach 1, and two clipped steps would be equal.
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
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    auto environment = std::make_shared<Texture2D>(4, 4);
    // Sixteen white texels, one for each of the 4 × 4: the reflection is the same in whatever
    // direction the glass sends the view.
    environment->SetPixels32(std::vector<Rgba8>(16, Rgba8{255, 255, 255, 255}));
    environment->Apply();
    // Black glass on black ground adds no light of its own, so what the pixel shows is reflection.
    auto glass = MakeMaterial("Transparent", Color::black());
    glass->SetFloat("_Glossiness", 1);
    glass->SetTexture("_CubemapHDR", environment);
    MakeObject(Quad({2, 2}), {glass});
    // About 0.22 when encoded. Were the reflection faded with the glass, alpha 0.1 would leave
    // 0.004, shown as about 0.05, far outside the tolerance.
    const float reflected = Color{0.04f, 0.04f, 0.04f, 1}.Encoded().r;  // F0 of glass, head on
    for (float alpha : {1.0f, 0.5f, 0.1f}) {
        glass->SetColor({0, 0, 0, alpha});
        Engine::Tick();
        EXPECT_NEAR(Frame().GetPixel(kWidth / 2, kHeight / 2).g, reflected, 0.02f) << "alpha " << alpha;
    }
}

// A leaf texture: its left texel mostly clear, its right one opaque; a red wall behind.
TEST_F(RenderOffscreenTest, CutoutShowsWhatIsBehindWhereAlphaIsBelowTheCutoff) {
    SceneLighting::ambientLight = Color::white();
    MakeCamera({0, 0, -6});
    auto leaf = std::make_shared<Texture2D>(2, 1);
    // Without filtering each half of the quad has exactly one texel's alpha; blending would move
    // the cut edge and soften it.
    leaf->filterMode = FilterMode::Point;
    // The alphas are 80 / 255 ≈ 0.31 and 160 / 255 ≈ 0.63. The material keeps the shader's own
    // cutoff, which must lie between them for the test to hold.
    leaf->SetPixels32({{0, 200, 0, 80}, {0, 200, 0, 160}});
    leaf->Apply();
    auto cutout = MakeMaterial("Cutout", Color::white());
    cutout->SetFloat("_Glossiness", 0);
    cutout->SetMainTexture(leaf);
    MakeObject(Quad({2, 2}), {cutout});
    // One unit behind the leaf and larger than it, so the wall fills everything that is cut out.
    // It is seen from 7 units away and still reaches about 72 pixels to either side of the centre.
    MakeObject(Quad({3, 3}), {MakeMaterial("Unlit/Texture", {0.8f, 0, 0, 1})}, {0, 0, 1});
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 140, 90, {0.8f, 0, 0}, 0.01f, "cut out: the wall");
    // Column 180 is on the right texel. Its alpha of 0.63 passes the cutoff and must then count as
    // fully opaque: blending would let the wall's red through.
    Color green = Frame().GetPixel(180, 90);
    EXPECT_LT(green.r, 0.1f) << "kept: the leaf, opaque";
    EXPECT_GT(green.g, 0.6f) << "kept: the leaf, opaque";
}

TEST_F(RenderOffscreenTest, CamerasDrawByDepthIntoTheirViewports) {
    const Color green{0, 0.8f, 0, 1};
    Camera* front = MakeCamera({0, 0, -6}, "Front");
    // The cameras are made in the order 1, 2, 0 of their depths, so drawing them in the order they
    // were made would let the back camera's clear wipe out the others.
    front->depth = 1;
    // Viewports are fractions of the screen, as x, y, width and height from the bottom left: this
    // is the right half, x 160 to 320.
    front->rect = {0.5f, 0, 0.5f, 1};
    front->backgroundColor = green;
    Camera* overlay = MakeCamera({0, 0, -6}, "Overlay");
    overlay->depth = 2;
    // The lowest 45 rows of the leftmost 80 columns. The point at 10, 10 lies inside, over what
    // the back camera drew.
    overlay->rect = {0, 0, 0.25f, 0.25f};
    overlay->clearFlags = CameraClear::Depth;
    overlay->backgroundColor = {1, 0, 0, 1};  // would show if it cleared colour
    MakeCamera({0, 0, -6}, "Back");  // enabled last, depth 0: draws first

    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 10, 170, kBackground, 0.01f, "back camera");
    ExpectColor(frame, 300, 170, green, 0.01f, "front camera's viewport");
    ExpectColor(frame, 10, 10, kBackground, 0.01f, "a camera that clears depth only");
}

TEST_F(RenderOffscreenTest, CullingMaskSelectsLayers) {
    const Color color{0.2f, 0.8f, 0.4f, 1};
    // The box is on layer 8, bit 8 of the mask. The masks are that bit alone, every bit but that
    // one, and all bits, as -1 has them all set.
    struct Case {
        int mask;
        Color expected;
    } cases[] = {{1 << 8, color}, {~(1 << 8), kBackground}, {-1, color}};
    for (const Case& c : cases) {
        // Clears away the camera and box of the case before, which would otherwise draw as well.
        // The display is opened again afterwards, before the new scene is built.
        Engine::Reset();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        MakeCamera({0, 0, -6})->cullingMask = c.mask;
        MakeObject(Box(1), {MakeMaterial("Unlit/Texture", color)})->SetLayer(8);
        Engine::Tick();
        ExpectColor(Frame(), kWidth / 2, kHeight / 2, c.expected, 0.01f, "box centre");
    }
}

TEST_F(RenderOffscreenTest, SubMeshesDrawWithTheirMaterials) {
    const Color red{0.85f, 0, 0, 1}, green{0, 0.85f, 0, 1};
    const Color glass{0, 0, 0.85f, 0.5f};
    auto unlit = [](Color c) { return MakeMaterial("Unlit/Texture", c); };
    // Materials are listed by sub-mesh, left half first. A null entry leaves its half undrawn and
    // the background showing; an entry beyond the second draws the right half once more, so the
    // left one must not change.
    struct Case {
        std::vector<std::shared_ptr<Material>> materials;
        Color left, right;
        const char* what;
    } cases[] = {
        {{unlit(red), unlit(green)}, red, green, "one material per sub-mesh"},
        {{unlit(red), nullptr}, red, kBackground, "a missing material"},
        {{unlit(red), unlit(green), MakeMaterial("UI/Default", glass)}, red, OverInLight(glass, green), "an extra material over the last sub-mesh"},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        MakeCamera({0, 0, -6});
        // Split at x = 0 and 2 units wide, the quad covers columns 104 to 216, so 140 is in the
        // left sub-mesh and 180 in the right one.
        MakeObject(Quad({2, 1}, true), c.materials);
        Engine::Tick();
        Texture2D frame = Frame();
        ExpectColor(frame, 140, 90, c.left, 0.01f, c.what);
        ExpectColor(frame, 180, 90, c.right, 0.01f, c.what);
    }
}

TEST_F(RenderOffscreenTest, TransparentDrawsAfterOpaqueBackToFront) {
    const Color red{0.85f, 0, 0, 0.5f}, blue{0, 0, 0.85f, 0.5f}, white{0.85f, 0.85f, 0.85f, 1};
    MakeCamera({0, 0, -6});
    // The quads are made nearest first and the opaque one last and farthest away, the reverse of
    // the order in which they have to be drawn. A back end that kept the order of creation would
    // let the white wall hide or spoil the others.
    MakeObject(Quad({1, 1}), {MakeMaterial("Transparent", red)}, {0, 0, 0});
    MakeObject(Quad({1, 1}), {MakeMaterial("UI/Default", blue)}, {0, 0, 1});
    MakeObject(Quad({1, 1}), {MakeMaterial("Unlit/Texture", white)}, {0, 0, 2});
    // Transparent unlit: the lit one without lights shows its ambient share.
    Color litRed = Lit(red, SceneLighting::ambientLight.Linear().r);
    Engine::Tick();
    // Worked from the back: blue over white first, then the lit red over that. The blends cannot
    // be swapped, as each takes half of what is already there.
    ExpectColor(Frame(), kWidth / 2, kHeight / 2, OverInLight(litRed, OverInLight(blue, white)), 0.02f, "stack");
}

TEST_F(RenderOffscreenTest, MainTextureFollowsOffsetAndScale) {
    const Color red{0.8f, 0, 0, 1}, green{0, 0.8f, 0, 1}, blue{0, 0, 0.8f, 1}, white{0.8f, 0.8f, 0.8f, 1};
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Without filtering each texel is a flat quarter of the quad and each sample point shows one
    // pure colour.
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, red);
    texture->SetPixel(1, 0, green);
    texture->SetPixel(0, 1, blue);
    texture->SetPixel(1, 1, white);
    texture->Apply();
    struct Case {
        // The uv is scaled and then offset, and wraps around. The left points have u ≈ 0.32: an
        // offset of 0.5 makes it 0.82, the right texel, while the right points at 0.68 go to 1.18
        // and wrap to 0.18. A scale of -1 mirrors: -0.32 wraps to 0.68.
        Vector2 offset, scale;
        Color bottomLeft, bottomRight, topLeft;
    } cases[] = {
        {{0, 0}, {1, 1}, red, green, blue},
        {{0.5f, 0}, {1, 1}, green, red, white},
        {{0, 0}, {-1, 1}, green, red, white},
        {{0, 0}, {1, -1}, blue, white, red},
    };
    MakeCamera({0, 0, -6});
    auto material = MakeMaterial("Unlit/Texture", Color::white());
    material->SetMainTexture(texture);
    MakeObject(Quad({2, 2}), {material});
    for (const Case& c : cases) {
        // The object keeps the same material throughout, so each pass also checks that a change to
        // it reaches the next frame. Offset and scale are both set each time, leaving nothing of
        // the case before.
        material->SetMainTextureOffset(c.offset);
        material->SetMainTextureScale(c.scale);
        Engine::Tick();
        Texture2D frame = Frame();
        ExpectColor(frame, 140, 70, c.bottomLeft, 0.01f, "bottom left");
        ExpectColor(frame, 180, 70, c.bottomRight, 0.01f, "bottom right");
        ExpectColor(frame, 140, 110, c.topLeft, 0.01f, "top left");
    }
}

TEST_F(RenderOffscreenTest, DrawsMeshAndTextureChangesMadeAtRunTime) {
    MakeCamera({0, 0, -6});
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, {0.8f, 0, 0, 1});
    texture->Apply();
    auto material = MakeMaterial("Unlit/Texture", Color::white());
    material->SetMainTexture(texture);
    auto mesh = Quad({1, 1});
    MakeObject(mesh, {material});
    Engine::Tick();
    ExpectColor(Frame(), 160, 90, {0.8f, 0, 0}, 0.01f, "before");

    // A copy of the positions; moving them has no effect on the mesh until SetVertices hands them
    // back.
    std::vector<Vector3> moved = mesh->vertices();
    // 1.5 units are 84 pixels. The quad is 56 wide, so it leaves its old place entirely and the
    // centre must show the background again.
    for (Vector3& v : moved) v.x -= 1.5f;
    mesh->SetVertices(moved);
    texture->SetPixel(0, 0, {0, 0.8f, 0, 1});
    texture->Apply();
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 160, 90, kBackground, 0.01f, "where the quad was");
    ExpectColor(frame, 160 - 84, 90, {0, 0.8f, 0}, 0.01f, "where it went, in its new colour");
}

TEST_F(RenderOffscreenTest, FadeCoversCameraPictureButNotOverlayCanvas) {
    Camera* camera = MakeCamera({0, 0, -6});
    // Half-transparent black halves the background to (0.05, 0.05, 0.15).
    camera->fadeColor = {0, 0, 0, 0.5f};
    const Color panel{0.9f, 0.5f, 0.2f, 1};
    // The lower left quarter, x 0 to 160 and y 0 to 90. The fade belongs to the camera's picture,
    // and an overlay canvas is drawn after it, so the panel keeps its full colour.
    MakeElement(MakeCanvas(), {0, 0}, {0.5f, 0.5f})->Add<Image>()->color = panel;
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 300, 170, Over(camera->fadeColor, kBackground), 0.01f, "faded scene");
    ExpectColor(frame, 40, 40, panel, 0.01f, "panel");
}

TEST_F(RenderOffscreenTest, CanvasDrawsInSiblingOrderWithGroupAlpha) {
    MakeCamera({0, 0, -6});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
    SceneObject* canvas = MakeCanvas();
    MakeElement(canvas, {0, 0}, {0.5f, 1})->Add<Image>()->color = red;
    // Covers x 80 to 240, over the right half of the red image and 80 columns of bare background,
    // so its half alpha can be checked against both.
    SceneObject* group = MakeElement(canvas, {0.25f, 0}, {0.75f, 1});
    group->Add<CanvasGroup>()->alpha = 0.5f;
    // The image itself is opaque green; its alpha of 0.5 comes from the group on its parent.
    MakeElement(group, {0, 0}, {1, 1})->Add<Image>()->color = green;
    SceneObject* hidden = MakeElement(canvas, {0, 0}, {1, 1});
    hidden->Add<Image>()->color = white;
    // The white image covers the whole canvas, so it would spoil nearly every point if inactive
    // elements were drawn.
    hidden->SetActive(false);
    // Reaches from x 192 to the right edge. Half filled it stops at 256, so column 230 is white,
    // although the group below it also covers that column, and column 300 stays empty.
    Image* last = MakeElement(canvas, {0.6f, 0}, {1, 1})->Add<Image>();
    last->color = white;
    last->type = Image::Type::Filled;
    last->fillAmount = 0.5f;  // covers 0.6 to 0.8 of the width

    Engine::Tick();
    Texture2D frame = Frame();
    struct Point {
        int x;
        Color expected;
        const char* what;
    } points[] = {
        {30, red, "first sibling"},
        {130, Over({0, 1, 0, 0.5f}, red), "later sibling at half alpha over it"},
        {175, Over({0, 1, 0, 0.5f}, kBackground), "half alpha over the scene"},
        {230, white, "last sibling on top, filled part"},
        {300, kBackground, "beyond the filled part"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, 90, p.expected, 0.01f, p.what);
}

// A 9 × 9 sprite in bands: texels 0-2 and 6-8 outer, 3-5 inner; red where both coordinates are
// outer, blue where both are inner, green elsewhere. Sliced, its 4-texel corners are red with a
// green rim, the edges green, the middle blue.
TEST_F(RenderOffscreenTest, SlicedImagesKeepTheirCornersAndShrinkThemOnlyWhereTheyDoNotFit) {
    Texture2D sprite(9, 9);
    auto inner = [](int t) { return t >= 3 && t <= 5; };
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            sprite.SetPixel(x, y, inner(x) && inner(y) ? Color{0, 0, 1, 1} : inner(x) || inner(y) ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
    std::filesystem::create_directories(fixtureResources_ / "UI");
    const std::vector<uint8_t> png = sprite.EncodeToPNG();
    std::ofstream(fixtureResources_ / "UI" / "Slice.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The border lies beside the picture under the same name. 4 + 4 of 9 texels leave a single
    // column and row, texel 4, to be stretched: blue in the middle, green along the edges.
    std::ofstream(fixtureResources_ / "UI" / "Slice.border.json") << R"({"left": 4, "right": 4, "top": 4, "bottom": 4})";

    MakeCamera({0, 0, -6});
    SceneObject* canvas = MakeCanvas();
    // Takes a rectangle in screen pixels and turns it into anchor fractions, so the corners can be
    // checked pixel by pixel.
    auto place = [&](float x0, float y0, float x1, float y1) {
        Image* image = MakeElement(canvas, {x0 / kWidth, y0 / kHeight}, {x1 / kWidth, y1 / kHeight})->Add<Image>();
        image->spriteName = "UI/Slice";
        image->type = Image::Type::Sliced;
    };
    place(10, 10, 210, 110);   // room for the 4-unit corners
    place(10, 150, 210, 154);  // 4 high: corners shrunk to 2 units
    Engine::Tick();
    Texture2D frame = Frame();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // The point at 16, 11 tells slicing from stretching: it is 6 pixels into the element.
    // Stretched to 200 pixels a texel is 22 wide, so it would be in the red first one; sliced, the
    // corner ends after 4 and the green edge has begun.
    struct Point {
        int x, y;
        Color expected;
        float tolerance;  // wider where the shrunk sprite is drawn from a smaller mipmap level
        const char* what;
    } points[] = {
        {11, 11, red, 0.05f, "corner"},
        {208, 108, red, 0.05f, "opposite corner"},
        {16, 11, green, 0.05f, "bottom edge beside the corner, where a stretched sprite is still red"},
        {11, 60, green, 0.05f, "left edge"},
        {110, 60, blue, 0.05f, "middle"},
        {110, 150, green, 0.15f, "bottom edge of the low element"},
        {110, 153, green, 0.15f, "top edge of the low element"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, p.y, p.expected, p.tolerance, p.what);
}

TEST_F(RenderOffscreenTest, MasksClipDrawingToTheIntersectionOfTheirRectangles) {
    MakeCamera({0, 0, -6});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    SceneObject* canvas = MakeCanvas();
    SceneObject* outer = MakeElement(canvas, {0.25f, 0}, {0.75f, 1});  // x 80..240
    outer->Add<RectMask>();
    // From -0.5 to 1.5 of the mask's 160 pixels, which is the whole screen's width, so the red
    // must end at the mask on both sides.
    MakeElement(outer, {-0.5f, 0}, {1.5f, 1})->Add<Image>()->color = red;
    SceneObject* inner = MakeElement(outer, {0.5f, 0.5f}, {1.5f, 1});  // x 160..320, y 90..180
    inner->Add<RectMask>();
    // Reaches far past both masks. What may show of it is where they overlap, x 160 to 240 and y
    // 90 to 180: a mask inside another narrows the clipping and does not replace it.
    MakeElement(inner, {-2, -2}, {2, 2})->Add<Image>()->color = green;
    // Made after the masks but beside them, not below, so the clipping must be lifted again before
    // it is drawn.
    MakeElement(canvas, {0.9f, 0}, {1, 1})->Add<Image>()->color = white;
    SceneObject* strip = MakeElement(canvas, {0, 0}, {0.1f, 1});  // x 0..32
    strip->Add<RectMask>();
    // Laid by the canvas over x 16..336, y 90..270 (its centre at the strip's pivot plus half the screen).
    SceneObject* nested = SceneObject::Create("Nested", strip->transform(), true);
    nested->Add<Canvas>();
    // The blue image fills the nested canvas. Clipped by the strip it shows from x 16 to 32, so
    // the mask has to reach through the canvas boundary.
    MakeElement(nested, {0, 0}, {1, 1})->Add<Image>()->color = blue;

    Engine::Tick();
    Texture2D frame = Frame();
    struct Point {
        int x, y;
        Color expected;
        const char* what;
    } points[] = {
        {40, 90, kBackground, "left of the outer mask"},
        {82, 45, red, "inside the outer mask"},
        {120, 135, red, "inside the outer mask, left of the inner one"},
        {200, 135, green, "inside both masks"},
        {237, 92, green, "inside both masks, by their corner"},
        {200, 45, red, "below the inner mask"},
        {270, 135, kBackground, "inside the inner mask, right of the outer one"},
        {310, 90, white, "a later sibling outside the masks"},
        {24, 135, blue, "a canvas nested in a mask, inside it"},
        {40, 135, kBackground, "a canvas nested in a mask, outside it"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, p.y, p.expected, 0.01f, p.what);
}

TEST_F(RenderOffscreenTest, RawImageShowsItsTextureObjectThroughItsUVRect) {
    MakeCamera({0, 0, -6});
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->filterMode = FilterMode::Point;
    texture->SetPixels32({{255, 0, 0, 255}, {0, 0, 255, 255}});
    texture->Apply();
    SceneObject* canvas = MakeCanvas();
    // Shows the whole texture over 160 columns, 80 for each texel.
    auto* whole = MakeElement(canvas, {0, 0}, {0.5f, 1})->Add<RawImage>();
    whole->texture = texture;
    auto* rightHalf = MakeElement(canvas, {0.5f, 0}, {1, 1})->Add<RawImage>();
    rightHalf->texture = texture;
    // x, y, width and height in uv: the image starts at u = 0.5 and shows the right texel alone,
    // blue from edge to edge.
    rightHalf->uvRect = {0.5f, 0, 0.5f, 1};

    Engine::Tick();
    Texture2D frame = Frame();
    struct Point {
        int x;
        Color expected;
        const char* what;
    } points[] = {
        {40, {1, 0, 0}, "left texel"},
        {120, {0, 0, 1}, "right texel"},
        {200, {0, 0, 1}, "right half of the UV space, left edge"},
        {300, {0, 0, 1}, "right half of the UV space, right edge"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, 90, p.expected, 0.01f, p.what);
}

TEST_F(RenderOffscreenTest, RawImageShowsWhatACameraDrewIntoARenderTexture) {
    const Color picture{0.2f, 0.8f, 0.4f, 1};
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = picture;
    // The camera draws into the texture instead of the screen. With no other camera, the screen
    // around the raw image stays black.
    camera->targetTexture = std::make_shared<RenderTexture>(64, 36);
    MakeElement(MakeCanvas(), {0, 0}, {0.5f, 1})->Add<RawImage>()->texture = camera->targetTexture;

    // One tick must be enough: the camera's picture has to be in the texture before the canvas
    // that shows it is drawn.
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 80, 90, picture, 0.01f, "raw image");
    ExpectColor(frame, 240, 90, {0, 0, 0}, 0.01f, "beside it, where no camera draws");
}

TEST_F(RenderOffscreenTest, MeshGraphicDrawsItsMeshAfterEffects) {
    MakeCamera({0, 0, -6});
    SceneObject* element = MakeElement(MakeCanvas(), {0.5f, 0.5f}, {1, 1});
    element->Add<Panel>()->color = {1, 0, 0, 1};
    // The panel writes opaque corners, so the half alpha in the picture comes from the group, for
    // a mesh drawn by custom code as for an image.
    element->Add<CanvasGroup>()->alpha = 0.5f;
    Engine::Tick();
    ExpectColor(Frame(), 240, 100, Over({1, 0, 0, 0.5f}, kBackground), 0.01f, "mesh");

    // Added after a frame has been drawn, so the element's mesh must be built again with the
    // effect and not taken from the frame before.
    element->Add<GreenTop>();
    Engine::Tick();
    Texture2D frame = Frame();
    // The centre of the element, x 160 to 320 and y 90 to 180, where red corners below and green
    // ones above mix in equal parts.
    ExpectColor(frame, 240, 135, Over({0.5f, 0.5f, 0, 0.5f}, kBackground), 0.02f, "halfway between red and green corners");
    ExpectColor(frame, 100, 100, kBackground, 0.01f, "beside it");
}

TEST_F(RenderOffscreenTest, CameraRenderCapturesSceneAndItsCanvasIntoTargetTexture) {
    const Color boxColor{0.2f, 0.8f, 0.4f, 1}, panel{1, 1, 0, 1};
    Camera* camera = MakeCamera({0, 0, -6});
    MakeObject(Box(1), {MakeMaterial("Unlit/Texture", boxColor)});
    // The interface camera draws a canvas over the same target (as a capture with the UI does).
    Camera* uiCamera = MakeCamera({0, 0, -6}, "UICamera");
    // Keeps the colours the scene camera has already put into the shared target, on which the
    // interface is drawn.
    uiCamera->clearFlags = CameraClear::Depth;
    // Layer 5 alone, so the interface camera does not draw the box again over its own panel.
    uiCamera->cullingMask = 1 << 5;
    SceneObject* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->Get<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = uiCamera;
    MakeElement(canvasObject, {0, 0}, {0.25f, 1})->Add<Image>()->color = panel;

    auto target = std::make_shared<RenderTexture>(64, 36);
    camera->targetTexture = target;
    uiCamera->targetTexture = target;
    // Rendered by hand, without a tick, and in this order: the scene camera clears the colours, so
    // after the interface camera it would wipe the panel away.
    camera->Render();
    uiCamera->Render();
    // ReadPixels takes its pixels from the active render texture, so the target is made active for
    // the reading and released straight after.
    RenderTexture::SetActive(target);
    Texture2D capture(64, 36);
    capture.ReadPixels({0, 0, 64, 36}, 0, 0);
    RenderTexture::SetActive(nullptr);

    ExpectColor(capture, 32, 18, boxColor, 0.01f, "scene");
    ExpectColor(capture, 60, 33, kBackground, 0.01f, "background");
    ExpectColor(capture, 4, 18, panel, 0.01f, "interface");
}

TEST_F(RenderOffscreenTest, ScreenshotIsThePngOfTheLastFrame) {
    MakeCamera({0, 0, -6});
    MakeObject(Box(1), {MakeMaterial("Unlit/Texture", {1, 0.5f, 0, 1})});
    Engine::Tick();
    std::filesystem::path file = root_ / "shot.png";
    ASSERT_TRUE(Display::WriteScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named bytes instead of reading the file.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is a placeholder; loading replaces it with that of the picture, which the next
    // checks confirm.
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(bytes));
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    // Exact equality, since PNG loses nothing. It also shows that the rows are saved the right way
    // up and the channels in order.
    EXPECT_EQ(shot.GetPixels32(), Frame().GetPixels32());
}

TEST_F(RenderOffscreenTest, LabelWrapsInsideItsRectangle) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    // 64 pixels wide: two characters of 28 a line.
    MakeLabel(MakeCanvas(), {0.4f, 0.3f}, {0.6f, 0.9f}, "车辆配置", 28);
    Engine::Tick();
    Texture2D frame = Frame();
    // The element covers x 128 to 192 and y 54 to 162, and lines are laid from its top, so the
    // first one is in the highest rows and the second below it.
    EXPECT_GT(Brightest(frame, 128, 130, 192, 162), 0.9f) << "first line";
    EXPECT_GT(Brightest(frame, 128, 96, 192, 128), 0.9f) << "second line";
    // Unwrapped, the four characters would be 112 pixels wide and run out of the rectangle to the
    // right, where it must stay dark.
    EXPECT_LT(Brightest(frame, 192, 54, 320, 162), 0.1f) << "beside the rectangle";
}

TEST_F(RenderOffscreenTest, TextMeasuresWithInstalledFontWhileOpen) {
    Text* label = MakeLabel(MakeCanvas(), {0, 0}, {1, 1}, "", 40);
    // Measures right after setting the text, without a tick, so the width must be worked out on
    // request and not come from the last drawn layout.
    auto width = [&](const char* text) {
        label->text = text;
        return label->PreferredWidth();
    };
    EXPECT_NEAR(width("车辆"), 80, 1);
    EXPECT_LT(width("iiii"), width("WWWW"));
    // The width of a text with several lines is that of its widest line, here two characters of
    // 40.
    EXPECT_NEAR(width("车辆\n车"), 80, 1);

    // Without a display there are no real glyph widths, and all letters count the same. TearDown
    // closes the display again, so closing must work twice.
    Display::Close();
    EXPECT_FLOAT_EQ(width("iiii"), width("WWWW"));
}

TEST_F(RenderOffscreenTest, ARenderTextureTheDriverRefusesStopsRenderingAndTheScreenshot) {
    MakeCamera({0, 0, -6});
    Engine::Tick();
    // A plain frame comes first to show that the failure found below is the render texture's and
    // was not there before.
    ASSERT_TRUE(Display::failure().empty());
    Camera* capture = MakeCamera({0, 0, -6}, "Capture");
    // More than a million pixels wide, beyond the texture sizes that drivers accept, so building
    // the frame buffer must fail.
    capture->targetTexture = std::make_shared<RenderTexture>(1 << 20, 4);
    Engine::Tick();
    EXPECT_NE(Display::failure().find("frame buffer"), std::string::npos) << Display::failure();
    // After a failure a screenshot must be refused and no file left behind, so a caller cannot
    // mistake an old or empty picture for a result.
    EXPECT_FALSE(Display::WriteScreenshot(root_ / "failed.png"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "failed.png"));
}

TEST_F(RenderOffscreenTest, ProgramsThatDoNotBuildThrowTheirLog) {
    // A valid vertex shader, so that each failure comes from the fragment shader paired with it.
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    // The first shader uses an unknown name and fails to compile, and the compiler's log quotes
    // the name. The second declares a function without a body, which compiles and fails when the
    // program is linked.
    struct Case {
        const char* fragment;
        const char* expected;
    } cases[] = {
        {"#version 330 core\nout vec4 c;\nvoid main() { c = undeclared; }\n", "undeclared"},
        {"#version 330 core\nout vec4 c;\nvec4 Missing();\nvoid main() { c = Missing(); }\n", "link"},
    };
    for (const Case& c : cases) {
        try {
            GLProgram program(vertex, c.fragment);
            // Reached when the constructor did not throw, which is a failure of the test.
            ADD_FAILURE() << "built: " << c.fragment;
        } catch (const GLFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// A sprite whose left and right edges differ, magnified: repeating would blend the right edge
// into the left one.
TEST_F(RenderOffscreenTest, SpritesClampToTheirEdges) {
    Texture2D sprite(2, 1);
    sprite.SetPixels32({{255, 0, 0, 255}, {0, 0, 255, 255}});
    WriteSprite("UI/Edges", sprite);
    MakeCamera({0, 0, -6});
    SceneObject* canvas = MakeCanvas();
    // Each of the two texels is 80 pixels wide. At the first column the sample lies almost half a
    // texel outside the first texel's centre, so a repeating texture would mix in about 49 % of
    // the blue one.
    MakeElement(canvas, {0, 0}, {0.5f, 1})->Add<Image>()->spriteName = "UI/Edges";
    // The same file through the other way of naming a picture, which must clamp as well.
    MakeElement(canvas, {0.5f, 0}, {1, 1})->Add<RawImage>()->textureName = "UI/Edges";
    Engine::Tick();
    Texture2D frame = Frame();
    for (int x : {0, 160}) {
        ExpectColor(frame, x, 90, {1, 0, 0}, 0.01f, "left edge");
        ExpectColor(frame, x + 159, 90, {0, 0, 1}, 0.01f, "right edge");
    }
}

TEST_F(RenderOffscreenTest, MeshesWithoutNormalsAreShadedWithSmoothOnes) {
    MakeCamera({0, 0, -6});
    SceneObject* light = SceneObject::Create("Light");
    light->Add<Light>();  // shines along +z, onto the quad's front
    auto material = MakeMaterial("Standard", {0.8f, 0.8f, 0.8f, 1});
    auto withNormals = Quad({1, 1});
    auto without = Quad({1, 1});
    // Takes the normals away and leaves all else alike, so any difference between the two quads
    // comes from the ones computed in their place.
    without->SetNormals({});
    MakeObject(withNormals, {material}, {-1, 0, 0});
    MakeObject(without, {material}, {1, 0, 0});
    Engine::Tick();
    Texture2D frame = Frame();
    // The quad with normals serves as the expected colour, so no shading has to be worked out.
    // They stand one unit, 56 pixels, left and right of the centre and are seen at the same angle.
    Color expected = frame.GetPixel(160 - 56, 90);
    // The reference must be clearly lit; otherwise two equally dark quads would pass.
    EXPECT_GT(expected.r, 0.5f);
    ExpectColor(frame, 160 + 56, 90, expected, 0.01f, "quad without normals");
}

// A white quad facing the camera, lit along its plane from one side: flat, it gets no light; with
// a normal map bent 45° along u or v it gets cos 45° where the bent normal turns towards the light
// and none where it turns away. Which way that is follows the tangent frame: computed from the uv
// (u grows to the right, v upwards), with the handedness flipped by mirrored uv or by a mirroring
// transform, or given with the mesh. The same in the lit and in the car-paint shader.
TEST_F(RenderOffscreenTest, NormalMapsBendTheLightAlongTheTangentFrame) {
    SceneLighting::ambientLight = Color::black();
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    SceneObject* quad = MakeObject(Quad({2, 2}), {MakeMaterial("Standard", Color::white())});
    Light* light = SceneObject::Create("Light")->Add<Light>();
    const auto plain = quad->Get<MeshSource>()->sharedMesh;
    auto mirroredUV = std::make_shared<Mesh>(*plain);
    std::vector<Vector2> uv = plain->uv();
    // Swaps left and right in the texture while the corners stay where they are, so u now grows to
    // the left on screen.
    for (Vector2& t : uv) t.x = 1 - t.x;
    mirroredUV->SetUVs(uv);
    auto given = std::make_shared<Mesh>(*plain);
    // The fourth component is the handedness. With the normal (0, 0, -1), normal × tangent = (1,
    // 0, 0), and the factor 1 keeps v pointing right. These directions contradict the uv on
    // purpose, to show that given tangents win over computed ones.
    given->SetTangents(std::vector<Vector4>(4, Vector4{0, 1, 0, 1}));  // u up, v to the right

    // Red along u, green along v, blue out of the surface; 128 is 0.
    auto normalMap = [](std::vector<Vector3> texels) {
        auto map = std::make_shared<Texture2D>(static_cast<int>(texels.size()), 1);
        map->filterMode = FilterMode::Point;
        // Maps -1 to 1 onto 1 to 255: 0.707 becomes 128 + 89.8, rounded to 218.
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
        {"computed", plain, Vector3::one(), right, up},
        {"mirrored uv", mirroredUV, Vector3::one(), -right, up},
        {"mirroring transform", plain, {-1, 1, 1}, -right, up},
        {"given", given, Vector3::one(), up, right},
    };
    // cos 45° = sin 45°, so each bent vector has length 1.
    const float bend = std::sqrt(0.5f);
    const Vector3 flat{0, 0, 1}, bentAlongU{bend, 0, bend}, bentAlongV{0, bend, bend};
    // towards points from the quad to the light, and turn makes the light shine the opposite way:
    // -90° about y turns its forward axis from +z to -x, so it comes from the right.
    const struct {
        Vector3 towards;
        Vector3 turn;  // of the light, which shines along its forward axis
    } lights[] = {{right, {0, -90, 0}}, {-right, {0, 90, 0}}, {up, {90, 0, 0}}, {-up, {-90, 0, 0}}};
    auto roughWhite = [](Material& m) {
        m.SetColor(Color::white());
        m.SetFloat("_Glossiness", 0);
    };
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not stand in one list.
    for (auto* makeMaterial : {+[] { return MakeMaterial("Standard", Color::white()); }, +[] { return Paint(Color::white()); }}) {
        auto material = makeMaterial();
        roughWhite(*material);
        quad->Get<MeshRenderer>()->SetSharedMaterial(material);
        for (const TangentFrame& f : frames) {
            quad->Get<MeshSource>()->sharedMesh = f.mesh;
            quad->transform()->SetLocalScale(f.scale);
            for (Vector3 b : {flat, bentAlongU, bentAlongV}) {
                material->SetTexture("_BumpMap", normalMap({b}));
                // The same bend carried from the map's axes to directions in the scene. With
                // mirrored uv, u points left, so bentAlongU becomes (-0.707, 0, -0.707) and is lit
                // from the left alone.
                const Vector3 bent = f.uDirection * b.x + f.vDirection * b.y + normal * b.z;
                for (const auto& [l, turn] : lights) {
                    light->transform()->SetRotation(Quaternion::Euler(turn));
                    Engine::Tick();
                    // Negative where the bent normal turns away from the light, which must show as
                    // black. The flat map gives 0 for all four lights, as they shine along the
                    // quad's plane.
                    const float lit = std::max(Vector3::Dot(bent, l), 0.0f);
                    // 0.97 is the share of the light that rough white paint sends back, diffuse
                    // and highlight together. The strongest case, 0.97 · 0.707 ≈ 0.69, still shows
                    // below the range that the tone mapping changes.
                    ExpectColor(Frame(), kWidth / 2, kHeight / 2, Lit(Color::white(), 0.97f * lit), 0.03f,
                                (material->shader().name().data() + std::string(", ") + f.what + " frame, bent " + std::to_string(b.x) +
                                 "," + std::to_string(b.y) + ", lit from " + std::to_string(l.x) + "," + std::to_string(l.y))
                                    .c_str());
                }
            }
        }
    }

    // The map scrolls by its own offset: half a turn brings its bent texel over the left half.
    auto material = MakeMaterial("Standard", Color::white());
    roughWhite(*material);
    // The left half of the map is flat and the right half bent towards +u, which here is the side
    // the light comes from.
    material->SetTexture("_BumpMap", normalMap({flat, bentAlongU}));
    quad->Get<MeshRenderer>()->SetSharedMaterial(material);
    // Back to the plain mesh, since the loop ended on the one with given tangents.
    quad->Get<MeshSource>()->sharedMesh = plain;
    quad->transform()->SetLocalScale(Vector3::one());
    light->transform()->SetRotation(Quaternion::Euler(0, -90, 0));  // from the right
    const int leftHalf = kWidth / 2 - 28;                            // u = 0.25
    // At u = 0.25 the point reads the flat texel and gets no light. Scrolled by 0.5 it reads u =
    // 0.75, the bent one, and takes cos 45° of it.
    for (float offset : {0.0f, 0.5f}) {
        material->SetTextureOffset("_BumpMap", {offset, 0});
        Engine::Tick();
        ExpectColor(Frame(), leftHalf, kHeight / 2, Lit(Color::white(), offset ? 0.97f * bend : 0), 0.03f, "scrolled normal map");
    }
}

// A label's first glyphs are batched, then later labels fill the glyph atlas in the same frame.
TEST_F(RenderOffscreenTest, GlyphsBatchedBeforeTheAtlasFillsKeepTheirPixels) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    SceneObject* canvas = MakeCanvas();
    MakeLabel(canvas, {0, 0.5f}, {0.5f, 1}, "车辆", 60);
    Engine::Tick();
    // The picture of the first label by itself. What is added later lies off the screen, so every
    // further frame must match it exactly.
    std::vector<Rgba8> alone = Frame().GetPixels32();
    // Two labels of 60 large glyphs each, beyond the screen: more than a page holds together.
    for (char32_t first : {U'\u4E00', U'\u4E80'}) {
        std::string many;
        // Writes each character as the three bytes UTF-8 uses for U+0800 to U+FFFF: U+4E00 becomes
        // E4 B8 80. The two runs start 128 apart and are 60 long, so no glyph is shared between
        // the labels.
        for (char32_t c = first; c < first + 60; ++c)
            many += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        // Anchors of 2 to 3 put the labels past the screen's top right corner: they need room in
        // the atlas without changing a visible pixel.
        MakeLabel(canvas, {2, 2}, {3, 3}, many, 240);
    }
    // The first frame is the one in which the atlas fills up after the visible glyphs were
    // batched. The second checks that the picture also holds once that has happened.
    for (int frame = 0; frame < 2; ++frame) {
        Engine::Tick();
        EXPECT_EQ(Frame().GetPixels32(), alone) << "frame " << frame;
    }
}

// An emoji in white text: the colour emoji font's bitmap at the label's size, in its own colours
// (the missing-glyph box would be white), and no larger than the line.
TEST_F(RenderOffscreenTest, AnEmojiIsDrawnInItsOwnColoursAtTheLabelsSize) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    MakeLabel(MakeCanvas(), {0, 0}, {0.5f, 1}, "\U0001F697", 40);
    Engine::Tick();
    const Texture2D frame = Frame();
    // Both limits start at the far ends, so the first drawn pixel sets them. If nothing is drawn
    // the height comes out as 0 - 180 + 1 = -179 and fails the lower bound.
    int coloured = 0, drawn = 0, top = 0, bottom = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = frame.GetPixel(x, y);
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            // Leaves out the black ground and the faintest edge pixels, which would blur the
            // measured height.
            if (high < 0.1f) continue;
            ++drawn;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
            // White and grey have nearly equal channels. A difference above 0.3 means real colour,
            // which neither white text nor the missing-glyph box has.
            if (high - low > 0.3f) ++coloured;
        }
    EXPECT_GT(coloured, 200) << "coloured pixels of " << drawn << " drawn";
    // 48 is 1.2 times the font size, about a line's height. The lower bound of 24 keeps a bitmap
    // that was shrunk too far from passing.
    EXPECT_LE(top - bottom + 1, 48) << "scaled to the size";
    EXPECT_GE(top - bottom + 1, 24);
}

TEST_F(RenderOffscreenTest, ALabelAsWideAsItsPreferredWidthKeepsToOneLineOnAScaledCanvas) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    SceneObject* canvas = MakeCanvas();
    // An uneven factor, so that glyph widths on the scaled canvas do not come out as whole pixels
    // and rounding could push the last character past the edge.
    canvas->Add<CanvasScaler>()->scaleFactor = 1.37f;
    // Both anchors at the centre give the element no size of its own, so the size delta below is
    // its whole size.
    Text* label = MakeLabel(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, "车辆配置车辆", 23);
    // Comes before the measuring, so that the canvas has taken on its scale when the preferred
    // size is asked for.
    Engine::Tick();
    // Exactly as wide as the text says it needs, with room for two lines, so a wrongly wrapped
    // character would show up in the second.
    Rect(label->sceneObject())->SetSizeDelta({label->PreferredWidth(), label->PreferredHeight() * 2});
    Engine::Tick();
    // Two lines' height centred on the screen, text from the top: the lower half stays dark.
    Texture2D frame = Frame();
    // Measured in canvas units and turned into screen pixels. The element reaches one line up and
    // one line down from the middle row 90, and the two rows left out on each side below allow for
    // glyph edges.
    int line = static_cast<int>(label->PreferredHeight() * 1.37f);
    EXPECT_GT(Brightest(frame, 0, 90, kWidth, 90 + line), 0.9f);
    EXPECT_LT(Brightest(frame, 0, 90 - line + 2, kWidth, 88), 0.1f)
        << "the last character wrapped";
}

// An 8 × 8 sprite: a red frame two pixels wide around green, with a border file of 2 all round.
TEST_F(RenderOffscreenTest, SlicedSpritesKeepTheirCornersAndStretchTheirMiddle) {
    Texture2D sprite(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) sprite.SetPixel(x, y, x < 2 || y < 2 || x >= 6 || y >= 6 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    WriteSprite("UI/Frame", sprite);
    // The same picture without a border file, as the counterpart: it must be stretched whole even
    // though its image asks for slicing.
    WriteSprite("UI/Plain", sprite);
    WriteResource("UI/Frame.border", R"({"left": 2, "right": 2, "top": 2, "bottom": 2})");
    MakeCamera({0, 0, -6});
    SceneObject* canvas = MakeCanvas();
    // A texel of the plain sprite is 160 / 8 = 20 pixels wide, so its frame of two is 40. The
    // sliced one keeps its two pixels.
    struct Case {
        const char* sprite;
        float x0, x1;  // of the screen's width
        int frameWidth;  // in screen pixels at the element's edges
    } cases[] = {
        {"UI/Frame", 0, 0.5f, 2},
        {"UI/Plain", 0.5f, 1, 40},  // no border: stretched, the frame 160 / 8 × 2 wide
    };
    for (const Case& c : cases) {
        Image* image = MakeElement(canvas, {c.x0, 0}, {c.x1, 1})->Add<Image>();
        image->spriteName = c.sprite;
        image->type = Image::Type::Sliced;
    }
    Engine::Tick();
    Texture2D frame = Frame();
    const Color red{1, 0, 0}, green{0, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        int left = static_cast<int>(c.x0 * kWidth), right = static_cast<int>(c.x1 * kWidth) - 1;
        ExpectColor(frame, left, 0, red, 0.01f, "bottom-left corner");
        ExpectColor(frame, right, kHeight - 1, red, 0.01f, "top-right corner");
        ExpectColor(frame, left + c.frameWidth / 2, kHeight / 2, red, 0.01f, "left edge");
        // 20 pixels inside the frame: 22 for the sliced sprite, long past its border, and 60 for
        // the plain one, in its first green stretch.
        ExpectColor(frame, left + c.frameWidth + 20, kHeight / 2, green, 0.01f, "inside the edge");
    }
}

// The same words with and without colour tags wrap alike; tagged glyphs take the tag's colour.
TEST_F(RenderOffscreenTest, ColourTagsColourTheirTextAndWrapLikePlainText) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::black();
    SceneObject* canvas = MakeCanvas();
    // 64 pixels wide: two characters of 28 a line.
    Text* tagged = MakeLabel(canvas, {0.1f, 0.3f}, {0.3f, 0.9f}, "<color=#FF0000>车辆</color><color=#00FF0080>配</color>置", 28);
    Text* plain = MakeLabel(canvas, {0.6f, 0.3f}, {0.8f, 0.9f}, "车辆配置", 28);
    // The tags themselves take no room, so both labels measure the same before anything is drawn.
    EXPECT_FLOAT_EQ(tagged->PreferredWidth(), plain->PreferredWidth());
    Engine::Tick();
    Texture2D frame = Frame();
    // The labels stand half a screen apart, so a pixel and its counterpart 160 columns to the
    // right belong to the same spot of the same glyph.
    int dx = static_cast<int>(0.5f * kWidth);
    for (int y = 54; y < 162; ++y)
        for (int x = 32; x < 96; ++x) {
            // The plain label serves as a stencil: white on black, its red value is the share of
            // the pixel that the glyph covers.
            Color t = frame.GetPixel(x, y), p = frame.GetPixel(x + dx, y);
            float coverage = p.r;  // white on black
            bool firstLine = y >= 130;
            bool firstHalf = x < 32 + 28;  // one character
            // The first line is red. On the second, the first character is green at alpha 0x80,
            // about one half, and the other has no tag and stays white.
            Color expected = firstLine ? Color{coverage, 0, 0} : firstHalf ? Color{0, coverage * 0.5f, 0} : Color{coverage, coverage, coverage};
            if (std::fabs(t.r - expected.r) > 0.02f || std::fabs(t.g - expected.g) > 0.02f || std::fabs(t.b - expected.b) > 0.02f) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << t.r << " " << t.g << " " << t.b << " for coverage " << coverage;
                // Stops at the first wrong pixel. A shifted line would otherwise report thousands.
                return;
            }
        }
    // The comparison above also passes if both labels are blank, so each line must be shown to
    // have bright strokes.
    EXPECT_GT(Brightest(frame, 32 + dx, 54, 96 + dx, 130), 0.9f) << "both lines show";
    EXPECT_GT(Brightest(frame, 32 + dx, 130, 96 + dx, 162), 0.9f) << "both lines show";
}

TEST_F(RenderOffscreenTest, SizeTagsAreTakenOutOfTheShownText) {
    SceneObject* canvas = MakeCanvas();
    // The size tags are dropped and not obeyed: the text must measure as at size 28, not 85 or
    // 148. They are nested in a colour tag and span a line break, so leaving them out must disturb
    // neither.
    Text* tagged = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "<color=#FFFFFF><size=85>车辆</size>\n<size=148>配置</size></color>", 28);
    Text* plain = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "车辆\n配置", 28);
    Text* malformed = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "<size=>车", 28);
    Text* malformedPlain = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "<size=>车", 28);
    // With rich text off the tag counts as ordinary characters, which gives the width the
    // malformed one must have.
    malformedPlain->richText = false;
    EXPECT_FLOAT_EQ(tagged->PreferredWidth(), plain->PreferredWidth());
    EXPECT_FLOAT_EQ(malformed->PreferredWidth(), malformedPlain->PreferredWidth()) << "a tag without a size stays as text";
}

TEST_F(RenderOffscreenTest, MeshesThatAreNotReadableGiveUpTheirGeometryOnceUploaded) {
    MakeCamera({0, 0, -6});
    auto material = MakeMaterial("Unlit/Texture", {0.8f, 0.4f, 0.2f, 1});
    auto kept = Quad({1, 1}), released = Quad({1, 1});
    // Set before the first frame, so the geometry can be given up as soon as it is uploaded. The
    // other quad, still readable, shows that nothing else causes this.
    released->SetReadable(false);
    MakeObject(kept, {material}, {-1, 0, 0});
    MakeObject(released, {material}, {1, 0, 0});
    // Noted while the vertices are still there, to be compared after they are gone.
    const Bounds bounds = released->bounds();
    // The picture is looked at after each of two ticks, as it has to last once the mesh has no
    // vertices of its own any more.
    for (int frame = 0; frame < 2; ++frame) {
        Engine::Tick();
        Texture2D picture = Frame();
        ExpectColor(picture, 160 - 56, 90, {0.8f, 0.4f, 0.2f}, 0.01f, "readable");
        ExpectColor(picture, 160 + 56, 90, {0.8f, 0.4f, 0.2f}, 0.01f, "not readable, drawn as uploaded");
    }
    EXPECT_EQ(kept->vertices().size(), 4u);
    EXPECT_TRUE(released->vertices().empty());
    EXPECT_TRUE(released->GetTriangles(0).empty());
    // Sub-mesh count and bounds must outlive the vertices and triangles.
    EXPECT_EQ(released->subMeshCount(), 1);
    EXPECT_EQ(released->bounds(), bounds);
}

TEST_F(RenderOffscreenTest, ObjectsOutsideTheCamerasViewAreNotDrawn) {
    MakeCamera({0, 0, -6});
    auto material = MakeMaterial("Unlit/Texture", Color::white());
    struct Case {
        Vector3 position;
        int drawn;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, 1, "in front"},
        {{1.9f, 0, 0}, 1, "partly in view at the right edge"},
        {{-40, 0, 0}, 0, "far left"},
        {{0, 30, 0}, 0, "far above"},
        {{0, 0, -10}, 0, "behind the camera"},
        {{0, 0, 5000}, 0, "beyond the far plane"},
    };
    // One box is moved from case to case. It is one unit wide with one material, so it makes one
    // mesh draw when it is in view and none when it is left out.
    SceneObject* box = MakeObject(Box(1), {material});
    for (const Case& c : cases) {
        box->transform()->SetPosition(c.position);
        Engine::Tick();
        // The back end's own count is used, because a picture cannot tell an object that was left
        // out from one drawn outside the screen.
        EXPECT_EQ(DrawingBackend::Installed()->meshDrawsLastFrame(), c.drawn) << c.what;
    }
}

// A frame that would show what the last one shows is not drawn; any visible change is drawn in the
// next frame: of the scene, its lights and cameras, the canvases, and the pixels of the textures
// and meshes they use.
TEST_F(RenderOffscreenTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    Camera* camera = MakeCamera({0, 0, -6});
    MakeLight();
    auto picture = std::make_shared<Texture2D>(1, 1);
    picture->SetPixel(0, 0, {0.8f, 0.2f, 0.2f, 1});
    picture->Apply();
    auto material = MakeMaterial("Standard", Color::white());
    material->SetMainTexture(picture);
    auto mesh = Box(1);
    SceneObject* box = MakeObject(mesh, {material});
    // An overlay canvas, and one drawn by an interface camera that sees no mesh.
    SceneObject* overlay = MakeCanvas();
    Image* image = MakeElement(overlay, {0, 0}, {0.2f, 0.2f})->Add<Image>();
    Text* label = MakeLabel(overlay, {0.5f, 0}, {1, 0.3f}, "车辆", 24);
    // Sits on the label itself, so changing its alpha later fades the label and nothing else.
    auto* group = label->sceneObject()->Add<CanvasGroup>();
    auto swatch = std::make_shared<Texture2D>(1, 1);
    swatch->SetPixel(0, 0, {0.1f, 0.9f, 0.1f, 1});
    swatch->Apply();
    auto* raw = MakeElement(overlay, {0.8f, 0.8f}, {1, 1})->Add<RawImage>();
    raw->texture = swatch;
    Camera* uiCamera = MakeCamera({0, 0, -6}, "UICamera");
    uiCamera->clearFlags = CameraClear::Depth;
    uiCamera->cullingMask = 1 << 5;
    // Draws after the scene camera, whose clear would otherwise remove the interface.
    uiCamera->depth = 1;
    SceneObject* cameraCanvas = MakeCanvas();
    cameraCanvas->Get<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    cameraCanvas->Get<Canvas>()->worldCamera = uiCamera;
    SceneObject* panel = MakeElement(cameraCanvas, {0, 0.8f}, {0.2f, 1});
    panel->Add<Image>()->color = {0.9f, 0.9f, 0.1f, 1};

    // The changes are made one after another and add up. The order counts: the light is turned to
    // the face the camera sees before its intensity changes, and objects are hidden after their
    // other changes, so each one can be seen when it is made.
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"the box moves", [&] { box->transform()->SetPosition({0.3f, 0, 0}); }},
        {"its material's colour", [&] { material->SetColor({0.5f, 0.5f, 1, 1}); }},
        {"its texture's pixels", [&] { picture->SetPixel(0, 0, {0.2f, 0.2f, 0.8f, 1}), picture->Apply(); }},
        {"its mesh", [&] {
             // Works on a copy, and SetVertices tells the mesh about the change; growing by 1.5
             // makes it visible at the box's outline.
             std::vector<Vector3> grown = mesh->vertices();
             for (Vector3& v : grown) v = v * 1.5f;
             mesh->SetVertices(grown);
         }},
        {"the light turns to the box's front", [&] { Light::EnabledLights().front()->transform()->SetRotation(Quaternion::Euler(0, 0, 0)); }},
        {"the light's intensity", [&] { Light::EnabledLights().front()->intensity = 0.3f; }},
        {"the ambient light", [] { SceneLighting::ambientLight = {0.5f, 0.5f, 0.5f, 1}; }},
        {"the camera turns", [&] { camera->transform()->SetRotation(Quaternion::Euler(0, 5, 0)); }},
        {"its field of view", [&] { camera->fieldOfView = 40; }},
        {"its background", [&] { camera->backgroundColor = {0.3f, 0.1f, 0.1f, 1}; }},
        {"its fade", [&] { camera->fadeColor = {0, 0, 0, 0.5f}; }},
        {"an image's colour", [&] { image->color = {0.2f, 0.4f, 0.9f, 1}; }},
        {"a label's text", [&] { label->text = "车型"; }},
        {"a canvas group's alpha", [&] { group->alpha = 0.4f; }},
        {"a raw image's pixels", [&] { swatch->SetPixel(0, 0, {0.9f, 0.1f, 0.9f, 1}), swatch->Apply(); }},
        {"an element is hidden", [&] { image->sceneObject()->SetActive(false); }},
        {"the interface camera's element moves", [&] { static_cast<RectTransform*>(panel->transform())->SetAnchoredPosition({20, -10}); }},
        {"the box is hidden", [&] { box->SetActive(false); }},
    };
    Engine::Tick();
    const DrawingBackend* backend = DrawingBackend::Installed();
    for (const Change& change : changes) {
        // Lets everything from the change before settle, so the count is taken while nothing is
        // going on.
        Engine::RunFrames(2);
        const int drawn = backend->framesDrawn();
        const std::vector<Rgba8> before = Frame().GetPixels32();
        // A tick without any change must leave the count as it is.
        Engine::Tick();
        EXPECT_EQ(backend->framesDrawn(), drawn) << "nothing changed before: " << change.what;
        change.make();
        Engine::Tick();
        // Exactly one more frame: none would mean the change was missed, and the picture compared
        // next shows that the drawing had an effect.
        EXPECT_EQ(backend->framesDrawn(), drawn + 1) << change.what;
        EXPECT_TRUE(Frame().GetPixels32() != before) << change.what;
    }
}

// Pixels between the colours of a white shape's inside and a black ground: the edge's samples.
int PartlyCovered(const std::vector<Rgba8>& pixels) {
    // The limits keep a tenth of the range free at both ends, so rounding in fully black or fully
    // white pixels is not counted. A pixel covered in some of its samples lies between them.
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](Rgba8 p) { return p.g > 25 && p.g < 230; }));
}

// A white square turned 30° on black: without samples its edges are stairs of whole pixels.
TEST_F(RenderOffscreenTest, RenderTexturesThatAskForItAreMultisampled) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = Color::black();
    // Turned by 30°, no edge runs along the pixel rows or columns, so all four cut through pixels.
    MakeObject(Quad({1, 1}), {MakeMaterial("Unlit/Texture", Color::white())})->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    for (int samples : {1, 4}) {
        // A new target each time, with its sample count set before the camera first draws into it.
        // A unit is 28 pixels here, so the square has about 112 pixels of edge, enough for well
        // over 20 mixed ones.
        auto target = std::make_shared<RenderTexture>(160, 90);
        target->antiAliasing = samples;
        camera->targetTexture = target;
        camera->Render();
        RenderTexture::SetActive(target);
        Texture2D picture(160, 90);
        picture.ReadPixels({0, 0, 160, 90}, 0, 0);
        // Set back to null before the next pass makes another target.
        RenderTexture::SetActive(nullptr);
        if (samples == 1)
            EXPECT_EQ(PartlyCovered(picture.GetPixels32()), 0);
        else
            EXPECT_GT(PartlyCovered(picture.GetPixels32()), 20) << samples << " samples";
    }
}

using RenderWindowTest = testing_support::EngineFixture;

TEST_F(RenderWindowTest, WindowSizeIsTheDeviceProfile) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the window is opened, when SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument holds insets from the edges: 10 off the left and 20 off the bottom leave a
    // safe area at 10, 20 that is 240 - 10 = 230 wide and 160 - 20 = 140 high. Where no window can
    // be opened the test is skipped and does not fail.
    if (!Display::Open(DisplayMode::Window, 240, 160, {10, 0, 0, 20})) GTEST_SKIP() << "no window system";
    EXPECT_EQ(Screen::width(), 240);
    EXPECT_EQ(Screen::height(), 160);
    EXPECT_EQ(Screen::safeArea(), (engine::Rect{10, 20, 230, 140}));
    Engine::Tick();
    EXPECT_TRUE(Display::WriteScreenshot(root_ / "window.png"));
    // The window tests use the plain engine fixture, which does not open the display, so each
    // closes what it opened.
    Display::Close();
}

TEST_F(RenderWindowTest, TheWindowIsMultisampled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!Display::Open(DisplayMode::Window, 160, 90)) GTEST_SKIP() << "no window system";
    // Built by hand, since the helpers for cameras and objects belong to the offscreen fixture.
    // The camera keeps its default field of view, so the check counts edge pixels and uses no
    // fixed positions.
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->transform()->SetPosition({0, 0, -6});
    camera->backgroundColor = Color::black();
    SceneObject* square = SceneObject::Create("Square");
    square->Add<MeshSource>()->sharedMesh = Quad({1, 1});
    square->Add<MeshRenderer>()->SetSharedMaterials({MakeMaterial("Unlit/Texture", Color::white())});
    square->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    Engine::Tick();
    Texture2D frame(160, 90);
    frame.ReadPixels({0, 0, 160, 90}, 0, 0);
    // The same measure as for render textures. No sample count is asked for here, so the window
    // has to be multisampled by itself.
    EXPECT_GT(PartlyCovered(frame.GetPixels32()), 20);
    Display::Close();
    EXPECT_NE(dynamic_cast<NullRenderBackend*>(Engine::GetRenderBackend()), nullptr);
}

TEST_F(RenderWindowTest, TheWindowShowsTheTitleTheAppGives) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Given before there is a window, so the title must be remembered and used when the window
    // opens.
    Window::SetTitle("Probe title");
    if (!Display::Open(DisplayMode::Window, 240, 160)) GTEST_SKIP() << "no window system";
    // Asks SDL for the window of the current OpenGL context, so the title checked is the real
    // window's and not the engine's note of it.
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Probe title");
    // Checked without a tick in between: renaming an open window takes effect at once.
    Window::SetTitle("Renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Renamed");
    Display::Close();
}

}  // namespace
