// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on disk: silent reading, and writes that never lose what
// the user keeps in it, nor write over a file that could not be read.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "calendar/failure.h"
#include "temporary_folder.h"

namespace chronika {
namespace {

namespace fs = testing::fs;

// Adds one standard write to the temporary folder: Visible=1 in [TViewLogFm]. Tests compare the
// message it fails with and then look at what is left on disk.
class SettingsFileOnDisk : public testing::TemporaryFolder {
protected:
    // The message Update fails with, or "" when it did not fail.
    std::string UpdateFailure(const fs::path& file)
    {
        // Only Failure is turned into text; an exception of another type goes on to GoogleTest and
        // fails the test.
        try {
            SettingsFile(file).Update(
                [](ProfileFile& text) { text.WriteString("TViewLogFm", "Visible", "1"); });
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "";
    }
};

TEST_F(SettingsFileOnDisk, a_missing_file_reads_as_empty)
{
    EXPECT_EQ(SettingsFile(path).Read().Bytes(), "");
}

TEST_F(SettingsFileOnDisk, a_write_changes_only_its_keys_and_keeps_the_users_own)
{
    // The file holds a comment, a section of the user's own and an extra key beside the one
    // written, so each could show a loss.
    Put(path, "; my notes\n[Mine]\nColour=green\n[TViewLogFm]\nVisible=0\nExtra=kept\n");
    EXPECT_EQ(UpdateFailure(path), "");
    EXPECT_EQ(Contents(path), "; my notes\n[Mine]\nColour=green\n[TViewLogFm]\nVisible=1\nExtra=kept\n");
    EXPECT_EQ(SettingsFile(path).Read().ReadString("Mine", "Colour"), "green");
}

TEST_F(SettingsFileOnDisk, a_missing_folder_fails_with_the_file_name_only)
{
    // The message names the file without its folders, though the full path was passed in.
    EXPECT_EQ(UpdateFailure(folder / "gone" / "OrvikChronika.INI"), "Unable to write to OrvikChronika.INI");
}

TEST_F(SettingsFileOnDisk, a_folder_in_place_of_the_file_reads_as_empty_and_is_not_replaced)
{
    fs::create_directory(path);
    // Reading gives no error for a folder, so only the write tells the user that something is
    // wrong.
    EXPECT_EQ(SettingsFile(path).Read().Bytes(), "");
    EXPECT_EQ(UpdateFailure(path), "Unable to write to OrvikChronika.INI");
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SettingsFileOnDisk, a_link_to_a_missing_file_reads_as_empty_and_fails_to_write)
{
    fs::create_symlink(folder / "gone.INI", path);
    EXPECT_EQ(SettingsFile(path).Read().Bytes(), "");
    EXPECT_EQ(UpdateFailure(path), "Unable to write to OrvikChronika.INI");
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(SettingsFileOnDisk, a_link_to_a_device_node_is_neither_read_nor_replaced)
{
    const fs::path device = folder / "null";
    // Minor number 3 makes a node like /dev/null, which would take a write without complaint and
    // lose it.
    if (!MakeCharacterDevice(device, 3))
        GTEST_SKIP() << "this user cannot make device nodes";
    fs::create_symlink(device, path);
    EXPECT_EQ(SettingsFile(path).Read().Bytes(), "");
    EXPECT_EQ(UpdateFailure(path), "Unable to write to OrvikChronika.INI");
    EXPECT_TRUE(IsCharacterDevice(device));
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(SettingsFileOnDisk, a_fifo_reads_as_empty_at_once_and_is_not_replaced)
{
    if (!MakeFifo(path))
        GTEST_SKIP() << "this user cannot make a FIFO here";
    // Opening a FIFO for reading would wait for a writer for ever.
    EXPECT_EQ(SettingsFile(path).Read().Bytes(), "");
    // The write must refuse the FIFO too, and the same test shows that neither call blocks.
    EXPECT_EQ(UpdateFailure(path), "Unable to write to OrvikChronika.INI");
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(SettingsFileOnDisk, an_unreadable_file_reads_as_empty_and_is_never_written_over)
{
    const std::string old = "[TChronikaFm]\nYears_Value=5\n[Mine]\nColour=green\n";
    Put(path, old);
    // With no permission bits even the owner cannot open the file, unless the process runs as
    // root.
    fs::permissions(path, fs::perms::none);
    // In a child process: root reads any file, so the child gives up root first.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(3);
            if (SettingsFile(path).Read().Bytes() != "")
                std::_Exit(1);
            std::_Exit(UpdateFailure(path) == "Unable to write to OrvikChronika.INI" ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    // Given back so that this process can read the file for the comparison when it does not run as
    // root.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SettingsFileOnDisk, a_file_over_1_mib_is_not_read_and_not_written_over)
{
    // The two lines at the start take 20 bytes, so with MaxBytes line feeds after them the file is
    // 20 bytes over the limit. It has a readable key at the front, so an empty result means the
    // file was refused whole, not read in part.
    const std::string huge = "[Mine]\nColour=green\n" + std::string(SettingsFile::MaxBytes, '\n');
    Put(path, huge);
    EXPECT_EQ(SettingsFile(path).Read().Bytes(), "");
    EXPECT_EQ(UpdateFailure(path), "Unable to write to OrvikChronika.INI: the file is larger than 1 MiB");
    EXPECT_EQ(Contents(path), huge);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SettingsFileOnDisk, a_file_of_exactly_1_mib_is_read)
{
    // One long line of the user's own fills it up.
    const std::string head = "[Mine]\nColour=green\n;";
    // The head is 21 bytes and the final line feed one, so MaxBytes - 22 letters bring the file to
    // the limit exactly. The assertion below confirms the size before the read is judged.
    Put(path, head + std::string(SettingsFile::MaxBytes - head.size() - 1, 'x') + "\n");
    ASSERT_EQ(fs::file_size(path), SettingsFile::MaxBytes);
    EXPECT_EQ(SettingsFile(path).Read().ReadString("Mine", "Colour"), "green");
}

} // namespace
} // namespace chronika
