// What a screen reader gets when it asks for the characters, words,
// sentences and lines around an offset of each text in both windows. Qt's
// own line edit with the same text is the reference wherever it answers;
// where it loops forever, ours must still answer, with an item that holds
// the offset. Every query runs in a child process under a time bound, so
// that a loop fails the test instead of hanging it.

#include "MainWindowFixture.h"

#include <QAccessible>
#include <QDataStream>
#include <QLineEdit>

#include <csignal>
#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Answer {
    int start = -1;
    int end = -1;
    QString text;
    friend bool operator==(const Answer&, const Answer&) = default;
};

QDataStream& operator<<(QDataStream& out, const Answer& answer) {
    return out << answer.start << answer.end << answer.text;
}
QDataStream& operator>>(QDataStream& in, Answer& answer) {
    return in >> answer.start >> answer.end >> answer.text;
}

QString Show(const Answer& answer) {
    return u"(%1, %2, \"%3\")"_s.arg(answer.start).arg(answer.end).arg(answer.text);
}

enum class Side { Before, At, After };

const std::array<QAccessible::TextBoundaryType, 6> Boundaries{
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
const std::array<Side, 3> Sides{Side::Before, Side::At, Side::After};

Answer Ask(QAccessibleTextInterface* reader, Side side, int offset,
           QAccessible::TextBoundaryType boundary) {
    Answer answer;
    switch (side) {
    case Side::Before:
        answer.text = reader->textBeforeOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Side::At:
        answer.text = reader->textAtOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Side::After:
        answer.text = reader->textAfterOffset(offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

// Asks reader for the item on side of each offset, in a child process that
// sends each answer as it comes. Where one has not come within boundMs, the
// child is stopped, the answer stays empty, and a new child goes on with the
// next offset.
QList<std::optional<Answer>> AnswersWithin(int boundMs, QAccessibleTextInterface* reader, Side side,
                                           QAccessible::TextBoundaryType boundary,
                                           const QList<int>& offsets) {
    QList<std::optional<Answer>> answers;
    while (answers.size() < offsets.size()) {
        int channel[2];
        if (pipe(channel) != 0)
            qFatal("pipe failed");
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            for (qsizetype i = answers.size(); i < offsets.size(); ++i) {
                QByteArray frame;
                QDataStream out(&frame, QIODevice::WriteOnly);
                out << Ask(reader, side, offsets[i], boundary);
                const quint32 size = static_cast<quint32>(frame.size());
                frame.prepend(reinterpret_cast<const char*>(&size), sizeof size);
                if (write(channel[1], frame.constData(), static_cast<size_t>(frame.size())) !=
                    frame.size())
                    _exit(1);
            }
            _exit(0);
        }
        close(channel[1]);
        QByteArray pending;
        for (;;) {
            if (pending.size() >= qsizetype(sizeof(quint32))) {
                quint32 size = 0;
                memcpy(&size, pending.constData(), sizeof size);
                if (pending.size() >= qsizetype(sizeof size + size)) {
                    Answer answer;
                    QDataStream in(pending.mid(sizeof size, size));
                    in >> answer;
                    answers << answer;
                    pending.remove(0, sizeof size + size);
                    continue;
                }
            }
            if (answers.size() == offsets.size())
                break;
            pollfd ready{channel[0], POLLIN, 0};
            char buffer[4096];
            const ssize_t got =
                poll(&ready, 1, boundMs) == 1 ? read(channel[0], buffer, sizeof buffer) : -1;
            if (got <= 0) {
                answers << std::nullopt;
                break;
            }
            pending.append(buffer, got);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(channel[0]);
    }
    return answers;
}

// The offsets to ask at: every one of a short text, out-of-range ones and
// -1 (the end) and -2 (the caret); in a long text, both ends, each line
// feed's neighbours and a spread between.
QList<int> OffsetsOf(const QString& text) {
    const int length = static_cast<int>(text.size());
    QList<int> offsets{-3, -2, -1, length + 1};
    for (int offset = 0; offset <= length; ++offset) {
        const bool nearFeed = text.mid(std::max(offset - 1, 0), 2).contains(u'\n');
        if (length <= 40 || offset < 12 || offset > length - 12 || nearFeed || offset % 17 == 0)
            offsets << offset;
    }
    return offsets;
}

QString NameOf(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary: return u"character"_s;
    case QAccessible::WordBoundary: return u"word"_s;
    case QAccessible::SentenceBoundary: return u"sentence"_s;
    case QAccessible::ParagraphBoundary: return u"paragraph"_s;
    case QAccessible::LineBoundary: return u"line"_s;
    case QAccessible::NoBoundary: return u"no boundary"_s;
    }
    return {};
}

QString NameOf(Side side) {
    return side == Side::Before ? u"before"_s : side == Side::At ? u"at"_s : u"after"_s;
}

// What any answer must be: nothing, or a piece of the text with its offsets,
// on the asked side of the offset.
QString Malformed(const QString& text, int caret, int offset, Side side, const Answer& answer) {
    if (answer.start == -1 && answer.end == -1)
        return answer.text.isEmpty() ? QString() : u"text without offsets"_s;
    const int length = static_cast<int>(text.size());
    if (answer.start < 0 || answer.end < answer.start || answer.end > length)
        return u"offsets out of the text"_s;
    if (answer.text != text.mid(answer.start, answer.end - answer.start))
        return u"text differs from the text between its offsets"_s;
    const int at = offset == -1 ? length : offset == -2 ? caret : offset;
    if (side == Side::Before && answer.end > at)
        return u"ends after the offset"_s;
    if (side == Side::After && answer.start <= at)
        return u"starts at or before the offset"_s;
    if (side == Side::At && !(answer.start <= at && (at < answer.end || answer.end == length)))
        return u"does not hold the offset"_s;
    return {};
}

} // namespace

class TextBoundariesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyQueryAnswers_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty edit") << QString() << QString();
        QTest::newRow("channel edit") << u"RedEdit"_s << u"255"_s;
        QTest::newRow("hex code") << u"HexColorEdit"_s << u"#FFFFFF"_s;
        QTest::newRow("rgb text") << u"RGBColorEdit"_s << u"rgb(255,255,255)"_s;
        QTest::newRow("help text") << u"StaticText1"_s << QString();
    }
    void everyQueryAnswers() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        fixture::MainWindow window;
        Form1->Help->trigger();
        QWidget* widget = nullptr;
        if (control.isEmpty()) {
            // A channel edit never stays empty, so a bare edit stands in.
            auto* edit = new TEdit(Form1);
            edit->setObjectName(u"EmptyEdit"_s);
            widget = edit;
        } else {
            widget = Form1->findChild<QWidget*>(control);
            if (!widget)
                widget = HelpForm->findChild<QWidget*>(control);
        }
        QVERIFY(widget);
        QAccessibleTextInterface* ours =
            QAccessible::queryAccessibleInterface(widget)->textInterface();
        QVERIFY(ours);
        const QString whole = ours->text(0, ours->characterCount());
        if (!text.isNull())
            QCOMPARE(whole, text);

        // Qt's own line edit, holding the same text with the caret at the
        // same place.
        QLineEdit reference;
        reference.setText(whole);
        reference.setCursorPosition(ours->cursorPosition());
        QAccessibleTextInterface* qt =
            QAccessible::queryAccessibleInterface(&reference)->textInterface();
        QVERIFY(qt);

        int compared = 0;
        int qtLoops = 0;
        const QList<int> offsets = OffsetsOf(whole);
        for (QAccessible::TextBoundaryType boundary : Boundaries) {
            for (Side side : Sides) {
                const QList<std::optional<Answer>> answers =
                    AnswersWithin(2000, ours, side, boundary, offsets);
                const QList<std::optional<Answer>> expectations =
                    AnswersWithin(300, qt, side, boundary, offsets);
                for (qsizetype i = 0; i < offsets.size(); ++i) {
                    const QString query =
                        NameOf(side) + u' ' + NameOf(boundary) + u" offset %1"_s.arg(offsets[i]);
                    QVERIFY2(answers[i], qPrintable(query + u": no answer"_s));
                    const Answer& answer = *answers[i];
                    const QString where = query + u": "_s + Show(answer);
                    const QString fault =
                        Malformed(whole, ours->cursorPosition(), offsets[i], side, answer);
                    QVERIFY2(fault.isEmpty(), qPrintable(where + u" "_s + fault));

                    if (!expectations[i]) {
                        ++qtLoops;
                        continue;
                    }
                    const Answer& expected = *expectations[i];
                    ++compared;
                    // Where Qt gives a text item, ours is the same; where it
                    // gives none, ours is none with both offsets -1, while
                    // Qt sometimes gives -1 and 0.
                    if (expected.start >= 0)
                        QVERIFY2(answer == expected,
                                 qPrintable(where + u", Qt: "_s + Show(expected)));
                    else
                        QVERIFY2(answer == Answer{},
                                 qPrintable(where + u", Qt: "_s + Show(expected)));
                }
            }
        }
        QVERIFY(compared > 0);
        qInfo("%d answers compared with Qt's, %d where Qt's never came", compared, qtLoops);
    }

    // What a screen reader reads at the caret in the places where Qt's own
    // answer never comes.
    void wordsWhereQtLoops_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("end of a number") << u"255"_s << 3 << 0 << 3;
        QTest::newRow("the end, asked as -1") << u"255"_s << -1 << 0 << 3;
        QTest::newRow("start of a hex code") << u"#FFFFFF"_s << 0 << 0 << 1;
        QTest::newRow("end of a hex code") << u"#FFFFFF"_s << 7 << 1 << 7;
        QTest::newRow("end after separators") << u"a  ,b"_s << 5 << 4 << 5;
    }
    void wordsWhereQtLoops() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, start);
        QFETCH(int, end);
        fixture::MainWindow window;
        auto* edit = new TEdit(Form1);
        edit->SetText(text);
        QAccessibleTextInterface* reader =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        const std::optional<Answer> answer =
            AnswersWithin(5000, reader, Side::At, QAccessible::WordBoundary, {offset}).at(0);
        QVERIFY(answer);
        QCOMPARE(*answer, (Answer{start, end, text.mid(start, end - start)}));
    }
};

QTEST_MAIN(TextBoundariesTest)
#include "tst_textboundaries.moc"
