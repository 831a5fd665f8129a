// Engine-internal: little-endian reads with checked bounds, and the matching writes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

// Walks over borrowed bytes, which must outlive both the reader and the spans it gives out. The
// position moves only when a read succeeds and never passes the end, so Remaining cannot wrap.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // False, reading nothing, when fewer bytes remain than the value needs.
    template <class T>
    bool Read(T& value) {
        static_assert(std::is_unsigned_v<T> || std::is_same_v<T, float>);
        using Word = std::conditional_t<std::is_same_v<T, float>, uint32_t, T>;
        if (Remaining() < sizeof(Word)) return false;
        Word word = 0;
        // Assembled by shifting, so the result does not depend on the host's byte order: bytes 34
        // 12 read as 0x1234. Floats go through a 32-bit word because they cannot be shifted.
        for (size_t i = 0; i < sizeof(Word); ++i) word |= static_cast<Word>(bytes_[position_ + i]) << (8 * i);
        position_ += sizeof(Word);
        value = std::bit_cast<T>(word);
        return true;
    }
    bool Take(size_t count, std::span<const uint8_t>& out) {
        // Compared with what remains, since adding a huge count to the position could overflow.
        if (Remaining() < count) return false;
        out = bytes_.subspan(position_, count);
        position_ += count;
        return true;
    }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

template <class T>
void WriteLE(std::vector<uint8_t>& out, T value) {
    static_assert(std::is_unsigned_v<T> || std::is_same_v<T, float>);
    using Word = std::conditional_t<std::is_same_v<T, float>, uint32_t, T>;
    const Word word = std::bit_cast<Word>(value);
    // Lowest byte first: a 16-bit 0x1234 is written as 34 12, which Read turns back into the same
    // value.
    for (size_t i = 0; i < sizeof(Word); ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

}  // namespace engine
