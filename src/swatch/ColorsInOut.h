#pragma once

// Colours in and out of the main window as web authors move them between
// programs: Ctrl+Shift+V and the swatch menu's "Paste colour" read the
// clipboard's text as a CSS colour; a text or a colour dropped on the window
// comes in the same way; the swatch drags its colour out and its menu's
// "Copy as" copies it in every CSS form.
//
// A colour read here, and one copied, is told of through ColorPassed alone;
// bringing it in is the window's affair. What cannot be read changes nothing
// and says why in a box.

#include "model/Rgb.h"
#include "swatch/ColorPassage.h"

#include <QList>
#include <QObject>
#include <QPoint>

#include <optional>

class QMenu;
class QMimeData;
class TClipboard;
class TLabel;
class TSwatchReport;

// What a drag from the swatch carries: "#RRGGBB" as text and the colour as
// application/x-color, as Qt's colour dialog offers it.
QMimeData* ColorMimeData(TRgb color);

class TColorsInOut : public QObject {
    Q_OBJECT
public:
    // Becomes a child of window; the swatch is the one the report serves.
    TColorsInOut(QWidget& window, TLabel& swatch, TSwatchReport& report, TClipboard* clipboard);

    // Reads text as a CSS colour that came by how (Paste or Drop): tells of
    // it, or shows why not. The screen reader hears how before the colour
    // ("Pasted", "Dropped").
    void TakeText(const QString& text, TColorPassage how);
    void PasteFromClipboard();
    // A control that would take a drop as text of its own (an edit) takes a
    // colour instead, as the rest of the window does: a colour's text
    // dropped into the middle of a code would only spoil it.
    void TakeDropsOn(QWidget& control);

Q_SIGNALS:
    // A colour pasted or dropped (Paste, Drop), or put on the clipboard by
    // "Copy as" (CopyAs).
    void ColorPassed(TRgb color, TColorPassage passage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddEntries(QMenu* menu);
    void FillCopyAs();
    void Bring(TRgb color, TColorPassage how, const QStringList& notes);
    bool DropEvent(QEvent* event);
    bool SwatchEvent(QEvent* event);

    QWidget& window_;
    TLabel& swatch_;
    TClipboard* clipboard_;
    QMenu* copyAs_ = nullptr;
    QList<QWidget*> dropTargets_;
    // Where a left press on the swatch began, while the button is held.
    std::optional<QPoint> pressedAt_;
};
