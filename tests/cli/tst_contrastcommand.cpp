// tintora --contrast TEXT BACKGROUND [--min VALUE] as a build's check
// calls it: what it prints, its exit status, and the minimum it accepts.
// The ratios are the W3C formula's and the Lc values apca-w3 0.1.9's.

#include "cli/ContrastCommand.h"

#include <QTest>

#include <optional>
#include <sstream>

using namespace Qt::StringLiterals;

// Checks the contrast report by way of RunContrastCommand's two streams and return value, and the
// reading of a minimum by way of ParseContrastMinimum. The status is 0 when no minimum is given or
// it is met, 1 when it is missed and 2 when it cannot be read. Reports, missed ones included, go
// to the output stream, and only an unreadable minimum writes to the error stream. The rows come
// from the _data slots, with colours that lie close to the limits being tested.
Q_DECLARE_METATYPE(TContrastMinimum::TScale)

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};
// On white this gives 4.478:1, just short of the 4.5 that AA asks for, so small changes of the
// minimum turn the result from met to missed.
constexpr TRgb Grey77{0x77, 0x77, 0x77};
// On white this shows as 7.00:1, right at the limit of AAA.
constexpr TRgb Grey59{0x59, 0x59, 0x59};

} // namespace

class TestContrastCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void run_data();
    void run();
    void minimum_data();
    void minimum();
    void badMinimum_data();
    void badMinimum();
    void errorLineShowsNoControl_data();
    void errorLineShowsNoControl();
};

void TestContrastCommand::run_data() {
    QTest::addColumn<TRgb>("text");
    QTest::addColumn<TRgb>("background");
    // An empty optional means that no minimum was asked for. An empty string is something else: a
    // minimum that cannot be read, as badMinimum_data() shows.
    QTest::addColumn<std::optional<QString>>("minimum");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");

    // #777777 on white: 4.478:1, Lc 71.1.
    const QString grey = u"#777777 on #FFFFFF: 4.48:1 AA large, UI\n"
                         u"APCA Lc 71.1: large or bold text\n"_s;
    // Without a minimum the report has no "Minimum" line and the status is 0, even though the pair
    // misses AA.
    QTest::newRow("no minimum") << Grey77 << White << std::optional<QString>() << grey << 0;
    QTest::newRow("misses AA") << Grey77 << White << std::optional(u"AA"_s)
                               << grey + u"Minimum AA: missed\n"_s << 1;
    QTest::newRow("meets a lower ratio")
        << Grey77 << White << std::optional(u"4.4"_s) << grey + u"Minimum 4.4:1: met\n"_s << 0;
    // 4.478 would round to the minimum it misses; it shows 4.47.
    QTest::newRow("never shown on a missed minimum") << Grey77 << White << std::optional(u"4.48"_s)
                                                     << u"#777777 on #FFFFFF: 4.47:1 AA large, UI\n"
                                                        u"APCA Lc 71.1: large or bold text\n"
                                                        u"Minimum 4.48:1: missed\n"_s
                                                     << 1;
    // The exact Lc of 71.1 is what counts: it meets 71 and misses the 72 of the next row.
    QTest::newRow("meets an Lc") << Grey77 << White << std::optional(u"Lc71"_s)
                                 << grey + u"Minimum Lc 71: met\n"_s << 0;
    // "lc 72" is accepted in small letters and with a space, and is reported as "Lc 72".
    QTest::newRow("misses an Lc") << Grey77 << White << std::optional(u"lc 72"_s)
                                  << grey + u"Minimum Lc 72: missed\n"_s << 1;
    // Light text on a dark ground has a negative Lc. Its size of 107.9 is held against 75;
    // compared with its sign, -107.9 would miss.
    QTest::newRow("Lc in reverse polarity counts by its size")
        << White << Black << std::optional(u"Lc75"_s)
        << u"#FFFFFF on #000000: 21.00:1 AAA\n"
           u"APCA Lc -107.9: body text, preferred\n"
           u"Minimum Lc 75: met\n"_s
        << 0;
    QTest::newRow("exactly on AAA") << Grey59 << White << std::optional(u"aaa"_s)
                                    << u"#595959 on #FFFFFF: 7.00:1 AAA\n"
                                       u"APCA Lc 84.3: body text\n"
                                       u"Minimum AAA: met\n"_s
                                    << 0;
}

