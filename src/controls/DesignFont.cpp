#include "controls/DesignFont.h"

#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/Edit.h"
#include "controls/Label.h"
#include "controls/ListBox.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace {

// A text as a control draws it: in rect, laid out with Qt's text flags.
struct TextBox {
    QWidget* control;
    QRect rect;
    int flags;
    QString text;
};

// A text may use the whole of its rectangle, but no more than the control's
// parent shows of the control.
QRect ShownPart(const QWidget* control, const QRect& rect) {
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return rect;
    return rect & parent->rect().translated(-control->pos());
}

void AddTextBoxes(QWidget* control, std::vector<TextBox>& boxes) {
    if (auto* edit = qobject_cast<TEdit*>(control)) {
        // Qt scrolls an edit's text unless it fits with one pixel to spare,
        // which the caret takes at the end.
        boxes.push_back({control, edit->TextRect().adjusted(0, 0, -1, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, edit->Text()});
    } else if (auto* button = qobject_cast<TButton*>(control)) {
        boxes.push_back({control, button->CaptionRect(), TButton::CaptionFlags, button->text()});
    } else if (auto* checkBox = qobject_cast<TCheckBox*>(control)) {
        boxes.push_back(
            {control, checkBox->CaptionRect(), TCheckBox::CaptionFlags, checkBox->text()});
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        if (!label->text().isEmpty())
            boxes.push_back(
                {control, label->contentsRect(), int(label->alignment()) | wrap, label->text()});
    } else if (auto* list = qobject_cast<TListBox*>(control)) {
        for (int i = 0; i < list->Count(); ++i)
            boxes.push_back({control, list->EntryTextRect(), Qt::AlignLeft | Qt::AlignVCenter,
                             list->Strings(i)});
    }
}

bool Fits(const TextBox& box, const QFont& font) {
    const QRect drawn = QFontMetrics(font).boundingRect(box.rect, box.flags, box.text);
    return ShownPart(box.control, box.rect).contains(drawn);
}

QFont Shrunk(QFont font, int pixels) {
    font.setPixelSize(font.pixelSize() - pixels);
    return font;
}

// Below this height letters of the usual faces are no longer legible.
constexpr int SmallestPixelSize = 7;

int ShrinkToFit(const std::vector<TextBox>& boxes) {
    int largest = 0;
    for (const TextBox& box : boxes)
        largest = std::max(largest, box.control->font().pixelSize());
    for (int shrink = 0; largest - shrink > SmallestPixelSize; ++shrink) {
        const bool fits = std::all_of(boxes.begin(), boxes.end(), [&](const TextBox& box) {
            return Fits(box, Shrunk(box.control->font(), shrink));
        });
        if (fits)
            return shrink;
    }
    return largest - SmallestPixelSize;
}

} // namespace

QFont DesignFont(int pixelSize) {
    QFont font;
#ifdef Q_OS_WIN
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")});
#else
    // Metric twins of the designed face, in the order in which systems
    // other than Windows are likely to have them. Only these are asked for:
    // looking up a family that is missing costs a full font match.
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

bool HasDesignFace() {
    // The window's own first paint matches the same font, so on the usual
    // path this costs nothing the window would not spend anyway.
    static const bool found = [] {
        const QFont font = DesignFont(11);
        return font.families().contains(QFontInfo(font).family(), Qt::CaseInsensitive);
    }();
    return found;
}

void FitTextsToDesign(QWidget* window) {
    if (HasDesignFace())
        return;
    std::vector<TextBox> boxes;
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls)
        AddTextBoxes(control, boxes);

    static QHash<QByteArray, int> shrinkOfClass;
    const QByteArray windowClass = window->metaObject()->className();
    if (!shrinkOfClass.contains(windowClass))
        shrinkOfClass.insert(windowClass, ShrinkToFit(boxes));
    const int shrink = shrinkOfClass.value(windowClass);
    if (shrink == 0)
        return;
    QWidget* previous = nullptr;
    for (const TextBox& box : boxes) {
        if (box.control == previous)
            continue; // a list has a box per entry and one font
        box.control->setFont(Shrunk(box.control->font(), shrink));
        previous = box.control;
    }
}
