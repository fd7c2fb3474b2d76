/*
 * Checks what the global Application does with exceptions, host events and close signals. The
 * fixture puts a headless host and a form behind it, and each test hangs lambdas on the handlers
 * to record what reaches them. The Run tests first script cues at given milliseconds, then let Run
 * play them on the host's own clock, so order and elapsed time can be compared exactly.
 */
#include "host/Application.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>
#include <thread>

#include "host/Form.h"
#include "host/Signals.h"
#include "host/headless/HeadlessHost.h"

namespace {

struct ApplicationTest : ::testing::Test {
    THeadlessHost host;
    TForm form;
    void SetUp() override
    {
        SetHost(&host);
        Application.Initialize();
        Application.MainForm = &form;
        host.OpenWindow("");
    }
    // The global holds the address of a fixture member, so it is cleared before that member is
    // destroyed.
    void TearDown() override { SetHost(nullptr); }
};

TEST_F(ApplicationTest, ExceptionsReachTheHandlerAsExceptionsAndAbortsStaySilent)
{
    std::vector<std::string> seen;
    Application.OnException = [&](const Exception& error) { seen.push_back(error.Message); };
    // EAbort must leave no trace, which is why the expected list starts with the second call.
    Application.HandleException(std::make_exception_ptr(EAbort()));
    Application.HandleException(std::make_exception_ptr(Exception("Invalid Item")));
    // The handler takes an Exception, so standard exceptions arrive converted: bad_alloc gets a
    // fixed text, runtime_error keeps its own.
    Application.HandleException(std::make_exception_ptr(std::bad_alloc()));
    Application.HandleException(std::make_exception_ptr(std::runtime_error("plain")));
    EXPECT_EQ(seen, (std::vector<std::string>{"Invalid Item", "Out of memory", "plain"}));
    EXPECT_EQ(Application.ExitCode, 0);
}

TEST_F(ApplicationTest, WithoutHandlerAnErrorBoxIsShownCaptionedWithTheTitle)
{
    Application.Title = "My Game";
    Application.HandleException(std::make_exception_ptr(Exception("broken")));
    ASSERT_EQ(host.Boxes.size(), 1u);
    EXPECT_EQ(host.Boxes[0].Text, "broken");
    EXPECT_EQ(host.Boxes[0].Caption, "My Game");
    EXPECT_EQ(Application.ExitCode, 1);
}

TEST_F(ApplicationTest, ACloseSignalEndsAnErrorBoxWaitingForItsAnswer)
{
    // Needed before the kill below, since an unhandled SIGTERM would end the test process itself.
    InstallCloseSignals();
    // A box as the window system shows one: in a child process, waited for
    // by a wait that no signal interrupts.
    int boxStatus = 0;
    // Holds the signal back until the child exists.
    std::atomic<bool> boxUp{false};
    auto box = [&] {
        pid_t child = fork();
        if (child == 0) {
            sleep(20);  // nobody answers
            _exit(0);
        }
        boxUp = true;
        while (waitpid(child, &boxStatus, 0) == -1 && errno == EINTR) {
        }
    };
    std::thread terminal([&] {
        while (!boxUp)
            std::this_thread::yield();
        kill(getpid(), SIGTERM);
    });
    EXPECT_TRUE(ShowUntilCloseSignal(box));
    terminal.join();
    // The child died by a signal and did not reach its _exit(0), so the wait ended early because
    // the child was killed.
    EXPECT_TRUE(WIFSIGNALED(boxStatus));
    EXPECT_FALSE(TakeCloseSignal());  // taken by the wait

    // Answered: no signal involved.
    EXPECT_FALSE(ShowUntilCloseSignal([] {}));
}

TEST_F(ApplicationTest, RunDispatchesEventsCallsIdleAndEndsOnTheMainFormsClose)
{
    std::vector<std::string> order;
    form.OnActivate = [&] { order.push_back(Application.Active() ? "active" : "inactive"); };
    form.OnKeyDown = [&](int key, bool, bool) {
        order.push_back("key " + std::to_string(key));
        // Run has to hand this to OnException and go on to the later cues.
        throw Exception("from a handler");
    };
    form.OnCloseQuery = [&](bool&) { order.push_back("close query"); };
    Application.OnException = [&](const Exception& error) { order.push_back(error.Message); };
    int idles = 0;
    Application.OnIdle = [&](bool& done) {
        ++idles;
        done = idles % 2 == 0;  // every second call lets the loop wait for an event
    };
    host.AtMs(5, THeadlessInput::Activation());
    host.AtMs(10, THeadlessInput::Down('A'));
    host.AtMs(20, THeadlessInput::Deactivation());
    host.AtMs(30, THeadlessInput::CloseRequest());
    Application.Run();
    EXPECT_EQ(order, (std::vector<std::string>{"active", "key 65", "from a handler", "inactive",
                                               "close query"}));
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(Application.Terminated());
    // Shows that the scripted close ended the run, not a script that ran out.
    EXPECT_FALSE(host.Stalled);
    EXPECT_GE(idles, 4);
}

TEST_F(ApplicationTest, RefusedCloseKeepsTheApplicationRunning)
{
    int queries = 0;
    // The first query compares 1 > 1 and refuses, the second 2 > 1 and agrees, so Run returns at
    // 20 ms.
    form.OnCloseQuery = [&](bool& canClose) { canClose = ++queries > 1; };
    host.AtMs(10, THeadlessInput::CloseRequest());
    host.AtMs(20, THeadlessInput::CloseRequest());
    Application.Run();
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(host.Elapsed(), 20u);
}

}  // namespace
