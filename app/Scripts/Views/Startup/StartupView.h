// The start-up pages: a horizontal pager that advances by itself every 10 s (a touch restarts the
// wait), with Left, Right and, on the last page, Enter; past the last page or through Enter the
// home screen follows. Only Enter marks the current start-up content as seen. The pages are the
// start-up advert's text and picture pages once its media are cached, else the built-in pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/ADScheme.h"

class StartupView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(StartupView)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Ref<ScrollPage> detailPage;
    engine::Ref<engine::SceneObject> detailTemplate;  // inactive page template
    int pageCount = 0;  // the built-in pages
    int detailsIndex = -1;  // the page settled on
    bool timing = false;
    float currentTime = 0;
    float intervalTime = 10;
    bool autoMotionLock = false;  // a Left or Right press is being served
    std::optional<Models::ADScheme> startupContent;
    std::vector<Models::Detail> details;  // the advert's text, picture and video pages
    bool usingLocal = true;
    std::string groupName;  // the image group of the advert pictures, once one was loaded

    // Shows the home screen; the one who shows the view sets it.
    engine::Action<> showHomeView;

    void StartTimer();
    void StopTimer();
    // Left and Right keep clear of the safe-area insets.
    void Layout(bool init) override;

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
    void OnEndSwitchForRemote(int index);
    // Fits the picture inside the page keeping its proportion, centred, in 0.2 s.
    void SetAspectRatio(engine::Vector2 target, engine::RectTransform* image) const;
    // Left off on the first page, Right off on the last.
    void UpdateArrows(int index);
    void Leave();

    engine::Ref<engine::Button> enter, left, right;
    engine::Ref<engine::RectTransform> leftBtn, rightBtn;
    engine::Event<int>::Token beginToken_ = 0, endToken_ = 0;
};
