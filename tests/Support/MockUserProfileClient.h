#pragma once

#include "Networking/UserProfileProtocol.h"

// Stands in for the profile client: a sample profile (or an error when
// shouldThrowError is set), 20 followed artists and sample playlists.
class MockUserProfileClient : public UserProfileProtocol
{
public:
    bool shouldThrowError = false;

    static UserProfile sampleProfile();
    // Two owned by the sample user, one followed from someone else.
    static QList<SimplifiedPlaylist> samplePlaylists();

    QCoro::Task<Result<UserProfile>> getUserProfile() override;
    QCoro::Task<Result<qint64>> getFollowedArtistsAmount() override;
    QCoro::Task<Result<QList<SimplifiedPlaylist>>> getAllPlaylists() override;
};
