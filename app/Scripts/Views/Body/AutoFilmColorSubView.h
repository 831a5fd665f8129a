// The colour page of one body-wrap film brand: its paint kinds on the wheel, named by the web
// configuration's paint materials; a colour text gives a main and, for colour-shift films, a sub colour.
#pragma once

#include "Views/Body/FilmColorSubView.h"

class AutoFilmColorSubView : public FilmColorSubView {
public:
    ENGINE_COMPONENT(AutoFilmColorSubView)

    // "#main#sub" or "#main": leading and trailing "#" ignored; sub = main when there is one piece.
    static std::pair<engine::Color, engine::Color> ParseColours(const std::string& text);

protected:
    bool LoadBrand(int id) override;
    std::string KindName(const std::string& code) const override;
    std::pair<engine::Color, engine::Color> Colours(const std::string& text) const override {
        return ParseColours(text);
    }
    void FadeIn(engine::SceneObject* cell, int i) const override;
};
