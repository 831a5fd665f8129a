#include "Helper/BrakeHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

void BrakeHelper::Prepare() { CarHelper::WheelsBehaviour->PrepareForBrake(); }

engine::Routine BrakeHelper::Init() { co_return; }

void BrakeHelper::Clear() {}

