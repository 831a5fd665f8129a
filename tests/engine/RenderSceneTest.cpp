// Offscreen rendering of the scene: cameras and their viewports, layers, sub-meshes, textures,
// render targets and screenshots, and which frames are drawn at all.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/Render/RenderTexture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "GL/GLProgram.h"
#include "Render/DrawingBackend.h"
#include "RenderOffscreenFixture.h"

using namespace engine;
using namespace render_test;

namespace {

// The 3D picture blends in linear light. Colours below 0.88 show unchanged by the tone mapping.
Color OverInLight(Color top, Color bottom) { return Over(top.Linear(), bottom.Linear()).Encoded(); }

TEST_F(RenderOffscreenTest, CamerasDrawByDepthIntoTheirViewports) {
    const Color green{0, 0.8f, 0, 1};
    // The cameras are made out of depth order on purpose: drawn in the order of their creation,
    // the back one would come last and its clear would wipe the green viewport.
    Camera* front = MakeCamera({0, 0, -6}, "Front");
    front->depth = 1;
    front->rect = {0.5f, 0, 0.5f, 1};
    front->backgroundColor = green;
    Camera* overlay = MakeCamera({0, 0, -6}, "Overlay");
    overlay->depth = 2;
    overlay->rect = {0, 0, 0.25f, 0.25f};
    overlay->clearFlags = CameraClear::Depth;
    overlay->backgroundColor = {1, 0, 0, 1};  // would show if it cleared colour
    MakeCamera({0, 0, -6}, "Back");           // enabled last, depth 0: draws first

    Engine::Tick();
    // Viewports are fractions of the frame with the origin at the bottom left. At 320 × 180 the
    // front camera covers x from 160 and the overlay the corner up to 80 × 45, so (10, 170)
    // belongs to the back camera alone and (10, 10) lies in the overlay.
    Texture2D frame = Frame();
    ExpectColor(frame, 10, 170, kBackground, 0.01f, "back camera");
    ExpectColor(frame, 300, 170, green, 0.01f, "front camera's viewport");
    ExpectColor(frame, 10, 10, kBackground, 0.01f, "a camera that clears depth only");
}

TEST_F(RenderOffscreenTest, CullingMaskSelectsLayers) {
    const Color color{0.2f, 0.8f, 0.4f, 1};
    struct Case {
        // One bit per layer: 1 << 8 is layer 8 alone, its complement is every other layer, and -1
        // has all bits set.
        int mask;
        Color expected;
    } cases[] = {{1 << 8, color}, {~(1 << 8), kBackground}, {-1, color}};
    for (const Case& c : cases) {
        // Cases must not see each other's objects: a camera or box left from the last one would
        // still be drawn. The display is opened again after the reset, before anything is made.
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
    struct Case {
        std::vector<std::shared_ptr<Material>> materials;
        Color left, right;
        const char* what;
    } cases[] = {
        {{unlit(red), unlit(green)}, red, green, "one material per sub-mesh"},
        {{unlit(red), nullptr}, red, kBackground, "a missing material"},
        {{unlit(red), unlit(green), MakeMaterial("UI/Default", glass)},
         red,
         OverInLight(glass, green),
         "an extra material over the last sub-mesh"},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        MakeCamera({0, 0, -6});
        // The second argument splits the quad into two sub-meshes, the left and the right half,
        // which take the materials in order. A third material has no sub-mesh of its own and draws
        // the last one again.
        MakeObject(Quad({2, 1}, true), c.materials);
        Engine::Tick();
        Texture2D frame = Frame();
        // The quad is 2 units wide, 112 pixels around x 160, so 140 and 180 lie well inside its
        // two halves.
        ExpectColor(frame, 140, 90, c.left, 0.01f, c.what);
        ExpectColor(frame, 180, 90, c.right, 0.01f, c.what);
    }
}

TEST_F(RenderOffscreenTest, TransparentDrawsAfterOpaqueBackToFront) {
    const Color red{0.85f, 0, 0, 0.5f}, blue{0, 0, 0.85f, 0.5f}, white{0.85f, 0.85f, 0.85f, 1};
    MakeCamera({0, 0, -6});
    // Made nearest first, the reverse of the order they have to be drawn in, so drawing in order
    // of creation could not give the expected stack.
    MakeObject(Quad({1, 1}), {MakeMaterial("Transparent", red)}, {0, 0, 0});
    MakeObject(Quad({1, 1}), {MakeMaterial("UI/Default", blue)}, {0, 0, 1});
    MakeObject(Quad({1, 1}), {MakeMaterial("Unlit/Texture", white)}, {0, 0, 2});
    // Transparent unlit: the lit one without lights shows its ambient share.
    Color litRed = Lit(red, SceneLighting::ambientLight.Linear().r);
    Engine::Tick();
    ExpectColor(Frame(), kWidth / 2, kHeight / 2, OverInLight(litRed, OverInLight(blue, white)), 0.02f, "stack");
}

TEST_F(RenderOffscreenTest, MainTextureFollowsOffsetAndScale) {
    const Color red{0.8f, 0, 0, 1}, green{0, 0.8f, 0, 1}, blue{0, 0, 0.8f, 1}, white{0.8f, 0.8f, 0.8f, 1};
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Point filtering keeps the four texels unmixed, so a sample anywhere inside a texel gives its
    // exact colour.
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, red);
    texture->SetPixel(1, 0, green);
    texture->SetPixel(0, 1, blue);
    texture->SetPixel(1, 1, white);
    texture->Apply();
    struct Case {
        Vector2 offset, scale;
        // The samples lie at about 0.32 and 0.68 in u and v. With an offset of 0.5 the left one
        // reads u 0.82, the green texel, and the right one 1.18, which wraps to 0.18, the red one.
        // A scale of -1 turns 0.32 into -0.32, which wraps to 0.68 and so mirrors the picture.
        Color bottomLeft, bottomRight, topLeft;
    } cases[] = {
        {{0, 0}, {1, 1}, red, green, blue},
        {{0.5f, 0}, {1, 1}, green, red, white},
        {{0, 0}, {-1, 1}, green, red, white},
        {{0, 0}, {1, -1}, blue, white, red},
    };
    MakeCamera({0, 0, -6});
    auto material = MakeMaterial("Unlit/Texture", Color::White());
    material->SetMainTexture(texture);
    MakeObject(Quad({2, 2}), {material});
    for (const Case& c : cases) {
        // The material is changed in place after it has been drawn, so the later cases also need
        // the renderer to take up its new offset and scale.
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
    auto material = MakeMaterial("Unlit/Texture", Color::White());
    material->SetMainTexture(texture);
    auto mesh = Quad({1, 1});
    MakeObject(mesh, {material});
    Engine::Tick();
    ExpectColor(Frame(), 160, 90, {0.8f, 0, 0}, 0.01f, "before");

    std::vector<Vector3> moved = mesh->Vertices();
    // The quad is 1 unit wide, so a move of 1.5 units takes it clear of its old place: at 56
    // pixels a unit its centre goes 84 pixels left and its right edge ends near x 104.
    for (Vector3& v : moved) v.x -= 1.5f;
    mesh->SetVertices(moved);
    // Mesh and texture stay the same objects with new contents. A renderer that kept what it
    // uploaded for the first frame would still show a red quad in the middle.
    texture->SetPixel(0, 0, {0, 0.8f, 0, 1});
    texture->Apply();
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 160, 90, kBackground, 0.01f, "where the quad was");
    ExpectColor(frame, 160 - 84, 90, {0, 0.8f, 0}, 0.01f, "where it went, in its new colour");
}

TEST_F(RenderOffscreenTest, FadeCoversCameraPictureButNotOverlayCanvas) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->fadeColor = {0, 0, 0, 0.5f};
    const Color panel{0.9f, 0.5f, 0.2f, 1};
    // The panel is anchored to the lower left quarter of the screen, so (40, 40) is inside it and
    // (300, 170) shows only the camera's picture.
    MakeElement(MakeCanvas(), {0, 0}, {0.5f, 0.5f})->Add<Image>()->color = panel;
    Engine::Tick();
    Texture2D frame = Frame();
    // The fade mixes encoded colours, not linear light, hence Over and not OverInLight: black at
    // alpha 0.5 halves the background's channels.
    ExpectColor(frame, 300, 170, Over(camera->fadeColor, kBackground), 0.01f, "faded scene");
    ExpectColor(frame, 40, 40, panel, 0.01f, "panel");
}

