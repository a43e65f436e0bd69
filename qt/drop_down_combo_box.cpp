// The drop-down whose typed text stays text and whose list the layout sizes.
#include "qt/drop_down_combo_box.hpp"

#include "qt/desktop/position_error.hpp"
#include "qt/edit_box.hpp"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace ui {

namespace {
// The style's own item delegate, with every item one pixel higher.
class TallerItemDelegate : public QAbstractItemDelegate {
public:
    TallerItemDelegate(QAbstractItemDelegate* styleDelegate, QObject* parent)
        : QAbstractItemDelegate(parent), styleDelegate_(styleDelegate) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        styleDelegate_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return styleDelegate_->sizeHint(option, index) + QSize(0, 1);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        return styleDelegate_->editorEvent(event, model, option, index);
    }

private:
    QAbstractItemDelegate* styleDelegate_;
};
}  // namespace

DropDownComboBox::DropDownComboBox(std::int32_t dropDownHeight, QWidget* parent)
    : QComboBox(parent), dropDownHeight_(dropDownHeight) {
    setEditable(true);
    setLineEdit(new EditBox(QString(), this));
    // The default completer would complete typed text inline to an item's text.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());  // typed and pasted text stays whole
    // When editing finishes, QComboBox selects the item whose text equals the typed text; only a choice from the
    // list selects.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setItemDelegate(new TallerItemDelegate(itemDelegate(), this));
    view()->window()->installEventFilter(this);
}

bool DropDownComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->window() && event->type() == QEvent::Hide) {
        listJustClosed_ = true;
        QMetaObject::invokeMethod(this, [this] { listJustClosed_ = false; }, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

void DropDownComboBox::keyPressEvent(QKeyEvent* event) {
    // The list closes itself on Esc before the key press is delivered, and the press then comes here; it must not
    // go on to close the window.
    if (event->key() == Qt::Key_Escape && listJustClosed_) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void DropDownComboBox::showPopup() {
    // Without a selection no item is current either, or the list would mark its first item when it takes the focus.
    if (currentIndex() < 0) view()->setCurrentIndex(QModelIndex());
    QComboBox::showPopup();
    QWidget* list = view()->window();
    const int controlTop = mapToGlobal(QPoint(0, 0)).y();
    QRect shown = list->geometry();
    // opened downwards (there was room below): as far down as the layout reaches
    if (shown.top() >= controlTop) shown.setHeight(std::max(shown.height(), controlTop + dropDownHeight_ - shown.top()));
    // Qt placed the list from where it believes the window is; where the X server has the window elsewhere, the
    // list follows the window.
    list->setGeometry(shown.translated(positionError(*window())));
}

}  // namespace ui
