#pragma once

#include <QList>
#include <QString>

#include <optional>

// The swiped track ids on disk: one JSON string per line, in the order
// written. Lines are only ever appended, each append ending its last line;
// the whole file is replaced only to compact it.
class TrackIDsFile
{
public:
    struct Contents
    {
        QList<QString> ids;
        // Lines that do not read, a last line cut short by a crash included.
        qsizetype unreadableLines = 0;
    };

    explicit TrackIDsFile(QString fileName);

    // What reads; an absent file holds nothing. Nothing when the file exists
    // but cannot be read.
    [[nodiscard]] std::optional<Contents> read() const;
    // Appends the ids, on a line of their own, and hands them to the OS before
    // returning, so they outlive the process. A failed append leaves no part line.
    [[nodiscard]] bool append(const QList<QString> &ids) const;
    // Replaces the file with exactly these ids, synced to disk before it takes
    // the old one's place.
    [[nodiscard]] bool rewrite(const QList<QString> &ids) const;

    [[nodiscard]] const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