void TestContrastCommand::run() {
    QFETCH(TRgb, text);
    QFETCH(TRgb, background);
    QFETCH(std::optional<QString>, minimum);
    QFETCH(QString, output);
    QFETCH(int, status);

    std::ostringstream out;
    std::ostringstream err;
    // The arguments go in as text colour, then background. The order matters, since the sign of
    // the Lc depends on which of the two is lighter.
    QCOMPARE(RunContrastCommand(text, background, minimum, out, err), status);
    QCOMPARE(QString::fromStdString(out.str()), output);
    // A missed minimum is a result and not an error, so the error stream stays empty even when the
    // status is 1.
    QCOMPARE(QString::fromStdString(err.str()), QString());
}

void TestContrastCommand::minimum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TContrastMinimum::TScale>("scale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("name");

    const auto ratio = TContrastMinimum::TScale::WcagRatio;
    const auto lc = TContrastMinimum::TScale::ApcaLc;
    QTest::newRow("a ratio") << u"4.5"_s << ratio << 4.5 << u"4.5:1"_s;
    // A ratio may be typed with its ":1"; the name comes out the same either way.
    QTest::newRow("a ratio written as one") << u"4.5:1"_s << ratio << 4.5 << u"4.5:1"_s;
    // Both ends of the range, 1 and 21, are accepted; 0.5 and 22 are refused in badMinimum_data().
    QTest::newRow("the least ratio") << u"1"_s << ratio << 1.0 << u"1:1"_s;
    QTest::newRow("the most ratio") << u"21"_s << ratio << 21.0 << u"21:1"_s;
    // The level names stand for ratios, AA for 4.5 and AAA for 7, but keep the level as their
    // name, so the report says "AA" and not "4.5:1".
    QTest::newRow("AA") << u"AA"_s << ratio << 4.5 << u"AA"_s;
    QTest::newRow("AAA in small letters") << u"aaa"_s << ratio << 7.0 << u"AAA"_s;
    QTest::newRow("an Lc") << u"Lc75"_s << lc << 75.0 << u"Lc 75"_s;
    QTest::newRow("an Lc with a space and a decimal") << u"LC 60.5"_s << lc << 60.5 << u"Lc 60.5"_s;
    // 108 is the last level accepted; 109 is refused.
    QTest::newRow("the most Lc") << u"Lc108"_s << lc << 108.0 << u"Lc 108"_s;
    QTest::newRow("spaces around") << u" AA "_s << ratio << 4.5 << u"AA"_s;
}

void TestContrastCommand::minimum() {
    QFETCH(QString, text);
    QFETCH(TContrastMinimum::TScale, scale);
    QFETCH(double, value);
    QFETCH(QString, name);

    const TParsedMinimum parsed = ParseContrastMinimum(text);
    // On failure this shows the parser's own error, and it leaves the method before Minimum is
    // read while empty.
    QVERIFY2(parsed.Minimum, qPrintable(parsed.Error));
    QCOMPARE(parsed.Minimum->Scale, scale);
    QCOMPARE(parsed.Minimum->Value, value);
    QCOMPARE(parsed.Minimum->Name, name);
    QCOMPARE(parsed.Error, QString());
}

