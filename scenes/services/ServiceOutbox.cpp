/*
 * Queues form requests for the feedback server and keeps the list in memory and in a property list
 * file. A post is appended, saved and then sent. The answer comes back by entry id and either
 * erases the entry or sets a back-off time, after which the list is saved again. Nothing here runs
 * on a timer: a failed request goes out again only when resend() is called and finds it due.
 * Posting, resending and listing all load the file first, so the list from an earlier launch is in
 * place before it is changed or rewritten.
 */
#include "scenes/services/ServiceOutbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {
constexpr const char* kLogTag = "outbox";
// fileContents() writes this number and readFile() demands it, so a change to the layout of the
// file needs a new value here.
constexpr int kFormat = 1;
ServiceOutbox* gOutbox = nullptr;

bool isSafePath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.size() > 256) return false;
    // Bytes of 0x80 and above fail whether char is signed or not: as negative values they are
    // below 0x20, as positive ones above 0x7F.
    for (char c : path)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

// A form body ("key=value&..." with every other byte percent-encoded) is printable ASCII
// without blanks; anything else was not written by us.
bool isFormBody(const std::string& body) {
    // An empty body passes, since there is no byte to object to.
    if (body.size() > ServiceOutbox::kMaxBodyBytes) return false;
    for (char c : body)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

// An empty result means there is no writable directory: load() then starts with an empty list and
// save() reports failure.
std::string filePath() {
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    return dir.empty() ? std::string() : dir + ServiceOutbox::kFileName;
}

// Retry times are measured on this clock and are not written to the file, so they have meaning
// within one launch only.
double frameTime() { return Director::getInstance()->getTotalTime(); }
}  // namespace

ServiceOutbox* ServiceOutbox::instance() {
    if (!gOutbox) gOutbox = new ServiceOutbox;
    return gOutbox;
}

void ServiceOutbox::destroyInstance() {
    if (gOutbox) gOutbox->release();
    gOutbox = nullptr;
}

