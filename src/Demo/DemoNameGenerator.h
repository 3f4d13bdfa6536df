#pragma once

#include <QString>

class QRandomGenerator;

// Plausible names for the generated catalogue, drawn from word lists with the
// caller's generator, so the same seed always gives the same names.
class DemoNameGenerator
{
public:
    explicit DemoNameGenerator(QRandomGenerator &random) : m_random(random) {}

    QString artistName();
    QString albumName();
    QString trackTitle();
    QString playlistName();

private:
    QString pick(const char *const *words, qsizetype count);
    template<qsizetype N>
    QString pick(const char *const (&words)[N])
    {
        return pick(words, N);
    }

    QRandomGenerator &m_random;
};
