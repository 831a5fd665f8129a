// Engine-internal: a 64-bit digest of everything a frame would draw, so that a frame equal to the
// one drawn last can be left out. Values go in as their bytes: types with padding go in field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace engine {

class FrameSignature {
public:
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) { AddBytes(&value, sizeof value); }
    template <class T>
    void AddAll(std::span<const T> values) {
        AddBytes(values.data(), values.size_bytes());
    }
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= 8; bytes += 8, size -= 8) {
            uint64_t word;
            std::memcpy(&word, bytes, 8);
            Mix(word);
        }
        uint64_t tail = size;
        std::memcpy(&tail, bytes, size);
        Mix(tail ^ (uint64_t{size} << 56));
    }
    uint64_t GetValue() const { return state_; }

private:
    void Mix(uint64_t word) {
        state_ ^= word;
        state_ *= 0x9E3779B97F4A7C15ull;
        state_ ^= state_ >> 29;
    }
    uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace engine
