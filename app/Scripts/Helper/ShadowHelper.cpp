#include "Helper/ShadowHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

void ShadowHelper::Prepare() { CarHelper::WheelsBehaviour->PrepareForShadows(); }

void ShadowHelper::Init() {}

void ShadowHelper::Clear() {}

