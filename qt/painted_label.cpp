// The controls that the project draws itself, and the drop-down whose list the layout sizes.
#include "qt/painted_label.hpp"

#include "qt/desktop/position_error.hpp"
#include "qt/device_text.hpp"
#include "qt/edit_box.hpp"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <limits>
#include <utility>

namespace ui {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor resolveColour(Colour colour, const QPalette& palette) {
    if (colour.isFace) return palette.color(QPalette::Window);
    return QColor(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

QStringList labelLines(const QString& text, bool wordWrap, int width, const std::function<int(const QString&)>& widthOf) {
    if (!wordWrap) return {text};
    QStringList lines;
    for (const QString& paragraph : text.split(QStringLiteral("\r\n"))) {
        if (widthOf(paragraph) <= width) {
            lines.append(paragraph);
            continue;
        }
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = words.front();
        bool afterBreak = false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString& word = words[i];
            if (afterBreak && line.isEmpty()) {
                line = word;
                continue;
            }
            QString longer = line + QLatin1Char(' ') + word;
            if (widthOf(longer) <= width) {
                line = std::move(longer);
            } else {
                qsizetype end = line.size();
                while (end > 0 && line[end - 1] == QLatin1Char(' ')) --end;
                lines.append(line.first(end));
                line = word;
                afterBreak = true;
            }
        }
        if (!(afterBreak && line.isEmpty())) lines.append(line);
    }
    return lines;
}

int wrappedLineStep(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

int wrappedBaseline(const QFontMetrics& metrics, const QFont& font) {
    return std::min(metrics.ascent(), wrappedLineStep(font));
}

PaintedLabel::PaintedLabel(const ControlLayout& layout, QWidget* parent)
    : QWidget(parent),
      text_(toQString(layout.text)),
      textColour_(layout.textColour),
      background_(layout.background),
      horizontalAlignment_(layout.horizontalAlignment),
      verticalAlignment_(layout.verticalAlignment),
      wordWrap_(layout.wordWrap) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintedLabel::setText(const QString& text) {
    text_ = text;
    update();
}

const PaintedLabel::Lines& PaintedLabel::linesFor(const QFontMetrics& metrics) {
    if (lines_.text == text_ && lines_.width == width() && lines_.font == font()) return lines_;
    // Wrapping measures every longer candidate of a line, and the background text repeats its lines: each distinct
    // text is shaped once.
    QHash<QString, int> measured;
    const auto widthOf = [&](const QString& line) {
        const auto found = measured.constFind(line);
        return found != measured.cend() ? *found : *measured.insert(line, metrics.horizontalAdvance(line));
    };
    lines_ = Lines{text_, width(), font(), labelLines(text_, wordWrap_, width(), widthOf), {}, {}};
    lines_.lefts.reserve(std::size_t(lines_.lines.size()));
    lines_.fits.reserve(std::size_t(lines_.lines.size()));
    for (const QString& line : lines_.lines) {
        switch (horizontalAlignment_) {
        case HorizontalAlignment::Left: lines_.lefts.push_back(0); break;
        case HorizontalAlignment::Centre: lines_.lefts.push_back((width() - widthOf(line)) / 2); break;
        case HorizontalAlignment::Right: lines_.lefts.push_back(width() - widthOf(line)); break;
        }
        lines_.fits.push_back(fitOf(line, lines_.lefts.back(), metrics));
    }
    return lines_;
}

LineFit PaintedLabel::fitOf(const QString& line, int left, const QFontMetrics& metrics) const {
    const LineFit asPlaced{double(left), 1, false};
    if (line.isEmpty()) return asPlaced;
    // The glyph boxes are a close guess at the ink; only a line that they bring near an edge is drawn to measure.
    const InkRoom room = inkRoom(horizontalAlignment_, width());
    const QRect boxes = metrics.boundingRect(line);
    constexpr int nearEdge = 2;
    if (left + boxes.left() >= room.first + nearEdge && left + boxes.right() <= room.last - nearEdge) return asPlaced;
    const int margin = 2 * metrics.height();
    QImage image(boxes.width() + 2 * margin, metrics.height() + margin, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin - boxes.left(), metrics.ascent() + margin / 2), line);
    painter.end();
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == 0) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    if (last < 0) return asPlaced;
    const int origin = margin - boxes.left();
    return fitLine(horizontalAlignment_, width(), left, first - origin, last - origin);
}

void PaintedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), resolveColour(background_, palette()));
    painter.setPen(resolveColour(textColour_, palette()));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    const Lines& lines = linesFor(metrics);
    const int lineStep = wrappedLineStep(font());

    int top = 0;
    int baseline = wrappedBaseline(metrics, font());
    if (!wordWrap_) {
        baseline = metrics.ascent();
        switch (verticalAlignment_) {
        case VerticalAlignment::Top: top = 0; break;
        case VerticalAlignment::Centre: top = (height() - lineHeight) / 2; break;
        case VerticalAlignment::Bottom: top = height() - lineHeight; break;
        }
    }
    // A synthesised bold keeps its weight on a scaled screen only where its glyphs are made at the device's size.
    const qreal ratio = devicePixelRatioF();
    const bool atDeviceSize = (ratio < 1 || ratio > 1) && boldIsSynthesised(font());
    for (qsizetype i = 0; i < lines.lines.size() && top < height(); ++i) {
        const LineFit fit = lines.fits[std::size_t(i)];
        if (!fit.moved && !atDeviceSize) {
            painter.drawText(QPoint(lines.lefts[std::size_t(i)], top + baseline), lines.lines[i]);
        } else {
            painter.save();
            painter.translate(fit.left, 0);
            painter.scale(fit.scale, 1);
            if (atDeviceSize) {
                drawTextAtDeviceSize(painter, QPointF(0, top + baseline), lines.lines[i], font(), ratio);
            } else {
                painter.drawText(QPoint(0, top + baseline), lines.lines[i]);
            }
            painter.restore();
        }
        top += lineStep;
    }
}

