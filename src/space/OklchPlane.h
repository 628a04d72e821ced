#pragma once

// The plane of the colour space window as a control: the picture of one
// hue, a ring round the colour that went in, and the pointer and the keys
// that choose a point. What a point becomes is the window's affair; the
// plane only tells of the point chosen.

#include "model/ColorVision.h"
#include "model/OklchGamut.h"
#include "model/Rgb.h"
#include "space/PlanePicture.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// The point a key of the plane moves to from `from`, or none for a key the
// plane leaves to others. A chroma step that would leave sRGB stops on its
// boundary; lightness and hue steps carry the chroma along as it is, so
// that a step and its reverse come back to the same point.
std::optional<TOklch> SteppedPoint(const TOklch& from, int key, Qt::KeyboardModifiers modifiers);

// "Lightness 62 %, chroma 0.150, hue 250°".
QString PointText(const TOklch& point);

class TOklchPlane : public QWidget {
    Q_OBJECT
public:
    explicit TOklchPlane(QWidget* parent);

    // The point the user chose, and the colour it brought in, which the
    // ring shows where it lies on the plane. A hue of its own redraws the
    // picture, the first time it is painted.
    void SetPoint(const TOklch& point, TRgb landed);
    const TOklch& Point() const { return point_; }
    // The pair's background for the contrast lines, or none for no lines.
    void SetBackground(std::optional<TRgb> background);

    // The eyes the picture is shown to: every pixel as that deficiency sees
    // it, at a severity from 0 to 1. The points, the colours chosen and the
    // contrast lines' places stay the real colours'.
    void SetSeen(TVision vision, double severity);
    // Where the ring is, in the plane's own coordinates.
    QPointF MarkerPlace() const;
    // Whether the pointer is dragging the point: a screen reader hears where
    // a drag ends, not every place it passes.
    bool Dragging() const { return dragging_; }

    QSize sizeHint() const override { return {300, 300}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

Q_SIGNALS:
    // The user chose a point, by the pointer or a key.
    void PointChosen(const TOklch& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize DeviceSize() const;
    void ChooseAt(QPointF place);

    TOklch point_;
    TOklch landed_;
    bool dragging_ = false;
    std::optional<TRgb> background_;
    // The picture last painted, and what it was painted for: the plane is
    // worked out anew only when one of these changed, however often the
    // ring moves.
    QImage picture_;
    std::vector<TContrastLine> labels_;
    double pictureHue_ = -1;
    std::optional<TRgb> pictureBackground_;
    TVision vision_ = TVision::Normal;
    double severity_ = 1;
    TVision pictureVision_ = TVision::Normal;
    double pictureSeverity_ = 1;
};
