/*
 * Drives a booking's location window (frmDetail) and personal window (frmPDetail) with Qt Test key
 * and mouse events. It checks both what they show from state.CurrentRecord and what they write
 * back into it. Each test builds its windows on the fixture's ProgramState after SetUp has given
 * every shown field a distinct value, so a value in the wrong box is caught. The fixture's
 * RecordingResponder keeps each message box the windows raise, so a test can assert there were
 * none or check the title, text and style of each. The free helpers stand for user gestures, and
 * pressF1On installs a recording shell opener for one key press only.
 */
#include "ui/desk/frmDetail.h"
#include "UiTestSupport.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "ui/desk/frmPDetail.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The two detail windows of a booking, typed into and clicked as a
// receptionist does; the fields they edit are the current booking's.
class DetailTest : public ::testing::Test {
  protected:
    // Declared before state, and members are built in declaration order, so the folder exists when
    // state is made from it.
    TestProgramFolder folder;
    ProgramState state = folder.makeState();
    // Collects the message boxes raised while the fixture lives; tests read calls() and, where no
    // box may appear, expect it empty.
    RecordingResponder boxes;

    void SetUp() override {
        // Each field gets a value no other field has. Both notes fields carry the record's "\r\n"
        // breaks, which the windows show as "\n".
        BookingFields& r = state.CurrentRecord;
        r.RegNo = "0311-0042";
        r.FirstName = "Ann";
        r.LastName = "Smith";
        r.Gender = "F";
        r.Salutation = "Mrs.";
        r.Category = "CONTRACTOR";
        r.Department = "STORES";
        r.OurReference = "PO-7";
        r.ReportingTo = "J. Bloggs";
        r.HostPhone = "2231";
        r.HostPager = "88";
        r.Location = "B12";
        r.WorkDescription = "MEETING";
        r.AdditionalInfo = "first\r\nsecond";
        r.AccessAreas = "OFFICES ONLY";
        r.Restrictions = "escorted";
        r.AddressLine = "1 High Street";
        r.Town = "Leeds";
        r.County = "Yorks";
        r.PostCode = "LS1 1AA";
        r.HomePhone = "0113 000";
        r.DateOfBirth = "01-02-1980";
        // "1" is the ticked state of the medicine box; unticking stores "0".
        r.OnPrescriptionMedicine = "1";
        r.MedicineUsed = "Insulin";
        r.PrescriptionNotes = "Diabetic\r\nCarries kit";
        r.KinName = "Bob Smith";
        r.KinPhone = "0700";
        r.KinWorkPhone = "0800";
        r.KinEmail = "bob@example.com";
    }

    void writePickLists(const std::string& text) {
        // Binary mode writes the text's "\r\n" as given. The location window reads its pick lists
        // from this file when it is built.
        std::ofstream(folder.path() + "_KSF/KSystem/KACustom.ini", std::ios::binary) << text;
    }
    void expectSameFields(const BookingFields& expected) {
        // Goes by index over all FieldCount fields and names any index that differs, so a test
        // proves that no field at all changed.
        for (int i = 0; i < BookingFields::FieldCount; ++i)
            EXPECT_EQ(state.CurrentRecord.Field(i), expected.Field(i)) << "field " << i;
    }
};

QLineEdit* box(QWidget* w, const char* name) {
    return Control<QLineEdit>(w, name);
}

// End, then the text: typed after the value, which shows from its start.
void append(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_End);
    TypeText(box, text);
}

void click(QWidget* w, const char* button) {
    // A real left click, so the button's clicked path runs as it does for a user rather than
    // through a direct call into the window.
    QTest::mouseClick(Control<QPushButton>(w, button), Qt::LeftButton);
}

