/*
 * Turns the argument list into one of three results: an exit status once the command has been
 * answered, a colour for the window, or neither, which means a plain start. Help and version are
 * answered first; only then is the colour table built and are the option combinations checked.
 * After that the convert, contrast and start-colour branches each return by themselves. Mistakes
 * found here go through one helper that prints a line and yields status 2, which becomes the exit
 * status.
 */
#include "CommandLine.h"

#include "model/ColorNameUnit.h"
#include "model/ContrastCommand.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"
#include "model/CssConvert.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <iostream>

using namespace Qt::StringLiterals;

namespace {

int Error(const QString& message) {
    QTextStream(stderr) << QCoreApplication::applicationName() << u": "_s << message << u'\n';
    return 2;
}

// A colour from the command line, or the reason it is none.
std::optional<TRgb> ReadColor(const QString& text, QString* error) {
    // The error text is written only on failure. Both values go into one arg call, so a "%2" typed
    // by the user is not itself replaced, and the quoted text is cut to 80 characters.
    const TCssReading reading = ReadCssColor(text);
    if (!reading.Ok()) {
        *error = u"'%1': %2"_s.arg(text.left(80), reading.Error);
        return std::nullopt;
    }
    return reading.Color.Color;
}

} // namespace

TCommandLineRequest RunCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"A small, fast colour picker for web authors. COLOUR is any CSS colour: "
        "#4682b4, steelblue, rgb(70 130 180), oklch(58.8% 0.1 246), ..."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption to(u"to"_s,
                                u"Print each COLOUR in FORMAT, one a line, and end: "_s +
                                    CssFormatNames().join(u", "_s) + u'.',
                                u"FORMAT"_s);
    const QCommandLineOption contrast(
        u"contrast"_s, u"Print the contrast of the two colours given, text on background (WCAG 2 "
                       "ratio and APCA Lc), and end."_s);
    const QCommandLineOption minimum(
        u"min"_s,
        u"With --contrast: end with status 1 when the pair misses LEVEL (4.5, AA, AAA, "
        "Lc75)."_s,
        u"LEVEL"_s);
    parser.addOptions({to, contrast, minimum});
    // Qt's own options for a graphical program (-platform xcb, -style Fusion,
    // ...) are the QApplication's to take; here they pass unseen.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Undeclared, these would make parse() fail as unknown options. Each is declared with a value,
    // so in "-style Fusion" the word Fusion is consumed and not taken for a colour.
    for (const char* qtOption : {"platform", "platformpluginpath", "platformtheme", "plugin",
                                 "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
                                 "geometry", "style", "stylesheet", "session", "title"}) {
        QCommandLineOption option(QString::fromLatin1(qtOption), QString(), u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // These take no value, so in "-reverse steelblue" the colour stays a positional argument.
    for (const char* qtFlag : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(qtFlag));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(u"colour"_s, u"The colour to start with, or to convert."_s,
                                 u"[COLOUR...]"_s);

    // Unlike process(), parse() does not end the program on a bad option, --help or --version, so
    // those cases are answered by hand below and returned as a status.
    if (!parser.parse(arguments))
        return {Error(parser.errorText()), std::nullopt};
    if (parser.isSet(u"help"_s)) {
        QTextStream(stdout) << parser.helpText();
        return {0, std::nullopt};
    }
    if (parser.isSet(u"version"_s)) {
        QTextStream(stdout) << QCoreApplication::applicationName() << u' '
                            << QCoreApplication::applicationVersion() << u'\n';
        return {0, std::nullopt};
    }

    // The named colours serve reading as well as writing; the window's
    // start-up finds the table built.
    ColorNameUnit::Initialize();
    const QStringList colours = parser.positionalArguments();
    if (parser.isSet(to) && parser.isSet(contrast))
        return {Error(u"--to and --contrast cannot go together"_s), std::nullopt};
    if (parser.isSet(minimum) && !parser.isSet(contrast))
        return {Error(u"--min goes with --contrast"_s), std::nullopt};

    if (parser.isSet(to)) {
        if (colours.isEmpty())
            return {Error(u"--to needs at least one colour"_s), std::nullopt};
        QTextStream out(stdout);
        QTextStream errors(stderr);
        return {ConvertCssColors(parser.value(to), colours, out, errors), std::nullopt};
    }
    if (parser.isSet(contrast)) {
        if (colours.size() != 2)
            return {Error(u"--contrast needs two colours, text and background"_s), std::nullopt};
        QString error;
        const std::optional<TRgb> text = ReadColor(colours[0], &error);
        // When the first colour fails, the second is not read, so the message kept is the one for
        // the first.
        const std::optional<TRgb> background = text ? ReadColor(colours[1], &error) : text;
        if (!text || !background)
            return {Error(error), std::nullopt};
        // An absent --min stays apart from any level text given, even an empty one.
        const std::optional<QString> level =
            parser.isSet(minimum) ? std::optional(parser.value(minimum)) : std::nullopt;
        return {RunContrastCommand(*text, *background, level, std::cout, std::cerr), std::nullopt};
    }

    if (colours.size() > 1)
        return {Error(u"one colour at most to start with (--to converts several)"_s), std::nullopt};
    // Both members stay empty: nothing was answered and no colour was asked for.
    if (colours.isEmpty())
        return {};
    QString error;
    const std::optional<TRgb> start = ReadColor(colours.front(), &error);
    if (!start)
        return {Error(error), std::nullopt};
    return {std::nullopt, start};
}
