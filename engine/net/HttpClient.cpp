/*
 * Runs HTTP exchanges on a worker thread and brings their outcomes back to the main thread. send()
 * puts a job in pending_, which keeps the send order, and in queue_, from which workerLoop() takes
 * it. deliverCompleted() removes finished jobs from the front of pending_ and runs their
 * callbacks. mutex_ guards queue_, the done marks and the busy and stopping flags, while pending_
 * and the requests belong to the main thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/net/curl/CurlTransport.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
HttpClient* gClient = nullptr;
}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!gClient) gClient = new HttpClient;
    return gClient;
}

HttpClient* HttpClient::peekInstance() { return gClient; }

void HttpClient::destroyInstance() {
    delete gClient;
    gClient = nullptr;
}

HttpClient::HttpClient() : transport_(std::make_unique<CurlTransport>()) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // falling asleep.
        stopping_ = true;
        queue_.clear();
    }
    cancelled_.store(true);
    workAvailable_.notify_all();
    // The worker must have ended before pending_ is cleared and the members it uses are destroyed.
    if (worker_.joinable()) worker_.join();
    pending_.clear();  // releases the requests on the main thread; no callback runs
}

void HttpClient::startWorker() {
    // The thread starts with the first queued request and is then reused.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    if (!transport) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // perform() runs without the lock, so busy_ tells whether transport_ is in use. Holding the
    // lock through the swap keeps the worker from taking another job meanwhile.
    workDone_.wait(lock, [this] { return !busy_; });
    transport_ = std::move(transport);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_shared<Job>();
    job->request = request;
    job->exchange.post = request->getRequestType() == HttpRequest::Type::POST;
    job->exchange.url = request->getUrl();
    job->exchange.body = request->getRequestData();
    job->exchange.headers = request->getHeaders();
    job->exchange.connectTimeoutMs = kConnectTimeoutMs;
    job->exchange.totalTimeoutMs = kTotalTimeoutMs;
    job->exchange.maxResponseBytes = kMaxResponseBytes;
    job->exchange.followRedirects = !job->exchange.post;
    // Refused addresses are entered too, so their failure arrives through the callback in its turn
    // and not from inside send().
    pending_.push_back(job);
    if (!Application::isOpenableURL(job->exchange.url)) {  // http or https with a host, no blanks
        // Never reaches a transport: fails at the next delivery.
        job->outcome.error = "not an http or https address";
        // Needs no lock, as this job never enters queue_ and the worker cannot see it.
        job->done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
    }
    startWorker();
    workAvailable_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = queue_.front();
            queue_.pop_front();
            busy_ = true;
        }
        // Done outside the lock, so that send() is not held up for the length of an exchange.
        HttpOutcome outcome = transport_->perform(job->exchange, cancelled_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->outcome = std::move(outcome);
            job->done = true;
            busy_ = false;
            // Let go before the main thread can see `done`: the job holds a reference-counted
            // request, which must only ever be released on the main thread.
            job.reset();
        }
        workDone_.notify_all();
    }
}

void HttpClient::deliverCompleted() {
    if (pending_.empty()) return;
    std::deque<std::shared_ptr<Job>> ready;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (waitForResponses_) {
            // Everything sent so far; later sends (from the callbacks) wait for the next frame.
            workDone_.wait(lock, [&] {
                return stopping_ || std::all_of(pending_.begin(), pending_.end(), [](const auto& j) { return j->done; });
            });
        }
        // Stops at the first unfinished job: if A is in flight and B was refused at once, B still
        // waits behind A.
        while (!pending_.empty() && pending_.front()->done) {
            ready.push_back(pending_.front());
            pending_.pop_front();
        }
    }
    // The lock is free by now, because a callback may call send(), which takes it.
    for (const auto& job : ready) {
        HttpRequest* request = job->request.get();
        // Asked just before the call, so an owner destroyed by an earlier callback of this batch
        // is noticed.
        const HttpRequest::Callback callback = request->liveCallback();
        if (!callback) continue;
        RefPtr<HttpResponse> response(new HttpResponse(request));
        response->release();  // the RefPtr holds the only reference
        // Having a status counts as success: a 404 reply reports true with code 404.
        response->setSucceed(job->outcome.status > 0);
        response->setResponseCode(job->outcome.status);
        response->setResponseData(std::move(job->outcome.body));
        response->setErrorBuffer(std::move(job->outcome.error));
        callback(this, response.get());
    }
}

}  // namespace engine