PictureBox::PictureBox(BoxPicture picture, Colour background, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const RgbaImage& PictureBox::source() {
    if (picture_.loadSource) {
        const PictureLoader load = std::exchange(picture_.loadSource, nullptr);
        std::string error;
        // The program's own picture was decoded when the program was built, so for it this does not happen.
        if (!load(picture_.source, error)) {
            std::fprintf(stderr, "orvanta: the picture box stays empty: %s\n", error.c_str());
            picture_.source = RgbaImage{};
        }
    }
    return picture_.source;
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QColor background = resolveColour(background_, palette());
    // Scaled from the source straight to the device pixels the box covers: an enlargement of the picture made at
    // the box's logical size would blur the module edges on a high-DPI screen.
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (drawn_.isNull() || drawn_.size() != device || drawnBackground_ != background) {
        drawn_ = preparedDrawing(picture_.prepared, device, background);
        if (drawn_.isNull()) drawn_ = pictureForBox(source(), background, device);
        drawn_.setDevicePixelRatio(ratio);
        drawnBackground_ = background;
    }
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.drawImage(QPoint(0, 0), drawn_);
}

void clearRegionAt(QImage& image, QPoint start) {
    assert(image.format() == QImage::Format_ARGB32_Premultiplied);
    if (!image.rect().contains(start)) return;
    const auto row = [&image](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    const QRgb panel = row(start.y())[start.x()];
    if (qAlpha(panel) == 0) return;
    const int width = image.width();
    const int height = image.height();
    // Span by span: the region grows along each row, and a row above or below is seeded once per run of panel
    // pixels it touches, so each pixel is read a few times instead of once per neighbour through QImage::pixel.
    std::vector<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        QRgb* line = row(seed.y());
        if (line[seed.x()] != panel) continue;
        int left = seed.x();
        while (left > 0 && line[left - 1] == panel) --left;
        int right = seed.x();
        while (right + 1 < width && line[right + 1] == panel) ++right;
        std::fill(line + left, line + right + 1, QRgb(0));
        for (const int y : {seed.y() - 1, seed.y() + 1}) {
            if (y < 0 || y >= height) continue;
            const QRgb* next = row(y);
            for (int x = left; x <= right; ++x) {
                if (next[x] == panel && (x == left || next[x - 1] != panel)) seeds.emplace_back(x, y);
            }
        }
    }
}

FlatGroupBox::FlatGroupBox(QWidget* parent) : QGroupBox(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void FlatGroupBox::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatio();
    if (outline_.size() != size() * ratio || outline_.deviceIndependentSize().toSize() != size() ||
        outlinePalette_ != palette()) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        outline_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        outline_.setDevicePixelRatio(ratio);
        outline_.fill(Qt::transparent);
        QPainter framePainter(&outline_);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &framePainter, this);
        framePainter.end();
        const QRect contents = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
        clearRegionAt(outline_, (contents.center() * ratio));
        outlinePalette_ = palette();
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(QPoint(0, 0), outline_);
}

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
