#pragma once

#include "Song.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Draws a song's decoded cover, fitted into the item and centred. The
// texture is made once per song, so a card thrown across the screen is
// not drawn again.
class CoverImage : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Song song READ song WRITE setSong NOTIFY songChanged FINAL)
    // Whether there is a cover to draw.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY songChanged FINAL)

public:
    explicit CoverImage(QQuickItem *parent = nullptr);

    [[nodiscard]] const Song &song() const { return m_song; }
    void setSong(const Song &song);
    [[nodiscard]] bool hasImage() const { return !m_song.image.isNull(); }

Q_SIGNALS:
    void songChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    Song m_song;
    bool m_isTextureStale = true;
};
