/*
 * Turns the argument list into either a finished exit status or a piece of work for the program
 * entry. RunCommandLine parses first, answers the help and version options, then tests the modes
 * in a fixed order; a mode that is chosen checks its own options and returns, so the later ones
 * can count on it being absent. Commands that need no window run on the spot and leave only their
 * status in the request. A pick, a text for the clipboard and a start colour are checked here but
 * only filled into the request. The colour name table is built after parsing and before any colour
 * is read.
 */
#include "cli/CommandLine.h"

#include "cli/ContrastCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/KeptClipboard.h"
#include "cli/ScaleCommand.h"
#include "cli/SimulateCommand.h"
#include "model/AreaColors.h"
#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"
#include "store/ColorExport.h"
#include "store/ColorStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// A colour from the command line, or the reason it is none.
std::optional<TRgb> ReadColor(const QString& text, QString* error) {
    // error is written only on failure, so one string can serve several reads in a row. The text
    // is cut to 80 characters there to keep the message short.
    const TCssReading reading = ReadCssColor(text);
    if (!reading.Ok()) {
        *error = u"'%1': %2"_s.arg(text.left(80), reading.Error);
        return std::nullopt;
    }
    // Only the colour itself goes on: the reading's GamutMapped and AlphaDropped flags stay
    // behind, so a caller gets no sign that the colour was changed to fit.
    return reading.Color.Color;
}

// Wraps the status of something already answered. In "return Ended(RunScaleCommand(...))" the
// command runs first, and the request that comes back has no other field set.
TCommandLineRequest Ended(int status) {
    TCommandLineRequest request;
    request.ExitStatus = status;
    return request;
}

// One row of the table below. Plain C strings let the whole table be constexpr; AddQtOptions makes
// QStrings of them when a parser is filled.
struct TQtOption {
    const char* Name;
    const char* Value; // null for a flag
    const char* Description;
};

