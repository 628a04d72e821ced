#pragma once

#include "controls/Form.h"
#include "controls/StaticText.h"

// Eight paragraphs, two carriage returns between each, no line feeds.
extern const QString HelpText;

// A window that shows HelpText. Every choice of Help makes a new one;
// closing one frees it.
class THelpForm : public TForm {
    Q_OBJECT
public:
    THelpForm();

    TStaticText* StaticText1;

    void FormCreate(TObject* Sender);
};

// The help window created last.
extern THelpForm* HelpForm;

namespace HelpFormUnit {
void Initialize();
void Finalize();
} // namespace HelpFormUnit
