#include "Helper/TireHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/WheelsBehaviour.h"

namespace {
WheelsBehaviour& Model() { return *CarHelper::WheelsBehaviour; }
}  // namespace

void TireHelper::Prepare() { Model().PrepareForTire(); }

void TireHelper::Init() {
    WheelsBehaviour& model = Model();
    model.ChangeFrontTireKValue(model.frontWheel->Tire->KValue);
    model.ChangeRearTireKValue(model.rearWheel->Tire->KValue);
    model.ChangeFrontTireBValue(model.frontWheel->Tire->BValue);
    model.ChangeRearTireBValue(model.rearWheel->Tire->BValue);
    ShadowHelper::ChangeFrontTireSurfaceShadow();
    ShadowHelper::ChangeRearTireSurfaceShadow();
}

void TireHelper::Clear() {}

void TireHelper::GetTireObj(int startNum, int endNum) { Model().GetTireObj(startNum, endNum); }
void TireHelper::ChangeFrontTireKValue(float KValue) { Model().ChangeFrontTireKValue(KValue); }
void TireHelper::ChangeRearTireKValue(float KValue) { Model().ChangeRearTireKValue(KValue); }
void TireHelper::ChangeFrontTireBValue(float BValue) { Model().ChangeFrontTireBValue(BValue); }
void TireHelper::ChangeRearTireBValue(float BValue) { Model().ChangeRearTireBValue(BValue); }
float TireHelper::GetTireDiameter(float KValue, float BValue, float RimSize) {
    return WheelsBehaviour::GetTireDiameter(KValue, BValue, RimSize);
}
float TireHelper::GetKValueForRange(float KValue, const Configs::WheelConfig& wheel) {
    return Model().GetKValueForRange(KValue, wheel);
}
float TireHelper::GetBValueForRange(float BValue, const Configs::WheelConfig& wheel) {
    return Model().GetBValueForRange(BValue, wheel);
}
engine::Vector3 TireHelper::GetWorldPosForTireWord(int WheelId, float angle) {
    return Model().GetWorldPosForTireWord(WheelId, angle);
}
