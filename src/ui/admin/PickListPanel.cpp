/*
 * Edits one section of the custom pick-list file at a time. Choosing a list name in the drop-down
 * sets the typing limit; List stores that list's section key and reads the section into the list
 * box, each item shown behind one space. Add and Remove send the typed text or the highlighted
 * line (with which of its equal lines it is) to PickListEdit, and afterChange reports the result,
 * shows the restart note on success and reads the section again. Typing is filtered so the box
 * only ever holds characters from 0x20 to 0xFF.
 */
#include "ui/admin/PickListPanel.h"

#include "core/TextUtil.h"
#include "core/admin/PickListEdit.h"
#include "core/desk/PickListFile.h"
#include "platform/Latin1Text.h"
#include "platform/MsgBox.h"
#include "ui/common/Errors.h"
#include "ui/common/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using Latin1::FromBytes;
using Latin1::ToBytes;
using namespace Widgets;

namespace {

// The drop-down's first entry; List compares the trimmed chosen name to it to tell that no list
// was chosen.
const char* const SelectText = "- Select -";

} // namespace

PickListPanel::PickListPanel(ProgramState& state, QWidget* parent) : QWidget(parent), state_(state) {
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);

    Named(Caption(this, QStringLiteral("Built-in Lists"), QRect(12, 8, 200, 20), true), "Label20");
    Named(Caption(this, QStringLiteral("EDIT LISTS"), QRect(12, 32, 200, 18), true), "Label21");

    Named(Caption(this, QStringLiteral("Select drop-down box to edit"), QRect(12, 56, 220, 18)), "Label23");
    cbSetSelectList = new QComboBox(this);
    cbSetSelectList->setObjectName(QStringLiteral("cbSetSelectList"));
    cbSetSelectList->addItems({QString::fromLatin1(SelectText), QStringLiteral("CATEGORY"),
                               QStringLiteral("DEPARTMENT"), QStringLiteral("DESCRIPTION OF WORK"),
                               QStringLiteral("SELECT ACCESS")});
    cbSetSelectList->setGeometry(12, 76, 220, 26);
    // activated fires only when the user chooses an entry, so setting the typing limit follows the
    // user's choice.
    connect(cbSetSelectList, &QComboBox::activated, this, &PickListPanel::cbSetSelectList_Click);

    cmdSetList = Button(this, "cmdSetList", QStringLiteral("List"), QString(), QRect(240, 76, 70, 26));
    connect(cmdSetList, &QPushButton::clicked, this, &PickListPanel::cmdSetList_Click);

    ListSection = new QListWidget(this);
    ListSection->setObjectName(QStringLiteral("ListSection"));
    ListSection->setFont(courier);
    // Rows exactly as tall as the font put an accent or a tall capital of the
    // first item against the frame: a pixel of room around each keeps it whole.
    ListSection->setSpacing(1);
    ListSection->setGeometry(12, 110, 330, 250);
    connect(ListSection, &QListWidget::itemSelectionChanged, this, &PickListPanel::ListSection_Click);

    Named(Caption(this, QStringLiteral("To add a new list item, type in the text here, then click [ Add ]."),
                  QRect(356, 110, 220, 36)),
          "Label24");
    ActiveText = new QLineEdit(this);
    ActiveText->setObjectName(QStringLiteral("ActiveText"));
    ActiveText->setFont(courier);
    ActiveText->setGeometry(356, 150, 220, 26);
    connect(ActiveText, &QLineEdit::textChanged, this, &PickListPanel::ActiveText_Change);
    // textEdited fires for user edits and not for setText, so keepStorable's own setText does not
    // call it again, while textChanged still updates Add after it.
    connect(ActiveText, &QLineEdit::textEdited, this, &PickListPanel::keepStorable);

    cmdSetADD = Button(this, "cmdSetADD", QStringLiteral("Add"), QString(), QRect(356, 182, 80, 26));
    // Add and Remove start disabled; ActiveText_Change and ListSection_Click enable them once
    // there is text or a selection.
    cmdSetADD->setEnabled(false);
    connect(cmdSetADD, &QPushButton::clicked, this, &PickListPanel::cmdSetADD_Click);

    Named(Caption(this,
                  QStringLiteral("Any new item will be inserted after any highlighted line on the list, otherwise it "
                                 "will be added at the end. "),
                  QRect(356, 214, 220, 52)),
          "Label22");
    Named(Caption(this,
                  QStringLiteral("To delete a list item, first highlight it by selecting it with the mouse - then "
                                 "click the [ Remove ] button."),
                  QRect(356, 270, 220, 52)),
          "Label25");
    cmdSetDelete = Button(this, "cmdSetDelete", QStringLiteral("Remove"), QString(), QRect(356, 326, 80, 26));
    cmdSetDelete->setEnabled(false);
    connect(cmdSetDelete, &QPushButton::clicked, this, &PickListPanel::cmdSetDelete_Click);

    lachanges = Named(Caption(this, QStringLiteral("Changes will be available the next time you start Kestrane"),
                              QRect(12, 366, 560, 20)),
                      "lachanges");
    lachanges->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    // Shown by afterChange after a successful change and hidden again by HideChangesNote.
    lachanges->hide();

    // Every caption of the tab wraps within its place.
    for (QLabel* label : findChildren<QLabel*>())
        label->setWordWrap(true);
}

void PickListPanel::HideChangesNote() {
    lachanges->hide();
}

std::string PickListPanel::chosenName() const {
    // The combo text as trimmed Latin-1 bytes, the form PickListEdit and SelectText comparison
    // use.
    return Text::Trim(ToBytes(cbSetSelectList->currentText()));
}

