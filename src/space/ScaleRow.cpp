/*
 * Shows a colour's lightness scale as a row of swatches and hands it on as text, to the clipboard
 * or to a file. SetColor works out the scale and gives each button its step; a click on a button
 * comes out as StepChosen with that step's colour. Copying and exporting both go through Text, so
 * they give the same content for the same format. SetSeen changes only how the swatches are
 * painted, not the colours chosen, copied or exported.
 */
#include "space/ScaleRow.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The menu entries keep references into this array, which being static outlives them. The export
// dialog finds a format by its index here, and the first entry is its default.
const std::array<TScaleFormat, 4>& ScaleFormats() {
    static const std::array<TScaleFormat, 4> formats = {{
        {TExportFormat::Css, u"CSS custom properties"_s, u"css"_s},
        {TExportFormat::Tailwind, u"Tailwind CSS theme"_s, u"css"_s},
        {TExportFormat::Scss, u"SCSS map"_s, u"scss"_s},
        {TExportFormat::Tokens, u"Design tokens"_s, u"tokens.json"_s},
    }};
    return formats;
}

TScaleStepButton::TScaleStepButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TScaleStepButton::SetStep(const TScaleStep& step) {
    step_ = step;
    setAccessibleName(SpokenScaleStep(step));
    setToolTip(SpokenScaleStep(step));
    update();
}

void TScaleStepButton::SetSeen(TVision vision, double severity) {
    // Without a change there is no repaint, so the row can pass the setting on to all its buttons
    // freely.
    if (vision == vision_ && severity == severity_)
        return;
    vision_ = vision;
    severity_ = severity;
    update();
}

void TScaleStepButton::keyPressEvent(QKeyEvent* event) {
    // A button takes Space; a swatch is chosen by Enter too, as a list's
    // entry is.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // This emits clicked just as Space does, and returning with the event accepted keeps Enter
        // from going on to a parent, such as a dialog with a default button.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TScaleStepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only the colour put on screen goes through the vision filter; the ratios, the mark and the
    // choice of black or white come from the step as it is.
    const TRgb seen = SeenAs(step_.Color, vision_, severity_);
    const QColor color(seen.Red, seen.Green, seen.Blue);
    const int w = width();
    const int cell = 14;
    // The two ratio cells take the lowest 28 pixels: at a height of 60 the swatch covers rows 0 to
    // 31, the white cell 32 to 45 and the black one 46 to 59.
    const QRect swatch(0, 0, w, height() - 2 * cell);
    painter.fillRect(swatch, color);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    // The step's name in whichever of black and white reads on it.
    const bool darkText = step_.OnBlack >= step_.OnWhite;
    painter.setPen(darkText ? Qt::black : Qt::white);
    painter.drawText(swatch.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(step_.Name));
    if (step_.PassesAA()) {
        painter.setBrush(darkText ? Qt::black : Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(w / 2.0, swatch.bottom() - 6), 2.5, 2.5);
    }
    // The ratios, each written in the step's colour on its background.
    const auto ratio = [&](int top, const QColor& background, double value) {
        const QRect rect(0, top, w, cell);
        painter.fillRect(rect, background);
        // Bold is set on a copy, so that the second cell does not inherit the weight of the first.
        QFont bold = font;
        bold.setBold(value >= WcagAA);
        painter.setFont(bold);
        // Below 3:1 the step's colour could not be read there at all; the
        // number is then written in grey.
        painter.setPen(value >= WcagLargeAA ? color : QColor(0x80, 0x80, 0x80));
        painter.drawText(rect, Qt::AlignCenter,
                         QString::number(ShownBelowLevels(value, 1, {3, 4.5, 7}), 'f', 1));
    };
    // QRect's bottom() is the last row inside the swatch, hence the + 1 for the first row below
    // it.
    ratio(swatch.bottom() + 1, Qt::white, step_.OnWhite);
    ratio(swatch.bottom() + 1 + cell, Qt::black, step_.OnBlack);
    // Frames only: the mark's brush would fill the whole step.
    painter.setBrush(Qt::NoBrush);
    if (hasFocus()) {
        // A pen of 2 pixels straddles its rectangle, so the frame is drawn one pixel in to keep it
        // from being cut off at the edge.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    if (step_.IsColor) {
        painter.setPen(QPen(darkText ? Qt::black : Qt::white, 1, Qt::DotLine));
        // drawRect reaches one pixel past the rectangle's size, so 4 off the right and bottom
        // matches 3 off the left and top.
        painter.drawRect(swatch.adjusted(3, 3, -4, -4));
    }
}

