// The lightness scale in the colour space window as its user meets it: a
// row of named steps that Tab reaches, each told to a screen reader with
// its code and ratios; a click, Enter or Space bringing a step into the
// main window through its edits; and the scale copied and exported as the
// exports write it.

#include "Announcements.h"
#include "KeptFolders.h"
#include "MainWindowFixture.h"
#include "ModalDialogs.h"
#include "UserInput.h"
#include "model/ColorNameUnit.h"
#include "space/ColorSpaceWindow.h"
#include "space/OklchPlane.h"
#include "space/ScaleRow.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr TRgb Blue{0x3b, 0x82, 0xf6};

TColorSpaceWindow* OpenByF8() {
    QTest::keyClick(Form1, Qt::Key_F8);
    if (!QTest::qWaitFor([] {
            return ColorSpaceWindow && ColorSpaceWindow->isActiveWindow() &&
                   ColorSpaceWindow->Plane->hasFocus();
        }))
        return nullptr;
    return ColorSpaceWindow;
}

TRgb MainColor() {
    return Form1->RGBColorLabel->Color();
}

} // namespace

class ScaleRowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(folders_.Renew()); }
    void cleanup() { folders_.Remove(); }

    // Every step and both buttons are on the Tab chain, each step named as
    // a screen reader says it, and the row follows the main window.
    void stepsAreNamedAndReachedByTab() {
        fixture::MainWindow window;
        Form1->BringColorIn(Blue);
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        const TScale scale = LightnessScale(Blue);
        for (int i = 0; i < ScaleSteps; ++i)
            QCOMPARE(space->Scale->Steps[i]->accessibleName(), SpokenScaleStep(scale[i]));
        QCOMPARE(space->Scale->Steps[5]->accessibleName(),
                 u"Step 500, #3B82F6, 3.7:1 on white, 5.7:1 on black, passes AA"_s);

        QStringList reached;
        for (int tab = 0; tab < 40; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        for (const int name : ScaleStepNames)
            QVERIFY2(reached.contains(u"ScaleStep%1"_s.arg(name)), qPrintable(reached.join(u' ')));
        QVERIFY(reached.contains(u"CopyScaleButton"_s));
        QVERIFY(reached.contains(u"ExportScaleButton"_s));

        // A focused step is framed, its swatch still its colour.
        TScaleStepButton* focused = space->Scale->Steps[1];
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        const QImage image = focused->grab().toImage();
        QCOMPARE(CodeOf(RgbOfArgb(image.pixel(image.width() / 2, image.height() / 3))),
                 CodeOf(focused->Step().Color));

        Form1->BringColorIn({0x46, 0x82, 0xB4});
        QTRY_COMPARE(space->Scale->Steps[0]->accessibleName(),
                     SpokenScaleStep(LightnessScale({0x46, 0x82, 0xB4})[0]));
    }

    // Each way of choosing a step brings its colour in through the main
    // window's edits, and the window then holds it.
    void aStepComesIn_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("how"); // 0 a click, 1 Enter, 2 Space
        QTest::newRow("a click on 100") << 1 << 0;
        QTest::newRow("Enter on 300") << 3 << 1;
        QTest::newRow("Space on 900") << 9 << 2;
    }
    void aStepComesIn() {
        QFETCH(int, step);
        QFETCH(int, how);
        fixture::MainWindow window;
        Form1->BringColorIn(Blue);
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        TScaleStepButton* button = space->Scale->Steps[step];
        const TRgb color = button->Step().Color;
        QVERIFY(color != Blue);
        if (how == 0) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus();
            QTest::keyClick(button, how == 1 ? Qt::Key_Return : Qt::Key_Space);
        }
        QTRY_COMPARE(MainColor(), color);
        QCOMPARE(fixture::ChannelTexts(),
                 (QStringList{QString::number(color.Red), QString::number(color.Green),
                              QString::number(color.Blue)}));
        // The scale is now the step's own, with the step in it as itself.
        QTRY_VERIFY(space->Scale->Scale()[step].IsColor);
        QCOMPARE(space->Scale->Scale()[step].Color, color);
        QCOMPARE(space->Point().Lightness, OklchOfRgb(color, 0).Lightness);
    }

    void copiesAndExportsTheScale_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<TExportFormat>("format");
        QTest::newRow("css") << 0 << TExportFormat::Css;
        QTest::newRow("tailwind") << 1 << TExportFormat::Tailwind;
        QTest::newRow("scss") << 2 << TExportFormat::Scss;
        QTest::newRow("tokens") << 3 << TExportFormat::Tokens;
    }
    void copiesAndExportsTheScale() {
        QFETCH(int, entry);
        QFETCH(TExportFormat, format);
        fixture::MainWindow window;
        Form1->BringColorIn(Blue);
        TColorSpaceWindow* space = OpenByF8();
        QVERIFY(space);
        const QString expected = ScaleExportText(u"DodgerBlue"_s, LightnessScale(Blue), format);
        fixture::Announcements said;
        QMenu* menu = space->Scale->CopyButton->menu();
        QVERIFY(menu);
        menu->actions().at(entry)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(said.Said().value(0).left(30), u"Copied the scale of DodgerBlue"_s);

        const QString target = folders_->Path(u"scale"_s);
        fixture::WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
            QCOMPARE(dialog->objectName(), u"ExportScaleDialog"_s);
            // The type is chosen as a user does, with Down in the list.
            auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
            QVERIFY(types);
            for (int i = 0; i < entry; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            dialog->selectFile(target);
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(space->Scale->ExportButton, Qt::LeftButton);
        const QString written = target + u'.' + ScaleFormats()[std::size_t(entry)].Suffix;
        QTRY_VERIFY(QFile::exists(written));
        QCOMPARE(QString::fromUtf8(fixture::ReadFile(written)), expected);
    }

private:
    fixture::KeptFoldersOfEachTest folders_;
};

QTEST_MAIN(ScaleRowTest)
#include "tst_scalerow.moc"
