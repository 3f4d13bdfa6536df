#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One colour of a gradient at its place between 0 (start) and 1 (end).
struct GradientStopSpec
{
    Q_GADGET
    QML_VALUE_TYPE(gradientStopSpec)
    Q_PROPERTY(qreal position MEMBER position CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    qreal position = 0;
    QColor color;

    friend bool operator==(const GradientStopSpec &, const GradientStopSpec &) = default;
};
