#pragma once

#include "controls/Form.h"

class QListWidget;

// The keys of the main window, one line a key, read from the table that
// binds them: a list that a screen reader reads row by row, opened from the
// colour report and closed by Escape. One window at a time; closing it
// frees it.
class TKeyboardHelp : public TForm {
    Q_OBJECT
public:
    TKeyboardHelp();

    // Brings the open window to the front, or opens a new one.
    static void Open();

    QListWidget* KeyList;

protected:
    void changeEvent(QEvent* event) override;
};

// The window while it is open.
extern TKeyboardHelp* KeyboardHelp;
