// Built by CTest once per SLIP value. As it stands (SLIP 0) it uses the
// controls the way program code must, and compiles; each slip calls a Qt
// setter that would skip the change events the handlers rely on, and must
// not compile.

#include "controls/Edit.h"
#include "controls/ListBox.h"
#include "controls/TrackBar.h"

void Use(TEdit* edit, TTrackBar* trackBar, TListBox* list) {
#if SLIP == 1
    edit->setText(QStringLiteral("255"));
#elif SLIP == 2
    edit->clear();
#elif SLIP == 3
    trackBar->setValue(255);
#elif SLIP == 4
    trackBar->setSliderPosition(255);
#elif SLIP == 5
    list->setCurrentRow(143);
#elif SLIP == 6
    edit->insert(QStringLiteral("5"));
#elif SLIP == 7
    trackBar->setRange(0, 255);
#elif SLIP == 8
    trackBar->setMinimum(0);
#elif SLIP == 9
    trackBar->setMaximum(255);
#elif SLIP == 10
    list->setCurrentItem(list->item(143));
#elif SLIP == 11
    list->setCurrentIndex(list->model()->index(143, 0));
#else
    edit->SetText(QStringLiteral("255"));
    trackBar->SetPosition(255);
    list->SetItemIndex(143);
#endif
}
