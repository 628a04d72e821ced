#pragma once

#include "controls/Events.h"
#include "model/Rgb.h"

#include <QLabel>

// A label that paints its whole rectangle in its own colour before the
// caption; without a caption it serves as a colour swatch.
class TLabel : public QLabel, public TObject {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    void SetColor(TRgb color);
    // Makes the label a swatch for screen readers: its accessible name is
    // what it shows, then its colour code, kept current ("Resulting colour
    // #123456").
    void SetSwatchName(const QString& name);
    TRgb Color() const { return color_; }
    QColor ShownColor() const { return palette().color(QPalette::Window); }

    void SetFontColor(const QColor& color);
    void SetBold();

Q_SIGNALS:
    // Every repaint with a colour, also with the colour it already shows.
    void ColorAssigned(TRgb color);

private:
    void UpdateAccessibleName();

    TRgb color_;
    QString swatchName_;
};
