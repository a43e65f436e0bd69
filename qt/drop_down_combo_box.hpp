// The drop-down whose typed text stays text and whose list the layout sizes.
#pragma once

#include <QComboBox>
#include <QWidget>

#include <cstdint>

namespace ui {

// An editable drop-down whose typed text stays text, and whose opened list reaches dropDownHeight pixels below the
// control's top edge, each item one pixel higher than the style makes it.
class DropDownComboBox : public QComboBox {
    Q_OBJECT

public:
    DropDownComboBox(std::int32_t dropDownHeight, QWidget* parent);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Only a choice from the opened list chooses: the wheel over the closed control changes nothing.
    void wheelEvent(QWheelEvent* event) override;

private:
    std::int32_t dropDownHeight_;
    // True from the list's closing until the events then being handled are done.
    bool listJustClosed_ = false;
};

}  // namespace ui
