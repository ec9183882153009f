#pragma once
// A virtual screen of a grower's size for the benchmark and the program it
// starts: windows are measured as they paint on a screen, with the X
// server's round trips, not as they paint offscreen. The server runs as long
// as this object; it is made before the application, which takes its screen
// at its making.
#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

class Scherm {
public:
    Scherm()
    {
        int pijp[2];
        if (::pipe(pijp) != 0)
            throw std::runtime_error(std::string("no pipe for Xvfb: ") + std::strerror(errno));
        // The server writes the number of the display it took to the pipe once it listens.
        const std::string fd = std::to_string(pijp[1]);
        const char *argumenten[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp", nullptr};
        const int fout = ::posix_spawnp(&m_server, "Xvfb", nullptr, nullptr, const_cast<char **>(argumenten), environ);
        ::close(pijp[1]);
        if (fout != 0) {
            ::close(pijp[0]);
            throw std::runtime_error(std::string("cannot start Xvfb to give the windows a screen: ") + std::strerror(fout));
        }
        QByteArray nummer;
        char teken = 0;
        while (::read(pijp[0], &teken, 1) == 1 && teken != '\n')
            nummer += teken;
        ::close(pijp[0]);
        if (nummer.isEmpty()) {
            stop();
            throw std::runtime_error("Xvfb did not start");
        }
        qputenv("DISPLAY", ':' + nummer);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~Scherm() { stop(); }
    Scherm(const Scherm &) = delete;
    Scherm &operator=(const Scherm &) = delete;

private:
    void stop()
    {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }

    pid_t m_server = 0;
};

} // namespace bench
