/*
 * Keeps the installed fetcher, or an offline one when none is set, whose requests come back
 * already failed, so code polling IsDone does not wait on them.
 */
#include "engine/platform/Http.h"

#include "engine/core/StaticReset.h"

namespace
{
HttpFetcher* installed = nullptr;
const bool installedReset = StaticReset::Register([] { installed = nullptr; });
} // namespace

HttpFetcher& HttpFetcher::Current()
{
    static OfflineFetcher offline;
    return installed ? *installed : offline;
}

void HttpFetcher::SetCurrent(HttpFetcher* fetcher)
{
    installed = fetcher;
}

std::shared_ptr<HttpRequest> OfflineFetcher::Get(std::string_view url)
{
    auto request = std::make_shared<HttpRequest>(std::string(url));
    request->Fail("downloads are not available in this build");
    return request;
}
