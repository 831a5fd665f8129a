/*
 * Saves records through StorageHelper, reads them back and inspects the files it leaves on disk. A
 * record travels from its Map function to JSON, then through XXTEA and Base64 into a file named by
 * the MD5 of the record's name; reading goes the other way. The tests damage or replace those
 * files directly to cover unreadable, empty and missing records, and run saves in a limited child
 * process to cover interrupted and failed writes. The fixture sets the shared key before anything
 * is stored and gathers raised errors in toasts_, which is how a test tells a silent outcome from
 * a reported one.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Xxtea.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::InChildWithFileLimit;

namespace {

// Smallest record used here. The order of the calls in Map is the order of the keys in the JSON,
// so swapping them would break the fixed bytes and JSON text expected below.
struct Part {
    std::string Name;
    int Count = 0;
    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Count", Count);
    }
    bool operator==(const Part&) const = default;
};

// Mixes text, a float, a flag, an optional and a nested list, so one round trip covers these kinds
// of field together.
struct Plan {
    std::string Title;
    float Height = 0;
    bool Shared = false;
    std::optional<std::string> Note;
    std::vector<Part> Parts;
    template <class M>
    void Map(M& m) {
        m("Title", Title);
        m("Height", Height);
        m("Shared", Shared);
        m("Note", Note);
        m("Parts", Parts);
    }
    bool operator==(const Plan&) const = default;
};

// Exists for its bulk: a long list of strings makes a file big enough to run into a file size
// limit.
struct Lines {
    std::vector<std::string> Text;
    template <class M>
    void Map(M& m) {
        m("Text", Text);
    }
    bool operator==(const Lines&) const = default;
};

// The stored texts written out as literals below were made with this key, so changing it means
// producing them again.
constexpr const char* kKey = "QuillaneTestKey";
constexpr const char* kUnreadable = "对象转换出错，执行清理操作！";

class StorageHelperTest : public testing_support::EngineFixture {
protected:
    // The base fixture is set up first, and the key is in place before a test body can save or
    // read.
    void SetUp() override {
        EngineFixture::SetUp();
        StorageHelper::Key = kKey;
        EventHelper::OnErrorEvent.Subscribe(
            [this](int code, const std::string& error) { toasts_.emplace_back(code, error); });
    }
    // Repeats the store's naming rule so that a test can reach a record's file without going
    // through StorageHelper.
    static std::string FileOf(std::string_view name) {
        return PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(name);
    }
    static std::string Contents(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }
    // Gives 2000 strings of 100 characters, which is 200,000 characters before JSON and Base64 add
    // to them. The fill letter tells one version of the record from another.
    static Lines LargeRecord(char fill) { return Lines{std::vector<std::string>(2000, std::string(100, fill))}; }

    std::vector<std::pair<int, std::string>> toasts_;
};

TEST_F(StorageHelperTest, RecordsReadBackEqual) {
    // The quotes inside the second part's name need escaping in JSON, and the unset Note must come
    // back unset, not as an empty string.
    const Plan plan{"我的方案", 2.5f, true, std::nullopt, {{"前轮", 2}, {"rim \"R19\"", 4}}};
    StorageHelper::Save(plan, "planconfig1234");
    EXPECT_EQ(StorageHelper::Read<Plan>("planconfig1234", true), plan);

    const std::string text = Contents(FileOf("planconfig1234"));
    EXPECT_FALSE(text.empty());
    // The file holds a single line of Base64, so no other character and no line break may appear
    // in it.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);

    // This name is the other one without its last digit, so treating names as prefixes would mix
    // the two records up.
    StorageHelper::Save(Part{"other", 1}, "planconfig123");
    EXPECT_NE(FileOf("planconfig123"), FileOf("planconfig1234"));
    EXPECT_EQ(StorageHelper::Read<Plan>("planconfig1234", true), plan) << "another name, another file";
    EXPECT_TRUE(toasts_.empty());
}

TEST_F(StorageHelperTest, StoredBytesAreTheFixedFormat) {
    // Expected text from an independent implementation of XXTEA over the JSON
    // {"Name":"后轮","Count":3} with the length word and the zero-padded key "QuillaneTestKey".
    StorageHelper::Save(Part{"后轮", 3}, "planconfig-1");
    // The hash is written out instead of calling FileOf, so a change to the naming rule fails here
    // even if the helper changes with it.
    const std::string file =
        PathHelper::PersistentDataFilePath() + "8285071dbc651922f656e1820c2bf06c";  // MD5 of "planconfig-1"
    EXPECT_EQ(Contents(file), "CZgZlNV3kredubwY77OsOv9HLl0T/GU9G5QKsS5x3Ns=");

    const std::string json = "{\"Name\":\"后轮\",\"Count\":3}";
    EXPECT_EQ(StorageHelper::GetBytes(Part{"后轮", 3}), std::vector<uint8_t>(json.begin(), json.end()));
}

// The cases fail at different stages: Base64 decoding, decryption, the length check and JSON
// parsing. The first is the fixed text from the test above with its first letter changed. Whatever
// the stage, the caller sees the same result: no value, one toast with code -1, and the file gone.
TEST_F(StorageHelperTest, UnreadableObjectsGiveOneToastAndAreDeleted) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"altered text", "DZgZlNV3kredubwY77OsOv9HLl0T/GU9G5QKsS5x3Ns="},
        {"another key", Xxtea::EncryptToBase64("{\"Name\":\"后轮\",\"Count\":3}", "AnotherStoreKey")},
        {"not Base64", "{\"Name\":\"后轮\",\"Count\":3}"},
        {"length word beyond the data", "Fa+D8w1ptEyZPRjQDC7lXw=="},
        {"JSON of another shape", "e8HUN2200Jyz0OIJ"},  // [1,2]
        {"not JSON", Xxtea::EncryptToBase64("Name=后轮", kKey)},
    };
    for (const auto& c : cases) {
        toasts_.clear();
        Write(FileOf("user"), c.text);
        EXPECT_EQ(StorageHelper::Read<Part>("user", true), std::nullopt) << c.what;
        EXPECT_EQ(toasts_, (std::vector<std::pair<int, std::string>>{{-1, kUnreadable}})) << c.what;
        EXPECT_FALSE(std::filesystem::exists(FileOf("user"))) << c.what;
        // With false as the second argument an absent record reads as a default Part instead of
        // nullopt. The file is already deleted, so the toast count stays at one.
        EXPECT_EQ(StorageHelper::Read<Part>("user", false), Part{}) << c.what;
        EXPECT_EQ(toasts_.size(), 1u) << c.what << ": no toast once it is gone";
    }
}

// With Unreadable::SetAside the damaged file is renamed instead of deleted, and the event is
// logged instead of raised as a toast.
TEST_F(StorageHelperTest, UnreadableWorkIsSetAsideBesideTheStoreAndKept) {
    const std::string texts[] = {
        "DZgZlNV3kredubwY77OsOv9HLl0T/GU9G5QKsS5x3Ns=",
        Xxtea::EncryptToBase64("{\"Name\":\"后轮\",\"Count\":3}", "AnotherStoreKey"),
        Xxtea::EncryptToBase64("[1,2]", kKey),
    };
    std::vector<std::string> logged;
    Debug::OnLogMessage().Subscribe([&logged](const std::string& message, LogType) { logged.push_back(message); });
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        Write(FileOf("planconfig7"), texts[i]);
        EXPECT_EQ(StorageHelper::Read<Part>("planconfig7", true, StorageHelper::Unreadable::SetAside), std::nullopt)
            << i;
        // The number goes up with each file set aside under the same name: the three rounds leave
        // .unreadable.1, .2 and .3, so a later failure does not overwrite an earlier copy.
        const std::string kept = FileOf("planconfig7") + ".unreadable." + std::to_string(i + 1);
        EXPECT_EQ(Contents(kept), texts[i]) << i;
        EXPECT_FALSE(std::filesystem::exists(FileOf("planconfig7"))) << i;
        EXPECT_EQ(StorageHelper::Read<Part>("planconfig7", false, StorageHelper::Unreadable::SetAside), Part{}) << i;
    }
    EXPECT_TRUE(toasts_.empty()) << "nothing was cleaned up";
    ASSERT_EQ(logged.size(), std::size(texts));
    EXPECT_EQ(logged[0],
              "StorageHelper: planconfig7 cannot be read; kept as " + FileOf("planconfig7") + ".unreadable.1");
}

// Text that is not UTF-8 is stored in its repaired form and reads back.
TEST_F(StorageHelperTest, ARecordWithBrokenTextReadsBack) {
    // E6 opens a three-byte UTF-8 sequence but only 96 follows, and FF is not valid anywhere in
    // UTF-8. Each broken spot becomes one U+FFFD, the bytes EF BF BD, so the record reads back
    // repaired and not equal to what was saved.
    const Plan plan{"方案\xE6\x96", 1.5f, false, "a\xFFz", {}};
    StorageHelper::Save(plan, "planconfig8");
    const auto read = StorageHelper::Read<Plan>("planconfig8", true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, "方案\xEF\xBF\xBD");
    EXPECT_EQ(read->Note, "a\xEF\xBF\xBDz");
    EXPECT_TRUE(toasts_.empty());
}

TEST_F(StorageHelperTest, MissingAndEmptyObjectsReadAsAbsentSilently) {
    EXPECT_EQ(StorageHelper::Read<std::vector<Part>>("adschemes", true), std::nullopt);
    EXPECT_EQ(StorageHelper::Read<std::vector<Part>>("adschemes", false), std::vector<Part>{})
        << "an empty list, never none";
    EXPECT_EQ(StorageHelper::Read<Part>("user", false), Part{});

    // A file of zero length counts as absent, not as unreadable, so it is neither deleted nor
    // reported.
    Write(FileOf("cars"), "");
    EXPECT_EQ(StorageHelper::Read<std::vector<Part>>("cars", true), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(FileOf("cars"))) << "an empty file is kept";
    EXPECT_TRUE(toasts_.empty());

    StorageHelper::Save(std::vector<Part>{{"a", 1}}, "cars");
    StorageHelper::Delete("cars");
    StorageHelper::Delete("cars");  // missing: no error
    EXPECT_EQ(StorageHelper::Read<std::vector<Part>>("cars", true), std::nullopt);
}

TEST_F(StorageHelperTest, StoredBytesAndClones) {
    // Unlike Read, ReadAllBytes raises a toast when the record is missing.
    EXPECT_FALSE(StorageHelper::ReadAllBytes("user"));
    EXPECT_EQ(toasts_, (std::vector<std::pair<int, std::string>>{{-1, "数据读取失败！"}}));
    StorageHelper::Save(Part{"后轮", 3}, "user");
    const auto stored = StorageHelper::ReadEncryptBytes("user");
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::string(stored->begin(), stored->end()), Contents(FileOf("user")));

    Plan plan{"a", 1, false, "note", {{"b", 2}}};
    Plan copy = StorageHelper::DeepClone(plan);
    EXPECT_EQ(copy, plan);
    // Changing an element of the nested list shows that the clone shares no parts with its source.
    copy.Parts[0].Count = 9;
    EXPECT_EQ(plan.Parts[0].Count, 2);
}

TEST_F(StorageHelperTest, KilledInTheMiddleOfASaveKeepsThePreviousRecord) {
    const Lines previous = LargeRecord('a');
    StorageHelper::Save(previous, "plansnapshot");
    const size_t storedSize = Contents(FileOf("plansnapshot")).size();

    // The file-size limit kills the child once it has written part of the new record.
    const int status = InChildWithFileLimit(storedSize / 2, false, [] {
        StorageHelper::Save(LargeRecord('b'), "plansnapshot");
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child was to die in the write";

    EXPECT_EQ(StorageHelper::Read<Lines>("plansnapshot", true), previous);
    EXPECT_TRUE(toasts_.empty());
    // Remains of the interrupted save must not block a later one.
    StorageHelper::Save(LargeRecord('c'), "plansnapshot");
    EXPECT_EQ(StorageHelper::Read<Lines>("plansnapshot", true), LargeRecord('c'));
}

TEST_F(StorageHelperTest, AFailedWriteIsReportedWithoutTheKeyAndKeepsThePreviousRecord) {
    StorageHelper::Save(Part{"kept", 1}, "localconfig");
    const size_t storedSize = Contents(FileOf("localconfig")).size();

    // A full disk: writes beyond the limit fail.
    const int status = InChildWithFileLimit(storedSize * 4, true, [] {
        // The child has its own copy of memory, so its findings can reach the parent only through
        // the exit code.
        std::vector<std::string> logged;
        Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType) { logged.push_back(message); });
        StorageHelper::Save(LargeRecord('b'), "localconfig");
        if (logged.size() != 1) return 10;
        // Looks for the key and for a run of the record's own text, since neither may end up in
        // the log.
        if (logged[0].find(kKey) != std::string::npos || logged[0].find("bbbb") != std::string::npos) return 11;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the save must return";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not reported once; 11: the report shows the key or the record";

    EXPECT_EQ(StorageHelper::Read<Part>("localconfig", true), (Part{"kept", 1}));
    EXPECT_FALSE(std::filesystem::exists(FileOf("localconfig") + ".tmp")) << "nothing left behind";
    EXPECT_TRUE(toasts_.empty());
}

}  // namespace
