#pragma once

#include "Events.h"

#include <QLabel>

#include <cstdint>

// A label that paints its whole rectangle in its own colour before the
// caption; without a caption it serves as a colour swatch.
class TLabel : public QLabel, public TObject {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    // Colour as red | green << 8 | blue << 16.
    void SetColor(std::uint32_t color);
    // Makes the label a swatch for screen readers: its accessible name is
    // what it shows, then its colour code, kept current ("Resulting colour
    // #123456").
    void SetSwatchName(const QString& name);
    std::uint32_t Color() const { return color_; }
    QColor ShownColor() const { return palette().color(QPalette::Window); }

    void SetFontColor(const QColor& color);
    void SetBold();

Q_SIGNALS:
    // Every repaint with a colour, also with the colour it already shows.
    void ColorAssigned(std::uint32_t color);

private:
    void UpdateAccessibleName();

    std::uint32_t color_ = 0;
    QString swatchName_;
};
