#include "ui/common/Errors.h"
#include "UiTestSupport.h"
#include "core/FileError.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// The system words its errors in the locale's encoding (UTF-8), not as booking
// bytes: a translated text keeps its letters.
TEST(ErrorsTest, SystemWordsKeepTheirLetters) {
    const FileError error{ErrorNumber::PathFileAccess, "Path/File access error (Datei zu gro\xc3\x9f)"};
    EXPECT_EQ(Errors::Reason(error), QString::fromUtf8("error 75: Path/File access error (Datei zu gro\xc3\x9f)"));
}

// Every place tells every error once, as a box or in the caption, its texts
// filled in; a detail is shown as given, braces and all.
TEST(ErrorsTest, EveryPlaceTellsEveryErrorOnce) {
    RecordingResponder boxes;
    const QString untouched = QStringLiteral("untouched");
    for (int p = 0; p <= static_cast<int>(Errors::Place::DeleteYear); ++p)
        for (int number : {53, 54, 61, 70, 75, 76, 2000, 2001, 2004}) {
            QWidget window;
            window.setWindowTitle(untouched);
            boxes.clear();
            Errors::Report(&window, static_cast<Errors::Place>(p), {number, "system words"}, QStringLiteral("3"));
            const bool captioned = window.windowTitle() != untouched;
            ASSERT_EQ(boxes.calls().size() + (captioned ? 1 : 0), 1u) << "place " << p << ", error " << number;
            for (const QString& text : boxes.calls().empty()
                                           ? QStringList{window.windowTitle()}
                                           : QStringList{boxes.calls()[0].text, boxes.calls()[0].title})
                EXPECT_FALSE(text.contains(u'{')) << text.toStdString();
        }
    boxes.clear();
    QWidget window;
    Errors::Report(&window, Errors::Place::PhotoFolder, {76, "system words"}, QStringLiteral("/data/{reason}/1012"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              QStringLiteral("The photo folder /data/{reason}/1012 could not be made: system words"));
}
