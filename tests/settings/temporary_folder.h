// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder per test for the tests of files on disk, with helpers to put
// and read whole files and to make the odd targets (device node, FIFO,
// socket) that a save must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace chronika::testing {

namespace fs = std::filesystem;

class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Others may enter: the read-only cases run as an unprivileged user.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec
                                    | fs::perms::group_read | fs::perms::others_read);
        path = folder / "OrvikChronika.INI";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }
    static std::string Contents(const fs::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    static void Put(const fs::path& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t EntriesInFolder() const { return Entries().size(); }

    // A character device like /dev/null (1, 3) or /dev/full (1, 7); false
    // when this user may not make device nodes.
    static bool MakeCharacterDevice(const fs::path& at, unsigned minor)
    {
        return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }
    static bool MakeFifo(const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }
    // A bound socket, as a desktop service leaves one.
    static bool MakeSocket(const fs::path& at)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (at.native().size() >= sizeof address.sun_path)
            return false;
        at.native().copy(address.sun_path, at.native().size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    static bool IsCharacterDevice(const fs::path& at)
    {
        return fs::is_character_file(fs::symlink_status(at));
    }

    fs::path folder;
    fs::path path;
};

} // namespace chronika::testing
