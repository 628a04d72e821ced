// `tintora --simulate`: what it prints for each colour, in each format, and
// each way of writing the deficiency and its severity that it takes or
// refuses, through the parser as the program runs it.

#include "cli/CommandLine.h"
#include "cli/SimulateCommand.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Status stays optional so that a missing exit status fails the comparison instead of reading as
// 0.
struct TRun {
    std::optional<int> Status;
    QString Printed;
    QString Told;
};

TRun Run(const QStringList& arguments) {
    TRun run;
    {
        // The inner block ends output, which points into run, before run is returned and its texts
        // are read.
        TCommandOutput output(&run.Printed, &run.Told);
        run.Status = RunCommandLine(QStringList{u"tintora"_s} + arguments, output).ExitStatus;
    }
    return run;
}

} // namespace

// prints() and refuses() run the full command line and look at both outputs and the status.
// severities() calls ParseSimulation directly, since the parsed severity itself cannot be read off
// the printed colours.
class TestSimulateCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prints_data();
    void prints();
    void severities_data();
    void severities();
    void refuses_data();
    void refuses();
};

void TestSimulateCommand::prints_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed");
    // Only the start of the expected message; an empty text means that nothing may be told at all.
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("status");
    // rgb(51 128 204) keeps a red of 69 in linear light; the matrices on
    // gamma-encoded values would give 82.
    QTest::newRow("hex by default")
        << QStringList{u"--simulate"_s, u"deutan"_s, u"rgb(51 128 204)"_s, u"white"_s}
        << u"#4577cb\n#fff\n"_s << QString() << 0;
    // The same colour as in the row above, #3380cc being 51, 128, 204, and 100% is the severity
    // taken when none is given. So the result is the same too: 69, 119, 203 is 45, 77, cb in hex.
    QTest::newRow("in the format of --to")
        << QStringList{u"--to"_s, u"rgb"_s, u"--simulate"_s, u"deutan:100%"_s, u"#3380cc"_s}
        << u"rgb(69 119 203)\n"_s << QString() << 0;
    // Red has a luminance of 0.2126 in linear light; encoded for sRGB that is about 0.4985, and
    // times 255 it gives 127, which is 7f in all three channels.
    QTest::newRow("achromatopsia is grey")
        << QStringList{u"--simulate"_s, u"achroma"_s, u"red"_s} << u"#7f7f7f\n"_s << QString() << 0;
    QTest::newRow("severity 0 keeps the colour")
        << QStringList{u"--simulate"_s, u"tritan:0"_s, u"steelblue"_s} << u"#4682b4\n"_s
        << QString() << 0;
    // One unreadable colour makes the status 2, yet black after it is still printed.
    QTest::newRow("a colour that cannot be read, and the others printed")
        << QStringList{u"--simulate"_s, u"protan"_s, u"nonsense"_s, u"black"_s} << u"#000\n"_s
        << u"tintora: cannot read \"nonsense\": "_s << 2;
    QTest::newRow("a bad format") << QStringList{u"--simulate"_s, u"protan"_s, u"--to"_s, u"cmyk"_s,
                                                 u"red"_s}
                                  << QString() << u"tintora: unknown format \"cmyk\"; use one of "_s
                                  << 2;
}

void TestSimulateCommand::prints() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    QFETCH(QString, told);
    QFETCH(int, status);
    const TRun run = Run(arguments);
    QCOMPARE(run.Printed, printed);
    // The empty case is tested apart because each text starts with an empty one, so startsWith
    // alone would accept an unexpected message.
    QVERIFY2(told.isEmpty() ? run.Told.isEmpty() : run.Told.startsWith(told), qPrintable(run.Told));
    QCOMPARE(run.Told.count(u'\n'), told.isEmpty() ? 0 : 1);
    QCOMPARE(run.Status, std::optional(status));
}

