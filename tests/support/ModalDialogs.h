#pragma once

// The modal dialogs a menu entry opens (the input dialog of "Save colour…",
// the file dialog of "Export colours…"), answered as a user answers them:
// their exec() runs its own event loop, so the answer is set up first.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace fixture {

// Runs handle on the next modal dialog of type T as soon as it is open.
template <class T = QDialog> void WhenOpen(std::function<void(T*)> handle) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->deleteLater();
        timer->stop();
        handle(dialog);
    });
    timer->start();
}

} // namespace fixture
