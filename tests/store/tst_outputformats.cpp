// The output formats of the settings file: the built-in ones first, the
// user's after them in the file's order, a user's one taking a built-in
// one's place, and each line refused with its reason.

#include "store/OutputFormats.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Feeds settings lines to the parser in memory and compares the accepted and the refused formats
// as flat lists, so that order, names, texts and reasons are all checked at once.
class TestOutputFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheSettingsLines() {
        // The background line must land in neither list. The carriage return ending the kotlin
        // line must not reach its template.
        const TOutputFormats formats = OutputFormatsOf({
            u"background=#FFFFFF"_s,
            u"format.kotlin=Color(0xFF{HEX})\r"_s,
            u" format.Flutter = const Color(0xFF{HEX})"_s,
            u"format.hex=#{hex}"_s,
            u"format.bad=rgba({r}, {alpha})"_s,
            u"format.two words={r}"_s,
            u"format.empty="_s,
            u"format.spaces=  {r} {g}  "_s,
        });
        QStringList listed;
        for (const TColorTemplate& format : formats.Formats)
            listed << format.Name + u'=' + format.Text;
        // Names are trimmed and lowercased, but spaces after the equals sign belong to the
        // template: " format.Flutter = const" gives "flutter= const".
        QCOMPARE(listed,
                 (QStringList{u"android=#FF{HEX}"_s,
                              u"swiftui=Color(red: {r1:3}, green: {g1:3}, blue: {b1:3})"_s,
                              u"kotlin=Color(0xFF{HEX})"_s, u"flutter= const Color(0xFF{HEX})"_s,
                              u"spaces=  {r} {g}  "_s}));
        QStringList refused;
        for (const TRefusedFormat& format : formats.Refused)
            refused << format.Name + u": "_s + format.Problem;
        QCOMPARE(
            refused,
            (QStringList{u"hex: hex is a CSS form's name"_s, u"bad: unknown placeholder {alpha}"_s,
                         u"two words: a format's name is 1 to 40 letters, digits, '-' and '_'"_s,
                         u"empty: no template"_s}));
        QVERIFY(formats.Named(u"KOTLIN"_s));
        // A failed comparison above ends the test, so this dereference is reached only once bad is
        // known to be among the refused.
        QCOMPARE(formats.RefusedNamed(u"bad"_s)->Problem, u"unknown placeholder {alpha}"_s);
        QVERIFY(!formats.Named(u"bad"_s));
    }
};

// Creates no application object, so the parsing tested here must work without one.
QTEST_APPLESS_MAIN(TestOutputFormats)
#include "tst_outputformats.moc"
