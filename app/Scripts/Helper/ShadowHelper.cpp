#include "Helper/ShadowHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

namespace {
WheelsBehaviour& Model() { return *CarHelper::WheelsBehaviour; }
}  // namespace

void ShadowHelper::Prepare() { Model().PrepareForShadows(); }

void ShadowHelper::Init() {
    Model().ChangeFrontTireSurfaceShadow();
    Model().ChangeRearTireSurfaceShadow();
}

void ShadowHelper::Clear() {
    WheelsBehaviour& model = Model();
    for (size_t k = 0; k < model.meshes.size(); ++k)
        if (model.meshes[k]) model.meshes[k]->SetVertices(model.vertices[k]);
}

void ShadowHelper::ChangeFrontTireSurfaceShadow() { Model().ChangeFrontTireSurfaceShadow(); }
void ShadowHelper::ChangeRearTireSurfaceShadow() { Model().ChangeRearTireSurfaceShadow(); }
void ShadowHelper::ReTireSurfaceShadow() { Model().UpdateTireSurfaceShadow(); }

void ShadowHelper::ChangeBodyShadowAlpha() {
    if (CarHelper::WheelsBehaviour) CarHelper::WheelsBehaviour->ChangeBodyShadowAlpha();
}

void ShadowHelper::ChangeWheelShadow(bool isFrontWheel, bool isRearWheel) {
    if (isFrontWheel) Model().ChangeFrontWheelShadow();
    if (isRearWheel) Model().ChangeRearWheelShadow();
}

void ShadowHelper::ChangBodyLRSideShadow() { Model().ChangBodyShadowForLR(); }

void ShadowHelper::ChangBodyFRSideShadow(bool isFrontSide, bool isRearSide) {
    if (isFrontSide) Model().ChangBodyShadowForFront();
    if (isRearSide) Model().ChangBodyShadowForRear();
}
