// Where OKLCH lies among the gamuts, against colorjs.io (tables in
// tests/reference, made by scripts/reference/make-gamut-table.mjs): the
// largest chroma inside sRGB and Display P3, the gamut and the
// gamut-mapped 8-bit colour of points, and the OKLCH of 8-bit colours.
// The row's fast route is held to the exact functions over whole planes.

#include "model/OklchGamut.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Reads the data rows of a tab-separated table, skipping blank lines and those starting with "#".
// With a kind given, only rows whose first field equals it are kept; that field stays in the row,
// so the values then start at index 1.
QList<QStringList> ReadTable(const QString& path, const QString& kind = {}) {
    QList<QStringList> rows;
    QFile file(path);
    // A file that cannot be opened gives no rows rather than an error. Callers must therefore
    // check the number of rows, or their loops would pass without testing anything.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (kind.isEmpty() || fields[0] == kind)
            rows.append(fields);
    }
    return rows;
}

// An unrounded channel times 255 names its level; within a hair of a
// half-way point either neighbour does.
bool LevelMatches(int level, double reference) {
    // For 127.5000001 the fraction is within 1e-6 of a half, so 127 and 128 both match; for 127.6
    // only 128 does. Without this leeway, noise in the last digits could decide the result.
    const double fraction = reference - std::floor(reference);
    if (std::abs(fraction - 0.5) < 1e-6)
        return level == int(std::floor(reference)) || level == int(std::ceil(reference));
    return level == int(std::lround(reference));
}

// Gives the gamut the spelling used in the reference table, so that a mismatch prints readable
// names.
const char* NameOf(TGamut gamut) {
    switch (gamut) {
    case TGamut::Srgb: return "srgb";
    case TGamut::DisplayP3Only: return "p3";
    case TGamut::BeyondDisplayP3: return "beyond";
    }
    return "";
}

} // namespace

