#include "Utility/IOHandle.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/Debug.h"
#include "Helper/FeedbackHelper.h"

using namespace engine;

int (*IOHandle::SyncCall)(int fd) = &::fsync;

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// Writes the bytes to a temporary file beside the target, makes them durable and renames the
// temporary file over the target. Nothing is left behind on failure.
void WriteWhole(std::span<const uint8_t> bytes, const std::string& path) {
    const auto sync = IOHandle::SyncCall;
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) ThrowErrno("cannot create " + temporary);
    auto fail = [&](const std::string& what) {
        int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        ThrowErrno(what);
    };
    for (size_t written = 0; written < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot write " + temporary);
        written += static_cast<size_t>(n);
    }
    if (sync(fd) != 0) fail("cannot flush " + temporary);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail("cannot close " + temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail("cannot replace " + path);
    // The rename lives in the folder's entries: flush them too, or a power cut can bring the old file back.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) ThrowErrno("cannot open the folder of " + path);
    const bool synced = sync(folderFd) == 0;
    const int error = errno;
    ::close(folderFd);
    errno = error;
    if (!synced) ThrowErrno("cannot flush the folder of " + path);
}

// Logged here and reported with the operation in place of a stack trace.
void ReportFailure(const std::string& operation, const std::string& message) {
    Debug::LogError("IOHandle: " + message);
    FeedbackHelper::ReportLog(message, operation);
}

}  // namespace

bool IOHandle::Exists(const std::string& filePath) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(filePath, ignored);
}

void IOHandle::Delete(const std::string& filePath) {
    std::error_code ignored;
    std::filesystem::remove(filePath, ignored);
}

void IOHandle::Copy(const std::string& sourceFileName, const std::string& destFileName) {
    std::filesystem::copy_file(sourceFileName, destFileName, std::filesystem::copy_options::overwrite_existing);
}

std::optional<std::vector<uint8_t>> IOHandle::Read(const std::string& path) {
    // One open, one size query and the reads: small files are read often, and every call counts.
    // Without blocking, so that a pipe in the file's place is refused at once like any non-file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    struct stat info {};
    try {
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            bytes.emplace(static_cast<size_t>(info.st_size));
            for (size_t done = 0; bytes && done < bytes->size();) {
                const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0)
                    bytes.reset();  // an error, or the file got shorter meanwhile
                else
                    done += static_cast<size_t>(n);
            }
        }
    } catch (const std::bad_alloc&) {
        bytes.reset();
    }
    ::close(fd);
    return bytes;
}

void IOHandle::Save(std::span<const uint8_t> obj, const std::string& path) {
    try {
        WriteWhole(obj, path);
    } catch (const std::exception& e) {
        ReportFailure("IOHandle::Save", e.what());
    }
}

bool IOHandle::DirectoryExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

void IOHandle::CreateDirectory(const std::string& path) { std::filesystem::create_directories(path); }

std::string IOHandle::GetFileName(std::string_view url) {
    url = url.substr(0, url.find('?'));
    const size_t slash = url.rfind('/');
    std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    return name == "." || name == ".." ? std::string() : std::string(name);
}

std::string IOHandle::GetExtension(std::string_view url) {
    const std::string name = GetFileName(url);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot + 1 == name.size() ? std::string() : name.substr(dot);
}

std::vector<std::string> IOHandle::GetFiles(const std::string& path, const std::string& searchPattern) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (::fnmatch(searchPattern.c_str(), entry.path().filename().c_str(), 0) == 0)
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}
