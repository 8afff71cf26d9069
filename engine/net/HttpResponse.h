#pragma once
// HttpResponse: how a request ended, handed to its callback on the main thread. A request
// "succeeded" when a server answered at all (any status); getResponseCode() is the HTTP
// status, 0 when no answer came (no connection, time-out, refused address or scheme, a
// response over the size limit, the client shutting down), and getErrorBuffer() then says
// why. Main thread only.
#include <string>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return status_; }
    // True for a 2xx status.
    bool isSuccessStatus() const { return status_ >= 200 && status_ < 300; }
    const std::string& getResponseData() const { return body_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long status) { status_ = status; }
    void setResponseData(std::string body) { body_ = std::move(body); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long status_ = 0;
    std::string body_, error_;
};

}  // namespace engine
