// Every text a screen reader can query in the windows the program shows, its
// own and Qt's stock dialogs alike (those it opens now, and those a window
// may open: a number, a multi-line text, a colour), found by walking the
// accessible tree of each top-level window as it is open: each boundary query at every offset
// comes back (a lookup that loops hangs the test until CTest ends it) with
// the item the program's rule gives, and each attribute run holds the
// character asked for.

#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "ModalDialogs.h"
#include "SwatchMenu.h"
#include "access/TextBoundaries.h"

#include <QAccessible>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Reader {
    QString where;
    QAccessibleTextInterface* text;
};

QString PathOf(QAccessibleInterface* node) {
    QStringList names;
    for (; node; node = node->parent()) {
        const QString name = node->text(QAccessible::Name);
        names.prepend(name.isEmpty() && node->object() ? node->object()->objectName() : name);
    }
    return names.join(u" / "_s);
}

void CollectReaders(QAccessibleInterface* node, QList<Reader>& readers) {
    if (!node || !node->isValid() || node->state().invisible)
        return;
    if (QAccessibleTextInterface* text = node->textInterface())
        readers << Reader{PathOf(node) + u" ("_s +
                              QString::fromLatin1(node->object()->metaObject()->className()) +
                              u")"_s,
                          text};
    for (int i = 0; i < node->childCount(); ++i)
        CollectReaders(node->child(i), readers);
}

// The texts of every window open now, whichever code opened it.
QList<Reader> ReadersOfAllWindows() {
    QList<Reader> readers;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            CollectReaders(QAccessible::queryAccessibleInterface(window), readers);
    return readers;
}

const std::array<QAccessible::TextBoundaryType, 6> Boundaries{
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
const std::array<TTextSide, 3> Sides{TTextSide::Before, TTextSide::At, TTextSide::After};

// What differs from the rule in reader's answers, one line each.
QStringList Faults(const Reader& reader) {
    QStringList faults;
    QAccessibleTextInterface* text = reader.text;
    const int length = text->characterCount();
    const QString whole = text->text(0, length);
    const int caret = text->cursorPosition();
    for (QAccessible::TextBoundaryType boundary : Boundaries) {
        for (TTextSide side : Sides) {
            for (int offset = -2; offset <= length; ++offset) {
                int start = -1;
                int end = -1;
                QString item;
                switch (side) {
                case TTextSide::Before:
                    item = text->textBeforeOffset(offset, boundary, &start, &end);
                    break;
                case TTextSide::At:
                    item = text->textAtOffset(offset, boundary, &start, &end);
                    break;
                case TTextSide::After:
                    item = text->textAfterOffset(offset, boundary, &start, &end);
                    break;
                }
                const TTextItem expected = TextItem(whole, caret, offset, side, boundary);
                const QString expectedText =
                    expected.Start < 0 ? QString()
                                       : whole.mid(expected.Start, expected.End - expected.Start);
                if (start != expected.Start || end != expected.End || item != expectedText)
                    faults << u"%1: side %2 boundary %3 offset %4 gave (%5, %6, \"%7\"), "
                              u"expected (%8, %9, \"%10\")"_s.arg(reader.where)
                                  .arg(int(side))
                                  .arg(int(boundary))
                                  .arg(offset)
                                  .arg(start)
                                  .arg(end)
                                  .arg(item)
                                  .arg(expected.Start)
                                  .arg(expected.End)
                                  .arg(expectedText);
            }
        }
    }
    // A screen reader reads a stretch of text run by run; a run that does
    // not hold its character loses that character.
    for (int offset = 0; offset < length; ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        if (!(start <= offset && offset < end))
            faults << u"%1: attribute run (%2, %3) at %4"_s.arg(reader.where)
                          .arg(start)
                          .arg(end)
                          .arg(offset);
    }
    return faults;
}

// A stock dialog of kind, its text fields filled in.
std::unique_ptr<QDialog> StockDialog(const QString& kind) {
    if (kind == u"colour"_s) {
        auto dialog = std::make_unique<QColorDialog>(QColor(0x46, 0x82, 0xB4));
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        return dialog;
    }
    auto dialog = std::make_unique<QInputDialog>();
    dialog->setLabelText(u"Value:"_s);
    if (kind == u"number"_s) {
        dialog->setInputMode(QInputDialog::IntInput);
        dialog->setIntRange(0, 255);
        dialog->setIntValue(255);
    } else if (kind == u"decimal"_s) {
        dialog->setInputMode(QInputDialog::DoubleInput);
        dialog->setDoubleDecimals(2);
        dialog->setDoubleValue(2.5);
    } else {
        dialog->setOption(QInputDialog::UsePlainTextEditForTextInput);
        dialog->setTextValue(u"SteelBlue\n#4682B4 on white"_s);
    }
    return dialog;
}

// Each text of every window open now, asked with the caret at its end and
// at its start, where Qt's own lookups loop; the faults found and the texts.
void AskAllWindows(QStringList& texts, QStringList& faults) {
    for (const Reader& reader : ReadersOfAllWindows()) {
        QAccessibleTextInterface* t = reader.text;
        texts << t->text(0, t->characterCount());
        for (int caret : {t->characterCount(), 0}) {
            t->setCursorPosition(caret);
            faults << Faults(reader);
        }
    }
}

} // namespace

