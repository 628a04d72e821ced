// Colours in and out of the real main window: Ctrl+Shift+V and the swatch
// menu's "Paste colour", drops of text and of application/x-color, what a
// drag from the swatch carries, and the menu's "Copy as" entries. A colour
// comes in as a pick does; anything that is not a colour changes nothing.

#include "Announcements.h"
#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "SwatchMenu.h"
#include "UserInput.h"
#include "store/BackgroundSetting.h"
#include "swatch/ColorsInOut.h"
#include "swatch/SwatchReport.h"

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

using fixture::ChannelTexts;
using fixture::Choose;
using fixture::Entry;
using fixture::WindowState;

// Opens the swatch menu's "Copy as" submenu with the mouse.
QMenu* OpenCopyAs() {
    QMenu* menu = fixture::OpenSwatchMenu();
    if (!menu)
        return nullptr;
    QAction* copyAs = Entry(menu, u"Copy as"_s);
    if (!copyAs || !copyAs->menu())
        return nullptr;
    QMenu* submenu = copyAs->menu();
    Choose(menu, copyAs);
    if (!QTest::qWaitFor([submenu] { return submenu->isVisible(); }))
        return nullptr;
    return submenu;
}

// A drop as the platform delivers it: enter, then drop. By default on the
// window itself, which takes what falls on the colour list, the sliders and
// the labels.
bool Drop(QMimeData* data, QWidget* target = nullptr) {
    if (!target)
        target = Form1;
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, data, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QMimeData* TextData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

const QString HugeText = QString(1'000'000, u'#') + u"fff"_s;

} // namespace

class TestColorsInOut : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QAccessible::setActive(false); }

    void pasteKeyBringsAColourIn_data();
    void pasteKeyBringsAColourIn();
    void pasteEntryBringsAColourIn();
    void notAColourChangesNothing_data();
    void notAColourChangesNothing();
    void dropBringsAColourIn_data();
    void dropBringsAColourIn();
    void dropOnAnEditTakesTheColour();
    void droppedTextThatIsNotAColourChangesNothing();
    void swatchDragCarriesTheColour();
    void swatchDragWaitsForNoKeyRelease();
    void copyAsShowsAndCopiesEveryForm();
};

void TestColorsInOut::pasteKeyBringsAColourIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QString>("note");

    QTest::newRow("name") << u"steelblue"_s << QStringList{u"70"_s, u"130"_s, u"180"_s}
                          << QString();
    QTest::newRow("hex with space around")
        << u"\n  #4682B4 \t"_s << QStringList{u"70"_s, u"130"_s, u"180"_s} << QString();
    QTest::newRow("oklch") << u"oklch(0.588 0.1 246)"_s << QStringList{u"70"_s, u"130"_s, u"180"_s}
                           << QString();
    QTest::newRow("alpha") << u"rgb(255 0 0 / 50%)"_s << QStringList{u"255"_s, u"0"_s, u"0"_s}
                           << u"Transparency dropped: Tintora has no alpha"_s;
    QTest::newRow("outside sRGB") << u"color(display-p3 0 1 0)"_s
                                  << QStringList{u"0"_s, u"251"_s, u"41"_s}
                                  << u"Outside sRGB: brought in by CSS gamut mapping"_s;
}

// From whichever control has the focus, without moving it or the list's
// selection; a screen reader hears the colour and what was lost on the way.
void TestColorsInOut::pasteKeyBringsAColourIn() {
    QFETCH(QString, text);
    QFETCH(QStringList, channels);
    QFETCH(QString, note);
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    const int itemIndex = Form1->ColorListBox->ItemIndex();

    for (QWidget* focused :
         QList<QWidget*>{Form1->HexColorEdit, Form1->GreenTrackBar, Form1->ColorListBox}) {
        Form1->BlueEdit->SetText(u"001"_s);
        QGuiApplication::clipboard()->setText(text);
        focused->setFocus();
        fixture::Announcements said;
        QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);

        QCOMPARE(ChannelTexts(), channels);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(Form1->ColorListBox->ItemIndex(), itemIndex);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QVERIFY(!said.Said().isEmpty());
        QVERIFY2(said.Said().constLast().startsWith(u"Pasted #"_s),
                 qPrintable(said.Said().constLast()));
        QCOMPARE(said.Said().constLast().contains(note), true);
        if (!note.isEmpty())
            QCOMPARE(QToolTip::text(), note);
    }
}

void TestColorsInOut::pasteEntryBringsAColourIn() {
    fixture::MainWindow window;
    QGuiApplication::clipboard()->setText(u"hwb(207.3 27.5% 29.4%)"_s);
    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    QAction* paste = Entry(menu, u"Paste colour\tCtrl+Shift+V"_s);
    QVERIFY(paste);
    Choose(menu, paste);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(ChannelTexts(), (QStringList{u"70"_s, u"130"_s, u"180"_s}));
    QCOMPARE(Form1->HexColorEdit->Text(), u"#4682B4"_s);
}

