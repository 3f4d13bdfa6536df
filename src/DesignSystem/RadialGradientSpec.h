#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A radial gradient centred in the area it fills, from centerColor at the
// centre to edgeColor at endRadius (in points, may reach far beyond the area).
struct RadialGradientSpec
{
    Q_GADGET
    QML_VALUE_TYPE(radialGradientSpec)
    Q_PROPERTY(QColor centerColor MEMBER centerColor CONSTANT)
    Q_PROPERTY(QColor edgeColor MEMBER edgeColor CONSTANT)
    Q_PROPERTY(qreal endRadius MEMBER endRadius CONSTANT)

public:
    QColor centerColor;
    QColor edgeColor;
    qreal endRadius = 0;

    friend bool operator==(const RadialGradientSpec &, const RadialGradientSpec &) = default;
};
