/*
 * Parses JSON into a shared read-only tree, converts its nodes to C++ types and writes JSON text.
 * A Value is a pointer to one node plus shared ownership of the whole document, so a child keeps
 * the tree alive on its own. The As functions accept only the matching JSON type, while the Read
 * functions in detail also convert between texts and numbers and report failures with the node's
 * path. Fractional numbers are kept as their source text in binary nodes, so number code has to go
 * through the helpers here instead of the library's own checks. The Writer builds its text in one
 * pass, with a stack of open containers deciding commas and line breaks.
 */
#include "engine/Json.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/Debug.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

namespace detail {

// Nodes are referred to by address, so the tree must not change once a Value points into it.
struct Document {
    Json root;
};

// The one place that turns the untyped node pointer of a Value back into a library node.
struct Access {
    static const Json& Node(const Value& value) { return *static_cast<const Json*>(value.node_); }
    static const Document* DocumentOf(const Value& value) { return value.document_.get(); }
    // The child shares the parent's document; with a bare node pointer it would dangle once the
    // last parent Value is gone.
    static Value Child(const Value& parent, const Json& node) { return Value(parent.document_, &node); }
};

}  // namespace detail

namespace {

using detail::Access;

// Default Values point here, so reading one needs no null check on its node.
const Json& NullNode() {
    static const Json null;
    return null;
}

// The library reports size 1 for scalars, hence the check: only containers have children here.
std::size_t ChildCount(const Json& node) { return node.is_array() || node.is_object() ? node.size() : 0; }

// Object members are stored in a vector, so both kinds index in constant time.
const Json& ChildAt(const Json& node, std::size_t index) {
    // The index is not checked; callers compare it with ChildCount first.
    if (node.is_array()) return node.get_ref<const Json::array_t&>()[index];
    return (node.get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index))->second;
}

const std::string& KeyAt(const Json& node, std::size_t index) {
    return (node.get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index))->first;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Key path of `target` within `root` ("Wheels[2].Width"); empty for the root or a foreign node.
// Iterative, as the document may nest deeper than the stack allows.
std::string PathOf(const Json& root, const Json* target) {
    // The node being visited and the index of the child to visit after the current one.
    struct Step {
        const Json* node;
        std::size_t next;
    };
    std::vector<Step> steps{{&root, 0}};
    // Depth-first search comparing node addresses, not contents, so equal values elsewhere are not
    // mistaken for the target. The stack ends up holding the path from root to target, or empty
    // when the target is not in this tree.
    while (!steps.empty() && steps.back().node != target) {
        Step& top = steps.back();
        if (top.next < ChildCount(*top.node)) {
            const Json* child = &ChildAt(*top.node, top.next++);
            steps.push_back({child, 0});
        } else {
            steps.pop_back();
        }
    }
    std::string path;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        // The counter was already advanced when the child was pushed: a counter of 3 in the array
        // Wheels stands for element 2 and adds [2].
        const std::size_t index = steps[i].next - 1;
        if (steps[i].node->is_array()) {
            path += '[' + std::to_string(index) + ']';
        } else {
            if (!path.empty()) path += '.';
            path += KeyAt(*steps[i].node, index);
        }
    }
    return path;
}

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one; then
// `invalid` is the length of its longest well-formed prefix (at least 1), replaced as one unit.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t& invalid) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must not be empty, as the first byte is read without a check.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    }
    // For the bytes E2 82 41 the lead announces three bytes, 82 fits and raises this to 2, and 41
    // does not fit. The caller then writes one replacement character, skips two bytes and goes on
    // with the letter A.
    invalid = 1;
    if (length == 0) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // A sequence cut off by the end of the text is malformed too.
        if (i >= text.size()) return 0;
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        invalid = i + 1;
    }
    return length;
}

// A JSON string of `text`; byte sequences that are not UTF-8 become U+FFFD.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t invalid = 0;
            if (const std::size_t length = Utf8SequenceLength(text.substr(i), invalid)) {
                out.append(text, i, length);
                i += length;
            } else {
                out += "\xEF\xBF\xBD";
                i += invalid;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
        ++i;
    }
    out += '"';
}

