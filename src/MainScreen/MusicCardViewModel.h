#pragma once

#include "DesignSystem/RadialGradientSpec.h"
#include "Song.h"
#include "SoundManager.h"
#include "SwipeDirection.h"
#include "SwipeStatus.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One card's decisions: how a drag moves and tilts it, when it saves or
// skips the song, which haptics fire, and when the clip plays.
class MusicCardViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Song song READ song WRITE setSong NOTIFY songChanged FINAL)
    Q_PROPERTY(RadialGradientSpec gradient READ gradient NOTIFY songChanged FINAL)
    Q_PROPERTY(SoundManager *soundManager READ soundManager WRITE setSoundManager NOTIFY soundManagerChanged FINAL)
    Q_PROPERTY(double cardWidth READ cardWidth WRITE setCardWidth NOTIFY cardWidthChanged FINAL)
    Q_PROPERTY(SwipeStatus swipeStatus READ swipeStatus NOTIFY swipeStatusChanged FINAL)
    Q_PROPERTY(double translationX READ translationX NOTIFY translationChanged FINAL)
    Q_PROPERTY(double translationY READ translationY NOTIFY translationChanged FINAL)
    Q_PROPERTY(double rotation READ rotation NOTIFY translationChanged FINAL)
    Q_PROPERTY(double dragFraction READ dragFraction NOTIFY dragFractionChanged FINAL)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged FINAL)
    Q_PROPERTY(bool shouldPlayMusic READ shouldPlayMusic WRITE setShouldPlayMusic NOTIFY shouldPlayMusicChanged FINAL)
    Q_PROPERTY(bool shouldHideView READ shouldHideView NOTIFY shouldHideViewChanged FINAL)
    // Where to get Spotify when its app is not installed.
    Q_PROPERTY(QUrl getSpotifyURL READ getSpotifyURL CONSTANT FINAL)

public:
    // Beyond this fraction of the card's width a release saves or skips.
    static constexpr double swipeThreshold = 0.3;
    static constexpr double hapticThreshold = 0.1;
    // Points the finger moves before a drag starts.
    static constexpr double dragStartDistance = 10;
    // How far a committed card flies sideways, in points.
    static constexpr double throwOffset = 200;

    explicit MusicCardViewModel(QObject *parent = nullptr);

    [[nodiscard]] const Song &song() const { return m_song; }
    void setSong(const Song &song);
    [[nodiscard]] RadialGradientSpec gradient() const;
    [[nodiscard]] SoundManager *soundManager() const { return m_soundManager; }
    void setSoundManager(SoundManager *soundManager);
    [[nodiscard]] double cardWidth() const { return m_cardWidth; }
    void setCardWidth(double width);
    [[nodiscard]] SwipeStatus swipeStatus() const { return m_swipeStatus; }
    [[nodiscard]] double translationX() const { return m_translationX; }
    [[nodiscard]] double translationY() const { return m_translationY; }
    [[nodiscard]] double rotation() const;
    [[nodiscard]] double dragFraction() const { return m_dragFraction; }
    [[nodiscard]] bool isDragging() const { return m_isDragging; }
    [[nodiscard]] bool shouldPlayMusic() const { return m_shouldPlayMusic; }
    void setShouldPlayMusic(bool shouldPlayMusic);
    [[nodiscard]] bool shouldHideView() const { return m_shouldHideView; }
    [[nodiscard]] static QUrl getSpotifyURL();

    // The drag mark for a horizontal fraction of the card's width.
    Q_INVOKABLE static double shadeOpacity(double fraction);
    Q_INVOKABLE static double likeOpacity(double fraction);
    Q_INVOKABLE static double dislikeOpacity(double fraction);

    // Like at or beyond +0.3, dislike at or beyond -0.3, none between.
    void updateSwipeStatus(double fraction);

    // The finger's offset from where it went down.
    Q_INVOKABLE void dragChanged(double dx, double dy);
    // The finger's offset where it lifted.
    Q_INVOKABLE void dragEnded(double dx, double dy);
    // The finger was taken away from the card (another item grabbed it): back to the centre, undecided.
    Q_INVOKABLE void dragCancelled();
    // The big buttons: the full mark, then the same throw as a long drag.
    Q_INVOKABLE void swipe(SwipeDirection direction);
    Q_INVOKABLE void togglePlayback();
    Q_INVOKABLE void sceneMoved(bool toForeground);
    Q_INVOKABLE void startClip();

Q_SIGNALS:
    void songChanged();
    void soundManagerChanged();
    void cardWidthChanged();
    void swipeStatusChanged();
    void translationChanged();
    void dragFractionChanged();
    void isDraggingChanged();
    void shouldPlayMusicChanged();
    void shouldHideViewChanged();
    // Once per like or dislike, after the play progress went back to 0.
    void swipeDecided(SwipeStatus status);

private:
    void setSwipeStatus(SwipeStatus status);
    void setTranslation(double x, double y);
    void setDragFraction(double fraction);
    void setIsDragging(bool isDragging);
    void setRunHapticFeedback(bool run);
    void commit(SwipeDirection direction);
    void returnToCentre();
    // A like or dislike has been decided; the card takes no other.
    [[nodiscard]] bool isDecided() const { return m_swipeStatus != SwipeStatus::None; }
    [[nodiscard]] double fractionOf(double dx) const;

    Song m_song;
    QPointer<SoundManager> m_soundManager;
    double m_cardWidth = 0;
    SwipeStatus m_swipeStatus = SwipeStatus::None;
    double m_translationX = 0;
    double m_translationY = 0;
    double m_dragFraction = 0;
    bool m_isDragging = false;
    bool m_runHapticFeedback = false;
    bool m_shouldPlayMusic = true;
    bool m_shouldHideView = false;
};
