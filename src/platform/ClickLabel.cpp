#include "platform/ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

// A move over the label is the label's own: passed on, it would reach the
// window under it as a move off the label.
void ClickLabel::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMoved(e->position().toPoint());
    e->accept();
}

void ClickLabel::keyPressEvent(QKeyEvent* e) {
    const bool press = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    if (press && !(e->modifiers() & ~Qt::KeypadModifier)) {
        if (!e->isAutoRepeat()) // held down, it clicks once
            emit clicked();
        e->accept();
        return;
    }
    QLabel::keyPressEvent(e);
}

// A picture has no text to underline or frame: the focus shows as a frame
// in the highlight colour, plain enough to find on the window.
void ClickLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