// Qt's own options for a graphical program, the QApplication's to take.
constexpr TQtOption QtOptions[] = {
    {"platform", "name[:options]", "The Qt platform to show the window with: xcb, wayland, ..."},
    {"platformpluginpath", "path", "Where to find the Qt platform plugins."},
    {"platformtheme", "name", "The Qt platform theme."},
    {"plugin", "name", "One more Qt plugin to load, for an input device."},
    {"qwindowgeometry", "geometry", "The window's size and place, as WIDTHxHEIGHT+X+Y."},
    {"qwindowicon", "icon", "The window's icon."},
    {"qwindowtitle", "title", "The window's title."},
    {"display", "display", "The X11 display to show the window on."},
    {"geometry", "geometry", "As --qwindowgeometry, on X11."},
    {"style", "style", "The widget style, such as Fusion."},
    {"stylesheet", "file", "A Qt style sheet for the window."},
    {"session", "session", "The session to restore."},
    {"title", "title", "As --qwindowtitle, on X11."},
    {"reverse", nullptr, "Lays the window out from right to left."},
    {"widgetcount", nullptr, "Prints at the end how many widgets were left undeleted."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard, on X11."},
    {"dograb", nullptr, "Grabs them even under a debugger, whatever --nograb says."},
    {"sync", nullptr, "Talks to the X server synchronously, for debugging."},
};

// Here they pass unseen, except in --help-all. Qt reads them with one dash
// or two alike.
void AddQtOptions(QCommandLineParser& parser, bool shown) {
    for (const TQtOption& qt : QtOptions) {
        // The value's name decides how the parser reads on. With one, the next word belongs to the
        // option, so "--style Fusion red" leaves only "red" as a colour; with an empty one the
        // option is a flag and takes no word. An option left out of the table would make parse()
        // fail as unknown.
        QCommandLineOption option(QString::fromLatin1(qt.Name),
                                  shown ? QString::fromLatin1(qt.Description) : QString(),
                                  qt.Value ? QString::fromLatin1(qt.Value) : QString());
        // A hidden option is parsed like the others; only the help text leaves it out.
        if (!shown)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Qt's help starts "Usage: " with the path the program was started from
// (build/src/tintora, /usr/bin/tintora, or whatever a launcher passed as
// argv[0]); a help text, like a man page, names the command one types.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const QStringList arguments = QCoreApplication::arguments();
    // Looks the text up in the translation context of QCommandLineParser, so that it comes out in
    // the same language as the line helpText() has built.
    const auto usage = [](const QString& program) {
        return QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(program);
    };
    // constFirst() must not be called on an empty list, hence the check.
    const QString started = usage(arguments.isEmpty() ? QString() : arguments.constFirst());
    // Only the start of the text is replaced, and only when it matches exactly. "Usage:
    // /usr/bin/tintora [options]" becomes "Usage: tintora [options]" where that is the application
    // name; a text that starts otherwise is returned as it is.
    if (text.startsWith(started))
        text.replace(0, started.size(), usage(QCoreApplication::applicationName()));
    return text;
}

} // namespace

// The options are objects made once at the top, so the checks below ask for them by object and
// take the name for a message from names().front(). The order of the checks matters: many of them
// rely on an earlier branch having returned.
TCommandLineRequest RunCommandLine(const QStringList& arguments, TCommandOutput& output) {
    // The names come from CssFormatNames(), the list that the error for an unknown format shows
    // too, so help and error agree.
    const QCommandLineOption to(u"to"_s,
                                u"Print each COLOUR in FORMAT, one a line, and end: "_s +
                                    CssFormatNames().join(u", "_s) +
                                    u". FORMAT may also be an output format: android, swiftui, "
                                    "flutter or one of the settings file's own."_s,
                                u"FORMAT"_s);
    const QCommandLineOption contrast(
        u"contrast"_s, u"Print the contrast of the two colours given, text on background (WCAG 2 "
                       "ratio and APCA Lc), and end."_s);
    const QCommandLineOption minimum(
        u"min"_s,
        u"With --contrast: end with status 1 when the pair misses LEVEL (4.5, AA, AAA, "
        "Lc75)."_s,
        u"LEVEL"_s);
    const QCommandLineOption pick(
        u"pick"_s, u"Pick a colour from the screen at once, with no main window, and print it "
                   "(in the format of --to, hex if none). Ends with status 1 when cancelled."_s);
    const QCommandLineOption copy(
        u"copy"_s, u"With --pick: put the colour on the clipboard too. A process of Tintora's "
                   "own, with no window, keeps it there until another program takes the "
                   "clipboard over."_s);
    const QCommandLineOption open(
        u"open"_s,
        u"With --pick: open the window with the colour picked instead of printing it."_s);
    const QCommandLineOption average(
        u"average"_s,
        u"With --pick: take the mean in linear light of a square of N by N device pixels round "
        "the pointer (N one of %1)."_s.arg(SampleSizeNames()),
        u"N"_s);
    const QCommandLineOption palette(
        u"palette"_s,
        u"With --pick: a drag with Shift (or Space, the arrows and Enter) selects a region, and "
        "its K dominant colours (5 unless a number follows, at most 16) are printed as "
        "\"#rrggbb SHARE%\" lines, most frequent first."_s);
    const QCommandLineOption exportOption(
        u"export"_s,
        u"Print the saved colours (or, with none, the recent colours) in FORMAT and end: "_s +
            ExportFormatNames().join(u", "_s) + u'.',
        u"FORMAT"_s);
    const QCommandLineOption simulate(
        u"simulate"_s,
        u"Print each COLOUR as seen with a colour vision deficiency (in the format of --to, hex "
        "if none), and end: protan, deutan, tritan or achroma, optionally with :SEVERITY from "
        "0 to 1 or 0% to 100%, the whole deficiency if none."_s,
        u"DEFICIENCY"_s);
    const QCommandLineOption scale(
        u"scale"_s,
        u"Print COLOUR's lightness scale, steps 50 to 950, one a line with its contrast on "
        "white and black, or with --export as css, tailwind, scss or tokens, and end."_s,
        u"COLOUR"_s);
    const QCommandLineOption name(
        u"name"_s, u"With --scale: the scale's name in an export; the nearest CSS name if none."_s,
        u"NAME"_s);
    const QCommandLineOption importOption(
        u"import"_s,
        u"Add the colours of FILE (a GIMP palette, CSS, JSON or design tokens, or a colour a "
        "line) to the saved colours and end; each line refused is told as FILE:LINE: reason, "
        "and the status is 1."_s,
        u"FILE"_s);
    // Passed by a process of the program's own and not typed by a user, so neither help text shows
    // it, --help-all included. Its value is the text to keep.
    QCommandLineOption keep(KeepClipboardOption(), QString(), u"text"_s);
    keep.setFlags(QCommandLineOption::HiddenFromHelp);
    // A lambda, because --help-all fills a second parser with the same options; the two differ
    // only in whether Qt's options are shown.
    const auto describe = [&](QCommandLineParser& parser, bool qtOptionsShown) {
        parser.setApplicationDescription(
            u"A small, fast colour picker for web authors. COLOUR is any CSS colour: "
            "#4682b4, steelblue, rgb(70 130 180), oklch(58.8% 0.1 246), ..."_s);
        // These only declare the options (--help-all comes with --help). parse() does not act on
        // them, so they are answered by name further down.
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({to, contrast, minimum, pick, copy, open, average, palette, exportOption,
                           simulate, scale, name, importOption, keep});
        // Makes "-style" mean "--style". By default Qt would read it as the short options s, t, y,
        // l and e.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        AddQtOptions(parser, qtOptionsShown);
        parser.addPositionalArgument(u"colour"_s, u"The colour to start with, or to convert."_s,
                                     u"[COLOUR...]"_s);
    };
    QCommandLineParser parser;
    describe(parser, false);
    // Writes the error line and gives a request that ends with Exit::Error, so a check needs no
    // more than "return failed(...)".
    const auto failed = [&output](const QString& message) { return Ended(output.Error(message)); };

    // parse() and not process(): the latter would print its own message and end the program by
    // itself, past output and past the caller.
    if (!parser.parse(arguments))
        return failed(parser.errorText());
    // Help comes before the checks on combinations, so "--help --min AA" prints the help rather
    // than an error about --min.
    if (parser.isSet(u"help"_s)) {
        output.Print(HelpText(parser));
        return Ended(Exit::Done);
    }
    if (parser.isSet(u"help-all"_s)) {
        // The first parser holds copies of Qt's options with the hidden flag already set, so the
        // full text needs a parser filled afresh.
        QCommandLineParser all;
        describe(all, true);
        output.Print(HelpText(all));
        return Ended(Exit::Done);
    }
    if (parser.isSet(u"version"_s)) {
        output.PrintLine(QCoreApplication::applicationName() + u' ' +
                         QCoreApplication::applicationVersion());
        return Ended(Exit::Done);
    }

    // The named colours serve reading as well as writing; the window's
    // start-up finds the table built.
    ColorNameUnit::Initialize();
    // The words left once options and their values are taken out, without the program's name.
    // Depending on the mode they are colours, a palette's size or a mistake.
    const QStringList colours = parser.positionalArguments();
    // Tested ahead of the modes, so that the --to branch, which comes before the --contrast one,
    // never sees both.
    if (parser.isSet(to) && parser.isSet(contrast))
        return failed(u"--to and --contrast cannot go together"_s);
    if (parser.isSet(minimum) && !parser.isSet(contrast))
        return failed(u"--min goes with --contrast"_s);
    // Before any command runs, so that none of them passes over one of these.
    if (!parser.isSet(pick))
        for (const QCommandLineOption& option : {copy, open, average, palette})
            if (parser.isSet(option))
                return failed(u"--%1 goes with --pick"_s.arg(option.names().front()));

    // --to is not in the list, since it chooses the format of the result. --min and --average need
    // no place in it: they have been tied above to --contrast and --pick, which are both refused
    // here.
    if (parser.isSet(simulate)) {
        for (const QCommandLineOption& other :
             {contrast, pick, exportOption, copy, open, scale, name, importOption})
            if (parser.isSet(other))
                return failed(
                    u"--simulate and --%1 cannot go together"_s.arg(other.names().front()));
        if (colours.isEmpty())
            return failed(u"--simulate needs at least one colour"_s);
        // Without --to the colours are printed as hex. The deficiency goes on as typed;
        // RunSimulateCommand gets it unread.
        return Ended(RunSimulateCommand(parser.value(simulate),
                                        parser.isSet(to) ? parser.value(to) : u"hex"_s, colours,
                                        output));
    }
    // Must come before the --export branch: with --scale, --export names the format of the scale.
    // In the other order "--scale red --export css" would print the kept colours instead.
    if (parser.isSet(scale)) {
        for (const QCommandLineOption& other : {to, contrast, pick})
            if (parser.isSet(other))
                return failed(u"--scale and --%1 cannot go together"_s.arg(other.names().front()));
        // The colour is the option's own value, so in "--scale red blue" the word "blue" is one
        // too many.
        if (!colours.isEmpty())
            return failed(u"--scale takes one colour, its value"_s);
        QString error;
        const std::optional<TRgb> color = ReadColor(parser.value(scale), &error);
        if (!color)
            return failed(error);
        // value() gives an empty string for an option that was not given. Asking isSet() first
        // keeps "not given" apart from "given as an empty text".
        const auto given = [&parser](const QCommandLineOption& option) {
            return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
        };
        return Ended(RunScaleCommand(*color, given(name), given(exportOption), output));
    }
    // The --scale branch has returned by now, so a --name still set has no scale to name.
    if (parser.isSet(name))
        return failed(u"--name goes with --scale"_s);
    if (parser.isSet(importOption)) {
        for (const QCommandLineOption& other : {to, contrast, pick, exportOption})
            if (parser.isSet(other))
                return failed(u"--import and --%1 cannot go together"_s.arg(other.names().front()));
        if (!colours.isEmpty())
            return failed(u"--import takes no colour: it reads them from its file"_s);
        // The same path that TKeptColorPaths::Program() gives as Saved, so import and export work
        // on one file.
        return Ended(RunImportCommand(parser.value(importOption), SavedColorsFilePath(), output));
    }

    // Reached only without --scale, so here --export means the kept colours.
    if (parser.isSet(exportOption)) {
        for (const QCommandLineOption& other : {to, contrast, pick})
            if (parser.isSet(other))
                return failed(u"--export and --%1 cannot go together"_s.arg(other.names().front()));
        if (!colours.isEmpty())
            return failed(u"--export takes no colour: it prints the colours kept"_s);
        return Ended(
            RunExportCommand(parser.value(exportOption), TKeptColorPaths::Program(), output));
    }

    // Nothing is picked here. The branch checks the whole combination first, so that a mistake is
    // told before any picking starts, and then hands back a filled TPickRequest.
    if (parser.isSet(pick)) {
        if (parser.isSet(contrast))
            return failed(u"--pick and --contrast cannot go together"_s);
        // Stays empty without --palette, which is how the request tells a pick of one colour from
        // a pick of a region.
        std::optional<int> paletteSize;
        if (parser.isSet(palette)) {
            for (const QCommandLineOption& other : {to, copy, open, average})
                if (parser.isSet(other))
                    return failed(
                        u"--palette and --%1 cannot go together"_s.arg(other.names().front()));
            // QCommandLineParser has no option with a value that may be left
            // out: the number of colours comes as the one word after it.
            bool number = colours.isEmpty();
            // Without a word, number starts true and the default size is taken. For "--palette 8"
            // it starts false and toInt() sets it true with k = 8. For "--palette red" toInt()
            // leaves it false, and for "--palette 0" it is true but k falls below 1; both are
            // refused.
            const int k = number ? DefaultPaletteSize : colours.front().toInt(&number);
            if (colours.size() > 1 || !number || k < 1 || k > LargestPaletteSize)
                return failed(
                    u"--palette takes a number of colours from 1 to %1"_s.arg(LargestPaletteSize));
            paletteSize = k;
        } else if (!colours.isEmpty())
            return failed(u"--pick takes no colour: it picks one"_s);
        if (parser.isSet(copy) && parser.isSet(open))
            return failed(u"--copy and --open cannot go together: --open prints nothing"_s);
        if (parser.isSet(open) && parser.isSet(to))
            return failed(u"--to and --open cannot go together: --open prints nothing"_s);
        TPickRequest request;
        // Only the CSS formats are looked up for a pick; those of the settings file belong to the
        // --to branch below. Without --to the request keeps the format it was made with.
        if (parser.isSet(to)) {
            const std::optional<TCssFormat> format = CssFormatNamed(parser.value(to));
            if (!format)
                return failed(u"unknown format \"%1\"; use one of %2"_s.arg(
                    parser.value(to).left(60), CssFormatNames().join(u", "_s)));
            request.Format = *format;
        }
        request.Copy = parser.isSet(copy);
        request.Open = parser.isSet(open);
        if (parser.isSet(average)) {
            bool number = false;
            const int size = parser.value(average).toInt(&number);
            // Both tests are needed: toInt() refuses a text such as "3x3", and IsSampleSize() a
            // whole number that is not among the sizes offered.
            if (!number || !IsSampleSize(size))
                return failed(u"--average takes one of %1, not \"%2\""_s.arg(
                    SampleSizeNames(), parser.value(average).left(60)));
            request.Average = size;
        }
        request.Palette = paletteSize;
        TCommandLineRequest picking;
        picking.Pick = request;
        return picking;
    }
    // An empty text still sets KeepOnClipboard, so the entry must test whether the field is set
    // and not whether the text is empty.
    if (parser.isSet(keep)) {
        TCommandLineRequest keeping;
        keeping.KeepOnClipboard = parser.value(keep);
        return keeping;
    }

    if (parser.isSet(to)) {
        if (colours.isEmpty())
            return failed(u"--to needs at least one colour"_s);
        // A CSS format's name wins over the same name in the settings file, and the settings are
        // loaded only when no CSS format matches.
        if (!CssFormatNamed(parser.value(to)))
            if (const std::optional<int> status =
                    ConvertToOutputFormat(parser.value(to), colours, LoadOutputFormats(), output))
                return Ended(*status);
        // Also reached with a name that neither side knows: ConvertToOutputFormat gave no status,
        // and ConvertCssColors then writes the error line for an unknown format.
        return Ended(ConvertCssColors(parser.value(to), colours, output));
    }
    if (parser.isSet(contrast)) {
        if (colours.size() != 2)
            return failed(u"--contrast needs two colours, text and background"_s);
        QString error;
        const std::optional<TRgb> text = ReadColor(colours[0], &error);
        // The second colour is read only if the first could be, so error tells of the first bad
        // one. Otherwise the empty text is passed on as an empty background.
        const std::optional<TRgb> background = text ? ReadColor(colours[1], &error) : text;
        if (!text || !background)
            return failed(error);
        const std::optional<QString> level =
            parser.isSet(minimum) ? std::optional(parser.value(minimum)) : std::nullopt;
        return Ended(RunContrastCommand(*text, *background, level, output));
    }

    // No mode was chosen, so what remains is the window, with one colour or none.
    if (colours.size() > 1)
        return failed(u"one colour at most to start with (--to converts several)"_s);
    // A request with no field set: open the window without a start colour.
    if (colours.isEmpty())
        return {};
    QString error;
    const std::optional<TRgb> start = ReadColor(colours.front(), &error);
    if (!start)
        return failed(error);
    TCommandLineRequest starting;
    starting.StartColor = start;
    return starting;
}
