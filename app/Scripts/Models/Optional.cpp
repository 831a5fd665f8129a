#include "Models/Optional.h"

engine::json::Result Optional::ReadSubs() {
    if (SubOptionals.empty()) return {};
    std::vector<std::vector<Optional>> subs;
    engine::json::Result read = engine::json::FromJson(SubOptionals, subs);
    if (read.ok) Subs = std::move(subs);
    return read;
}
