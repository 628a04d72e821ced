#pragma once

// The command line's simulation of colour vision deficiencies,
// `tintora --simulate DEFICIENCY[:SEVERITY] [--to FORMAT] COLOUR...`.

#include "cli/CommandOutput.h"
#include "model/ColorVision.h"

#include <QStringList>
#include <QStringView>

#include <optional>

struct TSimulation {
    TVision Vision = TVision::Normal;
    double Severity = 1;
};

// "protan", "deutan", "tritan" or "achroma", then optionally ':' and a
// severity, either a fraction from 0 to 1 ("0.6") or a percentage from 0% to
// 100% ("60%"); the whole deficiency without one. Plain decimals only: no
// sign, exponent, "inf" or "nan". A bare number above 1 is refused rather
// than read as a percentage, since "protan:60" may mean 60% or a slip of
// "0.60" and the two differ. None, with the error line's text, otherwise.
std::optional<TSimulation> ParseSimulation(QStringView text, QString* error);

// Prints each of `colours`, read as CSS, as seen with `simulation`, in
// `format` (CssFormatNames(); hex unless given), one a line in the order
// given. A bad deficiency, severity or format is one error line and nothing
// printed; a colour that cannot be read is one error line and the others are
// still printed. Returns Exit::Done when every colour was printed,
// Exit::Error otherwise.
int RunSimulateCommand(QStringView simulation, QStringView format, const QStringList& colours,
                       TCommandOutput& output);
