#include "window/ProgramIcon.h"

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
    painter.scale(size / 128.0, size / 128.0);

    QLinearGradient tile(0, 8, 0, 120);
    tile.setColorAt(0, QColor(0x3b4254));
    tile.setColorAt(1, QColor(0x1b1f29));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 24, 24);

    // Each overlap is a circle filled inside the clip of the others:
    // clipping is far cheaper than intersecting the paths.
    const QPainterPath red = Circle(64, 49.37);
    const QPainterPath green = Circle(47, 78.81);
    const QPainterPath blue = Circle(81, 78.81);
    painter.fillPath(red, QColor(0xf2333f));
    painter.fillPath(green, QColor(0x2ecc55));
    painter.fillPath(blue, QColor(0x2f6bf2));
    painter.setClipPath(red);
    painter.fillPath(green, QColor(0xffd83a));
    painter.fillPath(blue, QColor(0xe040f0));
    painter.setClipPath(green);
    painter.fillPath(blue, QColor(0x33d9f2));
    painter.setClipPath(red, Qt::IntersectClip);
    painter.fillPath(blue, Qt::white);
    return pixmap;
}

} // namespace

QIcon ProgramIcon() {
    return QIcon(Draw(32));
}
