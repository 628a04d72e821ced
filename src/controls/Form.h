#pragma once

#include "controls/Events.h"

#include <QWidget>

#include <vector>

class QMenuBar;

enum class TFormStyle { Normal, StayOnTop };

// A top-level window built from a design given in pixels at 96 dpi.
//
// Outer sizes are those of the design, measured with the frame it was drawn
// with (a 4-pixel border and a 19-pixel caption), whatever frame the window
// manager actually draws: the client area keeps its designed size on every
// desktop, and the size cap can never cut controls off under a thick title bar.
class TForm : public QWidget, public TObject {
    Q_OBJECT
public:
    static constexpr int FrameWidth = 8;   // left and right border
    static constexpr int FrameHeight = 27; // caption and top and bottom border
    static constexpr int MenuBarHeight = 19;
    static constexpr int DesignPixelSize = 11; // character height of the window's font

    TForm();

    // Designed outer position and size; a menu bar, if any, takes its share
    // of the height above the client area.
    void SetDesign(int left, int top, int outerWidth, int outerHeight);
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // The menu bar sits between caption and client area, as on the system
    // the design comes from; it is created on first use.
    QMenuBar* Menu();
    // Parent of the window's controls; its origin is the client area's.
    QWidget* Client() const { return client_; }
    // Keeps a control of the client area at the top edge, as wide as the
    // client area, at its own height.
    void AlignTop(QWidget* control);

    int Width() const;
    int Height() const;
    void SetWidth(int outerWidth);
    void SetHeight(int outerHeight);

    // Switches the style on the window as it is: every control keeps its
    // content and the focus, and no handler runs.
    void SetFormStyle(TFormStyle style);
    TFormStyle FormStyle() const;

    // Shows the window modelessly and brings it to the front.
    void Show();
    void Close() { close(); }
    // Escape closes the window, as the frame's close button does.
    void CloseOnEscape();

    // Called once by the application object after construction: runs the
    // creation handler, then fits the texts into their controls where the
    // system lacks the design's face.
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnResize;
    // The menu key or Shift+F10 on a control that has no context menu of its
    // own (an edit has one).
    TNotifyEvent OnKeyboardContextMenu;

Q_SIGNALS:
    // The user or the program closed the window; what follows is the owner's
    // business (the application object ends the program or frees the window).
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LayOut();

    std::vector<QWidget*> alignedTop_;

    QMenuBar* menuBar_ = nullptr;
    QWidget* client_;
};
