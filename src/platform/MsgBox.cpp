/*
 * Shows a message box described by a style number and turns the button clicked back into a vb
 * answer. A responder set through SetMsgBoxResponder is asked first, and a QMessageBox appears
 * only when there is none or it gives no answer. ArmedWindows is installed before the box shows.
 * The style's low three bits pick the button set, the bits of 0x70 the icon and the bits of 0x300
 * the default button, each mapped through a lookup below.
 */
#include "platform/MsgBox.h"

#include "platform/ArmedWindows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// One responder for the whole program, made on first use, so replacing it changes every later
// call.
MsgBoxResponder& responder() {
    static MsgBoxResponder r;
    return r;
}

struct ButtonDef {
    int answer;
    QMessageBox::StandardButton button;
};

// The order matters because the default button is chosen by position: vbDefaultButton2 with
// vbYesNoCancel picks No. A set not listed falls back to a lone OK.
std::vector<ButtonDef> buttonsFor(int set) {
    using SB = QMessageBox::StandardButton;
    switch (set) {
    case vb::vbOKCancel:
        return {{vb::vbOK, SB::Ok}, {vb::vbCancel, SB::Cancel}};
    case vb::vbAbortRetryIgnore:
        return {{vb::vbAbort, SB::Abort}, {vb::vbRetry, SB::Retry}, {vb::vbIgnore, SB::Ignore}};
    case vb::vbYesNoCancel:
        return {{vb::vbYes, SB::Yes}, {vb::vbNo, SB::No}, {vb::vbCancel, SB::Cancel}};
    case vb::vbYesNo:
        return {{vb::vbYes, SB::Yes}, {vb::vbNo, SB::No}};
    case vb::vbRetryCancel:
        return {{vb::vbRetry, SB::Retry}, {vb::vbCancel, SB::Cancel}};
    default:
        return {{vb::vbOK, SB::Ok}};
    }
}

QMessageBox::Icon iconFor(int icon) {
    switch (icon) {
    case vb::vbCritical:
        return QMessageBox::Critical;
    case vb::vbQuestion:
        return QMessageBox::Question;
    case vb::vbExclamation:
        return QMessageBox::Warning;
    case vb::vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void SetMsgBoxResponder(MsgBoxResponder r) {
    responder() = std::move(r);
}

int MsgBox(const QString& text, int style, const QString& title, QWidget* parent) {
    const MsgBoxCall call{text, title, style};
    if (responder())
        if (const std::optional<int> answer = responder()(call))
            return *answer;

    ArmedWindows::Install();
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(iconFor(call.icon()));
    const auto defs = buttonsFor(call.buttons());
    for (const auto& d : defs)
        box.addButton(d.button);
    const std::size_t def = call.defaultButton() == vb::vbDefaultButton3   ? 2
                            : call.defaultButton() == vb::vbDefaultButton2 ? 1
                                                                           : 0;
    // A default past the end of the set, such as vbDefaultButton3 on vbOKCancel (index 2 of 2),
    // leaves Qt's own default in place.
    if (def < defs.size())
        box.setDefaultButton(defs[def].button);
    // Escape and the close button give the gentlest answer the box offers.
    for (auto gentle : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (box.button(gentle)) {
            box.setEscapeButton(gentle);
            break;
        }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& d : defs)
        if (d.button == clicked)
            return d.answer;
    // No listed button was clicked: a box with several buttons answers Cancel when it has one and
    // No otherwise, and a one-button box answers OK.
    return defs.size() > 1 ? (box.button(QMessageBox::Cancel) ? vb::vbCancel : vb::vbNo) : vb::vbOK;
}
