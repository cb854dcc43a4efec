#include "services/update/VersionClient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tabrino {

QUrl VersionClient::DefaultUrl() { return QUrl(QStringLiteral(TABRINO_VERSION_URL)); }

VersionClient::VersionClient() {
    // The build's address is held to the same rule as any other: one that breaks it stays unset,
    // and every check fails rather than fetch from it.
    SetUrl(DefaultUrl());
}

VersionClient::~VersionClient() { Cancel(); }

bool VersionClient::IsLoopbackHttp(const QUrl& url) {
    if (url.scheme() != QLatin1String("http")) return false;
    QHostAddress host;
    // Only a literal address: a name could resolve anywhere.
    return host.setAddress(url.host()) && host.isLoopback();
}

bool VersionClient::SetUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() != QLatin1String("https") && !IsLoopbackHttp(url)) return false;
    Address = url;
    return true;
}

bool VersionClient::RedirectAllowed(const QUrl& from, const QUrl& to) {
    if (!to.isValid() || to.host().isEmpty()) return false;
    if (to.scheme() == QLatin1String("https")) return true;
    // Plain http only from one loopback address to another (the tests' servers).
    return IsLoopbackHttp(from) && IsLoopbackHttp(to);
}

void VersionClient::Cancel() {
    QNetworkReply* reply = Current.data();
    if (!reply) return;
    Current = nullptr;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

void VersionClient::Fetch() {
    Cancel();
    if (!Manager) {
        Manager = std::make_unique<QNetworkAccessManager>();
        Manager->setProxy(QNetworkProxy::NoProxy);
    }
    Received.clear();

    QNetworkRequest request(Address);
    request.setTransferTimeout(TimeoutMs);
    // Qt follows redirects that never go from https to http and counts them; each one is also
    // checked against RedirectAllowed below, which stops the fetch before the new request.
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setRawHeader("Accept", "text/plain");

    QNetworkReply* reply = Manager->get(request);
    Current = reply;
    const QUrl origin = Address;

    QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply, origin](const QUrl& to) {
        if (reply != Current) return;
        if (!RedirectAllowed(origin, reply->url().resolved(to))) {
            Finish(reply, {frRedirect, {}});
            return;
        }
        Received.clear();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] {
        if (reply != Current) return;
        // A redirect's own body is never read.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxBody) Finish(reply, {frTooLarge, {}});
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] {
        if (reply != Current) return;
        Received += reply->read(MaxBody + 1 - Received.size());
        if (Received.size() > MaxBody) Finish(reply, {frTooLarge, {}});
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
        if (reply != Current) return;
        if (reply->error() != QNetworkReply::NoError) {
            const QNetworkReply::NetworkError error = reply->error();
            const bool timedOut = error == QNetworkReply::OperationCanceledError ||
                                  error == QNetworkReply::TimeoutError;
            // An answer with an error status is a status failure, whatever Qt calls it.
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            TFetchResult result = timedOut ? frTimeout : frNetwork;
            if (error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError)
                result = frRedirect;
            else if (status.isValid() && (status.toInt() < 300 || status.toInt() >= 400))
                result = frStatus;
            Finish(reply, {result, {}});
            return;
        }
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
            Finish(reply, {frStatus, {}});
            return;
        }
        Received += reply->read(MaxBody + 1 - Received.size());
        if (Received.size() > MaxBody) {
            Finish(reply, {frTooLarge, {}});
            return;
        }
        Finish(reply, {frOk, Received});
    });
}

void VersionClient::Finish(QNetworkReply* reply, FetchOutcome outcome) {
    // The reply leaves first: whatever it still says afterwards is dropped.
    Current = nullptr;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
    Received.clear();
    if (OnDone) OnDone(outcome);
}

} // namespace tabrino
