// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "calendar/failure.h"
#include "settings/atomic_save.h"

namespace chronika {

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

SettingsFile::Content SettingsFile::Load() const
{
    // Looked at before it is opened: opening a FIFO would wait for a writer,
    // and opening a device may act on it.
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {State::Unreadable, {}};
    if (static_cast<std::size_t>(info.st_size) > MaxBytes)
        return {State::TooLarge, {}};

    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT ? State::Missing : State::Unreadable, {}};
    // The file may have been swapped or grown since stat: the cap holds on
    // what is read, one byte past it telling that there is more.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t done = 0;
    State state = State::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        state = State::Unreadable;
    while (state == State::Read && done <= MaxBytes) {
        if (done == bytes.size())
            bytes.resize(MaxBytes + 1);
        const auto count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            state = State::Unreadable;
        else if (count == 0)
            break;
        else
            done += static_cast<std::size_t>(count);
    }
    ::close(fd);
    if (state == State::Read && done > MaxBytes)
        state = State::TooLarge;
    if (state != State::Read)
        return {state, {}};
    bytes.resize(done);
    return {State::Read, ProfileFile::FromBytes(bytes)};
}

ProfileFile SettingsFile::Read() const
{
    return Load().file;
}

void SettingsFile::Update(const std::function<void(ProfileFile&)>& change) const
{
    const std::string failure = "Unable to write to " + path_.filename().string();
    auto content = Load();
    if (content.state == State::TooLarge)
        throw Failure(failure + ": the file is larger than 1 MiB");
    if (content.state == State::Unreadable)
        throw Failure(failure);
    change(content.file);
    if (SaveAtomically(path_, content.file.Bytes()))
        throw Failure(failure);
}

} // namespace chronika
