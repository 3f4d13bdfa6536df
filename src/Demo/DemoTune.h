#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Preview clips made in-process: a few notes of a tune that belongs to the
// seed, looped by the player, so each track sounds different and the same
// track always sounds the same.
namespace DemoTune {

constexpr int sampleRate = 22050;

// A complete WAV file, mono 16-bit PCM at sampleRate, 6 to 10 seconds long.
QByteArray wav(QByteArrayView seed);

} // namespace DemoTune