class DialogTextsTest : public QObject {
    Q_OBJECT
    fixture::KeptFoldersOfEachTest folders_;

private Q_SLOTS:
    void init() {
        QVERIFY(folders_.Renew());
        // The export dialog opens on the working folder; an empty one keeps
        // its file list short.
        QDir::setCurrent(folders_->Path(u"."_s));
    }
    void cleanup() { folders_.Remove(); }

    void everyTextAnswers_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("text");
        QTest::newRow("save colour") << u"Save colour…"_s << u"SaveColorDialog"_s << u"SteelBlue"_s;
        QTest::newRow("export colours")
            << u"Export colours…"_s << u"ExportColorsDialog"_s << u"colours.css"_s;
        // Its file name field is empty at first.
        QTest::newRow("import colours") << u"Import colours…"_s << u"ImportColorsDialog"_s << u""_s;
    }
    void everyTextAnswers() {
        QFETCH(QString, entry);
        QFETCH(QString, dialogName);
        QFETCH(QString, text);
        fixture::MainWindow window;
        // The help window stays open beside the dialog: its texts too.
        Form1->Help->trigger();
        Form1->BringColorIn({0x46, 0x82, 0xB4});
        bool opened = false;
        QStringList texts;
        QStringList faults;
        fixture::WhenOpen<QDialog>([&](QDialog* dialog) {
            opened = dialog->objectName() == dialogName;
            AskAllWindows(texts, faults);
            dialog->reject();
        });
        QMenu* saved = fixture::OpenSwatchSubmenu(u"SavedColorsMenu"_s);
        QVERIFY(saved);
        fixture::ChooseByKeyboard(saved, fixture::Entry(saved, entry));
        QTRY_VERIFY_WITH_TIMEOUT(opened, 20000);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u'\n')));
        // The dialog's own field and the program's texts were among them.
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(texts.contains(u"#4682B4"_s), qPrintable(texts.join(u" | "_s)));
    }

    // The stock dialogs a window may open, over the program's windows: each
    // field of theirs (a spin box, a text edit, a line edit) answers as the
    // program's own texts do.
    void stockDialogTextsAnswer_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("number input") << u"number"_s << u"255"_s;
        QTest::newRow("decimal input") << u"decimal"_s << u"2.50"_s;
        QTest::newRow("multi-line input") << u"multi-line"_s << u"SteelBlue\n#4682B4 on white"_s;
        QTest::newRow("colour dialog, a channel") << u"colour"_s << u"130"_s;
        QTest::newRow("colour dialog, the code") << u"colour"_s << u"#4682b4"_s;
    }
    void stockDialogTextsAnswer() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        fixture::MainWindow window;
        Form1->Help->trigger();
        Form1->BringColorIn({0x46, 0x82, 0xB4});
        const std::unique_ptr<QDialog> dialog = StockDialog(kind);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QStringList texts;
        QStringList faults;
        AskAllWindows(texts, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u'\n')));
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(texts.contains(u"#4682B4"_s), qPrintable(texts.join(u" | "_s)));
    }
};

QTEST_MAIN(DialogTextsTest)
#include "tst_dialogtexts.moc"
