#pragma once

#include <memory>
#include <string>
#include <string_view>

// One download: poll it from a routine (co_await Wait::Until([&] { return request->IsDone(); })).
class HttpRequest
{
public:
    bool IsDone() const { return done; }
    bool Succeeded() const { return done && error.empty(); }
    const std::string& GetBody() const { return body; } // the bytes received (text or a picture)
    const std::string& GetError() const { return error; }
    const std::string& GetUrl() const { return url; }

    explicit HttpRequest(std::string url) : url(std::move(url)) {}
    void Finish(std::string receivedBody) { body = std::move(receivedBody), done = true; }
    void Fail(std::string reason) { error = std::move(reason), done = true; }

private:
    std::string url;
    std::string body;
    std::string error;
    bool done = false;
};

// Where downloads go. The game has no network library, so the default fetcher fails every request at
// once (the game's no-download path: a promotion button keeps its picture hidden). Tests install one
// that answers from memory.
class HttpFetcher
{
public:
    virtual ~HttpFetcher() = default;
    virtual std::shared_ptr<HttpRequest> Get(std::string_view url) = 0;

    static HttpFetcher& Current();
    // nullptr restores the failing default, as does the static reset between tests (install after the
    // runner exists).
    static void SetCurrent(HttpFetcher* fetcher);
};

class OfflineFetcher final : public HttpFetcher
{
public:
    std::shared_ptr<HttpRequest> Get(std::string_view url) override;
};
