#pragma once

// For the checks of the screen picker: pictures whose pixels say where they
// are, and the arrow keys written as letters.

#include <QImage>
#include <QString>
#include <QTest>

#include <array>

namespace fixture {

// Every pixel tells where it lies: red is x, green is y (both modulo 256),
// blue is the tag, which tells one screen's picture from another's.
inline QImage PositionPicture(QSize size, int tag = 7) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, tag));
    return image;
}

// Presses the arrows that keys names: l, r, u, d, upper case with Shift.
inline void PressArrows(QWidget* widget, const QString& keys) {
    for (QChar key : keys) {
        const Qt::KeyboardModifiers shift = key.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        const int arrow = QStringLiteral("lrud").indexOf(key.toLower());
        QTest::keyClick(widget,
                        std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}[arrow],
                        shift);
    }
}

} // namespace fixture
