/*
 * Turns the app's message events into toasts and a waiting overlay. Awake subscribes to the
 * events. A toast fades out after a delay and is then removed, and those below it move up. Waits
 * are counted in waitingCount: the first start opens the overlay, and the end that brings the
 * count back to zero runs Ending and then Closing. Both routines are kept in handles, so a new
 * wait or a tap can cut them short. The tweens and delays run on real time.
 */
#include "Views/Common/InfoTipsView.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(InfoTipsView)

namespace {
// UTF-16 code units of a UTF-8 text: one per character, two beyond the basic plane.
int Utf16Length(std::string_view text) {
    int units = 0;
    // The lead byte alone decides: 0xF0 and above opens a four-byte sequence, which UTF-16 stores
    // as two units. Without the cast a signed char would hold such a byte as a negative number and
    // fail the comparison.
    for (char c : text)
        if (utf8::IsLead(c)) units += static_cast<uint8_t>(c) >= 0xF0 ? 2 : 1;
    return units;
}

Text* LabelOf(const RectTransform* tip) { return tip->GetSceneObject()->GetInChildren<Text>(Inactive::Included); }
}  // namespace

void InfoTipsView::SerializeFields(FieldVisitor& v) {
    v("falseSprites", falseSprites);
    v("trueSprites", trueSprites);
    v("resultImage", resultImage);
    v("ball", ball);
    v("background", background);
    v("waitingLabel", waitingLabel);
    v("streamer", streamer);
    v("infoText", infoText);
    v("titleText", titleText);
    v("tipsPrefab", tipsPrefab);
}

void InfoTipsView::Awake() {
    subscriptions_.emplace_back(EventHelper::OnErrorEvent.Subscribe(
        [this](int, const std::string& error) { Toast(Localized(error), true, true); }));
    subscriptions_.emplace_back(EventHelper::OnInfoTipsEvent.Subscribe(
        [this](const std::string& info, bool anima) { Toast(Localized(info), false, anima); }));
    subscriptions_.emplace_back(EventHelper::OnStartWaitingEvent.Subscribe(
        [this](const std::string& tips, const std::shared_ptr<APIRequest>& request) {
            OnStartWaiting(tips, request);
        }));
    subscriptions_.emplace_back(EventHelper::OnEndWaitingEvent.Subscribe(
        [this](bool error, const std::string& tips) { OnEndWaiting(error, tips); }));
}

void InfoTipsView::OnDestroy() { subscriptions_.clear(); }

std::string InfoTipsView::Localized(const std::string& message) {
    std::string text;
    return Localization::TryGet("Tips/" + message, text) ? text : message;
}

// --- toasts

void InfoTipsView::Toast(const std::string& text, bool isError, bool fadeIn) {
    // Drops a message equal to the newest toast, even if its colour would differ. Only the last
    // entry is compared: A, A shows one toast, but A, B, A shows three.
    if (!tipsLabels.empty() && tipsLabels.back() && LabelOf(tipsLabels.back())->text == text) return;

    SceneObject* copy = Instantiate(tipsPrefab.Get(), GetTransform());
    auto* tip = copy->GetTransform()->Find<RectTransform>("");
    tipsLabels.emplace_back(tip);
    copy->SetActive(true);
    // The width grows with the text: 10 units give 10 * 60 + 120 = 720.
    tip->SetSizeDelta({static_cast<float>(Utf16Length(text) * 60 + 120), 220});
    // The new toast is already counted here, so the first lands at 180 - 230 = -50 and the second
    // at -280, the same slots that RemoveToast computes from a zero-based index.
    tip->SetAnchoredPosition({0, 180 - static_cast<float>(tipsLabels.size()) * 230});
    Text* label = LabelOf(tip);
    label->text = text;
    label->color = isError ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};

    auto* group = copy->Get<CanvasGroup>();
    if (fadeIn) {
        Ref<RectTransform> tipRef(tip);
        Tweens::Fade(group, 1, 0.25f).SetUpdate(TweenTime::Real).OnComplete([this, tipRef] { FadeOutLater(tipRef); });
    } else {
        group->alpha = 1;
        FadeOutLater(tip);
    }
}

