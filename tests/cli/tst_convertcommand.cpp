// The command line's conversion: one output line per colour read, one
// error line per colour that cannot be, and the exit status of the whole.

#include "KeptFolders.h"
#include "cli/CommandLine.h"
#include "cli/ConvertCommand.h"

#include <QDir>

#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

// Runs colour conversion at two levels: ConvertCssColors directly on text streams, then the whole
// command line with --to. Converted colours go to the output and problems to the errors, and one
// unreadable colour sets the status to 2 without stopping the rest. The second test writes a
// settings file first, because RunCommandLine reads its output formats from there.
class TestConvertCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsForTheCommandLine() {
        QString out;
        QString errors;
        QTextStream outStream(&out);
        QTextStream errorStream(&errors);
        // One good colour, one misspelt function, one colour that is converted with two notes, and
        // one with a line break in it.
        const int status = ConvertCssColors(
            u"hex"_s,
            {u"#4682b4"_s, u"rbg(1 2 3)"_s, u"color(display-p3 1 0 0 / 0.5)"_s, u"red\nx"_s},
            outStream, errorStream);
        QCOMPARE(status, 2);
        // Only the two readable colours print a line, in the order given.
        QCOMPARE(out, u"#4682b4\n#ff0b0c\n"_s);
        // The text ends in a line break, so split() leaves an empty last element, which the final
        // QString() matches.
        QCOMPARE(errors.split(u'\n'),
                 QStringList({u"tintora: cannot read \"rbg(1 2 3)\": 'rbg()' at character 1 is not "
                              "a CSS colour function"_s,
                              u"tintora: note: \"color(display-p3 1 0 0 / 0.5)\" lies outside "
                              "sRGB and was gamut-mapped into it"_s,
                              u"tintora: note: \"color(display-p3 1 0 0 / 0.5)\" is partly "
                              "transparent; its alpha was dropped"_s,
                              u"tintora: cannot read \"red?x\": U+000A at character 4 does not "
                              "belong in a colour name"_s,
                              QString()}));

        // The streams go on writing to the same two strings, so these are emptied before each run.
        out.clear();
        errors.clear();
        // The format's name is read in any case. White comes out short as #fff, while teal needs
        // all six digits.
        QCOMPARE(ConvertCssColors(u"HEX"_s, {u"teal"_s, u"#fff"_s}, outStream, errorStream), 0);
        QCOMPARE(out, u"#008080\n#fff\n"_s);
        QVERIFY(errors.isEmpty());

        // A colour too large to compute is one line, like any unreadable one.
        out.clear();
        errors.clear();
        // 1.7e308 still fits a double, whose limit is about 1.8e308, but arithmetic on two such
        // values overflows. Red after it is still converted.
        QCOMPARE(ConvertCssColors(u"hex"_s, {u"oklab(0.5 1.7e308 1.7e308)"_s, u"red"_s}, outStream,
                                  errorStream),
                 2);
        QCOMPARE(out, u"#f00\n"_s);
        QCOMPARE(errors, u"tintora: cannot read \"oklab(0.5 1.7e308 1.7e308)\": the a of oklab(), "
                         "1.7e308 at character 11, is too large for the colour to be computed\n"_s);

        out.clear();
        errors.clear();
        // An unknown format is told once and no colour is converted, although red is readable.
        QCOMPARE(ConvertCssColors(u"cmyk"_s, {u"red"_s}, outStream, errorStream), 2);
        QVERIFY(out.isEmpty());
        QCOMPARE(errors, u"tintora: unknown format \"cmyk\"; use one of hex, rgb, hsl, hwb, lab, "
                         "lch, oklab, oklch, p3, name\n"_s);
    }

    // --to with an output format of the settings file's: the colours
    // filled in, a refused format one error line with its problem, and
    // the settings file read by the command line itself.
    void convertsToOutputFormats() {
        fixture::KeptFolders folders;
        // Writing a file does not create its folder, so the path is made first.
        QVERIFY(QDir().mkpath(QFileInfo(SettingsFilePath()).path()));
        fixture::WriteFile(SettingsFilePath(),
                           "format.kotlin=Color(0xFF{HEX})\nformat.bad=rgba({r}, {alpha})\n");
        // Returns status, output and errors as one list, so a single comparison covers all three;
        // -1 stands for a request without a status.
        const auto run = [](const QStringList& arguments) {
            QString out;
            QString errors;
            TCommandOutput output(&out, &errors);
            const std::optional<int> status =
                RunCommandLine(QStringList{u"tintora"_s} + arguments, output).ExitStatus;
            // The strings are copied while output is still alive, so their text has to be complete
            // by the time RunCommandLine returns.
            return QStringList{QString::number(status.value_or(-1)), out, errors};
        };
        QCOMPARE(run({u"--to"_s, u"kotlin"_s, u"#3b82f6"_s, u"red"_s}),
                 (QStringList{u"0"_s, u"Color(0xFF3B82F6)\nColor(0xFFFF0000)\n"_s, QString()}));
        // This name is not among those written to the settings file above. The parts are fractions
        // of 255 to three places: 59, 130 and 246 give 0.231, 0.510 and 0.965.
        QCOMPARE(
            run({u"--to"_s, u"SwiftUI"_s, u"#3b82f6"_s}),
            (QStringList{u"0"_s, u"Color(red: 0.231, green: 0.510, blue: 0.965)\n"_s, QString()}));
        QCOMPARE(run({u"--to"_s, u"bad"_s, u"red"_s}),
                 (QStringList{u"2"_s, QString(),
                              u"tintora: format bad of the settings file: unknown placeholder "
                              "{alpha}\n"_s}));
        // Only the status is checked here: a colour that cannot be read gives 2 with these formats
        // as well.
        QCOMPARE(run({u"--to"_s, u"android"_s, u"nonsense("_s})[0], u"2"_s);
    }
};

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
