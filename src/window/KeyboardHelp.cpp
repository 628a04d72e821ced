#include "window/KeyboardHelp.h"

#include "controls/Application.h"
#include "window/KeyTable.h"

#include <QAccessible>
#include <QEvent>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TKeyboardHelp* KeyboardHelp = nullptr;

TKeyboardHelp::TKeyboardHelp() {
    setObjectName(u"KeyboardHelp"_s);
    SetCaption(u"Keyboard shortcuts"_s);
    // Beside the main window, above where the help window opens.
    SetDesign(277, 7, 420, 160);

    KeyList = new QListWidget(Client());
    KeyList->setObjectName(u"KeyList"_s);
    KeyList->setAccessibleName(u"Keyboard shortcuts"_s);
    KeyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const TKeyBinding* binding : KeyTable::All())
        KeyList->addItem(binding->Line());
    // A screen reader starts on the first row when the list takes the focus.
    KeyList->setCurrentRow(0);
    auto* layout = new QVBoxLayout(Client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(KeyList);

    CloseOnEscape();
}

void TKeyboardHelp::Open() {
    if (!KeyboardHelp)
        Application->CreateForm(KeyboardHelp);
    KeyboardHelp->Show();
}

void TKeyboardHelp::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    // The list takes the focus as the window shows, before the window is
    // the active one: a screen reader passes over that focus, and would
    // speak only the list's name. The row is told again once the window is
    // active, after Qt's own news of the activation.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!KeyList->hasFocus() || KeyList->currentRow() < 0)
                return;
            QAccessibleEvent focus(KeyList, QAccessible::Focus);
            focus.setChild(KeyList->currentRow());
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}
