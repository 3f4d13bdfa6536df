#include "CoverImage.h"

#include <QQuickWindow>
#include <QSGImageNode>

CoverImage::CoverImage(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void CoverImage::setSong(const Song &song)
{
    // Songs are equal by id; a cover of the same song can still differ.
    if (m_song == song && m_song.image == song.image)
        return;
    m_song = song;
    m_isTextureStale = true;
    update();
    Q_EMIT songChanged();
}

QSGNode *CoverImage::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_song.image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_isTextureStale = true;
    }
    if (m_isTextureStale) {
        node->setTexture(window()->createTextureFromImage(m_song.image));
        m_isTextureStale = false;
    }
    const QSizeF fitted = QSizeF(m_song.image.size()).scaled(size(), Qt::KeepAspectRatio);
    node->setRect(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    return node;
}
