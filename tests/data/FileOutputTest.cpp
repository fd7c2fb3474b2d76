/*
 * Checks that replacing a file is all or nothing: a write that fails or is killed before the
 * rename leaves the old bytes readable. The tests put a hook in WriteStepFault, which is called
 * with the step about to run and can make it fail, and then compare the file and the folder
 * listing.
 */
#include "data/FileOutput.h"
#include "data/StreamUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TBytes = std::vector<uint8_t>;

const TBytes kOld = {'o', 'l', 'd', ' ', 's', 'a', 'v', 'e'};
const TBytes kNew(4096, 0x5A);

// FailOne receives just the step, so the one to fail is handed over through this variable.
TWriteStep FailingStep;

// An errno value makes the step fail; 0 lets it go ahead.
int FailOne(TWriteStep step) { return step == FailingStep ? ENOSPC : 0; }

// Names with a leading dot, . and .. among them, are left out. The order is whatever readdir
// gives, which is enough for comparing with a single name.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

TEST(WholeFileWrite, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary)
{
    for (TWriteStep step : {TWriteStep::OpenFolder, TWriteStep::Open, TWriteStep::Write, TWriteStep::Flush,
                            TWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TTempFolder folder;
        const std::string path = folder.Write("Save01.qsd", std::string(kOld.begin(), kOld.end()));
        FailingStep = step;
        WriteStepFault = &FailOne;
        try {
            WriteWholeFile(path, kNew);
            ADD_FAILURE() << "the failed write was reported as done";
        } catch (const EFOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        // The hook is global and would otherwise act on later writes too.
        WriteStepFault = nullptr;
        EXPECT_EQ(ReadWholeFile(path), kOld);
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Save01.qsd"});
    }
}

TEST(WholeFileWrite, AWriterKilledBeforeTheRenameLeavesTheOldFileReadable)
{
    TTempFolder folder;
    const std::string path = folder.Write("Save01.qsd", std::string(kOld.begin(), kOld.end()));
    // The hook set in the child does not reach the parent, whose own write below runs undisturbed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteStepFault = [](TWriteStep step) {
            if (step == TWriteStep::Rename)
                raise(SIGKILL);  // the new bytes are written and flushed, not yet in place
            return 0;
        };
        WriteWholeFile(path, kNew);
        // Reached only if the signal did not come. It keeps the child from running on into the
        // remaining tests, and the parent then sees a normal exit and fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadWholeFile(path), kOld);
    // The next write goes through over what the killed one left.
    WriteWholeFile(path, kNew);
    EXPECT_EQ(ReadWholeFile(path), kNew);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Save01.qsd"});
}

TEST(WholeFileWrite, TheHeadOfAFileIsReadUpToItsLimit)
{
    TTempFolder folder;
    const std::string path = folder.Write("file.bin", "0123456789");
    EXPECT_EQ(ReadFileHead(path, 4), (TBytes{'0', '1', '2', '3'}));
    EXPECT_EQ(ReadFileHead(path, 100).size(), 10u);
    EXPECT_THROW(ReadFileHead(folder.Path() + "missing", 4), EFOpenError);
}

}  // namespace
