// The program's output files (traces, recordings, pictures, event lines): what may stand at the
// path, files that are never torn, and every failure kept.

#include "platform/core/output_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::OutputFile;
using Kind = platform::OutputFile::Kind;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so this cannot
// tell a missing file from an empty one; the tests list the folder with Entries for that.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file when the
// function returns.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Directory iteration has no fixed order, so the names are sorted to make two listings comparable.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files may grow to `bytes` only, as on a full disk: a write past it fails with EFBIG.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the
    // soft one again without special rights. The limit holds for the whole process, so it must be
    // confined to a small scope.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write returns an error instead, which is the case the tests need.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// Each obstacle is tried with each kind of output. A refused Open must leave a reason that names
// the file, make later writes and commits fail, and change nothing in the folder.
TEST(OutputFile, WhatCannotBeAnOutputIsRefusedAtOnceAndLeftAsItWas) {
    struct Case {
        const char* name;
        // Sets up the obstacle inside an empty folder and returns the path to open.
        std::function<fs::path(const fs::path& folder)> make;
        // A part of the expected message; the rest may differ.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a missing folder", [](const fs::path& f) { return f / "no" / "out.txt"; },
         "No such file"},
        {"a directory",
         [](const fs::path& f) {
             fs::create_directory(f / "out.txt");
             return f / "out.txt";
         },
         "is a directory"},
        {"a pipe without a reader",
         [](const fs::path& f) {
             // An ordinary open for writing waits until somebody reads from the pipe, so Open has
             // to notice this case instead of hanging.
             EXPECT_EQ(::mkfifo((f / "out.txt").c_str(), 0600), 0);
             return f / "out.txt";
         },
         "is a pipe"},
        {"a link to nothing",
         [](const fs::path& f) {
             fs::create_symlink(f / "gone.txt", f / "out.txt");
             return f / "out.txt";
         },
         "link to nothing"},
        {"a read-only file (the super-user too)",
         [](const fs::path& f) {
             // The super-user may open a file for writing whatever its mode bits say, so a refusal
             // there has to come from looking at the bits and not from a failed open.
             Write(f / "out.txt", "keep");
             fs::permissions(f / "out.txt", fs::perms::owner_read | fs::perms::group_read |
                                                fs::perms::others_read);
             return f / "out.txt";
         },
         "read-only"},
        {"a name of 300 bytes", [](const fs::path& f) { return f / std::string(300, 'n'); },
         "too long"},
    };
    for (const Kind kind : {Kind::Whole, Kind::Lines, Kind::AppendLines}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const testing_support::TempDir dir;
            const fs::path path = c.make(dir.Path());
            // Taken after the obstacle is in place, so that the later comparison shows just what
            // Open, Write and Commit did.
            const auto before = Entries(dir.Path());
            OutputFile out;
            EXPECT_FALSE(out.Open(path, kind));
            EXPECT_FALSE(out.IsOpen());
            EXPECT_NE(out.Failure().find(c.reason), std::string::npos) << out.Failure();
            EXPECT_NE(out.Failure().find(path.filename().string()), std::string::npos);
            EXPECT_FALSE(out.Write("line\n"));
            EXPECT_FALSE(out.Commit());
            EXPECT_EQ(Entries(dir.Path()), before) << "nothing made or moved";
        }
    }
}

TEST(OutputFile, AWholeFileTakesItsNameOnlyWhenCompleteAndKeepsTheModeBits) {
    const testing_support::TempDir dir;
    const fs::path target = dir.File("run.rec");
    Write(target, "old");
    // Owner-only bits differ from what a new file usually gets, for instance 0644 under a umask of
    // 022. A replacement that did not take over the old mode would therefore be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    OutputFile out;
    ASSERT_TRUE(out.Open(target, Kind::Whole)) << out.Failure();
    ASSERT_TRUE(out.Write("new "));
    ASSERT_TRUE(out.Write("bytes"));
    EXPECT_EQ(Read(target), "old") << "the old file stands until the new one is complete";
    ASSERT_TRUE(out.Commit()) << out.Failure();
    EXPECT_EQ(Read(target), "new bytes");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The folder holds nothing but the target, so no working file is left beside it after a
    // commit.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"run.rec"});

    // Abandoned (the run refused, or ended by a crash of the writer): nothing changes.
    OutputFile dropped;
    ASSERT_TRUE(dropped.Open(target, Kind::Whole));
    dropped.Write("never");
    dropped.Abandon();
    EXPECT_EQ(Read(target), "new bytes");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"run.rec"});
}

// The link must still be a link afterwards and the file behind it must hold the new text.
// Replacing the path itself would turn the link into a plain file and leave the real one old.
TEST(OutputFile, ALinkIsWrittenThroughAndKept) {
    const testing_support::TempDir dir;
    Write(dir.File("real.png"), "old");
    fs::create_symlink(dir.File("real.png"), dir.File("link.png"));
    // The second round finds the text of the first. Since the result is again exactly one line,
    // Kind::Lines starts the file afresh and does not append.
    for (const Kind kind : {Kind::Whole, Kind::Lines}) {
        OutputFile out;
        ASSERT_TRUE(out.Open(dir.File("link.png"), kind)) << out.Failure();
        ASSERT_TRUE(out.Write("new\n"));
        ASSERT_TRUE(out.Commit());
        EXPECT_TRUE(fs::is_symlink(dir.File("link.png")));
        EXPECT_EQ(Read(dir.File("real.png")), "new\n");
    }
}

