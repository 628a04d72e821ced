#pragma once

#include <QString>

// A text of fixed capacity: a longer assignment keeps only its first
// Capacity characters, the way the last accepted hex code is stored.
template <qsizetype Capacity> class TShortString {
public:
    TShortString& operator=(const QString& text) {
        text_ = text.left(Capacity);
        return *this;
    }
    operator const QString&() const { return text_; }
    const QString& Text() const { return text_; }

private:
    QString text_;
};
