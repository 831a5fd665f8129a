// The overlay of the UI canvas that shows the app-wide messages for the whole run: a stack of
// toasts (red for errors) and the waiting overlay (a circling ball, a progress text, and a success
// or failure ending). Not a view of the view stack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

class APIRequest;

class InfoTipsView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(InfoTipsView)
    void SerializeFields(engine::FieldVisitor& v) override;

    std::vector<std::string> falseSprites;  // failure frames
    std::vector<std::string> trueSprites;   // success frames
    engine::Ref<engine::Image> resultImage;
    engine::Ref<engine::RectTransform> ball;
    engine::Ref<engine::Image> background;            // "Background"
    engine::Ref<engine::RectTransform> waitingLabel;  // "Waiting", with a canvas group
    engine::Ref<engine::RectTransform> streamer;      // "Waiting/Streamer"
    engine::Ref<engine::Text> infoText;               // "Waiting/Info"
    engine::Ref<engine::Text> titleText;              // "Waiting/Title"
    engine::Tween iconTween;
    engine::Tween streamerTween;
    bool waitingHide = false;                                    // the result is on show and a tap may dismiss it
    float waitingTime = 0;                                       // real time at which the overlay opened
    int waitingCount = 0;                                        // waits open
    engine::Ref<engine::SceneObject> tipsPrefab;                 // "TipBar"
    std::vector<engine::Ref<engine::RectTransform>> tipsLabels;  // toasts on screen, oldest first

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The current-language text of "Tips/" + message, or the message itself.
    static std::string Localized(const std::string& message);

    // --- toasts
    void Toast(const std::string& text, bool isError, bool fadeIn);
    void FadeOutLater(engine::RectTransform* tip);
    void RemoveToast(engine::RectTransform* tip);

    // --- waiting overlay
    void OnStartWaiting(const std::string& tips, const std::shared_ptr<APIRequest>& request);
    void OnEndWaiting(bool error, const std::string& tips);
    engine::Routine Ending(bool error, std::string tips);
    engine::Routine Closing(float delay);
    void StartClosing(float delay);
    void PlaceBall(int angle);
    void ClearResult();
    engine::Image* BallImage() const;
    engine::CanvasGroup* PanelGroup() const;

    engine::RoutineHandle endingRoutine_;
    engine::RoutineHandle closingRoutine_;
    std::vector<engine::Subscription> subscriptions_;
};
