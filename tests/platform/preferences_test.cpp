/*
 * Drives an integer preference store against real files in a temporary folder, down to the writer
 * that saves its snapshots. Values set on a store stay in memory until SaveIfChanged hands them
 * over, and WaitForWriter, Flush or the store's destruction has to come before the file is
 * checked, because saving may run on another thread. The tests read the file back by their own
 * means rather than through the store, so a store cannot vouch for itself. FaultyFiles stands
 * between the store and the system to fail a chosen call or to act just before one. Captured log
 * lines are counted as well, so the number of warnings is part of the tested behaviour.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceValues;
using Level = platform::log::Level;

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string as well, so an empty result does not prove that the file is there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes round the store and its FileOperations, so an armed fault does not disturb the check. An
// empty optional equals no set of values, so a missing file fails a comparison instead of passing
// for an empty store. Links are followed to their target.
std::optional<PreferenceValues> OnDisk(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return platform::ParsePreferences(ReadBytes(path));
}

/// The real file calls, with one kind of call failing (EIO) from its k-th use: once, or for
/// good. Another hook lets a test act just before a call, as a second process might.
class FaultyFiles final : public platform::FileOperations {
public:
    // The kinds of call that can be made to fail. Unlink, Lstat, Fstat and MakeDirectory go
    // straight to the real calls.
    enum class Call { Open, Write, Fsync, Rename, Close, RenameNoReplace, Read };

    // Counting starts again at zero here, so k is relative to this moment: a store built before
    // arming has its loading calls left out, one built after has them counted. With k = 2, the
    // first call passes and the second fails; the third passes again unless forGood is set.
    void Arm(Call call, int k, bool forGood, int error = EIO) {
        std::lock_guard lock(mutex_);
        failing_ = call;
        failAt_ = k;
        forGood_ = forGood;
        error_ = error;
        count_ = 0;
    }
    // Leaves the count as it stands. With nothing armed, Fail returns before it counts, so Count
    // keeps its last value.
    void Heal() {
        std::lock_guard lock(mutex_);
        failing_.reset();
    }
    /// How often the armed call was made since arming.
    int Count() const {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // The hooks run before the fault is decided, on whichever thread makes the call and without
    // mutex_ held. Nothing guards the hooks themselves, so set them before building the store
    // whose writer may call them.
    std::function<void(const char* path, int flags)> beforeOpen;
    std::function<void()> beforeFsync;

    int Open(const char* path, int flags, mode_t mode) override {
        if (beforeOpen) beforeOpen(path, flags);
        // An injected failure skips the real call altogether, so nothing is created on disk, and
        // errno has already been set by Fail.
        return Fail(Call::Open) ? -1 : real_.Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        return Fail(Call::Read) ? -1 : real_.Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fail(Call::Write) ? -1 : real_.Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (beforeFsync) beforeFsync();
        return Fail(Call::Fsync) ? -1 : real_.Fsync(fd);
    }
    int Close(int fd) override {
        // A failed close still releases the descriptor, as on Linux.
        if (Fail(Call::Close)) {
            real_.Close(fd);
            // The real close may change errno, so the injected error is put back after it.
            errno = error_;
            return -1;
        }
        return real_.Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        return Fail(Call::Rename) ? -1 : real_.Rename(from, to);
    }
    int RenameNoReplace(const char* from, const char* to) override {
        return Fail(Call::RenameNoReplace) ? -1 : real_.RenameNoReplace(from, to);
    }
    int Unlink(const char* path) override { return real_.Unlink(path); }
    int Lstat(const char* path, struct stat* status) override { return real_.Lstat(path, status); }
    int Fstat(int fd, struct stat* status) override { return real_.Fstat(fd, status); }
    int MakeDirectory(const char* path, mode_t mode) override {
        return real_.MakeDirectory(path, mode);
    }

private:
    // Decides and counts in one locked step, so two threads cannot both take the same number.
    // Calls of a kind that is not armed are neither counted nor failed.
    bool Fail(Call call) {
        std::lock_guard lock(mutex_);
        // An empty optional differs from any Call, so this line also covers the state after Heal
        // and before the first Arm.
        if (failing_ != call) return false;
        const int n = ++count_;
        if (n == failAt_ || (forGood_ && n > failAt_)) {
            errno = error_;
            return true;
        }
        return false;
    }

    platform::SystemFileOperations real_;
    // The test thread arms and reads the count while a store's writer thread may be making calls.
    // It is mutable so that the const Count can lock it.
    mutable std::mutex mutex_;
    std::optional<Call> failing_;
    int failAt_ = 0;
    bool forGood_ = false;
    int error_ = EIO;
    int count_ = 0;
};

// The order of the members matters: dir is built from temp and file from dir, so each must stay
// declared after the one it reads.
struct PreferencesTest : ::testing::Test {
    testing_support::TempDir temp;
    // Not made yet: the preferences make their own folder.
    fs::path dir = temp.Path() / "prefs";
    fs::path file = dir / "preferences.json";

    void WriteFile(const std::string& text) {
        fs::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a store is built on it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to make comparisons with
        // a list repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
    {
        platform::FilePreferences prefs(file);
        EXPECT_TRUE(prefs.Persistent());
        // There is no file yet, so the fallback 4 comes back; asking for a value must not store
        // it.
        EXPECT_EQ(prefs.GetInt("LevelIndex", 4), 4);
        prefs.SetInt("LevelIndex", 3);
        prefs.SetInt("audioON", 0);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        prefs.SaveIfChanged();
        // The snapshot may still be on its way to the disk after SaveIfChanged, so the unsaved
        // mark can be checked only once the writer is done.
        prefs.WaitForWriter();
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    platform::FilePreferences again(file);
    EXPECT_EQ(again.GetInt("LevelIndex", 0), 3);
    EXPECT_EQ(again.GetInt("audioON", 1), 0);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"preferences.json"})
        << "no temporary file is left behind";
}

TEST(MemoryPreferencesTest, AReservedKeyStoresNothingUntilItIsSetAndThenLikeAnyOther) {
    platform::MemoryPreferences prefs;
    prefs.SetInt("Kept", 1);
    // Clears the unsaved mark left by setting Kept, so that the check below shows that reserving
    // keys does not raise it.
    prefs.SaveIfChanged();
    prefs.ReserveKey("BestStars.level_07");
    prefs.ReserveKey("BestStars.level_08");
    prefs.ReserveKey("Kept");  // already stored: left as it is
    EXPECT_FALSE(prefs.HasKey("BestStars.level_07"));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // Two reserved keys and one stored key give a size of 1: reservations do not show up among the
    // values.
    EXPECT_EQ(prefs.Values().size(), 1u);

    prefs.SetInt("BestStars.level_08", 2);
    prefs.SetInt("Other", 5);  // not reserved: made on the spot
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetInt("BestStars.level_08"), 2);
    EXPECT_EQ(prefs.GetInt("Other"), 5);
    EXPECT_EQ(prefs.GetInt("Kept"), 1);
    EXPECT_FALSE(prefs.HasKey("BestStars.level_07"));
    prefs.SetInt("BestStars.level_07", 3);
    // This key was reserved first and set later; deleting it has to take it out of the values like
    // a key that was never reserved.
    prefs.DeleteKey("BestStars.level_08");
    EXPECT_EQ(prefs.Values(),
              (std::map<std::string, int>{{"BestStars.level_07", 3}, {"Kept", 1}, {"Other", 5}}));
}

TEST_F(PreferencesTest, TheWorldHandsChangesOverAtTheEndOfTheFrameAndFlushesOnQuit) {
    platform::WorldOptions options;
    // The options own the store and are moved into the world, so from here on the test reaches it
    // through Prefs().
    options.preferences = std::make_unique<platform::FilePreferences>(file);
    testing_support::TestWorld test(std::move(options));
    test.world.Prefs().SetInt("vibrationON", 1);
    // Setting a value touches memory alone; the file must not appear before a frame has ended.
    EXPECT_FALSE(fs::exists(file));
    test.Step();
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"vibrationON", 1}}));

    // A change made after the last frame still reaches the file: quitting waits for it.
    test.world.Prefs().SetInt("vibrationON", 0);
    test.world.Quit();
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"vibrationON", 0}}));
}

TEST_F(PreferencesTest, TheWriterKeepsOnlyTheNewestSnapshotAndLosesNothingOnDestruction) {
    {
        platform::FilePreferences prefs(file);
        for (int level = 0; level < 200; ++level) {
            prefs.SetInt("LevelIndex", level);
            prefs.SaveIfChanged();  // never waits for the disk
        }
        // No flush: the destructor writes what waits.
    }
    // Checked after the block, because the destructor does the last write. How many of the 200
    // snapshots reached the disk is left open; what counts is that the last one, 199, did.
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 199}}));
}

// A disk that does not answer: the frame hands its snapshot over and goes on; changes made
// meanwhile wait as one newest snapshot, and reach the file once the disk answers.
TEST_F(PreferencesTest, ASlowDiskNeverHoldsTheFrame) {
    struct Latch {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        bool timedOut = false;
        int syncs = 0;
    };
    // Shared between the test and the hook, which holds its own reference, so the latch stays
    // alive for as long as the hook can run.
    auto latch = std::make_shared<Latch>();
    auto disk = std::make_shared<FaultyFiles>();
    disk->beforeFsync = [latch] {
        std::unique_lock lock(latch->mutex);
        // The first sync alone is held up; later ones pass. Waiting gives up the mutex, which lets
        // the test thread set released, and wait_for returns false if that has not happened in
        // time, which sets timedOut.
        if (++latch->syncs == 1) {
            // Only a guard against a store that waits for the disk, which would hang here.
            latch->timedOut = !latch->changed.wait_for(lock, std::chrono::seconds(10),
                                                       [&] { return latch->released; });
        }
    };
    platform::FilePreferences prefs(file, disk);
    for (int level = 1; level <= 3; ++level) {
        prefs.SetInt("LevelIndex", level);
        prefs.SaveIfChanged();
    }
    // The latch is still closed, so the first save cannot have got past its sync, and the later
    // two snapshots are waiting behind it.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    {
        std::lock_guard lock(latch->mutex);
        latch->released = true;
    }
    // If the writer has not reached its wait yet, this wake-up is not lost: the predicate finds
    // released already true and does not wait.
    latch->changed.notify_all();
    prefs.WaitForWriter();
    EXPECT_FALSE(latch->timedOut) << "a frame waited for the disk";
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 3}}));
    EXPECT_LE(latch->syncs, 4) << "the waiting snapshots were merged into the newest";
}

TEST_F(PreferencesTest, DamagedFilesAreMovedAsideUnderNewNamesAndTheStoreStartsEmpty) {
    // Well-formed JSON that is too long: kMaxBytes spaces plus the 8 characters around them. Its
    // size alone makes it count as damaged.
    const std::string tooLarge =
        "{\"a\": 1" + std::string(platform::PreferencesFile::kMaxBytes, ' ') + "}";
    const std::vector<std::string> damaged = {"{\"LevelIndex\": 3", "not json at all", "[1, 2, 3]",
                                              "", tooLarge};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        WriteFile(damaged[i]);
        platform::log::Capture log;
        platform::FilePreferences prefs(file);
        EXPECT_TRUE(prefs.Persistent());
        // The fallback is -1 so that a 3 rescued from the cut-off first text would show.
        EXPECT_EQ(prefs.GetInt("LevelIndex", -1), -1) << i;
        EXPECT_EQ(log.Count(Level::Warning, "moved it to"), 1) << i;
        EXPECT_EQ(log.Lines().size(), 1u) << i;
        // Moving the damaged file leaves the path free, and with no value set the store writes
        // nothing there, so the next round starts from a clear path.
        EXPECT_FALSE(fs::exists(file));
        // Each damaged copy keeps its own name: none overwrites an earlier one.
        const fs::path aside = dir / (i == 0 ? "preferences.json.corrupt"
                                             : "preferences.json.corrupt." + std::to_string(i));
        EXPECT_EQ(ReadBytes(aside), damaged[i]) << "the old file is kept, not lost";
    }
    // All copies are read again after the last round, since a later move could have replaced one
    // that was right in its own round.
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const fs::path aside = dir / (i == 0 ? "preferences.json.corrupt"
                                             : "preferences.json.corrupt." + std::to_string(i));
        EXPECT_EQ(ReadBytes(aside), damaged[i]) << i;
    }
}

TEST_F(PreferencesTest, ValuesThatAreNotIntegersCountAsAbsent) {
    WriteFile(R"({"a": 1, "b": "2", "c": 2.5, "d": true, "e": null, "f": 99999999999, "g": -7,)"
              R"( "h": 18446744073709551615, "i": -99999999999, "j": [1], "k": {"x": 1}})");
    // The numbers f, h and i do not fit an int and must be dropped rather than cut down: h is the
    // largest unsigned 64-bit number, which would turn into -1 if narrowed.
    platform::FilePreferences prefs(file);
    EXPECT_EQ(prefs.Values(), (PreferenceValues{{"a", 1}, {"g", -7}}));
}

// What sits at the path is not a preferences file the game may replace: one warning, play goes
// on with the values in memory, and the path is left exactly as it was.
TEST_F(PreferencesTest, WhatIsNotAUsableFileIsLeftAloneAndProgressIsKeptInMemory) {
    struct Case {
        const char* name;
        // Makes the thing in the folder and gives the preferences path to use.
        std::function<fs::path(const fs::path& folder)> make;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"a directory with a file in it",
         [](const fs::path& folder) {
             fs::create_directories(folder / "p.json");
             std::ofstream(folder / "p.json" / "keep.txt") << "mine";
             return folder / "p.json";
         },
         "is a directory"},
        {"a pipe",
         [](const fs::path& folder) {
             // A plain blocking open for reading would hang here, because nobody has the other end
             // of the pipe open.
             EXPECT_EQ(::mkfifo((folder / "p.json").c_str(), 0600), 0);
             return folder / "p.json";
         },
         "is a pipe"},
        {"a link to a device",
         [](const fs::path& folder) {
             // This device never reaches an end of file, so a store that read until the end would
             // not come back.
             fs::create_symlink("/dev/zero", folder / "p.json");
             return folder / "p.json";
         },
         "is a device"},
        {"a link to nothing",
         [](const fs::path& folder) {
             // A check that follows links reports this path as missing, just like a first start;
             // the link itself has to be looked at to tell the two apart.
             fs::create_symlink(folder / "gone.json", folder / "p.json");
             return folder / "p.json";
         },
         "is a link to nothing"},
        {"a path through a file",
         [](const fs::path& folder) {
             // A plain file stands where a folder is needed, so the lookup fails with an error
             // other than "no such file" and must not pass for a first start.
             std::ofstream(folder / "plain") << "x";
             return folder / "plain" / "p.json";
         },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir caseDir;
        const fs::path path = c.make(caseDir.Path());
        // Asks for the type of the path itself, not of a link's target, so a link replaced by a
        // regular file would be noticed below. For the path through a file this is "not found"
        // both before and after.
        const auto before = fs::symlink_status(path).type();

        platform::log::Capture log;
        {
            // The store lives in its own block so that its destructor has run, and had its chance
            // to write or warn, before the log and the folder are checked.
            platform::FilePreferences prefs(path);
            EXPECT_FALSE(prefs.Persistent()) << c.name;
            prefs.SetInt("LevelIndex", 5);
            EXPECT_EQ(prefs.GetInt("LevelIndex"), 5) << "play goes on: " << c.name;
            prefs.SaveIfChanged();
            // Flush reports whether the values reached the file, so it returns false here although
            // the values are held in memory.
            EXPECT_FALSE(prefs.Flush()) << c.name;
        }
        EXPECT_EQ(log.Count(Level::Warning, c.warning), 1) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << "one warning only: " << c.name;
        EXPECT_EQ(log.Count(Level::Warning, "moved it"), 0) << c.name;
        EXPECT_EQ(fs::symlink_status(path).type(), before) << c.name;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(caseDir.Path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names.size(), 1u) << "nothing moved aside or added: " << c.name;
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsNotTakenForDamage) {
    for (const auto call : {FaultyFiles::Call::Open, FaultyFiles::Call::Read}) {
        WriteFile(R"({"LevelIndex": 7})");
        auto files = std::make_shared<FaultyFiles>();
        // Armed before the store is built, so the fault hits loading. It lasts for good, so trying
        // again cannot hide it.
        files->Arm(call, 1, true, call == FaultyFiles::Call::Open ? EACCES : EIO);
        platform::log::Capture log;
        {
            platform::FilePreferences prefs(file, files);
            EXPECT_FALSE(prefs.Persistent());
            // The store could not see the 7 on disk. Writing this 0 from the destructor would wipe
            // out the saved progress, which is what the check of the file rules out.
            prefs.SetInt("LevelIndex", 0);
        }
        EXPECT_EQ(log.Count(Level::Warning, "cannot be read"), 1);
        EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 7}}))
            << "progress is not restarted";
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"preferences.json"});
    }
}

TEST_F(PreferencesTest, AReadOnlyFileIsReadButNeverReplaced) {
    WriteFile(R"({"LevelIndex": 4})");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    platform::log::Capture log;
    {
        platform::FilePreferences prefs(file);
        EXPECT_EQ(prefs.GetInt("LevelIndex"), 4);
        EXPECT_FALSE(prefs.Persistent());
        prefs.SetInt("LevelIndex", 5);
        prefs.Flush();
    }
    EXPECT_EQ(log.Count(Level::Warning, "is read-only"), 1);
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 4}}));

    // Damaged and read-only: left where it is as well.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // The permission to write was added back for this line and is taken away again below, so the
    // store meets a file that is both damaged and read-only.
    WriteFile("{broken");
    fs::permissions(file, fs::perms::owner_read);
    platform::log::Capture again;
    platform::FilePreferences prefs(file);
    EXPECT_EQ(again.Count(Level::Warning, "read-only; it is left as it is"), 1);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, MovedItIsOnlySaidWhenTheMoveHappened) {
    WriteFile("{broken");
    auto files = std::make_shared<FaultyFiles>();
    // Moving a damaged file aside goes through the rename that refuses to replace. It fails for
    // good, so trying further names does not help either.
    files->Arm(FaultyFiles::Call::RenameNoReplace, 1, true, EACCES);
    platform::log::Capture log;
    {
        platform::FilePreferences prefs(file, files);
        EXPECT_FALSE(prefs.Persistent());
        // Leaves a change for the destructor, which must not save it over the damaged file that is
        // still at the path.
        prefs.SetInt("LevelIndex", 1);
    }
    EXPECT_EQ(log.Count(Level::Warning, "moved it"), 0);
    EXPECT_EQ(log.Count(Level::Warning, "could not be moved aside"), 1);
    EXPECT_EQ(ReadBytes(file), "{broken") << "left as it is, not overwritten";
}

TEST_F(PreferencesTest, ALinkToAFileSavesIntoThatFileAndKeepsTheLink) {
    WriteFile(R"({"LevelIndex": 2})");
    const fs::path link = temp.Path() / "link.json";
    fs::create_symlink(file, link);
    {
        platform::FilePreferences prefs(link);
        EXPECT_EQ(prefs.GetInt("LevelIndex"), 2);
        prefs.SetInt("LevelIndex", 3);
    }
    // Renaming a new file onto the link's own path would have replaced the link with a regular
    // file, so the save has to work on the link's target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 3}}));
}

// Another process plants a link at the very name of the temporary file just before it is
// created: the exclusive create refuses it, the store takes a fresh name, and the link's target
// is untouched.
TEST_F(PreferencesTest, TemporaryFilesAreCreatedExclusivelyAndNeverFollowALink) {
    const fs::path victim = temp.Path() / "victim.txt";
    std::ofstream(victim) << "precious";
    auto files = std::make_shared<FaultyFiles>();
    int planted = 0;
    files->beforeOpen = [&](const char* path, int flags) {
        // Opens for reading lack O_CREAT and pass untouched. The first three attempts to create a
        // file each find a link at their name, so a save needs at least a fourth name to succeed.
        if ((flags & O_CREAT) && planted < 3) {
            ++planted;
            fs::create_symlink(victim, path);
        }
    };
    {
        platform::FilePreferences prefs(file, files);
        prefs.SetInt("LevelIndex", 9);
        EXPECT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(planted, 3);
    // Without an exclusive create, the open would have followed the planted link and the new
    // values would have landed in this file.
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 9}}));
}

// Every open, write, fsync, rename and close of a save fails in turn, at its first, second ...
// use, once or for good. After each, the file holds the old or the new values and never a mix,
// no temporary file is left, and once the disk works again the next change saves the newest
// values (including those of the failed save).
TEST_F(PreferencesTest, EveryFailingCallOfASaveLeavesOldOrNewValuesAndARetrySavesTheNewest) {
    using Call = FaultyFiles::Call;
    // Both keys change together so that a mix shows: 1 with 2, or 2 with 1, equals neither the old
    // nor the new set.
    const PreferenceValues oldValues = {{"LevelIndex", 1}, {"LevelIndexPlayed", 1}};
    const PreferenceValues newValues = {{"LevelIndex", 2}, {"LevelIndexPlayed", 2}};
    // LevelIndex 2 comes from the save that met the fault and LevelIndexPlayed 3 from the change
    // after it, so a retry that wrote just the latest change would not match.
    const PreferenceValues newest = {{"LevelIndex", 2}, {"LevelIndexPlayed", 3}};
    int faultsInjected = 0;
    for (const Call call : {Call::Open, Call::Write, Call::Fsync, Call::Rename, Call::Close}) {
        for (const bool forGood : {false, true}) {
            // Has no upper bound because the number of calls in a save is not assumed. If a save
            // made two syncs, k = 3 would leave the count at 2, and the loop would end on that
            // undisturbed save.
            for (int k = 1;; ++k) {
                SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(call) << " k " << k
                                                << (forGood ? " for good" : " once"));
                // Starts each round from the old values alone, so nothing left by the round before
                // can affect the result.
                fs::remove_all(dir);
                WriteFile(platform::FormatPreferences(oldValues));
                auto files = std::make_shared<FaultyFiles>();
                platform::log::Capture log;
                platform::FilePreferences prefs(file, files);
                // Armed after the store has loaded its file, so k counts calls made by the save
                // and not those made while reading.
                files->Arm(call, k, forGood);

                prefs.SetInt("LevelIndex", 2);
                prefs.SetInt("LevelIndexPlayed", 2);
                prefs.SaveIfChanged();
                prefs.WaitForWriter();
                const auto first = OnDisk(file);
                // A missing file gives an empty optional, which matches neither set, so losing the
                // file fails here too.
                ASSERT_TRUE(first == oldValues || first == newValues);
                EXPECT_EQ(FolderEntries(), std::vector<std::string>{"preferences.json"});
                // The k-th call of the armed kind is the one that fails, so a count of at least k
                // means that the fault was really met.
                const bool reached = files->Count() >= k;
                if (!reached) {
                    EXPECT_EQ(first, newValues);
                    EXPECT_FALSE(prefs.HasUnsavedChanges());
                    break;
                }
                ++faultsInjected;
                // A fault late in the save may come when the new values are already in place. The
                // store's own account must agree with the file: unsaved changes remain exactly
                // when the new values are not there.
                EXPECT_EQ(prefs.HasUnsavedChanges(), first != newValues);

                files->Heal();
                prefs.SetInt("LevelIndexPlayed", 3);
                prefs.SaveIfChanged();
                prefs.WaitForWriter();
                EXPECT_EQ(OnDisk(file), newest);
                EXPECT_FALSE(prefs.HasUnsavedChanges());
                EXPECT_LE(log.Count(Level::Error), 1) << "one line per spell of failures";
            }
        }
    }
    // Guards against loops that end without testing anything: five kinds of call, once and for
    // good, make ten runs, and one fault in each already gives 10.
    EXPECT_GE(faultsInjected, 10);
}

TEST_F(PreferencesTest, AFailedSaveIsRetriedOnQuitWithoutAnotherChange) {
    WriteFile(R"({"LevelIndex": 1})");
    auto files = std::make_shared<FaultyFiles>();
    platform::log::Capture log;
    {
        platform::FilePreferences prefs(file, files);
        files->Arm(FaultyFiles::Call::Fsync, 1, false);
        prefs.SetInt("LevelIndex", 2);
        prefs.SaveIfChanged();
        prefs.WaitForWriter();
        EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 1}}));
        prefs.SaveIfChanged();  // a frame with no change reports the failure, once
        prefs.SaveIfChanged();
        EXPECT_EQ(log.Count(Level::Error, "trying again"), 1);
        // No value was set since the failure, so Flush has to retry the snapshot that failed. The
        // fault was armed for one use and the second sync goes through.
        EXPECT_TRUE(prefs.Flush());
        EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 2}}));
    }

    // A disk that never recovers: quitting says once that the last changes are lost.
    platform::log::Capture lost;
    {
        platform::FilePreferences prefs(file, files);
        // Arming again replaces the used-up sync fault and restarts the count, so every rename of
        // this save fails.
        files->Arm(FaultyFiles::Call::Rename, 1, true);
        prefs.SetInt("LevelIndex", 3);
        EXPECT_FALSE(prefs.Flush());
    }
    // Counted after the block, so the failed Flush and the destructor together must give one
    // message and not two.
    EXPECT_EQ(lost.Count(Level::Error, "the last changes are lost"), 1);
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 2}}));
}

// The game's store: it knows its keys, so it tells its own file from anything else at the path.
const std::vector<std::string> kGameKeys = {"LevelIndex", "LevelIndexPlayed", "audioON"};

TEST_F(PreferencesTest, AFileThatIsNotTheGamesIsRefusedLeftAsItIsAndPlayGoesOnInMemory) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // None of these bytes contain a key of the game. The same JSON array is moved aside as damage
    // when the store is given no keys; with keys it belongs to someone else and must stay.
    const std::vector<Case> cases = {
        {"another program's settings", R"({"theme": "dark", "volume": 3})"},
        {"a content file", R"({"dragPadWidth": 0.5, "filterWin": 0.8, "levelDelay": 2})"},
        {"a JSON array", "[1, 2, 3]"},
        {"a text file", "remember the milk\n"},
        {"a JSON number", "42"},
    };
    for (const bool throughALink : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (throughALink ? " through a link" : ""));
            const testing_support::TempDir caseDir;
            const fs::path real = caseDir.Path() / "settings.json";
            std::ofstream(real, std::ios::binary) << c.bytes;
            const fs::path path = throughALink ? caseDir.Path() / "link.json" : real;
            if (throughALink) fs::create_symlink(real, path);

            platform::log::Capture log;
            {
                platform::FilePreferences prefs(path, nullptr, kGameKeys);
                EXPECT_FALSE(prefs.Persistent());
                EXPECT_TRUE(prefs.Values().empty());
                prefs.SetInt("LevelIndex", 5);
                EXPECT_EQ(prefs.GetInt("LevelIndex"), 5) << "play goes on in memory";
                prefs.SaveIfChanged();
                EXPECT_FALSE(prefs.Flush());
                EXPECT_FALSE(prefs.LostChanges()) << "nothing was promised to the file";
            }
            EXPECT_EQ(log.Count(Level::Warning, "is not this game's preferences file"), 1);
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(ReadBytes(real), c.bytes) << "left exactly as it was";
            EXPECT_EQ(fs::is_symlink(path), throughALink);
            // Through a link the folder holds the link and its target, hence 2; otherwise just the
            // file. A copy moved aside or a leftover temporary would raise the count.
            EXPECT_EQ(
                std::distance(fs::directory_iterator(caseDir.Path()), fs::directory_iterator()),
                throughALink ? 2 : 1)
                << "nothing moved aside or added";
        }
    }
}

TEST_F(PreferencesTest, TheGamesOwnFilesAreTakenEvenEmptyOrDamaged) {
    // An empty file is a fresh one: no warning, and the first save fills it.
    WriteFile("");
    {
        platform::log::Capture log;
        platform::FilePreferences prefs(file, nullptr, kGameKeys);
        EXPECT_TRUE(prefs.Persistent());
        EXPECT_TRUE(log.Lines().empty());
        prefs.SetInt("LevelIndex", 2);
        EXPECT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(OnDisk(file), (PreferenceValues{{"LevelIndex", 2}}));

    // A damaged file that still names a key is the game's: moved aside as before.
    WriteFile(R"({"LevelIndex": 3, "audioON)");
    platform::log::Capture log;
    platform::FilePreferences prefs(file, nullptr, kGameKeys);
    // The text breaks off inside its second key and cannot be parsed, so the owner has to be told
    // from the raw bytes. Once the file is moved, the path is free and the store can save there.
    EXPECT_TRUE(prefs.Persistent());
    EXPECT_EQ(log.Count(Level::Warning, "moved it to"), 1);
    EXPECT_EQ(ReadBytes(dir / "preferences.json.corrupt"), R"({"LevelIndex": 3, "audioON)");
}

TEST_F(PreferencesTest, AKeyOfTheGameWithAnotherTypeIsWarnedAboutAndAWholeFloatIsKept) {
    WriteFile(R"({"LevelIndex": 7.0, "LevelIndexPlayed": 9223372036854775808, "audioON": "NaN",)"
              R"( "theirs": true, "vibrationON": 2.5})");
    platform::log::Capture log;
    platform::FilePreferences prefs(file, nullptr, kGameKeys);
    // 7.0 has no fraction and becomes 7. The number for LevelIndexPlayed is one above the largest
    // signed 64-bit value, and vibrationON is not among the game's keys, so it is dropped without
    // being named.
    EXPECT_EQ(prefs.Values(), (PreferenceValues{{"LevelIndex", 7}}));
    // All findings share one warning. This has to be an ASSERT, because the next line takes the
    // first log line and needs it to exist.
    ASSERT_EQ(log.Count(Level::Warning), 1);
    const std::string warning = log.Lines().front().text;
    for (const char* part : {"\"LevelIndex\" holds 7.0, read as a whole number",
                             "\"LevelIndexPlayed\" holds 9223372036854775808, not a whole number",
                             "\"audioON\" holds \"NaN\", not a whole number"})
        EXPECT_NE(warning.find(part), std::string::npos) << warning;
    EXPECT_EQ(warning.find("theirs"), std::string::npos) << "keys not of the game are not named";
}

TEST_F(PreferencesTest, TemporariesThatAKilledRunLeftAreRemovedAtStart) {
    WriteFile(R"({"LevelIndex": 1})");
    // Gets the number of a process that has certainly ended: the child exits at once and is waited
    // for. A temporary file named after it can then be told from one that a running process is
    // still writing.
    const pid_t child = ::fork();
    // Leaves without running the exit handlers or flushing the output buffers that the child
    // copied from the test program.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const fs::path stale = dir / ("preferences.json.tmp." + std::to_string(child) + ".1.0");
    std::ofstream(stale) << R"({"LevelIndex": 2})";
    platform::FilePreferences prefs(file, nullptr, kGameKeys);
    // The store is still alive here, so the removal must have happened while it was being built
    // and not at its end.
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST(PreferencesWriterTest, WithoutThreadsEverySnapshotIsSavedAsItIsHandedOver) {
    std::vector<PreferenceValues> saved;
    platform::PreferencesWriter writer(
        [&](const PreferenceValues& values) {
            saved.push_back(values);
            // The save function reports success with an empty string and failure with a message.
            // The snapshot is recorded first, so a size of 2 means that the second save is the one
            // that fails.
            return saved.size() == 2 ? std::string("disk full") : std::string();
        },
        platform::PreferencesWriter::Threading::Inline);
    writer.Submit({{"LevelIndex", 1}}, 1);
    EXPECT_EQ(saved.size(), 1u) << "saved before Submit returns";
    EXPECT_EQ(writer.Current().savedVersion, 1u);
    writer.Submit({{"LevelIndex", 2}}, 2);
    writer.Wait();  // nothing to wait for
    // Version 2 failed, so the saved version stays at the last one that succeeded.
    EXPECT_EQ(writer.Current().savedVersion, 1u);
    EXPECT_EQ(writer.Current().failures, 1u);
    EXPECT_EQ(writer.Current().lastFailure, "disk full");
    writer.Submit({{"LevelIndex", 3}}, 3);
    EXPECT_EQ(writer.Current().savedVersion, 3u);
    // Three snapshots gave three calls: the failed one was not tried again by itself, and saving
    // version 3 moves the saved version straight from 1 to 3.
    EXPECT_EQ(saved.size(), 3u);
}

}  // namespace
