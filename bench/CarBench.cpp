// Opening the generated car's two cached bundles and assembling the car as CarHelper::Load does it
// (the plan applied; the car torn down again and a frame run outside the timing), against the floor of reading both
// files as the app reads them (one read each) and deciphering them. On the assembled car: projecting a decal onto its
// largest painted part against a plain clip of the same triangles by the same box, and a plan of 99 decals against
// one built onto the car (time, and the bytes of the decal meshes). Compare medians and spreads in one run with the
// repetitions interleaved:
//   CarBench --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "CarBundles.h"
#include "Measures.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Transform.h"
#include "engine/SceneObject.h"
#include "engine/Xxtea.h"
#include "Helper/AssetType.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/DecalBuilder.h"
#include "Helper/DecalHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {

constexpr int kRepetitions = 15;

bench::CarBundles& TheCache() {
    static bench::CarBundles cache;
    return cache;
}

void ReadAndDecipherBothBundles(benchmark::State& state) {
    const bench::CarBundles& cache = TheCache();
    for (auto _ : state)
        for (const std::string& file : cache.files) {
            auto plain = engine::Xxtea::Decrypt(bench::ReadWholeFile(file), StorageHelper::BundleKey);
            if (!plain) state.SkipWithError("a bundle does not decipher");
            benchmark::DoNotOptimize(plain);
        }
}

void OpenBothBundlesAndAssembleTheCar(benchmark::State& state) {
    const bench::CarBundles& cache = TheCache();
    for (auto _ : state) {
        const auto item = CarHelper::CarItem;
        if (!cache.LoadCar()) state.SkipWithError("the car was not assembled");
        state.PauseTiming();
        CarHelper::UnLoad();
        CarHelper::CarItem = item;
        // A frame, as the app runs between loads: finished routines leave the routine table.
        engine::Engine::Tick();
        state.ResumeTiming();
    }
}

// The car assembled once, its largest part, and a decal box of 0.6 across on that part's side.
struct DecalScene {
    DecalScene() {
        engine::Debug::SetLogEnabled(false);  // the bench has no decal materials: each layer would report it
        TheCache().LoadCar();
        // The benchmark reads no part settings: the largest part is the body and takes decals.
        size_t most = 0;
        for (const engine::MeshRenderer* renderer : CarHelper::Car->GetAllInChildren<engine::MeshRenderer>()) {
            const auto mesh = renderer->GetSceneObject()->Get<engine::MeshSource>()->sharedMesh;
            const size_t count = mesh ? mesh->GetTriangles(0).size() : 0;
            if (count > most) most = count, body = renderer->GetSceneObject();
        }
        if (body) body->SetLayer(engine::Layers::ByName("Painter"));
        DecalBuilder::UpdateValidObjects();
        if (!body) return;
        const engine::Bounds bounds = body->Get<engine::MeshRenderer>()->GetBounds();
        position = bounds.center + engine::Vector3{bounds.extents.x, 0, 0};
        decal = DecalBuilder::CreateDecal(std::make_shared<engine::Texture2D>(64, 64), nullptr);
        decal->size = {0.6f, 0.6f, 0.6f};
        decal->NextTarget(position, direction, 0);
        toDecal = decal->matrix * body->GetTransform()->LocalToWorldMatrix();
    }
    // While the engine still runs: the car's bundles release their assets.
    ~DecalScene() { CarHelper::UnLoad(); }
    engine::SceneObject* body = nullptr;
    Decal* decal = nullptr;
    engine::Vector3 position, direction{-1, 0, 0};
    engine::Matrix4x4 toDecal;
};

DecalScene& TheDecalScene() {
    static DecalScene scene;
    return scene;
}

