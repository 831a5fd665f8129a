#include "Utility/SceneTap.h"

#include "Utility/InputHelper.h"

namespace {
constexpr float kTapPixels = 10;
}

bool SceneTap::Tapped() {
    if (InputHelper::MouseButtonDown()) pressOnUI_ = InputHelper::IsPointerOverUI();
    return InputHelper::MouseButtonUp() && !pressOnUI_ && !InputHelper::IsPointerOverUI() &&
           InputHelper::DragOffset() < kTapPixels;
}
