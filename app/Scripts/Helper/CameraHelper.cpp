#include "Helper/CameraHelper.h"

engine::Ref<engine::Camera> CameraHelper::Main;
engine::Ref<engine::Camera> CameraHelper::UICamera;
