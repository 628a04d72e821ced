// Random use of the real main window: thousands of user actions chosen by a
// seeded generator, with the window's invariants checked after each one.
// Set TINTORA_SEED to replay a failure; TINTORA_ACTIONS to run longer.

#include "MainWindowFixture.h"
#include "UserInput.h"

#include "model/IntegerText.h"

#include <chrono>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// A missing, non-numeric or negative value fails the conversion and gives the fixed seed, so plain
// runs repeat one sequence of actions. The value is read as decimal, and 0 counts as a seed of its
// own.
quint32 SeedFromEnvironment() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("TINTORA_SEED").toUInt(&ok);
    return ok ? seed : 20261215u;
}

// The fallback applies only when the variable is unset or not an integer. A value of 0 or below is
// taken as it is, and the loop in the test then performs no action.
int ActionsFromEnvironment() {
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("TINTORA_ACTIONS", &ok);
    return ok ? actions : 20000;
}

// Types text key by key; characters without a key of their own arrive the
// way an input method delivers them, as a key event that carries only text.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128 && ch.isPrint()) {
            QTest::keyClick(widget, char(ch.unicode()));
            continue;
        }
        // Tab keeps its real key code, so the widget can treat it as the Tab key; any other
        // character that gets here is recognisable only by the event's text.
        const Qt::Key key = ch == u'\t' ? Qt::Key_Tab : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Plays the user against the global Form1, which must exist before the constructor runs. Act()
// picks one action, and the private methods carry it out and describe it. Every choice comes from
// one generator in call order, so adding, removing or moving a Pick() changes all later actions
// for a given seed.
class RandomUser {
public:
    explicit RandomUser(quint32 seed) : random_(seed) {
        // The list box reads simulated time from this object. The lambda holds this, so the object
        // must stay where it is and outlive any use of the clock.
        Form1->ColorListBox->SetClock([this] { return now_; });
    }

    // One action; gives its description for the failure report.
    QString Act() {
        // Time moves only here, by 0 to 800 ms before each action, so the gaps between list keys
        // vary without real waiting and repeat with the seed.
        now_ += std::chrono::milliseconds(Pick(0, 800));
        // The repeated cases are weights out of 16: slider keys and hex keys get 3 each, typing
        // into a channel gets 2, and the rest get 1.
        switch (Pick(0, 15)) {
        case 0:
        case 1:
        case 2: return SliderKey();
        case 3: return SliderDrag();
        case 4: return SliderTrackClick();
        case 5:
        case 6: return TypeIntoChannel();
        case 7: return PasteInto(Pick(0, 1) ? ChannelEdit() : Form1->HexColorEdit);
        case 8:
        case 9:
        case 10: return HexKey();
        case 11: return HeldHexKey();
        case 12: return ContextMenuPasteIntoHex();
        case 13: return ListAction();
        case 14: return Button();
        // Pick(0, 400) is 0 once in 401 times, and this branch is taken once in 16, so Help comes
        // up about once in 6416 actions, or roughly three times in a default run of 20000.
        default: return Pick(0, 400) == 0 ? Help() : CheckBox();
        }
    }

    // Until the next key released in the hex edit, a text pasted there
    // through the context menu stays as it is.
    bool HexTransient() const { return hexTransient_; }

