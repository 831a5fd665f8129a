// Offscreen rendering on Mesa (EGL surfaceless): scenes drawn by the OpenGL back end and read back.
// The fixture opens the display; the meshes, materials and colour rules are the tests' shared ones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/RenderBackend.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "support/EngineFixture.h"

namespace render_test {

using namespace engine;

constexpr int kWidth = 320, kHeight = 180;
constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};

// A face seen from outside along -normal: corners bottom-left, top-left, top-right, bottom-right,
// wound clockwise.
inline void AddFace(Mesh& mesh, std::vector<uint32_t>& triangles, Vector3 center, Vector3 normal, Vector2 size) {
    Vector3 up = std::fabs(normal.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    Vector3 right = Vector3::Cross(up, -normal);
    Vector3 r = right * (size.x / 2), u = up * (size.y / 2);
    auto vertices = mesh.Vertices();
    auto normals = mesh.Normals();
    auto uv = mesh.Uv();
    auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {center - r - u, center - r + u, center + r + u, center + r - u});
    normals.insert(normals.end(), 4, normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUVs(uv);
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

inline std::shared_ptr<Mesh> Box(float size) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> triangles;
    for (Vector3 n : {Vector3{0, 0, -1}, Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0},
                      Vector3{0, -1, 0}})
        AddFace(*mesh, triangles, n * (size / 2), n, {size, size});
    mesh->SetTriangles(triangles);
    return mesh;
}

// A quad facing the default camera (normal -z); split into a left and a right sub-mesh.
inline std::shared_ptr<Mesh> Quad(Vector2 size, bool split = false) {
    auto mesh = std::make_shared<Mesh>();
    if (!split) {
        std::vector<uint32_t> triangles;
        AddFace(*mesh, triangles, {0, 0, 0}, {0, 0, -1}, size);
        mesh->SetTriangles(triangles);
        return mesh;
    }
    for (int half = 0; half < 2; ++half) {
        std::vector<uint32_t> triangles;
        AddFace(*mesh, triangles, {(half - 0.5f) * size.x / 2, 0, 0}, {0, 0, -1}, {size.x / 2, size.y});
        mesh->SetTriangles(triangles, half);
    }
    return mesh;
}

inline std::shared_ptr<Material> MakeMaterial(std::string_view shader, Color color) {
    auto material = std::make_shared<Material>(*Shader::Find(shader));
    material->SetColor(color);
    return material;
}

// The interface blends the colours as given.
inline Color Over(Color top, Color bottom) {
    float a = top.a;
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}

// Linear light of an albedo times an incoming linear light, as shown.
inline Color Lit(Color albedo, float light) {
    Color a = albedo.Linear();
    return Color{a.r * light, a.g * light, a.b * light, albedo.a}.Encoded();
}

// Pixels between the colours of a white shape's inside and a black ground: the edge's samples.
inline int PartlyCovered(const std::vector<Rgba8>& pixels) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](Rgba8 p) { return p.g > 25 && p.g < 230; }));
}

class RenderOffscreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        SceneLighting::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    }
    void TearDown() override {
        Display::Close();
        EXPECT_NE(dynamic_cast<NullRenderBackend*>(Engine::GetRenderBackend()), nullptr);
        EngineFixture::TearDown();
    }

    Camera* MakeCamera(Vector3 position, std::string name = "Camera") {
        auto* camera = SceneObject::Create(std::move(name))->Add<Camera>();
        camera->GetTransform()->SetPosition(position);
        camera->fieldOfView = 30;
        camera->backgroundColor = kBackground;
        return camera;
    }

    SceneObject* MakeObject(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                            Vector3 position = {}) {
        SceneObject* object = SceneObject::Create("Mesh");
        object->GetTransform()->SetPosition(position);
        object->Add<MeshSource>()->sharedMesh = std::move(mesh);
        object->Add<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return object;
    }

    // A directional light shining along +x.
    void MakeLight() {
        SceneObject* light = SceneObject::Create("Light");
        light->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
        light->Add<Light>();
    }

    // An image among the fixture's resources under a sprite name ("UI/Edges" → UI/Edges.png).
    void WriteSprite(const std::string& name, const Texture2D& image) const {
        std::vector<uint8_t> png = image.EncodeToPNG();
        std::filesystem::path file = fixtureResources_ / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    static RectTransform* Rect(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

    SceneObject* MakeCanvas() {
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->Add<Canvas>();
        return canvas;
    }

    // An element stretched over [min, max] of its parent's rectangle (fractions).
    static SceneObject* MakeElement(SceneObject* parent, Vector2 min, Vector2 max) {
        SceneObject* e = SceneObject::Create("Element", parent->GetTransform(), true);
        Rect(e)->SetAnchorMin(min);
        Rect(e)->SetAnchorMax(max);
        Rect(e)->SetSizeDelta({0, 0});
        return e;
    }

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

    static Text* MakeLabel(SceneObject* parent, Vector2 min, Vector2 max, std::string text, int fontSize) {
        auto* label = MakeElement(parent, min, max)->Add<Text>();
        label->text = std::move(text);
        label->font = "WenQuanYi Micro Hei";
        label->fontSize = fontSize;
        return label;
    }

    static void ExpectColor(const Texture2D& image, int x, int y, Color expected, float tolerance, const char* what) {
        Color c = image.GetPixel(x, y);
        EXPECT_NEAR(c.r, expected.r, tolerance) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.g, expected.g, tolerance) << what << " at " << x << "," << y;
        EXPECT_NEAR(c.b, expected.b, tolerance) << what << " at " << x << "," << y;
    }
};

}  // namespace render_test
