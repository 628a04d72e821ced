// The parser: the command it chooses, with the arguments it hands on, and
// each way of using it wrongly, told in one line with the status of an
// error before any command runs.

#include "cli/CommandLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Feeds argument lists to RunCommandLine and checks the request it returns along with the text
// left in the two strings behind a TCommandOutput. Each test slot takes its rows from the _data
// slot of the same name, and the two agree on column names and types, so a change to one side
// needs the other. Lines used wrongly must come back with an error status and nothing to carry
// out, while good ones come back with no status and the pick, start colour or clipboard text for
// the caller to act on. Each run puts the program's name ahead of the row's arguments, as a real
// argument list has it.
Q_DECLARE_METATYPE(TCssFormat)

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: misuse() runs once for each row that misuse_data() adds,
    // and a _data slot is not run as a test of its own.
    void misuse_data();
    void misuse();
    void chooses_data();
    void chooses();
    void pickAreas_data();
    void pickAreas();
};

// Each row holds the arguments without the program's name, and the error without its "tintora: "
// prefix and line end; misuse() adds both. The texts are compared whole, so rewording a message
// means changing its row here.
void TestCommandLine::misuse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    // The names must stand in the order in which the message lists them, so a format added to the
    // program changes this string too.
    const QString formats = u"hex, rgb, hsl, hwb, lab, lch, oklab, oklch, p3, name"_s;
    QTest::newRow("an unknown option") << QStringList{u"--bogus"_s} << u"Unknown option 'bogus'."_s;
    // The line break inside the option comes back as one '?', which keeps the message on a single
    // line.
    QTest::newRow("an option's control characters")
        << QStringList{u"--bo\ngus"_s} << u"Unknown option 'bo?gus'."_s;
    QTest::newRow("--to with --contrast")
        << QStringList{u"--to"_s, u"hex"_s, u"--contrast"_s, u"red"_s, u"white"_s}
        << u"--to and --contrast cannot go together"_s;
    QTest::newRow("--min alone") << QStringList{u"--min"_s, u"AA"_s, u"red"_s}
                                 << u"--min goes with --contrast"_s;
    QTest::newRow("--to with no colour")
        << QStringList{u"--to"_s, u"hex"_s} << u"--to needs at least one colour"_s;
    QTest::newRow("--contrast with one colour")
        << QStringList{u"--contrast"_s, u"red"_s}
        << u"--contrast needs two colours, text and background"_s;
    // The position counts characters as typed, from 1: 'r' is 1, 'e' is 2 and the line break is 3.
    // The quoted text shows '?', while U+000A still names the character that was really there.
    QTest::newRow("--contrast with a colour that cannot be read")
        << QStringList{u"--contrast"_s, u"re\nd"_s, u"white"_s}
        << u"'re?d': U+000A at character 3 does not belong in a colour name"_s;
    // Each list begins with its option, so front() serves both the row's name and the message.
    // "--contrast" comes without its two colours on purpose: the clash has to be told ahead of the
    // missing colours.
    const QStringList others[] = {{u"--to"_s, u"hex"_s}, {u"--contrast"_s}, {u"--pick"_s}};
    for (const QStringList& other : others)
        QTest::addRow("--export with %s", qPrintable(other.front()))
            << QStringList{u"--export"_s, u"css"_s} + other
            << u"--export and %1 cannot go together"_s.arg(other.front());
    QTest::newRow("--export with a colour")
        << QStringList{u"--export"_s, u"css"_s, u"red"_s}
        << u"--export takes no colour: it prints the colours kept"_s;
    for (const QStringList& other : others)
        QTest::addRow("--scale with %s", qPrintable(other.front()))
            << QStringList{u"--scale"_s, u"red"_s} + other
            << u"--scale and %1 cannot go together"_s.arg(other.front());
    QTest::newRow("--scale with a second colour") << QStringList{u"--scale"_s, u"red"_s, u"lime"_s}
                                                  << u"--scale takes one colour, its value"_s;
    QTest::newRow("--scale of a colour that cannot be read")
        << QStringList{u"--scale"_s, u"nonsense("_s}
        << u"'nonsense(': 'nonsense()' at character 1 is not a CSS colour function"_s;
    // The error is about the format's name and not about a clash, which shows that --scale and
    // --export may stand together. "ase" is simply not among the six names.
    QTest::newRow("--scale with an unknown export")
        << QStringList{u"--scale"_s, u"red"_s, u"--export"_s, u"ase"_s}
        << u"unknown export format \"ase\"; use one of css, gpl, json, tailwind, scss, tokens"_s;
    QTest::newRow("--import with --export")
        << QStringList{u"--import"_s, u"a.gpl"_s, u"--export"_s, u"css"_s}
        << u"--import and --export cannot go together"_s;
    QTest::newRow("--import with a colour")
        << QStringList{u"--import"_s, u"a.gpl"_s, u"red"_s}
        << u"--import takes no colour: it reads them from its file"_s;
    QTest::newRow("--name alone") << QStringList{u"--name"_s, u"brand"_s, u"red"_s}
                                  << u"--name goes with --scale"_s;
    QTest::newRow("--pick with --contrast") << QStringList{u"--pick"_s, u"--contrast"_s}
                                            << u"--pick and --contrast cannot go together"_s;
    // The colour would be a valid start colour without --pick, so it is the combination that is
    // refused.
    QTest::newRow("--pick with a colour")
        << QStringList{u"--pick"_s, u"red"_s} << u"--pick takes no colour: it picks one"_s;
    QTest::newRow("--pick with --copy and --open")
        << QStringList{u"--pick"_s, u"--copy"_s, u"--open"_s}
        << u"--copy and --open cannot go together: --open prints nothing"_s;
    QTest::newRow("--pick --open with --to")
        << QStringList{u"--pick"_s, u"--open"_s, u"--to"_s, u"hex"_s}
        << u"--to and --open cannot go together: --open prints nothing"_s;
    // As with options, a control character in a format's name is shown as '?', here the carriage
    // return in "he\rx".
    QTest::newRow("--pick with an unknown format")
        << QStringList{u"--pick"_s, u"--to"_s, u"he\rx"_s}
        << u"unknown format \"he?x\"; use one of "_s + formats;
    // Some entries carry their value after '=', so section() keeps only the part before it for the
    // message: "--scale=red" gives "--scale", and "--pick" has no '=' and stays whole. The
    // trailing "red" gives --simulate a colour, so that a missing one cannot be the reason for the
    // error.
    for (const char* other : {"--contrast", "--pick", "--scale=red", "--import=a.gpl"})
        QTest::addRow("--simulate with %s", other)
            << QStringList{u"--simulate"_s, u"protan"_s, QString::fromLatin1(other), u"red"_s}
            << u"--simulate and %1 cannot go together"_s.arg(
                   QString::fromLatin1(other).section(u'=', 0, 0));
    // Options of the pick alone are refused with any other command, rather
    // than passed over.
    for (const char* command : {"--simulate=protan", "--scale=red", "--export=css"})
        QTest::addRow("--average with %s", command)
            << QStringList{QString::fromLatin1(command), u"--average=3"_s}
            << u"--average goes with --pick"_s;
    QTest::newRow("--simulate with no colour")
        << QStringList{u"--simulate"_s, u"protan"_s} << u"--simulate needs at least one colour"_s;
    QTest::newRow("--copy alone") << QStringList{u"--copy"_s} << u"--copy goes with --pick"_s;
    QTest::newRow("--open alone") << QStringList{u"--open"_s} << u"--open goes with --pick"_s;
    // An even number, zero, a negative, a decimal equal to a valid size, a number too large for 64
    // bits, a word and an empty value must all end in the same message, which repeats the value as
    // typed. "3.0" shows that the text has to be a whole number and not merely equal one.
    for (const QString& size :
         {u"4"_s, u"0"_s, u"-3"_s, u"3.0"_s, u"99999999999999999999"_s, u"x"_s, QString()})
        QTest::addRow("--pick --average '%s'", qPrintable(size))
            << QStringList{u"--pick"_s, u"--average"_s, size}
            << u"--average takes one of 1, 3, 5, 9, 15, 31, not \"%1\""_s.arg(size);
    // split() turns "5 6" into two arguments, so that row tests a second number after the count,
    // while the others stay one argument. 0 and 17 lie just outside the accepted range of 1 to 16.
    for (const QString& k : {u"0"_s, u"17"_s, u"five"_s, u"5 6"_s, u"3.5"_s}) {
        const QStringList arguments = QStringList{u"--pick"_s, u"--palette"_s} + k.split(u' ');
        QTest::addRow("--pick --palette '%s'", qPrintable(k))
            << arguments << u"--palette takes a number of colours from 1 to 16"_s;
    }
    for (const char* other : {"--to=hex", "--copy", "--open", "--average=3"})
        QTest::addRow("--palette with %s", other)
            << QStringList{u"--pick"_s, u"--palette"_s, QString::fromLatin1(other)}
            << u"--palette and %1 cannot go together"_s.arg(
                   QString::fromLatin1(other).section(u'=', 0, 0));
    // Without --pick the option is refused for that reason, although its count is missing too; a
    // bare --palette is itself allowed, as pickAreas_data() shows.
    QTest::newRow("--palette alone")
        << QStringList{u"--palette"_s} << u"--palette goes with --pick"_s;
    QTest::newRow("--average alone")
        << QStringList{u"--average"_s, u"3"_s} << u"--average goes with --pick"_s;
    // A single colour opens the window with it, as chooses_data() shows; the second one makes the
    // line wrong.
    QTest::newRow("two start colours")
        << QStringList{u"red"_s, u"lime"_s}
        << u"one colour at most to start with (--to converts several)"_s;
    QTest::newRow("a start colour that cannot be read")
        << QStringList{u"nonsense("_s}
        << u"'nonsense(': 'nonsense()' at character 1 is not a CSS colour function"_s;
}

