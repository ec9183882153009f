#pragma once
// A web service on 127.0.0.1 that answers every POST with a reply far longer
// than any answer of the real services (100 MB of XML text), sent in pieces
// as a server streams it, with or without announcing its length. It counts
// what it got out and whether the client closed the connection before the
// end, so a test can tell a client that stopped early from one that read
// it all.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace testsupport {

class GrootAntwoord {
public:
    static constexpr std::uint64_t kGrootte = 100ull * 1024 * 1024;

    // `lengteVooraf`: with a Content-Length header, else chunked.
    explicit GrootAntwoord(bool lengteVooraf)
    {
        m_server.Post(R"(/.*)", [this, lengteVooraf](const httplib::Request &, httplib::Response &res) {
            const auto stuk = [this](std::size_t offset, std::size_t lengte, httplib::DataSink &sink) {
                const std::size_t n = std::min<std::size_t>({lengte, m_blok.size(), std::size_t(kGrootte - offset)});
                if (!sink.write(m_blok.data(), n)) {
                    m_afgebroken = true;
                    return false;
                }
                m_verstuurd += n;
                return true;
            };
            if (lengteVooraf) {
                res.set_content_provider(kGrootte, "text/xml; charset=utf-8", stuk);
            } else {
                res.set_chunked_content_provider("text/xml; charset=utf-8", [this, stuk](std::size_t offset, httplib::DataSink &sink) {
                    if (offset >= kGrootte) {
                        sink.done();
                        return true;
                    }
                    return stuk(offset, m_blok.size(), sink);
                });
            }
        });
        m_poort = m_server.bind_to_any_port("127.0.0.1");
        m_draad = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GrootAntwoord()
    {
        m_server.stop();
        m_draad.join();
    }
    GrootAntwoord(const GrootAntwoord &) = delete;
    GrootAntwoord &operator=(const GrootAntwoord &) = delete;

    int poort() const { return m_poort; }
    std::uint64_t verstuurd() const { return m_verstuurd; }
    // Polls until the server has seen the client go (or gave up after 10 s).
    bool clientGestopt() const
    {
        for (int i = 0; i < 1000 && !m_afgebroken; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_afgebroken;
    }

private:
    // Text that looks like the start of an answer that goes on and on.
    std::string m_blok = std::string(64 * 1024, 'A');
    httplib::Server m_server;
    std::thread m_draad;
    int m_poort = 0;
    std::atomic<std::uint64_t> m_verstuurd{0};
    std::atomic_bool m_afgebroken{false};
};

} // namespace testsupport
