#pragma once
// HttpRequest: what to send (method, address, body, headers) and whom to tell. Built on the
// main thread and handed to HttpClient::send, which keeps a reference until the response
// has been delivered; the caller may release its own at once.
//
// The response callback is bound to an owner that it does not keep alive: when the owner
// has been destroyed by the time the response comes back (a scene left while its request
// was in flight), the callback is dropped and never runs. A callback without an owner
// always runs. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The full address, "http://" or "https://" only (any other scheme fails the request).
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // The body, sent as it stands. A POST with a body goes out as
    // "application/x-www-form-urlencoded" unless a Content-Type header is set.
    void setRequestData(const char* data, size_t length) { body_.assign(data, length); }
    void setRequestData(const std::string& data) { body_ = data; }
    const std::string& getRequestData() const { return body_; }
    // Extra header lines, "Name: value" each.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // A free label handed back with the response.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // `owner` may be null (the callback then always runs).
    void setResponseCallback(Ref* owner, Callback callback) {
        owner_ = WeakRef<Ref>(owner);
        hasOwner_ = owner != nullptr;
        callback_ = std::move(callback);
    }
    // The callback, unless its owner is gone (then an empty function).
    Callback liveCallback() const {
        if (hasOwner_ && !owner_.get()) return Callback();
        return callback_;
    }

private:
    Type type_ = Type::GET;
    std::string url_, body_, tag_;
    std::vector<std::string> headers_;
    WeakRef<Ref> owner_;
    bool hasOwner_ = false;
    Callback callback_;
};

}  // namespace engine
