/*
 * Turns the simulation text into a deficiency and a severity, then prints the given colours as
 * seen with it. ParseSimulation words its own errors, and RunSimulateCommand checks both the
 * simulation and the format before it reads a colour, so a bad option leaves no partial output.
 * After that, a colour that cannot be read costs its own line and the exit status, not the rest of
 * the run.
 */
#include "cli/SimulateCommand.h"

#include "model/ColorNameUnit.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A text from the command line in an error line: cut short, as the other
// commands do.
QString Quoted(QStringView text) {
    // A text of 60 characters is shown whole; from 61 on, the first 60 are followed by an
    // ellipsis.
    constexpr qsizetype Shown = 60;
    return u'"' + (text.size() > Shown ? text.first(Shown).toString() + u"…"_s : text.toString()) +
           u'"';
}

const QString Usage = u"use protan, deutan, tritan or achroma, optionally with :SEVERITY "
                      "from 0 to 1 or 0% to 100% (protan:0.6, deutan:60%)"_s;

} // namespace

std::optional<TSimulation> ParseSimulation(QStringView text, QString* error) {
    // Group 1 is the keyword, 2 the number, 3 the percent sign. "5." and ".5" fit as numbers,
    // "protan:" with nothing after the colon does not, and \z, unlike $, refuses a line break at
    // the end.
    static const QRegularExpression form(uR"(^([a-z]+)(?::(\d+(?:\.\d*)?|\.\d+)(%)?)?\z)"_s);
    const QRegularExpressionMatch match = form.match(text.toString());
    const std::optional<TVision> vision =
        match.hasMatch() ? VisionOfKeyword(match.capturedView(1)) : std::nullopt;
    if (!vision || *vision == TVision::Normal) {
        *error = u"--simulate "_s + Quoted(text) + u": "_s + Usage;
        return std::nullopt;
    }
    TSimulation simulation{*vision, 1};
    if (match.hasCaptured(2)) {
        const bool percent = match.hasCaptured(3);
        const double value = match.capturedView(2).toDouble();
        const double most = percent ? 100 : 1;
        if (!(value >= 0 && value <= most)) {
            *error = u"--simulate "_s + Quoted(text) +
                     u": the severity runs from 0 to 1, or "
                     "from 0% to 100%"_s;
            return std::nullopt;
        }
        // Brings both forms to the range 0 to 1: "60%" gives 60 / 100 and "0.6" gives 0.6 / 1.
        simulation.Severity = value / most;
    }
    return simulation;
}

int RunSimulateCommand(QStringView simulation, QStringView format, const QStringList& colours,
                       TCommandOutput& output) {
    QString error;
    const std::optional<TSimulation> seen = ParseSimulation(simulation, &error);
    if (!seen)
        return output.Error(error);
    const std::optional<TCssFormat> target = CssFormatNamed(format);
    if (!target)
        return output.Error(u"unknown format "_s + Quoted(format) + u"; use one of "_s +
                            CssFormatNames().join(u", "_s));
    if (!ColorNames)
        ColorNameUnit::Initialize();
    int status = Exit::Done;
    for (const QString& text : colours) {
        const TCssReading reading = ReadCssColor(text);
        if (!reading.Ok()) {
            // Kept until the return: a good colour after this one does not set the status back.
            status = output.Error(u"cannot read "_s + Quoted(text) + u": "_s + reading.Error);
            continue;
        }
        output.PrintLine(
            CssColorText(SeenAs(reading.Color.Color, seen->Vision, seen->Severity), *target));
        // Notes leave the status alone, since the colour was printed.
        if (reading.Color.GamutMapped)
            output.Note(Quoted(text) + u" lies outside sRGB and was gamut-mapped into it"_s);
        if (reading.Color.AlphaDropped)
            output.Note(Quoted(text) + u" is partly transparent; its alpha was dropped"_s);
    }
    return status;
}
