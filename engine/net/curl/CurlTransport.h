#pragma once
// CurlTransport: HttpTransport over libcurl's easy interface, one handle per exchange.
// http and https only, TLS peers and host names verified, no signals (safe on a worker
// thread), redirects followed only when asked (at most 3, http and https only), the
// response body capped. The only file that includes curl's header is its .cpp.
#include <memory>

#include "engine/net/HttpTransport.h"

namespace engine {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    HttpOutcome perform(const HttpExchange& exchange, const std::atomic<bool>& cancelled) override;
};

}  // namespace engine
