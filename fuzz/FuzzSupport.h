#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: quiet logging and a way to report a finding.
namespace Fuzz {

// The app logs every entry it skips; at thousands of inputs a second that
// would drown the fuzzer's own output. Fatal messages still abort.
inline void silenceLogging()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken promise of the app's code: libFuzzer keeps the input as a crash.
[[noreturn]] inline void finding(const char *what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char *what)
{
    if (!holds)
        finding(what);
}

} // namespace Fuzz
