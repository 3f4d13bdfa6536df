#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How strong a haptic impact feels; QML names them HapticImpact.Medium etc.
namespace HapticImpact {
Q_NAMESPACE
QML_ELEMENT
enum class Style { Medium, Rigid, Solid };
Q_ENUM_NS(Style)
} // namespace HapticImpact

// Haptic feedback.
class HapticsManaging
{
public:
    virtual ~HapticsManaging() = default;
    virtual void impact(HapticImpact::Style style) = 0;
};