void InfoTipsView::FadeOutLater(RectTransform* tip) {
    Ref<RectTransform> tipRef(tip);
    // With the fade-in, a toast lives 0.25 + 3 + 0.5 = 3.75 seconds; without it, 3.5.
    Tweens::Fade(tip->GetSceneObject()->Get<CanvasGroup>(), 0, 0.5f)
        .SetDelay(3)
        .SetUpdate(TweenTime::Real)
        .OnComplete([this, tipRef] { RemoveToast(tipRef); });
}

void InfoTipsView::RemoveToast(RectTransform* tip) {
    // Dead references go out together with this toast, so the loop below has no empty entry to
    // move.
    std::erase_if(tipsLabels, [tip](const Ref<RectTransform>& t) { return !t || t == tip; });
    Object::Destroy(tip->GetSceneObject());
    // Each remaining toast glides to the slot of its new index: the one at -280 becomes index 0
    // and moves to -50.
    for (size_t i = 0; i < tipsLabels.size(); ++i)
        Tweens::AnchorPos(tipsLabels[i], {0, -50 - static_cast<float>(i) * 230}, 0.5f).SetUpdate(TweenTime::Real);
}

// --- waiting overlay

Image* InfoTipsView::BallImage() const { return ball->Get<Image>(); }
CanvasGroup* InfoTipsView::PanelGroup() const { return waitingLabel->Get<CanvasGroup>(); }

void InfoTipsView::PlaceBall(int angle) {
    // Angle 0 is at the right (100, 0) and 90 at the top (0, 100). Angles past 360 go round again,
    // so a tween to 1080 makes three turns.
    const float radians = static_cast<float>(angle) * Math::Deg2Rad;
    ball->SetAnchoredPosition({std::cos(radians) * 100, std::sin(radians) * 100});
}

void InfoTipsView::ClearResult() {
    resultImage->spriteName.clear();
    resultImage->color = Color{1, 1, 1, 0};
}

void InfoTipsView::OnStartWaiting(const std::string& tips, const std::shared_ptr<APIRequest>& request) {
    ++waitingCount;
    titleText->text = Localized(tips);
    // A nested wait changes the title only. The progress text stays with the request that opened
    // the overlay.
    if (waitingCount > 1) return;

    // A wait that opens while the last one is still ending takes the overlay over.
    StopCoroutine(endingRoutine_);
    StopCoroutine(closingRoutine_);
    // A Closing stopped during its delay never gets to clear this flag, and a tap would then close
    // the new wait.
    waitingHide = false;
    iconTween.Kill();
    streamerTween.Kill();
    // Fades left over from Closing would switch the overlay off again when they complete.
    const Object* faded[] = {background.Get(), PanelGroup(), BallImage(), resultImage.Get()};
    for (const Object* target : faded) Tweens::Kill(target);
    ClearResult();

    waitingTime = Time::RealTime();
    streamer->SetAnchoredPosition({-530, -12.2f});
    streamer->GetSceneObject()->SetActive(true);
    BallImage()->color = Color::White();
    background->GetSceneObject()->SetActive(true);
    Tweens::Fade(background.Get(), 0.5f, 0.25f).SetUpdate(TweenTime::Real);
    waitingLabel->GetSceneObject()->SetActive(true);
    Tweens::Fade(PanelGroup(), 1, 1.5f).SetUpdate(TweenTime::Real);

    // The step holds its own shared pointer to the request, so the request lives as long as the
    // tween needs its progress. A null request shows an empty text.
    auto spinStep = [this, request](int angle) {
        PlaceBall(angle);
        infoText->text = request ? request->Progress() : std::string();
    };
    iconTween = Tweens::To(0, 1080, 3, spinStep)
                    .SetEase(Ease::InQuad)
                    .SetTarget(ball)
                    .SetUpdate(TweenTime::Real)
                    .OnComplete([this, spinStep] {
                        // The endless spin replaces the finished tween in iconTween, so that a
                        // later Kill reaches whichever one is running.
                        iconTween = Tweens::To(0, 360, 0.4f, spinStep)
                                        .SetEase(Ease::Linear)
                                        .SetLoops(-1)
                                        .SetTarget(ball)
                                        .SetUpdate(TweenTime::Real);
                    });
    streamerTween = Tweens::AnchorPosX(streamer, 740, 3).SetLoops(-1).SetUpdate(TweenTime::Real);
}