TEST_F(RenderOffscreenTest, CameraRenderCapturesSceneAndItsCanvasIntoTargetTexture) {
    const Color boxColor{0.2f, 0.8f, 0.4f, 1}, panel{1, 1, 0, 1};
    Camera* camera = MakeCamera({0, 0, -6});
    MakeObject(Box(1), {MakeMaterial("Unlit/Texture", boxColor)});
    // The interface camera draws a canvas over the same target (as a capture with the UI does).
    Camera* uiCamera = MakeCamera({0, 0, -6}, "UICamera");
    // Clearing colour here would wipe the scene that the first camera has already drawn into the
    // shared target.
    uiCamera->clearFlags = CameraClear::Depth;
    // Layer 5 only, which leaves the box out of this camera's picture.
    uiCamera->cullingMask = 1 << 5;
    SceneObject* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->Get<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = uiCamera;
    // Anchored to the left quarter of the target, x 0 to 16 of 64, where the sample at x 4 finds
    // it.
    MakeElement(canvasObject, {0, 0}, {0.25f, 1})->Add<Image>()->color = panel;

    auto target = std::make_shared<RenderTexture>(64, 36);
    camera->targetTexture = target;
    uiCamera->targetTexture = target;
    // Both cameras are rendered by hand, without an engine tick, and in this order, since the
    // interface has to land on top of the scene.
    camera->Render();
    uiCamera->Render();
    // ReadPixels takes its pixels from the active render texture, so the target is made active
    // first. The setting is shared, so it is put back to null afterwards.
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
    // declare a function instead of a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size given here is only a start; loading the PNG replaces it with the picture's own, as
    // the next checks show.
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(bytes));
    ASSERT_EQ(shot.Width(), kWidth);
    ASSERT_EQ(shot.Height(), kHeight);
    // PNG is lossless, so the pixels have to match exactly, without a tolerance. No tick comes
    // between the screenshot and this read, so both are of the same frame.
    EXPECT_EQ(shot.GetPixels32(), Frame().GetPixels32());
}

