// A serialisable pair of strings: the local settings' entries and a kit material's parts.
#pragma once

#include <string>
#include <utility>

struct KeyValuePair {
    std::string Key;
    std::string Value;

    KeyValuePair() = default;
    KeyValuePair(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}

    template <class M>
    void Map(M& m) {
        m("Key", Key);
        m("Value", Value);
    }
};
