#include "Program/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/QualityHelper.h"
#include "Helper/UserHelper.h"
#include "Program/SceneTree.h"
#include "UIExtensions/UIManager.h"
#include "Views/Garage/PersonalPlansView.h"
#include "Web/Helper/StorageHelper.h"
#include "Web/Models/CarItem.h"

namespace program {

using engine::Input;
using engine::SceneObject;

namespace {
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

// A point given as fractions of the frame from its top left, in screen pixels (origin bottom left).
engine::Vector2 Pixel(engine::Vector2 fraction) {
    return {fraction.x * static_cast<float>(engine::Screen::Width()),
            (1 - fraction.y) * static_cast<float>(engine::Screen::Height())};
}

// The two fingers of a pinch about its centre: side by side, a fifth of the frame's height apart
// times spread.
std::pair<engine::Vector2, engine::Vector2> Fingers(engine::Vector2 centre, float spread) {
    const engine::Vector2 half{0.1f * static_cast<float>(engine::Screen::Height()) * spread, 0};
    return {centre - half, centre + half};
}

bool WriteFile(const std::string& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out << content;
    return static_cast<bool>(out.flush());
}

}  // namespace

std::string ScriptRunner::TopView() {
    for (auto it = UIManager::allViews.rbegin(); it != UIManager::allViews.rend(); ++it)
        if (*it) return std::string((*it)->TypeName());
    return "none";
}

ScriptRunner::Progress ScriptRunner::Advance() {
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (frame_ == 0) stepStartMicros_ = engine::Time::TimeMicros();
        switch (Run(step)) {
            case StepState::Pending: ++frame_; return Progress::Running;
            case StepState::Failed:
                failure_ = "line " + std::to_string(step.line) + ": " + step.text + ": " + reason_ +
                           "; top view: " + TopView();
                next_ = steps_.size();
                return Progress::Failed;
            case StepState::Done:
                ++next_;
                frame_ = 0;
                break;
        }
    }
    return failure_.empty() ? Progress::Finished : Progress::Failed;
}

double ScriptRunner::SecondsInStep() const {
    return static_cast<double>(engine::Time::TimeMicros() - stepStartMicros_) / 1e6;
}

ScriptRunner::StepState ScriptRunner::Fail(std::string reason) {
    reason_ = std::move(reason);
    return StepState::Failed;
}

ScriptRunner::StepState ScriptRunner::Run(const ScriptStep& step) {
    switch (step.verb) {
        case ScriptVerb::Tap: return Tap(step.argument);
        case ScriptVerb::Type: return Type(step.argument);
        case ScriptVerb::TypeCode: {
            if (frame_ > 0) return Type({});
            const std::optional<std::string> code = LastPrintedCode(step.argument);
            return code ? Type(*code) : Fail(step.argument + " holds no verification code");
        }
        case ScriptVerb::Key:
            if (frame_ == 0) {
                if (step.control) Input::PressKey(engine::Key::LeftControl);
                Input::PressKey(step.key);
            }
            if (frame_ == 1) {
                Input::ReleaseKey(step.key);
                if (step.control) Input::ReleaseKey(engine::Key::LeftControl);
            }
            return frame_ < 2 ? StepState::Pending : StepState::Done;
        case ScriptVerb::Wait: return SecondsInStep() >= step.seconds ? StepState::Done : StepState::Pending;
        case ScriptVerb::UntilView:
            if (TopView() == step.argument) return StepState::Done;
            if (SecondsInStep() > step.seconds)
                return Fail(step.argument + " was not on top within " + Seconds(step.seconds));
            return StepState::Pending;
        case ScriptVerb::ExpectView:
            return TopView() == step.argument ? StepState::Done : Fail(step.argument + " is not on top");
        case ScriptVerb::Screenshot:
            return engine::Display::WriteScreenshot(step.argument) ? StepState::Done
                                                                   : Fail("the picture cannot be written");
        case ScriptVerb::ExpectStored:
            return StorageHelper::Reads(step.argument) ? StepState::Done
                                                       : Fail("nothing readable is stored under that name");
        case ScriptVerb::DumpTree:
            return WriteFile(step.argument, SceneTree::Json()) ? StepState::Done : Fail("the file cannot be written");
        case ScriptVerb::OpenPlan: return OpenPlan(step.argument);
        case ScriptVerb::TapAt:
            if (restedAt_ < 0) {
                Input::MovePointer(Pixel(step.at));
                Input::PressMouse(0);
                restedAt_ = frame_;
                return StepState::Pending;
            }
            return LetGo(step.verb);
        case ScriptVerb::Drag:
        case ScriptVerb::Pinch: return Gesture(step);
        case ScriptVerb::Scroll: return Scroll(step);
        case ScriptVerb::Quality:
            // As the settings screen will: the level applied and stored.
            if (const auto level = QualityHelper::Parse(step.argument)) {
                QualityHelper::SetQuality(*level, true);
                return StepState::Done;
            }
            return Fail("no quality level is so named");
    }
    return StepState::Done;
}

