#pragma once

// Output formats of the user's own: a template of text with placeholders
// that a colour fills in, for the platforms a web author meets beside the
// web. A placeholder is a name in braces; "{{" and "}}" are braces
// themselves.
//
//   {r} {g} {b}          the 8-bit channels, 0 to 255
//   {r1:3} {g1:3} {b1:3} the channels from 0 to 1, with that many decimals
//                        (0 to 10; {r1} alone has 3)
//   {hex} {HEX}          the six hex digits, lower or upper case, no '#'
//   {FORM.VALUE}         a value of a CSS form as "Copy as" writes it:
//                        {rgb.r} {rgb.g} {rgb.b}, {hsl.h} {hsl.s} {hsl.l},
//                        {hwb.h} {hwb.w} {hwb.b}, {lab.l} {lab.a} {lab.b},
//                        {lch.l} {lch.c} {lch.h}, {oklab.l} {oklab.a}
//                        {oklab.b}, {oklch.l} {oklch.c} {oklch.h},
//                        {p3.r} {p3.g} {p3.b}

#include "model/Rgb.h"

#include <QString>

#include <vector>

struct TColorTemplate {
    QString Name; // as --to takes it
    QString Text;
};

// Why text is no template ("unknown placeholder {alpha}", "a '{' without
// its '}'"), or empty where it is one.
QString TemplateError(const QString& text);

// text, which must be a template, filled in with color.
QString FillTemplate(const QString& text, TRgb color);

// android "#FF{HEX}", swiftui "Color(red: {r1:3}, green: {g1:3}, blue:
// {b1:3})", flutter "Color(0xFF{HEX})".
const std::vector<TColorTemplate>& BuiltInTemplates();