void TestCommandLine::misuse() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QString printed;
    QString told;
    // Declared outside the block because it is checked after output is gone.
    TCommandLineRequest request;
    {
        // The block ends output's life before printed and told are read, so the checks below do
        // not depend on when it hands its text over.
        TCommandOutput output(&printed, &told);
        request = RunCommandLine(QStringList{u"tintora"_s} + arguments, output);
    }
    // The expected value is wrapped in std::optional because QCOMPARE wants both sides of one
    // type; a request without a status fails here as well.
    QCOMPARE(request.ExitStatus, std::optional(Exit::Error));
    QCOMPARE(printed, QString());
    // Comparing the whole text also proves that there is exactly one line and nothing after it.
    QCOMPARE(told, u"tintora: "_s + error + u'\n');
    // A refused line must leave nothing for the caller to carry out, even where the arguments
    // named a pick or a readable colour, as "--pick red" does.
    QVERIFY(!request.Pick);
    QVERIFY(!request.StartColor);
    QVERIFY(!request.KeepOnClipboard);
}

// What needs the window's application is handed back, not run.
void TestCommandLine::chooses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("pick");
    // Looked at only in rows where pick is true; the others fill it with hex because every column
    // needs a value.
    QTest::addColumn<TCssFormat>("format");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("open");
    QTest::addColumn<std::optional<TRgb>>("start");
    QTest::addColumn<std::optional<QString>>("kept");

    // Empty values with their full types, since a row's data must match the type of its column
    // exactly and a bare std::nullopt would not.
    const std::optional<TRgb> noStart;
    const std::optional<QString> noneKept;
    const TCssFormat hex = TCssFormat::Hex;
    QTest::newRow("the window") << QStringList{} << false << hex << false << false << noStart
                                << noneKept;
    // steelblue is #4682b4, that is 70, 130, 180.
    QTest::newRow("the window with a colour")
        << QStringList{u"steelblue"_s} << false << hex << false << false
        << std::optional(TRgb{70, 130, 180}) << noneKept;
    QTest::newRow("a pick, in hex")
        << QStringList{u"--pick"_s} << true << hex << false << false << noStart << noneKept;
    // The format's name is given in capitals to show that its case does not matter.
    QTest::newRow("a pick in a format, copied")
        << QStringList{u"--pick"_s, u"--to"_s, u"OKLCH"_s, u"--copy"_s} << true << TCssFormat::Oklch
        << true << false << noStart << noneKept;
    QTest::newRow("a pick for the window") << QStringList{u"--pick"_s, u"--open"_s} << true << hex
                                           << false << true << noStart << noneKept;
    // The text is handed on as typed and not read as a colour: "#4682b4" would be a valid start
    // colour, yet start stays empty.
    QTest::newRow("the clipboard's keeper")
        << QStringList{u"--keep-clipboard"_s, u"#4682b4"_s} << false << hex << false << false
        << noStart << std::optional(u"#4682b4"_s);
}

