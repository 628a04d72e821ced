#pragma once

// The output formats beyond CSS's: the three built in (model/ColorTemplate.h)
// and the user's own, kept in the settings file (BackgroundSetting.h) as
// one line a format:
//
//   format.kotlin=Color(0xFF{HEX})
//   format.rgb565={r} {g} {b}
//
// They follow the CSS forms in "Copy as" and go by their names after --to.
// A name is letters, digits, '-' and '_'; a CSS form's name (hex, rgb, ...)
// stays the CSS form's. A user's format of a built-in one's name takes its
// place.

#include "model/ColorTemplate.h"
#include "store/BackgroundSetting.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TRefusedFormat {
    QString Name;
    QString Problem; // "unknown placeholder {alpha}"
};

struct TOutputFormats {
    std::vector<TColorTemplate> Formats; // the built-in ones, then the user's
    std::vector<TRefusedFormat> Refused; // each line refused, in order
    const TColorTemplate* Named(const QString& name) const;
    const TRefusedFormat* RefusedNamed(const QString& name) const;
};

TOutputFormats LoadOutputFormats(const QString& path = SettingsFilePath());
// The same from the settings file's lines.
TOutputFormats OutputFormatsOf(const QStringList& lines);
