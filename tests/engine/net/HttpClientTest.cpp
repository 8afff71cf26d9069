// The HTTP client against a real loopback server: what goes on the wire, responses handed
// over on the main thread inside the director's frame, callbacks of a destroyed owner
// dropped, and the failures that come back as a status of 0.
#include <gtest/gtest.h>

#include <thread>

#include "engine/net/FormEncoding.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// The defaults tell an untouched answer from a delivered one: -1 is neither an HTTP status nor the
// 0 that stands for a failure, and a default thread id matches no running thread.
struct Answer {
    bool called = false;
    long status = -1;
    std::string body, error;
    std::thread::id thread;
};

// A request whose callback records its answer; the caller's reference is released.
void post(const std::string& url, const std::string& body, Answer& answer, engine::Ref* owner = nullptr) {
    // The new request starts with one reference, which belongs to this function. It is given up
    // right after send(), so the request lives on only through what the client holds.
    auto* request = new HttpRequest;
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(url);
    request->setRequestData(body);
    // The callback writes through a reference, so the Answer must outlive it. Tests therefore call
    // frameUntilIdle() before their Answer leaves scope.
    request->setResponseCallback(owner, [&answer](HttpClient*, HttpResponse* response) {
        answer.called = true;
        answer.status = response->getResponseCode();
        answer.body = response->getResponseData();
        answer.error = response->getErrorBuffer();
        answer.thread = std::this_thread::get_id();
    });
    HttpClient::getInstance()->send(request);
    request->release();
}

// A port nothing listens on: a server that was there and has gone.
int closedPort() {
    // Starting a server first yields a port number that was really free to bind. It is stopped
    // before the number is returned, so a later connection finds no listener there.
    test::LoopbackServer gone;
    const int port = gone.port();
    gone.stop();
    return port;
}

class HttpClientTest : public EngineTest {
protected:
    // Frames until the client has nothing pending (at most ~10 s of waiting).
    void frameUntilIdle() {
        // Answers are handed over only while a frame runs, so the loop has to draw frames as well
        // as wait. The bound of 2000 rounds of 5 ms makes a stuck request fail the test's checks
        // instead of hanging the run.
        for (int i = 0; i < 2000 && HttpClient::getInstance()->getPendingCount() > 0; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

}  // namespace

TEST(FormEncoding, KeepsUnreservedCharactersAndPercentEncodesEveryOtherByte) {
    // Encoding works on bytes, not characters: the first character of the Chinese case is the
    // three bytes E4 BD A0 and becomes %E4%BD%A0. A space turns into %20 rather than a plus sign,
    // and a literal plus into %2B, so the two can't be confused.
    const std::pair<const char*, const char*> cases[] = {
        {"hello", "hello"},
        {"Az09-._~", "Az09-._~"},
        {"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
        {"two words\nline", "two%20words%0Aline"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "%E4%BD%A0%E5%A5%BD"},  // 你好
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formEncode(c.first), c.second) << c.first;
}

TEST_F(HttpClientTest, PostsTheBodyAsAFormAndAnswersOnTheMainThreadInAFrame) {
    test::LoopbackServer server;
    server.setAnswer("thanks");
    Answer answer;
    post(server.url() + "/app/addComment.php", "packge=x&comment=hi", answer);
    ASSERT_TRUE(server.waitForRequests(1));
    // The server has seen the request by now; the pause gives its reply time to reach the client.
    // Without it the next check could pass merely because no answer had arrived yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(answer.called);  // only a frame hands the answer over
    frameUntilIdle();
    ASSERT_TRUE(answer.called);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "thanks");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/app/addComment.php");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].body, "packge=x&comment=hi");
}

TEST_F(HttpClientTest, AnswersComeBackInSendOrderWithTheirStatus) {
    test::LoopbackServer server;
    // An error status from a server is still an answer, so 500 must arrive unchanged. Only a
    // request that got no usable response reports 0.
    server.setStatus(500);
    Answer first, second;
    // Both requests are sent before any frame runs, so they are pending together and the order the
    // server records is the client's own.
    post(server.url() + "/a", "1", first);
    post(server.url() + "/b", "2", second);
    frameUntilIdle();
    EXPECT_EQ(first.status, 500);
    EXPECT_EQ(second.status, 500);
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "/a");
    EXPECT_EQ(got[1].path, "/b");
}

TEST_F(HttpClientTest, TheCallbackOfAnOwnerDestroyedInFlightIsDropped) {
    test::LoopbackServer server;
    // Holding the reply keeps the request in flight until the owner is gone; a quick answer could
    // otherwise be ready before the owner is destroyed.
    server.hold();
    Answer answer;
    engine::Node* owner = engine::Node::create();
    // This extra reference keeps the node alive, whatever the pool does, until the explicit
    // release() below.
    owner->retain();
    post(server.url() + "/app/delAccount.php", "packge=x", answer, owner);
    ASSERT_TRUE(server.waitForRequests(1));
    owner->release();  // the scene that sent it is gone
    frames(2);         // the pool drains: the owner is destroyed
    // The reply is let go only after the owner's destruction. The request must still finish and
    // leave the pending count at 0, even though its callback is dropped.
    server.release();
    frameUntilIdle();
    EXPECT_FALSE(answer.called);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresComeBackAsStatusZeroWithAReason) {
    test::LoopbackServer big;
    // One byte more than the limit is the smallest body that has to be refused.
    big.setAnswer(std::string(HttpClient::kMaxResponseBytes + 1, 'x'));
    const std::pair<const char*, std::string> cases[] = {
        {"nothing listens", "http://127.0.0.1:" + std::to_string(closedPort()) + "/app"},
        {"not http", "file:///etc/passwd"},
        {"no address", "/app/addComment.php"},
        {"response over the limit", big.url() + "/big"},
    };
    // Each failure still runs the callback, so a caller waiting for an answer is not left hanging.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Answer answer;
        post(c.second, "packge=x", answer);
        frameUntilIdle();
        ASSERT_TRUE(answer.called);
        EXPECT_EQ(answer.status, 0);
        EXPECT_FALSE(answer.error.empty());
    }
}

