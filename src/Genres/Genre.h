#pragma once

#include "Networking/JsonCoding.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

// One genre of the catalogue the user picks seeds from. The case names are the
// values stored in settings; seed values and display names derive from them.
class Genre
{
    Q_GADGET

public:
    // Kept in byte order of the names: the catalogue is listed in this order.
    enum Value {
        none,
        acoustic,
        afrobeat,
        altRock,
        alternative,
        ambient,
        anime,
        blackMetal,
        bluegrass,
        blues,
        bossanova,
        brazil,
        breakbeat,
        british,
        cantopop,
        chicagoHouse,
        children,
        chill,
        classical,
        club,
        comedy,
        country,
        dance,
        dancehall,
        deathMetal,
        deepHouse,
        detroitTechno,
        disco,
        disney,
        drumAndBass,
        dub,
        dubstep,
        edm,
        electro,
        electronic,
        emo,
        folk,
        forro,
        french,
        funk,
        garage,
        german,
        gospel,
        goth,
        grindcore,
        groove,
        grunge,
        guitar,
        happy,
        hardRock,
        hardcore,
        hardstyle,
        heavyMetal,
        hipHop,
        holidays,
        honkyTonk,
        house,
        idm,
        indian,
        indie,
        indiePop,
        industrial,
        iranian,
        jDance,
        jIdol,
        jPop,
        jRock,
        jazz,
        kPop,
        kids,
        latin,
        latino,
        malay,
        mandopop,
        metal,
        metalMisc,
        metalcore,
        minimalTechno,
        movies,
        mpb,
        newAge,
        newRelease,
        opera,
        pagode,
        party,
        philippinesOpm,
        piano,
        pop,
        popFilm,
        postDubstep,
        powerPop,
        progressiveHouse,
        psychRock,
        punk,
        punkRock,
        rNB,
        rainyDay,
        reggae,
        reggaeton,
        roadTrip,
        rock,
        rockNRoll,
        rockabilly,
        romance,
        sad,
        salsa,
        samba,
        sertanejo,
        showTunes,
        singerSongwriter,
        ska,
        sleep,
        songwriter,
        soul,
        soundtracks,
        spanish,
        study,
        summer,
        swedish,
        synthPop,
        tango,
        techno,
        trance,
        tripHop,
        turkish,
        workOut,
        worldMusic,
    };
    Q_ENUM(Value)

    constexpr Genre(Value value = none) noexcept : m_value(value) {}

    [[nodiscard]] constexpr Value value() const noexcept { return m_value; }

    // Only the exact case name matches; qualified names such as "Genre::hipHop" do not.
    [[nodiscard]] static std::optional<Genre> fromStoredValue(QStringView text);
    [[nodiscard]] static QList<Genre> selectableGenres();
    // The comma-separated seed list the recommendations request takes; `none` is left out.
    [[nodiscard]] static QString seedGenresValue(const QList<Genre> &genres);

    [[nodiscard]] QString storedValue() const;
    [[nodiscard]] QString seedValue() const;
    [[nodiscard]] QString displayName() const;

    friend constexpr bool operator==(Genre, Genre) noexcept = default;
    friend size_t qHash(Genre genre, size_t seed = 0) noexcept { return qHash(int(genre.m_value), seed); }

private:
    Value m_value;
};

template<>
struct JsonCoding<Genre>
{
    static Result<Genre> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(Genre genre) { return genre.storedValue(); }
};
