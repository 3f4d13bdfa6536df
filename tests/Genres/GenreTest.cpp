/*
 * Tests Genre's text forms: the stored value (the case name), the hyphenated seed value, the
 * display name, the comma-joined seed list, the selectableGenres() catalogue, and JSON through
 * Json::fromBytes and toBytes. The rows pin down how camel-case names split into words, including
 * capital runs and one-letter prefixes. Parsing is strict: only the exact case name is accepted.
 * JSON failures give an APIError of decoding kind with a reason and, inside a list, the failing
 * index.
 */
#include "Genres/Genre.h"

#include <QRegularExpression>
#include <QTest>

// QTest uses this free toString overload to print a Genre when a QCOMPARE fails, showing its
// stored value. QTest::toString allocates the buffer, and QTest frees it after printing.
char *toString(const Genre &genre)
{
    return QTest::toString(genre.storedValue());
}

class GenreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivedTexts_data();
    void derivedTexts();
    void seedGenresValue_data();
    void seedGenresValue();
    void catalogueOrder();
    void catalogueSeedValuesAreWellFormed();
    void fromStoredValue_data();
    void fromStoredValue();
    void jsonListRoundTrip();
    void jsonDecodes_data();
    void jsonDecodes();
    void jsonRejects_data();
    void jsonRejects();
    void jsonListWithOneBadElementFails();
};

void GenreTest::derivedTexts_data()
{
    QTest::addColumn<Genre>("genre");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("display");

    // Seeds split the case name at each capital into lower-case words joined by '-'. The display
    // name capitalises the same words and joins them with spaces, so hipHop gives hip and hop.
    QTest::newRow("two words") << Genre(Genre::hipHop) << "hip-hop"
                               << "Hip Hop";
    QTest::newRow("three words") << Genre(Genre::drumAndBass) << "drum-and-bass"
                                 << "Drum And Bass";
    QTest::newRow("single capital inside") << Genre(Genre::rockNRoll) << "rock-n-roll"
                                           << "Rock N Roll";
    // A trailing run of capitals stays one word, so rNB gives r and nb, not r, n and b. A single
    // capital before another word, as in rockNRoll, is its own word.
    QTest::newRow("capital run at the end") << Genre(Genre::rNB) << "r-nb"
                                            << "R Nb";
    QTest::newRow("one-letter prefix") << Genre(Genre::jPop) << "j-pop"
                                       << "J Pop";
    QTest::newRow("k prefix") << Genre(Genre::kPop) << "k-pop"
                              << "K Pop";
    // A lower-case acronym is an ordinary word, so opm is capitalised only on its first letter.
    QTest::newRow("acronym word") << Genre(Genre::philippinesOpm) << "philippines-opm"
                                  << "Philippines Opm";
    QTest::newRow("long words") << Genre(Genre::singerSongwriter) << "singer-songwriter"
                                << "Singer Songwriter";
    QTest::newRow("house") << Genre(Genre::progressiveHouse) << "progressive-house"
                           << "Progressive House";
    QTest::newRow("short first word") << Genre(Genre::altRock) << "alt-rock"
                                      << "Alt Rock";
    QTest::newRow("edm") << Genre(Genre::edm) << "edm"
                         << "Edm";
    QTest::newRow("idm") << Genre(Genre::idm) << "idm"
                         << "Idm";
    QTest::newRow("mpb") << Genre(Genre::mpb) << "mpb"
                         << "Mpb";
    QTest::newRow("one word") << Genre(Genre::acoustic) << "acoustic"
                              << "Acoustic";
    // Unlike the other rows, none displays as Default rather than as its capitalised word.
    QTest::newRow("none") << Genre(Genre::none) << "none"
                          << "Default";
}

void GenreTest::derivedTexts()
{
    QFETCH(Genre, genre);
    QFETCH(QString, seed);
    QFETCH(QString, display);

    QCOMPARE(genre.seedValue(), seed);
    QCOMPARE(genre.displayName(), display);
}

void GenreTest::seedGenresValue_data()
{
    QTest::addColumn<QList<Genre>>("genres");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QList<Genre>{} << "";
    // none contributes nothing, so a list holding only none gives the empty string with no stray
    // comma.
    QTest::newRow("only none") << QList<Genre>{Genre::none} << "";
    QTest::newRow("none dropped") << QList<Genre>{Genre::hipHop, Genre::none, Genre::kPop} << "hip-hop,k-pop";
    QTest::newRow("order kept") << QList<Genre>{Genre::kPop, Genre::hipHop} << "k-pop,hip-hop";
}

void GenreTest::seedGenresValue()
{
    QFETCH(QList<Genre>, genres);
    QFETCH(QString, expected);

    QCOMPARE(Genre::seedGenresValue(genres), expected);
}

