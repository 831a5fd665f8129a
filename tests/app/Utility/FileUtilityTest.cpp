#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "support/EngineFixture.h"
#include "Utility/CryptoProvider.h"
#include "Utility/GuidUtility.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Slashed(const fs::path& folder) { return folder.generic_string() + "/"; }

class FileUtilityTest : public testing_support::EngineFixture {};

TEST_F(FileUtilityTest, FoldersFollowTheAppFoldersAndExist) {
    EXPECT_EQ(PathHelper::PersistentDataFilePath(), Slashed(dataDir_));
    EXPECT_EQ(PathHelper::PersistentDataProtocolsPath(), "file://" + Slashed(dataDir_));
    EXPECT_EQ(PathHelper::TemporaryCacheFilePath(), Slashed(cacheDir_ / "temporary"));
    EXPECT_EQ(PathHelper::TemporaryCacheProtocolsPath(), "file://" + Slashed(cacheDir_ / "temporary"));
    EXPECT_EQ(PathHelper::ScreenshotsPath(), Slashed(dataDir_ / "screenshots"));
    for (const auto& folder :
         {PathHelper::PersistentDataFilePath(), PathHelper::TemporaryCacheFilePath(), PathHelper::ScreenshotsPath()})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;

    // Fixed for the run: other folders take effect only after a reset.
    Application::SetFolders(root_ / "other-data", root_ / "other-cache", Application::ResourcesPath());
    EXPECT_EQ(PathHelper::PersistentDataFilePath(), Slashed(dataDir_));
    Engine::Reset();
    Application::SetFolders(root_ / "other-data/", root_ / "other-cache", Application::ResourcesPath());
    EXPECT_EQ(PathHelper::PersistentDataFilePath(), Slashed(root_ / "other-data"));
    EXPECT_EQ(PathHelper::TemporaryCacheFilePath(), Slashed(root_ / "other-cache" / "temporary"));
}

TEST_F(FileUtilityTest, FileNamesOfUrls) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example.com/a/b/img.jpg?w=100&h=200", "img.jpg"},
        {"img.jpg", "img.jpg"},
        {"https://cdn.example.com/a/", ""},
        {"https://cdn.example.com/page?next=/x/y.png", "page"},  // a query never reaches the name
        {"https://cdn.example.com/a/..", ""},
        {"https://cdn.example.com/.", ""},
    };
    for (auto [url, name] : cases) EXPECT_EQ(IOHandle::GetFileName(url), name) << url;

    const std::pair<const char*, const char*> extensions[] = {
        {"https://cdn.example.com/a.png?v=2", ".png"},
        {"a/archive.tar.gz", ".gz"},
        {"a/README", ""},
        {"a/name.", ""},
        {"a.b/c", ""},
    };
    for (auto [url, extension] : extensions) EXPECT_EQ(IOHandle::GetExtension(url), extension) << url;
}

TEST_F(FileUtilityTest, ReadGivesNullOnAnyFailure) {
    const std::string file = (dataDir_ / "file.bin").string();
    EXPECT_FALSE(IOHandle::Read(file)) << "missing";
    EXPECT_FALSE(IOHandle::Read(dataDir_.string())) << "a folder";
    const std::string pipe = (dataDir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(IOHandle::Read(pipe)) << "a pipe, refused without waiting for a writer";
    IOHandle::Save(Bytes(std::string("a\0b", 3)), file);
    EXPECT_EQ(IOHandle::Read(file), Bytes(std::string("a\0b", 3)));
    fs::permissions(file, fs::perms::none);
    if (!std::ifstream(file)) {  // root reads anyway
        EXPECT_FALSE(IOHandle::Read(file)) << "no access";
    }
}

TEST_F(FileUtilityTest, SaveReplacesTheFileWholeAndReportsFailures) {
    std::vector<std::string> errors;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });
    const std::string file = (dataDir_ / "file.bin").string();
    IOHandle::Save(Bytes("a long first content"), file);
    IOHandle::Save(Bytes("short"), file);
    EXPECT_EQ(IOHandle::Read(file), Bytes("short"));
    EXPECT_EQ(IOHandle::GetFiles(dataDir_.string(), "*"), std::vector<std::string>{file}) << "no temporary file stays";
    EXPECT_TRUE(errors.empty());

    const std::string unreachable = (dataDir_ / "missing-folder" / "file.bin").string();
    EXPECT_NO_THROW(IOHandle::Save(Bytes("x"), unreachable));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(IOHandle::Exists(unreachable));
}

// What each flush of a save reached, by the path its descriptor names.
std::vector<std::string> flushed;
int RecordingSync(int fd) {
    flushed.push_back(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string());
    return ::fsync(fd);
}

TEST_F(FileUtilityTest, SaveFlushesTheBytesThenTheFolderHoldingTheRename) {
    const std::string file = (dataDir_ / "file.bin").string();
    flushed.clear();
    IOHandle::SyncCall = &RecordingSync;
    IOHandle::Save(Bytes("content"), file);
    IOHandle::SyncCall = &::fsync;
    const fs::path folder = fs::canonical(dataDir_);
    EXPECT_EQ(flushed, (std::vector<std::string>{(folder / "file.bin.tmp").string(), folder.string()}));
}

