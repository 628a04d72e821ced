// tintora --scale COLOUR as a style sheet's build calls it: the lines it
// prints, the exports it writes under the name given or the colour's
// nearest CSS name, and the status.

#include "cli/CommandLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What one run left behind. Status is optional, so a run that ends without an exit status differs
// from the expected value instead of passing for 0.
struct TRun {
    std::optional<int> Status;
    QString Printed;
    QString Told;
};

TRun Run(const QStringList& arguments) {
    TRun run;
    TCommandOutput output(&run.Printed, &run.Told);
    // The program's name goes in front because the parser is given a full argument list, as a
    // process gets it.
    run.Status = RunCommandLine(QStringList{u"tintora"_s} + arguments, output).ExitStatus;
    return run;
}

} // namespace

// Both tests go through the whole command line, not the scale code alone. The first checks the
// plain table line by line, the second only how an export opens, which is where the name given or
// found appears.
class TestScaleCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsOneLineAStep() {
        const TRun run = Run({u"--scale"_s, u"#3b82f6"_s});
        QCOMPARE(run.Status, std::optional(Exit::Done));
        QCOMPARE(run.Told, QString());
        // The empty part after the last line break is skipped, so the size is the number of
        // printed lines.
        const QStringList lines = run.Printed.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 11);
        // The colour is its own step 500, as an author's palette has it.
        QCOMPARE(lines[5], u"500 #3b82f6 3.68:1 5.71:1"_s);
        // The step, a lower-case six-digit code and two ratios with two decimals each, with
        // nothing before or after them. Only the step is captured, for the comparison with names.
        static const QRegularExpression line(uR"(^(\d+) #[0-9a-f]{6} \d+\.\d\d:1 \d+\.\d\d:1$)"_s);
        // In printing order: index 5 is 500, the line compared in full above.
        const QStringList names = {u"50"_s,  u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s,
                                   u"600"_s, u"700"_s, u"800"_s, u"900"_s, u"950"_s};
        // The size check above stopped the test unless there are 11 lines, so i stays within names
        // too.
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = line.match(lines[i]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
            QCOMPARE(match.captured(1), names[i]);
        }
    }

    void exportsUnderAName_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("opening");
        QTest::newRow("the nearest CSS name")
            << QStringList{u"--scale"_s, u"#4682b4"_s, u"--export"_s, u"css"_s}
            << u":root {\n  --steelblue-50: #"_s;
        // The format is taken in upper case, and "Brand Blue!" becomes brand-blue: lower case, a
        // hyphen for the space and no exclamation mark.
        QTest::newRow("a name made an identifier")
            << QStringList{u"--scale"_s,  u"#4682b4"_s, u"--export"_s,
                           u"TAILWIND"_s, u"--name"_s,  u"Brand Blue!"_s}
            << u"@theme {\n  --color-brand-blue-50: oklch("_s;
        // Here --name comes before --export, the other way round from the row above. The digit may
        // follow because "colour-" stands in front of it.
        QTest::newRow("an SCSS name that starts with a digit")
            << QStringList{u"--scale"_s,   u"#4682b4"_s,  u"--name"_s,
                           u"2024 blue"_s, u"--export"_s, u"scss"_s}
            << u"$colour-2024-blue: (\n  50: #"_s;
        QTest::newRow("tokens") << QStringList{u"--scale"_s, u"red"_s, u"--export"_s, u"tokens"_s}
                                << u"{\n  \"red\": {\n    \"50\": {\"$type\": \"color\""_s;
    }
    void exportsUnderAName() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, opening);
        const TRun run = Run(arguments);
        QCOMPARE(run.Status, std::optional(Exit::Done));
        QCOMPARE(run.Told, QString());
        // Comparing the opening alone leaves the step colours out of this test; on failure the
        // whole output is shown.
        QVERIFY2(run.Printed.startsWith(opening), qPrintable(run.Printed));
    }
};

QTEST_GUILESS_MAIN(TestScaleCommand)
#include "tst_scalecommand.moc"
