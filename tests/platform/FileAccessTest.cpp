// Reading and replacing files through the platform's one door to them: only regular files are
// read or replaced, never waited on, and a replaced file is the one a link points at.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gfx/TestFiles.h"
#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Binary mode keeps the bytes exact. Opening follows links, so a link gives its target's contents;
// a file that cannot be opened gives an empty string.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets files up without the code under test. It truncates an existing file, and the unnamed stream
// closes at the end of the statement, so the bytes are written before this returns.
void Write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The tests mix bare names with paths under scratch_.Path(), so they depend on the scratch
// directory being the working directory while they run.
class FileAccessTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory scratch_;
    // Makes a FIFO with nobody at its other end. A plain open for reading would wait there for a
    // writer, which is what the tests must be able to notice.
    fs::path Fifo(const std::string& name) const
    {
        const fs::path path = scratch_.Path() / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

TEST_F(FileAccessTest, OnlyRegularFilesAreReadAndNothingElseIsWaitedOn)
{
    struct Case {
        const char* name;
        fs::path path;
        const char* reason;
    };
    fs::create_directory(scratch_.Path() / "folder");
    // The link is made before the FIFO it names, which is allowed because a link may dangle;
    // Fifo("pipe") in the table below creates the target.
    fs::create_symlink(scratch_.Path() / "pipe", scratch_.Path() / "link to the pipe");
    const Case cases[] = {
        {"a FIFO nobody writes", Fifo("pipe"), "is a FIFO"},
        {"a link to that FIFO", scratch_.Path() / "link to the pipe", "is a FIFO"},
        {"a directory", scratch_.Path() / "folder", "is a directory"},
        {"a device without end", "/dev/zero", "is a device"},
        {"a missing file", scratch_.Path() / "missing", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes;
        std::string text, error, textError;
        Result bytesRead = kOk, textRead = kOk;
        // Both readers run under this check, so one that blocks on the FIFO fails the test.
        // Reading /dev/zero to its end would never finish either.
        EXPECT_TRUE(testfiles::ReturnsWithoutWaiting(
            [&] {
                bytesRead = ReadFileBytes(c.path.string(), 1 << 20, &bytes, &error);
                textRead = ReadFileText(c.path.string(), 1 << 20, &text, &textError);
            },
            scratch_.Path() / "pipe"));
        // Something that is not a regular file gives the same result as a missing one; only the
        // message tells them apart.
        EXPECT_EQ(bytesRead, kNotFound);
        EXPECT_EQ(textRead, kNotFound);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(textError, error);
        // The reason must open this text, whereas the readers' error need only contain it.
        EXPECT_EQ(NotARegularFile(c.path.string()).find(c.reason), 0u) << NotARegularFile(c.path.string());
    }
    Write("plain.txt", "plain");
    std::string text;
    ASSERT_EQ(ReadFileText("plain.txt", 100, &text), kOk);
    EXPECT_EQ(text, "plain");
    EXPECT_EQ(NotARegularFile("plain.txt"), "");
    // Five bytes against a limit of four is a failure, not a shortened text, and the code differs
    // from that of a missing file.
    EXPECT_EQ(ReadFileText("plain.txt", 4, &text), kFail) << "larger than asked";
}

TEST_F(FileAccessTest, AReplacedLinkStaysALinkAndItsTargetGetsTheBytes)
{
    fs::create_directories("dotfiles/deep");
    Write("dotfiles/deep/settings.json", "old");
    struct Case {
        const char* name;
        fs::path link;
        // pointsAt is what the link itself holds, and target is the file that must end up with the
        // bytes. They differ for the chained link, which names relative.json but ends at
        // settings.json.
        fs::path pointsAt;
        fs::path target;
    };
    // The order matters: the chained case goes through relative.json, which the case before it
    // creates.
    const Case cases[] = {
        {"absolute", "absolute.json", scratch_.Path() / "dotfiles/deep/settings.json", "dotfiles/deep/settings.json"},
        {"relative", "relative.json", "dotfiles/deep/settings.json", "dotfiles/deep/settings.json"},
        {"a link to a link", "chained.json", "relative.json", "dotfiles/deep/settings.json"},
        {"dangling: the target is made", "dangling.json", "dotfiles/new.json", "dotfiles/new.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.pointsAt, c.link);
        std::string error;
        // Each case writes its own name, so bytes left in the shared target by an earlier case
        // cannot pass for this one's.
        ASSERT_TRUE(WriteFileAtomically(c.link.string(), c.name, &error)) << error;
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsAt);
        EXPECT_EQ(Contents(c.target), c.name);
        // No temporary file may remain beside the target or beside the link.
        EXPECT_FALSE(fs::exists(c.target.string() + ".tmp"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(c.link.string() + ".tmp")));
    }
}

TEST_F(FileAccessTest, OnlyARegularFileIsReplacedAndAnythingElseIsLeftAsItIs)
{
    struct Case {
        const char* name;
        fs::path path;
        const char* reason;
    };
    fs::create_directory("folder");
    const fs::path fifo = Fifo("pipe");
    fs::create_symlink("pipe", "link to the pipe");
    std::vector<Case> cases = {
        {"a FIFO", fifo, "is not a regular file"},
        {"a link to a FIFO", "link to the pipe", "is not a regular file"},
        {"a directory", "folder", "is a directory"},
    };
    // A device node of our own (as root), so that no real device is at risk.
    if (::mknod("full", S_IFCHR | 0600, makedev(1, 7)) == 0) cases.push_back({"a device", "full", "is not a regular"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // symlink_status looks at the link itself and status at what it points to. Comparing both
        // shows that neither the link nor the FIFO behind it was replaced.
        const auto before = fs::symlink_status(c.path).type();
        const auto pointed = fs::status(c.path).type();
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.path.string(), "bytes", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(c.path).type(), before);
        EXPECT_EQ(fs::status(c.path).type(), pointed);
    }
}

TEST_F(FileAccessTest, WhatAKilledWriteLeftUnderTheTemporaryNameIsClearedNotFollowed)
{
    Write("victim", "not yours");
    struct Case {
        const char* name;
        // Puts something under the temporary name, as an interrupted write might have.
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a half-written file",
         [] {
             Write("SAVEGAME01.X.tmp", "half a sa");
         }},
        {"a link to another file",
         [] {
             // Writing through this link would overwrite victim, which is why its contents are
             // checked after each case.
             fs::create_symlink("victim", "SAVEGAME01.X.tmp");
         }},
        {"a FIFO",
         [this] {
             Fifo("SAVEGAME01.X.tmp");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the old contents, since the case before left "new save" here and a write that
        // did nothing would otherwise go unnoticed.
        Write("SAVEGAME01.X", "old save");
        c.leave();
        bool written = false;
        std::string error;
        EXPECT_TRUE(testfiles::ReturnsWithoutWaiting(
            [&] { written = WriteFileAtomically("SAVEGAME01.X", "new save", &error); }, "SAVEGAME01.X.tmp"));
        EXPECT_TRUE(written) << error;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("SAVEGAME01.X")));
        EXPECT_EQ(Contents("SAVEGAME01.X"), "new save");
        EXPECT_EQ(Contents("victim"), "not yours");
        // Asking about the name itself also catches a link or a FIFO left there.
        EXPECT_FALSE(fs::exists(fs::symlink_status("SAVEGAME01.X.tmp")));
        // Clears the name for the next case should the check above have failed; removing a missing
        // file does no harm.
        fs::remove("SAVEGAME01.X.tmp");
    }
}

TEST_F(FileAccessTest, AReplacedFileKeepsItsPermissions)
{
    Write("settings.json", "private");
    // A newly created file would normally take its mode from the umask, often readable by others,
    // so the old file's mode has to be carried over to the replacement.
    fs::permissions("settings.json", fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically("settings.json", "still private", &error)) << error;
    EXPECT_EQ(fs::status("settings.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
