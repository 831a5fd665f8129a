// A labelled slider: the first slider below `target` and the text of its child "Value", which
// shows the slider's value followed by a unit. Every change of the value updates the label and,
// unless it came through SetValue, tells the caller.
#pragma once

#include <functional>
#include <string>

#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

class UCSlider {
public:
    using Callback = std::function<void(float)>;

    // The label writes numbers as their shortest text ("2.5", "2").
    UCSlider(engine::SceneObject* target, float initValue, float minValue, float maxValue, std::string unit,
             Callback onValueChanged);
    // The label writes numbers with `digital` decimals when that is 0 to 4, else as their shortest text.
    UCSlider(engine::SceneObject* target, float initValue, float minValue, float maxValue, int digital,
             std::string unit, Callback onValueChanged);
    UCSlider(const UCSlider&) = delete;
    UCSlider& operator=(const UCSlider&) = delete;

    // Sets the value: the label updates and the caller is told.
    void Value(float value) { slider->SetValue(value); }
    // Sets the value without telling the caller (undo and redo replays).
    void SetValue(float value);

    engine::Ref<engine::Slider> slider;
    bool sendCallback = true;

private:
    std::string Label(float value) const;

    engine::Ref<engine::Text> label;
    std::string unit;
    int digital;
    Callback onValueChanged;
    engine::Subscription subscription;  // ends with the slider or with this, whichever goes first
};
