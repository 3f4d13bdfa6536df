#include "DemoTune.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A major pentatonic scale over two octaves, in semitones above the root.
constexpr int scale[]{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr int motifLength = 8;
constexpr double amplitude = 0.6;

double frequencyOf(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Adds one plucked note: a quick attack, an exponential decay and a short
// release at the end, so notes never click. The tone and the decay advance by
// recurrences, not per-sample sin and exp calls: the demo serves clips from the
// app's own thread, and a clip must cost it little.
void addNote(QList<float> &samples, qsizetype start, qsizetype length, double frequency)
{
    const qsizetype end = std::min(start + length, samples.size());
    const double release = 0.03 * DemoTune::sampleRate;
    const double attack = 0.015 * DemoTune::sampleRate;
    const double step = 2.0 * std::numbers::pi * frequency / DemoTune::sampleRate;
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    const double decayPerSample = std::exp(-3.0 / DemoTune::sampleRate);
    // The fundamental's phasor, turned by one sample's step each time.
    double cosine = 1.0;
    double sine = 0.0;
    double decay = 1.0;
    for (qsizetype n = start; n < end; ++n) {
        const double envelope = std::min(1.0, (n - start) / attack) * decay * std::min(1.0, (end - n) / release);
        // sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4 sin³ x.
        const double tone = sine + 0.3 * (2 * sine * cosine) + 0.1 * (3 * sine - 4 * sine * sine * sine);
        samples[n] += float(envelope * tone / 1.4);
        const double nextCosine = cosine * stepCos - sine * stepSin;
        sine = sine * stepCos + cosine * stepSin;
        cosine = nextCosine;
        decay *= decayPerSample;
    }
}

QByteArray wavFile(const QList<float> &samples)
{
    const auto dataSize = quint32(samples.size() * sizeof(qint16));
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(DemoTune::sampleRate)
        << quint32(DemoTune::sampleRate * sizeof(qint16)) << quint16(sizeof(qint16)) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    const qsizetype headerSize = file.size();
    file.resize(headerSize + dataSize);
    auto *data = reinterpret_cast<uchar *>(file.data() + headerSize);
    for (const float sample : samples) {
        qToLittleEndian(qint16(std::lround(std::clamp(sample * amplitude, -1.0, 1.0) * 32767)), data);
        data += sizeof(qint16);
    }
    return file;
}

} // namespace

QByteArray DemoTune::wav(QByteArrayView seed)
{
    const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Sha1);
    QRandomGenerator random(qFromLittleEndian<quint32>(digest.constData()));
    QList<float> samples(qsizetype(sampleRate) * random.bounded(6, 11));

    const int root = 57 + random.bounded(8);
    const double beatSamples = sampleRate * 60.0 / random.bounded(90, 150);
    // A motif of a few notes wandering over the scale, repeated to the end.
    int degree = random.bounded(5);
    int notes[motifLength];
    int beats[motifLength];
    for (int i = 0; i < motifLength; ++i) {
        degree = std::clamp(degree + random.bounded(-2, 3), 0, int(std::size(scale)) - 1);
        notes[i] = root + scale[degree];
        beats[i] = random.bounded(1, 3);
    }
    qsizetype start = 0;
    for (int i = 0; start < samples.size(); ++i) {
        const auto length = qsizetype(beats[i % motifLength] * beatSamples);
        addNote(samples, start, length, frequencyOf(notes[i % motifLength]));
        start += length;
    }
    return wavFile(samples);
}