// The floor: every triangle with a corner in the box, those not wholly inside clipped by the box's six planes, into
// a list of triangles.
void ClipTheBodysTrianglesByTheDecalBox(benchmark::State& state) {
    const DecalScene& scene = TheDecalScene();
    if (!scene.body) return state.SkipWithError("the car has no part");
    const engine::Mesh& mesh = *scene.body->Get<engine::MeshSource>()->sharedMesh;
    const engine::Vector3 e = scene.decal->bound.extents;
    const DecalPlane planes[6] = {{{1, 0, 0}, -e.x},  {{-1, 0, 0}, -e.x}, {{0, 1, 0}, -e.y},
                                  {{0, -1, 0}, -e.y}, {{0, 0, 1}, -e.z},  {{0, 0, -1}, -e.z}};
    engine::Bounds box;
    box.extents = e;
    std::vector<engine::Vector3> out;
    const engine::Matrix4x4 toDecal = scene.toDecal;
    engine::Vector3 polygon[9], next[9];
    for (auto _ : state) {
        out.clear();
        const auto& vertices = mesh.Vertices();
        for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
            const auto& triangles = mesh.GetTriangles(subMesh);
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                int count = 3, inside = 0;
                for (int k = 0; k < 3; ++k)
                    inside += box.Contains(polygon[k] = toDecal.MultiplyPoint3x4(vertices[triangles[t + k]]));
                if (inside == 0) continue;
                if (inside == 3) {
                    out.insert(out.end(), polygon, polygon + 3);
                    continue;
                }
                for (const DecalPlane& plane : planes) {
                    int kept = 0;
                    for (int i = 0; i < count; ++i) {
                        const engine::Vector3 a = polygon[i], b = polygon[(i + 1) % count];
                        if (plane.Inside(a)) next[kept++] = a;
                        if (plane.Inside(a) != plane.Inside(b)) next[kept++] = DecalPolygon::LineCast(plane, b, a);
                    }
                    std::copy(next, next + kept, polygon);
                    count = kept;
                }
                for (int i = 1; i + 1 < count; ++i) out.insert(out.end(), {polygon[0], polygon[i], polygon[i + 1]});
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.GetTriangles(0).size() / 3);
}

void ProjectADecalOntoTheBody(benchmark::State& state) {
    const DecalScene& scene = TheDecalScene();
    if (!scene.body) return state.SkipWithError("the car has no part");
    for (auto _ : state) {
        DecalBuilder::BuildDecalForObject(scene.toDecal, scene.decal->bound.extents, scene.body);
        DecalBuilder::Push(scene.decal->pushDistance);
        DecalBuilder::UpdateMesh(*scene.decal->mesh);
    }
    state.counters["decal_vertices"] = static_cast<double>(scene.decal->mesh->Vertices().size());
}

// Layers of the plan over the body's side, each built onto the car, then cleared outside the timing.
void BuildAPlansDecalsOntoTheCar(benchmark::State& state) {
    const DecalScene& scene = TheDecalScene();
    if (!scene.body) return state.SkipWithError("the car has no part");
    std::vector<std::shared_ptr<Configs::DecalConfig>> records;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto record = std::make_shared<Configs::DecalConfig>();
        record->Guid = "layer" + std::to_string(i);
        record->Material = "plain";
        record->Position =
            scene.position - engine::Vector3{0, 0.01f * static_cast<float>(i % 10), 0.05f * static_cast<float>(i / 10)};
        record->Forward = scene.direction;
        record->Size = engine::Vector3{0.6f, 0.6f, 0.6f};
        record->Texture = std::make_shared<engine::Texture2D>(64, 64);
        records.push_back(record);
    }
    DecalHelper::Decals = std::make_shared<DecalHelper::DecalList::element_type>();
    size_t bytes = 0;
    for (auto _ : state) {
        DecalHelper::ResumDecals(records);
        state.PauseTiming();
        bytes = 0;
        for (const auto& decal : DecalHelper::DecalBehaviours)
            if (decal)
                bytes += decal->mesh->Vertices().size() * (2 * sizeof(engine::Vector3) + sizeof(engine::Vector2)) +
                         decal->mesh->GetTriangles(0).size() * sizeof(uint32_t);
        DecalHelper::Clear();
        state.ResumeTiming();
    }
    state.counters["decal_mesh_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(ClipTheBodysTrianglesByTheDecalBox)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(ProjectADecalOntoTheBody)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BuildAPlansDecalsOntoTheCar)->Arg(1)->Arg(99)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

BENCHMARK(ReadAndDecipherBothBundles)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(OpenBothBundlesAndAssembleTheCar)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

}  // namespace

BENCHMARK_MAIN();
