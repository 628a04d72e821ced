#include "swatch/ColorsInOut.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "controls/Clipboard.h"
#include "controls/Edit.h"
#include "controls/Label.h"
#include "controls/Shortcut.h"
#include "model/ColorReport.h"
#include "model/ColorTemplate.h"
#include "model/CssColor.h"
#include "model/CssColorText.h"
#include "model/IntegerText.h"
#include "store/OutputFormats.h"
#include "swatch/SwatchReport.h"
#include "window/KeyTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {
// Marks an entry of an output format, the name of the format its value.
constexpr char OutputFormatProperty[] = "outputFormat";
} // namespace

QMimeData* ColorMimeData(TRgb color) {
    auto* data = new QMimeData;
    data->setText(CodeOf(color));
    data->setColorData(QColor(color.Red, color.Green, color.Blue));
    return data;
}

TColorsInOut::TColorsInOut(QWidget& window, TLabel& swatch, TSwatchReport& report,
                           TClipboard* clipboard)
    : QObject(&window), window_(window), swatch_(swatch), clipboard_(clipboard) {
    // Ctrl+V belongs to the edits; with Shift no control of the window uses it.
    auto* paste = new TShortcut(KeyTable::PasteColor(), &window);
    paste->OnExecute = [this](TObject*) { PasteFromClipboard(); };

    connect(&report, &TSwatchReport::MenuBuilt, this, &TColorsInOut::AddEntries);

    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
    swatch_.installEventFilter(this);
}

void TColorsInOut::AddEntries(QMenu* menu) {
    menu->addSeparator();
    // The key is shown as menus show theirs, without a second binding.
    QAction* paste = menu->addAction(u"Paste colour\t"_s + KeyTable::PasteColor().KeyText());
    paste->setObjectName(u"PasteColorEntry"_s);
    connect(paste, &QAction::triggered, this, &TColorsInOut::PasteFromClipboard);
    copyAs_ = menu->addMenu(u"Copy as"_s);
    copyAs_->setObjectName(u"CopyAsMenu"_s);
    const QStringList names = CssFormatNames();
    for (const QString& name : names) {
        QAction* entry = copyAs_->addAction(QString());
        entry->setData(name);
        connect(entry, &QAction::triggered, this, [this, entry] {
            clipboard_->SetAsText(entry->text());
            Q_EMIT ColorPassed(swatch_.Color(), TColorPassage::CopyAs);
        });
    }
    // The output formats follow the CSS forms, read from the settings file
    // each time the menu opens, so that a format just written there shows.
    copyAs_->addSeparator();
    // The entries show the colour of the moment they open.
    connect(copyAs_, &QMenu::aboutToShow, this, &TColorsInOut::FillCopyAs);
    FillCopyAs();
}

void TColorsInOut::FillCopyAs() {
    const TRgb color = swatch_.Color();
    for (QAction* entry : copyAs_->actions()) {
        if (entry->property(OutputFormatProperty).isValid())
            delete entry;
        else if (const auto format = CssFormatNamed(entry->data().toString()))
            entry->setText(CssColorText(color, *format));
    }
    for (const TColorTemplate& format : LoadOutputFormats().Formats) {
        const QString text = FillTemplate(format.Text, color);
        // A menu would take a '&' for a mnemonic.
        QAction* entry = copyAs_->addAction(QString(text).replace(u'&', u"&&"_s));
        entry->setProperty(OutputFormatProperty, format.Name);
        connect(entry, &QAction::triggered, this, [this, text] {
            clipboard_->SetAsText(text);
            Q_EMIT ColorPassed(swatch_.Color(), TColorPassage::CopyAs);
        });
    }
}

void TColorsInOut::PasteFromClipboard() {
    TakeText(QApplication::clipboard()->text(QClipboard::Clipboard), TColorPassage::Paste);
}

void TColorsInOut::TakeText(const QString& text, TColorPassage how) {
    const TCssReading reading = ReadCssColor(text);
    if (!reading.Ok()) {
        ShowMessage(u"Not a colour: "_s + reading.Error + u'.');
        return;
    }
    QStringList notes;
    if (reading.Color.GamutMapped)
        notes << u"Outside sRGB: brought in by CSS gamut mapping"_s;
    if (reading.Color.AlphaDropped)
        notes << u"Transparency dropped: Tintora has no alpha"_s;
    Bring(reading.Color.Color, how, notes);
}

void TColorsInOut::Bring(TRgb color, TColorPassage how, const QStringList& notes) {
    Q_EMIT ColorPassed(color, how);
    // What changed the colour is said; what was lost on the way is shown
    // beside the swatch without stopping the user.
    QString spoken =
        (how == TColorPassage::Drop ? u"Dropped"_s : u"Pasted"_s) + u' ' + SpokenColor(color);
    if (!notes.isEmpty()) {
        spoken += u". "_s + notes.join(u". "_s);
        QToolTip::showText(swatch_.mapToGlobal(swatch_.rect().bottomLeft()), notes.join(u'\n'),
                           &swatch_);
    }
    Announce(&window_, spoken);
}

void TColorsInOut::TakeDropsOn(QWidget& control) {
    control.setAcceptDrops(true);
    control.installEventFilter(this);
    dropTargets_ << &control;
}

bool TColorsInOut::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ || dropTargets_.contains(watched))
        return DropEvent(event);
    if (watched == &swatch_)
        return SwatchEvent(event);
    return false;
}

bool TColorsInOut::DropEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QMimeData* data = drag->mimeData();
        if (data && (data->hasColor() || data->hasText()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data)
            return true;
        if (data->hasColor()) {
            const QColor color = qvariant_cast<QColor>(data->colorData()).toRgb();
            drop->acceptProposedAction();
            if (color.isValid()) {
                QStringList notes;
                if (color.alpha() < 255)
                    notes << u"Transparency dropped: Tintora has no alpha"_s;
                Bring(TRgb{std::uint8_t(color.red()), std::uint8_t(color.green()),
                           std::uint8_t(color.blue())},
                      TColorPassage::Drop, notes);
                return true;
            }
        }
        if (data->hasText()) {
            drop->acceptProposedAction();
            // The drag's source waits for the drop to end; a box would hold it.
            QTimer::singleShot(
                0, this, [this, text = data->text()] { TakeText(text, TColorPassage::Drop); });
        }
        return true;
    }
    default: return false;
    }
}

bool TColorsInOut::SwatchEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            pressedAt_ = press->position().toPoint();
        return false;
    }
    case QEvent::MouseButtonRelease: pressedAt_.reset(); return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!pressedAt_ || !(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - *pressedAt_).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        pressedAt_.reset();
        // The press never reached an edit that may hold back the release of
        // a key typed just before; the drag carries the colour it brings in.
        DeliverHeldKeyReleases();
        const TRgb color = swatch_.Color();
        auto* drag = new QDrag(&swatch_);
        drag->setMimeData(ColorMimeData(color));
        QPixmap picture(24, 24);
        picture.fill(QColor(color.Red, color.Green, color.Blue));
        drag->setPixmap(picture);
        drag->exec(Qt::CopyAction);
        return true;
    }
    default: return false;
    }
}
