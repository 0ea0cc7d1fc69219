// SPDX-License-Identifier: GPL-3.0-or-later
// SaveAtomically: the file whole or not at all, only regular files replaced,
// every step checked (the flush too), stale temporary files removed.
#include "settings/atomic_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>

#include "temporary_folder.h"
#include "tests/support/failing_flush.h"

namespace chronika {
namespace {

using Step = SaveFailure::Step;
namespace fs = testing::fs;

using AtomicSave = testing::TemporaryFolder;

// A process id that no process has now: a child that has ended.
pid_t EndedProcess()
{
    // The child is also waited for, so not even a zombie holds its id when the caller puts it into
    // a file name. The id stays free only until the system hands it out again, so fetch it just
    // before use.
    const pid_t child = ::fork();
    // _Exit skips exit handlers and leaves the stdio buffers copied from the parent unflushed, so
    // the child neither repeats test output nor runs on into the rest of the test program.
    if (child == 0)
        std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AtomicSave, writes_exactly_the_bytes_and_leaves_nothing_else)
{
    // The result holds a failure or nothing, so EXPECT_FALSE means the save succeeded.
    EXPECT_FALSE(SaveAtomically(path, "[TViewLogFm]\nVisible=1\n"));
    EXPECT_EQ(Contents(path), "[TViewLogFm]\nVisible=1\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"OrvikChronika.INI"});
}

TEST_F(AtomicSave, keeps_the_replaced_file_permissions)
{
    Put(path, "old");
    // Owner read and write alone, 0600, is narrower than the 0644 a new file gets under the common
    // umask 022, so a replacement with default permissions would show.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(SaveAtomically(path, "new"));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicSave, follows_a_link_to_a_regular_file_and_keeps_the_link)
{
    const auto real = folder / "real.INI";
    Put(real, "old");
    fs::create_symlink(real, path);
    EXPECT_FALSE(SaveAtomically(path, "new"));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Contents(real), "new");
    // The link and the file it names make two; a third entry would be a temporary file left
    // behind.
    EXPECT_EQ(EntriesInFolder(), 2u);
}

// One row of the table. The name does three jobs: it names the test, its beginning picks what Make
// creates, and the ending "through_a_link" puts a symlink in front of the target.
struct RefusedTarget {
    const char* name;
    Step step;
    // The errno the failure must carry; the rows refused at Step::Target expect 0.
    int error;
};

class RefusesATargetThatIsNotARegularFile : public AtomicSave,
                                            public ::testing::WithParamInterface<RefusedTarget> {
protected:
    // Makes the row's target at `at`; false when this user cannot.
    bool Make(const fs::path& at)
    {
        // Matching by the beginning lets "fifo" and "fifo_through_a_link" share one branch.
        const std::string kind = GetParam().name;
        if (kind.starts_with("device"))
            return MakeCharacterDevice(at, 3);
        if (kind.starts_with("fifo"))
            return MakeFifo(at);
        if (kind.starts_with("socket"))
            return MakeSocket(at);
        if (kind.starts_with("folder"))
            return fs::create_directory(at);
        // A name with no branch above ends as a skipped test, not a failed one, so a new kind of
        // row needs its own branch here.
        return false;
    }
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
// instead of a dump of its bytes.
void PrintTo(const RefusedTarget& row, std::ostream* out)
{
    *out << row.name;
}

TEST_P(RefusesATargetThatIsNotARegularFile, and_leaves_it_as_it_was)
{
    const RefusedTarget& row = GetParam();
    const bool throughLink = std::string(row.name).ends_with("through_a_link");
    const fs::path target = throughLink ? folder / "elsewhere" : path;
    if (!Make(target))
        GTEST_SKIP() << "this user cannot make a " << row.name << " here";
    if (throughLink)
        fs::create_symlink(target, path);
    // symlink_status does not follow links, and target is the object itself, so a regular file put
    // in its place would change this type.
    const auto typeBefore = fs::symlink_status(target).type();

    const auto failure = SaveAtomically(path, "[S]\nK=1\n");

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, row.step);
    EXPECT_EQ(failure->error, row.error);
    EXPECT_EQ(fs::symlink_status(target).type(), typeBefore);
    EXPECT_EQ(fs::is_symlink(path), throughLink);
    EXPECT_EQ(EntriesInFolder(), throughLink ? 2u : 1u);
}

// Devices, FIFOs and sockets are refused at Step::Target, folders at Step::Create with EISDIR. The
// test expects both kinds to leave the target and any link as they were.
INSTANTIATE_TEST_SUITE_P(Table, RefusesATargetThatIsNotARegularFile,
                         ::testing::Values(RefusedTarget{"device_node", Step::Target, 0},
                                           RefusedTarget{"device_node_through_a_link", Step::Target, 0},
                                           RefusedTarget{"fifo", Step::Target, 0},
                                           RefusedTarget{"fifo_through_a_link", Step::Target, 0},
                                           RefusedTarget{"socket", Step::Target, 0},
                                           RefusedTarget{"folder", Step::Create, EISDIR},
                                           RefusedTarget{"folder_through_a_link", Step::Create, EISDIR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicSave, refuses_a_link_to_nothing)
{
    fs::create_symlink(folder / "gone.INI", path);
    const auto failure = SaveAtomically(path, "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Create);
    EXPECT_EQ(failure->error, ENOENT);
    // The dangling link is itself the one entry, so neither gone.INI nor a temporary file was
    // made.
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicSave, a_missing_folder_fails_at_creating_the_file)
{
    const auto failure = SaveAtomically(folder / "gone" / "OrvikChronika.INI", "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Create);
    EXPECT_EQ(failure->Reason(), "No such file or directory");
}

TEST_F(AtomicSave, a_full_device_is_refused_before_any_write)
{
    // /dev/full opens for writing but refuses the bytes with ENOSPC. A failure at Step::Target
    // instead shows that the type was checked first.
    const fs::path full = folder / "full";
    if (!MakeCharacterDevice(full, 7))
        GTEST_SKIP() << "this user cannot make device nodes";
    const auto failure = SaveAtomically(full, "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Target);
    EXPECT_EQ(failure->Reason(), "Not a regular file");
    EXPECT_TRUE(IsCharacterDevice(full));
}

TEST_F(AtomicSave, a_failed_flush_fails_the_save_and_keeps_the_old_file)
{
    Put(path, "old");
    // The lambda limits failingFlush to this one save: the result is built, then the object is
    // destroyed, and the checks below run without it.
    const auto failure = [&] {
        const testing::FailingFlush failingFlush;
        return SaveAtomically(path, "new");
    }();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, Step::Flush);
    EXPECT_EQ(failure->error, EIO);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"OrvikChronika.INI"});
}

TEST_F(AtomicSave, a_successful_save_removes_temporary_files_of_ended_writers_only)
{
    const std::string ended = std::to_string(EndedProcess());
    // The process that started this test stands in for another writer that is still alive.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> kept{"Other.INI.tmp" + ended + "-1",           // another file's
                                        "OrvikChronika.INI.tmp" + running + "-2", // a writer still running
                                        "OrvikChronika.INI.tmp" + ended
                                            + "-x", // not a name this writer makes
                                        "OrvikChronika.INI.tmpnotes"};
    for (const auto& name : kept)
        Put(folder / name, "kept");
    Put(folder / ("OrvikChronika.INI.tmp" + ended + "-3"), "left by a kill");
    // This process is running too, yet a file under its own id is expected to go, unlike one under
    // the parent's id.
    Put(folder / ("OrvikChronika.INI.tmp" + std::to_string(::getpid()) + "-99"), "left by this process");

    EXPECT_FALSE(SaveAtomically(path, "new"));

    auto expected = kept;
    expected.push_back("OrvikChronika.INI");
    // Entries returns sorted names, so the expected list has to be sorted before the two are
    // compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

// Process ids come round again: "tmp1-0", left by a kill long ago, names
// init, which is always alive. Age decides for a running writer's name.
TEST_F(AtomicSave, a_successful_save_removes_a_temporary_file_older_than_a_minute_whatever_its_writer)
{
    // All three names carry a live process id, so only the age of the file can tell them apart.
    const std::string running = std::to_string(::getppid());
    const fs::path old = folder / ("OrvikChronika.INI.tmp" + running + "-0");
    const fs::path fresh = folder / ("OrvikChronika.INI.tmp" + running + "-1");
    const fs::path lastMinute = folder / ("OrvikChronika.INI.tmp" + running + "-2");
    for (const auto& file : {old, fresh, lastMinute})
        Put(file, "left");
    const auto now = fs::file_time_type::clock::now();
    // The limit is one minute: two minutes is past it, while 50 seconds and a file just written
    // are within it.
    fs::last_write_time(old, now - std::chrono::minutes(2));
    fs::last_write_time(lastMinute, now - std::chrono::seconds(50));

    EXPECT_FALSE(SaveAtomically(path, "new"));

    EXPECT_EQ(Entries(), (std::vector<std::string>{"OrvikChronika.INI", fresh.filename().string(),
                                                   lastMinute.filename().string()}));
}

TEST_F(AtomicSave, a_failed_save_removes_no_temporary_file_of_others)
{
    const std::string stale = "OrvikChronika.INI.tmp" + std::to_string(EndedProcess()) + "-3";
    Put(folder / stale, "left by a kill");
    // A folder at the path makes the save fail, as the "folder" row above shows. The stale file
    // has an ended writer's name, so a successful save would have removed it.
    fs::create_directory(path);
    EXPECT_TRUE(SaveAtomically(path, "new"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"OrvikChronika.INI", stale}));
}

TEST_F(AtomicSave, a_read_only_folder_fails_and_leaves_the_old_file_intact)
{
    Put(path, "old");
    // The file itself stays writable for its owner, so the refusal must come from the folder,
    // where no new file can be made.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                              | fs::perms::others_read);
    // The child exits with 0 for the expected failure, 1 for another outcome and 3 if it could not
    // give up root. It drops the group before the user, because after setuid it would no longer
    // have the right to change its group.
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // In a child process: root writes into read-only folders, so the child
    // gives up root first.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(3);
            const auto failure = SaveAtomically(path, "new");
            std::_Exit(failure && failure->step == Step::Create && failure->error == EACCES ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

} // namespace
} // namespace chronika
