// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/atomic_save.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace chronika {

namespace fs = std::filesystem;

namespace {

using Step = SaveFailure::Step;

fs::path FolderOf(const fs::path& file)
{
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// "OrvikChronika.INI.tmp1234-7" with prefix "OrvikChronika.INI.tmp" -> 1234.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size())
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    if (error != std::errc() || end != name.data() + dash || pid <= 0)
        return std::nullopt;
    for (const char c : name.substr(dash + 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return pid;
}

// A temporary file older than this is no save in progress, whoever made it:
// a save writes a few hundred bytes and renames them at once.
constexpr auto AbandonedAfter = std::chrono::minutes(1);

// Removes the target's temporary files that no save of another process is
// still writing: those of a writer that has ended, and those left for longer
// than AbandonedAfter (process ids are used again: a file left by a kill
// long ago may name a process alive now, as "tmp1-0" names init). This
// process has none left.
void RemoveStaleTemporaries(const fs::path& target)
{
    const std::string prefix = target.filename().string() + ".tmp";
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (auto entry = fs::directory_iterator(FolderOf(target), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const auto writer = WriterOf(entry->path().filename().string(), prefix);
        std::error_code entryError;
        if (!writer || !entry->is_regular_file(entryError))
            continue;
        const auto written = entry->last_write_time(entryError);
        const bool abandoned = !entryError && now - written > AbandonedAfter;
        const bool alive = *writer != ::getpid() && (::kill(*writer, 0) == 0 || errno == EPERM);
        if (!alive || abandoned)
            ::unlink(entry->path().c_str());
    }
}

// Writes all of bytes; a write that takes nothing counts as a full disk.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

} // namespace

std::string SaveFailure::Reason() const
{
    return error == 0 ? std::string("Not a regular file") : std::generic_category().message(error);
}

std::optional<SaveFailure> SaveAtomically(const fs::path& path, std::string_view bytes)
{
    // A file kept as a link (say, into a folder of dotfiles) stays a link: the
    // new text replaces the file it points to.
    fs::path target = path;
    struct stat old {};
    bool replacing = false;
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            std::error_code error;
            target = fs::canonical(path, error);
            if (error)
                return SaveFailure{Step::Create, error.value()};
            if (::stat(target.c_str(), &old) != 0)
                return SaveFailure{Step::Create, errno};
        }
        if (S_ISDIR(old.st_mode))
            return SaveFailure{Step::Create, EISDIR};
        if (!S_ISREG(old.st_mode))
            return SaveFailure{Step::Target, 0};
        replacing = true;
    } else if (errno != ENOENT) {
        return SaveFailure{Step::Create, errno};
    }

    // Mode 0666 lets the user's umask decide a new file's permissions.
    static std::atomic<unsigned> counter{0};
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::getpid()) + '-' + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return SaveFailure{Step::Create, errno};
    }
    if (fd < 0)
        return SaveFailure{Step::Create, EEXIST};

    std::optional<SaveFailure> failure;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        failure = SaveFailure{Step::Write, errno};
    if (!failure) {
        if (const int error = WriteAll(fd, bytes))
            failure = SaveFailure{Step::Write, error};
    }
    if (!failure && ::fsync(fd) != 0)
        failure = SaveFailure{Step::Flush, errno};
    // close reports what a network file system could not write back.
    if (::close(fd) != 0 && !failure)
        failure = SaveFailure{Step::Flush, errno};
    if (!failure && ::rename(temporary.c_str(), target.c_str()) != 0)
        failure = SaveFailure{Step::Replace, errno};
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }

    // The rename itself reaches the disk with the folder. A file system that
    // cannot sync a folder says EINVAL; the rename is as safe as it can be there.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        const int synced = ::fsync(folder) == 0 ? 0 : errno;
        ::close(folder);
        if (synced != 0 && synced != EINVAL)
            return SaveFailure{Step::Flush, synced};
    }
    RemoveStaleTemporaries(target);
    return std::nullopt;
}

} // namespace chronika
