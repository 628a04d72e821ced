#pragma once

#include "model/Object.h"

#include <QString>

#include <vector>

// An unsorted list of texts, each with an object attached that the list does
// not own. Appending puts the item at the end.
class TStringList {
public:
    void AddObject(const QString& text, TObject* object) { items_.push_back({text, object}); }

    int Count() const { return static_cast<int>(items_.size()); }
    const QString& Strings(int index) const { return items_.at(index).text; }
    TObject* Objects(int index) const { return items_.at(index).object; }

private:
    struct Item {
        QString text;
        TObject* object;
    };
    std::vector<Item> items_;
};