TEST_F(RenderOffscreenTest, ARenderTextureTheDriverRefusesStopsRenderingAndTheScreenshot) {
    MakeCamera({0, 0, -6});
    Engine::Tick();
    // Shows that rendering works before the oversized target exists, so that a failure found later
    // comes from that target.
    ASSERT_TRUE(Display::Failure().empty());
    Camera* capture = MakeCamera({0, 0, -6}, "Capture");
    // 1 << 20 is 1,048,576 pixels wide, far beyond the texture size limits of usual drivers, while
    // 4 rows keep the total small, so it is the width that is refused and not the memory.
    capture->targetTexture = std::make_shared<RenderTexture>(1 << 20, 4);
    Engine::Tick();
    EXPECT_NE(Display::Failure().find("frame buffer"), std::string::npos) << Display::Failure();
    EXPECT_FALSE(Display::WriteScreenshot(root_ / "failed.png"));
    // A refused screenshot must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(root_ / "failed.png"));
}

TEST_F(RenderOffscreenTest, ProgramsThatDoNotBuildThrowTheirLog) {
    // The vertex shader is valid and shared by both cases, so what fails is the fragment shader.
    // The first case does not compile because of an unknown name; the second compiles, as the
    // function is declared, and fails only when linking finds no body for it.
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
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
            // Reached only when the constructor did not throw, which is itself the failure.
            ADD_FAILURE() << "built: " << c.fragment;
        } catch (const GLFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderOffscreenTest, MeshesThatAreNotReadableGiveUpTheirGeometryOnceUploaded) {
    MakeCamera({0, 0, -6});
    auto material = MakeMaterial("Unlit/Texture", {0.8f, 0.4f, 0.2f, 1});
    auto kept = Quad({1, 1}), released = Quad({1, 1});
    released->SetReadable(false);
    MakeObject(kept, {material}, {-1, 0, 0});
    MakeObject(released, {material}, {1, 0, 0});
    // Taken while the mesh still has its vertices, to compare with what it reports after giving
    // them up.
    const Bounds bounds = released->GetBounds();
    // The first round uploads the meshes; the second checks that the released quad stays in the
    // picture although its vertices are gone.
    for (int frame = 0; frame < 2; ++frame) {
        Engine::Tick();
        Texture2D picture = Frame();
        ExpectColor(picture, 160 - 56, 90, {0.8f, 0.4f, 0.2f}, 0.01f, "readable");
        ExpectColor(picture, 160 + 56, 90, {0.8f, 0.4f, 0.2f}, 0.01f, "not readable, drawn as uploaded");
    }
    EXPECT_EQ(kept->Vertices().size(), 4u);
    EXPECT_TRUE(released->Vertices().empty());
    EXPECT_TRUE(released->GetTriangles(0).empty());
    // The sub-mesh count and the bounds have to outlive the geometry they were derived from.
    EXPECT_EQ(released->SubMeshCount(), 1);
    EXPECT_EQ(released->GetBounds(), bounds);
}

