#pragma once

// The colour's lightness scale in the colour space window (the model's
// LightnessScale): a row of eleven swatches from 50 to 950, each a button
// a screen reader names ("Step 300, #93C5FD, 1.9:1 on white, 11.1:1 on
// black"), reached by Tab and chosen by a click, Enter or Space. Under each
// swatch its ratio as text on white and on black is written in the step's
// own colour on white and on black (in grey below 3:1, where the step could
// not be read), the one that passes AA for body text in bold; a dot marks a
// step that passes on either, and a dotted frame the colour itself. "Copy scale as" and
// "Export scale…" below write the scale as the exports have it.

#include "model/ColorVision.h"
#include "model/LightnessScale.h"
#include "store/ColorExport.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <optional>

class QPushButton;

class TScaleStepButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TScaleStepButton(QWidget* parent);

    void SetStep(const TScaleStep& step);
    const TScaleStep& Step() const { return step_; }
    // Paints the step as those eyes see it; the step chosen is the real one.
    void SetSeen(TVision vision, double severity);

    QSize sizeHint() const override { return {30, 58}; }
    QSize minimumSizeHint() const override { return {22, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TScaleStep step_;
    TVision vision_ = TVision::Normal;
    double severity_ = 1;
};

// The formats of "Copy scale as" and "Export scale…", with their names.
struct TScaleFormat {
    TExportFormat Format;
    QString Label;  // "CSS custom properties"
    QString Suffix; // "css"
};
const std::array<TScaleFormat, 4>& ScaleFormats();

class TScaleRow : public QWidget {
    Q_OBJECT
public:
    explicit TScaleRow(QWidget* parent);

    // The scale of this colour; nothing is worked out again for the same.
    void SetColor(TRgb color);
    const TScale& Scale() const { return scale_; }
    // Paints the steps as "Seen as" has them.
    void SetSeen(TVision vision, double severity);
    // The name the scale is copied and exported under: the colour's
    // nearest CSS name.
    QString Name() const;
    // The scale in format, as "Copy scale as" and "Export scale…" write it.
    QString Text(TExportFormat format) const;

    std::array<TScaleStepButton*, ScaleSteps> Steps{};
    QPushButton* CopyButton = nullptr;
    QPushButton* ExportButton = nullptr;

    // Writes the scale to path; false with the reason in error where it
    // could not, the file then as it was.
    bool ExportTo(const QString& path, TExportFormat format, QString* error) const;

Q_SIGNALS:
    // A step chosen, to come into the main window.
    void StepChosen(TRgb color);

private:
    void CopyAs(const TScaleFormat& format);
    void ExportChosen();

    TScale scale_;
    std::optional<TRgb> color_;
};
