// The chosen exhaust kit, its engine sound and the variant of each of its four sections.
#pragma once

#include <optional>
#include <string>

namespace Configs {

struct ExhaustConfig {
    int Id = 0;                         // catalogue id of the exhaust kit
    std::optional<std::string> Engine;  // engine sound style
    std::optional<std::string> Header;  // section variant codes; none: not chosen
    std::optional<std::string> Front;
    std::optional<std::string> Middle;
    std::optional<std::string> Tail;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Engine", Engine);
        m("Header", Header);
        m("Front", Front);
        m("Middle", Middle);
        m("Tail", Tail);
    }
};

}  // namespace Configs
