// The app's one loading indicator: made from the template "UI/LoadAnimeView" on first use, placed
// over whichever widget asks for it with a progress text, animated through the frames
// "UI/Loading/00" to "UI/Loading/90", and parked hidden under the canvas root "/UICanvas" between
// uses. The animation runs on the routine host. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

class BundleHelper;

class LoadAnimeHelper {
public:
    LoadAnimeHelper() = delete;

    // The indicator on tile (when there is one) with the bundle's download in percent, until the
    // download has ended; the indicator stays for the caller to hide.
    static engine::Routine ShowDownload(std::shared_ptr<BundleHelper> bundle, engine::Ref<engine::SceneObject> tile,
                                        int size);

    // Shows the indicator under targetParent, centred, size × size canvas units (0 or less: the size
    // it has). A parked or new indicator starts at the first frame; a running one moves and keeps
    // animating. Without "/UICanvas" or the template only a warning is logged.
    static void Show(engine::Transform* targetParent, int size);
    // Sets the progress text while the indicator exists.
    static void SetProgressContent(const std::string& progressContent);
    // Stops a running indicator and parks it hidden under the canvas root for reuse.
    static void Hide();
    // Stops a running indicator, destroys it, forgets its frames and unloads the sprites nothing shows
    // any more; a parked one stays parked.
    static void Close();

    // Shown and animating; false once the indicator went with the widget that held it.
    static bool IsRunning();
    // The indicator; null before the first Show and after Close.
    static engine::RectTransform* LoadAnimeView();

private:
    static constexpr int FrameCount = 91;

    static void Resize(int size);
    static engine::Routine FrameRoutine();
    static void Forget();

    static engine::Ref<engine::RectTransform> loadAnimeView;
    static engine::Ref<engine::Transform> CacheParent;
    static engine::Ref<engine::CanvasGroup> CanvasFader;
    static engine::Ref<engine::Image> LoadingImage;  // child "Image"
    static engine::Ref<engine::Text> Progress;       // child "Progress"
    // Frame sprites, each filled when its frame is first shown. Until the renderer loads sprites a
    // frame is its sprite name.
    static std::array<std::string, FrameCount> Sprites;
    static int SpriteIndex;                // the next frame to show
    static constexpr float Delay = 0.03f;  // seconds between frames
    static int CurrentSize;                // 0 until first sized
    static bool isRunning;
    static engine::RoutineHandle frameRoutine;
    static const bool resetRegistered;
};