void GenreTest::catalogueOrder()
{
    const QList<Genre> genres = Genre::selectableGenres();

    QCOMPARE(genres.size(), 126);
    QCOMPARE(genres.first(4), (QList<Genre>{Genre::acoustic, Genre::afrobeat, Genre::altRock, Genre::alternative}));
    QCOMPARE(genres.last(3), (QList<Genre>{Genre::turkish, Genre::workOut, Genre::worldMusic}));
    // Each stored value must be strictly above the previous one by byte comparison, which also
    // rules out duplicates. Latin-1 bytes put capitals before lower case, so rNB sorts before
    // rockNRoll because 'N' is below 'o'.
    for (qsizetype i = 1; i < genres.size(); ++i) {
        const QString previous = genres.at(i - 1).storedValue();
        const QString current = genres.at(i).storedValue();
        QVERIFY2(previous.toLatin1() < current.toLatin1(),
                 qPrintable(previous + QStringLiteral(" is not before ") + current));
    }
}

void GenreTest::catalogueSeedValuesAreWellFormed()
{
    // Words are lower-case letters and digits joined by single hyphens, with no hyphen at either
    // end, so r--nb or -pop fails.
    static const QRegularExpression wellFormed(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    for (const Genre genre : Genre::selectableGenres()) {
        const QString seed = genre.seedValue();
        QVERIFY2(wellFormed.match(seed).hasMatch(), qPrintable(genre.storedValue() + QStringLiteral(" -> ") + seed));
        // Every catalogue entry must also parse back to itself from its stored value.
        QCOMPARE(Genre::fromStoredValue(genre.storedValue()), genre);
    }
}

void GenreTest::fromStoredValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Genre>>("expected");

    QTest::newRow("case name") << "hipHop" << std::optional<Genre>(Genre::hipHop);
    QTest::newRow("none") << "none" << std::optional<Genre>(Genre::none);
    QTest::newRow("wrong case") << "HipHop" << std::optional<Genre>();
    QTest::newRow("seed value") << "hip-hop" << std::optional<Genre>();
    QTest::newRow("qualified") << "Genre::hipHop" << std::optional<Genre>();
    QTest::newRow("empty") << "" << std::optional<Genre>();
    // QStringLiteral keeps the literal's full length, so the NUL and the trailing x stay in the
    // string. The lookup must compare the whole text and not stop at the NUL.
    QTest::newRow("embedded NUL") << QStringLiteral("hipHop\0x") << std::optional<Genre>();
}

void GenreTest::fromStoredValue()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Genre>, expected);

    QCOMPARE(Genre::fromStoredValue(text), expected);
}

void GenreTest::jsonListRoundTrip()
{
    // The text is compact, with no spaces, because the encoded bytes are later compared with it
    // exactly.
    const QByteArray text = R"(["hipHop","kPop"])";

    const Result<QList<Genre>> decoded = Json::fromBytes<QList<Genre>>(text);
    QVERIFY(decoded);
    QCOMPARE(*decoded, (QList<Genre>{Genre::hipHop, Genre::kPop}));
    // toBytes gives an optional, and it must hold exactly the input, so encoding writes the stored
    // values in order with no whitespace.
    QCOMPARE(Json::toBytes(*decoded), std::optional<QByteArray>(text));
}

void GenreTest::jsonDecodes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Genre>("expected");

    QTest::newRow("none") << QByteArray(R"("none")") << Genre(Genre::none);
    QTest::newRow("case name") << QByteArray(R"("rockNRoll")") << Genre(Genre::rockNRoll);
}

void GenreTest::jsonDecodes()
{
    QFETCH(QByteArray, json);
    QFETCH(Genre, expected);

    const Result<Genre> decoded = Json::fromBytes<Genre>(json);
    QVERIFY(decoded);
    QCOMPARE(*decoded, expected);
}

void GenreTest::jsonRejects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");

    // The reason repeats the rejected text verbatim after the prefix.
    QTest::newRow("seed value") << QByteArray(R"("hip-hop")") << "Invalid genre: hip-hop";
    QTest::newRow("wrong case") << QByteArray(R"("HipHop")") << "Invalid genre: HipHop";
    QTest::newRow("qualified") << QByteArray(R"("Genre::hipHop")") << "Invalid genre: Genre::hipHop";
    // Non-string JSON fails before any genre lookup and gives a type message instead.
    QTest::newRow("number") << QByteArray("3") << "expected a string";
    QTest::newRow("null") << QByteArray("null") << "expected a string";
}

void GenreTest::jsonRejects()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);

    const Result<Genre> decoded = Json::fromBytes<Genre>(json);
    QVERIFY(!decoded);
    // Both kind and reason are checked here; the error's path is checked by the list test below.
    QCOMPARE(decoded.error().kind(), APIError::Kind::decoding);
    QCOMPARE(decoded.error().reason(), reason);
}

void GenreTest::jsonListWithOneBadElementFails()
{
    // Only element 1 is not a case name, yet the whole list fails, and the error carries that
    // element's index as its path "[1]".
    const Result<QList<Genre>> decoded = Json::fromBytes<QList<Genre>>(R"(["hipHop","k-pop","rock"])");

    QVERIFY(!decoded);
    QCOMPARE(decoded.error(), APIError::decoding(QStringLiteral("[1]"), QStringLiteral("Invalid genre: k-pop")));
}

QTEST_GUILESS_MAIN(GenreTest)
#include "GenreTest.moc"
