/*
 * Turns JSON texts into faults and keeps them in one mutex-guarded list, from which requests draw
 * in the order the faults were added. Parse touches none of that state; it only checks a text and
 * builds the fault for Add. Take hands out a copy and uses up one count, so a fault with a
 * positive count disappears with its last hit.
 */
#include "Faults.h"

#include <nlohmann/json.hpp>

#include <map>

namespace devserver {

std::optional<Fault> Faults::Parse(const std::string& json, std::string& error) {
    static const std::map<std::string, Fault::Kind> kinds = {{"delay", Fault::Kind::Delay},
                                                             {"slow", Fault::Kind::Slow},
                                                             {"status", Fault::Kind::Status},
                                                             {"cut", Fault::Kind::Cut},
                                                             {"truncate", Fault::Kind::Truncate},
                                                             {"expire-session", Fault::Kind::ExpireSession},
                                                             {"expire-codes", Fault::Kind::ExpireCodes}};
    // With exceptions off, broken text parses to a discarded value, which is no object and is
    // refused below.
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (!value.is_object()) {
        error = "a fault is a JSON object";
        return std::nullopt;
    }
    auto kind = kinds.find(value.value("kind", std::string()));
    if (kind == kinds.end()) {
        error = "kind is one of delay, slow, status, cut, truncate, expire-session, expire-codes";
        return std::nullopt;
    }
    // A missing key takes its default, but a key holding the wrong type throws.
    try {
        Fault fault{value.value("path", std::string()), kind->second, value.value("value", 0), value.value("count", 1)};
        // A status fault without a value has 0 and is refused here as well.
        if (fault.kind == Fault::Kind::Status && (fault.value < 100 || fault.value > 599)) {
            error = "a status fault needs an HTTP status as its value";
            return std::nullopt;
        }
        return fault;
    } catch (const nlohmann::json::exception&) {
        error = "path is text, value and count are numbers";
        return std::nullopt;
    }
}

void Faults::Add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void Faults::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> Faults::Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!path.starts_with(it->path)) continue;
        // The copy is taken first because erasing invalidates the iterator; it holds the count
        // from before this hit.
        Fault fault = *it;
        // A count of 2 becomes 1, then 0 and is removed; -1 is not counted down, so that fault
        // stays until Clear.
        if (it->count > 0 && --it->count == 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

}  // namespace devserver