// Shortest round-trip text of a finite value, marked as floating point.
template <class F>
std::string FloatText(F value) {
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // Without the suffix 1.0 would be written as 1 and read back as an integer. A text with an
    // exponent, such as 1e+20, already counts as fractional.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Empty for finite values, which is how the Writer tells that a number can be written as such.
template <class F>
std::string_view NonFiniteName(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return {};
}

// The text of a fractional number as it was parsed (see DocumentBuilder), or none.
std::optional<std::string_view> FractionText(const Json& node) {
    const auto* lexeme = node.get_ptr<const Json::binary_t*>();
    if (!lexeme) return std::nullopt;
    // The view points into the node, so it is valid only while the document lives.
    return std::string_view(reinterpret_cast<const char*>(lexeme->data()), lexeme->size());
}

// Binary nodes count as numbers because DocumentBuilder stores fractions in them.
bool IsNumberNode(const Json& node) { return node.is_number() || node.is_binary(); }

// Out of range: the infinity or zero that the number tends to, as strtod gives.
template <class F>
F ParseFraction(std::string_view text, std::errc& error) {
    F value = 0;
    // Only the error code is returned, not where parsing stopped, so a text with trailing
    // characters passes; callers with unchecked text have to test for that themselves.
    error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    // from_chars leaves the value untouched when out of range, so strtod has to supply the limit.
    if (error == std::errc::result_out_of_range)
        value = static_cast<F>(std::strtod(std::string(text).c_str(), nullptr));
    return value;
}

double FractionValue(std::string_view text) {
    std::errc error{};
    return ParseFraction<double>(text, error);
}

// Unsigned first: the signed pointer is also handed out for unsigned numbers.
std::string NumberText(const Json& number) {
    if (const auto* u = number.get_ptr<const Json::number_unsigned_t*>()) return std::to_string(*u);
    if (const auto* i = number.get_ptr<const Json::number_integer_t*>()) return std::to_string(*i);
    return FloatText(FractionValue(FractionText(number).value_or("0")));
}

// Containers are named without their contents; strings appear quoted and in full.
std::string Describe(const Json& node) {
    switch (node.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return node.get<bool>() ? "boolean true" : "boolean false";
        case Json::value_t::string: {
            std::string text = "string ";
            AppendQuoted(text, node.get_ref<const std::string&>());
            return text;
        }
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        default: return "number " + NumberText(node);
    }
}

using Number = std::variant<std::int64_t, std::uint64_t, double>;

template <class N>
bool ParseWhole(std::string_view text, N& out) {
    // The whole text has to be consumed: 12px stops after 12 and fails, and so does an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// A JSON number, or a string holding one ("12", "1.5", "NaN", "-Infinity").
std::optional<Number> NumberOf(const Json& node) {
    if (const auto* u = node.get_ptr<const Json::number_unsigned_t*>()) return *u;  // before signed, as above
    if (const auto* i = node.get_ptr<const Json::number_integer_t*>()) return *i;
    if (const auto fraction = FractionText(node)) return FractionValue(*fraction);
    if (const auto* text = node.get_ptr<const Json::string_t*>()) {
        std::int64_t i = 0;
        std::uint64_t u = 0;
        double d = 0;
        // The order keeps integers exact: 12 fits the signed type, 18446744073709551615 only the
        // unsigned one. For 1.5 both stop at the dot, so it ends up as a double.
        if (ParseWhole(*text, i)) return i;
        if (ParseWhole(*text, u)) return u;
        if (ParseWhole(*text, d)) return d;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ToSigned(const Number& number) {
    if (const auto* i = std::get_if<std::int64_t>(&number)) return *i;
    if (const auto* u = std::get_if<std::uint64_t>(&number)) {
        if (*u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(*u);
        return std::nullopt;
    }
    const double d = std::get<double>(number);
    // The upper bound is exclusive because 2^63 is a double but one more than the largest int64.
    // NaN fails the comparisons, and a fraction such as 3.5 differs from its truncated value,
    // while 3.0 gives 3.
    if (d >= -0x1p63 && d < 0x1p63 && d == std::trunc(d)) return static_cast<std::int64_t>(d);
    return std::nullopt;
}

std::optional<std::uint64_t> ToUnsigned(const Number& number) {
    if (const auto* i = std::get_if<std::int64_t>(&number)) {
        if (*i >= 0) return static_cast<std::uint64_t>(*i);
        return std::nullopt;
    }
    if (const auto* u = std::get_if<std::uint64_t>(&number)) return *u;
    const double d = std::get<double>(number);
    // Same scheme as in ToSigned, with 2^64 as the exclusive bound.
    if (d >= 0 && d < 0x1p64 && d == std::trunc(d)) return static_cast<std::uint64_t>(d);
    return std::nullopt;
}

double ToDouble(const Number& number) {
    return std::visit([](auto n) { return static_cast<double>(n); }, number);
}

std::string IntegerRange(auto min, auto max) {
    return "an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
}

// Builds the document, refusing nesting deeper than kMaxDepth (deeper documents would exhaust
// the stack when copied or read). Fractional numbers keep their text as a binary node, so that
// each reader converts the text to its own type with one rounding.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit DocumentBuilder(Json& root) : Base(root) {}

    // The depth is checked before the base class adds the container, and returning false makes the
    // parser stop.
    bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    // The value already parsed to double is ignored in favour of the text. Integers too large for
    // 64 bits also arrive here, so their digits are kept as well.
    bool number_float(Json::number_float_t, const std::string& text) {
        Json::binary_t lexeme(std::vector<std::uint8_t>(text.begin(), text.end()));
        return Base::binary(lexeme);
    }

private:
    // A depth of exactly kMaxDepth is still accepted.
    bool Enter() { return ++depth_ <= kMaxDepth; }
    int depth_ = 0;
};

}  // namespace

// ---- Value ----

Value::Value() : node_(&NullNode()) {}

Value::Value(std::shared_ptr<const detail::Document> document, const void* node)
    : document_(std::move(document)), node_(node) {}

Result<Value> Value::Parse(std::string_view text) {
    auto document = std::make_shared<detail::Document>();
    DocumentBuilder builder(document->root);
    try {
        // Syntax errors are thrown by the base class, so a plain false can only come from the
        // depth limit.
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
            return engine::Error{"nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        }
    } catch (const Json::exception& e) {
        std::string_view message = e.what();  // "[json.exception.parse_error.101] parse error at ..."
        // Drops the library's bracketed tag so that the message starts with the readable part.
        if (const std::size_t end = message.find("] "); end != std::string_view::npos) message.remove_prefix(end + 2);
        return engine::Error{std::string(message)};
    }
    // Taken before the document is moved away; the address stays valid because only the shared
    // pointer moves.
    const Json* root = &document->root;
    return Value(std::move(document), root);
}

bool Value::IsNull() const { return Access::Node(*this).is_null(); }
bool Value::IsBool() const { return Access::Node(*this).is_boolean(); }
bool Value::IsNumber() const { return IsNumberNode(Access::Node(*this)); }
bool Value::IsString() const { return Access::Node(*this).is_string(); }
bool Value::IsArray() const { return Access::Node(*this).is_array(); }
bool Value::IsObject() const { return Access::Node(*this).is_object(); }

std::size_t Value::Size() const { return ChildCount(Access::Node(*this)); }

Value Value::operator[](std::size_t index) const {
    const Json& node = Access::Node(*this);
    // Covers scalars as well, whose child count is 0. The null Value returned has no document, so
    // its errors carry no path. On objects the index picks a member in document order.
    if (index >= ChildCount(node)) return Value();
    return Access::Child(*this, ChildAt(node, index));
}

// An exact match wins wherever it stands, else the first one that differs only in case. With NAME
// and then name in the object, looking for name finds the second and Name the first. A member
// holding null is found; nullopt means it is absent.
std::optional<Value> Value::Find(std::string_view key) const {
    const Json& node = Access::Node(*this);
    if (!node.is_object()) return std::nullopt;
    const Json* folded = nullptr;
    for (const auto& [name, member] : node.get_ref<const Json::object_t&>()) {
        if (name == key) return Access::Child(*this, member);
        if (!folded && EqualsIgnoringCase(name, key)) folded = &member;
    }
    if (folded) return Access::Child(*this, *folded);
    return std::nullopt;
}

std::vector<std::string> Value::Keys() const {
    std::vector<std::string> keys;
    const Json& node = Access::Node(*this);
    if (node.is_object()) {
        for (const auto& member : node.get_ref<const Json::object_t&>()) keys.push_back(member.first);
    }
    return keys;
}

std::optional<std::string> Value::AsString() const {
    if (const auto* text = Access::Node(*this).get_ptr<const Json::string_t*>()) return *text;
    return std::nullopt;
}

std::optional<std::int64_t> Value::AsInt64() const {
    const Json& node = Access::Node(*this);
    // True for signed and unsigned integers but not for fractions, so 3.0 gives nothing here
    // although ReadSigned accepts it. NumberOf then surely has a value, while ToSigned may still
    // refuse a large unsigned one.
    if (!node.is_number_integer()) return std::nullopt;
    return ToSigned(*NumberOf(node));
}

std::optional<double> Value::AsDouble() const {
    const Json& node = Access::Node(*this);
    // Comes first because is_number is false for the binary nodes that hold fractions.
    if (const auto fraction = FractionText(node)) return FractionValue(*fraction);
    if (!node.is_number()) return std::nullopt;
    return node.get<double>();
}

std::optional<bool> Value::AsBool() const {
    if (const auto* flag = Access::Node(*this).get_ptr<const Json::boolean_t*>()) return *flag;
    return std::nullopt;
}

// The path is searched for only here, walking the tree from the root, so Values need not carry it
// but each error costs time in proportion to the document.
engine::Error Value::Error(std::string_view message) const {
    const detail::Document* document = Access::DocumentOf(*this);
    const std::string path = document ? PathOf(document->root, &Access::Node(*this)) : std::string();
    return {path.empty() ? std::string(message) : path + ": " + std::string(message), path};
}

// ---- Lenient reads ----

namespace detail {

void LogSkipped(const engine::Error& error) { Debug::LogWarning("json: skipped the unreadable member " + error.where); }

engine::Error Mismatch(const Value& value, std::string_view target) {
    return value.Error("cannot convert " + Describe(Access::Node(value)) + " to " + std::string(target));
}

// Accepts true and false, the same words as lower-case strings, and numbers equal to 0 or 1,
// including 1.0. The string "1" is refused. As in the other readers, out is written only on
// success.
Result<void> ReadBool(const Value& value, bool& out) {
    const Json& node = Access::Node(value);
    if (const auto* flag = node.get_ptr<const Json::boolean_t*>()) {
        out = *flag;
        return {};
    }
    if (const auto* text = node.get_ptr<const Json::string_t*>(); text && (*text == "true" || *text == "false")) {
        out = *text == "true";
        return {};
    }
    if (IsNumberNode(node)) {
        // An empty optional equals neither 0 nor 1, so 0.5 falls through to the mismatch.
        if (const std::optional<std::int64_t> n = ToSigned(*NumberOf(node)); n == 0 || n == 1) {
            out = *n == 1;
            return {};
        }
    }
    return Mismatch(value, "a boolean");
}

// The caller passes the limits of its target type: with -128 to 127, the number 300 fails and the
// message names that range.
Result<void> ReadSigned(const Value& value, std::int64_t& out, std::int64_t min, std::int64_t max) {
    const std::optional<Number> number = NumberOf(Access::Node(value));
    if (!number) return Mismatch(value, "a number");
    const std::optional<std::int64_t> n = ToSigned(*number);
    if (!n || *n < min || *n > max) return Mismatch(value, IntegerRange(min, max));
    out = *n;
    return {};
}

Result<void> ReadUnsigned(const Value& value, std::uint64_t& out, std::uint64_t max) {
    const std::optional<Number> number = NumberOf(Access::Node(value));
    if (!number) return Mismatch(value, "a number");
    const std::optional<std::uint64_t> n = ToUnsigned(*number);
    if (!n || *n > max) return Mismatch(value, IntegerRange(0, max));
    out = *n;
    return {};
}

// Texts are converted to float directly: through double, a few values would round twice.
Result<void> ReadFloat(const Value& value, float& out) {
    const Json& node = Access::Node(value);
    std::optional<std::string_view> text = FractionText(node);
    if (const auto* string = node.get_ptr<const Json::string_t*>()) text = *string;
    // Integers have no stored text and go through double; other kinds of node get their mismatch
    // from ReadDouble.
    if (!text) {
        double wide = 0;
        if (Result<void> result = ReadDouble(value, wide); !result) return result;
        out = static_cast<float>(wide);
        return {};
    }
    std::errc error{};
    const float narrow = ParseFraction<float>(*text, error);
    const bool whole = error == std::errc{} || error == std::errc::result_out_of_range;
    // ParseFraction would take 1.5 from the string 1.5x; NumberOf demands the whole text and
    // rejects it.
    if (!whole || !NumberOf(node)) return Mismatch(value, "a number");
    // 1e39 is a valid double but overflows float, so it is refused. The string Infinity parses
    // without a range error and passes, and 1e-50 is accepted as 0.
    if (std::isinf(narrow) && error == std::errc::result_out_of_range) return Mismatch(value, "a float");
    out = narrow;
    return {};
}

Result<void> ReadDouble(const Value& value, double& out) {
    const std::optional<Number> number = NumberOf(Access::Node(value));
    if (!number) return Mismatch(value, "a number");
    // Integers beyond 2^53 may be rounded to the nearest double.
    out = ToDouble(*number);
    return {};
}

Result<void> ReadString(const Value& value, std::string& out) {
    const Json& node = Access::Node(value);
    if (const auto* text = node.get_ptr<const Json::string_t*>()) {
        out = *text;
        return {};
    }
    if (IsNumberNode(node)) {
        // The text is made from the number, not copied from the source, so 1.50 becomes 1.5.
        // Booleans, null and containers are refused.
        out = NumberText(node);
        return {};
    }
    return Mismatch(value, "a string");
}

}  // namespace detail

// ---- Writer ----

Writer::Writer(WriteOptions options) : indent_(options.indent) {}

void Writer::BeginObject() {
    // Must run before the push, so that the comma and line break are decided by the enclosing
    // container and not by the new one.
    BeforeValue();
    out_ += '{';
    frames_.push_back({true, true});
}

void Writer::Key(std::string_view key) {
    // A key is valid only directly inside an object and not straight after another key; the assert
    // checks this in debug builds alone.
    assert(!frames_.empty() && frames_.back().object && !afterKey_);
    BeforeItem();
    AppendQuoted(out_, key);
    out_ += indent_ >= 0 ? ": " : ":";
    // Tells the next value to skip the comma and line break, which the key has already written.
    afterKey_ = true;
}

void Writer::EndObject() { Close('}'); }

void Writer::BeginArray() {
    BeforeValue();
    out_ += '[';
    frames_.push_back({false, true});
}

void Writer::EndArray() { Close(']'); }

void Writer::Null() { Raw("null"); }

void Writer::Bool(bool value) { Raw(value ? "true" : "false"); }

void Writer::Int(std::int64_t value) { Raw(std::to_string(value)); }

void Writer::UInt(std::uint64_t value) { Raw(std::to_string(value)); }

// Kept apart from Double because the shortest digits depend on the type: 0.1f is written as 0.1,
// but widened to double it would need many more digits.
void Writer::Float(float value) {
    // JSON has no literal for these values, so they are written as strings, which NumberOf reads
    // back.
    if (const std::string_view name = NonFiniteName(value); !name.empty()) return String(name);
    Raw(FloatText(value));
}

void Writer::Double(double value) {
    if (const std::string_view name = NonFiniteName(value); !name.empty()) return String(name);
    Raw(FloatText(value));
}

void Writer::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(out_, value);
}

// The text is appended unescaped and must be one complete JSON value.
void Writer::Raw(std::string_view json) {
    BeforeValue();
    out_ += json;
}

std::string Writer::Str() const { return out_; }

void Writer::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
    } else {
        BeforeItem();
    }
}

void Writer::BeforeItem() {
    // A value at the top level gets neither comma nor line break.
    if (frames_.empty()) return;
    Frame& frame = frames_.back();
    if (!frame.empty) out_ += ',';
    frame.empty = false;
    NewLine();
}

void Writer::Close(char bracket) {
    assert(!frames_.empty() && frames_.back().object == (bracket == '}') && !afterKey_);
    const bool empty = frames_.back().empty;
    // Popped before the line break, so the closing bracket is indented like the line that opened
    // the container. An empty container skips the break and is written as {} or [].
    frames_.pop_back();
    if (!empty) NewLine();
    out_ += bracket;
}

void Writer::NewLine() {
    // A negative indent means compact output; zero still breaks lines but adds no spaces. With
    // indent 2 and two open containers, a line starts with four spaces.
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(frames_.size() * static_cast<std::size_t>(indent_), ' ');
}

}  // namespace engine::json