// The first three tests hold the exact functions to the reference tables, and the row test then
// holds TOklchRow to those functions. An error common to both routes can therefore show only in
// the table tests.
class TestOklchGamut : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boundariesAgreeWithColorjs() {
        const QList<QStringList> rows = ReadTable(QFINDTESTDATA("../reference/oklch-gamut.tsv"));
        // Exactly 7272 rows are demanded, so a table that is missing or cut short fails here.
        QCOMPARE(rows.size(), 101 * 72);
        double worstSrgb = 0;
        double worstP3 = 0;
        for (const QStringList& row : rows) {
            const double lightness = row[0].toDouble();
            const double hue = row[1].toDouble();
            const double srgb = MaxChromaInSrgb(lightness, hue);
            const double p3 = MaxChromaInDisplayP3(lightness, hue);
            // The worst difference is gathered over the whole table instead of stopping at the
            // first bad row, so a failure tells how far off the boundary gets.
            worstSrgb = std::max(worstSrgb, std::abs(srgb - row[2].toDouble()));
            worstP3 = std::max(worstP3, std::abs(p3 - row[3].toDouble()));
            // Display P3 contains sRGB, so its boundary can never lie nearer to grey. No tolerance
            // is allowed, even where the two nearly meet.
            QVERIFY2(p3 >= srgb, qPrintable(row.join(u' ')));
        }
        // Printed before the checks, so that the figures appear even when one of them fails.
        qInfo("largest difference from colorjs.io: sRGB %.3g, Display P3 %.3g", worstSrgb, worstP3);
        QVERIFY2(worstSrgb <= 0.001, qPrintable(QString::number(worstSrgb)));
        QVERIFY2(worstP3 <= 0.001, qPrintable(QString::number(worstP3)));
    }

    void pointsAgreeWithColorjs() {
        const QList<QStringList> rows =
            ReadTable(QFINDTESTDATA("../reference/oklch-plane.tsv"), u"plane"_s);
        QVERIFY(rows.size() > 1000);
        for (const QStringList& row : rows) {
            // The columns are not in the order of the fields: lightness is in 4, chroma in 5 and
            // hue in 1.
            const TOklch point{row[4].toDouble(), row[5].toDouble(), row[1].toDouble()};
            const QByteArray where = row.join(u' ').toUtf8();
            QCOMPARE(NameOf(GamutOf(point)), qPrintable(row[6]));
            const TRgb rgb = RgbOfOklch(point);
            // The table holds the channels unrounded on the 0 to 255 scale, so they go through
            // LevelMatches rather than a plain comparison.
            QVERIFY2(LevelMatches(rgb.Red, row[7].toDouble()) &&
                         LevelMatches(rgb.Green, row[8].toDouble()) &&
                         LevelMatches(rgb.Blue, row[9].toDouble()),
                     where.constData());
        }
    }

    void oklchOfRgbAgreesWithColorjs() {
        const QList<QStringList> rows =
            ReadTable(QFINDTESTDATA("../reference/oklch-plane.tsv"), u"rgb"_s);
        QVERIFY(rows.size() > 100);
        // An arbitrary hue that is easy to recognise: finding it in the result shows that it was
        // handed through and not computed.
        constexpr double HueOfGrey = 123;
        for (const QStringList& row : rows) {
            const TRgb rgb{std::uint8_t(row[1].toInt()), std::uint8_t(row[2].toInt()),
                           std::uint8_t(row[3].toInt())};
            const TOklch oklch = OklchOfRgb(rgb, HueOfGrey);
            const QByteArray where = row.join(u' ').toUtf8();
            QVERIFY2(std::abs(oklch.Lightness - row[4].toDouble()) < 1e-9, where.constData());
            const double chroma = row[5].toDouble();
            // A grey's chroma is rounding noise and its hue none: it keeps
            // the hue it is given.
            if (chroma < 2e-4) {
                // Both comparisons are exact on purpose: the noise has to be replaced by a true 0,
                // and the given hue returned untouched.
                QVERIFY2(oklch.Chroma == 0 && oklch.Hue == HueOfGrey, where.constData());
                continue;
            }
            QVERIFY2(std::abs(oklch.Chroma - chroma) < 1e-9, where.constData());
            // Hue is a circle, so the difference is brought into -180 to 180 first. A hue of
            // 359.9999999 against 0 differs by 359.9999999 but turns only -0.0000001, which
            // passes.
            const double turn = std::remainder(oklch.Hue - row[6].toDouble(), 360.0);
            QVERIFY2(std::abs(turn) < 1e-6, where.constData());
        }
    }

    // Each pixel centre of a plane, as the window's plane has them.
    void rowAgreesWithExactFunctions_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("hue");
        // 72 coarse planes go round the whole circle of hues, and three finer ones follow. The hue
        // is cast because its column holds doubles.
        for (int hue = 0; hue < 360; hue += 5)
            QTest::addRow("64 at %d", hue) << 64 << double(hue);
        for (const double hue : {29.2, 142.5, 264.05})
            QTest::addRow("300 at %g", hue) << 300 << hue;
    }
    void rowAgreesWithExactFunctions() {
        QFETCH(int, size);
        QFETCH(double, hue);
        for (int y = 0; y < size; ++y) {
            // Centres keep clear of the ends: with 64 rows the lightness runs from 0.9921875 down
            // to 0.0078125, never reaching 1 or 0.
            const double lightness = 1 - (y + 0.5) / size;
            // One row object serves every chroma at this lightness and hue, so what it works out
            // on construction has to hold for the whole inner loop.
            const TOklchRow row(lightness, hue);
            QVERIFY(std::abs(row.MaxChromaInSrgb() - MaxChromaInSrgb(lightness, hue)) < 1e-12);
            for (int x = 0; x < size; ++x) {
                // The chroma spans 0 to 0.4 across the plane; at size 64 the first centre is
                // 0.003125 and the last 0.396875.
                const TOklch point{lightness, (x + 0.5) / size * 0.4, hue};
                const TOklchRow::TPoint fast = row.At(point.Chroma);
                const TRgb exact = RgbOfOklch(point);
                // No tolerance here: the fast route must give the same bytes and the same gamut.
                // Seventeen significant digits in the message are enough to rebuild the exact
                // point that failed.
                if (!(fast.Rgb == exact) || fast.Gamut != GamutOf(point))
                    QFAIL(qPrintable(QStringLiteral("L %1 C %2: %3 %4 %5, exact %6 %7 %8")
                                         .arg(lightness, 0, 'g', 17)
                                         .arg(point.Chroma, 0, 'g', 17)
                                         .arg(fast.Rgb.Red)
                                         .arg(fast.Rgb.Green)
                                         .arg(fast.Rgb.Blue)
                                         .arg(exact.Red)
                                         .arg(exact.Green)
                                         .arg(exact.Blue)));
            }
        }
    }

    // The boundaries themselves: inside just below, outside just above,
    // and none at black and white.
    void boundariesSeparateTheGamuts_data() {
        QTest::addColumn<double>("lightness");
        QTest::addColumn<double>("hue");
        QTest::newRow("dark red") << 0.3 << 29.0;
        QTest::newRow("light yellow") << 0.95 << 110.0;
        QTest::newRow("blue") << 0.45 << 264.0;
        QTest::newRow("green cusp") << 0.87 << 142.0;
        // The smallest boundaries of the set. They still have to exceed the 1e-6 step used below,
        // or the point just inside would have a negative chroma.
        QTest::newRow("near black") << 0.001 << 200.0;
    }
    void boundariesSeparateTheGamuts() {
        QFETCH(double, lightness);
        QFETCH(double, hue);
        const double srgb = MaxChromaInSrgb(lightness, hue);
        const double p3 = MaxChromaInDisplayP3(lightness, hue);
        QCOMPARE(GamutOf({lightness, srgb - 1e-6, hue}), TGamut::Srgb);
        // This and the next check need the two boundaries to lie more than 1e-6 apart; otherwise
        // the step out of sRGB would also leave Display P3.
        QCOMPARE(GamutOf({lightness, srgb + 1e-6, hue}), TGamut::DisplayP3Only);
        QCOMPARE(GamutOf({lightness, p3 - 1e-6, hue}), TGamut::DisplayP3Only);
        QCOMPARE(GamutOf({lightness, p3 + 1e-6, hue}), TGamut::BeyondDisplayP3);
        // At lightness 0 or 1 the result must be exactly 0 whatever the hue, so no chroma is left
        // over from rounding.
        QCOMPARE(MaxChromaInSrgb(0, hue), 0.0);
        QCOMPARE(MaxChromaInDisplayP3(1, hue), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestOklchGamut)
#include "tst_oklchgamut.moc"