TEST_F(RenderOffscreenTest, ObjectsOutsideTheCamerasViewAreNotDrawn) {
    MakeCamera({0, 0, -6});
    auto material = MakeMaterial("Unlit/Texture", Color::White());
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
    SceneObject* box = MakeObject(Box(1), {material});
    for (const Case& c : cases) {
        box->GetTransform()->SetPosition(c.position);
        Engine::Tick();
        // Draws are counted because pixels could not tell: a box outside the view leaves the same
        // picture whether it was skipped or drawn in vain.
        EXPECT_EQ(DrawingBackend::Installed()->MeshDrawsLastFrame(), c.drawn) << c.what;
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
    auto material = MakeMaterial("Standard", Color::White());
    material->SetMainTexture(picture);
    auto mesh = Box(1);
    SceneObject* box = MakeObject(mesh, {material});
    // An overlay canvas, and one drawn by an interface camera that sees no mesh.
    SceneObject* overlay = MakeCanvas();
    Image* image = MakeElement(overlay, {0, 0}, {0.2f, 0.2f})->Add<Image>();
    Text* label = MakeLabel(overlay, {0.5f, 0}, {1, 0.3f}, "车辆", 24);
    auto* group = label->GetSceneObject()->Add<CanvasGroup>();
    auto swatch = std::make_shared<Texture2D>(1, 1);
    swatch->SetPixel(0, 0, {0.1f, 0.9f, 0.1f, 1});
    swatch->Apply();
    auto* raw = MakeElement(overlay, {0.8f, 0.8f}, {1, 1})->Add<RawImage>();
    raw->texture = swatch;
    Camera* uiCamera = MakeCamera({0, 0, -6}, "UICamera");
    uiCamera->clearFlags = CameraClear::Depth;
    uiCamera->cullingMask = 1 << 5;
    // Draws after the scene's camera, whose depth is left at its default, so the panel lands on
    // top of the scene.
    uiCamera->depth = 1;
    SceneObject* cameraCanvas = MakeCanvas();
    cameraCanvas->Get<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    cameraCanvas->Get<Canvas>()->worldCamera = uiCamera;
    SceneObject* panel = MakeElement(cameraCanvas, {0, 0.8f}, {0.2f, 1});
    panel->Add<Image>()->color = {0.9f, 0.9f, 0.1f, 1};

    // A change stays in place for those after it, so their order matters: the light is turned to
    // the face the camera sees before its intensity changes, and the image and the box are hidden
    // only after the changes that have to show on them.
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"the box moves",
         [&] {
             box->GetTransform()->SetPosition({0.3f, 0, 0});
         }},
        {"its material's colour",
         [&] {
             material->SetColor({0.5f, 0.5f, 1, 1});
         }},
        {"its texture's pixels",
         [&] {
             // The material still points to the same texture, so comparing references would miss
             // this change; the contents count.
             picture->SetPixel(0, 0, {0.2f, 0.2f, 0.8f, 1}), picture->Apply();
         }},
        {"its mesh",
         [&] {
             std::vector<Vector3> grown = mesh->Vertices();
             for (Vector3& v : grown) v = v * 1.5f;
             // Again the same mesh object with new contents, which must count as a change.
             mesh->SetVertices(grown);
         }},
        {"the light turns to the box's front",
         [&] { Light::EnabledLights().front()->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 0)); }},
        {"the light's intensity", [&] { Light::EnabledLights().front()->intensity = 0.3f; }},
        {"the ambient light",
         [] {
             SceneLighting::ambientLight = {0.5f, 0.5f, 0.5f, 1};
         }},
        {"the camera turns", [&] { camera->GetTransform()->SetRotation(Quaternion::Euler(0, 5, 0)); }},
        {"its field of view", [&] { camera->fieldOfView = 40; }},
        {"its background",
         [&] {
             camera->backgroundColor = {0.3f, 0.1f, 0.1f, 1};
         }},
        {"its fade",
         [&] {
             camera->fadeColor = {0, 0, 0, 0.5f};
         }},
        {"an image's colour",
         [&] {
             image->color = {0.2f, 0.4f, 0.9f, 1};
         }},
        {"a label's text", [&] { label->text = "车型"; }},
        {"a canvas group's alpha", [&] { group->alpha = 0.4f; }},
        {"a raw image's pixels",
         [&] {
             swatch->SetPixel(0, 0, {0.9f, 0.1f, 0.9f, 1}), swatch->Apply();
         }},
        {"an element is hidden", [&] { image->GetSceneObject()->SetActive(false); }},
        {"the interface camera's element moves",
         [&] {
             // The cast relies on canvas elements having a RectTransform as their transform.
             static_cast<RectTransform*>(panel->GetTransform())->SetAnchoredPosition({20, -10});
         }},
        {"the box is hidden", [&] { box->SetActive(false); }},
    };
    Engine::Tick();
    const DrawingBackend* backend = DrawingBackend::Installed();
    for (const Change& change : changes) {
        // Lets the picture settle after the previous change, so that the count and the pixels
        // taken next are those of a scene at rest.
        Engine::RunFrames(2);
        const int drawn = backend->FramesDrawn();
        const std::vector<Rgba8> before = Frame().GetPixels32();
        Engine::Tick();
        // This tick follows no change, so the count must stand still. It guards the check below,
        // which would also pass if a new frame were drawn at every tick.
        EXPECT_EQ(backend->FramesDrawn(), drawn) << "nothing changed before: " << change.what;
        change.make();
        Engine::Tick();
        EXPECT_EQ(backend->FramesDrawn(), drawn + 1) << change.what;
        // The count alone would accept a frame drawn again from old data, so the pixels have to
        // differ too.
        EXPECT_TRUE(Frame().GetPixels32() != before) << change.what;
    }
}

