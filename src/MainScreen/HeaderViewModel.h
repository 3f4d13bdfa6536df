#pragma once

#include "FeedbackType.h"
#include "Networking/Records/UserProfile.h"
#include "Networking/ViewState.h"
#include "Profile/ProfileScreenViewModel.h"
#include "Shared/Helpers/Coroutines/RunGuard.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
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
    Q_PROPERTY(FeedbackTypes::FeedbackType feedbackType READ feedbackType WRITE setFeedbackType NOTIFY
                   feedbackTypeChanged FINAL)
    // Set while the profile screen is presented, made afresh from the profile with its details.
    Q_PROPERTY(
        ProfileScreenViewModel *profileScreenModel READ profileScreenModel NOTIFY profileScreenModelChanged FINAL)

public:
    using State = ViewState<UserProfile>;
    // The state's kind as QML reads it.
    enum class ProfileKind { Loaded, IsLoading, Error };
    Q_ENUM(ProfileKind)

    // Shows the badge of every like as it settles.
    explicit HeaderViewModel(QObject *parent = nullptr);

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
    [[nodiscard]] ProfileScreenViewModel *profileScreenModel() const { return m_profileScreenModel; }
    // The profile screen has gone.
    Q_INVOKABLE void dismissProfile();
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
    void profileScreenModelChanged();
    // The user's own playlists, as the profile details just fetched them.
    void usersPlaylistsFetched(const QList<SimplifiedPlaylist> &owned);

private:
    void setState(const State &state);
    void setProfileLoading(bool loading);
    void setProfileScreenModel(ProfileScreenViewModel *model);

    State m_state = State::isLoading();
    bool m_isProfileLoading = false;
    FeedbackType m_feedbackType = FeedbackType::None;
    QPointer<ProfileScreenViewModel> m_profileScreenModel;
    // A profile load stops counting once a newer one starts or loading is cancelled.
    RunGuard m_profileLoads;
    RunGuard m_detailsLoads;
};
