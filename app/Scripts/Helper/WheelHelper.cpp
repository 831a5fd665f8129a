#include "Helper/WheelHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

void WheelHelper::Prepare() { CarHelper::WheelsBehaviour->PrepareForWheel(); }

engine::Routine WheelHelper::Init() { co_return; }

void WheelHelper::Clear() {}

void WheelHelper::UnLoad() { CarHelper::WheelsBehaviour.reset(); }
