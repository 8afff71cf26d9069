#pragma once
// HttpClient: sends HttpRequests on one worker thread, in the order they were sent, and
// hands each response to its request's callback on the main thread, from
// deliverCompleted(), which the director calls every frame (in send order). A callback
// whose owner is gone by then is dropped (see HttpRequest).
//
// Every exchange has a connect time-out of 5 s and a total time-out of 20 s, verifies TLS
// peers, follows no redirect for a POST, and fails when the response is over 1 MiB.
// Nothing of a request's body is ever logged.
//
// Delivery is "as ready" (never waits: the window's frame loop must not block) or
// "waiting" (each frame first waits for every request sent before it to end, bounded by
// the time-outs), which makes headless runs the same however fast the server answers.
//
// Main thread only, except the worker. One instance per process; destroyInstance() (the
// director's end) cancels what is in flight, joins the worker and drops every callback.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class HttpClient {
public:
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTotalTimeoutMs = 20000;
    static constexpr size_t kMaxResponseBytes = 1 << 20;

    static HttpClient* getInstance();
    // Null when no client has been made (nothing was ever sent).
    static HttpClient* peekInstance();
    static void destroyInstance();

    // Queues the request (retained until its response is delivered).
    void send(HttpRequest* request);
    // Delivers the responses that have come back (main thread, once a frame).
    void deliverCompleted();
    // Requests sent and not yet delivered.
    size_t getPendingCount() const { return pending_.size(); }

    void setWaitForResponses(bool wait) { waitForResponses_ = wait; }
    bool isWaitingForResponses() const { return waitForResponses_; }

    // Replaces the transport (tests). Waits for the exchange in progress, if any, to end.
    void setTransport(std::unique_ptr<HttpTransport> transport);

private:
    struct Job {
        RefPtr<HttpRequest> request;  // touched on the main thread only
        HttpExchange exchange;        // read by the worker
        HttpOutcome outcome;          // written by the worker before `done`
        bool done = false;            // guarded by mutex_
    };

    HttpClient();
    ~HttpClient();
    void workerLoop();
    void startWorker();

    std::deque<std::shared_ptr<Job>> pending_;  // main thread, in send order
    bool waitForResponses_ = false;

    std::mutex mutex_;
    std::condition_variable workAvailable_, workDone_;
    std::deque<std::shared_ptr<Job>> queue_;  // not yet taken by the worker
    std::unique_ptr<HttpTransport> transport_;
    std::thread worker_;
    bool stopping_ = false;
    bool busy_ = false;  // the worker is inside perform()
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
