#include "swatch/SwatchReport.h"

#include "controls/Clipboard.h"
#include "controls/Edit.h"
#include "controls/Label.h"
#include "model/ColorReport.h"

#include <QMenu>
#include <QMetaMethod>

using namespace Qt::StringLiterals;

TSwatchReport::TSwatchReport(TLabel* swatch, TClipboard* clipboard)
    : QObject(swatch), swatch_(swatch), clipboard_(clipboard) {
    swatch_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(swatch_, &QWidget::customContextMenuRequested, this, &TSwatchReport::Popup);

    // The report costs more than a step of a slider, so the description is
    // written only while a screen reader listens, and caught up when one
    // starts.
    connect(swatch_, &TLabel::ColorAssigned, this, [this](TRgb color) {
        if (screenReader_)
            Describe(color);
        else
            described_.reset();
    });
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

TSwatchReport::~TSwatchReport() {
    QAccessible::removeActivationObserver(this);
}

// Built on the first right-click, so that start-up pays nothing for it.
void TSwatchReport::BuildMenu() {
    menu_ = new QMenu(swatch_);
    menu_->setObjectName(u"SwatchReportMenu"_s);
    // Not shown on a popup menu; a screen reader says it on entering.
    menu_->setWindowTitle(u"Colour report"_s);
    pick_ = menu_->addAction(u"Pick a colour from the screen"_s);
    connect(pick_, &QAction::triggered, this, &TSwatchReport::PickFromScreenChosen);
    menu_->addSeparator();
    for (int i = 0; i < ColorReportLineCount; ++i) {
        QAction* line = menu_->addAction(QString());
        connect(line, &QAction::triggered, this, [this, line] {
            clipboard_->SetAsText(line->text());
            Q_EMIT ColorPassed(swatch_->Color(), TColorPassage::ReportLine);
        });
        lines_ << line;
    }
    Q_EMIT MenuBuilt(menu_);
    // After the entries of the window's own features and before the
    // contrast, which keeps the end of the menu.
    menu_->addSeparator();
    keyboard_ = menu_->addAction(u"Keyboard shortcuts\u2026"_s);
    keyboard_->setObjectName(u"KeyboardShortcutsEntry"_s);
    connect(keyboard_, &QAction::triggered, this, &TSwatchReport::KeyboardShortcutsChosen);
}

QMenu* TSwatchReport::FilledMenu() {
    // A click on the swatch (it takes no focus) or a shortcut key never
    // reaches an edit that holds back the release of a key typed just
    // before; the report is of the colour that key brings in.
    DeliverHeldKeyReleases();
    if (!menu_)
        BuildMenu();
    const QStringList report = ColorReportLines(swatch_->Color());
    for (int i = 0; i < lines_.size(); ++i)
        lines_[i]->setText(report.value(i));
    pick_->setEnabled(
        isSignalConnected(QMetaMethod::fromSignal(&TSwatchReport::PickFromScreenChosen)));
    Q_EMIT MenuFilled(menu_);
    keyboard_->setEnabled(
        isSignalConnected(QMetaMethod::fromSignal(&TSwatchReport::KeyboardShortcutsChosen)));
    return menu_;
}

void TSwatchReport::Popup(const QPoint& position) {
    FilledMenu()->popup(swatch_->mapToGlobal(position));
}

void TSwatchReport::PopupFromKeyboard() {
    QMenu* menu = FilledMenu();
    menu->popup(swatch_->mapToGlobal(swatch_->rect().bottomLeft()));
    menu->setActiveAction(menu->actions().constFirst());
}

void TSwatchReport::Describe(TRgb color) {
    if (described_ == color)
        return;
    QStringList lines = ColorReportLines(color);
    if (moreLines_)
        lines << moreLines_(color);
    swatch_->setAccessibleDescription(lines.join(u'\n'));
    described_ = color;
}

void TSwatchReport::Redescribe() {
    described_.reset();
    if (screenReader_)
        Describe(swatch_->Color());
}

void TSwatchReport::accessibilityActiveChanged(bool active) {
    screenReader_ = active;
    if (active)
        Describe(swatch_->Color());
}
