#pragma once

class QObject;

// Whether the control is a box that typing goes into: a text box, an
// editable drop-down or a number box that is not read-only.
bool TakesTyping(const QObject* control);
