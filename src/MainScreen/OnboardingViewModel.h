#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The first-launch overlay that explains the two swipes: shown on one launch
// only, and remembered as shown the moment it appears, so closing the app
// before dismissing it does not bring it back.
class OnboardingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shouldShowOnboardingOverlay READ shouldShowOnboardingOverlay NOTIFY
                   shouldShowOnboardingOverlayChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] bool shouldShowOnboardingOverlay() const { return m_shouldShowOnboardingOverlay; }

    // Shows the overlay unless the app has been opened before.
    Q_INVOKABLE void checkOnboarding();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void shouldShowOnboardingOverlayChanged();

private:
    void setShouldShowOnboardingOverlay(bool shouldShow);

    bool m_shouldShowOnboardingOverlay = false;
};
