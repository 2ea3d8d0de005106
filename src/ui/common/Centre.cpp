#include "ui/common/Centre.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace Centre {

namespace {

// The frame the window system drew around the window; none while the window
// has not been framed.
QMargins ownFrame(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool framed(const QWidget* window) {
    return !ownFrame(window).isNull();
}

bool frameless(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The window's frame: its own once framed; before that, as the frame of the
// window it opens from, or of another window of the program already framed.
QMargins frameOf(const QWidget* window) {
    if (frameless(window) || framed(window))
        return ownFrame(window);
    if (const QWidget* parent = window->parentWidget(); parent && framed(parent->window()))
        return ownFrame(parent->window());
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && framed(other) && !frameless(other))
            return ownFrame(other);
    return {};
}

// Moves the window's frame to topLeft. A window made but not framed yet
// takes a move as the place of its inner area.
void moveFrame(QWidget* window, QPoint topLeft, const QMargins& frame) {
    if (window->testAttribute(Qt::WA_WState_Created) && !framed(window))
        topLeft += QPoint(frame.left(), frame.top());
    window->move(topLeft);
}

// Where a window's frame goes, given the frame's size.
using FramePlace = std::function<QPoint(QSize)>;

// Places the window by its frame as best known now and, when the frame the
// window system draws differs, once more as soon as it is drawn.
class PlaceAgainWhenFramed : public QObject {
    Q_OBJECT
  public:
    PlaceAgainWhenFramed(QWidget* window, FramePlace place)
        : QObject(window), window_(window), place_(std::move(place)), guess_(frameOf(window)) {
        moveFrame(window, place_(window->size().grownBy(guess_)), guess_);
        if (framed(window) || frameless(window))
            deleteLater();
        else
            window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            framed(window_)) {
            window_->removeEventFilter(this);
            if (ownFrame(window_) != guess_)
                window_->move(place_(window_->frameGeometry().size()));
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    FramePlace place_;
    QMargins guess_;
};

void place(QWidget* window, FramePlace at) {
    for (PlaceAgainWhenFramed* earlier : window->findChildren<PlaceAgainWhenFramed*>(Qt::FindDirectChildrenOnly))
        delete earlier;
    new PlaceAgainWhenFramed(window, std::move(at));
}

} // namespace

void FrameOnScreen(QWidget* window) {
    const PlatformAnswers a = Platform::Probe();
    place(window, [a](QSize frame) {
        return QPoint((a.screenWidthPx - frame.width()) / 2, (a.screenHeightPx - frame.height()) / 2);
    });
}

void FrameOnWorkArea(QWidget* window) {
    const PlatformAnswers a = Platform::Probe();
    int w = a.screenWidthPx;
    int h = a.screenHeightPx;
    if (a.workAreaPx) {
        w = a.workAreaPx->x() + a.workAreaPx->width();
        h = a.workAreaPx->y() + a.workAreaPx->height();
    }
    place(window, [w, h](QSize frame) {
        return QPoint(static_cast<int>((w - frame.width()) / 2.0f), static_cast<int>((h - frame.height()) / 2.0f));
    });
}

void In(QWidget* window, const QRect& area) {
    place(window, [area](QSize frame) {
        return QPoint(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    });
}

void OnPrimaryScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        In(window, screen->geometry());
}

void At(QWidget* window, QPoint centre) {
    place(window, [centre](QSize frame) { return centre - QPoint(frame.width() / 2, frame.height() / 2); });
}

} // namespace Centre

#include "Centre.moc"
