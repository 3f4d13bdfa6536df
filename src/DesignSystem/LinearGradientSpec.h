#pragma once

#include "GradientStopSpec.h"

#include <QList>
#include <QPointF>
#include <QVariantList>

// A linear gradient between two points given in unit coordinates of the area
// it fills ((0, 0) top left, (1, 1) bottom right).
struct LinearGradientSpec
{
    Q_GADGET
    QML_VALUE_TYPE(linearGradientSpec)
    Q_PROPERTY(QPointF startPoint MEMBER startPoint CONSTANT)
    Q_PROPERTY(QPointF endPoint MEMBER endPoint CONSTANT)
    Q_PROPERTY(QVariantList stops READ variantStops CONSTANT)

public:
    QPointF startPoint;
    QPointF endPoint;
    QList<GradientStopSpec> stops;

    // QML reads the stops as a plain list of gradientStopSpec values.
    [[nodiscard]] QVariantList variantStops() const;

    friend bool operator==(const LinearGradientSpec &, const LinearGradientSpec &) = default;
};
