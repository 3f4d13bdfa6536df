#pragma once

#include "FeedbackType.h"
#include "Networking/Records/UserProfile.h"
#include "Networking/ViewState.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The main screen's header: the signed-in user's profile behind the picture,
// the details the profile screen needs, and the short-lived feedback badge.
class HeaderViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProfileKind profileKind READ profileKind NOTIFY stateChanged FINAL)
    Q_PROPERTY(QUrl pictureURL READ pictureURL NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool isProfileLoading READ isProfileLoading NOTIFY isProfileLoadingChanged FINAL)
    Q_PROPERTY(FeedbackTypes::FeedbackType feedbackType READ feedbackType WRITE setFeedbackType NOTIFY feedbackTypeChanged FINAL)

public:
    using State = ViewState<UserProfile>;
    // The state's kind as QML reads it.
    enum class ProfileKind { Loaded, IsLoading, Error };
    Q_ENUM(ProfileKind)

    static constexpr std::chrono::milliseconds feedbackDuration{1400};

    using QObject::QObject;

    [[nodiscard]] const State &state() const { return m_state; }
    [[nodiscard]] ProfileKind profileKind() const;
    // Empty unless loaded with a picture.
    [[nodiscard]] QUrl pictureURL() const;
    [[nodiscard]] bool isProfileLoading() const { return m_isProfileLoading; }
    [[nodiscard]] FeedbackType feedbackType() const { return m_feedbackType; }
    void setFeedbackType(FeedbackType type);

    // The header came on screen / left it; a load it started is ignored once it left.
    Q_INVOKABLE void startLoadingProfile();
    Q_INVOKABLE void cancelLoadingProfile();
    // The tap on the picture: loads the details once at a time.
    Q_INVOKABLE void openProfile();
    // Shows the badge and hides it after feedbackDuration.
    Q_INVOKABLE void showFeedback(FeedbackTypes::FeedbackType type);

    QCoro::Task<> loadProfile();
    // The loaded profile with followings, owned playlists and the library's size,
    // or isLoading (and the state an error) when no profile is loaded.
    QCoro::Task<State> loadProfileDetails();
    // The tap's work: details into the state, with isProfileLoading meanwhile.
    QCoro::Task<> loadDetailsForProfileScreen();

Q_SIGNALS:
    void stateChanged();
    void isProfileLoadingChanged();
    void feedbackTypeChanged();

private:
    void setState(const State &state);
    void setProfileLoading(bool loading);

    State m_state = State::isLoading();
    bool m_isProfileLoading = false;
    FeedbackType m_feedbackType = FeedbackType::None;
    // Counts profile loads and cancellations, so a load can tell it no longer counts.
    quint64 m_profileRun = 0;
};