    // A real click or press that did not land where it was aimed.
    const QString& Missed() const { return missed_; }

private:
    // Both ends are included, and low must not exceed high. The standard fixes the output of
    // mt19937 but not that of the distribution, so a seed may play out differently with another
    // standard library.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class T, std::size_t N> const T& PickOf(const T (&items)[N]) {
        return items[Pick(0, int(N) - 1)];
    }

    TTrackBar* Slider() {
        TTrackBar* sliders[] = {Form1->RedTrackBar, Form1->GreenTrackBar, Form1->BlueTrackBar};
        return PickOf(sliders);
    }
    TEdit* ChannelEdit() {
        TEdit* edits[] = {Form1->RedEdit, Form1->GrnEdit, Form1->BlueEdit};
        return PickOf(edits);
    }

    QString RandomText() {
        // The digits appear four times over, making up 40 of the 68 characters, so many texts come
        // close to a valid number. The last four characters lie outside ASCII; two of them are
        // digits to Unicode but not 0 to 9.
        static const QString alphabet =
            u"0123456789012345678901234567890123456789 +-$xX#abcdefABCDEFgG.,\t\u00e9\u0130\uff10\u0661"_s;
        // One text in five may reach 40 characters; the others stay at 5 or fewer. Either kind can
        // be empty.
        const int length = Pick(0, 4) == 0 ? Pick(0, 40) : Pick(0, 5);
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet[Pick(0, int(alphabet.size()) - 1)];
        return text;
    }

    QString SliderKey() {
        TTrackBar* slider = Slider();
        const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                Qt::Key_Home, Qt::Key_End,  Qt::Key_Left,   Qt::Key_Right};
        const Qt::Key key = PickOf(keys);
        slider->setFocus();
        QTest::keyClick(slider, key);
        return u"key %1 on %2"_s.arg(key).arg(slider->objectName());
    }

    static QPoint HandleCentre(TTrackBar* slider) {
        return fixture::SliderGeometry::ThumbRect(slider).center();
    }

    // Presses the thumb, moves one to four times and releases. The x coordinate stays at the
    // thumb's centre as it was before the press; only y changes.
    QString SliderDrag() {
        TTrackBar* slider = Slider();
        const QPoint from = HandleCentre(slider);
        // A miss is only noted here. The moves and the release still follow, and BrokenInvariant()
        // reports the miss once the action is over.
        if (!fixture::PressThumb(slider))
            missed_ = u"the press missed the thumb of %1"_s.arg(slider->objectName());
        const int steps = Pick(1, 4);
        for (int i = 0; i < steps; ++i)
            QTest::mouseMove(slider, QPoint(from.x(), Pick(-10, slider->height() + 10)));
        QTest::mouseRelease(slider, Qt::LeftButton, {},
                            QPoint(from.x(), Pick(0, slider->height())));
        return u"drag %1"_s.arg(slider->objectName());
    }

    QString SliderTrackClick() {
        TTrackBar* slider = Slider();
        // The last row inside the widget is height() - 1. The point may also fall on the thumb
        // itself.
        const QPoint at(HandleCentre(slider).x(), Pick(0, slider->height() - 1));
        QTest::mouseClick(slider, Qt::LeftButton, {}, at);
        return u"track click %1 at %2"_s.arg(slider->objectName()).arg(at.y());
    }

    QString TypeIntoChannel() {
        TEdit* edit = ChannelEdit();
        edit->setFocus();
        // Half the time the text replaces the whole content; otherwise it goes in at a random
        // caret position, both ends included.
        if (Pick(0, 1))
            edit->selectAll();
        else
            edit->setCursorPosition(Pick(0, int(edit->text().size())));
        const QString text = RandomText();
        TypeText(edit, text);
        if (Pick(0, 3) == 0)
            QTest::keyClick(edit, Pick(0, 1) ? Qt::Key_Backspace : Qt::Key_Delete);
        return u"typed '%1' into %2"_s.arg(text, edit->objectName());
    }

    QString PasteInto(TEdit* edit) {
        // One paste in 21 is a run of up to 200000 sevens. That is why the description below gives
        // the length and not the text.
        const QString text = Pick(0, 20) == 0 ? QString(Pick(1, 200000), u'7') : RandomText();
        edit->setFocus();
        if (Pick(0, 1))
            edit->selectAll();
        fixture::PasteWithCtrlV(edit, text);
        return u"pasted %1 characters into %2"_s.arg(text.size()).arg(edit->objectName());
    }

    // Puts a caret, or one time in five a selection, at a random place. The selection length is
    // limited to what follows start: with 7 characters and start 5 it is 0 to 2.
    void PlaceHexCaret() {
        TEdit* hex = Form1->HexColorEdit;
        hex->setFocus();
        const int length = int(hex->text().size());
        const int start = Pick(0, length);
        if (Pick(0, 4) == 0)
            hex->setSelection(start, Pick(0, length - start));
        else
            hex->setCursorPosition(start);
    }

    QString HexKey() {
        PlaceHexCaret();
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        // Mixes hex digits with keys that are not (G and Space), keypad digits, caret moves,
        // deletions, and the clipboard and undo shortcuts. Ctrl+V pastes whatever the clipboard
        // holds at that moment, so its effect depends on earlier actions.
        const Key keys[] = {
            {Qt::Key_0, {}},
            {Qt::Key_5, {}},
            {Qt::Key_9, {}},
            {Qt::Key_A, {}},
            {Qt::Key_F, {}},
            {Qt::Key_C, Qt::ShiftModifier},
            {Qt::Key_G, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_7, Qt::KeypadModifier},
            {Qt::Key_2, Qt::KeypadModifier},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_NumberSign, Qt::ShiftModifier},
        };
        const Key& key = PickOf(keys);
        QTest::keyClick(Form1->HexColorEdit, key.key, key.modifiers);
        // The click above included a key release, so from here on the hex code is checked against
        // the colour again.
        hexTransient_ = false;
        // SelStart() is read after the key was handled, so the report shows where the caret ended
        // up, not where it was placed.
        return u"hex key %1 (modifiers %2) at %3"_s.arg(key.key)
            .arg(int(key.modifiers))
            .arg(Form1->HexColorEdit->SelStart());
    }

    // Imitates a key held down: one real press, then repeated release and press pairs marked as
    // auto-repeat, then the real release. With 3 repeats the edit sees four presses and four
    // releases, of which only the last release is genuine.
    QString HeldHexKey() {
        PlaceHexCaret();
        TEdit* hex = Form1->HexColorEdit;
        const std::pair<Qt::Key, char16_t> keys[] = {
            {Qt::Key_1, u'1'}, {Qt::Key_B, u'b'}, {Qt::Key_Q, u'q'}};
        const auto [key, character] = PickOf(keys);
        const QString text(QChar{character});
        QTest::keyPress(hex, key);
        const int repeats = Pick(1, 4);
        for (int i = 0; i < repeats; ++i) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
            QApplication::sendEvent(hex, &release);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
            QApplication::sendEvent(hex, &press);
        }
        QTest::keyRelease(hex, key);
        hexTransient_ = false;
        return u"held key %1, %2 repeats"_s.arg(key).arg(repeats);
    }

    QString ContextMenuPasteIntoHex() {
        const QString text = Pick(0, 1) ? RandomText() : u"#"_s + RandomText();
        fixture::PasteFromContextMenu(Form1->HexColorEdit, text);
        // No key is released in the edit during this paste, so the hex check must be suspended
        // until HexKey() or HeldHexKey() clears the flag.
        hexTransient_ = true;
        return u"context-menu paste '%1' into the hex code"_s.arg(text);
    }

    QString ListAction() {
        TListBox* list = Form1->ColorListBox;
        list->setFocus();
        switch (Pick(0, 2)) {
        case 0: {
            // Needs a list with at least one row; with an empty one, high would be -1 and below
            // low.
            const int row = Pick(0, list->count() - 1);
            if (!fixture::ClickEntry(list, row))
                missed_ = u"the click on list row %1 left it unselected"_s.arg(row);
            return u"clicked list row %1"_s.arg(row);
        }
        case 1: {
            const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                    Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = PickOf(keys);
            QTest::keyClick(list, key);
            return u"list key %1"_s.arg(key);
        }
        default: {
            const char letters[] = "abcdgqrsw";
            // sizeof counts the terminating null too: 10 for nine letters, so subtracting 2 gives
            // 8, the last letter's index.
            const char letter = letters[Pick(0, int(sizeof letters) - 2)];
            if (Pick(0, 4) == 0)
                QTest::keyClick(list, Qt::Key_Backspace);
            else
                QTest::keyClick(list, letter);
            return u"type-ahead '%1'"_s.arg(QLatin1Char(letter));
        }
        }
    }

    QString Button() {
        TButton* buttons[] = {Form1->CopyButton, Form1->rgbCopyButton, Form1->ColorNameButton};
        TButton* button = PickOf(buttons);
        QTest::mouseClick(button, Qt::LeftButton);
        return u"clicked %1"_s.arg(button->objectName());
    }

    QString CheckBox() {
        QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton);
        // The click may cost the window its activation, and the actions that follow need an active
        // window to receive focus and keys.
        BackToMainWindow();
        return u"clicked the stay-on-top check box"_s;
    }

    QString Help() {
        Form1->Help->trigger();
        // Half the time the help window stays open, so later actions also run with it still
        // around. HelpForm is used right after the trigger, so it must be set by then.
        if (Pick(0, 1))
            HelpForm->close();
        BackToMainWindow();
        return u"chose Help"_s;
    }

    void BackToMainWindow() {
        // missed_ is never cleared; the first entry ends the run at the next check.
        if (!fixture::Activate(Form1))
            missed_ = u"the main window did not become active again"_s;
    }

    std::mt19937 random_;
    std::chrono::milliseconds now_{0};
    bool hexTransient_ = false;
    QString missed_;
};

