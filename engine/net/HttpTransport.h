#pragma once
// HttpTransport: the seam between the HTTP client and the library that speaks HTTP.
// The client's worker thread calls perform() for one request at a time, in the order the
// requests were sent, with plain values only (no engine objects cross threads). The real
// transport is libcurl's (engine/net/curl/); tests may hand the client another through
// HttpClient::setTransport, for instance one that fails in a chosen way.
//
// Contract for an implementation:
// - perform() blocks until the exchange ends and never throws; every failure comes back
//   as a result with status 0 and an error text that holds no part of the body.
// - It honours the limits in the call: connect and total time-outs, the response size cap
//   (a larger response fails as a whole), redirects only where followRedirects says.
// - It returns early, as a failure, once `cancelled` reads true (the client shutting down).
// - It may be called from a thread other than the one that made it, one call at a time.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct HttpExchange {
    bool post = false;
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    size_t maxResponseBytes = 1 << 20;
    bool followRedirects = false;
};

struct HttpOutcome {
    long status = 0;     // the HTTP status; 0 when no answer came
    std::string body;    // the response body (at most maxResponseBytes)
    std::string error;   // why no answer came ("" when status > 0)
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpOutcome perform(const HttpExchange& exchange, const std::atomic<bool>& cancelled) = 0;
};

}  // namespace engine
