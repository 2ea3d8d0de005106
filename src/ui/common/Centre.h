#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Placing a window, its frame included, in the middle of the screen or of a
// given area. Before a window is first shown its frame is taken to be that of
// the program's windows already framed, and the window is placed again once
// the window system has framed it, should its frame differ.
namespace Centre {

// The window with its frame on the whole screen, as the desktop reports it.
void FrameOnScreen(QWidget* window);
// The window with its frame on the desktop's work area (the screen less its
// panels); on the whole screen when the desktop cannot tell.
void FrameOnWorkArea(QWidget* window);
// The window with its frame in the middle of area.
void In(QWidget* window, const QRect& area);
// The window with its frame on the primary screen, when there is one.
void OnPrimaryScreen(QWidget* window);
// The window with its frame around a point.
void At(QWidget* window, QPoint centre);

} // namespace Centre
