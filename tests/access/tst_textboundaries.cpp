// What a screen reader gets when it asks for the characters, words,
// sentences and lines around an offset of each text in both windows, and of
// each kind of Qt control with a text that a window may show. Qt's own line
// edit with the same text is the reference wherever it answers; where it
// loops forever, ours must still answer, with an item that holds the offset.
// Every query runs in a child process under a time bound, so that a loop
// fails the test instead of hanging it. Everything else such a control
// answers is Qt's own control's answer.

#include "MainWindowFixture.h"

#include <QAccessible>
#include <QDataStream>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBrowser>

#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

struct Answer {
    int start = -1;
    int end = -1;
    QString text;
    friend bool operator==(const Answer&, const Answer&) = default;
};

#ifdef Q_OS_UNIX
QDataStream& operator<<(QDataStream& out, const Answer& answer) {
    return out << answer.start << answer.end << answer.text;
}
QDataStream& operator>>(QDataStream& in, Answer& answer) {
    return in >> answer.start >> answer.end >> answer.text;
}
#endif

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

// Whether a query that never ends is stopped and told: a child process that
// shares this one's controls as they are takes fork, which Windows lacks.
// There the program's own answers are asked here, so that a loop in them
// still fails the test, at the test's time limit; Qt's, which loop in some
// places, are asked only where a loop can be stopped.
#ifdef Q_OS_UNIX
constexpr bool LoopsAreStopped = true;
#else
constexpr bool LoopsAreStopped = false;
#endif

// Asks reader for the item on side of each offset, in a child process that
// sends each answer as it comes. Where one has not come within boundMs, the
// child is stopped, the answer stays empty, and a new child goes on with the
// next offset. Without fork, the answers are asked here, each as it comes.
QList<std::optional<Answer>> AnswersWithin(int boundMs, QAccessibleTextInterface* reader, Side side,
                                           QAccessible::TextBoundaryType boundary,
                                           const QList<int>& offsets) {
    QList<std::optional<Answer>> answers;
#ifndef Q_OS_UNIX
    Q_UNUSED(boundMs);
    for (const int offset : offsets)
        answers << Ask(reader, side, offset, boundary);
#else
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
#endif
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

const QString DateTimeFormat = u"yyyy-MM-dd hh:mm"_s;

// A Qt control of kind that shows text.
QWidget* StockControl(const QString& kind, const QString& text, QWidget* parent = nullptr) {
    if (kind == u"QSpinBox"_s) {
        auto* box = new QSpinBox(parent);
        box->setRange(0, 255);
        box->setValue(text.toInt());
        return box;
    }
    if (kind == u"QDoubleSpinBox"_s) {
        auto* box = new QDoubleSpinBox(parent);
        box->setValue(text.toDouble());
        return box;
    }
    if (kind == u"QDateTimeEdit"_s) {
        auto* edit = new QDateTimeEdit(parent);
        edit->setDisplayFormat(DateTimeFormat);
        edit->setDateTime(QDateTime::fromString(text, DateTimeFormat));
        return edit;
    }
    if (kind == u"QPlainTextEdit"_s)
        return new QPlainTextEdit(text, parent);
    QTextEdit* edit = kind == u"QTextBrowser"_s ? new QTextBrowser(parent) : new QTextEdit(parent);
    edit->setPlainText(text);
    return edit;
}

quint64 Bits(QAccessible::State state) {
    static_assert(sizeof state == sizeof(quint64));
    quint64 bits = 0;
    memcpy(&bits, &state, sizeof bits);
    return bits;
}

} // namespace

class TextBoundariesTest : public QObject {
    Q_OBJECT
    // Qt's own answers, from a line edit whose interface was made before the
    // program's were installed: the program answers for every line edit made
    // after that.
    std::unique_ptr<QLineEdit> qtOwn_;
    // Qt's own controls of each kind, made the same way.
    std::map<QString, std::unique_ptr<QWidget>> qtControls_;

