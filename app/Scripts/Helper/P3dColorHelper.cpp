#include "Helper/P3dColorHelper.h"

#include "Helper/PlanHelper.h"
#include "Utility/IOHandle.h"

void P3dColorHelper::UnLoad() {
    const auto& data = PlanHelper::Data();
    if (!PlanHelper::Info || PlanHelper::Info->Id != -1 || !data || !data->SprayPaints) return;
    for (const auto& paint : *data->SprayPaints)
        if (paint && paint->Local && paint->Path) IOHandle::Delete(PlanHelper::PaintTextureCacheFile(*paint->Path));
}
