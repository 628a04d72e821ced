#pragma once

// The hue strip of the colour space window: every hue from 0 to 360 at the
// window's lightness, each at its chroma or, where that is beyond sRGB, at
// the largest inside. A screen reader finds a slider from 0 to 359 degrees.
// Only the user's choices are told of: a hue set by the window moves the
// strip and says nothing, so that the window's exact hue is never rounded
// to the slider's whole degrees.

#include "model/ColorVision.h"
#include "model/OklchGamut.h"

#include <QImage>
#include <QSlider>

class THueStrip : public QSlider {
    Q_OBJECT
public:
    explicit THueStrip(QWidget* parent);

    void SetPoint(const TOklch& point);
    // Every hue as that deficiency sees it, at a severity from 0 to 1.
    void SetSeen(TVision vision, double severity);

    QSize sizeHint() const override { return {300, 24}; }
    QSize minimumSizeHint() const override { return {120, 16}; }

Q_SIGNALS:
    // The user chose this hue, by the pointer or Left and Right.
    void HueChosen(double hue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ChooseAt(double x);

    TOklch point_;
    // Drawn anew only when the lightness, the chroma or the width changed.
    QImage picture_;
    double pictureLightness_ = -1;
    double pictureChroma_ = -1;
    TVision vision_ = TVision::Normal;
    double severity_ = 1;
    TVision pictureVision_ = TVision::Normal;
    double pictureSeverity_ = 1;
};
