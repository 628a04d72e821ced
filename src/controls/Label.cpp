/*
 * Paints the label's background through the palette's Window role and keeps a swatch's accessible
 * name in step with its colour.
 */
#include "controls/Label.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    // Without auto-fill, the Window colour set here and in SetColor would not be painted.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void TLabel::SetColor(TRgb color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(color.Red, color.Green, color.Blue));
    setPalette(p);
    UpdateAccessibleName();
    Q_EMIT ColorAssigned(color);
}

void TLabel::SetSwatchName(const QString& name) {
    swatchName_ = name;
    UpdateAccessibleName();
}

void TLabel::UpdateAccessibleName() {
    // A label without a swatch name keeps its accessible name untouched, so SetColor and
    // SetSwatchName may run in either order.
    if (!swatchName_.isEmpty())
        setAccessibleName(swatchName_ + u' ' + CodeOf(color_));
}

void TLabel::SetFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLabel::SetBold() {
    QFont f = font();
    f.setBold(true);
    setFont(f);
}
