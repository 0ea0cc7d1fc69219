// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file on disk: reading it and writing a change into it. The
// text itself is ProfileFile's (bytes in, bytes out); this class owns what
// can go wrong with the file.
//
// Reading is silent, as the windows then simply start as designed. Writing
// never loses what the user keeps in the file: it reads the file afresh,
// changes only the keys it writes and saves the whole through SaveAtomically.
// A file that exists but could not be read whole (permissions, an I/O error,
// not a regular file, larger than MaxBytes) is never written over, since its
// keys would be lost; that write fails like any other.
#include <cstddef>
#include <filesystem>
#include <functional>

#include "settings/profile_file.h"

namespace chronika {

class SettingsFile {
public:
    // Far beyond any file this program writes (about 1 KB); a larger one is
    // not read, so a runaway file cannot stall or exhaust the program.
    static constexpr std::size_t MaxBytes = std::size_t{1} << 20;

    explicit SettingsFile(std::filesystem::path path);

    // The file as it is now; a missing file, or one that cannot be read
    // whole, reads as empty.
    ProfileFile Read() const;

    // Reads the file, lets change alter the text and saves it. Throws
    // Failure("Unable to write to <file name>"), with ": the file is larger
    // than 1 MiB" added when that is why.
    void Update(const std::function<void(ProfileFile&)>& change) const;

private:
    enum class State { Missing, Read, Unreadable, TooLarge };
    struct Content {
        State state;
        ProfileFile file;
    };
    Content Load() const;

    std::filesystem::path path_;
};

} // namespace chronika