void TestColorsInOut::notAColourChangesNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << u"Not a colour: no colour given: the text is empty."_s;
    QTest::newRow("unknown name") << u"steelbleu"_s
                                  << u"Not a colour: 'steelbleu' is not a CSS colour name."_s;
    QTest::newRow("calc") << u"rgb(calc(1) 0 0)"_s << QString();
    QTest::newRow("five hex digits")
        << u"#12345"_s << u"Not a colour: a hex colour has 3, 4, 6 or 8 digits, not 5."_s;
    QTest::newRow("control characters") << u"#ff\u0000\u0007\uFFFF0"_s << QString();
    QTest::newRow("a million characters") << HugeText << QString();
    QTest::newRow("a paragraph") << u"Roses are red,\nviolets are blue"_s << QString();
}

// Through the key and through the menu: one box with the reason, and the
// window, the list's selection and the clipboard as they were.
void TestColorsInOut::notAColourChangesNothing() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    QGuiApplication::clipboard()->setText(text);
    const WindowState before = WindowState::Now();
    fixture::RecomputationCounter recomputations;
    fixture::BoxWatcher boxes;

    QTest::keyClick(Form1->ColorListBox, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QMenu* menu = fixture::OpenSwatchMenu();
    QVERIFY(menu);
    Choose(menu, Entry(menu, u"Paste colour\tCtrl+Shift+V"_s));

    QTRY_COMPARE(boxes.Seen().size(), 2);
    for (const fixture::BoxSeen& box : boxes.Seen()) {
        QVERIFY2(box.text.startsWith(u"Not a colour: "_s), qPrintable(box.text.left(200)));
        QVERIFY(box.text.size() < 1200);
        if (!message.isEmpty())
            QCOMPARE(box.text, message);
        QCOMPARE(box.buttons, QStringList{u"OK"_s});
    }
    QCOMPARE(WindowState::Now(), before);
    QCOMPARE(recomputations.Count(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestColorsInOut::dropBringsAColourIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("channels");

    QTest::newRow("text") << u"lab(52 -8.4 -33)"_s << QColor()
                          << QStringList{u"70"_s, u"130"_s, u"180"_s};
    QTest::newRow("x-color") << QString() << QColor(70, 130, 180)
                             << QStringList{u"70"_s, u"130"_s, u"180"_s};
    QTest::newRow("x-color in another model")
        << QString() << QColor::fromHsv(0, 255, 255) << QStringList{u"255"_s, u"0"_s, u"0"_s};
    // The colour is exact; a text beside it may be anything.
    QTest::newRow("x-color before text")
        << u"Label: gold"_s << QColor(70, 130, 180) << QStringList{u"70"_s, u"130"_s, u"180"_s};
}

void TestColorsInOut::dropBringsAColourIn() {
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(QStringList, channels);
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    const int itemIndex = Form1->ColorListBox->ItemIndex();

    auto* data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (color.isValid())
        data->setColorData(color);
    QScopedPointer<QMimeData> owner(data);
    QVERIFY(Drop(data));

    QTRY_COMPARE(ChannelTexts(), channels);
    QCOMPARE(Form1->ColorListBox->ItemIndex(), itemIndex);
}

// Not the edit's own text drop, which would put the colour's text into the
// middle of a code.
void TestColorsInOut::dropOnAnEditTakesTheColour() {
    fixture::MainWindow window;
    for (TEdit* edit : {Form1->HexColorEdit, Form1->RedEdit, Form1->RGBColorEdit}) {
        Form1->BlueEdit->SetText(u"1"_s);
        QScopedPointer<QMimeData> data(TextData(u"rgb(70 130 180)"_s));
        QVERIFY(Drop(data.get(), edit));
        QTRY_COMPARE(ChannelTexts(), (QStringList{u"70"_s, u"130"_s, u"180"_s}));
        QCOMPARE(Form1->HexColorEdit->Text(), u"#4682B4"_s);
        QCOMPARE(Form1->RGBColorEdit->Text(), u"rgb(70,130,180)"_s);
    }
}

void TestColorsInOut::droppedTextThatIsNotAColourChangesNothing() {
    fixture::MainWindow window;
    const WindowState before = WindowState::Now();
    fixture::BoxWatcher boxes;

    for (const QString& text : {u"steelbleu"_s, HugeText}) {
        QScopedPointer<QMimeData> data(TextData(text));
        QVERIFY(Drop(data.get()));
    }
    // Nothing that is neither text nor colour is taken.
    QMimeData image;
    image.setData(u"image/png"_s, QByteArray("\x89PNG"));
    QVERIFY(!Drop(&image));

    QTRY_COMPARE(boxes.Seen().size(), 2);
    QStringList texts;
    for (const fixture::BoxSeen& box : boxes.Seen())
        texts << box.text;
    QVERIFY(texts.contains(u"Not a colour: 'steelbleu' is not a CSS colour name."_s));
    QVERIFY(texts.contains(
        u"Not a colour: the text is 1000003 characters long; a colour is at most 1000."_s));
    QCOMPARE(WindowState::Now(), before);
}

// As Qt's colour dialog offers it, so that other programs and this window
// take it back as the same colour.
void TestColorsInOut::swatchDragCarriesTheColour() {
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    // A press and a move past the drag distance start the drag.
    TLabel* swatch = Form1->RGBColorLabel;
    QPointer<QDrag> started;
    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(swatch, QPoint(5 + 2 * QApplication::startDragDistance(), 5));
    started = swatch->findChild<QDrag*>();
    QVERIFY(started);
    QCOMPARE(started->mimeData()->text(), u"#4682B4"_s);
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(5, 5));

    QScopedPointer<QMimeData> data(ColorMimeData(Form1->RGBColorLabel->Color()));
    QCOMPARE(data->text(), u"#4682B4"_s);
    QVERIFY(data->hasFormat(u"application/x-color"_s));
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(70, 130, 180));

    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    QVERIFY(Drop(data.get()));
    QCOMPARE(ChannelTexts(), (QStringList{u"70"_s, u"130"_s, u"180"_s}));
    QScopedPointer<QMimeData> textOnly(TextData(data->text()));
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    QVERIFY(Drop(textOnly.get()));
    QTRY_COMPARE(ChannelTexts(), (QStringList{u"70"_s, u"130"_s, u"180"_s}));
}