void TestCommandLine::chooses() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, pick);
    QFETCH(TCssFormat, format);
    QFETCH(bool, copy);
    QFETCH(bool, open);
    QFETCH(std::optional<TRgb>, start);
    QFETCH(std::optional<QString>, kept);

    QString printed;
    QString told;
    TCommandLineRequest request;
    {
        TCommandOutput output(&printed, &told);
        request = RunCommandLine(QStringList{u"tintora"_s} + arguments, output);
    }
    // An empty status tells the caller that the work is still to be done, unlike 0, which would
    // mean it is finished.
    QCOMPARE(request.ExitStatus, std::optional<int>());
    QCOMPARE(printed, QString());
    QCOMPARE(told, QString());
    QCOMPARE(bool(request.Pick), pick);
    // The fields can be read only when a pick is there; the comparison above has already failed
    // the row if its presence is wrong.
    if (request.Pick) {
        QCOMPARE(request.Pick->Format, format);
        QCOMPARE(request.Pick->Copy, copy);
        QCOMPARE(request.Pick->Open, open);
    }
    QCOMPARE(request.StartColor, start);
    QCOMPARE(request.KeepOnClipboard, kept);
}

// The pick's sample square, handed on as asked for; none asked, none set.
void TestCommandLine::pickAreas_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<int>>("average");
    QTest::addColumn<std::optional<int>>("palette");
    const std::optional<int> none;
    QTest::newRow("none") << QStringList{u"--pick"_s} << none << none;
    // These are the six sizes that the error in misuse_data() lists, so the two must change
    // together.
    for (int size : {1, 3, 5, 9, 15, 31})
        QTest::addRow("--average %d", size)
            << QStringList{u"--pick"_s, u"--average"_s, QString::number(size)}
            << std::optional(size) << none;
    QTest::newRow("with --to and --copy")
        << QStringList{u"--pick"_s, u"--average=9"_s, u"--to"_s, u"rgb"_s, u"--copy"_s}
        << std::optional(9) << none;
    // A bare --palette stands for five colours.
    QTest::newRow("--palette") << QStringList{u"--pick"_s, u"--palette"_s} << none
                               << std::optional(5);
    // 1 and 16 are the ends of the accepted range. The option comes before --pick here, so the
    // order of the two must not matter.
    for (int k : {1, 7, 16})
        QTest::addRow("--palette %d", k)
            << QStringList{u"--palette"_s, QString::number(k), u"--pick"_s} << none
            << std::optional(k);
}

void TestCommandLine::pickAreas() {
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<int>, average);
    QFETCH(std::optional<int>, palette);
    QString printed;
    QString told;
    TCommandLineRequest request;
    {
        TCommandOutput output(&printed, &told);
        request = RunCommandLine(QStringList{u"tintora"_s} + arguments, output);
    }
    // Checked first, so that a line refused by mistake fails with its message on show rather than
    // with a missing pick.
    QCOMPARE(told, QString());
    // QVERIFY leaves the method when it fails, so the lines below are reached only with a pick to
    // read.
    QVERIFY(request.Pick);
    QCOMPARE(request.Pick->Average, average);
    QCOMPARE(request.Pick->Palette, palette);
}

// Sets up a core application without a GUI, which is enough because the parser hands window work
// back. The .moc include after it is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
