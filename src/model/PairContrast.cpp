#include "model/PairContrast.h"

#include "model/ColorReport.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// APCA's screen model: a plain 2.4 power, not sRGB's piecewise curve, with
// the luminance weights of sRGB's primaries to seven places.
constexpr double ApcaTransfer = 2.4;
constexpr double ApcaRed = 0.2126729;
constexpr double ApcaGreen = 0.7151522;
constexpr double ApcaBlue = 0.0721750;

// The 0.0.98G-4g constants.
constexpr double NormalBackground = 0.56;
constexpr double NormalText = 0.57;
constexpr double ReverseText = 0.62;
constexpr double ReverseBackground = 0.65;
constexpr double BlackThreshold = 0.022;
constexpr double BlackClamp = 1.414;
constexpr double Scale = 1.14;
constexpr double LowOffset = 0.027;
constexpr double LowClip = 0.1;
constexpr double LeastLuminanceStep = 0.0005;

const std::array<double, 256>& ApcaLevels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> levels{};
        for (int i = 0; i < 256; ++i)
            levels[i] = std::pow(i / 255.0, ApcaTransfer);
        return levels;
    }();
    return table;
}

double ApcaLuminance(TRgb rgb) {
    const std::array<double, 256>& levels = ApcaLevels();
    const double y =
        ApcaRed * levels[rgb.Red] + ApcaGreen * levels[rgb.Green] + ApcaBlue * levels[rgb.Blue];
    // Near black a screen's flare lifts what the eye gets; the soft clamp
    // models that, so that near-black pairs do not read as strong contrast.
    return y > BlackThreshold ? y : y + std::pow(BlackThreshold - y, BlackClamp);
}

struct TLevelName {
    double Level;
    const char16_t* Name;
};

// The name of the highest level that value meets; levels run from the
// highest down.
QString NameOfLevel(double value, std::initializer_list<TLevelName> levels, const char16_t* below) {
    for (const TLevelName& level : levels) {
        if (value >= level.Level)
            return QString::fromUtf16(level.Name);
    }
    return QString::fromUtf16(below);
}

} // namespace

double ApcaContrast(TRgb text, TRgb background) {
    const double textY = ApcaLuminance(text);
    const double backgroundY = ApcaLuminance(background);
    if (std::abs(backgroundY - textY) < LeastLuminanceStep)
        return 0;
    if (backgroundY > textY) {
        const double sapc =
            (std::pow(backgroundY, NormalBackground) - std::pow(textY, NormalText)) * Scale;
        return sapc < LowClip ? 0 : (sapc - LowOffset) * 100;
    }
    const double sapc =
        (std::pow(backgroundY, ReverseBackground) - std::pow(textY, ReverseText)) * Scale;
    return sapc > -LowClip ? 0 : (sapc + LowOffset) * 100;
}

QString PairContrastText(TRgb text, TRgb background) {
    return u"On "_s + CodeOf(background) + u": "_s +
           RatioLevelsText(ContrastRatio(text, background));
}

QString ApcaUseText(double lc) {
    return NameOfLevel(std::abs(lc),
                       {{90, u"body text, preferred"},
                        {75, u"body text"},
                        {60, u"large or bold text"},
                        {45, u"headlines, non-text"},
                        {30, u"spot text only"},
                        {15, u"dividers only"}},
                       u"too low for any use");
}

QString ApcaLcText(double lc, double extraLevel) {
    const double shown = ShownBelowLevels(lc, 1, {15, 30, 45, 60, 75, 90, extraLevel});
    // Never "-0.0": a pair too close to tell has no polarity.
    return u"APCA Lc "_s + QString::number(shown == 0 ? 0.0 : shown, 'f', 1) + u": "_s +
           ApcaUseText(lc);
}

QString ApcaText(TRgb text, TRgb background) {
    return ApcaLcText(ApcaContrast(text, background));
}