TEST_F(FileUtilityTest, FilesAndFolders) {
    const std::string folder = (dataDir_ / "a" / "b").string();
    IOHandle::CreateDirectory(folder);
    EXPECT_TRUE(IOHandle::DirectoryExists(folder));
    EXPECT_FALSE(IOHandle::Exists(folder)) << "a folder is not a file";
    for (const char* name : {"one.png", "two.png", "three.jpg", ".hidden.png"})
        IOHandle::Save(Bytes(name), folder + "/" + name);
    IOHandle::CreateDirectory(folder + "/sub.png");
    IOHandle::Save(Bytes("deep"), folder + "/sub.png/deep.png");
    EXPECT_EQ(IOHandle::GetFiles(folder, "*.png"),
              (std::vector<std::string>{folder + "/.hidden.png", folder + "/one.png", folder + "/two.png"}));
    EXPECT_EQ(IOHandle::GetFiles(folder, "t??.png"), std::vector<std::string>{folder + "/two.png"});
    EXPECT_TRUE(IOHandle::GetFiles(folder + "/none", "*").empty());

    IOHandle::Copy(folder + "/one.png", folder + "/two.png");
    EXPECT_EQ(IOHandle::Read(folder + "/two.png"), Bytes("one.png"));
    IOHandle::Delete(folder + "/two.png");
    EXPECT_FALSE(IOHandle::Exists(folder + "/two.png"));
    EXPECT_NO_THROW(IOHandle::Delete(folder + "/two.png"));
    EXPECT_THROW(IOHandle::Copy(folder + "/two.png", folder + "/copy.png"), fs::filesystem_error);
}

TEST_F(FileUtilityTest, Md5Texts) {
    EXPECT_EQ(Md5Hash::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hash::GetMd5Hash16X("abc"), "3CD24FB0D6963F7D");
    EXPECT_EQ(Md5Hash::Md5Sum("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Md5Hash::GetMd5Hash("后轮"), "4604aa58c269df245dba44a6acb0b0a6") << "UTF-8 bytes";
    EXPECT_EQ(Md5Hash::Md5Sum("a后轮b"), "5C04ABB6B0CAB26B9DF5BAA55E1A21D7") << "one ? per character";
    EXPECT_TRUE(Md5Hash::VerifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(Md5Hash::VerifyMd5Hash("abd", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(Md5Hash::VerifyMd5Hash("abc", "900150983cd24fb0d6963f7d28e17f7"));
}

TEST_F(FileUtilityTest, HexBytes) {
    EXPECT_EQ(Md5Hash::ToHexByte("0a 0B  ff"), (std::vector<uint8_t>{10, 11, 255}));
    EXPECT_EQ(Md5Hash::ToHexByte(""), std::vector<uint8_t>{});
    EXPECT_FALSE(Md5Hash::ToHexByte("0a0")) << "odd";
    EXPECT_FALSE(Md5Hash::ToHexByte("0g")) << "not hex";
}

TEST_F(FileUtilityTest, Ids) {
    const std::regex shortId("[0-9a-y]{8}");
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = GuidUtility::Guid();
        ASSERT_TRUE(std::regex_match(id, shortId)) << id;
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 1990u);
    EXPECT_EQ(GuidUtility::GenerateUniqueText(3).size(), 3u);

    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string a = GuidUtility::NewGuid(), b = GuidUtility::NewGuid();
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, b);
}

TEST_F(FileUtilityTest, CryptoProviderCipherAndSignature) {
    EXPECT_EQ(CryptoProvider::NetEncrypt("abc", "k"), "LzVBR6e2rJ8=");
    EXPECT_EQ(CryptoProvider::NetDecrypt(CryptoProvider::NetEncrypt("前轮 rim 19\"", "钥匙"), "钥匙"), "前轮 rim 19\"");
    EXPECT_EQ(CryptoProvider::NetEncrypt("", "k"), "");
    EXPECT_EQ(CryptoProvider::NetDecrypt("", "k"), "");
    EXPECT_FALSE(CryptoProvider::NetDecrypt("LzVBR6e2rJ8=", "j"));
    EXPECT_FALSE(CryptoProvider::NetDecrypt("not base64!", "k"));

    EXPECT_TRUE(CryptoProvider::VerifySign("9FDAD778999E83A62AF539FA2420594F", "dev1", "123", "20240101120000", "tok"));
    EXPECT_TRUE(CryptoProvider::VerifySign("B3A80574E0AD800B51243BD8C6CD183C", "dev1", "123", "20240101120000", ""));
    EXPECT_FALSE(CryptoProvider::VerifySign("9fdad778999e83a62af539fa2420594f", "dev1", "123", "20240101120000", "tok"))
        << "case counts";
    EXPECT_FALSE(
        CryptoProvider::VerifySign("9FDAD778999E83A62AF539FA2420594F", "dev1", "123", "20240101120000", "other"));
}

}  // namespace