void TestContrastCommand::badMinimum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // Builds the general message for text that has none of the accepted forms, with the typed text
    // at its end.
    const auto form = [](const QString& text) {
        return u"--min takes a WCAG ratio from 1 to 21 such as 4.5, AA, AAA, or an APCA level "
               u"from Lc1 to Lc108 such as Lc75; not \""_s +
               text + u'"';
    };
    // Near misses of each form. "1e1", "inf" and "nan" are texts that a general number reader may
    // take, so they show that only plain decimals count; "4,5" does the same for a decimal comma.
    // "-3" gets this message and not the one about the range.
    for (const QString& text : {u""_s, u"AAAA"_s, u"A"_s, u"Lc"_s, u"Lc-75"_s, u"-3"_s, u"4.5:2"_s,
                                u"4,5"_s, u"1e1"_s, u"inf"_s, u"nan"_s, u"4.5 AA"_s})
        QTest::addRow("\"%s\"", qPrintable(text)) << text << form(text);
    // From here on the form is right and only the value is out of range, so the error names the
    // range of the scale that was used.
    QTest::newRow("a ratio below 1") << u"0.5"_s << u"--min 0.5: a WCAG ratio runs from 1 to 21"_s;
    QTest::newRow("a ratio above 21") << u"22"_s << u"--min 22: a WCAG ratio runs from 1 to 21"_s;
    QTest::newRow("Lc 0") << u"Lc0"_s << u"--min Lc0: an APCA level runs from Lc1 to Lc108"_s;
    // The level is told back without the space that was typed: "Lc 109" becomes "Lc109".
    QTest::newRow("an Lc no pair reaches")
        << u"Lc 109"_s << u"--min Lc109: an APCA level runs from Lc1 to Lc108"_s;
}

// A bad minimum is told on one line of the error stream, and nothing is
// measured: the build's script must not take a report for a result.
void TestContrastCommand::badMinimum() {
    QFETCH(QString, text);
    QFETCH(QString, error);

    const TParsedMinimum parsed = ParseContrastMinimum(text);
    QVERIFY(!parsed.Minimum);
    QCOMPARE(parsed.Error, error);

    std::ostringstream out;
    std::ostringstream err;
    // Black on white is a valid pair that would give a report, so the empty output below shows
    // that the minimum is read before anything is printed.
    QCOMPARE(RunContrastCommand(Black, White, text, out, err), 2);
    QCOMPARE(QString::fromStdString(out.str()), QString());
    QCOMPARE(QString::fromStdString(err.str()), u"tintora: "_s + error + u'\n');
}

// What was typed after --min comes back in the error, and a line break or
// an escape sequence in it must neither split the line nor reach the
// terminal: each control character shows as '?'.
void TestContrastCommand::errorLineShowsNoControl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line break") << u"A\nA"_s << u"A?A"_s;
    // One '?' stands for each character, so two in a row are not merged.
    QTest::newRow("carriage return and tab") << u"A\r\tA"_s << u"A??A"_s;
    // Only the escape and bell characters are replaced; the printable "]0;x" between them stays,
    // since it does nothing without them.
    QTest::newRow("terminal title sequence") << u"\x1b]0;x\x07"_s << u"?]0;x?"_s;
    QTest::newRow("delete") << u"A\x7f"_s << u"A?"_s;
    QTest::newRow("eight-bit control sequence") << u"\u009b2J"_s << u"?2J"_s;
    QTest::newRow("next line") << u"A\u0085A"_s << u"A?A"_s;
    // These two are separators and not control characters by Unicode's classes, but they can break
    // a line, so they are replaced too.
    QTest::newRow("unicode line and paragraph separators") << u"A\u2028A\u2029"_s << u"A?A?"_s;
    // The literal takes its length from the compiler, so the nul does not end the string and the
    // second 'A' is really passed on.
    QTest::newRow("nul") << u"A\0A"_s << u"A?A"_s;
    QTest::newRow("letters of any script stay") << u"Lç\u00e9\u4e2d"_s << u"Lç\u00e9\u4e2d"_s;
}

void TestContrastCommand::errorLineShowsNoControl() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(RunContrastCommand(Black, White, text, out, err), 2);
    const QString line = QString::fromStdString(err.str());
    // Only the end of the line is compared, because the typed text stands there; it also shows
    // that each row gets the general message.
    QVERIFY2(line.endsWith(u"; not \""_s + shown + u"\"\n"_s), qPrintable(line));
    // Together with the check above, this means that the only line break is the one that ends the
    // message.
    QCOMPARE(line.count(u'\n'), 1);
}

// No application object is created, so the code tested here has to work without one.
QTEST_APPLESS_MAIN(TestContrastCommand)
#include "tst_contrastcommand.moc"