TEST_F(HttpClientTest, APostIsNotRedirectedWhileAGetIs) {
    for (const bool isPost : {true, false}) {
        SCOPED_TRACE(isPost ? "POST" : "GET");
        test::LoopbackServer target;
        test::LoopbackServer redirecting;
        // Status 307 asks the client to repeat the request with the same method and body. A client
        // that followed it for a POST would submit the form a second time, to the target.
        redirecting.setStatus(307);
        redirecting.setLocation(target.url() + "/elsewhere");
        Answer answer;
        auto* request = new HttpRequest;
        request->setRequestType(isPost ? HttpRequest::Type::POST : HttpRequest::Type::GET);
        request->setUrl(redirecting.url() + "/app");
        request->setRequestData("packge=x");
        request->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse* r) {
            answer.called = true;
            answer.status = r->getResponseCode();
        });
        HttpClient::getInstance()->send(request);
        request->release();
        frameUntilIdle();
        // The POST reports the redirect itself and the target sees nothing. The GET ends with the
        // target's own 200 after exactly one request there.
        EXPECT_EQ(answer.status, isPost ? 307 : 200);
        EXPECT_EQ(target.received().size(), isPost ? 0u : 1u);
    }
}

namespace {
// A transport that records what the client asks of it and answers 204.
struct RecordingTransport : engine::HttpTransport {
    // Points at a vector owned by the test, because the client takes ownership of the transport
    // while the test still needs to read the records.
    std::vector<engine::HttpExchange>* seen;
    explicit RecordingTransport(std::vector<engine::HttpExchange>* s) : seen(s) {}
    // The exchange is copied, so the record stays valid after the call returns. The 204 differs
    // from the 200 the other tests get, which shows the answer came from here.
    engine::HttpOutcome perform(const engine::HttpExchange& e, const std::atomic<bool>&) override {
        seen->push_back(e);
        engine::HttpOutcome o;
        o.status = 204;
        return o;
    }
};
}  // namespace

TEST_F(HttpClientTest, EveryExchangeCarriesTheTimeOutsAndLimitsThroughTheTransportSeam) {
    std::vector<engine::HttpExchange> seen;
    HttpClient::getInstance()->setTransport(std::make_unique<RecordingTransport>(&seen));
    Answer answer;
    // Names under .invalid never resolve, so this address could not give a 204 over a real
    // network.
    post("https://example.invalid/app", "b", answer);
    frameUntilIdle();
    EXPECT_EQ(answer.status, 204);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].post);
    EXPECT_EQ(seen[0].connectTimeoutMs, 5000);
    EXPECT_EQ(seen[0].totalTimeoutMs, 20000);
    // 1 shifted left by 20 is 1048576 bytes, or 1 MiB.
    EXPECT_EQ(seen[0].maxResponseBytes, size_t(1) << 20);
    EXPECT_FALSE(seen[0].followRedirects);
}
