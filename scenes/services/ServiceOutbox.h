#pragma once
// ServiceOutbox: the requests to the feedback server that the player has been told were
// sent (a feedback text, an account-deletion request), kept in a small file of the
// writable directory until the server has answered one with a 2xx status.
//
// Contract:
// - post() writes the request to the file (durably: synced and renamed into place) before
//   it returns, and only then sends it, so a process killed at any moment after the
//   confirmation shows loses nothing. A request is removed from the file once a 2xx answer
//   for it has come back; any other answer, or none (no network, refused, time-out),
//   counts as one failed try and the request waits.
// - resend() sends every waiting request that is not in flight: at the start of the app
//   (`atStart`: each waiting request once, whatever its back-off) and when a form is opened
//   (only requests whose back-off has passed). After the n-th failed try a request waits
//   kFirstBackoffSeconds * 2^(n-1) seconds of frame time (at most kMaxBackoffSeconds); after
//   kMaxTries failed tries it is dropped, with one log line.
// - A request is in flight at most once at a time.
// - The server's address is read from the deployment settings at each send, so a waiting
//   request goes to the server configured now. With none configured nothing is sent
//   (said once in the log) and requests wait in the file.
// - Nothing of a request's body is logged.
// - At most kMaxRequests wait; the oldest is dropped (logged) to make room.
// File: "service_outbox.plist" in the writable directory, a dictionary with "format" 1,
// "nextId" and "requests", an array of {"id", "path", "body", "tries"}. A malformed file or
// entry is skipped, never trusted: a path must start with '/' and a path or a body must be
// printable ASCII without blanks (a form-encoded body is).
//
// Main thread only. One outbox per launch of the app (instance() / destroyInstance()); the
// HTTP client's callbacks are bound to it and dropped once it is gone.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/net/HttpRequest.h"

class ServiceOutbox : public engine::Ref {
public:
    static constexpr const char* kFileName = "service_outbox.plist";
    static constexpr int kMaxTries = 8;
    static constexpr size_t kMaxRequests = 64;
    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    static constexpr double kFirstBackoffSeconds = 30;
    static constexpr double kMaxBackoffSeconds = 15 * 60;

    struct Entry {
        int id = 0;
        std::string path;
        std::string body;
        int tries = 0;
        double retryAt = 0;  // frame time before which resend(false) leaves it
        bool inFlight = false;
    };

    static ServiceOutbox* instance();
    static void destroyInstance();

    // Keeps the request and sends it. `owner` and `callback` (either may be null) hear the
    // answer to this first send. False when the request could not be written to the file
    // (it is still sent once) or was refused (a path not starting with '/', a body that is
    // not form-encoded or is over kMaxBodyBytes: nothing sent).
    bool post(const std::string& path, const std::string& body, engine::Ref* owner = nullptr,
              engine::HttpRequest::Callback callback = nullptr);
    void resend(bool atStart);

    // What waits, in the order it was posted (tests, tools).
    const std::vector<Entry>& waiting();

    // The address requests go to: the "feedbackServer" setting without trailing slashes
    // ("" = none configured).
    static std::string serverAddress();

    // The file's contents to entries and back. readFile keeps only well-formed entries (at
    // most kMaxRequests) and a next id above every kept one; false when the dictionary is
    // not an outbox of this format (nothing is then kept).
    static bool readFile(const engine::ValueMap& file, std::vector<Entry>& entries, int& nextId);
    static engine::ValueMap fileContents(const std::vector<Entry>& entries, int nextId);

private:
    ServiceOutbox() = default;
    void load();
    bool save();
    void send(Entry& entry, engine::Ref* owner, engine::HttpRequest::Callback callback);
    void answered(int id, long status);
    Entry* find(int id);

    bool loaded_ = false;
    int nextId_ = 1;
    std::vector<Entry> entries_;
    bool saidNoServer_ = false;
};
