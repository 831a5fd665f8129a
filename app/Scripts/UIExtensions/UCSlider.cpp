/*
 * Ties a slider to a text label and a callback: the constructor fills both from the initial value
 * and subscribes to the slider, and from then on each change passes through that one handler.
 */
#include "UIExtensions/UCSlider.h"

#include <charconv>
#include <cstdio>

#include "engine/SceneObject.h"

using namespace engine;

namespace {
// Outside 0 to 4, so Label takes the shortest form.
constexpr int kShortest = -1;

std::string ShortestText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FixedText(float value, int decimals) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(n));
}
}  // namespace

UCSlider::UCSlider(SceneObject* target, float initValue, float minValue, float maxValue, std::string unit,
                   Callback onValueChanged)
    : UCSlider(target, initValue, minValue, maxValue, kShortest, std::move(unit), std::move(onValueChanged)) {}

UCSlider::UCSlider(SceneObject* target, float initValue, float minValue, float maxValue, int digital, std::string unit,
                   Callback onValueChanged)
    : unit(std::move(unit)), digital(digital), onValueChanged(std::move(onValueChanged)) {
    if (Transform* value = target->GetTransform()->Find("Value")) label = value->Get<Text>();
    slider = target->GetInChildren<Slider>(Inactive::Included);
    if (label) label->text = Label(initValue);
    // Without a slider only the label is set; Value and SetValue must not be called then.
    if (!slider) return;
    slider->SetRange(minValue, maxValue);
    // Keeps the initial value from notifying the slider's listeners.
    slider->SetValueWithoutNotify(initValue);
    subscription = slider->onValueChanged.Subscribe([this](float v) {
        if (label) label->text = Label(v);
        if (sendCallback && this->onValueChanged) this->onValueChanged(v);
    });
}

// The handler still refreshes the label; the lowered flag only holds back the callback.
void UCSlider::SetValue(float value) {
    sendCallback = false;
    slider->SetValue(value);
    sendCallback = true;
}

// With unit "s", 2.5 reads "2.50s" at two decimals and "2.5s" at -1.
std::string UCSlider::Label(float value) const {
    return (digital >= 0 && digital <= 4 ? FixedText(value, digital) : ShortestText(value)) + unit;
}
