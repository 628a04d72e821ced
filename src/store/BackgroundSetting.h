#pragma once

// The background colour of the contrast report, kept between runs in the
// program's settings file, settings.conf in the folder store/KeptPlaces.h
// names, one "key=value" a line. Other keys in the file are
// kept as they are, so that other settings can share it.
//
// A crash or a second instance never leaves a damaged file: each write goes
// to a temporary file that replaces the old one only when complete, and the
// read-modify-write runs under a lock file. A file that is missing,
// unreadable or damaged reads as the default, white.

#include "model/Rgb.h"

#include <QString>

#include <optional>

inline constexpr TRgb DefaultBackground{255, 255, 255};

// Where the settings file lives; its folder may not exist yet.
QString SettingsFilePath();

// "#RRGGBB" as the file holds it (letter case ignored); none for anything
// else.
std::optional<TRgb> BackgroundFromText(const QString& text);
// The other way is CodeOf (Rgb.h).

TRgb LoadBackground(const QString& path = SettingsFilePath());
// False where the file could not be written (or its lock not taken in
// time); the file is then as it was.
bool SaveBackground(TRgb color, const QString& path = SettingsFilePath());
