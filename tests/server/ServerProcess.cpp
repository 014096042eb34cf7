/*
 * Runs a server binary as a child process, learns its port from the first line it prints, and
 * later signals and reaps it. The constructor spawns one argument list, with wrapper commands in
 * front when asked, and blocks until that line or end of file arrives. The other methods work on
 * pid_, which stop sets back to 0, so cpuTicks is meaningful only before that.
 */
#include "ServerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ServerProcess::ServerProcess(const std::string& dbUrl, const std::vector<std::string>& extraArgs, int fileLimit,
                             const std::string& user, const std::string& errorLog) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args;
    if (!user.empty()) args = {"/usr/sbin/runuser", "-u", user, "--"};
    if (fileLimit > 0) {
        args.push_back("/usr/bin/prlimit");
        args.push_back("--nofile=" + std::to_string(fileLimit) + ":" + std::to_string(fileLimit));
    }
    for (const std::string a : {HOG_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", dbUrl.c_str(), "--master-data",
                                HOG_TEST_FIXTURES, "--maintenance-poll-ms", "0", "--threads", "2"}) {
        args.push_back(a);
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be complete by now: a later
    // push_back could move them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + args[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, the read below would never see end of file from a child
    // that died silently.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child is killed and reaped
        // here.
        stop(SIGKILL);
        throw std::runtime_error("server process did not start: " + line);
    }
    port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
}

void ServerProcess::stop(int signal) {
    // Makes a second stop harmless; kill with pid 0 would signal the caller's whole process group.
    if (pid_ == 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
}

long long ServerProcess::cpuTicks() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may itself hold spaces or parentheses, so counting starts
    // after the last one. Index 0 is then the state, field 3 of the line, and 11 and 12 are fields
    // 14 and 15.
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string f;
    long long ticks = 0;
    for (int i = 0; i < 13 && fields >> f; ++i) {
        if (i == 11 || i == 12) ticks += std::stoll(f); // utime, stime
    }
    return ticks;
}
