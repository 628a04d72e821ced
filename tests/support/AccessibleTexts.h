#pragma once

// What a screen reader reads of a control through Qt's accessibility: its
// name and its description, or a text no control has when it has no
// accessible interface at all.

#include <QAccessible>
#include <QObject>
#include <QString>

namespace fixture {

inline QString AccessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

inline QString AccessibleDescription(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Description)
                      : QStringLiteral("<no interface>");
}

} // namespace fixture
