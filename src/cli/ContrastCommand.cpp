/*
 * Checks one pair of colours against WCAG and APCA and, if asked, against a minimum.
 * RunContrastCommand has ParseContrastMinimum read the minimum before anything is printed, then
 * prints both contrasts and compares the one on the minimum's scale. The overload for standard
 * streams collects the same output in strings and passes it on.
 */
#include "cli/ContrastCommand.h"

#include "model/ColorReport.h"
#include "model/PairContrast.h"

#include <QRegularExpression>

#include <cmath>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// White text on black reaches Lc -107.9; no pair reaches further.
constexpr double MostLc = 108;

} // namespace

// One pattern with three alternatives, told apart by the group that captured: 1 for AA or AAA, 2
// for the number after Lc, 3 for a ratio. "Lc 75" fills group 2 with "75", "4.5:1" group 3 with
// "4.5". The form is checked first and the range after, so "0.5" gets the message about the range.
TParsedMinimum ParseContrastMinimum(const QString& text) {
    // Plain decimals only: no signs, exponents, "inf" or "nan", which a
    // design token would never hold on purpose.
    static const QRegularExpression form(
        uR"(^\s*(?:(AAA|AA)|LC\s*(\d+(?:\.\d+)?)|(\d+(?:\.\d+)?)(?::1)?)\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return {std::nullopt,
                u"--min takes a WCAG ratio from 1 to 21 such as 4.5, AA, AAA, or an APCA "
                u"level from Lc1 to Lc108 such as Lc75; not \""_s +
                    text + u'"'};
    }
    if (match.hasCaptured(1)) {
        // The group holds either "AA" or "AAA" in any letter case, so its length is enough.
        const bool enhanced = match.captured(1).size() == 3;
        return {TContrastMinimum{TContrastMinimum::TScale::WcagRatio, enhanced ? WcagAAA : WcagAA,
                                 enhanced ? u"AAA"_s : u"AA"_s},
                QString()};
    }
    if (match.hasCaptured(2)) {
        const double lc = match.captured(2).toDouble();
        if (lc < 1 || lc > MostLc)
            return {std::nullopt,
                    u"--min Lc%1: an APCA level runs from Lc1 to Lc108"_s.arg(match.captured(2))};
        return {
            TContrastMinimum{TContrastMinimum::TScale::ApcaLc, lc, u"Lc "_s + match.captured(2)},
            QString()};
    }
    const double ratio = match.captured(3).toDouble();
    if (ratio < 1 || ratio > 21)
        return {std::nullopt, u"--min %1: a WCAG ratio runs from 1 to 21"_s.arg(match.captured(3))};
    return {
        TContrastMinimum{TContrastMinimum::TScale::WcagRatio, ratio, match.captured(3) + u":1"_s},
        QString()};
}

int RunContrastCommand(TRgb text, TRgb background, const std::optional<QString>& minimum,
                       TCommandOutput& output) {
    std::optional<TContrastMinimum> least;
    if (minimum) {
        const TParsedMinimum parsed = ParseContrastMinimum(*minimum);
        if (!parsed.Minimum)
            return output.Error(parsed.Error);
        least = parsed.Minimum;
    }
    // At most one of the two is true, and neither without a minimum; the scale not asked for gets
    // 0 below.
    const bool byRatio = least && least->Scale == TContrastMinimum::TScale::WcagRatio;
    const bool byLc = least && least->Scale == TContrastMinimum::TScale::ApcaLc;

    const double ratio = ContrastRatio(text, background);
    const double lc = ApcaContrast(text, background);
    // The minimum is one more level that a shown value must not round onto,
    // so that a missed minimum never reads as met.
    output.PrintLine(CodeOf(text) + u" on "_s + CodeOf(background) + u": "_s +
                     RatioLevelsText(ratio, byRatio ? least->Value : 0));
    output.PrintLine(ApcaLcText(lc, byLc ? least->Value : 0));
    if (!least)
        return Exit::Done;
    // Compares the unrounded values. Lc is negative for light text on dark, so its size counts:
    // -80 meets Lc75.
    const bool met = byRatio ? ratio >= least->Value : std::abs(lc) >= least->Value;
    output.PrintLine(u"Minimum "_s + least->Name + (met ? u": met"_s : u": missed"_s));
    return met ? Exit::Done : Exit::No;
}

int RunContrastCommand(TRgb text, TRgb background, const std::optional<QString>& minimum,
                       std::ostream& out, std::ostream& err) {
    QString printed;
    QString told;
    int status = Exit::Done;
    {
        // The block ends output before the strings are read, so that its streams have written out
        // all they hold.
        TCommandOutput output(&printed, &told);
        status = RunContrastCommand(text, background, minimum, output);
    }
    out << printed.toStdString();
    err << told.toStdString();
    return status;
}
