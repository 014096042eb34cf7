// The operator's command line: what it refuses, and that a refused line starts
// nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Handed to posix_spawn so that the server runs with the test's own environment.
extern char** environ;

namespace {

struct Outcome {
    int code = -1; // -1: still running after the wait (it started serving)
    std::string err;
};

// Runs the real server binary in a fresh temporary directory per test, which is deleted afterwards
// with the database and the error output in it.
class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/hog-cli-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Starts the binary with the given words and waits up to 200 times 25 ms, about 5 seconds, for
    // it to exit. The words are taken by value because argv points into their storage.
    Outcome run(std::vector<std::string> words) const {
        const std::string errFile = dir_ + "/err";
        words.insert(words.begin(), HOG_SERVER_BINARY);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Going to a file rather than a pipe, the error text cannot block the child, however long
        // it gets.
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        Outcome outcome;
        int status = 0;
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // A death by signal is kept apart from normal exit codes in the shell's way:
                // signal 9 gives 137.
                outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // The code stays -1 here, so a test expecting 2 fails. The second waitpid reaps the child
        // before its output is read.
        if (outcome.code == -1) {
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
        }
        std::ifstream in(errFile);
        std::stringstream text;
        text << in.rdbuf();
        outcome.err = text.str();
        return outcome;
    }

    // Runs within one test share this file, so an event scheduled by one command is there for the
    // next.
    std::string db() const { return "sqlite:" + dir_ + "/hog.db"; }

    std::string dir_;
};

TEST_F(CommandLine, StrayWordsAndOptionsAreRefusedWithTheUsage) {
    const struct {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"--clock-offset", "3600", "admin", "--db", db(), "event", "list"}, "\"admin\" comes first"},
        {{"serve"}, "unexpected word \"serve\""},
        {{"--listen", "127.0.0.1:0", "--db", db(), "extra"}, "unexpected word \"extra\""},
        {{"--listen", "127.0.0.1:0", "--port", "80"}, "unknown option --port"},
        {{"--listen", "127.0.0.1:0", "--all"}, "unknown option --all"},
        {{"--threads"}, "needs a value"},
        {{"--listen", "127.0.0.1:0", "--shipment-committers", "-1"}, "--shipment-committers takes 0"},
        {{"admin", "--db", db(), "event", "list", "--verbose", "1"}, "unknown option --verbose"},
        {{"admin", "--db", db(), "gift", "list", "all"}, "unexpected word \"all\""},
        {{"admin", "--db", db(), "--clock-offset", "soon", "event", "list"}, "whole number"},
        {{"admin", "--db", db()}, "admin commands"},
    };
    // Exit code 2 also shows that nothing was served, as a server that started would have given
    // -1.
    for (const auto& c : cases) {
        const Outcome o = run(c.words);
        EXPECT_EQ(o.code, 2) << c.words.front() << " ... " << c.words.back() << "\n" << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage: hogmire-server"), std::string::npos) << o.err;
    }
}

TEST_F(CommandLine, AdminTakesTheClockOffsetAfterItsCommand) {
    // An event that ended an hour ago on a clock moved two days on: tallied under
    // that clock.
    const auto offsetRun = [&](std::vector<std::string> words) {
        // Wraps the command on both sides: "event tally 1" becomes "admin --db ... event tally 1
        // --clock-offset 172800", which is two days in seconds.
        words.insert(words.begin(), {"admin", "--db", db()});
        words.insert(words.end(), {"--clock-offset", "172800"});
        return run(words);
    };
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const auto local = [](std::time_t t) {
        char text[32];
        std::tm parts{};
        localtime_r(&t, &parts);
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
        return std::string(text);
    };
    // The event runs from 1 to 47 hours from now. On the moved clock, at 48 hours, it is over,
    // while its results period of five days is still open.
    EXPECT_EQ(offsetRun({"event", "schedule", "--start", local(now + 3600), "--end", local(now + 86400 * 2 - 3600),
                         "--results-until", local(now + 86400 * 5)})
                  .code,
              0);
    EXPECT_EQ(offsetRun({"event", "tally", "1"}).code, 0);
    // The same event without the offset: on the real clock it has not even started, so publishing
    // is refused.
    const Outcome unmoved = run({"admin", "--db", db(), "event", "publish", "1"});
    EXPECT_EQ(unmoved.code, 2);
    EXPECT_NE(unmoved.err.find("has not ended"), std::string::npos) << unmoved.err;
}

} // namespace
