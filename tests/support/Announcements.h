#pragma once

// What the program says to a screen reader through its announcements. While
// one of these exists a screen reader counts as listening.

#include "controls/Announcer.h"

#include <QAccessible>
#include <QStringList>

namespace fixture {

class Announcements {
public:
    Announcements() {
        QObject::connect(&TAnnouncementLog::Instance(), &TAnnouncementLog::Announced, &context_,
                         [this](const QString& message) { said_ << message; });
        QAccessible::setActive(true);
    }
    ~Announcements() { QAccessible::setActive(false); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    QStringList Said() const { return said_; }
    void Clear() { said_.clear(); }

private:
    QObject context_;
    QStringList said_;
};

} // namespace fixture