// A white square turned 30° on black: without samples its edges are stairs of whole pixels.
TEST_F(RenderOffscreenTest, RenderTexturesThatAskForItAreMultisampled) {
    Camera* camera = MakeCamera({0, 0, -6});
    // With black behind a white square, a value in between can only come from a pixel the square
    // partly covers.
    camera->backgroundColor = Color::Black();
    MakeObject(Quad({1, 1}), {MakeMaterial("Unlit/Texture", Color::White())})
        ->GetTransform()
        ->SetRotation(Quaternion::Euler(0, 0, 30));
    for (int samples : {1, 4}) {
        // A new target for each sample count, with the count set before anything is rendered into
        // it.
        auto target = std::make_shared<RenderTexture>(160, 90);
        target->antiAliasing = samples;
        camera->targetTexture = target;
        camera->Render();
        RenderTexture::SetActive(target);
        Texture2D picture(160, 90);
        picture.ReadPixels({0, 0, 160, 90}, 0, 0);
        RenderTexture::SetActive(nullptr);
        // With one sample a pixel is either inside the square or outside, so none is in between.
        // With four, edge pixels can be a quarter, half or three quarters covered; the square's
        // sides are about 28 pixels each here, so its outline has far more than 20 pixels to
        // offer.
        if (samples == 1)
            EXPECT_EQ(PartlyCovered(picture.GetPixels32()), 0);
        else
            EXPECT_GT(PartlyCovered(picture.GetPixels32()), 20) << samples << " samples";
    }
}

}  // namespace