TEST(OutputFile, AFullDiskLeavesLinesWholeAndAWholeFileUntouched) {
    const testing_support::TempDir dir;
    // Each line is 300 bytes long with its newline.
    const std::string line = std::string(299, 'x') + "\n";
    {
        // Three lines take 900 bytes and the fourth would need 1200. A hundred bytes of it would
        // still fit, so a partial write is possible here and must not remain in the file.
        const FileSizeLimit limit(1000);
        OutputFile trace;
        ASSERT_TRUE(trace.Open(dir.File("trace.jsonl"), Kind::Lines));
        int written = 0;
        while (trace.Write(line)) ++written;
        EXPECT_EQ(written, 3);
        EXPECT_TRUE(trace.Failed());
        EXPECT_NE(trace.Failure().find("trace.jsonl"), std::string::npos) << trace.Failure();
        EXPECT_FALSE(trace.Write(line)) << "nothing is written after a failure";
        EXPECT_FALSE(trace.Commit());

        // These few bytes stay well under the limit, so the old picture is complete before the
        // failing one is tried.
        Write(dir.File("shot.png"), "old picture");
        OutputFile picture;
        ASSERT_TRUE(picture.Open(dir.File("shot.png"), Kind::Whole));
        // 5000 bytes exceed the limit in one write. The failure is remembered, so Commit refuses
        // too and the old picture keeps its name.
        EXPECT_FALSE(picture.Write(std::string(5000, 'p')));
        EXPECT_FALSE(picture.Commit());
    }
    // Read after the limit and both outputs have gone out of scope, so this is the state left on
    // disk for good.
    EXPECT_EQ(Read(dir.File("trace.jsonl")), line + line + line) << "it ends on a whole line";
    EXPECT_EQ(Read(dir.File("shot.png")), "old picture");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"shot.png", "trace.jsonl"}));
}

TEST(OutputFile, ADeviceIsWrittenDirectlyAndItsFailuresAreKept) {
    // A device cannot be replaced by a finished file of the same name, so even Kind::Whole has to
    // write straight into it.
    OutputFile null;
    ASSERT_TRUE(null.Open("/dev/null", Kind::Whole)) << null.Failure();
    EXPECT_TRUE(null.Write("gone\n"));
    EXPECT_TRUE(null.Commit());

    for (const Kind kind : {Kind::Whole, Kind::Lines}) {
        OutputFile full;
        // On Linux /dev/full opens normally and fails each write with \"no space left\", which
        // gives a full disk without filling one.
        ASSERT_TRUE(full.Open("/dev/full", kind)) << full.Failure();
        EXPECT_FALSE(full.Write("line\n"));
        EXPECT_NE(full.Failure().find("/dev/full: No space left"), std::string::npos)
            << full.Failure();
        EXPECT_FALSE(full.Commit());
    }
}

// In contrast to Kind::Lines, the existing text stays and new lines go after it.
TEST(OutputFile, AppendedLinesFollowWhatIsThere) {
    const testing_support::TempDir dir;
    Write(dir.File("events.jsonl"), "first\n");
    OutputFile out;
    ASSERT_TRUE(out.Open(dir.File("events.jsonl"), Kind::AppendLines));
    ASSERT_TRUE(out.Write("second\n"));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(Read(dir.File("events.jsonl")), "first\nsecond\n");
}

TEST(OutputFile, TemporariesOfProcessesThatAreGoneAreRemoved) {
    const testing_support::TempDir dir;
    // A process that has ended: its id names no process any more.
    const pid_t child = ::fork();
    // _exit leaves at once, without running the exit handlers or flushing the stream buffers the
    // child has copied from the test program.
    if (child == 0) ::_exit(0);
    // A failed fork gives -1, and waitpid would take that as any child. The wait itself matters
    // too: until it is reaped, an ended child still occupies its process id and would look alive.
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string mine = std::to_string(::getpid());
    // The number after \".tmp.\" is the id of the process that made the file. Two names carry the
    // dead id for prefs.json, with and without further numbers. The others belong to this process,
    // to process 1, which is always running, to no number at all, or to another target.
    for (const std::string& name : std::vector<std::string>{
             "prefs.json", "prefs.json.tmp." + dead + ".77.0", "prefs.json.tmp." + dead,
             "prefs.json.tmp." + mine + ".1", "prefs.json.tmp.1.0", "prefs.json.tmp.x.0",
             "other.json.tmp." + dead + ".0"})
        Write(dir.File(name), "x");

    EXPECT_EQ(platform::RemoveStaleTemporaries(dir.File("prefs.json")), 2);
    std::vector<std::string> kept = {"other.json.tmp." + dead + ".0", "prefs.json",
                                     "prefs.json.tmp." + mine + ".1", "prefs.json.tmp.1.0",
                                     "prefs.json.tmp.x.0"};
    // The ids vary from run to run and digits sort as text, so the expected list is sorted the
    // same way as the one from Entries.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(dir.Path()), kept)
        << "this process's, a live one's, and other names are kept";
}

}  // namespace
