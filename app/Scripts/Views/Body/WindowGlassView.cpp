/*
 * Decides what a material code means on the window glass screen. Start tracks which page of the
 * colour panel is open, and OnMaterial uses that to read a code either as a material or as a new
 * transparency for the stored colour.
 */
#include "Views/Body/WindowGlassView.h"

#include <charconv>

#include "Helper/ColorHelper.h"
#include "Models/HSBColor.h"
#include "Views/Customize/TabControl.h"
#include "engine/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(WindowGlassView)

std::optional<float> WindowGlassView::TransparencyAlpha(const std::string& code) {
    float percent = 0;
    const char* end = code.data() + code.size();
    const auto [at, error] = std::from_chars(code.data(), end, percent);
    // The whole text must be a number: "30" gives 1 - 0.3 = 0.7, while "30a" stops early and gives
    // none.
    if (code.empty() || error != std::errc() || at != end) return std::nullopt;
    return 1 - percent * 0.01f;
}

void WindowGlassView::Start() {
    GlassTintView::Start();
    if (auto* tabs = GetInChildren<TabControl>(Inactive::Included))
        pageSubscription = tabs->OnValueChanged.Subscribe(
            [this](Transform*, Transform* page) { customColor = page && page->Name() == "Custom"; });
}

std::optional<float> WindowGlassView::PanelAlpha() const { return TransparencyAlpha(ColorHelper::CurrentMaterial); }

void WindowGlassView::OnMaterial(const std::string& code, bool valueChanged) {
    if (!customColor) {
        ApplyMaterial(code, valueChanged);
        return;
    }
    // On the colour page the wheel is the transparency: the stored colour again with the new one.
    if (const auto record = Record(partialId))
        ApplyColor(static_cast<Color>(HSBColor(record->Color.value_or(""))), valueChanged, -1, -1);
}