void TestSimulateCommand::severities_data() {
    QTest::addColumn<QString>("text");
    // The enumeration travels as an int, a type Qt Test can already store and print.
    QTest::addColumn<int>("vision");
    QTest::addColumn<double>("severity");
    QTest::newRow("whole") << u"protan"_s << int(TVision::Protan) << 1.0;
    QTest::newRow("fraction") << u"deutan:0.6"_s << int(TVision::Deutan) << 0.6;
    QTest::newRow("fraction without a leading 0")
        << u"tritan:.25"_s << int(TVision::Tritan) << 0.25;
    QTest::newRow("percentage") << u"deutan:60%"_s << int(TVision::Deutan) << 0.6;
    QTest::newRow("fractional percentage") << u"protan:12.5%"_s << int(TVision::Protan) << 0.125;
    QTest::newRow("ends") << u"achroma:1"_s << int(TVision::Achroma) << 1.0;
    QTest::newRow("none") << u"tritan:0%"_s << int(TVision::Tritan) << 0.0;
}

void TestSimulateCommand::severities() {
    QFETCH(QString, text);
    QFETCH(int, vision);
    QFETCH(double, severity);
    QString error;
    const std::optional<TSimulation> parsed = ParseSimulation(text, &error);
    // This check has to come before the two below, which read through the optional.
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(int(parsed->Vision), vision);
    // QCOMPARE allows doubles a tiny relative difference, so 60% may differ from 0.6 in the last
    // bits. Against 0 that leaves no room: "tritan:0%" has to give exactly 0.
    QCOMPARE(parsed->Severity, severity);
}

// Each is one line on standard error, status 2, nothing printed.
void TestSimulateCommand::refuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString usage = u"use protan, deutan, tritan or achroma, optionally with :SEVERITY from "
                          "0 to 1 or 0% to 100% (protan:0.6, deutan:60%)"_s;
    const QString range = u"the severity runs from 0 to 1, or from 0% to 100%"_s;
    // These are refused for their form, even where the number would be in range, as in 1e-1 or +1.
    // Each word serves as its row's name and is passed through "%s", so that a percent sign in it
    // is not taken for a format directive.
    for (const QString& word :
         {u"protanopia"_s, u"Protan"_s, u"normal"_s, u""_s, u"protan:"_s, u"protan:-0.5"_s,
          u"protan:+1"_s, u"protan:1e-1"_s, u"deutan:nan"_s, u"deutan:inf"_s, u"tritan:0.5%%"_s,
          u"tritan:%"_s, u"achroma:0,5"_s, u"protan:0.5:1"_s, u" protan"_s, u"protan\n"_s})
        QTest::addRow("%s", qPrintable(word)) << word << usage;
    // Without a percent sign 60 is read as a fraction, so it is out of range and not 60%.
    QTest::newRow("a bare number above 1") << u"protan:60"_s << range;
    QTest::newRow("above 100%") << u"deutan:100.5%"_s << range;
    // 400 nines are more than a double can hold (about 1.8e308), and still the range is what the
    // message names.
    QTest::newRow("huge") << u"deutan:"_s + QString(400, u'9') << range;
}

void TestSimulateCommand::refuses() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    // The colour is a readable one, so the refusal can come only from the text under test, and
    // empty output shows that red was not converted all the same.
    const TRun run = Run({u"--simulate"_s, text, u"red"_s});
    QCOMPARE(run.Status, std::optional(2));
    QCOMPARE(run.Printed, QString());
    QVERIFY2(run.Told.startsWith(u"tintora: --simulate \""_s), qPrintable(run.Told));
    // A long text may be quoted in part, ending in an ellipsis, so either ending is accepted.
    QVERIFY2(run.Told.endsWith(u"\": "_s + error + u'\n') ||
                 run.Told.endsWith(u"…\": "_s + error + u'\n'),
             qPrintable(run.Told));
    // This also covers the row whose text holds a line break: the break must not reach the message
    // as it is.
    QCOMPARE(run.Told.count(u'\n'), 1);
}

QTEST_MAIN(TestSimulateCommand)
#include "tst_simulatecommand.moc"
