/*
 * Runs one HTTP exchange per call on a fresh libcurl easy handle. The response is gathered in a
 * Sink on the caller's stack, which curl reaches through two callbacks: writeBody adds data and
 * enforces the size cap, and progress polls the cancel flag. Either callback can end the transfer
 * early, so after curl_easy_perform the code consults the sink and the flag to choose the error
 * text. The body is moved into the outcome only when curl reports success.
 */
#include "engine/net/curl/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using ListPtr = std::unique_ptr<curl_slist, ListDeleter>;

struct Sink {
    std::string body;
    size_t limit = 0;
    bool overflowed = false;
    const std::atomic<bool>* cancelled = nullptr;
};

// Returning less than the offered n makes curl stop. The check comes before the append, so the
// body never exceeds the limit: with a limit of 1000 and 900 bytes held, a block of 100 is taken
// and one of 101 is refused whole.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body.size() + n > sink->limit) {
        sink->overflowed = true;
        return 0;  // curl ends the transfer with a write error
    }
    sink->body.append(data, n);
    return n;
}

// A non-zero return makes curl abort the transfer. Relaxed order is enough because no other data
// is read on the strength of the flag.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* sink = static_cast<const Sink*>(user);
    return sink->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

CurlTransport::CurlTransport() {
    // Once per process, before any handle exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpOutcome CurlTransport::perform(const HttpExchange& exchange, const std::atomic<bool>& cancelled) {
    HttpOutcome outcome;
    EasyPtr handle(curl_easy_init());
    if (!handle) {
        outcome.error = "cannot create a transfer";
        return outcome;
    }
    CURL* h = handle.get();
    char errorText[CURL_ERROR_SIZE] = {0};
    Sink sink;
    sink.limit = exchange.maxResponseBytes;
    sink.cancelled = &cancelled;

    ListPtr headers;
    bool hasContentType = false;
    for (const std::string& line : exchange.headers) {
        if (line.size() >= 13 && curl_strnequal(line.c_str(), "Content-Type:", 13)) hasContentType = true;
        // curl_slist_append returns the head of the list, which for a non-empty list is the
        // pointer passed in. Ownership is released first because reset() would otherwise free the
        // list it is being handed.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    }
    if (exchange.post) {
        if (!hasContentType)
            headers.reset(curl_slist_append(headers.release(), "Content-Type: application/x-www-form-urlencoded"));
        // No "Expect: 100-continue" round trip before a larger body.
        headers.reset(curl_slist_append(headers.release(), "Expect:"));
    }

    curl_easy_setopt(h, CURLOPT_URL, exchange.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, exchange.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, exchange.totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, exchange.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    // Curl calls the progress function only when NOPROGRESS is off, so cancellation depends on
    // this line.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (exchange.post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(exchange.body.size()));
        // Curl keeps this pointer without copying, so the exchange must stay alive and unchanged
        // until the transfer ends. The explicit size above lets the body hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, exchange.body.data());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // The overflow is tested first because curl itself would report only a general write
        // error.
        if (sink.overflowed)
            outcome.error = "response larger than " + std::to_string(exchange.maxResponseBytes) + " bytes";
        else if (cancelled.load())
            outcome.error = "cancelled";
        else
            outcome.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return outcome;
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error such as 404 also arrives here, with its body, since curl counts it as a
    // completed transfer.
    outcome.status = status;
    outcome.body = std::move(sink.body);
    if (status <= 0) outcome.error = "no status";
    return outcome;
}

}  // namespace engine
