/*
 * Fills in the brand-specific steps of the film colour page: loading a brand's paints, naming a
 * kind, reading its colours and fading cells in.
 */
#include "Views/Body/AutoFilmColorSubView.h"

#include "Helper/ConfigHelper.h"
#include "Models/HSBColor.h"
#include "engine/Tween.h"
#include "engine/UI/Image.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(AutoFilmColorSubView)

namespace {

Color Parsed(const std::string& text) { return static_cast<Rgba8>(HSBColor(text)).ToColor(); }

}  // namespace

std::pair<Color, Color> AutoFilmColorSubView::ParseColours(const std::string& text) {
    std::string_view rest = text;
    while (rest.starts_with('#')) rest.remove_prefix(1);
    while (rest.ends_with('#')) rest.remove_suffix(1);
    const size_t split = rest.find('#');
    const Color main = Parsed(std::string(rest.substr(0, split)));
    // Without a second piece the main colour is reused. "#A#B" is trimmed to "A#B" and splits into
    // A and B.
    return {main, split == std::string_view::npos ? main : Parsed(std::string(rest.substr(split + 1)))};
}

bool AutoFilmColorSubView::LoadBrand(int id) {
    const auto& content = ConfigHelper::GenericContent();
    // Missing content gives false without calling TakeBrand.
    return content && TakeBrand(
                          content->CarPaints, id, [](const auto& kind) -> const auto& { return kind.Paints; });
}

std::string AutoFilmColorSubView::KindName(const std::string& code) const {
    return NameOf(ConfigHelper::PaintMaterials(), code);
}

void AutoFilmColorSubView::FadeIn(SceneObject* cell, int i) const {
    auto* image = cell->Get<Image>();
    if (!image) return;
    // Transparent at once, so the cell stays hidden through its delay.
    image->color.a = 0;
    Tweens::Fade(image, 1, kFadeSeconds).SetDelay(FadeDelay(i));
}