std::string PickListPanel::listFile() const {
    // The file lives in the program folder, so every change goes to the same file that every list
    // reads.
    return PickList::CustomListsFile(state_.ProgramFolder);
}

void PickListPanel::tell(const QString& text, int style, const QString& title) {
    MsgBox(text, style, title, window());
}

void PickListPanel::cbSetSelectList_Click() {
    // A limit of 0 or less leaves the box's maximum length as it was.
    if (const int limit = PickListEdit::ItemLimit(chosenName()); limit > 0)
        ActiveText->setMaxLength(limit);
}

void PickListPanel::cmdSetList_Click() {
    // The previous list and key stay when no list is chosen.
    if (chosenName() == SelectText) {
        tell(QStringLiteral("No Edit list: Select a list to edit from the drop-down box"), vb::vbExclamation,
             QStringLiteral("Kestrane"));
        return;
    }
    // listedKey_ is what Add and Remove later edit, even if the drop-down is changed without
    // clicking List again.
    listedKey_ = PickListEdit::SectionKey(chosenName());
    LoadListSection();
}

void PickListPanel::ActiveText_Change() {
    // Add needs more than two bytes after trimming: "ab " trims to 2 and keeps it disabled, "abc"
    // enables it.
    cmdSetADD->setEnabled(Text::Trim(ToBytes(ActiveText->text())).size() > 2);
}

// A character the file cannot hold is dropped where it was typed or pasted, and
// the user is told, so that no letter goes missing without a word.
void PickListPanel::keepStorable(const QString& text) {
    QString kept;
    // cursor ends up where the cursor was, less one for each dropped character that stood before
    // it.
    int cursor = ActiveText->cursorPosition();
    const int typedUpTo = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Code units outside 0x20 to 0xFF are dropped; one dropped before the cursor pulls the
        // cursor back, e.g. pasting "x\ty" at the start of "z" leaves cursor 3, the tab drops it
        // to 2 and "xyz" keeps the cursor after y.
        if (c >= 0x20 && c <= 0xFF)
            kept += text.at(i);
        else if (i < typedUpTo)
            --cursor;
    }
    // Nothing was dropped: no text is reset and no message shown.
    if (kept == text)
        return;
    ActiveText->setText(kept);
    // setText moves the cursor to the end, so the computed position is restored after it.
    ActiveText->setCursorPosition(cursor);
    tell(FromBytes(PickListEdit::UnstorableCharText), vb::vbExclamation, QStringLiteral("Kestrane"));
}

void PickListPanel::ListSection_Click() {
    // Remove follows whether anything is highlighted, and is called after every reload since
    // clearing drops the selection.
    cmdSetDelete->setEnabled(!ListSection->selectedItems().isEmpty());
}

void PickListPanel::LoadListSection() {
    ListSection->clear();
    std::vector<std::string> items;
    const FileError error = PickListEdit::LoadSection(listFile(), listedKey_, items);
    for (const std::string& item : items)
        ListSection->addItem(QStringLiteral(" ") + FromBytes(item));
    ListSection_Click();
    // Report gets the read result whatever it is, after whatever items were read are shown.
    Errors::Report(window(), Errors::Place::PickListFile, error);
}

// The list is shown afresh after a change, and after another desk's change
// moved the line; a file that could not be read or written keeps its list.
void PickListPanel::afterChange(const FileError& error) {
    Errors::Report(window(), Errors::Place::PickListChange, error);
    if (!error)
        lachanges->show();
    // NothingFound means the line was not where the list showed it, so the list is read again to
    // show the file as it is now.
    if (!error || error.number == ErrorNumber::NothingFound)
        LoadListSection();
}

namespace {

// The highlighted line as the file holds it, and which of its equal lines it is.
std::optional<PickListEdit::ListedItem> Highlighted(QListWidget* list) {
    // Only the first selected item counts.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const int row = list->row(selected.first());
    const QString shown = selected.first()->text();
    int occurrence = 0;
    // Counts earlier rows with the same shown text: with rows " A", " B", " A" and row 2
    // highlighted, occurrence is 1 and the item is {"A", 1}.
    for (int r = 0; r < row; ++r)
        if (list->item(r)->text() == shown)
            ++occurrence;
    return PickListEdit::ListedItem{ToBytes(shown.mid(1)), occurrence};
}

} // namespace

void PickListPanel::cmdSetADD_Click() {
    // listedKey_ stays empty until a List click with a chosen list.
    if (listedKey_.empty()) {
        tell(QStringLiteral("No Edit list: Select a list to edit from the drop-down box"), vb::vbExclamation,
             QStringLiteral("Kestrane"));
        return;
    }
    const std::string item = Text::Trim(ToBytes(ActiveText->text()));
    // A refusal text from PickListEdit means the item is not written and the user is told why.
    if (const auto refusal = PickListEdit::ItemRefusal(item)) {
        tell(FromBytes(*refusal), vb::vbExclamation, QStringLiteral("Kestrane"));
        return;
    }
    // Highlighted gives no value when nothing is highlighted, and the add is placed by it.
    afterChange(PickListEdit::AddToFile(listFile(), listedKey_, Highlighted(ListSection), item));
}

void PickListPanel::cmdSetDelete_Click() {
    const std::optional<PickListEdit::ListedItem> listed = Highlighted(ListSection);
    // Nothing happens without a highlighted line or before any list was shown.
    if (!listed || listedKey_.empty())
        return;
    afterChange(PickListEdit::RemoveFromFile(listFile(), listedKey_, *listed));
}
