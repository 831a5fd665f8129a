#pragma once

// Maps plain record structs to and from JSON. A record lists its members once, in output order:
//
//   struct Wheel {
//     float Width = 0;
//     std::string Code;
//     template <class M> void Map(M& m) { m("Width", Width); m("Code", Code); }
//   };
//   std::string text = engine::json::ToJson(wheel);
//   engine::Result<Wheel> read = engine::json::FromJson<Wheel>(text);
//
// Other types plug in through a specialisation of engine::json::Adapter<T>.
//
// A record that declares `static constexpr bool kSkipsUnreadableMembers = true;` is read leniently:
// a member that cannot be read (wrong type, out of range), in it or in any record it holds, keeps
// its value and is logged as a warning with its key path; the rest is read.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Result.h"

namespace engine::json {

// Reads and conversions fail with an Error whose message is "<key path>: <message>", or just the
// message at the document root, and whose `where` is the key path alone (empty at the root and for
// texts that do not parse).

// Deeper nesting makes a text unreadable.
inline constexpr int kMaxDepth = 512;

namespace detail {
struct Access;
struct Document;
}  // namespace detail

// Read-only view of a node in a parsed document; copies share the document.
// Object members keep their document order.
class Value {
public:
    Value();  // null

    static Result<Value> Parse(std::string_view text);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // Element `index` of an array, or the value of member `index` of an object; null when out of range.
    Value operator[](std::size_t index) const;
    // Member by exact key, else by ASCII case-insensitive key.
    std::optional<Value> Find(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Strict accessors: nullopt unless the node has exactly that JSON type
    // (AsInt64: an integer that fits; AsDouble: any number).
    std::optional<std::string> AsString() const;
    std::optional<std::int64_t> AsInt64() const;
    std::optional<double> AsDouble() const;
    std::optional<bool> AsBool() const;

    // An error whose message is prefixed with this node's key path in its document.
    engine::Error Error(std::string_view message) const;

private:
    friend struct detail::Access;
    Value(std::shared_ptr<const detail::Document> document, const void* node);

    std::shared_ptr<const detail::Document> document_;
    const void* node_;  // a node of *document_
};

struct WriteOptions {
    int indent = -1;  // < 0: compact; otherwise one member per line, nested by `indent` spaces
};

// Streaming writer. Floating-point numbers use the shortest text that reads back to the same
// value of their own type, always with a decimal point or exponent; NaN and infinities are
// written as the strings "NaN", "Infinity" and "-Infinity".
class Writer {
public:
    explicit Writer(WriteOptions options = {});

    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    void Raw(std::string_view json);  // already valid JSON, copied as is

    std::string Str() const;

private:
    struct Frame {
        bool object;
        bool empty;
    };
    void BeforeValue();
    void BeforeItem();
    void Close(char bracket);
    void NewLine();

    int indent_;
    bool afterKey_ = false;
    std::vector<Frame> frames_;
    std::string out_;
};

// Specialise for types that are neither records nor built in (Read also receives null):
//   template <> struct Adapter<Colour> {
//     static Result<void> Read(const Value& value, Colour& out);
//     static void Write(Writer& writer, const Colour& colour);
//   };
template <class T>
struct Adapter;

namespace detail {

// Lenient scalar reads used by the mapper; null is handled by the caller.
Result<void> ReadBool(const Value& value, bool& out);
Result<void> ReadSigned(const Value& value, std::int64_t& out, std::int64_t min, std::int64_t max);
Result<void> ReadUnsigned(const Value& value, std::uint64_t& out, std::uint64_t max);
Result<void> ReadFloat(const Value& value, float& out);
Result<void> ReadDouble(const Value& value, double& out);
Result<void> ReadString(const Value& value, std::string& out);
// "cannot convert <value> to <target>" at the value's path.
engine::Error Mismatch(const Value& value, std::string_view target);

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

struct AnyMapper {
    template <class U>
    void operator()(std::string_view key, U& member);
};

template <class T>
concept HasAdapter = requires(const Value& value, T& out, Writer& writer) {
    { Adapter<T>::Read(value, out) } -> std::same_as<Result<void>>;
    Adapter<T>::Write(writer, std::as_const(out));
};

template <class T>
concept Record = requires(T& record, AnyMapper& mapper) {
    record.Map(mapper);
};

template <class T>
concept SkipsUnreadableMembers = requires {
    requires T::kSkipsUnreadableMembers;
};

// Logs a member left out by a lenient read.
void LogSkipped(const engine::Error& error);

template <class T>
Result<void> Read(const Value& value, T& out, bool lenient);

}  // namespace detail

// Reads `value` into `out`. Members whose keys are absent keep their values; JSON null leaves
// `out` untouched, except that it clears strings, optionals and shared pointers.
template <class T>
Result<void> FromValue(const Value& value, T& out) {
    return detail::Read(value, out, false);
}
template <class T>
void Write(Writer& writer, const T& value);

namespace detail {

class RecordReader {
public:
    RecordReader(const Value& object, bool lenient) : object_(object), lenient_(lenient) {}

    template <class U>
    void operator()(std::string_view key, U& member) {
        if (!result_) return;
        std::optional<Value> child = object_.Find(key);
        if (!child) return;
        Result<void> read = Read(*child, member, lenient_);
        if (read) return;
        if (lenient_) {
            LogSkipped(read.Error());
        } else {
            result_ = std::move(read);
        }
    }