// A press in one frame and the release in the next, at the element's centre, once the pointer
// would reach it there and the element holds still. A patient user waits while the element is
// missing, covered (a view still coming, the waiting overlay) or moving (a menu sliding in, whose
// release would land beside it on a slow frame); the tap fails only when that lasts.
ScriptRunner::StepState ScriptRunner::Tap(const std::string& path) {
    if (restedAt_ >= 0) return LetGo(ScriptVerb::Tap);
    SceneObject* target = SceneTree::Find(path);
    auto* rect = target ? dynamic_cast<engine::RectTransform*>(target->GetTransform()) : nullptr;
    if (target && !rect) return Fail("the object is no UI element");
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return Fail("no event system takes the pointer");
    std::string unreachable;
    engine::Vector2 centre;
    if (!rect) {
        unreachable = "no active object at that path";
    } else {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        centre = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        const std::vector<SceneObject*> hits = events->RaycastAll(centre);
        if (hits.empty())
            unreachable = "nothing takes the pointer at its centre";
        else if (!hits.front()->GetTransform()->IsChildOf(target->GetTransform()))
            unreachable = "its centre is covered by " + SceneTree::PathOf(hits.front());
    }
    const bool still = unreachable.empty() && frame_ > 0 && lastCentre_ &&
                       std::abs(lastCentre_->x - centre.x) < kStillPixels &&
                       std::abs(lastCentre_->y - centre.y) < kStillPixels;
    lastCentre_ = unreachable.empty() ? std::optional(centre) : std::nullopt;
    if (unreachable.empty() && !still) unreachable = "it is still moving";
    if (!unreachable.empty()) {
        if (SecondsInStep() >= kTapPatienceSeconds) return Fail(unreachable + " for " + Seconds(kTapPatienceSeconds));
        return StepState::Pending;
    }
    Input::MovePointer(centre);
    Input::PressMouse(0);
    restedAt_ = frame_;
    return StepState::Pending;
}

ScriptRunner::StepState ScriptRunner::LetGo(ScriptVerb verb) {
    if (frame_ == restedAt_ + 1) {
        if (verb == ScriptVerb::Pinch) {
            Input::TouchUp(0);
            Input::TouchUp(1);
        } else {
            Input::ReleaseMouse(0);
        }
        return StepState::Pending;
    }
    restedAt_ = -1;
    return StepState::Done;
}

// Each frame the pointer moves on to where the step's share of seconds so far puts it, so that a
// slow frame moves it further, as a hand keeps its pace.
ScriptRunner::StepState ScriptRunner::Gesture(const ScriptStep& step) {
    if (restedAt_ >= 0) return LetGo(step.verb);
    const float done = frame_ == 0 ? 0 : static_cast<float>(std::min(1.0, SecondsInStep() / step.seconds));
    if (step.verb == ScriptVerb::Pinch) {
        const auto [left, right] = Fingers(Pixel(step.at), 1 + (static_cast<float>(step.factor) - 1) * done);
        if (frame_ == 0) {
            Input::TouchDown(0, left);
            Input::TouchDown(1, right);
        } else {
            Input::TouchMove(0, left);
            Input::TouchMove(1, right);
        }
    } else {
        Input::MovePointer(Pixel(step.at + (step.to - step.at) * done));
        if (frame_ == 0) Input::PressMouse(0);
    }
    if (done >= 1) restedAt_ = frame_;
    return StepState::Pending;
}

// One notch a frame, with the pointer at the step's point, as a wheel turned notch by notch.
ScriptRunner::StepState ScriptRunner::Scroll(const ScriptStep& step) {
    if (frame_ >= std::abs(step.notches)) return StepState::Done;
    Input::MovePointer(Pixel(step.at));
    Input::ScrollWheel({0, step.notches > 0 ? 1.0f : -1.0f});
    return StepState::Pending;
}

ScriptRunner::StepState ScriptRunner::Type(const std::string& text) {
    if (frame_ > 0) return StepState::Done;
    engine::EventSystem* events = engine::EventSystem::Current();
    SceneObject* focused = events ? events->SelectedObject().Get() : nullptr;
    if (!focused || !focused->Get<engine::InputField>()) return Fail("no text field has the focus");
    Input::TypeText(text);
    return StepState::Pending;
}

// The code of the last line "verification code for PHONE: CODE" of the devserver's output.
std::optional<std::string> ScriptRunner::LastPrintedCode(const std::string& file) {
    std::ifstream in(file);
    std::optional<std::string> code;
    static constexpr std::string_view kLine = "verification code for ";
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(kLine);
        const size_t colon = at == std::string::npos ? at : line.find(": ", at + kLine.size());
        if (colon != std::string::npos) code = line.substr(colon + 2);
    }
    return code;
}

// The personal plans screen's "Open a plan" without the screen: the signed-in user's plan list
// (fetched unless it is at hand), its first (newest) plan of that name, and the car item that
// screen hands to the car-loading screen.
ScriptRunner::StepState ScriptRunner::OpenPlan(const std::string& name) {
    if (frame_ == 0) {
        if (UserHelper::OpenId.empty()) return Fail("no user is signed in");
        plansAnswer_ = std::make_shared<std::optional<HTTPStatus>>();
        if (PlanHelper::PlansReady)
            PlanHelper::GetPlans([answer = plansAnswer_](HTTPStatus status) { *answer = status; });
        else
            *plansAnswer_ = HTTPStatus::OK;
    }
    if (!plansAnswer_->has_value()) return StepState::Pending;
    if (**plansAnswer_ != HTTPStatus::OK)
        return Fail(std::string("the plan list cannot be fetched: ") + HTTPStatusName(**plansAnswer_));
    const std::vector<Models::PlanItem> plans = PlanHelper::Plans().value_or(std::vector<Models::PlanItem>{});
    const auto plan =
        std::find_if(plans.begin(), plans.end(), [&name](const Models::PlanItem& p) { return p.Name == name; });
    if (plan == plans.end()) return Fail("no plan of the user is named \"" + name + "\"");
    const std::optional<Models::CarItem> item = PersonalPlansView::CarItemOpening(*plan);
    if (!item) return Fail("the plan's car " + std::to_string(plan->CarId) + " is not in the catalogue");
    UIManager::Show("CarLoadingView", *item);
    return StepState::Done;
}

}  // namespace program
