#include "DemoNameGenerator.h"

#include <QRandomGenerator>

namespace {

constexpr const char *adjectives[]{
    "Golden",  "Midnight", "Electric", "Velvet",  "Silver",   "Broken", "Neon",    "Hollow", "Wild",     "Quiet",
    "Crimson", "Paper",    "Lonely",   "Endless", "Burning",  "Frozen", "Distant", "Sweet",  "Restless", "Secret",
    "Faded",   "Bright",   "Blue",     "Summer",  "Northern", "Little", "Crystal", "Lost",   "Slow",     "Hidden",
};
constexpr const char *nouns[]{
    "Heart", "River",  "Light",   "Echo",   "Shadow",   "Road",   "Wave",      "Dream",  "Horizon", "Tide",
    "Sky",   "Mirror", "Garden",  "City",   "Fire",     "Star",   "Satellite", "Window", "Bridge",  "Ghost",
    "Moon",  "Ocean",  "Machine", "Letter", "Mountain", "Signal", "Harbor",    "Desert", "Storm",   "Morning",
};
constexpr const char *pluralNouns[]{
    "Hearts", "Rivers",  "Lights",   "Echoes",  "Shadows",   "Roads",   "Waves",      "Dreams",  "Horizons", "Tides",
    "Skies",  "Mirrors", "Gardens",  "Cities",  "Fires",     "Stars",   "Satellites", "Windows", "Bridges",  "Ghosts",
    "Wolves", "Oceans",  "Machines", "Letters", "Mountains", "Signals", "Sparrows",   "Comets",  "Tigers",   "Pilots",
};
constexpr const char *gerunds[]{
    "Chasing", "Dancing", "Falling", "Running", "Waiting", "Dreaming", "Holding", "Drifting", "Calling", "Leaving",
};
constexpr const char *phrases[]{
    "Tonight",      "Stay",    "Home Again", "One More Time", "Better Days",   "Say It Slow",  "Come Back Around",
    "Nothing Else", "Hold On", "Right Here", "All I Need",    "Before You Go", "Never Enough", "Wide Awake",
};
constexpr const char *firstNames[]{
    "Mila",  "Jonas", "Ava",   "Theo", "Luna", "Marcus", "Ines",  "Kai",   "Nora", "Felix", "Zara",  "Leo",
    "Elena", "Omar",  "Sofia", "Ravi", "Hana", "Diego",  "Freya", "Malik", "Yuki", "Anouk", "Tomas", "Priya",
};
constexpr const char *lastNames[]{
    "Hart",    "Moreau", "Lindqvist", "Okafor",   "Reyes",  "Tanaka", "Novak",  "Bishop", "Castillo", "Weller",
    "Adeyemi", "Sato",   "Fontaine",  "Kowalski", "Rivers", "Haddad", "Brandt", "Quinn",  "Silva",    "Park",
};
constexpr const char *occasions[]{
    "Road Trip",    "Morning Coffee", "Late Night Drive", "Focus",  "Workout",       "Sunday Chill",
    "Dinner Party", "Rainy Day",      "Throwbacks",       "Summer", "Study Session", "Kitchen Dance",
};

} // namespace

QString DemoNameGenerator::pick(const char *const *words, qsizetype count)
{
    return QString::fromLatin1(words[m_random.bounded(qint64(count))]);
}

QString DemoNameGenerator::artistName()
{
    switch (m_random.bounded(5)) {
    case 0:
        return pick(firstNames) + u' ' + pick(lastNames);
    case 1:
        return QStringLiteral("The ") + pick(adjectives) + u' ' + pick(pluralNouns);
    case 2:
        return pick(adjectives) + u' ' + pick(pluralNouns);
    case 3:
        return pick(firstNames) + QStringLiteral(" & the ") + pick(pluralNouns);
    default:
        return pick(nouns) + u' ' + pick(nouns);
    }
}

QString DemoNameGenerator::albumName()
{
    switch (m_random.bounded(5)) {
    case 0:
        return pick(adjectives) + u' ' + pick(pluralNouns);
    case 1:
        return QStringLiteral("The ") + pick(nouns) + QStringLiteral(" Sessions");
    case 2:
        return QStringLiteral("Songs from the ") + pick(nouns);
    case 3:
        return pick(nouns);
    default:
        return pick(adjectives) + u' ' + pick(nouns) + QStringLiteral(" (Deluxe Edition)");
    }
}

QString DemoNameGenerator::trackTitle()
{
    switch (m_random.bounded(6)) {
    case 0:
        return pick(adjectives) + u' ' + pick(nouns);
    case 1:
        return pick(gerunds) + u' ' + pick(pluralNouns);
    case 2:
        return QStringLiteral("Into the ") + pick(nouns);
    case 3:
        return pick(phrases);
    case 4:
        return pick(gerunds) + QStringLiteral(" for the ") + pick(nouns);
    default:
        return pick(nouns) + QStringLiteral(" of ") + pick(pluralNouns);
    }
}

QString DemoNameGenerator::playlistName()
{
    switch (m_random.bounded(3)) {
    case 0:
        return pick(occasions);
    case 1:
        return pick(adjectives) + u' ' + pick(pluralNouns) + QStringLiteral(" Mix");
    default:
        return pick(occasions) + QStringLiteral(" Vol. ") + QString::number(m_random.bounded(2, 6));
    }
}
