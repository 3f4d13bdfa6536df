#pragma once

#include "Networking/WebAPIRoute.h"

// The sign-in routes of the accounts service, and the user's own profile.
class APIRouter : public WebAPIRoute
{
public:
    enum class Case { authorization, getAccessToken, refreshToken, getUsersProfile };

    static const QString scope;

    // The authorization page for one attempt: its `state`, and the PKCE
    // challenge when the app signs in as a public client (else empty).
    static APIRouter authorization(const QString &state, const QString &codeChallenge);
    static APIRouter getAccessToken() { return APIRouter(Case::getAccessToken); }
    static APIRouter refreshToken() { return APIRouter(Case::refreshToken); }
    static APIRouter getUsersProfile() { return APIRouter(Case::getUsersProfile); }

    [[nodiscard]] Case routeCase() const { return m_case; }

    [[nodiscard]] QString scheme() const override;
    [[nodiscard]] QString host() const override;
    [[nodiscard]] int port() const override;
    [[nodiscard]] QString path() const override;
    [[nodiscard]] QByteArray method() const override;
    [[nodiscard]] std::optional<QueryItems> queryItems() const override;
    [[nodiscard]] std::optional<Headers> headers() const override;
    [[nodiscard]] std::optional<QueryItems> formFields() const override;

private:
    explicit APIRouter(Case routeCase) : m_case(routeCase) {}

    [[nodiscard]] bool isAccountsRoute() const { return m_case != Case::getUsersProfile; }

    Case m_case;
    QString m_state;
    QString m_codeChallenge;
};
