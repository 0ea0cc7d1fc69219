// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program puts a file of its own on disk (the settings file,
// the log's Save As): whole or not at all. The bytes go to a new file beside
// the target, are flushed to the disk, and the new file is renamed over the
// target, so a full disk, a failed flush or a kill mid-write leaves the old
// file as it was. Every step is checked, the flush included (QSaveFile
// ignores a failed fsync, hence our own writer).
//
// - A link is followed: the file it points to is replaced and the link stays.
// - Only a regular file is ever replaced: a device, FIFO or socket (reached
//   directly or through a link) is refused before anything is written; so is
//   a folder, and a link to nothing.
// - A new file gets mode 0666 less the umask; a replaced file keeps its mode.
// - The new file is named "<target>.tmp<pid>-<n>". One left behind by a
//   process killed mid-write is removed at the next successful save of the
//   same target (saves of one target in one process run one after another),
//   as is one older than a minute whatever process its name gives.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace chronika {

// Where a save stopped. error is the system's error number (errno), 0 for a
// target that is not a regular file.
struct SaveFailure {
    enum class Step {
        Create,  // the new file could not be made: missing or read-only folder,
                 // a folder or a link to nothing in the target's place
        Target,  // the target is a device, FIFO or socket
        Write,   // the bytes or the replaced file's mode could not be written
        Flush,   // fsync or close failed: the bytes may not be on the disk
        Replace, // the rename over the target failed
    };
    Step step;
    int error;

    // The system's text for error ("Permission denied"), or "Not a regular file".
    std::string Reason() const;
};

// Nothing when the target now holds exactly bytes.
std::optional<SaveFailure> SaveAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace chronika