// Everything that must hold between two user actions; gives what broke.
QString BrokenInvariant(const RandomUser& user, const fixture::BoxWatcher& boxes) {
    // Checked first, because after input that went astray the description no longer matches what
    // the window received, and any later mismatch would mislead. The function returns the first
    // breach it finds, and an empty string when all holds.
    if (!user.Missed().isEmpty())
        return user.Missed();
    const struct {
        TTrackBar* slider;
        TEdit* edit;
        TLabel* swatch;
        int byte;
    } channels[] = {{Form1->RedTrackBar, Form1->RedEdit, Form1->RedShowLabel, 0},
                    {Form1->GreenTrackBar, Form1->GrnEdit, Form1->GrnShowLabel, 1},
                    {Form1->BlueTrackBar, Form1->BlueEdit, Form1->BlueShowLabel, 2}};
    for (const auto& channel : channels) {
        const int position = channel.slider->Position();
        // The comparison is by text, not by value: the right number written in another form than
        // IntegerToText() gives counts as broken. The report cuts the content to 40 characters
        // because pasted text can be huge.
        if (channel.edit->Text() != IntegerToText(position))
            return u"%1 holds '%2' while its slider stands at %3"_s
                .arg(channel.edit->objectName(), channel.edit->Text().left(40))
                .arg(position);
        if (CurrentColor.Byte[channel.byte] != position)
            return u"CurrentColor byte %1 is %2, slider %3"_s.arg(channel.byte)
                .arg(CurrentColor.Byte[channel.byte])
                .arg(position);
        // BaseColor() is called with 1, 2 and 3 for the channels whose bytes are 0, 1 and 2.
        if (channel.swatch->Color() != RgbOf(BaseColor(std::uint8_t(channel.byte + 1))))
            return u"%1 does not show its channel"_s.arg(channel.swatch->objectName());
    }
    const TColor color = CurrentColor.Value();
    if (Form1->RGBColorLabel->Color() != RgbOf(color))
        return u"the result swatch does not show CurrentColor"_s;
    const QString rgb = u"rgb(%1,%2,%3)"_s.arg(RedOf(color)).arg(GreenOf(color)).arg(BlueOf(color));
    if (Form1->RGBColorEdit->Text() != rgb)
        return u"rgb text '%1', expected '%2'"_s.arg(Form1->RGBColorEdit->Text(), rgb);
    // Skips the first character and compares the next six, ignoring case: '#ff8000' matches
    // 'FF8000'. A shorter text fails, while anything after the seventh character is not looked at.
    if (!user.HexTransient() &&
        Form1->HexColorEdit->Text().mid(1, 6).compare(ColorToHex(color), Qt::CaseInsensitive) != 0)
        return u"hex code '%1' for colour %2"_s.arg(Form1->HexColorEdit->Text().left(40),
                                                    ColorToHex(color));
    if (SavedCode.Text().size() > 7)
        return u"SavedCode holds %1 characters"_s.arg(SavedCode.Text().size());
    // Rejected input may open a box, so boxes as such are fine; one with any other text is a
    // failure.
    for (const fixture::BoxSeen& box : boxes.Seen())
        if (box.text != u"Incorrect value"_s)
            return u"unexpected box: %1"_s.arg(box.text.left(80));
    // Closed help windows go; the main window never does.
    if (Application->MainForm() != Form1 || !Form1->isVisible())
        return u"the main window went away"_s;
    return {};
}

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invariantsHoldUnderRandomUse() {
        const quint32 seed = SeedFromEnvironment();
        const int actions = ActionsFromEnvironment();
        qInfo("seed %u (set TINTORA_SEED to replay), %d actions", seed, actions);

        // The window comes first because RandomUser uses Form1 in its constructor. Destruction
        // runs in reverse, so the window goes last.
        fixture::MainWindow window;
        fixture::BoxWatcher boxes(0);
        RandomUser user(seed);
        QStringList recent;
        for (int i = 0; i < actions; ++i) {
            recent << user.Act();
            // Only the last eight descriptions are kept. The failing action is always the last of
            // them, since the check follows each action directly.
            if (recent.size() > 8)
                recent.removeFirst();
            const QString broken = BrokenInvariant(user, boxes);
            // QFAIL returns from the test, so the run stops at the first breach, before later
            // actions can blur the cause. The action number counts from 0.
            if (!broken.isEmpty())
                QFAIL(qPrintable(
                    u"seed %1, action %2: %3\nlast actions:\n  %4"_s.arg(seed).arg(i).arg(
                        broken, recent.join(u"\n  "_s))));
        }
    }
};

// Supplies main() and the application object that must exist before any widget. The include after
// it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(RandomUseTest)
#include "tst_randomuse.moc"
