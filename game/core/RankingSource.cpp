/*
 * Settles where the ranking comes from and fetches it. Apply resolves the address, stores it in
 * the shared settings and clears the installed source; the next call of IRankingSource::Current
 * then builds an HttpRankingSource from those settings. A source keeps its own copy of them, so a
 * changed setting takes effect only once the source is rebuilt. Fetch reports each outcome, good
 * or bad, through the Done callback as a RankingResult.
 */
#include "game/core/RankingSource.h"

#include <cstdlib>

#include "engine/app/CommandLine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/net/LoggableAddress.h"
#include "game/core/ConfigResources.h"
#include "game/core/ResourcesController.h"

namespace lf {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other statics.
std::unique_ptr<IRankingSource>& Installed() {
    static std::unique_ptr<IRankingSource> source;
    return source;
}

bool IsHttpAddress(const std::string& url) {
    return (url.rfind("http://", 0) == 0 && url.size() > 7) || (url.rfind("https://", 0) == 0 && url.size() > 8);
}
}  // namespace

IRankingSource& IRankingSource::Current() {
    auto& source = Installed();
    if (!source) source = std::make_unique<HttpRankingSource>(RankingSettings::Current());
    return *source;
}

void IRankingSource::Install(std::unique_ptr<IRankingSource> source) { Installed() = std::move(source); }

RankingSettings& RankingSettings::Current() {
    static RankingSettings settings;
    return settings;
}

std::optional<RankingSettings> RankingSettings::Resolve(const CommandLine& cl, const std::string& catalogUrl,
                                                        std::string& error) {
    RankingSettings s;
    s.url = catalogUrl;
    std::string from = "the config catalog's RankingUrl";
    // Each later setting overwrites the earlier one, even with an empty value, so an empty
    // variable switches off the catalog's address. The variable `from` changes along with the url,
    // so that an error names the setting to correct.
    if (const char* env = std::getenv(kUrlVariable)) {
        s.url = env;
        from = kUrlVariable;
    }
    if (cl.rankingUrl) {
        s.url = *cl.rankingUrl;
        from = "--ranking-url";
    }
    if (!s.url.empty() && !IsHttpAddress(s.url)) {
        error = from + ": expected an http:// or https:// address";
        return std::nullopt;
    }
    return s;
}

bool RankingSettings::Apply(const CommandLine& cl, std::string& error) {
    const auto& config = ResourcesController::Config;
    auto settings = Resolve(cl, config ? config->RankingUrl : std::string(), error);
    if (!settings) return false;
    Current() = *settings;
    // Destroys the present source, so a reference taken from IRankingSource::Current earlier must
    // not be used after this.
    IRankingSource::Install(nullptr);
    return true;
}

std::string UrlEncode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps c >> 4 within 0..15 for bytes above 0x7F. Text is encoded byte by
    // byte: 0xC3 becomes %C3.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

HttpRankingSource::HttpRankingSource(RankingSettings settings) : _settings(std::move(settings)) {}

HttpRankingSource::~HttpRankingSource() = default;

std::string HttpRankingSource::RequestUrl(const RankingQuery& q) const {
    std::string url = _settings.url;
    // A fragment ends the address: parameters go before it.
    std::string fragment;
    if (auto hash = url.find('#'); hash != std::string::npos) {
        fragment = url.substr(hash);
        url.resize(hash);
    }
    // An address ending in r?v=2#top becomes r?v=2&player=...&name=...&country=...#top; without a
    // query of its own, the parameters start with '?'.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += "player=" + UrlEncode(q.playerId) + "&name=" + UrlEncode(q.name) + "&country=" + UrlEncode(q.countryCode);
    return url + fragment;
}

void HttpRankingSource::Fetch(const RankingQuery& query, Done done) {
    if (!Configured()) {
        // Posted rather than called, since a direct call would run the callback inside Fetch.
        MainThread::Post([done = std::move(done)] {
            RankingResult r;
            r.status = RankingResult::Status::NoSource;
            r.error = "no ranking address is configured";
            done(std::move(r));
        });
        return;
    }
    HttpRequest request;
    request.url = RequestUrl(query);
    request.connectTimeoutMs = _settings.connectTimeoutMs;
    request.totalTimeoutMs = _settings.totalTimeoutMs;
    request.maxBodyBytes = RankingDocument::kMaxBytes;
    if (!_http) _http = std::make_unique<HttpClient>();
    // The client is ours: destroying the source cancels the transfer and drops this callback.
    _http->GetAsync(request, [done = std::move(done), url = _settings.url](HttpResponse reply) {
        RankingResult r;
        if (!reply.ok()) {
            r.status = RankingResult::Status::Unreachable;
            r.error = reply.error;
        } else if (auto doc = RankingDocument::Parse(reply.body, r.error)) {
            r.status = RankingResult::Status::Ok;
            r.document = std::move(*doc);
        } else {
            // Parse has already put its reason into r.error.
            r.status = RankingResult::Status::Refused;
        }
        if (!r.ok()) Log::Warning("Ranking from " + LoggableAddress(url) + " not shown: " + r.error);
        done(std::move(r));
    });
}

}  // namespace lf
