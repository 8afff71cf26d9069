// The feedback form against a server that misbehaves: refused, 500, a redirect to another
// host, a reset in the middle of the answer, an answer of 100 MB, an answer that does not
// come. In every case the player is told the text was sent, the text waits in the outbox
// file for a later try, the game stays responsive and can leave the form, and nothing of
// the text reaches the log.
#include <gtest/gtest.h>

#include <httplib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "scenes/services/ServiceOutbox.h"
#include "tests/scenes/services/FormsFixture.h"
#include "tests/support/ResidentMemory.h"

namespace {

constexpr const char* kSecret = "private remark 7f3q";

// A server that takes the request and then misbehaves in one way.
class FaultServer {
public:
    enum class Fault { RESET_MID_ANSWER, HUGE_ANSWER, NO_ANSWER };

    explicit FaultServer(Fault fault) {
        server_.Post(R"(/.*)", [this, fault](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            switch (fault) {
                case Fault::RESET_MID_ANSWER:  // promises a megabyte, sends a few bytes, hangs up
                    res.set_content_provider(size_t(1) << 20, "text/plain",
                                             [](size_t offset, size_t, httplib::DataSink& sink) {
                                                 if (offset > 0) return false;
                                                 sink.write("partial", 7);
                                                 return true;
                                             });
                    break;
                case Fault::HUGE_ANSWER:  // 100 MB, as fast as the client takes it
                    res.set_content_provider(size_t(100) << 20, "text/plain",
                                             [](size_t, size_t length, httplib::DataSink& sink) {
                                                 static const std::string chunk(size_t(64) << 10, 'x');
                                                 sink.write(chunk.data(), std::min(length, chunk.size()));
                                                 return true;
                                             });
                    break;
                case Fault::NO_ANSWER: {  // holds the request until the test ends (at most 30 s)
                    std::unique_lock<std::mutex> lock(mutex_);
                    released_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
                    res.status = 200;
                    break;
                }
            }
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 1000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

using test::residentBytes;

class HttpFaultsTest : public FormsTest {
protected:
    // Types the secret into the feedback form and sends it; the player is told at once.
    void sendSecret() {
        openFeedback();
        ASSERT_NE(editBox(), nullptr);
        game.tapNode(editBox());
        type(kSecret);
        ASSERT_NE(sendButton(), nullptr);
        game.tapNode(sendButton());
        EXPECT_TRUE(dialogShown());
        ASSERT_EQ(outboxFile().size(), 1u) << "on disk before it goes out";
    }
    // Steps frames until the request is no longer in flight (the client's own time-outs
    // bound this), then checks the text still waits, and that the form can be left.
    void expectTheTextWaitsAndTheFormLeaves() {
        for (int i = 0; i < 2000 && !ServiceOutbox::instance()->waiting().empty() &&
                        ServiceOutbox::instance()->waiting()[0].inFlight;
             ++i) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(ServiceOutbox::instance()->waiting().size(), 1u);
        EXPECT_EQ(ServiceOutbox::instance()->waiting()[0].tries, 1);
        EXPECT_EQ(outboxFile().size(), 1u);
        game.back();
        EXPECT_TRUE(inMenu());
    }
};

}  // namespace

TEST_F(HttpFaultsTest, EveryKindOfFailedAnswerLeavesTheTextWaitingAndNothingInTheLog) {
    struct Case {
        const char* what;
        std::function<std::string()> server;  // its address
    };
    test::LoopbackServer failing, redirecting, elsewhere;
    failing.setStatus(500);
    redirecting.setStatus(307);  // a POST redirect that would keep the method and body
    redirecting.setLocation(elsewhere.url() + "/app/addComment.php");
    FaultServer reset(FaultServer::Fault::RESET_MID_ANSWER), huge(FaultServer::Fault::HUGE_ANSWER);
    const Case cases[] = {
        {"refused", [] { return downServer(); }},
        {"500", [&] { return failing.url(); }},
        {"redirect to another host", [&] { return redirecting.url(); }},
        {"reset in the middle of the answer", [&] { return reset.url(); }},
        {"100 MB answer", [&] { return huge.url(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))  // a fresh installation
            std::filesystem::remove_all(entry.path());
        ::testing::internal::CaptureStderr();
        start(c.server());
        const long before = residentBytes();
        sendSecret();
        expectTheTextWaitsAndTheFormLeaves();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find(kSecret), std::string::npos) << log;
        EXPECT_EQ(log.find("private%20remark"), std::string::npos) << log;
        EXPECT_LT(residentBytes() - before, 16L << 20) << "the answer is read up to the client's cap, not held";
        game.shutdown();
    }
    EXPECT_EQ(elsewhere.received().size(), 0u) << "a POST is not redirected";
    EXPECT_EQ(reset.requests(), 1);
    EXPECT_EQ(huge.requests(), 1);
}

// While the server keeps the answer back the frame loop runs on (delivery never waits in
// the window's mode), the form can be left, and the text stays in the outbox.
TEST_F(HttpFaultsTest, AServerThatDoesNotAnswerDoesNotHoldTheFrameLoop) {
    FaultServer silent(FaultServer::Fault::NO_ANSWER);
    start(silent.url(), /*waitForHttp=*/false);
    sendSecret();
    for (int i = 0; i < 200 && silent.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(silent.requests(), 1);
    game.wait(2);  // 80 frames while the request is out
    EXPECT_TRUE(dialogShown());
    game.back();
    EXPECT_TRUE(inMenu());
    ASSERT_EQ(ServiceOutbox::instance()->waiting().size(), 1u);
    EXPECT_EQ(outboxFile().size(), 1u);
}
