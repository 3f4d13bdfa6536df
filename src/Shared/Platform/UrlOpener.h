#pragma once

#include "UrlOpening.h"

// Desktop links: QDesktopServices opens them, sharing copies them to the clipboard.
class UrlOpener : public UrlOpening
{
public:
    [[nodiscard]] bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
    void share(const QUrl &url) override;
};
