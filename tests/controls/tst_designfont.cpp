// The windows on a system that lacks the design's face: with only the DejaVu
// fonts offered (a private fontconfig set-up, as on a minimal desktop), every
// caption, edit text, list entry and the help text still fits its control,
// in the largest size of the substitute face that allows it.

#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString DejaVuFolder = u"/usr/share/fonts/truetype/dejavu"_s;

// The part of a control that its parent shows.
QRect Shown(const QWidget* control) {
    return control->rect() & control->parentWidget()->rect().translated(-control->pos());
}

bool Inside(const QWidget* control, const QRect& room, int flags, const QString& text,
            const QFont& font) {
    const QRect drawn = QFontMetrics(font).boundingRect(room, flags, text);
    return (room & Shown(control)).contains(drawn);
}

// The controls of a window whose text leaves its room when the window's text
// controls are set grow pixels larger than they are.
QStringList Overflowing(const QWidget* window, int grow = 0) {
    QStringList overflowing;
    const auto controls = window->findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        QFont font = control->font();
        font.setPixelSize(font.pixelSize() + grow);
        const QFontMetrics metrics(font);
        bool fits = true;
        if (auto* edit = qobject_cast<const TEdit*>(control)) {
            // The text line, with a pixel for the caret, in the edit's text area.
            const QRect room = edit->TextRect();
            fits = metrics.horizontalAdvance(edit->Text()) + 1 <= room.width() &&
                   metrics.height() <= room.height();
        } else if (auto* button = qobject_cast<const TButton*>(control)) {
            fits =
                Inside(control, button->CaptionRect(), TButton::CaptionFlags, button->text(), font);
        } else if (auto* checkBox = qobject_cast<const TCheckBox*>(control)) {
            fits = Inside(control, checkBox->CaptionRect(), TCheckBox::CaptionFlags,
                          checkBox->text(), font);
        } else if (auto* label = qobject_cast<const QLabel*>(control)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            fits = Inside(control, label->contentsRect(), flags, label->text(), font);
        } else if (auto* list = qobject_cast<const TListBox*>(control)) {
            for (int i = 0; i < list->Count(); ++i)
                fits = fits &&
                       metrics.horizontalAdvance(list->Strings(i)) <= list->EntryTextRect().width();
        }
        if (!fits)
            overflowing << control->objectName();
    }
    return overflowing;
}

} // namespace

class TestFallbackFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void windowsUseTheSubstituteFace();
    void everyTextFitsItsControl();
    void theSizeIsTheLargestThatFits();
    void editsShowTheirWholeText_data();
    void editsShowTheirWholeText();
    void laterHelpWindowsTakeTheSameSize();
};

void TestFallbackFont::init() {
#ifndef Q_OS_UNIX
    QSKIP("the fonts offered are set up through fontconfig, which this system does not use");
#endif
    if (!QDir(DejaVuFolder).exists())
        QSKIP("the DejaVu fonts are not installed (package fonts-dejavu-core)");
}

void TestFallbackFont::windowsUseTheSubstituteFace() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    QVERIFY(QFontInfo(Form1->RGBColorEdit->font()).family().startsWith(u"DejaVu"_s));
    QVERIFY(QFontInfo(HelpForm->StaticText1->font()).family().startsWith(u"DejaVu"_s));
    // Shrunk, and alike within a window: the bold captions as much as the rest.
    const int size = Form1->RGBColorEdit->font().pixelSize();
    QVERIFY(size < TForm::DesignPixelSize);
    QCOMPARE(Form1->ResultColorLabel->font().pixelSize(), size);
    QVERIFY(Form1->ResultColorLabel->font().bold());
    QCOMPARE(Form1->ExitButton->font().pixelSize(), size);
    QCOMPARE(Form1->ColorListBox->font().pixelSize(), size);
    QVERIFY(HelpForm->StaticText1->font().pixelSize() < 13);
}

void TestFallbackFont::everyTextFitsItsControl() {
    fixture::MainWindow window;
    QCOMPARE(Overflowing(Form1), QStringList());

    Form1->Help->trigger();
    QCOMPARE(Overflowing(HelpForm), QStringList());
    // Spelt out for the help text: all eight paragraphs within 459 pixels.
    const QFontMetrics metrics(HelpForm->StaticText1->font());
    const QRect text = metrics.boundingRect(
        QRect(0, 0, 519, 100000), Qt::AlignLeft | Qt::TextWordWrap, HelpForm->StaticText1->text());
    QVERIFY2(text.height() <= 459, qPrintable(u"%1 pixels high"_s.arg(text.height())));
}

void TestFallbackFont::theSizeIsTheLargestThatFits() {
    fixture::MainWindow window;
    QVERIFY(!Overflowing(Form1, 1).isEmpty());
    Form1->Help->trigger();
    QVERIFY(!Overflowing(HelpForm, 1).isEmpty());
}

void TestFallbackFont::editsShowTheirWholeText_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("red") << u"RedEdit"_s;
    QTest::newRow("hex") << u"HexColorEdit"_s;
    QTest::newRow("rgb") << u"RGBColorEdit"_s;
}

// An edit whose text is too long scrolls it to keep the caret in view, so
// with the caret at the end the first characters would be gone. Seen from
// the caret: from the start to the end of the text it moves by the whole
// width of the text.
void TestFallbackFont::editsShowTheirWholeText() {
    QFETCH(QString, edit);
    fixture::MainWindow window;
    auto* control = Form1->findChild<TEdit*>(edit);
    QVERIFY(control);
    control->SetSelStart(0);
    (void)control->grab(); // the scroll offset is settled when the edit paints
    const int start = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    control->SetSelStart(int(control->Text().size()));
    (void)control->grab();
    const int end = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int width = QFontMetrics(control->font()).horizontalAdvance(control->Text());
    QVERIFY2(
        qAbs(end - start - width) <= 1,
        qPrintable(u"caret moved %1 pixels over a text %2 wide"_s.arg(end - start).arg(width)));
}

void TestFallbackFont::laterHelpWindowsTakeTheSameSize() {
    fixture::MainWindow window;
    Form1->Help->trigger();
    const int first = HelpForm->StaticText1->font().pixelSize();
    Form1->Help->trigger();
    QCOMPARE(HelpForm->StaticText1->font().pixelSize(), first);
    QCOMPARE(Overflowing(HelpForm), QStringList());
}

// The font set-up is chosen before Qt reads it, that is before the
// application object exists: a private fontconfig file that offers only the
// DejaVu folder and keeps the system's rules (so that "sans-serif" and the
// families asked for still resolve as on a desktop).
int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString config = folder.filePath(u"fonts.conf"_s);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(u"<?xml version=\"1.0\"?>\n"
               u"<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
               u"<fontconfig>\n"
               u"  <dir>%1</dir>\n"
               u"  <cachedir>%2</cachedir>\n"
               u"  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
               u"</fontconfig>\n"_s.arg(DejaVuFolder, folder.filePath(u"cache"_s))
                   .toUtf8());
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    QApplication application(argc, argv);
    TestFallbackFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_designfont.moc"
