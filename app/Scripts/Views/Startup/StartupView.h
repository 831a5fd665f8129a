// The start-up pages: a horizontal pager that advances by itself every 10 s (a touch restarts the
// wait), with Left, Right, page dots and, on the last page, Enter; past the last page or through
// Enter the home screen follows. Only Enter marks the current start-up content as seen. The pages
// are the start-up advert's text, picture and video pages once its media are cached, else the
// built-in pages: the video "UI/StartupView/0" and the pictures "UI/StartupView/1" onwards.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/ADScheme.h"

class StartupView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(StartupView)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Ref<ScrollPage> detailPage;
    engine::Ref<engine::SceneObject> detailTemplate;  // inactive page template
    // One per built-in page: the size of its picture (of the video for page 0).
    std::vector<engine::Vector2> pageSizes;
    int pageCount = 0;
    int detailsIndex = -1;  // the page whose dot is lit
    bool timing = false;
    float currentTime = 0;
    float intervalTime = 10;
    bool autoMotionLock = false;  // a Left or Right press is being served
    std::optional<Models::ADScheme> startupContent;
    std::vector<Models::Detail> details;  // the advert's text, picture and video pages
    bool usingLocal = true;
    std::vector<engine::Ref<engine::Image>> dots;
    std::vector<std::shared_ptr<engine::Texture2D>> textures;  // the built-in pictures loaded, by page
    std::string groupName;  // the image group of the advert pictures, once one was loaded

    // Shows the home screen; the one who shows the view sets it.
    engine::Action<> showHomeView;

    void StartTimer();
    void StopTimer();
    // Left and Right keep clear of the safe-area insets.
    void Layout(bool init) override;

    // Fits an image inside a page of size `page` keeping the proportion of `target`, centred, in
    // 0.2 s: full page height when the page is at least as wide as the target, else full width.
    static void SetAspectRatio(engine::Vector2 page, engine::Vector2 target, engine::RectTransform* image);
    // The same by the size of the raw image's texture.
    static void SetAspectRatio(engine::Vector2 page, engine::RawImage* image);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitForLocal();
    void LoadPageForLocal(int index);
    void OnEndSwitchForLocal(int index);
    void InitForRemote();
    void LoadPageForRemote(int index);
    void OnBeginSwitchForRemote(int index);
    void OnEndSwitchForRemote(int index);
    // Starts the video of an advert page that settled: downloads a cached video once, prepares a
    // streamed one, plays one that is prepared.
    void StartRemoteVideo(int index);
    // Shows a prepared player's frames in its raw image, fitted, and plays it while its page is on show.
    void OnVideoPrepared(int index, engine::RawImage* image);
    void MakeDots(int count);
    void LightDot(int index);
    // Left off on the first page, Right off on the last.
    void UpdateArrows(int index);
    engine::Vector2 PageSize() const;
    void Leave();

    engine::Ref<engine::Button> enter, left, right;
    engine::Ref<engine::RectTransform> leftBtn, rightBtn, scrollPageRect;
    engine::Ref<engine::SceneObject> dotTemplate;
    std::vector<engine::Subscription> pageSubscriptions_;
};
