#pragma once

#include "Shared/Platform/URLOpening.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

// Stands in for the platform's link handling: says whether it can open a
// link, and records what was checked, opened and shared.
class RecordingURLOpener : public URLOpening
{
public:
    // canOpen says yes to everything, or only to these schemes when this is false.
    bool canOpenAnything = true;
    QStringList openableSchemes;
    // Whether an opened link was taken; false as when no browser starts.
    bool opensLinks = true;
    mutable QList<QUrl> checked;
    QList<QUrl> opened;
    QList<QUrl> shared;
    // Told after each record, for doubles that publish what they record.
    std::function<void()> changed;

    [[nodiscard]] bool canOpen(const QUrl &url) const override
    {
        checked.append(url);
        notify();
        return canOpenAnything || openableSchemes.contains(url.scheme());
    }
    bool open(const QUrl &url) override
    {
        opened.append(url);
        notify();
        return opensLinks;
    }
    void share(const QUrl &url) override
    {
        shared.append(url);
        notify();
    }

private:
    void notify() const
    {
        if (changed)
            changed();
    }
};
