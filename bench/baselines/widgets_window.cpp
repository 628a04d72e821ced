// Start-up baseline: the controls of Tintora's main window, placed at fixed
// positions with no layout and no behaviour, so that what Tintora costs on
// top of it is its own code.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QWidget>

namespace {

// The label belongs to its parent, so callers can drop the returned pointer. A plain label leaves
// its background to the parent; only with autoFillBackground on does the Window colour of its
// palette get painted.
QLabel* swatch(QWidget* parent, QColor colour, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setGeometry(geometry);
    return label;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(225, 320);

    auto* menu = new QMenuBar(&window);
    menu->addAction(QStringLiteral("Help"));
    menu->setGeometry(0, 0, 225, 22);

    // Children are placed relative to the panel, not the window: a slider at (8, 22) appears near
    // (12, 48) in the window. The panel ends at 221 by 316, which leaves 4 pixels at the right and
    // at the bottom.
    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(4, 26, 217, 290);

    const QString channels[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        // Columns start at 8, 38 and 68. Each is 28 wide, so the last ends at 96, clear of the
        // right-hand controls at 104.
        const int x = 8 + 30 * i;
        auto* caption = new QLabel(channels[i], panel);
        caption->setGeometry(x + 6, 4, 16, 16);
        auto* slider = new QSlider(Qt::Vertical, panel);
        slider->setRange(0, 255);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(32);
        slider->setGeometry(x, 22, 28, 120);
        auto* edit = new QLineEdit(QStringLiteral("0"), panel);
        edit->setGeometry(x, 146, 28, 22);
    }

    auto* hexCaption = new QLabel(QStringLiteral("Hex"), panel);
    hexCaption->setGeometry(104, 4, 100, 16);
    auto* hex = new QLineEdit(QStringLiteral("#000000"), panel);
    // Ends at 174, which leaves room for the button at 176.
    hex->setGeometry(104, 22, 70, 22);
    auto* rgbCaption = new QLabel(QStringLiteral("CSS"), panel);
    rgbCaption->setGeometry(104, 48, 100, 16);
    auto* rgb = new QLineEdit(QStringLiteral("rgb(0,0,0)"), panel);
    rgb->setReadOnly(true);
    rgb->setGeometry(104, 66, 106, 22);
    auto* namesCaption = new QLabel(QStringLiteral("Names"), panel);
    namesCaption->setGeometry(8, 172, 100, 16);

    swatch(panel, Qt::black, QRect(104, 94, 106, 30));
    // Three swatches of 34 with gaps of 2 fill 104 to 210, the width of the black one above.
    swatch(panel, Qt::red, QRect(104, 128, 34, 14));
    swatch(panel, Qt::green, QRect(140, 128, 34, 14));
    swatch(panel, Qt::blue, QRect(176, 128, 34, 14));

    const QString buttons[] = {QStringLiteral("Copy"), QStringLiteral("Copy"),
                               QStringLiteral("Copy"), QStringLiteral("Close")};
    // Paired with the captions by index, so both arrays and the loop's count of 4 must change
    // together.
    const QRect buttonGeometry[] = {QRect(176, 22, 36, 22), QRect(176, 44, 36, 22),
                                    QRect(166, 190, 44, 22), QRect(166, 262, 44, 22)};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(buttons[i], panel);
        button->setGeometry(buttonGeometry[i]);
    }
    auto* onTop = new QCheckBox(QStringLiteral("Stay on top"), panel);
    onTop->setGeometry(104, 146, 106, 20);

    auto* names = new QListWidget(panel);
    QStringList items;
    items.reserve(147);
    // Padded to three digits, from colour001 to colour147.
    for (int i = 1; i <= 147; ++i)
        items.append(QStringLiteral("colour%1").arg(i, 3, 10, QLatin1Char('0')));
    names->addItems(items);
    names->setGeometry(8, 190, 154, 94);

    // Children made before this call are shown with the window; one made after it would stay
    // hidden until shown itself.
    window.show();
    return app.exec();
}
