#include "Helper/TireHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

void TireHelper::Prepare() { CarHelper::WheelsBehaviour->PrepareForTire(); }

void TireHelper::Init() {}

void TireHelper::Clear() {}

