#pragma once

// The contrast of the current colour as text on a background colour of the
// user's choice, added to the swatch's colour report: in its menu, the
// "On #RRGGBB: …" and "APCA Lc …" lines, a sample of the text drawn in the
// pair, the nearest colour that passes for each goal the pair misses, and
// the entries that set the background, and the pair as each colour vision
// deficiency sees it ("Colour vision"); in the swatch's accessible
// description, the same lines in words.
//
// The background starts white and is kept between runs in the settings
// file. A colour the report offers (a passing colour, or the old background
// on a swap), and the text colour of a line copied, are told of through
// ColorPassed; bringing in and remembering are the window's affair.

#include "model/Rgb.h"
#include "store/AsideWork.h"
#include "swatch/ColorPassage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidgetAction;
class TClipboard;
class TLabel;
class TSwatchReport;

class TPairReport : public QObject {
    Q_OBJECT
public:
    // Reads the background from the settings file at settingsPath and
    // serves swatchReport until it is destroyed.
    TPairReport(TSwatchReport& swatchReport, TLabel* swatch, TClipboard* clipboard,
                const QString& settingsPath);

    TRgb Background() const { return background_; }

    // What the swatch's accessible description adds for text in the colour
    // text: the contrast lines and the nearest passing colours.
    QStringList Lines(TRgb text) const;

Q_SIGNALS:
    // The user chose a colour in the menu to become the current colour
    // (PairColor), the menu closed by then; or copied the contrast or APCA
    // line of text in this colour (PairLine).
    void ColorPassed(TRgb color, TColorPassage passage);
    // "Use as background" or a swap chose a new background.
    void BackgroundChanged(TRgb background);

private:
    void Fill(QMenu* menu);
    void FillVision(TRgb text);
    void SetBackground(TRgb color);
    void UseAsBackground();
    void Swap();

    TSwatchReport& swatchReport_;
    TLabel* swatch_;
    TClipboard* clipboard_;
    QString settingsPath_;
    TRgb background_;

    // Made on the first fill of the menu; the suggestions are made anew for
    // each.
    QWidgetAction* sample_ = nullptr;
    QAction* contrast_ = nullptr;
    QAction* apca_ = nullptr;
    QAction* suggestionsEnd_ = nullptr;
    QList<QAction*> suggestions_;
    QMenu* vision_ = nullptr;
    // The background as it is saved, one write after the other.
    TAsideWork backgroundWrites_{TAsideWork::Aside};
};
