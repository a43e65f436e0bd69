// The group box whose interior is one flat colour.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace ui {

// A group box that fills its rectangle with its background colour and then draws only the outline of the theme's
// group frame: the translucent panel some themes lay inside the frame is left out, so the interior, and the labels
// in it, are one flat colour.
class FlatGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit FlatGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage outline_;  // the theme's frame, less its panel, for the size and palette it was drawn at
    QPalette outlinePalette_;
};

}  // namespace ui
