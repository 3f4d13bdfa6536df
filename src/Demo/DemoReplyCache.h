#pragma once

#include <QByteArray>
#include <QCache>
#include <QHttpServerResponse>

#include <optional>

// Replies already written, kept by request, so an identical request for
// unchanged data gets the same bytes again instead of its JSON built anew.
// It keeps the status, content type and body: only for replies that carry no
// other header. Bounded by the bytes kept.
class DemoReplyCache
{
public:
    DemoReplyCache();

    // The reply kept for `request`, unless it was written from another `state`.
    [[nodiscard]] std::optional<QHttpServerResponse> find(const QByteArray &request, quint64 state) const;
    void insert(const QByteArray &request, quint64 state, const QHttpServerResponse &reply);

private:
    struct Reply
    {
        quint64 state = 0;
        QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok;
        QByteArray mimeType;
        QByteArray body;
    };

    QCache<QByteArray, Reply> m_replies;
};
