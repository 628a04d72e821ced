#pragma once

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace fixture {

// Where a slider's thumb is, read from the style option the slider paints
// itself with, so that mouse events land on it whatever the style.
struct SliderGeometry : QSlider {
    static QRect ThumbRect(const QSlider* slider) {
        QStyleOptionSlider option;
        (slider->*(&SliderGeometry::initStyleOption))(&option);
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                               slider);
    }
};

} // namespace fixture
