#pragma once

#include <QByteArrayView>
#include <QImage>

// Pictures drawn in-process for the catalogue: each is a gradient with a
// simple motif, colours and motif chosen by the seed, so an album always
// looks the same and albums look different from each other.
namespace DemoArtwork {

QImage cover(QByteArrayView seed, int size);
// A head-and-shoulders outline, for the user's profile picture.
QImage avatar(QByteArrayView seed, int size);

} // namespace DemoArtwork
