#pragma once
// LoopbackServer: a real HTTP server on 127.0.0.1 and a free port, run by the test itself
// (cpp-httplib), that records every request it receives (method, path, content type,
// body) and answers POSTs with the status the test sets. hold() makes it keep its answers
// back until release(), to answer after the game has moved on. Stops with the object.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

struct ReceivedRequest {
    std::string method, path, contentType, body;
};

class LoopbackServer {
public:
    LoopbackServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            received_.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
            arrived_.notify_all();
            released_.wait(lock, [this] { return !holding_ || stopping_; });
            res.status = status_;
            if (!location_.empty()) res.set_header("Location", location_);
            res.set_content(answer_, "text/plain");
        };
        server_.Post(R"(/.*)", handle);
        server_.Get(R"(/.*)", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens once bound; the accept loop starts with the thread.
        for (int i = 0; i < 1000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Stops listening (later requests find nothing there) and ends the thread.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void setStatus(int status) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
    }
    void setAnswer(std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(body);
    }
    // Answers with a Location header (with a 3xx status, a redirect).
    void setLocation(std::string url) {
        std::lock_guard<std::mutex> lock(mutex_);
        location_ = std::move(url);
    }
    void hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            holding_ = false;
        }
        released_.notify_all();
    }
    // Waits (at most 10 s) until `count` requests have arrived.
    bool waitForRequests(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= count; });
    }
    std::vector<ReceivedRequest> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable arrived_, released_;
    std::vector<ReceivedRequest> received_;
    int status_ = 200;
    std::string answer_ = "ok";
    std::string location_;
    bool holding_ = false;
    bool stopping_ = false;
};

// The value of `key` in a form body, percent-decoded ("+" stays "+": our bodies encode
// spaces as %20); "" and false when absent.
inline bool formValue(const std::string& body, const std::string& key, std::string& value) {
    size_t at = 0;
    while (at <= body.size()) {
        size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(at, end - at);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == key) {
            value.clear();
            const std::string raw = pair.substr(eq + 1);
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '%' && i + 2 < raw.size()) {
                    value += char(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    value += raw[i];
                }
            }
            return true;
        }
        at = end + 1;
    }
    value.clear();
    return false;
}

}  // namespace test
