#pragma once

#include "Networking/Records/Track.h"
#include "RecommendedType.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// QML reads the kinds as MainScreenViewState.Loaded. They live in a namespace
// of their own so that QML's tools do not take the value type for the namespace.
namespace MainScreenViewStateKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(MainScreenViewState)

enum class Kind {
    IsLoadingRecommendedTracksForType,
    Loaded,
    IsFetchingAllPlaylists,
    IsLoadingTracks,
    Error,
    NoNewTracks
};
Q_ENUM_NS(Kind)

} // namespace MainScreenViewStateKinds

// What the main screen shows: one of its loading steps, the dealt tracks, an
// error, or that no source has new tracks left.
class MainScreenViewState
{
    Q_GADGET
    QML_VALUE_TYPE(mainScreenViewState)
    // A number to QML: Qt 6.4's compiled bindings cannot read an enumeration from a value type.
    Q_PROPERTY(int kind READ kindNumber CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading CONSTANT)
    Q_PROPERTY(QList<Track> tracks READ tracks CONSTANT)

public:
    using Kind = MainScreenViewStateKinds::Kind;

    MainScreenViewState() = default;
    static MainScreenViewState isLoadingRecommendedTracksForType(RecommendedType type);
    static MainScreenViewState loaded(QList<Track> tracks);
    static MainScreenViewState isFetchingAllPlaylists() { return MainScreenViewState(Kind::IsFetchingAllPlaylists); }
    static MainScreenViewState isLoadingTracks() { return MainScreenViewState(Kind::IsLoadingTracks); }
    static MainScreenViewState error() { return MainScreenViewState(Kind::Error); }
    // Loads kept coming back empty; nothing more is asked until the user acts.
    static MainScreenViewState noNewTracks() { return MainScreenViewState(Kind::NoNewTracks); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] int kindNumber() const { return int(m_kind); }
    // Set only while loading recommendations.
    [[nodiscard]] std::optional<RecommendedType> recommendedType() const { return m_recommendedType; }
    // The dealt tracks; empty unless loaded.
    [[nodiscard]] QList<Track> tracks() const { return m_tracks; }
    [[nodiscard]] bool isLoading() const;

    // Payloads only exist for their kind, so member-wise equality is kind plus payload;
    // track lists compare by id, position by position.
    friend bool operator==(const MainScreenViewState &, const MainScreenViewState &) = default;

private:
    explicit MainScreenViewState(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::IsFetchingAllPlaylists;
    std::optional<RecommendedType> m_recommendedType;
    QList<Track> m_tracks;
};