void InfoTipsView::OnEndWaiting(bool error, const std::string& tips) {
    endingRoutine_ = StartCoroutine(Ending(error, tips));
}

// The text is taken by value because the routine still needs it after its first suspension, when a
// reference to the event's argument could be dangling.
Routine InfoTipsView::Ending(bool error, std::string tips) {
    // The count drops one frame late. If a wait ends and another starts in the same frame, the
    // count goes 1, 2, 1 and the overlay stays open.
    co_await NextFrame{};
    --waitingCount;
    if (waitingCount > 0) co_return;

    // Keeps the overlay up for at least half a second: after 0.2 seconds it waits another 0.3.
    const float shown = Time::RealTime() - waitingTime;
    if (shown < 0.5f) co_await WaitRealSeconds{0.5f - shown};

    iconTween.Kill();
    iconTween = Tweens::To(0, 90, 1, [this](int angle) { PlaceBall(angle); })
                    .SetEase(Ease::OutQuint)
                    .SetTarget(ball)
                    .SetUpdate(TweenTime::Real);
    Tweens::Fade(BallImage(), 0, 1).SetUpdate(TweenTime::Real);
    // Without a text there is no result to show: the ball glides to the top and fades while the
    // overlay closes.
    if (tips.empty()) {
        StartClosing(0);
        co_return;
    }

    // The result takes the spinner's place: the ball and the sweeping band go at once.
    iconTween.Kill();
    Tweens::Kill(BallImage());
    BallImage()->color = Color{1, 1, 1, 0};
    streamerTween.Kill();
    streamer->GetSceneObject()->SetActive(false);
    titleText->text = Localized(tips);
    Tweens::Fade(resultImage.Get(), 1, 0.5f).SetUpdate(TweenTime::Real);
    const std::vector<std::string> frames = error ? falseSprites : trueSprites;
    for (const std::string& frame : frames) {
        // The last frame stays on show after the loop. With an empty list the loop is skipped and
        // closing starts at once.
        resultImage->spriteName = frame;
        co_await WaitRealSeconds{0.05f};
    }
    StartClosing(error ? 5 : 1);
}

void InfoTipsView::StartClosing(float delay) { closingRoutine_ = StartCoroutine(Closing(delay)); }

Routine InfoTipsView::Closing(float delay) {
    if (delay > 0) {
        // The flag is up only during this delay, so a tap has no effect before the result is
        // complete or once the fade has begun.
        waitingHide = true;
        co_await WaitRealSeconds{delay};
        waitingHide = false;
    }
    Ref<Image> backdrop = background;
    Tweens::Fade(backdrop.Get(), 0, 0.5f).SetUpdate(TweenTime::Real).OnComplete([backdrop] {
        backdrop->GetSceneObject()->SetActive(false);
    });
    Tweens::Fade(PanelGroup(), 0, 0.5f).SetUpdate(TweenTime::Real).OnComplete([this] {
        // The texts are reset after the fade, when the change can no longer be seen.
        titleText->text = Localized("请等待……");
        infoText->text.clear();
        ClearResult();
        // Ending leaves the band sweeping when there is no result text, so its endless tween has
        // to stop here.
        streamerTween.Kill();
        waitingLabel->GetSceneObject()->SetActive(false);
    });
}

void InfoTipsView::Update() {
    // A tap dismisses a result on show at once.
    if (waitingHide && Input::GetMouseButtonDown(0)) {
        // The delayed routine must stop first, or it would start a second fade-out when its delay
        // ran out.
        StopCoroutine(closingRoutine_);
        waitingHide = false;
        StartClosing(0);
    }
}
