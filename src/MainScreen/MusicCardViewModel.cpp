#include "MusicCardViewModel.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "DesignSystem/GradientManager.h"
#include "Shared/Platform/HapticsManaging.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

void impact(HapticImpact::Style style)
{
    InjectedValues::hapticsManager.currentValue()->impact(style);
}

} // namespace

MusicCardViewModel::MusicCardViewModel(QObject *parent) : QObject(parent) {}

void MusicCardViewModel::setSong(const Song &song)
{
    if (m_song == song)
        return;
    m_song = song;
    Q_EMIT songChanged();
}

RadialGradientSpec MusicCardViewModel::gradient() const
{
    return GradientManager::shared()->averageColorGradient(m_song.image);
}

QUrl MusicCardViewModel::getSpotifyURL()
{
    return InjectedValues::appConfiguration.currentValue()->getSpotifyURL;
}

void MusicCardViewModel::setSoundManager(SoundManager *soundManager)
{
    if (m_soundManager == soundManager)
        return;
    if (m_soundManager)
        disconnect(m_soundManager, &SoundManager::deviceRefused, this, nullptr);
    m_soundManager = soundManager;
    // A track the device did not take is not playing: the button offers play, and one tap tries again.
    if (m_soundManager) {
        connect(m_soundManager, &SoundManager::deviceRefused, this, [this] {
            if (!m_shouldPlayMusic)
                return;
            m_shouldPlayMusic = false;
            Q_EMIT shouldPlayMusicChanged();
        });
    }
    Q_EMIT soundManagerChanged();
}

void MusicCardViewModel::setCardWidth(double width)
{
    if (qFuzzyCompare(m_cardWidth, width))
        return;
    m_cardWidth = width;
    Q_EMIT cardWidthChanged();
    Q_EMIT translationChanged();
}

double MusicCardViewModel::rotation() const
{
    return fractionOf(m_translationX) * 15;
}

double MusicCardViewModel::shadeOpacity(double fraction)
{
    return std::min(std::abs(fraction) * 2.5, 0.7);
}

double MusicCardViewModel::likeOpacity(double fraction)
{
    return fraction > 0.05 ? std::min(fraction * 3, 1.0) : 0;
}

double MusicCardViewModel::dislikeOpacity(double fraction)
{
    return likeOpacity(-fraction);
}

void MusicCardViewModel::updateSwipeStatus(double fraction)
{
    if (fraction >= swipeThreshold)
        setSwipeStatus(SwipeStatus::Like);
    else if (fraction <= -swipeThreshold)
        setSwipeStatus(SwipeStatus::Dislike);
    else
        setSwipeStatus(SwipeStatus::None);
}

void MusicCardViewModel::dragChanged(double dx, double dy)
{
    if (m_shouldHideView)
        return;
    if (!m_isDragging && std::hypot(dx, dy) < dragStartDistance)
        return;
    setIsDragging(true);
    setTranslation(dx, dy);
    setDragFraction(fractionOf(dx));
    setRunHapticFeedback(std::abs(m_dragFraction) >= hapticThreshold);
}

void MusicCardViewModel::dragEnded(double dx, double dy)
{
    // Where the finger lifts decides: touch screens often report no move
    // between the last one and the release.
    dragChanged(dx, dy);
    if (!m_isDragging)
        return;
    setIsDragging(false);
    // A card decided at exactly the threshold is on its way out: a later drag only moves it.
    if (!isDecided()) {
        const double fraction = fractionOf(m_translationX);
        updateSwipeStatus(fraction);
        // Exactly at the threshold the status changes above, yet the card stays.
        if (std::abs(fraction) > swipeThreshold) {
            commit(fraction < 0 ? SwipeDirection::Left : SwipeDirection::Right);
            setDragFraction(0);
            return;
        }
    }
    returnToCentre();
}

void MusicCardViewModel::dragCancelled()
{
    if (!m_isDragging)
        return;
    setIsDragging(false);
    returnToCentre();
}

void MusicCardViewModel::returnToCentre()
{
    setTranslation(0, 0);
    setDragFraction(0);
}

void MusicCardViewModel::swipe(SwipeDirection direction)
{
    // A key pressed again, or a button after a drag decided it, must not decide the card twice.
    if (isDecided())
        return;
    setDragFraction(direction == SwipeDirection::Left ? -1 : 1);
    commit(direction);
}

void MusicCardViewModel::togglePlayback()
{
    setShouldPlayMusic(!m_shouldPlayMusic);
}

void MusicCardViewModel::setShouldPlayMusic(bool shouldPlayMusic)
{
    if (m_shouldPlayMusic == shouldPlayMusic)
        return;
    m_shouldPlayMusic = shouldPlayMusic;
    impact(HapticImpact::Style::Solid);
    if (m_soundManager)
        shouldPlayMusic ? m_soundManager->resume() : m_soundManager->pause();
    Q_EMIT shouldPlayMusicChanged();
}

void MusicCardViewModel::sceneMoved(bool toForeground)
{
    if (m_soundManager)
        toForeground ? m_soundManager->resume() : m_soundManager->pause();
    setShouldPlayMusic(toForeground);
}

void MusicCardViewModel::startClip()
{
    if (!m_soundManager)
        return;
    if (m_song.hasClip())
        m_soundManager->playClip(m_song.previewData);
    else
        m_soundManager->playOnDevice(m_song.uri, m_song.durationMs);
}

void MusicCardViewModel::commit(SwipeDirection direction)
{
    // Hidden first, so the view animates the throw instead of jumping.
    m_shouldHideView = true;
    Q_EMIT shouldHideViewChanged();
    setTranslation(direction == SwipeDirection::Left ? -throwOffset : throwOffset, m_translationY);
    setSwipeStatus(direction == SwipeDirection::Left ? SwipeStatus::Dislike : SwipeStatus::Like);
}

void MusicCardViewModel::setSwipeStatus(SwipeStatus status)
{
    if (m_swipeStatus == status)
        return;
    m_swipeStatus = status;
    Q_EMIT swipeStatusChanged();
    if (status == SwipeStatus::None)
        return;
    // A step of its own, so the stack hears of the swipe after the view settled it.
    QTimer::singleShot(0, this, [this, status] {
        if (m_soundManager)
            m_soundManager->resetProgress();
        Q_EMIT swipeDecided(status);
    });
}

void MusicCardViewModel::setTranslation(double x, double y)
{
    if (m_translationX == x && m_translationY == y)
        return;
    m_translationX = x;
    m_translationY = y;
    Q_EMIT translationChanged();
}

void MusicCardViewModel::setDragFraction(double fraction)
{
    if (m_dragFraction == fraction)
        return;
    m_dragFraction = fraction;
    Q_EMIT dragFractionChanged();
}

void MusicCardViewModel::setIsDragging(bool isDragging)
{
    if (m_isDragging == isDragging)
        return;
    m_isDragging = isDragging;
    Q_EMIT isDraggingChanged();
}

void MusicCardViewModel::setRunHapticFeedback(bool run)
{
    if (m_runHapticFeedback == run)
        return;
    m_runHapticFeedback = run;
    if (run)
        impact(HapticImpact::Style::Rigid);
}

double MusicCardViewModel::fractionOf(double dx) const
{
    return m_cardWidth > 0 ? dx / m_cardWidth : 0;
}
