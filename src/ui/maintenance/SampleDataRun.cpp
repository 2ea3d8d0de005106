/*
 * Writes the sample booking month files into the data folder for the desk's test-data button,
 * asking first before it replaces existing files. The writer gets a random 64-bit seed and a
 * callback that lets Qt process events between month files, so the window stays live. A flag, the
 * disabled button and QPointer checks guard against a second run and against the desk or button
 * vanishing in the meantime. The caller learns only whether any file was written.
 */
#include "ui/maintenance/SampleDataRun.h"

#include "core/maintenance/SampleData.h"
#include "platform/MsgBox.h"
#include "platform/Pause.h"
#include "platform/ShownPath.h"
#include "ui/common/Errors.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <random>

namespace SampleDataRun {

namespace {
// Blocks a second run started from the events processed during a run.
bool running = false;
}

bool Run(ProgramState& state, QWidget* window) {
    if (running || state.options().readOnly())
        return false;
    const std::string& dataRoot = state.settings.DataRoot;
    if (SampleData::AnyMonthFileExists(dataRoot) &&
        MsgBox(QStringLiteral("The sample bookings replace the booking files of 2010 to 2012 already in the data "
                              "folder.\r\nDo you wish to proceed?"),
               vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, QStringLiteral("Kestrane"), window) != vb::vbYes)
        return false;

    running = true;
    // The run lets the desk paint between month files; what the user does
    // meanwhile (save, delete, stamp, open a booking, close the desk) waits
    // until the files are written, and then runs.
    const StartUp::InputHold held;
    const QPointer<QWidget> desk(window);
    QPointer<QPushButton> button = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    if (button)
        button->setEnabled(false);
    std::random_device seed;
    const SampleData::RunResult result = SampleData::WriteMonthFiles(
        dataRoot, (static_cast<std::uint64_t>(seed()) << 32) | seed(), [] { QCoreApplication::processEvents(); });
    if (button)
        button->setEnabled(true);
    running = false;
    // The desk was deleted while events ran: nothing is reported, and the caller is told that no
    // file was written.
    if (!desk)
        return false;

    if (!result.failures.empty()) {
        const SampleData::FileFailure& first = result.failures.front();
        MsgBox(QStringLiteral("Sample bookings could not be written to %1 of the 36 month files.\r\n%2: %3")
                   .arg(result.failures.size())
                   .arg(ShownPath::Text(first.path), Errors::Reason(first.error)),
               vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Kestrane"), window);
    }
    // True when at least one file was written, so a partly failed run still refreshes the list.
    return result.written > 0;
}

} // namespace SampleDataRun
