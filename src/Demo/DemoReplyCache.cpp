#include "DemoReplyCache.h"

#include <algorithm>

namespace {

// Room for every saved-tracks page of a 2,000-track library many times over.
constexpr qsizetype cacheBytes = 64 * 1024 * 1024;

} // namespace

DemoReplyCache::DemoReplyCache() : m_replies(cacheBytes) {}

std::optional<QHttpServerResponse> DemoReplyCache::find(const QByteArray &request, quint64 state) const
{
    const Reply *reply = m_replies.object(request);
    if (!reply || reply->state != state)
        return std::nullopt;
    return QHttpServerResponse(reply->mimeType, reply->body, reply->status);
}

void DemoReplyCache::insert(const QByteArray &request, quint64 state, const QHttpServerResponse &reply)
{
    m_replies.insert(request, new Reply{state, reply.statusCode(), reply.mimeType(), reply.data()},
                     std::max<qsizetype>(1, reply.data().size()));
}