    Result<void> Take() { return std::move(result_); }

private:
    const Value& object_;
    bool lenient_;
    Result<void> result_;
};

class RecordWriter {
public:
    explicit RecordWriter(Writer& writer) : writer_(writer) {}

    template <class U>
    void operator()(std::string_view key, const U& member) {
        writer_.Key(key);
        Write(writer_, member);
    }

private:
    Writer& writer_;
};

template <class T>
Result<void> Read(const Value& value, T& out, bool lenient) {
    if constexpr (detail::HasAdapter<T>) {
        return Adapter<T>::Read(value, out);
    } else {
        if (value.IsNull()) {
            if constexpr (std::is_same_v<T, std::string> || detail::IsOptional<T>::value ||
                          detail::IsSharedPtr<T>::value) {
                out = T{};
            }
            return {};
        }
        if constexpr (std::is_same_v<T, bool>) {
            return detail::ReadBool(value, out);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            std::int64_t wide = 0;
            Result<void> result =
                detail::ReadSigned(value, wide, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
            if (result) out = static_cast<T>(wide);
            return result;
        } else if constexpr (std::is_integral_v<T>) {
            std::uint64_t wide = 0;
            Result<void> result = detail::ReadUnsigned(value, wide, std::numeric_limits<T>::max());
            if (result) out = static_cast<T>(wide);
            return result;
        } else if constexpr (std::is_same_v<T, float>) {
            return detail::ReadFloat(value, out);
        } else if constexpr (std::is_same_v<T, double>) {
            return detail::ReadDouble(value, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return detail::ReadString(value, out);
        } else if constexpr (std::is_enum_v<T>) {
            auto underlying = static_cast<std::underlying_type_t<T>>(out);
            Result<void> result = Read(value, underlying, lenient);
            if (result) out = static_cast<T>(underlying);
            return result;
        } else if constexpr (detail::IsOptional<T>::value) {
            const bool had = out.has_value();
            if (!had) out.emplace();
            Result<void> result = Read(value, *out, lenient);
            if (!result && !had) out.reset();
            return result;
        } else if constexpr (detail::IsSharedPtr<T>::value) {
            auto fresh = std::make_shared<typename T::element_type>();
            Result<void> result = Read(value, *fresh, lenient);
            if (result) out = std::move(fresh);
            return result;
        } else if constexpr (detail::IsVector<T>::value) {
            if (!value.IsArray()) return detail::Mismatch(value, "an array");
            T items;
            items.reserve(value.Size());
            for (std::size_t i = 0; i < value.Size(); ++i) {
                typename T::value_type item{};
                if (Result<void> result = Read(value[i], item, lenient); !result) return result;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return {};
        } else if constexpr (detail::IsStringMap<T>::value) {
            if (!value.IsObject()) return detail::Mismatch(value, "an object");
            T items;
            const std::vector<std::string> keys = value.Keys();
            for (std::size_t i = 0; i < keys.size(); ++i) {
                typename T::mapped_type item{};
                if (Result<void> result = Read(value[i], item, lenient); !result) return result;
                items.insert_or_assign(keys[i], std::move(item));
            }
            out = std::move(items);
            return {};
        } else if constexpr (detail::Record<T>) {
            if (!value.IsObject()) return detail::Mismatch(value, "an object");
            detail::RecordReader reader(value, lenient || detail::SkipsUnreadableMembers<T>);
            out.Map(reader);
            return reader.Take();
        } else {
            static_assert(detail::kAlwaysFalse<T>, "not mappable: add a Map member or an engine::json::Adapter");
        }
    }
}

}  // namespace detail

template <class T>
void Write(Writer& writer, const T& value) {
    if constexpr (detail::HasAdapter<T>) {
        Adapter<T>::Write(writer, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        Write(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
        if (value) {
            Write(writer, *value);
        } else {
            writer.Null();
        }
    } else if constexpr (detail::IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& item : value) Write(writer, item);
        writer.EndArray();
    } else if constexpr (detail::IsStringMap<T>::value) {
        writer.BeginObject();
        for (const auto& [key, item] : value) {
            writer.Key(key);
            Write(writer, item);
        }
        writer.EndObject();
    } else if constexpr (detail::Record<T>) {
        writer.BeginObject();
        detail::RecordWriter mapper(writer);
        const_cast<T&>(value).Map(mapper);  // Map only reads through a RecordWriter
        writer.EndObject();
    } else {
        static_assert(detail::kAlwaysFalse<T>, "not mappable: add a Map member or an engine::json::Adapter");
    }
}

template <class T>
std::string ToJson(const T& value, WriteOptions options = {}) {
    Writer writer(options);
    Write(writer, value);
    return writer.Str();
}

// Reads a T, starting from a value-initialised one. Never throws: parse and conversion failures
// are reported in the Result.
template <class T>
Result<T> FromJson(std::string_view text) {
    Result<Value> root = Value::Parse(text);
    if (!root) return root.Error();
    T out{};
    if (Result<void> read = FromValue(*root, out); !read) return read.Error();
    return out;
}

}  // namespace engine::json