// Ctrl+A and Delete, as a user empties a notes box.
void empty(QPlainTextEdit* notes) {
    QTest::keyClick(notes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(notes, Qt::Key_Delete);
}

QStringList items(QComboBox* combo) {
    // Items in order with their exact text, leading and trailing spaces kept, so whole lists can
    // be compared.
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

std::string pressF1On(QWidget* target) {
    std::string opened;
    // Replaced by an opener that only records the path and reports success, so no help page really
    // opens.
    StartUp::SetShellOpener([&](const std::string& path, const std::string&) {
        opened = path;
        return true;
    });
    QTest::keyClick(target, Qt::Key_F1);
    // Reset straight after the key press, because the lambda holds a reference to the local
    // opened, which would dangle once this returns. The result is empty if F1 opened nothing.
    StartUp::SetShellOpener(nullptr);
    return opened;
}

} // namespace

// --- Location details ----------------------------------------------------------------

TEST_F(DetailTest, LocationShowsTheBookingAndCopiesEdits) {
    frmDetail w(state);
    User::ShowActive(&w);
    EXPECT_EQ(w.windowTitle(), "ON-SITE LOCATION AND WORK DETAIL");
    EXPECT_EQ(state.HelpTopic, 60);
    EXPECT_EQ(box(&w, "LocRegNoTB")->text(), "0311-0042");
    EXPECT_EQ(box(&w, "LocCatTB")->text(), "CONTRACTOR");
    EXPECT_EQ(box(&w, "LocSaluTB")->text(), "Mrs.");
    // The full name joins FirstName and LastName with one space, so "Ann" and "Smith" give "Ann
    // Smith"; the box is read only.
    EXPECT_EQ(box(&w, "LocFullNameTB")->text(), "Ann Smith");
    EXPECT_EQ(box(&w, "LocDepTb")->text(), "STORES");
    EXPECT_TRUE(box(&w, "LocFullNameTB")->isReadOnly());
    EXPECT_EQ(box(&w, "LocVisitingTB")->text(), "J. Bloggs");
    EXPECT_EQ(Control<QComboBox>(&w, "DescOWCB")->currentText(), "MEETING");
    EXPECT_EQ(Control<QComboBox>(&w, "SelectACB")->currentText(), "OFFICES ONLY");
    // The record's "first\r\nsecond" shows as two lines joined by "\n".
    EXPECT_EQ(Control<QPlainTextEdit>(&w, "LocInfoTB")->toPlainText(), "first\nsecond");
    EXPECT_EQ(box(&w, "LocLocTB")->maxLength(), 28);
    EXPECT_EQ(Control<QPushButton>(&w, "cmdDCLEAR")->text(), "Clear...");

    // Edits reach the record as they are typed, before any OK: "2231" with "9" appended is stored
    // as "22319".
    append(box(&w, "LocTelTB"), "9");
    append(box(&w, "LocPagTB"), "1");
    auto* restrictions = Control<QPlainTextEdit>(&w, "LocRestrTB");
    // Ctrl+End puts the cursor after the last line. The typed "\n" is stored as "\r\n", giving
    // "escorted\r\nno labs".
    QTest::keyClick(restrictions, Qt::Key_End, Qt::ControlModifier);
    TypeText(restrictions, "\nno labs");
    EXPECT_EQ(state.CurrentRecord.HostPhone, "22319");
    EXPECT_EQ(state.CurrentRecord.HostPager, "881");
    EXPECT_EQ(state.CurrentRecord.Restrictions, "escorted\r\nno labs");
    // Typing into these boxes raised no message box.
    EXPECT_TRUE(boxes.calls().empty());
    // F1 in a box opens the booking help page under the program folder and leaves HelpTopic at the
    // window's 60.
    EXPECT_EQ(pressF1On(box(&w, "LocTelTB")), folder.path() + "KestraneDocs/makebooking3.html");
    EXPECT_EQ(state.HelpTopic, 60);
}

// The booking's number, category and department show whole in the boxes
// that only show them: no part is scrolled out of sight; the window widened
// for them stands in the middle of the screen, all of it on it.
TEST_F(DetailTest, NumberAndPickListValuesShowWhole) {
    // The screen answers are set only while the two windows are built, and they are cleared before
    // either window is shown.
    PlatformAnswers screen;
    screen.screenWidthPx = 1024;
    screen.screenHeightPx = 768;
    Platform::SetAnswers(screen);
    // A 12-digit number and long runs of "W", as long as the list editor takes, are the longest
    // values these boxes are checked with.
    state.CurrentRecord.RegNo = "140315888888";
    state.CurrentRecord.Category = std::string(25, 'W'); // as long as the list editor takes
    state.CurrentRecord.Department = std::string(24, 'W');
    frmDetail location(state);
    frmPDetail personal(state);
    Platform::ClearAnswers();
    for (QWidget* window : {static_cast<QWidget*>(&location), static_cast<QWidget*>(&personal)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        User::ShowActive(window);
        // frameGeometry includes the window frame, so the whole drawn window must lie inside 1024
        // by 768, with its centre within a pixel of (512, 384).
        const QRect placed = window->frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(placed)) << placed.x() << " " << placed.width();
        EXPECT_LE(std::abs(placed.center().x() - 512), 1);
        EXPECT_LE(std::abs(placed.center().y() - 384), 1) << "placed by the frame drawn once shown";
    }
    const std::pair<QWidget*, const char*> shown[] = {
        {&location, "LocRegNoTB"}, {&location, "LocCatTB"}, {&location, "LocDepTb"}, {&personal, "PersRegNoTB"}};
    for (const auto& [window, name] : shown) {
        SCOPED_TRACE(name);
        User::ShowActive(window);
        QLineEdit* b = box(window, name);
        // The cursor is placed at the end and then at the start, and each position is read in the
        // box's own coordinates. If the text were wider than the box, moving the cursor would
        // scroll it, and the two positions would differ by less than the text's full advance.
        b->setCursorPosition(static_cast<int>(b->text().size()));
        const int end = b->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        b->setCursorPosition(0);
        EXPECT_EQ(end - b->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                  b->fontMetrics().horizontalAdvance(b->text()))
            << b->text().toStdString();
    }
}

TEST_F(DetailTest, LocationCancelRestoresOkAndCloseKeep) {
    // Snapshot taken before any window is built, for comparing after Cancel.
    const BookingFields original = state.CurrentRecord;
    {
        frmDetail w(state);
        // OnNextModal runs its lambda once exec() has the window open. The typed "5" reaches the
        // record while the window is open, yet Cancel ends exec with Rejected and every field is
        // back as it was.
        auto watch = OnNextModal([](QWidget* modal) {
            append(box(modal, "LocTelTB"), "5");
            click(modal, "cmdCancelLocWD");
        });
        EXPECT_EQ(w.exec(), QDialog::Rejected);
        expectSameFields(original);
    }
    {
        frmDetail w(state);
        User::ShowActive(&w);
        // Clear empties the boxes the user fills but keeps Department. It stores " -  Select  - "
        // in the two pick fields while their combos show empty. Cancel then undoes the Clear as
        // well.
        click(&w, "cmdDCLEAR");
        EXPECT_EQ(box(&w, "LocOurRefTB")->text(), "");
        EXPECT_EQ(box(&w, "LocDepTb")->text(), "STORES");
        EXPECT_EQ(Control<QComboBox>(&w, "DescOWCB")->currentText(), "");
        EXPECT_EQ(Control<QComboBox>(&w, "SelectACB")->currentText(), "");
        EXPECT_EQ(state.CurrentRecord.HostPhone, "");
        EXPECT_EQ(state.CurrentRecord.Restrictions, "");
        EXPECT_EQ(state.CurrentRecord.WorkDescription, " -  Select  - ");
        EXPECT_EQ(state.CurrentRecord.AccessAreas, " -  Select  - ");
        EXPECT_EQ(state.CurrentRecord.Department, "STORES");
        click(&w, "cmdCancelLocWD");
        EXPECT_FALSE(w.isVisible());
        expectSameFields(original);
    }
    {
        frmDetail w(state);
        User::ShowActive(&w);
        append(box(&w, "LocTelTB"), "0");
        // OK keeps the edit: "2231" with "0" becomes "22310".
        click(&w, "cmdOKLocWD");
        EXPECT_EQ(state.CurrentRecord.HostPhone, "22310");
    }
    {
        frmDetail w(state);
        User::ShowActive(&w);
        append(box(&w, "LocLocTB"), "A");
        w.close(); // the title bar's close keeps the edits
        // The close kept "B12" with "A" as "B12A", and the earlier OK still stands in HostPhone.
        EXPECT_EQ(state.CurrentRecord.Location, "B12A");
        EXPECT_EQ(state.CurrentRecord.HostPhone, "22310");
    }
}

TEST_F(DetailTest, LocationPickListsComeFromTheListFile) {
    const QString longest(40, u'W'); // as long as the list editor takes
    // The expected lists below show how the file is read. The description combo takes the DESCRIPT
    // items and then the OTHERSEC ones, each with a leading space, and CATEGORY's item is in
    // neither combo. A header with trailing text still opens its section. The blank line, the ";"
    // line and the line after it add nothing. A leading tab is kept, and a repeated item is listed
    // twice.
    writePickLists("[CATEGORY]\r\nGUEST\r\n[DESCRIPT]\r\nMEETING\r\n" + longest.toStdString() +
                   "\r\n[OTHERSEC]\r\nTOUR\r\n\r\n"
                   "[SELECTAC]  remark\r\nLAB\r\n;comment\r\nIGNORED\r\n[SELECTAC]\r\n\tTABBED\r\nLAB\r\n");
    frmDetail w(state);
    User::ShowActive(&w);
    QComboBox* desc = Control<QComboBox>(&w, "DescOWCB");
    QComboBox* access = Control<QComboBox>(&w, "SelectACB");
    EXPECT_EQ(items(desc), QStringList({" MEETING", u' ' + longest, " TOUR"}));
    // The open list shows its longest item whole.
    QTest::mouseClick(desc, Qt::LeftButton, {}, QPoint(desc->width() - 5, desc->height() / 2));
    ASSERT_TRUE(desc->view()->isVisible());
    // The open list's viewport is at least as wide as the size hint of item 1, the 40-W one.
    EXPECT_GE(desc->view()->viewport()->width(), desc->view()->sizeHintForIndex(desc->model()->index(1, 0)).width());
    QTest::keyClick(desc->view(), Qt::Key_Escape);
    EXPECT_EQ(items(access), QStringList({" LAB", " \tTABBED", " LAB"}));
    // The combo shows the booking's value without the items' leading space, and not the first
    // item.
    EXPECT_EQ(desc->currentText(), "MEETING"); // the booking's value, not the first item

    // Picking " TOUR" stores it with the leading space dropped.
    User::Pick(desc, " TOUR");
    EXPECT_EQ(state.CurrentRecord.WorkDescription, "TOUR");
    // The keyboard chooses too; setting the text from code does not.
    access->setFocus();
    // Down from the booking's value chooses an item and stores "LAB". setEditText from code then
    // changes what shows but stores nothing.
    QTest::keyClick(access, Qt::Key_Down);
    EXPECT_EQ(state.CurrentRecord.AccessAreas, "LAB");
    access->setEditText("ELSEWHERE");
    EXPECT_EQ(state.CurrentRecord.AccessAreas, "LAB");
    // Typed text could never reach the field, so none is taken.
    TypeText(access->lineEdit(), "X");
    EXPECT_EQ(access->currentText(), "ELSEWHERE");
    // Nothing on this window raised a message box.
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(DetailTest, LocationOpensWithoutTheListFile) {
    // With the list file gone, building the window raises one critical OK-only box before the
    // window is shown. The combos stay empty, while the record's other values still fill their
    // boxes.
    std::filesystem::remove(folder.path() + "_KSF/KSystem/KACustom.ini");
    frmDetail w(state);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Could not load the DL/INI Lists FILE LOAD ERROR");
    EXPECT_EQ(boxes.calls()[0].title, "Contact Brantholm and Quote [ LE-5-7853 ]");
    EXPECT_EQ(boxes.calls()[0].style, vb::vbCritical | vb::vbOKOnly);
    EXPECT_EQ(Control<QComboBox>(&w, "DescOWCB")->count(), 0);
    EXPECT_EQ(box(&w, "LocTelTB")->text(), "2231");
}

TEST_F(DetailTest, LocationNoticesOnEveryClick) {
    frmDetail w(state);
    User::ShowActive(&w);
    auto* info = Control<QPlainTextEdit>(&w, "LocInfoTB");
    // Each click into either notes box raises its own information box, including a second click
    // into the same box, so three clicks give three boxes. The notes still take typing afterwards.
    QTest::mouseClick(info->viewport(), Qt::LeftButton);
    QTest::mouseClick(info->viewport(), Qt::LeftButton);
    QTest::mouseClick(Control<QPlainTextEdit>(&w, "LocRestrTB")->viewport(), Qt::LeftButton);
    ASSERT_EQ(boxes.calls().size(), 3u);
    for (const MsgBoxCall& c : boxes.calls()) {
        EXPECT_EQ(c.title, "Kestrane");
        EXPECT_EQ(c.style, vb::vbInformation | vb::vbOKOnly);
    }
    EXPECT_EQ(boxes.calls()[1].text, "Additional Information Text - Not implemented on this version");
    EXPECT_EQ(boxes.calls()[2].text, "Restrictions Text - Not implemented on this version");
    QTest::keyClick(info, Qt::Key_End, Qt::ControlModifier);
    TypeText(info, "!");
    EXPECT_EQ(state.CurrentRecord.AdditionalInfo.back(), '!');
}

// --- What a booking file can hold ----------------------------------------------------------

// Alt with a letter or digit, the desk's Alt+S, N and D among them, types
// nothing into either window; what Escape keeps is what the user typed.
TEST_F(DetailTest, TypedTextIsKeptToLatin1AndAltKeysTypeNothing) {
    const BookingFields original = state.CurrentRecord;
    // Each window in turn through a QDialog pointer, so one loop checks both.
    for (const bool personal : {false, true}) {
        std::unique_ptr<QDialog> details;
        if (personal)
            details = std::make_unique<frmPDetail>(state);
        else
            details = std::make_unique<frmDetail>(state);
        User::ShowActive(details.get());
        // AltKeysInEveryBox returns whatever the Alt keys typed into the window's boxes, and it
        // must be empty.
        EXPECT_EQ(User::AltKeysInEveryBox(details.get()), "") << personal;
        // Escape closes the window as Cancel does, and the record is as before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(details->isVisible());
        expectSameFields(original);
    }
    EXPECT_TRUE(boxes.calls().empty());

    frmDetail w(state);
    User::ShowActive(&w);
    QLineEdit* tel = box(&w, "LocTelTB");
    User::Retype(tel, QString::fromUtf8("\u00e9\u20ac"));
    tel->insert(QString::fromUtf8("\U0001F600x"));        // pasted: one character outside the Basic Plane
    EXPECT_EQ(tel->text(), QString::fromUtf8("\u00e9x")); // refused, not stored as "?"
    EXPECT_EQ(tel->cursorPosition(), 2);
    EXPECT_EQ(state.CurrentRecord.HostPhone, "\xe9x");

    frmPDetail p(state);
    User::ShowActive(&p);
    auto* notes = Control<QPlainTextEdit>(&p, "PersIOPDTB");
    empty(notes);
    // The euro sign is dropped, and the line break is stored as "\r\n".
    TypeText(notes, QString::fromUtf8("a\u20ac\nb"));
    EXPECT_EQ(notes->toPlainText(), "a\nb");
    EXPECT_EQ(state.CurrentRecord.PrescriptionNotes, "a\r\nb");

    // The notes fit the booking's 100 columns, each line break stored in four.
    empty(notes);
    // Worked through: 40 "x" plus a break counted as four leaves room for 100 - 44 = 56 of the 100
    // pasted "y". The stored form is 40 + 2 + 56 = 98 bytes, and the typed "z" finds no room.
    notes->insertPlainText(QString(40, 'x') + "\n" + QString(100, 'y')); // pasted
    EXPECT_EQ(notes->toPlainText(), QString(40, 'x') + "\n" + QString(56, 'y'));
    TypeText(notes, "z");
    EXPECT_EQ(state.CurrentRecord.PrescriptionNotes.size(), 98u);
}

// --- Personal details ----------------------------------------------------------------

TEST_F(DetailTest, PersonalShowsTheBookingAndCopiesEdits) {
    // "<$c>" in the stored notes shows as a line break, and opening the window leaves the stored
    // form unchanged.
    state.CurrentRecord.PrescriptionNotes = "Diabetic<$c>Carries kit"; // as left by a save
    frmPDetail w(state);
    User::ShowActive(&w);
    EXPECT_EQ(w.windowTitle(), "PERSONAL DETAILS");
    EXPECT_EQ(box(&w, "PersRegNoTB")->text(), "0311-0042");
    EXPECT_EQ(box(&w, "PersFullNaTB")->text(), "Ann Smith");
    EXPECT_EQ(box(&w, "Genbox3TB")->text(), "F");
    EXPECT_EQ(box(&w, "PersKinEMATB")->text(), "bob@example.com");
    EXPECT_EQ(box(&w, "PersKinEMATB")->maxLength(), 42);
    EXPECT_EQ(Control<QPlainTextEdit>(&w, "PersIOPDTB")->toPlainText(), "Diabetic\nCarries kit");
    EXPECT_EQ(state.CurrentRecord.PrescriptionNotes, "Diabetic<$c>Carries kit"); // opening is no change
    QCheckBox* medicine = Control<QCheckBox>(&w, "PersIOPMck");
    EXPECT_TRUE(medicine->isChecked());

    QComboBox* sal = Control<QComboBox>(&w, "SalCB");
    EXPECT_EQ(sal->currentText(), "Mrs.");
    // The five salutations in order, "Mr. " with its trailing space. Text typed into the combo
    // never reaches the field, while a picked item is stored exactly, space included.
    EXPECT_EQ(items(sal), QStringList({"Mr. ", "Mrs.", "Miss", "Dr.", "Prof."}));
    TypeText(sal->lineEdit(), "Sir");
    EXPECT_EQ(state.CurrentRecord.Salutation, "Mrs.");
    User::Pick(sal, "Mr. ");
    EXPECT_EQ(state.CurrentRecord.Salutation, "Mr. ");

    // A click 8 pixels in from the left edge at mid-height. Each click toggles the field between
    // "1" and "0".
    const QPoint tick(8, medicine->height() / 2);
    QTest::mouseClick(medicine, Qt::LeftButton, {}, tick);
    EXPECT_EQ(state.CurrentRecord.OnPrescriptionMedicine, "0");
    QTest::mouseClick(medicine, Qt::LeftButton, {}, tick);
    EXPECT_EQ(state.CurrentRecord.OnPrescriptionMedicine, "1");
    append(box(&w, "PersTownTB"), "!");
    EXPECT_EQ(state.CurrentRecord.Town, "Leeds!");
    // The same help page as the location window opens, with HelpTopic set to 61.
    EXPECT_EQ(pressF1On(box(&w, "PersTownTB")), folder.path() + "KestraneDocs/makebooking3.html");
    EXPECT_EQ(state.HelpTopic, 61);

    // An empty field opens unticked, and opening does not rewrite it to "0".
    state.CurrentRecord.OnPrescriptionMedicine = "";
    frmPDetail again(state);
    EXPECT_FALSE(Control<QCheckBox>(&again, "PersIOPMck")->isChecked());
    EXPECT_EQ(state.CurrentRecord.OnPrescriptionMedicine, "");
}

TEST_F(DetailTest, PersonalClearCancelAndOk) {
    const BookingFields original = state.CurrentRecord;
    {
        frmPDetail w(state);
        User::ShowActive(&w);
        // Clear keeps the name and gender, empties the salutation and unticks the medicine box.
        // Cancel then restores every field.
        click(&w, "cmdPCLEAR");
        EXPECT_EQ(box(&w, "PersFullNaTB")->text(), "Ann Smith");
        EXPECT_EQ(box(&w, "Genbox3TB")->text(), "F");
        EXPECT_EQ(Control<QComboBox>(&w, "SalCB")->currentText(), "");
        EXPECT_FALSE(Control<QCheckBox>(&w, "PersIOPMck")->isChecked());
        click(&w, "cmdCancePD");
        expectSameFields(original);
    }
    {
        frmPDetail w(state);
        User::ShowActive(&w);
        click(&w, "cmdPCLEAR");
        // Clear then OK stores "0" for the medicine box and empties each field in the list below,
        // OurReference among them, while FirstName and Gender stay.
        click(&w, "cmdOKPD");
    }
    const BookingFields& r = state.CurrentRecord;
    EXPECT_EQ(r.OnPrescriptionMedicine, "0");
    for (const std::string* f :
         {&r.Salutation, &r.OurReference, &r.AddressLine, &r.Town, &r.County, &r.PostCode, &r.HomePhone, &r.DateOfBirth,
          &r.MedicineUsed, &r.PrescriptionNotes, &r.KinName, &r.KinPhone, &r.KinWorkPhone, &r.KinEmail})
        EXPECT_EQ(*f, "");
    EXPECT_EQ(r.FirstName, "Ann");
    EXPECT_EQ(r.Gender, "F");
    {
        frmPDetail w(state);
        User::ShowActive(&w);
        TypeText(box(&w, "PersKinNameTB"), "Eve");
        // Closing from the title bar keeps the typed kin name.
        w.close();
        EXPECT_EQ(state.CurrentRecord.KinName, "Eve");
    }
}

// The address is checked when the focus moves to another box of the window,
// by Tab or by a click, never when another window takes it.
TEST_F(DetailTest, PersonalEmailIsLowerCasedAndChecked) {
    frmPDetail w(state);
    User::ShowActive(&w);
    QLineEdit* email = box(&w, "PersKinEMATB");
    User::Retype(email, "Bob.Smith@Example.COM");
    // Leaving by Tab lower-cases a valid address in both the box and the record, and shows no box.
    QTest::keyClick(email, Qt::Key_Tab);
    EXPECT_EQ(email->text(), "bob.smith@example.com");
    EXPECT_EQ(state.CurrentRecord.KinEmail, "bob.smith@example.com");
    EXPECT_TRUE(boxes.calls().empty());

    User::Retype(email, "BAD");
    // Another window taking the focus neither checks nor lower-cases "BAD".
    QWidget other;
    User::ShowActive(&other);
    EXPECT_EQ(email->text(), "BAD");
    EXPECT_TRUE(boxes.calls().empty());
    User::ShowActive(&w);

    // Each address fails one check, which the box title names. The box text is the same for all,
    // and the address stays as typed.
    const std::pair<const char*, const char*> bad[] = {
        {"bob smith@example.com", "Kestrane [Bad format: spaces in address]"},
        {"b@x.com", "Kestrane [Bad Domain Name]"},
        {"bob.example.com", "Kestrane [Bad Format Missing @ ]"},
        {"bob@example", "Kestrane [Bad Domain Identity]"}};
    for (const auto& [address, title] : bad) {
        boxes.clear();
        User::Retype(email, address);
        QTest::keyClick(email, Qt::Key_Tab);
        ASSERT_EQ(boxes.calls().size(), 1u) << address;
        EXPECT_EQ(boxes.calls()[0].title, title);
        EXPECT_EQ(boxes.calls()[0].text, "Attention: Please note the E-mail address entered is not valid  ");
        EXPECT_EQ(email->text(), address); // the warning changes nothing
    }

    boxes.clear();
    // An address made only of blanks raises no box when the focus leaves by a click.
    User::Retype(email, "   ");
    QTest::mouseClick(box(&w, "PersKinNameTB"), Qt::LeftButton);
    EXPECT_TRUE(boxes.calls().empty());
}
