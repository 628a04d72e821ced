/*
 * Paints the program icon at 32 and 64 pixels: a dark rounded tile with red, green and blue discs
 * whose overlaps show mixed colours.
 */
#include "ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPainterPath Circle(double x, double y) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), 28, 28);
    return path;
}

// Drawn on the 128-unit grid of the scalable icon.
QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are grid units: at size 32 the factor is 0.25, so the 112-unit
    // tile comes out 28 pixels wide.
    painter.scale(size / 128.0, size / 128.0);

    QLinearGradient tile(0, 8, 0, 120);
    tile.setColorAt(0, QColor(0x3b4254));
    tile.setColorAt(1, QColor(0x1b1f29));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 24, 24);

    const QPainterPath red = Circle(64, 49.37);
    const QPainterPath green = Circle(47, 78.81);
    const QPainterPath blue = Circle(81, 78.81);
    // Painted in this order, later over earlier: whole discs, then the overlaps of two, then the
    // white middle, which the pairs would otherwise cover.
    const std::pair<QPainterPath, QColor> areas[] = {
        {red, QColor(0xf2333f)},
        {green, QColor(0x2ecc55)},
        {blue, QColor(0x2f6bf2)},
        {red.intersected(green), QColor(0xffd83a)},
        {red.intersected(blue), QColor(0xe040f0)},
        {green.intersected(blue), QColor(0x33d9f2)},
        {red.intersected(green).intersected(blue), Qt::white},
    };
    for (const auto& [area, colour] : areas)
        painter.fillPath(area, colour);
    return pixmap;
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {32, 64})
        icon.addPixmap(Draw(size));
    return icon;
}
