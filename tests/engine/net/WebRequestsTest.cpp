/*
 * Checks background web requests against a small HTTP server run by the test on the local machine.
 * Send returns at once; the answer comes back through a callback that a later engine frame runs on
 * the main thread. Settle drives those frames until nothing is pending. The limits test makes
 * requests fail by time, size and protocol, and the last test holds a request back until its
 * engine has been destroyed.
 */
#include "engine/net/WebRequests.h"
#include "support/EngineFixture.h"

#include <httplib.h>

#include <atomic>

#include <condition_variable>
#include <thread>

namespace
{
// Answers "/small" at once, "/large" with more than a request accepts, and holds "/stall" until
// the test ends.
class Server
{
public:
    Server()
    {
        server_.Get("/small", [](const httplib::Request&, httplib::Response& r)
                    { r.set_content("hello", "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        server_.Get("/large", [](const httplib::Request&, httplib::Response& r)
                    { r.set_content(std::string(4096, 'x'), "text/plain"); });
        server_.Get("/stall",
                    [this](const httplib::Request&, httplib::Response& r)
                    {
                        std::unique_lock guard(lock_);
                        // The predicate makes a release that came before the wait count too, and
                        // ends the wait early. The 10 seconds are only an upper limit.
                        released_.wait_for(guard, std::chrono::seconds(10), [this] { return release_; });
                        r.set_content("late", "text/plain");
                    });
        // Binding happens before the thread starts, so the port is known and Url works as soon as
        // the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread(
            [this]
            {
                server_.listen_after_bind();
                // Set when listening ends, even if it failed at once, so that the constructor's
                // wait below cannot go on for ever.
                ended_ = true;
            });
        // A stop that comes before the loop runs would be missed and the join would never end.
        while (!server_.is_running() && !ended_)
            std::this_thread::yield();
    }
    ~Server()
    {
        {
            // The flag changes under the lock so that a handler between its check and its wait
            // cannot miss it. The release has to come before stop and join, or the join could sit
            // out a stalled handler's 10 seconds.
            std::lock_guard guard(lock_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> ended_{false};
    std::mutex lock_;
    std::condition_variable released_;
    bool release_ = false;
};

class WebRequestsTest : public EngineFixture
{
protected:
    // Runs frames until every answer has run.
    void Settle()
    {
        WebRequests& requests = WebRequests::Get(engine);
        // The count of 100 rounds keeps a lost answer from hanging the test. The loop can
        // therefore end with requests pending, which is why callers check the number of answers
        // afterwards.
        for (int i = 0; i < 100 && requests.Pending() > 0; ++i)
        {
            requests.WaitForPosted(10);
            Frame();
        }
    }
    Server server;
};
} // namespace

TEST_F(WebRequestsTest, AnswersRunOnTheMainThreadInALaterFrame)
{
    // No lock is needed: the callbacks run inside Frame, on the thread that also reads these
    // variables.
    std::vector<WebResponse> answers;
    std::thread::id where;
    WebRequests::Get(engine).Send(server.Url("/small"),
                                  [&](const WebResponse& r)
                                  {
                                      answers.push_back(r);
                                      where = std::this_thread::get_id();
                                  });
    WebRequests::Get(engine).Send(server.Url("/missing"),
                                  [&](const WebResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());
    Settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(where, std::this_thread::get_id());
    // The two answers may arrive in either order, so they are told apart by status. A 404 counts
    // as completed, but not as succeeded.
    for (const WebResponse& r : answers)
    {
        EXPECT_TRUE(r.completed);
        EXPECT_EQ(r.Succeeded(), r.status == 200);
        EXPECT_EQ(r.body, r.status == 200 ? "hello" : "");
    }
}

TEST_F(WebRequestsTest, LimitsEndRequestsThatWouldHangOrFloodTheGame)
{
    WebRequestOptions quick;
    // 200 ms is far below the 10 seconds "/stall" may wait, and 1024 bytes is a quarter of what
    // "/large" sends, so each of the two runs into its own limit.
    quick.totalTimeoutMs = 200;
    quick.maxBodyBytes = 1024;
    // Sized beforehand so each callback can write to its own index, whatever order the answers
    // come in.
    std::vector<WebResponse> answers(3);
    int done = 0;
    const char* paths[] = {"/stall", "/large", nullptr};
    for (int i = 0; i < 3; ++i)
    {
        // Only web addresses are fetched: no local files, no other protocols.
        std::string url = paths[i] ? server.Url(paths[i]) : "file:///etc/hostname";
        WebRequests::Get(engine).Send(
            url,
            [&, i](const WebResponse& r)
            {
                answers[i] = r;
                ++done;
            },
            quick);
    }
    Settle();
    ASSERT_EQ(done, 3);
    for (const WebResponse& r : answers)
    {
        EXPECT_FALSE(r.completed);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
}

TEST(WebRequestsLifetime, AnAnswerAfterTheEngineIsGoneIsDropped)
{
    Server server;
    struct Gate
    {
        std::mutex lock;
        std::condition_variable cv;
        bool go = false;
        bool returned = false;
    };
    // The transport shares ownership, as it may still be unlocking the gate on its own thread when
    // the test returns.
    auto gate = std::make_shared<Gate>();
    bool called = false;
    {
        ManualClock clock;
        Engine engine(clock);
        WebRequests& requests = WebRequests::Get(engine);
        // Set before Send, so the request is sure to pass through the gate.
        requests.SetTransport(
            [gate](const std::string& url, const WebRequestOptions& options)
            {
                std::unique_lock guard(gate->lock);
                // The gate opens only after the engine is gone, so destroying the engine must not
                // wait for the transport; if it did, this test would never finish.
                gate->cv.wait(guard, [&] { return gate->go; });
                WebResponse response = WebRequest::Get(url, options);
                gate->returned = true;
                gate->cv.notify_all();
                return response;
            });
        requests.Send(server.Url("/small"), [&](const WebResponse&) { called = true; });
    }
    std::unique_lock guard(gate->lock);
    gate->go = true;
    gate->cv.notify_all();
    // Waiting gives up the lock, which the transport needs to wake up and make its request.
    gate->cv.wait(guard, [&] { return gate->returned; });
    EXPECT_FALSE(called);
}
