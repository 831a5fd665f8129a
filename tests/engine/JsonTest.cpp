/*
 * Pins down the JSON text that records are written as and how text is read back into them. Records
 * expose their members through a Map template, which the mapper calls with a reader or a writer;
 * types without one, such as Colour, go through an Adapter. Most mapper tests read with ReadInto,
 * which starts from an existing object, so they can tell a member that was kept from one that was
 * overwritten. Results are mostly compared by writing the record out again, which makes the exact
 * output format the common yardstick. Further tests drive the Writer and the parsed Value
 * directly.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace json = engine::json;
using engine::Result;

// Reads the text into `out` in place, as records read their members: what it lacks keeps its value.
template <class T>
Result<void> ReadInto(std::string_view text, T& out) {
    // A parse error is returned before `out` is touched; a conversion error comes from FromValue
    // with the key path in its message.
    const Result<json::Value> root = json::Value::Parse(text);
    return root ? json::FromValue(*root, out) : root.Error();
}

// Read and written as its number: Gloss is 2 in the text, and the string "gloss" is refused.
enum class Finish { Matte = 1, Gloss = 2 };

struct Wheel {
    float Width = 0;
    std::string Code;
    // No value is written as null, an empty list as [], so the two stay distinct in a round trip.
    std::optional<std::vector<int>> Ids;

    // One function serves both directions. The order of the calls is the order of the keys in the
    // output, and the strings are the keys themselves.
    template <class M>
    void Map(M& m) {
        m("Width", Width);
        m("Code", Code);
        m("Ids", Ids);
    }
};

// Mixes the member kinds the mapper handles: scalars, an enum, a list of records, a string-keyed
// map, shared pointers and an optional.
struct Plan {
    std::string Name;
    std::int64_t Revision = 0;
    bool Published = false;
    Finish Paint = Finish::Matte;
    std::vector<Wheel> Wheels;
    // Sorted by key, so "audio" is written before "roof" whatever the order of insertion.
    std::map<std::string, int> Options;
    std::shared_ptr<Wheel> Spare;
    std::shared_ptr<Wheel> Winter;
    std::optional<std::string> Note;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Revision", Revision);
        m("Published", Published);
        m("Paint", Paint);
        m("Wheels", Wheels);
        m("Options", Options);
        m("Spare", Spare);
        m("Winter", Winter);
        m("Note", Note);
    }
};

// The defaults are part of the tests: they must agree with kDefaultScalars, and several differ
// from zero so that a member wrongly reset shows up.
struct Scalars {
    int I = -1;
    std::uint8_t U8 = 7;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0.25f;
    double D = 0.5;
    bool B = false;
    std::string S = "s";

    template <class M>
    void Map(M& m) {
        m("I", I);
        m("U8", U8);
        m("I64", I64);
        m("U64", U64);
        m("F", F);
        m("D", D);
        m("B", B);
        m("S", S);
    }
};

// Scalars{} as written out, in the order of Scalars::Map. A changed default or a new member has to
// be repeated here.
constexpr const char* kDefaultScalars = R"({"I":-1,"U8":7,"I64":0,"U64":0,"F":0.25,"D":0.5,"B":false,"S":"s"})";

struct Colour {
    std::uint8_t R = 0, G = 0, B = 0;
};

}  // namespace

// Written as "#rrggbb".
template <>
struct engine::json::Adapter<Colour> {
    // `out` is assigned after the checks, so a refused value leaves it as it was. Making the error
    // through `value` puts the path in front of it, as in "Stripes[1]: expected #rrggbb".
    static Result<void> Read(const Value& value, Colour& out) {
        const std::optional<std::string> text = value.AsString();
        unsigned rgb = 0;
        if (!text || text->size() != 7 || (*text)[0] != '#' || std::sscanf(text->c_str() + 1, "%6x", &rgb) != 1) {
            return value.Error("expected #rrggbb");
        }
        // The casts keep the low eight bits of each shift: 0xff0010 gives 0xff, then 0xff00 cut to
        // 0x00, then 0x10.
        out = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb)};
        return {};
    }
    static void Write(Writer& writer, const Colour& colour) {
        // Room for '#', six digits and the terminating zero. A channel is at most 255, so "%02x"
        // prints exactly two digits.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.R, colour.G, colour.B);
        writer.String(text);
    }
};

namespace {

// Holds the colours in a list, so the adapter has to be found through the element type, and its
// errors get an index in their path.
struct Livery {
    std::vector<Colour> Stripes;

    template <class M>
    void Map(M& m) {
        m("Stripes", Stripes);
    }
};

// The object behind kSamplePlan; change the two together. Winter and Note stay unset so that the
// text contains nulls for them.
Plan SamplePlan() {
    Plan plan;
    plan.Name = "GT 车型";
    plan.Revision = 42;
    plan.Published = true;
    plan.Paint = Finish::Gloss;
    plan.Wheels = {{8.0f, "front", std::vector<int>{1, 2}}, {8.5f, "rear", std::nullopt}};
    plan.Options = {{"roof", 1}, {"audio", 3}};
    plan.Spare = std::make_shared<Wheel>(Wheel{6.0f, "spare", std::vector<int>{}});
    return plan;
}

// Shows the format rules side by side: whole floats keep ".0" while integers do not, the enum is a
// number, map keys are sorted, and unset pointers and optionals are null.
constexpr const char* kSamplePlan =
    R"({"Name":"GT 车型","Revision":42,"Published":true,"Paint":2,)"
    R"("Wheels":[{"Width":8.0,"Code":"front","Ids":[1,2]},{"Width":8.5,"Code":"rear","Ids":null}],)"
    R"("Options":{"audio":3,"roof":1},"Spare":{"Width":6.0,"Code":"spare","Ids":[]},"Winter":null,"Note":null})";

TEST(JsonMapper, RecordRoundTrip) {
    const std::string text = json::ToJson(SamplePlan());
    EXPECT_EQ(text, kSamplePlan);

    Plan read;
    // Filled beforehand so that the nulls in the text have something to clear; in a fresh Plan
    // both would be empty anyway.
    read.Winter = std::make_shared<Wheel>();
    read.Note = "stale";
    const Result<void> result = ReadInto(text, read);
    ASSERT_TRUE(result) << result.Error().message;
    EXPECT_EQ(read.Winter, nullptr);
    EXPECT_EQ(read.Note, std::nullopt);
    ASSERT_NE(read.Spare, nullptr);
    EXPECT_EQ(read.Spare->Code, "spare");
    ASSERT_EQ(read.Wheels.size(), 2u);
    EXPECT_EQ(read.Wheels[1].Ids, std::nullopt);
    EXPECT_EQ(read.Paint, Finish::Gloss);
    // Writing the record again covers the members not checked one by one above.
    EXPECT_EQ(json::ToJson(read), text);
}

TEST(JsonMapper, PrettyOutputIndentsNestedContainers) {
    Plan plan;
    plan.Wheels = {{8.0f, "a", std::vector<int>{1}}};
    // With an indent, each element of a filled container gets its own line, but the empty Options
    // map stays "{}".
    EXPECT_EQ(json::ToJson(plan, {.indent = 2}),
              R"({
  "Name": "",
  "Revision": 0,
  "Published": false,
  "Paint": 1,
  "Wheels": [
    {
      "Width": 8.0,
      "Code": "a",
      "Ids": [
        1
      ]
    }
  ],
  "Options": {},
  "Spare": null,
  "Winter": null,
  "Note": null
})");
}

TEST(JsonWriter, ComposesRawAndNestedValues) {
    json::Writer writer;
    writer.BeginArray();
    // Raw inserts finished JSON as one value; the writer still puts the comma between it and the
    // object that follows.
    writer.Raw(R"({"x":1})");
    writer.BeginObject();
    writer.Key("k");
    // The largest unsigned and, below, the smallest signed 64-bit value must come out digit for
    // digit. Neither would survive a detour through the other's type.
    writer.UInt(std::numeric_limits<std::uint64_t>::max());
    writer.Key("e");
    writer.BeginArray();
    writer.EndArray();
    writer.EndObject();
    writer.Int(std::numeric_limits<std::int64_t>::min());
    writer.EndArray();
    EXPECT_EQ(writer.Str(), R"([{"x":1},{"k":18446744073709551615,"e":[]},-9223372036854775808])");
}

TEST(JsonWriter, FloatingPointFormatting) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string written;
        std::string expected;
    };
    // The parameter type decides how many digits are needed: 0.1f passed as float gives "0.1", but
    // widened to double it gives "0.10000000149011612".
    auto asFloat = [](float value) { return json::ToJson(value); };
    auto asDouble = [](double value) { return json::ToJson(value); };
    // Whole values get ".0" so that they still look like floating point, large and tiny ones
    // switch to an exponent, and the sign of zero is kept. JSON has no number for NaN or infinity,
    // so those are written as strings.
    const Case cases[] = {
        {asFloat(0.1f), "0.1"},
        {asFloat(8.0f), "8.0"},
        {asFloat(-3.0f), "-3.0"},
        {asFloat(0.0f), "0.0"},
        {asFloat(-0.0f), "-0.0"},
        {asFloat(1e20f), "1e+20"},
        {asFloat(1.5e-7f), "1.5e-07"},
        {asFloat(16777216.0f), "16777216.0"},
        {asFloat(std::numeric_limits<float>::quiet_NaN()), R"("NaN")"},
        {asFloat(kInf), R"("Infinity")"},
        {asFloat(-kInf), R"("-Infinity")"},
        {asDouble(0.1), "0.1"},
        {asDouble(1e16), "1e+16"},
        {asDouble(0.1f), "0.10000000149011612"},
        {asDouble(-std::numeric_limits<double>::infinity()), R"("-Infinity")"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(JsonMapper, FloatsReadBackBitExact) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::vector<float> values = {0.1f,
                                 1.0f / 3,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 16777217.0f,
                                 -2.5e-38f};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns rather than random numbers reach both signs, the whole range of
        // exponents and the denormals. Patterns that are NaN or infinite are dropped here; the end
        // of the test reads those kinds back as doubles.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    // Read through double, this one rounds twice and comes back as 0x15ae43fe.
    values.push_back(std::bit_cast<float>(std::uint32_t{0x15ae43fd}));
    for (const float value : values) {
        float read = 0;
        const std::string text = json::ToJson(value);
        ASSERT_TRUE(ReadInto(text, read)) << text;
        // Compares bits, since == would take -0.0 for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
    }

    std::vector<double> nonFinite{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> read;
    ASSERT_TRUE(ReadInto(json::ToJson(nonFinite), read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], nonFinite[0]);
    EXPECT_EQ(read[1], nonFinite[1]);
    // NaN is unequal even to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(read[2]));
}

TEST(JsonMapper, FloatTextsConvertOnceAndOverflowFails) {
    // The first value goes wrong if it is rounded to double and then to float, and the quoted form
    // must avoid that too. 1e-50 is below the smallest denormal: it becomes zero with its sign
    // kept, 0x80000000 for the negative one, and is not an error.
    const struct {
        const char* text;
        std::uint32_t bits;
    } cases[] = {
        {"7.038531e-26", 0x15ae43fd},
        {R"("7.038531e-26")", 0x15ae43fd},
        {"1e-50", 0x00000000},
        {"-1e-50", 0x80000000},
        {"3", 0x40400000},
    };
    for (const auto& c : cases) {
        float read = 1;
        ASSERT_TRUE(ReadInto(c.text, read)) << c.text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), c.bits) << c.text;
    }
    // 1e39 is above the largest float, about 3.4e38, so the read fails and must leave the 1 in
    // place. The same text fits a double.
    float read = 1;
    EXPECT_FALSE(ReadInto("1e39", read));
    EXPECT_FALSE(ReadInto("-1e39", read));
    EXPECT_EQ(read, 1.0f);
    double wide = 0;
    ASSERT_TRUE(ReadInto("1e39", wide));
    EXPECT_EQ(wide, 1e39);
}

TEST(JsonWriter, StringsAreAlwaysValidUtf8) {
    // EF BF BD is U+FFFD, the replacement character. A valid start that is cut short is replaced
    // once as a whole, while bytes that cannot begin a valid sequence are replaced one by one: F4
    // 90 80 80 yields four.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"ok \xC3\xBC \xE9\x80\x80 \xF0\x9F\x9A\x97", "\"ok \xC3\xBC \xE9\x80\x80 \xF0\x9F\x9A\x97\""},
        {"a\xFFz", "\"a\xEF\xBF\xBDz\""},                                              // never a lead byte
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},                                              // lone continuation
        {"\xE9\x80", "\"\xEF\xBF\xBD\""},                                              // cut sequence: one replacement
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                  // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // above U+10FFFF
        {"\xF0\x9F\x9A"
         "x",
         "\"\xEF\xBF\xBD"
         "x\""},
    };
    for (const auto& c : cases) {
        const std::string written = json::ToJson(c.text);
        EXPECT_EQ(written, c.expected);
        // The parser refuses invalid UTF-8, so reading the text back shows that the repair was
        // complete.
        EXPECT_TRUE(json::FromJson<std::string>(written)) << written;
    }
    // Keys go through the same repair as values.
    const std::map<std::string, int> keyed{{"k\xFF", 1}};
    EXPECT_EQ(json::ToJson(keyed), "{\"k\xEF\xBF\xBD\":1}");
}

TEST(JsonValue, NestingDeeperThanTheLimitIsUnreadable) {
    // The surrounding object counts as a level too: 511 arrays inside it make 512 and pass, 512
    // arrays make 513 and fail.
    const auto nested = [](int depth) {
        return R"({"Wheels":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"Name":"x"})";
    };
    EXPECT_TRUE(json::Value::Parse(nested(json::kMaxDepth - 1)));
    const Result<json::Value> tooDeep = json::Value::Parse(nested(json::kMaxDepth));
    EXPECT_FALSE(tooDeep);
    EXPECT_EQ(tooDeep.Error().message, "nested deeper than 512 levels");
    // Depths far past the limit must end in an error instead of using up the stack, even when
    // nothing is ever closed, as in the next line.
    EXPECT_FALSE(json::FromJson<Plan>(nested(50000)));
    EXPECT_FALSE(json::FromJson<Plan>(std::string(50000, '{')));
}

TEST(JsonWriter, StringEscaping) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\cars)", R"("C:\\cars")"},
        {"a\nb\r\tc", R"("a\nb\r\tc")"},
        {"\b\f", R"("\b\f")"},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"退出 / ü", R"("退出 / ü")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::ToJson(c.text), c.expected);
        const Result<std::string> read = json::FromJson<std::string>(c.expected);
        ASSERT_TRUE(read) << c.expected;
        EXPECT_EQ(*read, c.text);
    }
}

TEST(JsonMapper, UnknownKeysIgnoredMissingKeysKept) {
    // The text has only Width, so Code and Ids must keep these values. Unknown keys are skipped
    // together with whatever is nested below them.
    Wheel wheel{5.0f, "keep", std::vector<int>{9}};
    const Result<void> result = ReadInto(R"({"Extra":{"deep":[1,{"x":null}]},"Width":7,"More":"x"})", wheel);
    ASSERT_TRUE(result) << result.Error().message;
    EXPECT_EQ(json::ToJson(wheel), R"({"Width":7.0,"Code":"keep","Ids":[9]})");
}

TEST(JsonMapper, KeysMatchExactlyBeforeIgnoringCase) {
    // An exact key wins wherever it stands: "Width" gives 2 both after "width" and before "WIDTH".
    // A longer key such as "widths" is no match, so the default 0 remains.
    const struct {
        const char* text;
        float width;
    } cases[] = {
        {R"({"width":1})", 1},           {R"({"WIDTH":1})", 1},  {R"({"width":1,"Width":2})", 2},
        {R"({"Width":2,"WIDTH":1})", 2}, {R"({"widths":1})", 0},
    };
    for (const auto& c : cases) {
        const Result<Wheel> wheel = json::FromJson<Wheel>(c.text);
        ASSERT_TRUE(wheel) << c.text;
        EXPECT_EQ(wheel->Width, c.width) << c.text;
    }
}

TEST(JsonMapper, NullClearsOnlyNullableMembersAndStrings) {
    Plan plan = SamplePlan();
    // SamplePlan leaves Note unset, so it gets a value here for the null to clear.
    plan.Note = "note";
    const Result<void> result = ReadInto(
        R"({"Name":null,"Revision":null,"Published":null,"Paint":null,"Wheels":null,"Options":null,"Spare":null,"Note":null})",
        plan);
    ASSERT_TRUE(result) << result.Error().message;
    // Name, Spare and Note are emptied; numbers, the flag, the enum, the list and the map ignore
    // null and keep their values. Note needs no line here because the sample has none.
    Plan expected = SamplePlan();
    expected.Name.clear();
    expected.Spare = nullptr;
    EXPECT_EQ(json::ToJson(plan), json::ToJson(expected));
}

// kDefaultScalars with one member ("I":12) replaced.
std::string DefaultScalarsWith(std::string_view member) {
    std::string text = kDefaultScalars;
    // Finds the quoted key with its colon, so "I": does not hit "I64":, and replaces up to the
    // next comma or brace. For "I":12 that swaps out "I":-1. This relies on no default value
    // containing a comma or a brace.
    const std::size_t at = text.find(member.substr(0, member.find(':') + 1));
    text.replace(at, text.find_first_of(",}", at) - at, member);
    return text;
}

TEST(JsonMapper, LenientConversions) {
    // Strings holding a number are accepted for numbers, and whole values such as 3.0 or "3.0" for
    // integers. Numbers become strings where a string is wanted, and 1 counts as true. The
    // expected text also shows that the other members kept their defaults.
    const struct {
        const char* text;
        const char* expected;  // the member as written back
    } cases[] = {
        {R"({"I":"12"})", R"("I":12)"},
        {R"({"I":"-7"})", R"("I":-7)"},
        {R"({"I":3.0})", R"("I":3)"},
        {R"({"I":"3.0"})", R"("I":3)"},
        {R"({"U8":"255"})", R"("U8":255)"},
        {R"({"I64":-9223372036854775808})", R"("I64":-9223372036854775808)"},
        {R"({"U64":"18446744073709551615"})", R"("U64":18446744073709551615)"},
        {R"({"F":"1.5"})", R"("F":1.5)"},
        {R"({"F":2})", R"("F":2.0)"},
        {R"({"F":"-Infinity"})", R"("F":"-Infinity")"},
        {R"({"D":"NaN"})", R"("D":"NaN")"},
        {R"({"D":"1e-3"})", R"("D":0.001)"},
        {R"({"S":12})", R"("S":"12")"},
        {R"({"S":1.5})", R"("S":"1.5")"},
        {R"({"S":-4})", R"("S":"-4")"},
        {R"({"B":"true"})", R"("B":true)"},
        {R"({"B":1})", R"("B":true)"},
        {R"({"B":1.0})", R"("B":true)"},
    };
    for (const auto& c : cases) {
        const Result<Scalars> scalars = json::FromJson<Scalars>(c.text);
        ASSERT_TRUE(scalars) << c.text << ": " << scalars.Error().message;
        EXPECT_EQ(json::ToJson(*scalars), DefaultScalarsWith(c.expected)) << c.text;
    }

    // B is false by default, so it is set to true before each read; otherwise a read that did
    // nothing would pass.
    Scalars falsy;
    falsy.B = true;
    ASSERT_TRUE(ReadInto(R"({"B":"false"})", falsy));
    EXPECT_FALSE(falsy.B);
    falsy.B = true;
    ASSERT_TRUE(ReadInto(R"({"B":0})", falsy));
    EXPECT_FALSE(falsy.B);
}

// Reads `text` into a default T, expects exactly this error message and no exception, and returns
// the record so that the caller can check what the failed read left in it.
template <class T>
T ExpectFailure(const char* text, const std::string& error) {
    T record;
    Result<void> result;
    EXPECT_NO_THROW(result = ReadInto(text, record)) << text;
    EXPECT_FALSE(result) << text;
    EXPECT_EQ(result.Error().message, error) << text;
    return record;
}

TEST(JsonMapper, FailedConversionsNameTheKeyPath) {
    const struct {
        const char* text;
        const char* error;
    } scalarCases[] = {
        {R"({"I":"abc"})", R"(I: cannot convert string "abc" to a number)"},
        {R"({"I":""})", R"(I: cannot convert string "" to a number)"},
        {R"({"I":3.5})", "I: cannot convert number 3.5 to an integer in [-2147483648, 2147483647]"},
        {R"({"I":"1.5"})", R"(I: cannot convert string "1.5" to an integer in [-2147483648, 2147483647])"},
        {R"({"I":3000000000})", "I: cannot convert number 3000000000 to an integer in [-2147483648, 2147483647]"},
        {R"({"I":true})", "I: cannot convert boolean true to a number"},
        {R"({"I":[1]})", "I: cannot convert array to a number"},
        {R"({"U8":256})", "U8: cannot convert number 256 to an integer in [0, 255]"},
        {R"({"U8":-1})", "U8: cannot convert number -1 to an integer in [0, 255]"},
        {R"({"I64":9223372036854775808})",
         "I64: cannot convert number 9223372036854775808 to an integer in [-9223372036854775808, 9223372036854775807]"},
        {R"({"U64":1e30})", "U64: cannot convert number 1e+30 to an integer in [0, 18446744073709551615]"},
        {R"({"F":1e300})", "F: cannot convert number 1e+300 to a float"},
        {R"({"D":"1.5x"})", R"(D: cannot convert string "1.5x" to a number)"},
        {R"({"B":2})", "B: cannot convert number 2 to a boolean"},
        {R"({"B":"yes"})", R"(B: cannot convert string "yes" to a boolean)"},
        {R"({"S":{"a":1}})", "S: cannot convert object to a string"},
        {R"({"S":false})", "S: cannot convert boolean false to a string"},
        {R"({"S":"ok","I":"x\"y"})", R"(I: cannot convert string "x\"y" to a number)"},
    };
    for (const auto& c : scalarCases) {
        // A failed conversion must leave the whole record at its defaults.
        EXPECT_EQ(json::ToJson(ExpectFailure<Scalars>(c.text, c.error)), kDefaultScalars) << c.text;
    }

    // Paths spell keys as the text does, hence the lower-case "wheels[0].ids[1]". The bad Width
    // under Junk is not reported, since unknown keys are never converted, and an error at the root
    // has no path in front.
    const struct {
        const char* text;
        const char* error;
    } planCases[] = {
        {R"({"Wheels":[{},{},{"Width":"abc"}]})", R"(Wheels[2].Width: cannot convert string "abc" to a number)"},
        {R"({"wheels":[{"ids":[1,"two"]}]})", R"(wheels[0].ids[1]: cannot convert string "two" to a number)"},
        {R"({"Junk":[[{"Width":"abc"}]],"Wheels":[{"Width":"abc"}]})",
         R"(Wheels[0].Width: cannot convert string "abc" to a number)"},
        {R"({"Wheels":{}})", "Wheels: cannot convert object to an array"},
        {R"({"Wheels":[[]]})", "Wheels[0]: cannot convert array to an object"},
        {R"({"Options":{"roof":1,"audio":"x"}})", R"(Options.audio: cannot convert string "x" to a number)"},
        {R"({"Options":[]})", "Options: cannot convert array to an object"},
        {R"({"Spare":7})", "Spare: cannot convert number 7 to an object"},
        {R"({"Paint":"gloss"})", R"(Paint: cannot convert string "gloss" to a number)"},
        {R"([])", "cannot convert array to an object"},
    };
    for (const auto& c : planCases) ExpectFailure<Plan>(c.text, c.error);
}

TEST(JsonMapper, AdaptersReadWriteAndReportErrors) {
    // The channels 0, 16 and 1 need padding or a hex letter boundary: they are written as "00",
    // "10" and "01".
    Livery livery{{{255, 0, 16}, {1, 2, 3}}};
    const std::string text = json::ToJson(livery);
    EXPECT_EQ(text, R"({"Stripes":["#ff0010","#010203"]})");
    const Result<Livery> read = json::FromJson<Livery>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(json::ToJson(*read), text);

    ExpectFailure<Livery>(R"({"Stripes":["#ff0010","red"]})", "Stripes[1]: expected #rrggbb");
}

TEST(JsonMapper, MalformedInputFailsWithoutThrowing) {
    // Besides cut-off texts, this covers a missing colon, single quotes, a trailing comma, invalid
    // UTF-8 and extra text after a complete value.
    const char* const inputs[] = {
        "",
        "   ",
        "{",
        R"({"Width":)",
        R"({"Width":8)",
        "[1,2",
        R"({"Width" 8})",
        "nul",
        R"({"Width":8}x)",
        "{'Width':8}",
        "\"\xff\"",
        R"({"Width":8,})",
    };
    for (const char* input : inputs) {
        // Differs from the defaults and from the Width of 8 in the inputs, so a read that changed
        // the record before noticing the error would show.
        Wheel wheel{3.0f, "keep", std::nullopt};
        Result<void> result;
        EXPECT_NO_THROW(result = ReadInto(input, wheel)) << input;
        EXPECT_FALSE(result) << input;
        EXPECT_FALSE(result.Error().message.empty()) << input;
        EXPECT_EQ(json::ToJson(wheel), R"({"Width":3.0,"Code":"keep","Ids":null})") << input;
    }
}

TEST(JsonValue, ObjectsKeepDocumentOrder) {
    const Result<json::Value> parsed = json::Value::Parse(R"({"z":1,"a":"two","m":[3],"B":null})");
    ASSERT_TRUE(parsed);
    const json::Value& root = *parsed;
    // Keys come in the order of the text, neither sorted nor folded in case.
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"z", "a", "m", "B"}));
    ASSERT_EQ(root.Size(), 4u);
    EXPECT_EQ(root[0].AsInt64(), 1);
    EXPECT_EQ(root[1].AsString(), "two");
    EXPECT_TRUE(root[2].IsArray());
    EXPECT_TRUE(root[3].IsNull());
    // An index past the end yields a null value instead of failing.
    EXPECT_TRUE(root[4].IsNull());
    // Find falls back to ignoring case, so "b" reaches "B". A key that is present with null gives
    // a value, while an absent key gives nullopt.
    EXPECT_EQ(root.Find("b")->IsNull(), true);
    EXPECT_EQ(root.Find("q"), std::nullopt);
    EXPECT_EQ(root[2][0].AsDouble(), 3.0);
}

TEST(JsonValue, StrictAccessors) {
    // Unlike the mapper, the accessors convert nothing: "12" is no number, 1 is no boolean, and
    // 3.0 is no integer although it is whole. The sixth element is an integer but too large for
    // AsInt64.
    const Result<json::Value> parsed = json::Value::Parse(R"([12, "12", 3.0, true, 1, 18446744073709551615, null])");
    ASSERT_TRUE(parsed);
    const json::Value& root = *parsed;
    EXPECT_EQ(root[0].AsInt64(), 12);
    EXPECT_EQ(root[1].AsInt64(), std::nullopt);
    EXPECT_EQ(root[2].AsInt64(), std::nullopt);
    EXPECT_EQ(root[2].AsDouble(), 3.0);
    EXPECT_EQ(root[1].AsDouble(), std::nullopt);
    EXPECT_EQ(root[3].AsBool(), true);
    EXPECT_EQ(root[4].AsBool(), std::nullopt);
    EXPECT_EQ(root[0].AsString(), std::nullopt);
    EXPECT_EQ(root[5].AsInt64(), std::nullopt);
    EXPECT_EQ(root[6].AsString(), std::nullopt);
    // Keys and Size may be called on a scalar and answer empty and 0.
    EXPECT_EQ(root[0].Keys(), std::vector<std::string>{});
    EXPECT_EQ(root[0].Size(), 0u);
}

TEST(JsonValue, ChildrenOutliveTheRootHandle) {
    std::optional<json::Value> child;
    {
        // The root goes away at the end of this scope, so the child must keep alive both the data
        // it reads and the path it reports, "car.name".
        const Result<json::Value> root = json::Value::Parse(R"({"car":{"name":"长城"}})");
        ASSERT_TRUE(root);
        child = root->Find("car")->Find("name");
    }
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->AsString(), "长城");
    EXPECT_EQ(child->Error("bad").message, "car.name: bad");
    EXPECT_EQ(child->Error("bad").where, "car.name");
}

}  // namespace
