#include "Views/Body/LampShellView.h"

#include "Helper/ColorHelper.h"

ENGINE_REGISTER_COMPONENT(LampShellView)

std::optional<float> LampShellView::PanelAlpha() const {
    // A missing material is reported by the look-up; the colour keeps its alpha then.
    if (const auto material = ColorHelper::GetMaterialByCode(ColorHelper::CurrentMaterial, MaterialType::LampShell))
        return material->GetColor().a;
    return std::nullopt;
}
