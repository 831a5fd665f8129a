/*
 * Maps part names to their Paintable and to the texture update count last stored, and compares
 * counts to write just the textures that changed. AddPaintableComponents fills the map from the
 * cache and ties Write to the end of strokes; Undo, Redo and ClearAll call Write themselves. Save
 * ends the session with a last write and removes the components. Write also lists the cache files,
 * which UnLoad later clears for a plan with id -1.
 */
#include "Helper/P3dColorHelper.h"

#include "Common/CameraBehaviour.h"
#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/PlanHelper.h"
#include "Utility/IOHandle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Paint/PaintTool.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {
constexpr const char* kPaintTextureFolder = "/Upload/PaintTexture/";

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Non-body parts are paintable when their material takes paint: not glass ("13_") and not the two
// parts kept out by name.
bool PaintableNonBody(SceneObject* part) {
    if (StartsWith(part->Name(), "13_") || part->Name() == "50_10" || part->Name() == "51_10") return false;
    const auto* renderer = part->Get<Renderer>();
    return renderer && renderer->SharedMaterial() && renderer->SharedMaterial()->HasProperty("_PaintTex");
}
}  // namespace

bool P3dColorHelper::canRotate = false;
std::map<std::string, P3dColorHelper::PaintedPart> P3dColorHelper::paintables;
std::optional<std::vector<std::string>> P3dColorHelper::cacheFiles;
Subscription P3dColorHelper::strokes;

const bool P3dColorHelper::resetRegistered = (Engine::AddResetHook([] {
                                                  canRotate = false;
                                                  paintables.clear();
                                                  cacheFiles.reset();
                                                  strokes = {};
                                              }),
                                              true);

PaintableSettings P3dColorHelper::Settings() {
    return {.slot = "_PaintTex", .width = 512, .height = 512, .clearColor = Color::Clear(), .undoStates = 5};
}

// Part "50_1" goes under the folder, the plan's guid and "/50_1", with series -1 when no car type
// is known. Plan and car are read at the time of the call, so paintings have to be written before
// either changes.
std::string P3dColorHelper::CacheFile(const std::string& partName) {
    const std::string guid = PlanHelper::Info ? PlanHelper::Info->Guid : std::string();
    const int series = CarHelper::CarItem && CarHelper::CarItem->Type ? CarHelper::CarItem->Type->Id : -1;
    return CacheHelper::GetCacheFilePath(
        CacheHelper::GetCacheName(AssetType::PaintTexture, -1, kPaintTextureFolder + guid + "/" + partName, series));
}

void P3dColorHelper::AddPaintableComponents() {
    paintables.clear();
    for (SceneObject* part : CarHelper::GetTaggedPartials("body")) AddPaintableComponent(part);
    for (SceneObject* part : CarHelper::GetTaggedPartials("nonbody"))
        if (PaintableNonBody(part)) AddPaintableComponent(part);
    strokes = PaintTool::StrokeEnded().Subscribe([] { Write(); });
}

void P3dColorHelper::AddPaintableComponent(SceneObject* part) {
    auto* paintable = part->Get<Paintable>();
    if (!paintable) paintable = part->Add<Paintable>();
    paintable->Activate(Settings());
    // The map and the cache files are keyed by part name, so a second part of the same name would
    // share the first one's file; the first keeps the entry.
    if (paintables.contains(part->Name())) {
        Debug::LogError("重复部位:" + part->Name());
        return;
    }
    if (const auto png = IOHandle::Read(CacheFile(part->Name()))) {
        Texture2D image(1, 1);
        // A cached file that does not decode leaves the texture as Activate set it up.
        if (image.LoadImage(*png)) paintable->Replace(image);
    }
    // The count is read after Replace, so a painting just loaded counts as stored and Write skips
    // it until the count moves on.
    paintables.emplace(part->Name(), PaintedPart{paintable, paintable->GetTexture()->UpdateCount()});
}

void P3dColorHelper::Write() {
    cacheFiles.emplace();
    for (auto& [name, part] : paintables) {
        const std::string file = CacheFile(name);
        // Listed before the test for changes, so UnLoad also clears the files of parts that this
        // write skips.
        cacheFiles->push_back(file);
        if (!part.paintable || part.paintable->GetTexture()->UpdateCount() == part.stored) continue;
        IOHandle::Save(part.paintable->EncodeToPNG(), file);
        part.stored = part.paintable->GetTexture()->UpdateCount();
    }
}

void P3dColorHelper::Save() {
    // The subscription goes first, so no stroke can start a write while the components are being
    // removed. Write follows while they still exist, because it encodes their textures.
    strokes = {};
    Write();
    for (const auto& [name, part] : paintables)
        if (part.paintable) Object::Destroy(part.paintable.Get());
    paintables.clear();
}

void P3dColorHelper::UnLoad() {
    if (!PlanHelper::Info || PlanHelper::Info->Id != -1) return;
    if (cacheFiles) CacheHelper::ClearCache(*cacheFiles);
    const auto& data = PlanHelper::Data();
    if (!data || !data->SprayPaints) return;
    // Entries that are not marked Local keep their cached file.
    for (const auto& paint : *data->SprayPaints)
        if (paint && paint->Local && paint->Path) IOHandle::Delete(PlanHelper::PaintTextureCacheFile(*paint->Path));
}

void P3dColorHelper::Undo() {
    PaintHistory::Undo();
    Write();
}

void P3dColorHelper::Redo() {
    PaintHistory::Redo();
    Write();
}

bool P3dColorHelper::CanUndo() { return PaintHistory::CanUndo(); }
bool P3dColorHelper::CanRedo() { return PaintHistory::CanRedo(); }

void P3dColorHelper::ClearAll() {
    for (const auto& [name, part] : paintables)
        if (part.paintable) part.paintable->ClearPaint();
    Write();
}

void P3dColorHelper::RotateSwitch(bool on) {
    if (CameraBehaviour* rig = CameraHelper::Behaviour()) rig->SetEnabled(on);
    // Set even when there is no camera rig, so CanRotate follows the switch.
    canRotate = on;
}
