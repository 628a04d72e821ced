#include "swatch/PairReport.h"

#include "controls/Announcer.h"
#include "controls/Clipboard.h"
#include "controls/Label.h"
#include "model/ColorVision.h"
#include "model/PairContrast.h"
#include "model/PassingColor.h"
#include "store/BackgroundSetting.h"
#include "swatch/SwatchReport.h"

#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

TPairReport::TPairReport(TSwatchReport& swatchReport, TLabel* swatch, TClipboard* clipboard,
                         const QString& settingsPath)
    : QObject(&swatchReport), swatchReport_(swatchReport), swatch_(swatch), clipboard_(clipboard),
      settingsPath_(settingsPath), background_(LoadBackground(settingsPath)) {
    connect(&swatchReport_, &TSwatchReport::MenuFilled, this, &TPairReport::Fill);
    swatchReport_.SetMoreLines([this](TRgb text) { return Lines(text); });
}

QStringList TPairReport::Lines(TRgb text) const {
    QStringList lines{PairContrastText(text, background_), ApcaText(text, background_)};
    for (const TPassingColor& passing : NearestPassingColors(text, background_))
        lines << PassingColorText(passing);
    return lines;
}

void TPairReport::Fill(QMenu* menu) {
    const TRgb text = swatch_->Color();
    if (!sample_) {
        menu->addSeparator();
        // Drawn in the pair itself, since a sighted user judges the contrast
        // by eye as much as by the figures.
        sample_ = new QWidgetAction(menu);
        sample_->setText(u"Sample text on the background"_s);
        auto* label = new QLabel(sample_->text(), menu);
        label->setObjectName(u"PairSample"_s);
        label->setAutoFillBackground(true);
        label->setContentsMargins(8, 4, 8, 4);
        sample_->setDefaultWidget(label);
        menu->addAction(sample_);
        for (QAction** line : {&contrast_, &apca_}) {
            QAction* action = menu->addAction(QString());
            connect(action, &QAction::triggered, this, [this, action] {
                clipboard_->SetAsText(action->text());
                Q_EMIT ColorPassed(swatch_->Color(), TColorPassage::PairLine);
            });
            *line = action;
        }
        vision_ = menu->addMenu(u"Colour vision"_s);
        suggestionsEnd_ = menu->addSeparator();
        connect(menu->addAction(u"Use as background"_s), &QAction::triggered, this,
                &TPairReport::UseAsBackground);
        connect(menu->addAction(u"Swap text and background"_s), &QAction::triggered, this,
                &TPairReport::Swap);
    }
    FillVision(text);
    QWidget* sample = sample_->defaultWidget();
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window,
                     QColor(background_.Red, background_.Green, background_.Blue));
    palette.setColor(QPalette::WindowText, QColor(text.Red, text.Green, text.Blue));
    sample->setPalette(palette);
    contrast_->setText(PairContrastText(text, background_));
    apca_->setText(ApcaText(text, background_));

    // Worked out only now, since they cost more than a slider step may.
    qDeleteAll(suggestions_);
    suggestions_.clear();
    for (const TPassingColor& passing : NearestPassingColors(text, background_)) {
        auto* action = new QAction(PassingColorText(passing), menu);
        if (passing.Color) {
            const TRgb color = *passing.Color;
            connect(action, &QAction::triggered, this,
                    [this, color] { Q_EMIT ColorPassed(color, TColorPassage::PairColor); });
        } else {
            action->setEnabled(false);
        }
        menu->insertAction(vision_->menuAction(), action);
        suggestions_ << action;
    }
}

// Each deficiency's pair, its two lines copied as the pair's own are, and a
// warning where the pair loses a level that it meets for normal vision. A
// submenu, so that the report above reads as it always has.
void TPairReport::FillVision(TRgb text) {
    vision_->clear();
    for (const TVision vision : Deficiencies) {
        if (vision != Deficiencies.front())
            vision_->addSeparator();
        const TSeenPair seen = SeenPair(text, background_, vision);
        for (const QString& line : {seen.Line, seen.ApcaLine, seen.Warning}) {
            if (line.isEmpty())
                continue;
            QAction* action = vision_->addAction(line);
            connect(action, &QAction::triggered, this, [this, line] {
                clipboard_->SetAsText(line);
                Q_EMIT ColorPassed(swatch_->Color(), TColorPassage::PairLine);
            });
        }
    }
}

void TPairReport::SetBackground(TRgb color) {
    background_ = color;
    // Not saved (a full disk, a lock held too long): the choice holds for
    // this run, and the file keeps the last background that was saved.
    // Written aside: the window never waits for the disk or another
    // instance's lock.
    backgroundWrites_.Run([color, path = settingsPath_] { (void)SaveBackground(color, path); });
    swatchReport_.Redescribe();
    Q_EMIT BackgroundChanged(color);
}

// Nothing on screen changes but the report's lines, which a screen reader
// reads only once the menu opens again: both entries say what they did.
void TPairReport::UseAsBackground() {
    SetBackground(swatch_->Color());
    Announce(swatch_, u"Background "_s + CodeOf(background_));
}

void TPairReport::Swap() {
    const TRgb oldBackground = background_;
    // The background first, so that what the new colour brings about is
    // reported on the new background.
    SetBackground(swatch_->Color());
    Q_EMIT ColorPassed(oldBackground, TColorPassage::PairColor);
    Announce(swatch_, u"Swapped: text %1, background %2"_s.arg(CodeOf(swatch_->Color()),
                                                               CodeOf(background_)));
}
