#include "Models/Optional.h"

engine::Result<void> Optional::ReadSubs() {
    if (SubOptionals.empty()) return {};
    auto read = engine::json::FromJson<std::vector<std::vector<Optional>>>(SubOptionals);
    if (!read) return read.Error();
    Subs = std::move(read).Value();
    return {};
}
