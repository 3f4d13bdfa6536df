/*
 * Wraps each stop in a QVariant so that QML reads the stops as a plain list.
 */
#include "LinearGradientSpec.h"

QVariantList LinearGradientSpec::variantStops() const
{
    QVariantList list;
    list.reserve(stops.size());
    for (const GradientStopSpec &stop : stops)
        list.append(QVariant::fromValue(stop));
    return list;
}
