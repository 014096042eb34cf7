/*
 * Runs a private nginx in front of a set of loopback servers for as long as the object lives. The
 * constructor writes a configuration into a new temporary folder, spawns nginx on a free port and
 * returns once that port takes connections, so a caller may send requests at once. The destructor
 * uses the stored process id and folder to stop nginx and clear up.
 */
#include "LoopbackNginx.h"

#include "RawHttp.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";

// A port free right now (the kernel's pick), for nginx to listen on.
unsigned short freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays zero, which leaves the choice to bind; getsockname then reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("no free port");
    }
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace

LoopbackNginx::LoopbackNginx(const std::vector<unsigned short>& upstreams) {
    if (access(kNginx, X_OK) != 0) throw std::runtime_error("nginx missing (Debian package nginx)");
    char pattern[] = "/tmp/hognginx.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary folder");
    dir_ = pattern;
    port_ = freePort();
    std::ofstream conf(dir_ + "/nginx.conf");
    conf << "worker_processes 1;\npid " << dir_ << "/nginx.pid;\nerror_log " << dir_ << "/error.log;\n"
         << "events { worker_connections 256; }\nhttp {\n  access_log off;\n";
    // nginx's built-in temp paths may not be writable for the user running the tests, so each one
    // is moved into the folder.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        conf << "  " << temp << "_temp_path " << dir_ << "/" << temp << ";\n";
    }
    conf << "  upstream game {\n";
    // One failed attempt takes a server out of the rotation for five seconds.
    for (const unsigned short p : upstreams) conf << "    server 127.0.0.1:" << p << " max_fails=1 fail_timeout=5s;\n";
    // A server that is gone is skipped at once; a request it took with it is the
    // client's to send again (the game repeats a report until it is answered).
    conf << "    keepalive 16;\n  }\n  server {\n    listen 127.0.0.1:" << port_ << ";\n"
         << "    location / {\n      proxy_pass http://game;\n      proxy_http_version 1.1;\n"
         << "      proxy_set_header Connection \"\";\n      proxy_connect_timeout 1s;\n"
         << "      proxy_read_timeout 10s;\n    }\n  }\n}\n";
    // The text must be flushed to disk before nginx reads it.
    conf.close();
    // With the daemon mode off, pid_ stays the id of the nginx master, which the destructor
    // signals and waits for.
    std::vector<std::string> args = {kNginx, "-p", dir_, "-c", dir_ + "/nginx.conf", "-g", "daemon off;"};
    // argv points into the strings of args, so args must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ + "/start.log").c_str(), O_WRONLY | O_CREAT, 0644);
    const int spawned = posix_spawn(&pid_, kNginx, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start nginx");
    // Up to 100 tries with 50 ms between them, about five seconds in all.
    for (int i = 0; i < 100; ++i) {
        const int fd = rawConnect(port_);
        if (fd >= 0) {
            close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("nginx did not start; see " + dir_ + "/start.log");
}

LoopbackNginx::~LoopbackNginx() {
    if (pid_ != 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // nginx must be gone before its folder is removed.
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}
