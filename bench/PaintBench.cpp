// Free-hand paint: one brush stroke of 60 stamps on a 1024 x 1024 paintable texture (found on the
// surface through the mesh's triangles in uv space) against a plain loop that blends the same stamps
// into the same texels, which knows where they lie; and undoing 5 states of that texture. Compare the
// pair in one run:
//   PaintBench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Paint/Paintable.h"
#include "engine/Paint/Painting.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/SceneObject.h"

namespace {

using namespace engine;

constexpr int kSize = 1024;
constexpr int kStamps = 60;
constexpr float kRadius = 0.03f;  // about 31 texels

// A unit square in the xy plane, uv = position: a surface point and its texel coincide.
const std::vector<Vector3> kQuad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
const std::vector<Vector2> kQuadUv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const std::vector<uint32_t> kQuadTriangles{0, 1, 2, 0, 2, 3};

std::vector<BrushStamp> Stroke() {
    std::vector<BrushStamp> stamps;
    for (int i = 0; i < kStamps; ++i) {
        const float t = static_cast<float>(i) / (kStamps - 1);
        stamps.push_back({.center = {0.1f + 0.8f * t, 0.3f + 0.4f * t, 0},
                          .radius = kRadius,
                          .color = {0.9f, 0.2f, 0.2f, 0.8f},
                          .hardness = 0.8f});
    }
    return stamps;
}

void ToolkitStroke(Texture2D& texture, const std::vector<BrushStamp>& stamps) {
    const PaintSurface surface{kQuad, kQuadUv, kQuadTriangles};
    for (const BrushStamp& stamp : stamps) PaintStamp(texture, surface, stamp);
}

// The same blend at the same texels, each stamp's texels found from its centre directly.
void PlainStroke(Texture2D& texture, const std::vector<BrushStamp>& stamps) {
    const std::span<Rgba8> pixels = texture.MutablePixels32();
    for (const BrushStamp& s : stamps) {
        const float cx = s.center.x * kSize - 0.5f, cy = s.center.y * kSize - 0.5f, r = s.radius * kSize;
        const int x0 = std::max(0, static_cast<int>(std::ceil(cx - r))),
                  x1 = std::min(kSize - 1, static_cast<int>(cx + r));
        const int y0 = std::max(0, static_cast<int>(std::ceil(cy - r))),
                  y1 = std::min(kSize - 1, static_cast<int>(cy + r));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = (static_cast<float>(x) - cx) / kSize, dy = (static_cast<float>(y) - cy) / kSize;
                const float d2 = dx * dx + dy * dy;
                if (d2 >= s.radius * s.radius) continue;
                const float reach = std::sqrt(d2) / s.radius;
                const float coverage = reach <= s.hardness ? 1.0f : 1 - (reach - s.hardness) / (1 - s.hardness);
                if (coverage <= 0) continue;
                Rgba8& texel = pixels[static_cast<size_t>(y) * kSize + x];
                texel = BlendTexel(texel, s.color, coverage, s.blend);
            }
    }
}

// Both strokes paint the same texels alike (to a unit of rounding), or the comparison means nothing.
void CheckAlike() {
    const auto stamps = Stroke();
    Texture2D a(kSize, kSize), b(kSize, kSize);
    ToolkitStroke(a, stamps);
    PlainStroke(b, stamps);
    int differing = 0;
    for (size_t i = 0; i < a.GetPixels32().size(); ++i) {
        const Rgba8 p = a.GetPixels32()[i], q = b.GetPixels32()[i];
        differing += std::abs(p.a - q.a) > 1 || std::abs(p.r - q.r) > 1;
    }
    if (differing > kSize) {
        std::fprintf(stderr, "the strokes differ at %d texels\n", differing);
        std::exit(1);
    }
}

void BM_ToolkitStroke(benchmark::State& state) {
    const auto stamps = Stroke();
    Texture2D texture(kSize, kSize);
    for (auto _ : state) {
        ToolkitStroke(texture, stamps);
        benchmark::DoNotOptimize(texture.GetPixels32().data());
    }
}
BENCHMARK(BM_ToolkitStroke)->Unit(benchmark::kMillisecond);

void BM_PlainStroke(benchmark::State& state) {
    const auto stamps = Stroke();
    Texture2D texture(kSize, kSize);
    for (auto _ : state) {
        PlainStroke(texture, stamps);
        benchmark::DoNotOptimize(texture.GetPixels32().data());
    }
}
BENCHMARK(BM_PlainStroke)->Unit(benchmark::kMillisecond);

// Five strokes' states kept, then all five undone (the timed part).
void BM_UndoFiveStates(benchmark::State& state) {
    SceneObject* part = SceneObject::Create("part");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(kQuad);
    mesh->SetUVs(kQuadUv);
    mesh->SetTriangles(kQuadTriangles);
    part->Add<MeshSource>()->sharedMesh = mesh;
    auto* paintable = part->Add<Paintable>();
    paintable->Activate({.width = kSize, .height = kSize, .undoStates = 5});
    const auto stamps = Stroke();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 5; ++i) {
            paintable->StoreState();
            paintable->Paint(stamps[static_cast<size_t>(i) * 10]);
        }
        state.ResumeTiming();
        for (int i = 0; i < 5; ++i) PaintHistory::Undo();
        benchmark::DoNotOptimize(paintable->GetTexture()->GetPixels32().data());
    }
    Object::DestroyNow(part);
}
BENCHMARK(BM_UndoFiveStates)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    CheckAlike();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
