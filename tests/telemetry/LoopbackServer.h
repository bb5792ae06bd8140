#pragma once
// An HTTP server on 127.0.0.1 inside the test process that records what it was asked and gives
// a fixed answer.
#include <httplib.h>

#include <atomic>
#include <chrono>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer
{
public:
    struct Hit
    {
        std::string path;
        std::string target;
        std::multimap<std::string, std::string> params;
    };

    // `delay` holds every answer back that long, as a slow network would.
    explicit LoopbackServer(std::string body = R"({"status":0,"msg":"ok"})",
                            std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : body_(std::move(body))
    {
        server_.Get(".*",
                    [this, delay](const httplib::Request& request, httplib::Response& response)
                    {
                        std::this_thread::sleep_for(delay);
                        std::lock_guard guard(lock_);
                        hits_.push_back({request.path, request.target, request.params});
                        response.set_content(body_, "application/json");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Connections wait in the listen queue until the loop accepts them.
        thread_ = std::thread(
            [this]
            {
                server_.listen_after_bind();
                ended_ = true;
            });
        // A stop that comes before the loop runs would be missed and the join would never end.
        while (!server_.is_running() && !ended_)
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        server_.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Port() const { return port_; }
    std::vector<Hit> Hits()
    {
        std::lock_guard guard(lock_);
        return hits_;
    }

private:
    httplib::Server server_;
    std::string body_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> ended_{false};
    std::mutex lock_;
    std::vector<Hit> hits_;
};
