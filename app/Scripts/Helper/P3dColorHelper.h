// Free-hand spray paint on the loaded car: each body part (and each eligible non-body part) gets a
// paintable texture of its own, which is read from and written to the device's asset cache, one PNG
// per plan, part and car series. Undo, redo and clear act on all paintable textures together.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Paint/Paintable.h"

class P3dColorHelper {
public:
    P3dColorHelper() = delete;

    // Whether the camera rig turns the camera (painting is off).
    static bool CanRotate() { return canRotate; }

    // Makes every paintable part paintable in a new map and loads each part's cached painting.
    static void AddPaintableComponents();
    // Writes every painting and removes the paint set-up from the parts.
    static void Save();
    // Writes every painting changed since it was last read or written to its cache file, keeping the
    // set-up: at the end of each stroke, after undo, redo and clear, and when the app is paused or
    // quits, so that a killed app loses at most the stroke in progress.
    static void Write();
    // The free-hand paint keeps what it shows.
    static void Clear() {}
    // For a current plan never saved to the server, deletes the paint textures cached for it. Reads
    // PlanHelper::Info, so it runs before PlanHelper::UnLoad.
    static void UnLoad();

    static void Undo();
    static void Redo();
    static bool CanUndo();
    static bool CanRedo();
    // Every paintable texture back to its clear colour, its undo and redo states dropped.
    static void ClearAll();
    // On: the camera rig turns the camera; off: it is held while the user paints.
    static void RotateSwitch(bool on);

    // The cache file of a part's painting in the current plan, on the loaded car's series.
    static std::string CacheFile(const std::string& partName);
    // The paint set-up every paintable part gets.
    static engine::PaintableSettings Settings();

private:
    static void AddPaintableComponent(engine::SceneObject* part);

    static bool canRotate;
    struct PaintedPart {
        engine::Ref<engine::Paintable> paintable;
        uint64_t stored = 0;  // the texture's update count that the cache file holds
    };
    static std::map<std::string, PaintedPart> paintables;
    // The cache files of the last write; none before the first.
    static std::optional<std::vector<std::string>> cacheFiles;
    static engine::Subscription strokes;  // writes at each stroke's end while parts are paintable
    static const bool resetRegistered;
};
