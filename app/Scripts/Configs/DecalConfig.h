// One decal. Copies take every member except UnLoad, which starts false, and share the
// AffectObjects list with their source.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/HSBColor.h"
#include "Models/IVector3.h"

namespace engine {
class Texture2D;
}

namespace Configs {

struct DecalConfig {
    int Id = 0;                       // catalogue id
    std::optional<std::string> Guid;  // also the name of the decal's scene objects
    HSBColor Color;
    HSBColor SubColor;      // second colour of two-colour materials
    IVector3 Position;      // projector position in the world
    IVector3 Forward;       // projection direction in the world
    float Angle = 0;        // degrees about the projection axis
    IVector3 Size;          // projector box size
    bool Symmetry = false;  // a copy is projected on the other side of the car
    bool Mirror = false;    // with Symmetry: the copy's picture stays mirrored rather than flipped
    bool IsShape = false;   // a colourable shape rather than a picture
    std::optional<std::string> Material;
    std::shared_ptr<std::vector<std::optional<std::string>>> AffectObjects;  // part ids projected onto; none: all

    // Run-time only.
    int RenderQueue = 0;  // layer index
    bool UnLoad = false;  // Thumb and Texture were released
    std::shared_ptr<engine::Texture2D> Thumb;
    std::shared_ptr<engine::Texture2D> Texture;

    DecalConfig() = default;
    DecalConfig(const DecalConfig& source)
        : Id(source.Id),
          Guid(source.Guid),
          Color(source.Color),
          SubColor(source.SubColor),
          Position(source.Position),
          Forward(source.Forward),
          Angle(source.Angle),
          Size(source.Size),
          Symmetry(source.Symmetry),
          Mirror(source.Mirror),
          IsShape(source.IsShape),
          Material(source.Material),
          AffectObjects(source.AffectObjects),
          RenderQueue(source.RenderQueue),
          Thumb(source.Thumb),
          Texture(source.Texture) {}
    // Moves keep every member.
    DecalConfig(DecalConfig&&) = default;
    DecalConfig& operator=(DecalConfig&&) = default;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Guid", Guid);
        m("Color", Color);
        m("SubColor", SubColor);
        m("Position", Position);
        m("Forward", Forward);
        m("Angle", Angle);
        m("Size", Size);
        m("Symmetry", Symmetry);
        m("Mirror", Mirror);
        m("IsShape", IsShape);
        m("Material", Material);
        m("AffectObjects", AffectObjects);
    }
};

}  // namespace Configs
