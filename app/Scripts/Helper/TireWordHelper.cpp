#include "Helper/TireWordHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

void TireWordHelper::Prepare() {}

engine::Routine TireWordHelper::Init() { co_return; }

void TireWordHelper::Clear() {}

