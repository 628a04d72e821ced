#pragma once

#include "controls/Events.h"

#include <QFrame>

// A raised panel that groups controls; it takes no focus itself.
class TPanel : public QFrame, public TObject {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    }
};