    static const QStringList& StockKinds() {
        static const QStringList kinds{u"QSpinBox"_s,  u"QDoubleSpinBox"_s, u"QDateTimeEdit"_s,
                                       u"QTextEdit"_s, u"QPlainTextEdit"_s, u"QTextBrowser"_s};
        return kinds;
    }
    static QString SampleText(const QString& kind) {
        if (kind == u"QSpinBox"_s)
            return u"255"_s;
        if (kind == u"QDoubleSpinBox"_s)
            return u"2.50"_s;
        if (kind == u"QDateTimeEdit"_s)
            return u"2024-01-02 03:04"_s;
        return u"Line one. Two.\nLine two."_s;
    }

private Q_SLOTS:
    void initTestCase() {
        qtOwn_ = std::make_unique<QLineEdit>(u"ab"_s);
        QAccessibleTextInterface* qt =
            QAccessible::queryAccessibleInterface(qtOwn_.get())->textInterface();
        QVERIFY(qt);
        for (const QString& kind : StockKinds()) {
            qtControls_[kind].reset(StockControl(kind, SampleText(kind)));
            QVERIFY(QAccessible::queryAccessibleInterface(qtControls_[kind].get()));
        }
        fixture::MainWindow window;
        QLineEdit later(u"ab"_s);
        QAccessibleTextInterface* ours =
            QAccessible::queryAccessibleInterface(&later)->textInterface();
        // Qt's attribute run at the last character is empty; the program's
        // holds the character.
        int start = -1;
        int end = -1;
        qt->attributes(1, &start, &end);
        QCOMPARE(end, start);
        ours->attributes(1, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));
    }
    void cleanupTestCase() {
        qtOwn_.reset();
        qtControls_.clear();
    }

    // A control names one of the windows' own, or the kind of Qt control
    // made with the text in a window of its own.
    void everyQueryAnswers_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty edit") << QString() << QString();
        QTest::newRow("channel edit") << u"RedEdit"_s << u"255"_s;
        QTest::newRow("hex code") << u"HexColorEdit"_s << u"#FFFFFF"_s;
        QTest::newRow("rgb text") << u"RGBColorEdit"_s << u"rgb(255,255,255)"_s;
        QTest::newRow("help text") << u"StaticText1"_s << QString();
        QTest::newRow("spin box") << u"QSpinBox"_s << u"255"_s;
        QTest::newRow("decimal spin box") << u"QDoubleSpinBox"_s << u"2.50"_s;
        QTest::newRow("date and time") << u"QDateTimeEdit"_s << u"2024-01-02 03:04"_s;
        QTest::newRow("text edit") << u"QTextEdit"_s << u"Line one. Two.\nLine two."_s;
        QTest::newRow("plain text edit")
            << u"QPlainTextEdit"_s << u"Save as\n#4682B4 steel blue\n"_s;
        QTest::newRow("empty plain text edit") << u"QPlainTextEdit"_s << u""_s;
        QTest::newRow("text browser") << u"QTextBrowser"_s << u"colours.csv, 12 colours."_s;
    }
    void everyQueryAnswers() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        fixture::MainWindow window;
        Form1->Help->trigger();
        QWidget* widget = nullptr;
        std::unique_ptr<QWidget> stock;
        if (StockKinds().contains(control)) {
            stock.reset(StockControl(control, text));
            widget = stock.get();
        } else if (control.isEmpty()) {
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
        qtOwn_->setText(whole);
        qtOwn_->setCursorPosition(ours->cursorPosition());
        QAccessibleTextInterface* qt =
            QAccessible::queryAccessibleInterface(qtOwn_.get())->textInterface();
        QVERIFY(qt);

        int compared = 0;
        int qtLoops = 0;
        const QList<int> offsets = OffsetsOf(whole);
        for (QAccessible::TextBoundaryType boundary : Boundaries) {
            for (Side side : Sides) {
                const QList<std::optional<Answer>> answers =
                    AnswersWithin(2000, ours, side, boundary, offsets);
                const QList<std::optional<Answer>> expectations =
                    LoopsAreStopped ? AnswersWithin(300, qt, side, boundary, offsets)
                                    : QList<std::optional<Answer>>(offsets.size());
                for (qsizetype i = 0; i < offsets.size(); ++i) {
                    const QString query =
                        NameOf(side) + u' ' + NameOf(boundary) + u" offset %1"_s.arg(offsets[i]);
                    QVERIFY2(answers[i], qPrintable(query + u": no answer"_s));
                    const Answer& answer = *answers[i];
                    const QString where = query + u": "_s + Show(answer);
                    const QString fault =
                        Malformed(whole, ours->cursorPosition(), offsets[i], side, answer);
                    QVERIFY2(fault.isEmpty(), qPrintable(where + u" "_s + fault));

                    // Qt's word items stop at the end of the word, which
                    // leaves a screen reader moving by word with nothing to
                    // say; ours are checked against wordItems' table.
                    if (boundary == QAccessible::WordBoundary)
                        continue;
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
        QVERIFY(compared > 0 || !LoopsAreStopped);
        qInfo("%d answers compared with Qt's, %d where Qt's never came", compared, qtLoops);
    }

    // The program answers the boundary queries of Qt's controls; all else
    // they answer stays as Qt's own control of the same kind answers it.
    void otherAnswersAsQt_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : StockKinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void otherAnswersAsQt() {
        QFETCH(QString, kind);
        fixture::MainWindow window;
        const std::unique_ptr<QWidget> control(StockControl(kind, SampleText(kind)));
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(control.get());
        QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(qtControls_[kind].get());
        QVERIFY(ours && qt);
        QVERIFY(ours != qt);
        QCOMPARE(ours->role(), qt->role());
        for (QAccessible::Text what :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
            QCOMPARE(ours->text(what), qt->text(what));
        QCOMPARE(Bits(ours->state()), Bits(qt->state()));
        QCOMPARE(ours->childCount(), qt->childCount());
        QVERIFY(ours->actionInterface() && qt->actionInterface());
        QCOMPARE(ours->actionInterface()->actionNames(), qt->actionInterface()->actionNames());
        QCOMPARE(bool(ours->editableTextInterface()), bool(qt->editableTextInterface()));
        QCOMPARE(bool(ours->valueInterface()), bool(qt->valueInterface()));
        if (QAccessibleValueInterface* value = ours->valueInterface()) {
            QCOMPARE(value->currentValue(), qt->valueInterface()->currentValue());
            QCOMPARE(value->minimumValue(), qt->valueInterface()->minimumValue());
            QCOMPARE(value->maximumValue(), qt->valueInterface()->maximumValue());
            // Qt's step reads a property no spin box has; ours is what one
            // press of an arrow adds.
            QCOMPARE(value->minimumStepSize(), control->property("singleStep"));
        }
        QAccessibleTextInterface* text = ours->textInterface();
        QAccessibleTextInterface* qtText = qt->textInterface();
        QVERIFY(text && qtText);
        QCOMPARE(text->characterCount(), qtText->characterCount());
        QCOMPARE(text->text(0, text->characterCount()), qtText->text(0, qtText->characterCount()));
        QCOMPARE(text->cursorPosition(), qtText->cursorPosition());
        QCOMPARE(text->selectionCount(), qtText->selectionCount());
        // Set through the interface, read back through Qt's own.
        text->setSelection(0, 1, 3);
        qtText->setSelection(0, 1, 3);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        int qtStart = -1;
        int qtEnd = -1;
        qtText->selection(0, &qtStart, &qtEnd);
        QCOMPARE(std::pair(start, end), std::pair(qtStart, qtEnd));
        text->setCursorPosition(2);
        qtText->setCursorPosition(2);
        QCOMPARE(text->cursorPosition(), qtText->cursorPosition());
        QCOMPARE(text->selectionCount(), qtText->selectionCount());
    }

    // A word takes the separators after it along, in every kind of control,
    // as in the program's own edits.
    void wordsOfEveryKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("start");
        QTest::newRow("spin box, its prefix") << u"QSpinBox"_s << 1 << u"Red "_s << 0;
        QTest::newRow("spin box, its number") << u"QSpinBox"_s << 4 << u"128 "_s << 4;
        QTest::newRow("spin box, the end") << u"QSpinBox"_s << 14 << u"255"_s << 11;
        QTest::newRow("text edit, first word") << u"QTextEdit"_s << 0 << u"Line "_s << 0;
        QTest::newRow("text edit, last word") << u"QTextEdit"_s << -1 << u"two."_s << 20;
        QTest::newRow("plain text edit, after a full stop")
            << u"QPlainTextEdit"_s << 8 << u"one. "_s << 5;
        QTest::newRow("text browser, the end") << u"QTextBrowser"_s << 24 << u"two."_s << 20;
    }
    void wordsOfEveryKind() {
        QFETCH(QString, kind);
        QFETCH(int, offset);
        QFETCH(QString, word);
        QFETCH(int, start);
        fixture::MainWindow window;
        const std::unique_ptr<QWidget> control(StockControl(kind, SampleText(kind)));
        if (auto* box = qobject_cast<QSpinBox*>(control.get())) {
            box->setPrefix(u"Red "_s);
            box->setSuffix(u" of 255"_s);
            box->setValue(128);
        }
        QAccessibleTextInterface* reader =
            QAccessible::queryAccessibleInterface(control.get())->textInterface();
        QVERIFY(reader);
        const std::optional<Answer> answer =
            AnswersWithin(5000, reader, Side::At, QAccessible::WordBoundary, {offset}).at(0);
        QVERIFY(answer);
        const Answer expected{start, start + static_cast<int>(word.size()), word};
        QVERIFY2(*answer == expected,
                 qPrintable(Show(*answer) + u", expected "_s + Show(expected)));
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

    // A word runs from its start to the next word's start, as the desktop
    // toolkits answer; separators before the first word stand alone.
    void wordItems_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("start");
        const int before = int(Side::Before);
        const int at = int(Side::At);
        const int after = int(Side::After);
        const QString help = u"This application allows"_s;
        QTest::newRow("first word") << help << at << 0 << u"This "_s << 0;
        QTest::newRow("inside a word") << help << at << 2 << u"This "_s << 0;
        QTest::newRow("on the space after it") << help << at << 4 << u"This "_s << 0;
        QTest::newRow("next word's start") << help << at << 5 << u"application "_s << 5;
        QTest::newRow("last word") << help << at << 20 << u"allows"_s << 17;
        QTest::newRow("at the end") << help << at << 23 << u"allows"_s << 17;
        QTest::newRow("after the first") << help << after << 0 << u"application "_s << 5;
        QTest::newRow("none after the last") << help << after << 17 << QString() << -1;
        QTest::newRow("before the second") << help << before << 5 << u"This "_s << 0;
        QTest::newRow("none before the first") << help << before << 3 << QString() << -1;
        QTest::newRow("punctuation goes with the word before")
            << u"rgb(255,255,255)"_s << at << 3 << u"rgb("_s << 0;
        QTest::newRow("numbers and bracket")
            << u"rgb(255,255,255)"_s << at << 16 << u"255,255,255)"_s << 4;
        QTest::newRow("separators first") << u"  ab"_s << at << 1 << u"  "_s << 0;
        QTest::newRow("file name") << u"colours.csv"_s << at << 11 << u"csv"_s << 8;
        QTest::newRow("caret at the end") << u"SteelBlue"_s << at << -2 << u"SteelBlue"_s << 0;
    }
    void wordItems() {
        QFETCH(QString, text);
        QFETCH(int, side);
        QFETCH(int, offset);
        QFETCH(QString, word);
        QFETCH(int, start);
        fixture::MainWindow window;
        auto* edit = new TEdit(Form1);
        edit->SetText(text);
        edit->setCursorPosition(static_cast<int>(text.size()));
        QAccessibleTextInterface* reader =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        const std::optional<Answer> answer =
            AnswersWithin(5000, reader, Side(side), QAccessible::WordBoundary, {offset}).at(0);
        QVERIFY(answer);
        const Answer expected =
            start < 0 ? Answer{} : Answer{start, start + static_cast<int>(word.size()), word};
        QVERIFY2(*answer == expected,
                 qPrintable(Show(*answer) + u", expected "_s + Show(expected)));
    }

    // A screen reader that moves by word in the help text reads the word it
    // passed: the word at the caret before a move to the next word runs from
    // there to the caret after it.
    void wordMovesReadTheWordPassed_data() {
        QTest::addColumn<int>("from");
        QTest::newRow("start of the text") << 0;
        QTest::newRow("inside a word") << 2;
    }
    void wordMovesReadTheWordPassed() {
        QFETCH(int, from);
        fixture::MainWindow window;
        Form1->Help->trigger();
        TStaticText* text = HelpForm->StaticText1;
        text->setFocus();
        text->SetCaret(from);
        QAccessibleTextInterface* reader =
            QAccessible::queryAccessibleInterface(text)->textInterface();
        const QString whole = reader->text(0, reader->characterCount());
        for (int step = 0; step < 6; ++step) {
            const int before = text->Caret();
            QTest::keyClick(text, Qt::Key_Right, Qt::ControlModifier);
            const int after = text->Caret();
            QVERIFY(after > before);
            const std::optional<Answer> passed =
                AnswersWithin(5000, reader, Side::At, QAccessible::WordBoundary, {before}).at(0);
            QVERIFY(passed);
            QVERIFY2(
                passed->start <= before && passed->end == after,
                qPrintable(Show(*passed) + u" passing from %1 to %2"_s.arg(before).arg(after)));
            QVERIFY(!passed->text.trimmed().isEmpty());
        }
    }
};

QTEST_MAIN(TextBoundariesTest)
#include "tst_textboundaries.moc"
