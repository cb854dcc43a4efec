#pragma once
// Fetches the version file from the maker's version host over Qt Network. The answer is outside
// input: it is only handed on as bytes (at most MaxBody of them) to the version parser, never
// shown or rendered.
//
// Rules of a fetch: GET, a transfer timeout (10 s), at most three redirects and only to https
// (so never from https down to http), a body over 1 KiB aborted, any status but 200 a failure.
// Starting a fetch cancels the one under way; a reply that belongs to a cancelled fetch is
// dropped, so only the newest fetch ever reports.
#include <QByteArray>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace tabrino {

enum TFetchResult {
    frOk,         // status 200 and a body within the limit
    frNetwork,    // no connection, refused, reset, TLS failure
    frTimeout,    // the transfer stalled for longer than the timeout
    frStatus,     // an answer whose status is not 200
    frTooLarge,   // more than MaxBody bytes
    frRedirect,   // too many redirects, or one to an address that is not allowed
};

struct FetchOutcome {
    TFetchResult Result = frNetwork;
    QByteArray Body; // only with frOk
};

class VersionClient {
public:
    static constexpr qint64 MaxBody = 1024;
    static constexpr int MaxRedirects = 3;
    static constexpr int DefaultTimeoutMs = 10000;

    // The version file the build was made for (the maker's version host unless built otherwise).
    static QUrl DefaultUrl();

    VersionClient();
    ~VersionClient();
    VersionClient(const VersionClient&) = delete;
    VersionClient& operator=(const VersionClient&) = delete;

    // Starts a fetch (cancelling the one under way). OnDone reports its outcome once, later,
    // from the event loop.
    void Fetch();
    // Cancels the fetch under way without reporting it.
    void Cancel();
    bool Busy() const { return !Current.isNull(); }

    // For tests only: where to fetch from. Accepted are https addresses and http addresses
    // whose host is a literal loopback address (127.0.0.0/8, ::1); false leaves the address
    // as it was. Nothing configures this from the environment.
    bool SetUrl(const QUrl& url);
    QUrl Url() const { return Address; }
    // For tests: a shorter transfer timeout.
    void SetTransferTimeout(int ms) { TimeoutMs = ms; }

    std::function<void(const FetchOutcome&)> OnDone;

    // Whether a fetch from `from` may be redirected to `to`.
    static bool RedirectAllowed(const QUrl& from, const QUrl& to);
    static bool IsLoopbackHttp(const QUrl& url);

private:
    void Finish(QNetworkReply* reply, FetchOutcome outcome);

    std::unique_ptr<QNetworkAccessManager> Manager;
    QPointer<QNetworkReply> Current;
    QByteArray Received;
    QUrl Address;
    int TimeoutMs = DefaultTimeoutMs;
};

} // namespace tabrino
