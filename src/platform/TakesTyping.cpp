/*
 * Decides whether a control accepts typed text by testing it against each editable Qt widget type
 * in turn and reading that type's read-only or editable flag; any other control gives false.
 */
#include "platform/TakesTyping.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool TakesTyping(const QObject* control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return !box->isReadOnly();
    // A fixed drop-down only offers its items, so it takes typing only when editable.
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->isReadOnly();
    return false;
}
