#pragma once

// Colours as people with a colour vision deficiency see them. Protan, deutan
// and tritan deficiencies follow Machado, Oliveira and Fernandes (2009): a
// matrix for each severity from 0 to 1 in steps of 0.1, interpolated between
// neighbouring rows, applied to linear-light sRGB and clamped into the gamut.
// Applied to gamma-encoded values instead, the same matrices darken and shift
// the colours, the fault that reviews of simulators found in most of them.
// Achromatopsia is the colour's WCAG relative luminance as a grey, so that a
// pair's contrast ratio is the same seen either way.

#include "model/ColorMaths.h"
#include "model/Rgb.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

enum class TVision : std::uint8_t { Normal, Protan, Deutan, Tritan, Achroma };

// The deficiencies in the order every list of them shows.
inline constexpr std::array<TVision, 4> Deficiencies = {TVision::Protan, TVision::Deutan,
                                                        TVision::Tritan, TVision::Achroma};

// "protan", "deutan", "tritan", "achroma" (and "normal"), as the command line
// names them; none for any other word.
QString VisionKeyword(TVision vision);
std::optional<TVision> VisionOfKeyword(QStringView word);
// "normal vision", "protan", "deutan", "tritan", "achromatopsia", as the
// windows name them.
QString VisionName(TVision vision);

// The linear-light matrix of a deficiency at a severity from 0 (normal
// vision) to 1 (the whole deficiency); a severity outside that range, or not
// a number, is taken as the nearer end (0 for not a number).
TMatrix VisionMatrix(TVision vision, double severity);

// An sRGB colour, channels from 0 to 1, as seen: clamped to 0 to 1 and
// unrounded.
TCoords SeenSrgb(const TCoords& encoded, TVision vision, double severity);
// An 8-bit colour as seen, each channel rounded to the nearest level.
TRgb SeenAs(TRgb color, TVision vision, double severity);

// The same for whole pictures: the matrix's products with every 8-bit level
// are tabulated once, in fixed point, and the sum of three goes back to a
// level through a table of linear light, so a pixel costs a few lookups and
// no power. A pixel gets the level of SeenAs except where its linear value
// lies within about 2e-6 of a half-way point between two levels (a level is
// at least 3e-4 wide).
class TVisionFilter {
public:
    TVisionFilter(TVision vision, double severity);

    TRgb Seen(TRgb color) const;
    // Pixels as 0xAARRGGBB, alpha kept; in and out may be the same.
    void Filter(const std::uint32_t* in, std::uint32_t* out, std::size_t count) const;

private:
    // For each input channel and level, its share of the three outputs, in
    // three lanes of one integer.
    std::array<std::array<std::int64_t, 256>, 3> shares_{};
    // Achromatopsia in full: the three channels are one.
    bool grey_ = false;
};

// A text and background pair as a deficiency sees it, with the report's
// lines for it:
//   Line      "Protan: #8A7F4C on #F7F8FF: 4.12:1 AA large, UI"
//   ApcaLine  "Protan: APCA Lc 58.2: headlines, non-text"
//   Warning   "Warning: protan misses AA and Lc 75, which normal vision
//             passes", empty where it misses nothing that the pair meets:
//             the most demanding WCAG level (3, 4.5, 7) and APCA level (15,
//             30, ..., 90, either polarity) that the real pair meets, where
//             the pair seen misses it.
struct TSeenPair {
    TVision Vision = TVision::Normal;
    TRgb Text;
    TRgb Background;
    double Ratio = 1;
    double Lc = 0;
    QString Line;
    QString ApcaLine;
    QString Warning;
};
TSeenPair SeenPair(TRgb text, TRgb background, TVision vision, double severity = 1);

// Two colours closer than this in OKLab (the Euclidean distance, lightness
// from 0 to 1) look alike: about two and a half times the difference that a
// careful eye just notices side by side (0.02), too little to tell two
// series of a chart or two states of a control apart at a glance.
inline constexpr double LookAlikeDeltaE = 0.05;

// Two of a list of colours that look alike to some eyes: by index into the
// list, and each vision (normal vision first, then Deficiencies' order) that
// sees them closer than LookAlikeDeltaE, with the distance it sees.
struct TLookAlike {
    int First = 0;
    int Second = 0;
    std::vector<std::pair<TVision, double>> Seen;
};
// Every such pair, in the order of the list (First < Second); colours
// repeated in the list are pairs too.
std::vector<TLookAlike> LookAlikes(const std::vector<TRgb>& colors);
