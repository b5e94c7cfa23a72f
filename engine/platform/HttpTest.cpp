/*
 * Checks both sides of the fetcher switch: the offline default fails at once with a reason and no
 * body, and an installed fetcher answers in its place.
 */
#include "engine/platform/Http.h"

#include "engine/app/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace
{
class MemoryFetcher : public HttpFetcher
{
public:
    std::shared_ptr<HttpRequest> Get(std::string_view url) override
    {
        auto request = std::make_shared<HttpRequest>(std::string(url));
        // Finished before it is returned, so the test needs no frames to pass.
        request->Finish("https://example.com/next");
        return request;
    }
};
} // namespace

TEST(HttpTest, DefaultFetcherFailsAtOnceAndAnInstalledOneAnswers)
{
    HeadlessRunner runner;
    std::shared_ptr<HttpRequest> offline = HttpFetcher::Current().Get("https://example.com/link.txt");
    EXPECT_TRUE(offline->IsDone());
    EXPECT_FALSE(offline->Succeeded());
    EXPECT_FALSE(offline->GetError().empty());
    EXPECT_TRUE(offline->GetBody().empty());

    MemoryFetcher memory;
    HttpFetcher::SetCurrent(&memory);
    std::shared_ptr<HttpRequest> answered = HttpFetcher::Current().Get("https://example.com/link.txt");
    EXPECT_TRUE(answered->Succeeded());
    EXPECT_EQ(answered->GetBody(), "https://example.com/next");
    // The fetcher is not owned and is a local here, so it is uninstalled before it goes away.
    HttpFetcher::SetCurrent(nullptr);
}
