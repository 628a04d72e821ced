#include "controls/Form.h"

#include "controls/DesignFont.h"
#include "controls/Shortcut.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QWindow>

TForm::TForm() : client_(new QWidget(this)) {
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setAutoFillBackground(true);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    client_->setPalette(palette);

    setFont(DesignFont(DesignPixelSize));

    // Shift+F10 is the menu key's twin on every desktop, but Qt's X11
    // platform turns only the menu key into a context-menu request.
    auto* menuKey = new QShortcut(QKeySequence(ContextMenuKey), this);
    connect(menuKey, &QShortcut::activated, this, [] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        const QPoint centre = focus->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, focus->mapToGlobal(centre));
        QApplication::sendEvent(focus, &request);
    });
}

void TForm::SetDesign(int left, int top, int outerWidth, int outerHeight) {
    move(left, top);
    resize(outerWidth - FrameWidth, outerHeight - FrameHeight);
    LayOut();
}

void TForm::AlignTop(QWidget* control) {
    alignedTop_.push_back(control);
    LayOut();
}

void TForm::LayOut() {
    const int menuHeight = menuBar_ ? MenuBarHeight : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuHeight);
    client_->setGeometry(0, menuHeight, width(), height() - menuHeight);
    for (QWidget* control : alignedTop_)
        control->setGeometry(0, 0, client_->width(), control->height());
}

QMenuBar* TForm::Menu() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
        LayOut();
    }
    return menuBar_;
}

int TForm::Width() const {
    return width() + FrameWidth;
}

int TForm::Height() const {
    return height() + FrameHeight;
}

void TForm::SetWidth(int outerWidth) {
    resize(outerWidth - FrameWidth, height());
}

void TForm::SetHeight(int outerHeight) {
    resize(width(), outerHeight - FrameHeight);
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == FormStyle())
        return;
    const bool onTop = style == TFormStyle::StayOnTop;
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    QWindow* native = windowHandle();
    if (!native) {
        setWindowFlags(flags);
        return;
    }
    // QWidget::setWindowFlags would destroy the native window and build a
    // new one, losing its id, the keyboard focus and every screen reader's
    // hold on it. The platform can switch the flag on the window as it is;
    // the widget only has to remember it.
    overrideWindowFlags(flags);
    native->setFlags(flags);
    if (onTop)
        raise();
}

TFormStyle TForm::FormStyle() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? TFormStyle::StayOnTop
                                                            : TFormStyle::Normal;
}

void TForm::Show() {
    show();
    raise();
    activateWindow();
    // The keyboard starts at the first control of the tab order.
    if (!focusWidget()) {
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // The styles draw a control's focus marks only once the keyboard has moved
    // the focus in the window (Qt sets this on Tab). The start focus is the
    // keyboard's, so it shows from the first paint, not from the first key.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm::CloseOnEscape() {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TForm::DoCreate() {
    Fire(OnCreate, this);
    // Measured once the texts that the window starts with are in place.
    FitTextsToDesign(this);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    if (event->size() != event->oldSize())
        Fire(OnResize, this);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT Closed();
}

void TForm::contextMenuEvent(QContextMenuEvent* event) {
    // A control's own menu has taken the event before it reaches the window.
    if (event->reason() == QContextMenuEvent::Keyboard && OnKeyboardContextMenu) {
        event->accept();
        Fire(OnKeyboardContextMenu, this);
        return;
    }
    QWidget::contextMenuEvent(event);
}
