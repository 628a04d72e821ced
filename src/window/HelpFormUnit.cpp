#include "window/HelpFormUnit.h"

using namespace Qt::StringLiterals;

THelpForm* HelpForm = nullptr;

const QString HelpText =
    u"This application allows to get RGB color code for HTML pages."
    u"\r\r"
    u"Three track bars is used for red, green and blue colors. They allow to select part of "
    u"each of base colors in the resulting one. The intensity each of base color also may be "
    u"set by means text editors that are placed above corresponding track bar."
    u"\r\r"
    u"The resulting color is shown in edit righter of the track bars. The HTML code in hex and "
    u"rgb formats for resulting color is presented."
    u"\r\r"
    u"The hex format is preceded by means # character. The rgb format is preceded by means key "
    u"word \"rgb\". "
    u"\r\r"
    u"Each format may be saved in clipboard by means corresponding button. Besides the "
    u"resulting HTML code may be changed in the hex edit placed righter trackbars by means "
    u"keyboard. Only hexadecimal digits may be entered in this edit. In this case states of "
    u"trackbars and other elements are changing automatically."
    u"\r\r"
    u"The rgb format can not edit. Use trackbar or edits for each base color."
    u"\r\r"
    u"By default the panel of this application is placed on top of all other windows. To "
    u"change this unslect check box."
    u"\r\r"
    u"147 color names are defined in the HTML and CSS color specification (17 standard colors "
    u"plus 130 more). For detail see "
    u"https://developer.mozilla.org/en-US/docs/Web/CSS/named-color"
    u". List of these colors is placed in the bottom of window. You may select any of them. It "
    u"characteristics will be shown in all tools. The selected color name may be copied into "
    u"clipboard by means corresponding button."_s;

namespace HelpFormUnit {
void Initialize() {
    // Nothing to do here: the help text is a constant and every help window
    // is made when it is asked for.
}
void Finalize() {
    // Nothing to do here: the application object has freed every help window.
}
} // namespace HelpFormUnit

THelpForm::THelpForm() {
    setObjectName(u"HelpForm"_s);
    SetCaption(u"Help"_s);
    SetDesign(277, 172, 527, 496);

    StaticText1 = new TStaticText(Client());
    StaticText1->setObjectName(u"StaticText1"_s);
    StaticText1->setGeometry(0, 0, 519, 459);
    AlignTop(StaticText1);
    StaticText1->setAccessibleName(u"Help text"_s);
    QFont font = StaticText1->font();
    font.setPixelSize(13);
    StaticText1->setFont(font);
    // Caption-text white, as in the common colour schemes.
    QPalette palette = StaticText1->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(palette);

    // The text takes the focus so that a screen reader reads it; Escape then
    // closes the window from the keyboard.
    CloseOnEscape();

    OnCreate = Handler(this, &THelpForm::FormCreate);
}

void THelpForm::FormCreate(TObject*) {
    StaticText1->SetCaption(HelpText);
}