// A digit typed into the hex code takes effect at its release, which the
// edits hold back a moment where the platform may send a twin press (X11).
// A drag started straight after the digit carries the colour with it in.
void TestColorsInOut::swatchDragWaitsForNoKeyRelease() {
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    fixture::ReleasesHeldBack held;
    TEdit* hex = Form1->HexColorEdit;
    hex->setFocus();
    QTRY_VERIFY(hex->hasFocus());
    hex->SetSelStart(1);
    QTest::keyClick(hex, Qt::Key_7);
    QCOMPARE(hex->Text(), u"#74682B4"_s); // typed, not yet taken

    TLabel* swatch = Form1->RGBColorLabel;
    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(swatch, QPoint(5 + 2 * QApplication::startDragDistance(), 5));
    const auto* started = swatch->findChild<QDrag*>();
    QVERIFY(started);
    QCOMPARE(started->mimeData()->text(), u"#7682B4"_s);
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(hex->Text(), u"#7682B4"_s);
}

void TestColorsInOut::copyAsShowsAndCopiesEveryForm() {
    const QStringList steelBlue = {
        u"#4682b4"_s,
        u"rgb(70 130 180)"_s,
        u"hsl(207 44% 49%)"_s,
        u"hwb(207 27.4% 29.4%)"_s,
        u"lab(52 -8.4 -33)"_s,
        u"lch(52 34 256)"_s,
        u"oklab(0.588 -0.041 -0.09)"_s,
        u"oklch(0.588 0.1 246)"_s,
        u"color(display-p3 0.332 0.504 0.69)"_s,
        u"steelblue"_s,
        // A separator, then the output formats: the three built in and the
        // user's own from the settings file.
        QString(),
        u"#FF4682B4"_s,
        u"Color(red: 0.275, green: 0.510, blue: 0.706)"_s,
        u"Color(0xFF4682B4)"_s,
        u"rgba(70, 130, 180, 1) & 4682b4"_s,
    };
    fixture::KeptFolders folders;
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFilePath()).path()));
    fixture::WriteFile(SettingsFilePath(),
                       "format.css3=rgba({r}, {g}, {b}, 1) & {hex}\nformat.bad={alpha}\n");
    fixture::MainWindow window;
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"SteelBlue"_s));
    const WindowState before = WindowState::Now();

    for (int entry = 0; entry < steelBlue.size(); ++entry) {
        if (steelBlue[entry].isEmpty())
            continue;
        QMenu* copyAs = OpenCopyAs();
        QVERIFY(copyAs);
        QStringList shown;
        for (const QAction* action : copyAs->actions())
            shown << action->text().replace(u"&&"_s, u"&"_s);
        QCOMPARE(shown, steelBlue);

        QGuiApplication::clipboard()->setText(u"sentinel"_s);
        fixture::Announcements said;
        Choose(copyAs, copyAs->actions().at(entry));
        QTRY_VERIFY(!Form1->SwatchReport->Menu()->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), steelBlue[entry]);
        QCOMPARE(said.Said(), QStringList{u"Copied "_s + steelBlue[entry]});
        QCOMPARE(WindowState::Now(), before);
    }

    // The entries follow the colour shown when the menu opens.
    QVERIFY(fixture::ClickEntry(Form1->ColorListBox, u"Gold"_s));
    QMenu* copyAs = OpenCopyAs();
    QVERIFY(copyAs);
    QCOMPARE(copyAs->actions().constFirst()->text(), u"#ffd700"_s);
    QCOMPARE(copyAs->actions().at(9)->text(), u"gold"_s);
    QCOMPARE(copyAs->actions().constLast()->text(), u"rgba(255, 215, 0, 1) && ffd700"_s);
}

QTEST_MAIN(TestColorsInOut)
#include "tst_colorsinout.moc"
