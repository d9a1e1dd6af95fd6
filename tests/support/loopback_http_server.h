#pragma once
// LoopbackHttpServer: a small HTTP server on 127.0.0.1 for the tests of the HTTP client and of the SDK's
// requests. It listens on a free port on its own thread from construction to destruction and serves a fixed
// set of routes:
//   GET  /text?...        200 "hello" (the query is ignored)
//   GET  /json            200 a reply with "uid", "uuid" and "app_id" members
//   GET  /missing         404 "no such page"
//   GET  /big/<n>         200 a body of n bytes 'x'
//   GET  /big-missing/<n> 404 with a body of n bytes 'x'
//   GET  /slow            waits until the server stops (or 10 s), then 200 "late": a reply that never comes in time
//   GET  /redirect/<to>   302 to the Location "<to>" percent-decoded (a path of this server or another URL)
//   GET  /loop            302 to /loop, for ever
//   GET  /chain/<n>       after 200 ms, 302 to /chain/<n - 1>; /chain/0 is 200 "hello" at once
//   POST /echo            200 "<content type>|<body>"
//   GET  /files/<name>    200 the bytes given to Serve(name, ...), after its delay; 404 for a name not served
//   POST any other path   recorded in Posts() (path and form fields, in arrival order) and answered with the reply
//                         SetReply gave that path (after its delay, cut short when the server stops); 404 "no
//                         reply set" for a path without one
// Hits() counts the requests each path received, so a test can tell that nothing was sent.
//
// RefusedPort gives a port on 127.0.0.1 that nothing listens on, for a refused connection.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class LoopbackHttpServer {
public:
    // One recorded POST.
    struct Post {
        std::string path;
        std::string contentType;
        httplib::Params fields;  // the decoded form fields (name -> value, a name may repeat)
    };

    LoopbackHttpServer() {
        m_server.Get("/text", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.set_content("hello", "text/plain");
        });
        m_server.Get("/json", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.set_content(R"({"code":1,"uid":4711,"uuid":"d1e2","app_id":"a-99","msg":"ok"})", "application/json");
        });
        m_server.Get("/missing", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.status = 404;
            r.set_content("no such page", "text/plain");
        });
        m_server.Get(R"(/big/(\d+))", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.set_content(std::string(std::stoul(q.matches[1]), 'x'), "application/octet-stream");
        });
        m_server.Get(R"(/big-missing/(\d+))", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.status = 404;
            r.set_content(std::string(std::stoul(q.matches[1]), 'x'), "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            std::unique_lock lock(m_mutex);
            m_release.wait_for(lock, std::chrono::seconds(10), [this] { return m_stopping; });
            r.set_content("late", "text/plain");
        });
        m_server.Get(R"(/redirect/(.+))", [this](const httplib::Request& q, httplib::Response& r) {
            Hit("/redirect");
            r.set_redirect(httplib::detail::decode_url(q.matches[1], false), 302);
        });
        m_server.Get("/loop", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.set_redirect("/loop", 302);
        });
        m_server.Get(R"(/chain/(\d+))", [this](const httplib::Request& q, httplib::Response& r) {
            Hit("/chain");
            const unsigned long left = std::stoul(q.matches[1]);
            if (left == 0) {
                r.set_content("hello", "text/plain");
                return;
            }
            std::unique_lock lock(m_mutex);
            m_release.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_stopping; });
            r.set_redirect("/chain/" + std::to_string(left - 1), 302);
        });
        m_server.Get(R"(/files/(.+))", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            std::unique_lock lock(m_mutex);
            const auto it = m_files.find(q.matches[1].str());
            if (it == m_files.end()) {
                r.status = 404;
                r.set_content("no such file", "text/plain");
                return;
            }
            const File file = it->second;
            m_release.wait_for(lock, file.delay, [this] { return m_stopping; });
            r.set_content(file.body, file.contentType);
        });
        m_server.Post("/echo", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            r.set_content(q.get_header_value("Content-Type") + "|" + q.body, "text/plain");
        });
        m_server.Post(R"(/.*)", [this](const httplib::Request& q, httplib::Response& r) {
            Hit(q.path);
            std::unique_lock lock(m_mutex);
            m_posts.push_back({q.path, q.get_header_value("Content-Type"), q.params});
            const auto it = m_replies.find(q.path);
            if (it == m_replies.end()) {
                r.status = 404;
                r.set_content("no reply set", "text/plain");
                return;
            }
            const Reply reply = it->second;
            m_release.wait_for(lock, reply.delay, [this] { return m_stopping; });
            r.status = reply.status;
            r.set_content(reply.body, "application/json");
        });
        // One request per connection: a kept-alive connection would hold the server's stop for its idle time-out.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("the loopback test server could not bind");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Until it runs, stop() would not end the listening loop and the destructor would wait for ever.
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_release.notify_all();
        m_server.stop();
        m_thread.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // GET /files/<name> answers `body` once `delay` has passed (the server's stop cuts the wait short).
    void Serve(const std::string& name, std::string body, std::chrono::milliseconds delay = {},
               std::string contentType = "image/png") {
        std::lock_guard lock(m_mutex);
        m_files[name] = File{std::move(body), delay, std::move(contentType)};
    }

    int Hits(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        const auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }

    // What a POST to `path` gets from now on.
    void SetReply(const std::string& path, int status, std::string body,
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        std::lock_guard lock(m_mutex);
        m_replies[path] = Reply{status, std::move(body), delay};
    }

    std::vector<Post> Posts() const {
        std::lock_guard lock(m_mutex);
        return m_posts;
    }

private:
    struct Reply {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };
    struct File {
        std::string body;
        std::chrono::milliseconds delay{0};
        std::string contentType;
    };

    void Hit(const std::string& path) {
        std::lock_guard lock(m_mutex);
        ++m_hits[path];
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_stopping = false;
    std::map<std::string, int> m_hits;
    std::map<std::string, Reply> m_replies;
    std::vector<Post> m_posts;
    std::map<std::string, File> m_files;
};

// A loopback port that nothing listens on: bound and released at once, so a connection to it is refused.
inline int RefusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("no free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace test_support