TScaleRow::TScaleRow(QWidget* parent) : QWidget(parent) {
    setObjectName(u"ScaleRow"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(1);
    for (int i = 0; i < ScaleSteps; ++i) {
        auto* step = new TScaleStepButton(this);
        step->setObjectName(u"ScaleStep%1"_s.arg(ScaleStepNames[i]));
        // The step is read at the click, not here, so the connection stays right when SetColor
        // gives the button another one.
        connect(step, &QAbstractButton::clicked, this,
                [this, step] { Q_EMIT StepChosen(step->Step().Color); });
        Steps[i] = step;
        swatches->addWidget(step);
    }
    layout->addLayout(swatches);
    auto* buttons = new QHBoxLayout;
    CopyButton = new QPushButton(u"Copy scale as"_s, this);
    CopyButton->setObjectName(u"CopyScaleButton"_s);
    auto* menu = new QMenu(CopyButton);
    menu->setObjectName(u"CopyScaleMenu"_s);
    for (const TScaleFormat& format : ScaleFormats()) {
        QAction* entry = menu->addAction(format.Label);
        // The format is captured by reference; this holds only because ScaleFormats returns a
        // static array, not a temporary one.
        connect(entry, &QAction::triggered, this, [this, &format] { CopyAs(format); });
    }
    CopyButton->setMenu(menu);
    ExportButton = new QPushButton(u"Export scale…"_s, this);
    ExportButton->setObjectName(u"ExportScaleButton"_s);
    connect(ExportButton, &QPushButton::clicked, this, &TScaleRow::ExportChosen);
    buttons->addWidget(CopyButton);
    buttons->addWidget(ExportButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void TScaleRow::SetSeen(TVision vision, double severity) {
    for (TScaleStepButton* step : Steps)
        step->SetSeen(vision, severity);
}

void TScaleRow::SetColor(TRgb color) {
    // Until the first call color_ is empty and equals no colour, so even black gets its scale
    // worked out then.
    if (color_ == color)
        return;
    color_ = color;
    // Text takes the name from color_ and the steps from scale_, so the two have to change
    // together.
    scale_ = LightnessScale(color);
    for (int i = 0; i < ScaleSteps; ++i)
        Steps[i]->SetStep(scale_[i]);
}

// Before any SetColor the name is that of a default TRgb.
QString TScaleRow::Name() const {
    return ColorNames->Strings(NearestNamedColor(color_.value_or(TRgb{})).Index);
}

QString TScaleRow::Text(TExportFormat format) const {
    return ScaleExportText(Name(), scale_, format);
}

void TScaleRow::CopyAs(const TScaleFormat& format) {
    // Not through the program's clipboard, which would read the whole
    // text out; what was copied is said in a few words.
    QGuiApplication::clipboard()->setText(Text(format.Format), QClipboard::Clipboard);
    Announce(this, u"Copied the scale of %1 as %2"_s.arg(Name(), format.Label));
}

bool TScaleRow::ExportTo(const QString& path, TExportFormat format, QString* error) const {
    // A write that fails half-way leaves the old file, not half a new one.
    QSaveFile file(path);
    // The text is encoded first because write counts bytes, not characters; a name with an accent
    // has more of the former.
    const QByteArray bytes = Text(format).toUtf8();
    // The order matters: commit, which puts the new file in the old one's place, is reached only
    // when the file opened and every byte was written. Returning earlier drops the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        // The error text is written only on this path, through a pointer that must not be null.
        return false;
    }
    return true;
}

void TScaleRow::ExportChosen() {
    QFileDialog dialog(window(), u"Export scale"_s);
    dialog.setObjectName(u"ExportScaleDialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    // The filters stand in the order of ScaleFormats, so an index into one serves for the other.
    for (const TScaleFormat& format : ScaleFormats())
        filters << u"%1 (*.%2)"_s.arg(format.Label, format.Suffix);
    dialog.setNameFilters(filters);
    // This suffix is added to a name typed without one, so it has to follow the filter; the
    // handler below sees to that.
    dialog.setDefaultSuffix(ScaleFormats()[0].Suffix);
    dialog.selectFile(CssPropertyName(Name()) + u'.' + ScaleFormats()[0].Suffix);
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, filters](const QString& chosen) {
                // A filter that is not found gives -1, which becomes 0 and so the first format.
                dialog.setDefaultSuffix(
                    ScaleFormats()[std::size_t(std::max<qsizetype>(0, filters.indexOf(chosen)))]
                        .Suffix);
            });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The format comes from the filter and not from the path, since CSS and Tailwind files both
    // end in .css.
    const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    const TScaleFormat& format = ScaleFormats()[std::size_t(chosen)];
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    // Success is announced only after the file is in place; a failure shows the message and
    // returns before that.
    if (!ExportTo(path, format.Format, &error)) {
        ShowMessage(u"The scale was not exported to %1: %2."_s.arg(path, error));
        return;
    }
    Announce(this, u"Exported the scale of %1 to %2"_s.arg(Name(), QFileInfo(path).fileName()));
}
