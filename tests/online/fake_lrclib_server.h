// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef VERSANTO_FAKE_LRCLIB
#error "Tests of the lyrics database define VERSANTO_PYTHON and VERSANTO_FAKE_LRCLIB"
#endif

extern char **environ;

namespace versanto::test {

// The fake LRCLIB server (fake_lrclib_server.py) in a process of its own on 127.0.0.1, for
// as long as this object lives.
class FakeLrclibServer
{
public:
    FakeLrclibServer()
    {
        // A proxy from the environment would take the requests away from 127.0.0.1; the tool
        // the tests start inherits this environment too.
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            ::unsetenv(name);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        char python[] = VERSANTO_PYTHON;
        char script[] = VERSANTO_FAKE_LRCLIB;
        char *argv[] = {python, script, nullptr};
        const int spawned = posix_spawn(&m_pid, python, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            ::close(pipeEnds[0]);
            m_pid = 0;
            ADD_FAILURE() << "cannot start " << python << ": " << std::strerror(spawned);
            return;
        }
        // The first line names the port; reading it also waits until the server listens.
        std::string line;
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(pipeEnds[0]);
        if (line.rfind("PORT ", 0) != 0) {
            ADD_FAILURE() << "the fake server did not start: " << line;
            return;
        }
        m_url = "http://127.0.0.1:" + line.substr(5);
    }
    FakeLrclibServer(const FakeLrclibServer &) = delete;
    FakeLrclibServer &operator=(const FakeLrclibServer &) = delete;
    ~FakeLrclibServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // "http://127.0.0.1:PORT", without a final slash.
    const std::string &url() const { return m_url; }

    // The JSON body publish last took, as the server's Python wrote it ("null" for none).
    std::string lastPublished() const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(m_url.substr(17))));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            const std::string request = "GET /test/published HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        "User-Agent: Versanto/0 (https://test.invalid)\r\n"
                                        "Connection: close\r\n\r\n";
            if (::write(fd, request.data(), request.size()) ==
                static_cast<ssize_t>(request.size())) {
                char chunk[4096];
                for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
                    answer.append(chunk, static_cast<std::size_t>(got));
            }
        }
        ::close(fd);
        const std::size_t body = answer.find("\r\n\r\n");
        return body == std::string::npos ? std::string() : answer.substr(body + 4);
    }

private:
    pid_t m_pid = 0;
    std::string m_url;
};

} // namespace versanto::test
