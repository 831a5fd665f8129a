/*
 * Measures and tags object hierarchies, captures cameras into textures and runs delayed actions.
 * CaptureCameraAntiAliasing calls CaptureCamera four times per tile with a shifted projection and
 * averages the shots, so a single capture has to put the camera's viewport and target back.
 * Captures share TempRenderTexture while it is set, and an engine reset releases this class's hold
 * on it.
 */
#include "Utility/CommonUtility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

using namespace engine;

std::shared_ptr<RenderTexture> CommonUtility::TempRenderTexture;

namespace {
[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { CommonUtility::TempRenderTexture.reset(); }), true);

// The sub-pixel offsets of a supersampled capture, in this order.
constexpr Vector2 kJitter[] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
}  // namespace

Bounds CommonUtility::GetBounds(const SceneObject* obj) {
    if (!obj) return {};
    std::vector<Renderer*> renderers = obj->GetAllInChildren<Renderer>();
    if (renderers.empty()) return {};
    Vector3 center;
    for (const Renderer* r : renderers) center = center + r->GetBounds().center;
    // Starts from the mean of the renderer centres, which lies inside the final box. Starting from
    // a default box would pull the world origin into the result. Centres at x = 4 and x = 8 start
    // it at 6.
    Bounds bounds(center / static_cast<float>(renderers.size()), {});
    for (const Renderer* r : renderers) bounds.Encapsulate(r->GetBounds());
    return bounds;
}

void CommonUtility::SetLayerTagRecursively(SceneObject* obj, const std::string& newTag, int newLayer) {
    if (!obj) return;
    obj->SetLayer(newLayer);
    obj->SetTag(newTag);
    Transform* t = obj->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        SetLayerTagRecursively(t->GetChild(i)->GetSceneObject(), newTag, newLayer);
}

std::shared_ptr<Texture2D> CommonUtility::CaptureCamera(Camera* camera, Rect rect, bool apply, Camera* otherCamera) {
    // Sizes are cut to whole pixels before the check, so a rectangle 0.5 wide yields null just as
    // a missing camera does.
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    if (!camera || width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<RenderTexture> target =
        TempRenderTexture ? TempRenderTexture : std::make_shared<RenderTexture>(width, height, 24);

    // Saved because the capture needs the full viewport and its own target; both are put back
    // after use.
    const Rect viewport = camera->rect;
    std::shared_ptr<RenderTexture> cameraTarget = camera->targetTexture;
    camera->rect = {0, 0, 1, 1};
    camera->targetTexture = target;
    camera->Render();
    if (otherCamera) {
        otherCamera->targetTexture = target;
        otherCamera->Render();
    }

    camera->rect = viewport;
    // ReadPixels takes no source argument and reads the active target, so this has to come first.
    RenderTexture::SetActive(target);
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->ReadPixels(rect, 0, 0);
    std::vector<Rgba8> pixels = texture->GetPixels32();
    for (Rgba8& p : pixels) p.a = 255;  // an RGB capture has no transparency
    texture->SetPixels32(std::move(pixels));
    // CaptureCameraAntiAliasing passes false, as it only needs the pixels and not an applied
    // texture.
    if (apply) texture->Apply();

    camera->targetTexture = cameraTarget;
    RenderTexture::SetActive(cameraTarget);
    if (otherCamera) otherCamera->targetTexture = nullptr;
    return texture;
}

std::shared_ptr<Texture2D> CommonUtility::CaptureCameraAntiAliasing(Camera* camera, Rect rect, int resUpscale,
                                                                    Camera* otherCamera) {
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    if (!camera || width <= 0 || height <= 0) return nullptr;
    const int R = std::max(resUpscale, 1);

    // The edges of the view frustum on the near plane. With n = 1, a 90 degree field of view and a
    // 200 x 100 rectangle, top is 1 and right is 2.
    const float n = camera->nearClipPlane, f = camera->farClipPlane;
    const float top = n * std::tan(camera->fieldOfView * Math::Deg2Rad / 2), bottom = -top;
    const float right = top * rect.width / rect.height, left = -right;
    // At least 1, because the sizes are divisors below.
    const float screenWidth = static_cast<float>(std::max(Screen::Width(), 1));
    const float screenHeight = static_cast<float>(std::max(Screen::Height(), 1));

    auto result = std::make_shared<Texture2D>(R * width, R * height);
    std::vector<Rgba8> out(static_cast<size_t>(R * width) * static_cast<size_t>(R * height));
    std::vector<Color> sum(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int i = 0; i < R; ++i)
        for (int e = 0; e < R; ++e) {
            // The sums belong to one tile, so they restart for each (i, e).
            std::fill(sum.begin(), sum.end(), Color::Clear());
            for (Vector2 jitter : kJitter) {
                // The shift in pixels: the tile's offset plus a jitter within the tile. With R =
                // 2, e = 1 and jitter.x = 0.5, xo is 0.5 + 0.25 = 0.75.
                const float xo = static_cast<float>(e) / R + jitter.x / R,
                            yo = static_cast<float>(i) / R + jitter.y / R;
                // Converts pixels to near-plane units. A frustum 4 wide on a 1000 pixel screen
                // turns 0.75 into 0.003. Moving opposite edges by the same amount shifts the view
                // without changing its size.
                const float x = xo * (right - left) / screenWidth, y = yo * (top - bottom) / screenHeight;
                camera->SetProjectionMatrix(Matrix4x4::Frustum(left - x, right - x, bottom - y, top - y, n, f));
                // Not null here: CaptureCamera refuses only the inputs already refused above.
                std::shared_ptr<Texture2D> shot = CaptureCamera(camera, rect, false, otherCamera);
                const auto& pixels = shot->GetPixels32();
                for (size_t p = 0; p < sum.size(); ++p) {
                    Color c = pixels[p].ToColor();
                    sum[p] = {sum[p].r + c.r, sum[p].g + c.g, sum[p].b + c.b, sum[p].a + c.a};
                }
            }
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Color& c = sum[static_cast<size_t>(y) * width + x];
                    // The frustum moves towards left and bottom as e and i grow, so later tiles
                    // fill lower positions within each block. With R = 2 and x = 3, e = 0 writes
                    // column 7 and e = 1 writes column 6.
                    const int ox = R * x + R - 1 - e, oy = R * y + R - 1 - i;
                    // 0.25 is one over the number of kJitter entries and has to change along with
                    // that table.
                    out[static_cast<size_t>(oy) * (R * width) + ox] =
                        Rgba8::FromColor({c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, c.a * 0.25f});
                }
        }
    camera->ResetProjectionMatrix();
    result->SetPixels32(std::move(out));
    result->Apply();
    return result;
}

// The action is taken by value, so the suspended routine holds its own copy during the wait.
Routine CommonUtility::DelayAction(Action<> action, float DelaySeconds) {
    co_await WaitSeconds{DelaySeconds};
    if (action) action();
}