// Paths start with '/', so trailing slashes are cut to avoid a doubled one: "host//" and "/a" join
// as "host/a". A setting made up of slashes alone counts as not configured.
std::string ServiceOutbox::serverAddress() {
    std::string server = DeploymentSettings::get(DeploymentSettings::kFeedbackServer);
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

bool ServiceOutbox::readFile(const ValueMap& file, std::vector<Entry>& entries, int& nextId) {
    entries.clear();
    nextId = 1;
    auto field = [](const ValueMap& m, const char* key) -> const Value* {
        auto it = m.find(key);
        return it == m.end() ? nullptr : &it->second;
    };
    auto isInt = [](const Value* v) { return v && v->getType() == Value::Type::INTEGER; };
    auto isText = [](const Value* v) { return v && v->getType() == Value::Type::STRING; };
    const Value* format = field(file, "format");
    // The outputs were reset above, so a refused file leaves an empty list and a next id of 1.
    if (!isInt(format) || format->asInt() != kFormat) return false;
    int highest = 0;
    if (const Value* list = field(file, "requests")) {
        for (const Value& item : list->asValueVector()) {
            // The limit counts kept entries, so malformed ones take up no room.
            if (entries.size() >= kMaxRequests) break;
            const ValueMap& m = item.asValueMap();
            const Value* id = field(m, "id");
            const Value* path = field(m, "path");
            const Value* body = field(m, "body");
            const Value* tries = field(m, "tries");
            if (!isInt(id) || !isText(path) || !isText(body)) continue;
            Entry e;
            e.id = id->asInt();
            e.path = path->asString();
            e.body = body->asString();
            e.tries = isInt(tries) ? tries->asInt() : 0;
            // Answers are matched by id, so ids must be unique; the first entry with an id wins.
            const bool duplicate =
                std::any_of(entries.begin(), entries.end(), [&](const Entry& other) { return other.id == e.id; });
            // INT32_MAX is refused as an id because highest + 1 below would overflow.
            if (e.id <= 0 || e.id == INT32_MAX || duplicate || !isSafePath(e.path) || !isFormBody(e.body) ||
                e.tries < 0 || e.tries >= kMaxTries)
                continue;
            highest = std::max(highest, e.id);
            entries.push_back(std::move(e));
        }
    }
    const Value* next = field(file, "nextId");
    nextId = highest + 1;
    // The stored counter counts only if it is higher. With ids 3 and 7 kept, the next id is 8; a
    // stored 12 raises it to 12, a stored 5 changes nothing.
    if (isInt(next) && next->asInt() > nextId && next->asInt() < INT32_MAX) nextId = next->asInt();
    return true;
}

// The retry time and the in-flight mark are left out, so an entry read back is idle and due at
// once.
ValueMap ServiceOutbox::fileContents(const std::vector<Entry>& entries, int nextId) {
    ValueVector list;
    for (const Entry& e : entries) {
        ValueMap m;
        m["id"] = Value(e.id);
        m["path"] = Value(e.path);
        m["body"] = Value(e.body);
        m["tries"] = Value(e.tries);
        list.emplace_back(std::move(m));
    }
    ValueMap file;
    file["format"] = Value(kFormat);
    file["nextId"] = Value(nextId);
    file["requests"] = Value(std::move(list));
    return file;
}

void ServiceOutbox::load() {
    if (loaded_) return;
    // Set before reading, so a missing or refused file is not tried again and later calls cannot
    // overwrite the list in memory.
    loaded_ = true;
    const std::string path = filePath();
    if (path.empty() || !FileUtils::getInstance()->isFileExist(path)) return;
    if (!readFile(FileUtils::getInstance()->getValueMapFromFile(path), entries_, nextId_))
        logError(kLogTag, "%s is not an outbox of format %d; starting empty", kFileName, kFormat);
}

bool ServiceOutbox::save() {
    const std::string path = filePath();
    if (path.empty()) return false;
    if (FileUtils::getInstance()->writeValueMapToFile(fileContents(entries_, nextId_), path)) return true;
    logError(kLogTag, "cannot write %s", kFileName);
    return false;
}

// The pointer goes stale as soon as entries_ grows or shrinks.
ServiceOutbox::Entry* ServiceOutbox::find(int id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const std::vector<ServiceOutbox::Entry>& ServiceOutbox::waiting() {
    load();
    return entries_;
}

bool ServiceOutbox::post(const std::string& path, const std::string& body, Ref* owner,
                         HttpRequest::Callback callback) {
    load();
    if (!isSafePath(path) || !isFormBody(body)) {
        logError(kLogTag, "refused a request that is not a server path or a form body of at most %zu bytes",
                 kMaxBodyBytes);
        return false;
    }
    // The oldest entry may be in flight; its answer then finds no entry and answered() ignores it.
    if (entries_.size() >= kMaxRequests) {
        logError(kLogTag, "%zu requests wait; dropping the oldest, to %s", entries_.size(), entries_.front().path.c_str());
        entries_.erase(entries_.begin());
    }
    Entry e;
    e.id = nextId_ < INT32_MAX ? nextId_++ : nextId_;
    e.path = path;
    e.body = body;
    entries_.push_back(std::move(e));
    // Saving comes before sending, so a process that ends in between still has the request on
    // file.
    const bool kept = save();
    send(entries_.back(), owner, std::move(callback));
    // With the count at 7, the first failed answer makes it 8 and answered() drops the entry.
    if (!kept) {
        // Not durable: sent once, and not kept waiting in memory either once it fails.
        entries_.back().tries = kMaxTries - 1;
    }
    return kept;
}

void ServiceOutbox::resend(bool atStart) {
    load();
    const double now = frameTime();
    // Ids are collected first because erasing an entry shifts the ones behind it; find() skips an
    // id that has gone.
    std::vector<int> due;
    for (const Entry& e : entries_)
        if (!e.inFlight && (atStart || e.retryAt <= now)) due.push_back(e.id);
    for (int id : due)
        if (Entry* e = find(id)) send(*e, nullptr, nullptr);
}

void ServiceOutbox::send(Entry& entry, Ref* owner, HttpRequest::Callback callback) {
    const std::string server = serverAddress();
    // Without a server the entry is left untouched: not in flight, and no try counted.
    if (server.empty()) {
        if (!saidNoServer_) logDebug(kLogTag, "no feedback server is configured: requests wait, nothing is sent");
        saidNoServer_ = true;
        return;
    }
    entry.inFlight = true;
    // The callback keeps the id, not the entry, whose address may change before the answer
    // arrives.
    const int id = entry.id;
    auto* request = new HttpRequest;
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(server + entry.path);
    request->setRequestData(entry.body);
    WeakRef<Ref> caller(owner);
    // A weak reference is null both for no owner and for one that has gone; this flag tells them
    // apart, so a callback without an owner still runs.
    const bool hasCaller = owner != nullptr;
    request->setResponseCallback(this, [this, id, caller, hasCaller, callback](HttpClient* client, HttpResponse* response) {
        // The list is settled before the caller hears of the answer. A null response counts as
        // status 0, a failed try.
        answered(id, response ? response->getResponseCode() : 0);
        if (callback && (!hasCaller || caller.get())) callback(client, response);
    });
    HttpClient::getInstance()->send(request);
    request->release();
}

void ServiceOutbox::answered(int id, long status) {
    Entry* e = find(id);
    if (!e) return;
    e->inFlight = false;
    if (status >= 200 && status < 300) {
        entries_.erase(entries_.begin() + (e - entries_.data()));
        (void)save();
        return;
    }
    ++e->tries;
    if (e->tries >= kMaxTries) {
        logError(kLogTag, "giving up on a request to %s after %d tries", e->path.c_str(), e->tries);
        entries_.erase(entries_.begin() + (e - entries_.data()));
    } else {
        // The waits are 30, 60, 120, 240 and 480 seconds; the sixth would be 960 and is cut to
        // 900, as is the seventh. The eighth failure drops the request instead.
        const double wait = std::min(kMaxBackoffSeconds, kFirstBackoffSeconds * std::pow(2.0, e->tries - 1));
        e->retryAt = frameTime() + wait;
    }
    (void)save();
}
