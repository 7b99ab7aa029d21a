#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/RankingDocument.h"

namespace lf {

class HttpClient;
struct CommandLine;

// Who asks: the source may place the player by id, name or country.
struct RankingQuery {
    std::string playerId;
    std::string name;
    std::string countryCode;
};

struct RankingResult {
    enum class Status {
        Ok,
        NoSource,     // no ranking address is configured
        Unreachable,  // the network failed, timed out, or the server said no
        Refused,      // a reply came, but it is not a ranking document
    };
    Status status = Status::NoSource;
    RankingDocument document;
    std::string error;  // one plain line; empty when ok

    bool ok() const { return status == Status::Ok; }
};

// Where the leaderboard screens get their lists. The game ships one real
// source (a JSON document over HTTP); tests may install their own.
class IRankingSource {
public:
    using Done = std::function<void(RankingResult)>;
    virtual ~IRankingSource() = default;
    // False: nothing to ask; the screens show the network notice at once.
    virtual bool Configured() const = 0;
    // Answers on the main thread, never before Fetch returns. A source destroyed
    // first drops the answer.
    virtual void Fetch(const RankingQuery& query, Done done) = 0;

    // The source the screens use (an HttpRankingSource built from the settings
    // when none was installed). Main thread only.
    static IRankingSource& Current();
    static void Install(std::unique_ptr<IRankingSource> source);
};

// Where the ranking document comes from. In rising priority: the config
// catalog's "RankingUrl", $LANTERNFALL_RANKING_URL, `--ranking-url`.
struct RankingSettings {
    std::string url;  // empty: no source
    long connectTimeoutMs = 4000;
    long totalTimeoutMs = 8000;

    static constexpr const char* kUrlVariable = "LANTERNFALL_RANKING_URL";

    static RankingSettings& Current();
    // Refuses an address that is not http(s).
    static std::optional<RankingSettings> Resolve(const CommandLine& commandLine, const std::string& catalogUrl,
                                                  std::string& error);
    // Resolves over the loaded config catalog and makes the result current (the
    // source is rebuilt from it on next use). False, with `error`, on a bad address.
    static bool Apply(const CommandLine& commandLine, std::string& error);
};

// GETs the document at the configured address, with the query as parameters
// (`?player=ID&name=NAME&country=CC`), on a worker thread. The reply is capped
// at RankingDocument::kMaxBytes; a failure or a bad document is logged once,
// with the address stripped of credentials and query.
class HttpRankingSource final : public IRankingSource {
public:
    explicit HttpRankingSource(RankingSettings settings);
    ~HttpRankingSource() override;
    bool Configured() const override { return !_settings.url.empty(); }
    void Fetch(const RankingQuery& query, Done done) override;

    // The address asked for `query` (exposed for tests).
    std::string RequestUrl(const RankingQuery& query) const;

private:
    RankingSettings _settings;
    std::unique_ptr<HttpClient> _http;
};

// Percent-encodes everything but the unreserved characters.
std::string UrlEncode(const std::string& text);

}  // namespace lf
