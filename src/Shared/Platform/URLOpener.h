#pragma once

#include "URLOpening.h"

// Desktop links: QDesktopServices opens them, sharing copies them to the clipboard.
class URLOpener : public URLOpening
{
public:
    [[nodiscard]] bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
    void share(const QUrl &url) override;
};
