#pragma once

// The settings kept between runs in the program's settings file (the
// background colour of the contrast report, the picker's sample size):
// settings.conf in the folder store/KeptPlaces.h names, one "key=value" a
// line. Other keys in the file are kept as they are, so that other settings
// can share it.
//
// A crash or a second instance never leaves a damaged file: each write goes
// to a temporary file that replaces the old one only when complete, and the
// read-modify-write runs under a lock file. A file that is missing,
// unreadable or damaged reads as the defaults.

#include "model/Rgb.h"

#include <QString>
#include <QStringList>

#include <optional>

inline constexpr TRgb DefaultBackground{255, 255, 255};

// Where the settings file lives; its folder may not exist yet.
QString SettingsFilePath();
// Its lines, or none where it cannot be read (or is far larger than any
// settings file); a missing file has no lines.
std::optional<QStringList> ReadSettingsLines(const QString& path);

// "#RRGGBB" as the file holds it (letter case ignored); none for anything
// else.
std::optional<TRgb> BackgroundFromText(const QString& text);
// The other way is CodeOf (Rgb.h).

TRgb LoadBackground(const QString& path = SettingsFilePath());
// False where the file could not be written (or its lock not taken in
// time); the file is then as it was.
bool SaveBackground(TRgb color, const QString& path = SettingsFilePath());

// The side of the picker's sample square, one of SampleSizes
// (model/AreaColors.h); 1, a single pixel, where the file has none of them.
int LoadSampleSize(const QString& path = SettingsFilePath());
bool SaveSampleSize(int size, const QString& path = SettingsFilePath());
