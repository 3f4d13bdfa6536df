#pragma once

#include "Shared/Platform/UrlOpening.h"

#include <QList>
#include <QUrl>

// Stands in for the platform: says whether it can open a link and records what it opened.
class RecordingUrlOpener : public UrlOpening
{
public:
    bool canOpenAnything = true;
    // Whether an opened link was taken; false as when no browser starts.
    bool opensLinks = true;
    QList<QUrl> opened;

    [[nodiscard]] bool canOpen(const QUrl &) const override { return canOpenAnything; }
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return opensLinks;
    }
    void share(const QUrl &) override {}
};
