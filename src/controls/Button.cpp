#include "controls/Button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        Fire(OnClick, this);
        Q_EMIT Clicked();
    });
}

namespace {

// Return, or Enter on the keypad; with Ctrl, Shift or Alt it is some other
// command's key.
bool IsEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The Space key event that stands in for an Enter one.
QKeyEvent AsSpace(const QKeyEvent* event) {
    return QKeyEvent(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                     event->isAutoRepeat(), ushort(event->count()));
}

} // namespace

QRect TButton::CaptionRect() const {
    return rect().adjusted(2, 1, -2, -1);
}

void TButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    QRect textRect = CaptionRect();
    if (isDown())
        textRect.translate(1, 1);
    painter.drawItemText(textRect, CaptionFlags, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    QKeyEvent space = AsSpace(event);
    QPushButton::keyPressEvent(&space);
    event->setAccepted(space.isAccepted());
}

// A release whose press went elsewhere (Enter that chose a menu entry, say)
// finds the button up, and Space's rule then clicks nothing.
void TButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsEnter(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    QKeyEvent space = AsSpace(event);
    QPushButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
}
