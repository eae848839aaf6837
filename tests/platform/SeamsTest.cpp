/*
 * Tests the seams that route dialogs, time, keyboard state and cursor confinement. seams() hands
 * out hooks a test can replace, resetSeams() restores the defaults after each test, and
 * platformSeams() gives the versions that show real Qt dialogs. AnswerNextDialog drives those
 * dialogs: it queues a timer callback that finds the modal widget once exec() shows it, then fills
 * it in and accepts it or clicks a button, so the call under test returns as if a user had
 * answered. WarningLog captures Qt warnings so the offscreen defaults can be shown to refuse
 * dialogs with a warning.
 */
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// Collects Qt warnings while it lives.
class WarningLog {
public:
    // Keeps the handler it replaces so the destructor can put it back; a log therefore covers only
    // its own lifetime.
    WarningLog() { Previous = qInstallMessageHandler(&WarningLog::Handler); }
    ~WarningLog() { qInstallMessageHandler(Previous); }
    // Static because a Qt message handler is a plain function without an object; SetUp clears it
    // before each test.
    static inline QStringList Lines;

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Only warnings are kept, and no message is passed on to the previous handler while the
        // log lives.
        if (type == QtWarningMsg)
            Lines << text;
    }
    QtMessageHandler Previous;
};

class SeamsTest : public ::testing::Test {
protected:
    void SetUp() override { WarningLog::Lines.clear(); }
    // Resetting after every test keeps a replaced hook or a cursor confinement from reaching the
    // next test.
    void TearDown() override { resetSeams(); }
};

// Answers the modal dialog that the next exec() shows; one the answer left
// open (a failed check) is closed, so no test can hang on it.
void AnswerNextDialog(std::function<void(QWidget*)> answer)
{
    // A zero-delay timer fires once the event loop runs, which happens inside the dialog's exec().
    // If no modal widget is up yet, the callback queues itself again through a new timer rather
    // than recursing on the stack.
    QTimer::singleShot(0, qApp, [answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return AnswerNextDialog(answer);
        answer(dialog);
        // A failed ASSERT returns from the answer early, so the dialog is closed here to let
        // exec() return.
        if (dialog->isVisible())
            dialog->close();
    });
}

TEST_F(SeamsTest, ReplacedHooksAnswerAndResetRestoresDefaults)
{
    QStringList calls;
    // The hook records its arguments and formats the flags as one number, so MB_YESNO |
    // MB_ICONQUESTION shows as 36 in the record.
    seams().MessageBox = [&](const QString& text, const QString& caption, unsigned flags) {
        calls << QStringLiteral("box %1|%2|%3").arg(caption, text).arg(flags);
        return int(IDYES);
    };
    seams().InputQuery = [&](const QString&, const QString&, QString& value) {
        value = QStringLiteral("47k");
        return true;
    };
    seams().Now = [] { return QDateTime(QDate(2024, 2, 29), QTime(12, 0)); };
    seams().KeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };

    EXPECT_EQ(seams().MessageBox("Text", "Caption", MB_YESNO | MB_ICONQUESTION), IDYES);
    QString value;
    EXPECT_TRUE(seams().InputQuery("c", "p", value));
    EXPECT_EQ(value, "47k");
    EXPECT_EQ(seams().Now().date(), QDate(2024, 2, 29));
    EXPECT_EQ(seams().KeyboardModifiers(), Qt::ShiftModifier);
    EXPECT_EQ(calls, QStringList{QStringLiteral("box Caption|Text|36")});

    // After the reset, Now follows the clock between two readings and no modifiers are reported.
    // Under offscreen, MessageBox answers IDCANCEL without reaching the replaced hook, so the
    // record still holds one call.
    resetSeams();
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = seams().Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());
    EXPECT_EQ(seams().KeyboardModifiers(), Qt::NoModifier);
    EXPECT_EQ(seams().MessageBox("Text", "Caption", MB_YESNO), IDCANCEL);
    EXPECT_EQ(calls.size(), 1);
}

// Under the offscreen platform a dialog nobody answered must not block: it
// is refused at once with a warning.
TEST_F(SeamsTest, OffscreenDefaultsRefuseModalDialogs)
{
    // The refusals checked below hold only for the offscreen platform, so the test stops anywhere
    // else.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    WarningLog log;
    FileDialogRequest request;
    TColor color = clRed;
    QList<TColor> custom;
    QFont font;
    QString value = "old";
    EXPECT_EQ(seams().MessageBox("Forgotten?", "Test", MB_YESNO), IDCANCEL);
    EXPECT_TRUE(seams().OpenFileNames(request, true).isEmpty());
    EXPECT_TRUE(seams().SaveFileName(request).isEmpty());
    EXPECT_TRUE(seams().BrowseFolder("t", "/").isEmpty());
    EXPECT_FALSE(seams().ChooseColor(color, custom));
    EXPECT_FALSE(seams().ChooseFont(font, color));
    EXPECT_FALSE(seams().InputQuery("c", "p", value));
    EXPECT_FALSE(seams().OpenUrl("https://example.org/"));
    // Refused dialogs leave their in-and-out arguments untouched.
    EXPECT_EQ(color, clRed);
    EXPECT_EQ(value, "old");
    // Eight calls give eight warnings, one each, and the first warning carries the message text.
    ASSERT_EQ(WarningLog::Lines.size(), 8);
    EXPECT_TRUE(WarningLog::Lines[0].contains("Forgotten?"));
}

// One message box case: the flags passed, the buttons and default expected, the icon, the button
// to click and the result code that click must return.
struct BoxCase {
    unsigned Flags;
    std::vector<QMessageBox::StandardButton> Buttons;
    QMessageBox::StandardButton Default;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButton Click;
    int Result;
};

TEST_F(SeamsTest, MessageBoxButtonSetsIconsAndResults)
{
    using B = QMessageBox;
    const BoxCase cases[] = {
        {MB_OK, {B::Ok}, B::Ok, B::NoIcon, B::Ok, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, {B::Ok, B::Cancel}, B::Ok, B::Information, B::Cancel, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON3, {B::Abort, B::Retry, B::Ignore}, B::Ignore, B::Critical,
         B::Retry, IDRETRY},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {B::Yes, B::No, B::Cancel}, B::Yes, B::Question, B::Cancel, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {B::Yes, B::No}, B::No, B::Question, B::Yes, IDYES},
        {MB_YESNO | MB_ICONWARNING, {B::Yes, B::No}, B::Yes, B::Warning, B::No, IDNO},
        {MB_RETRYCANCEL, {B::Retry, B::Cancel}, B::Retry, B::NoIcon, B::Retry, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, {B::Ok}, B::Ok, B::NoIcon, B::Ok, IDOK},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        AnswerNextDialog([&c](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            std::vector<QMessageBox::StandardButton> shown;
            for (QAbstractButton* b : box->buttons())
                shown.push_back(box->standardButton(b));
            // The order of buttons() depends on the layout, so both lists are sorted and only the
            // sets are compared.
            std::sort(shown.begin(), shown.end());
            auto expected = c.Buttons;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.Default);
            EXPECT_EQ(box->icon(), c.Icon);
            EXPECT_EQ(box->windowTitle(), "Caption");
            EXPECT_EQ(box->text(), "Line 1\nLine 2\nLine 3");
            box->button(c.Click)->click();
        });
        // Both \r\n and a lone \r become \n in the shown text. MB_DEFBUTTON3 picks Ignore when
        // there are three buttons and leaves Ok as the default when there is only one.
        EXPECT_EQ(platformSeams().MessageBox("Line 1\r\nLine 2\rLine 3", "Caption", c.Flags), c.Result);
    }
}

// FilterIndex counts from 1, and PickFirstFilter moves the type box to its first entry.
// OnlyDefaultExt makes the default extension the only one accepted.
struct SaveCase {
    const char* Filter;
    int FilterIndex;
    const char* DefaultExt;
    bool PickFirstFilter;
    const char* Typed;
    const char* Expected;
    bool OnlyDefaultExt = false;
};

// A name typed without extension gets the extension of the chosen filter,
// also when the working folder holds a folder of that name. A project is
// always saved as one: any other extension typed gets it appended.
TEST_F(SeamsTest, SaveDialogAppendsChosenFiltersExtension)
{
    // The work folder holds a folder named board and is made current, so a typed name that matches
    // it must still get the filter's extension. The previous folder is restored at the end.
    QTemporaryDir dir;
    QTemporaryDir workDir;
    ASSERT_TRUE(QDir(workDir.path()).mkdir("board"));
    const QString previousWorkDir = QDir::currentPath();
    QDir::setCurrent(workDir.path());
    // For example, plan with the second filter becomes plan.jpg, and photo.png keeps its own
    // extension. With OnlyDefaultExt, plan.RST becomes plan.RST.PW4, while plan.pw4 stays as it is
    // because the filter lists *.pw4.
    const SaveCase cases[] = {
        {"Bitmap (*.bmp);;JPEG (*.jpg)", 2, "*.jpg", false, "plan", "plan.jpg"},
        {"Bitmap (*.bmp);;JPEG (*.jpg)", 2, "*.jpg", true, "board", "board.bmp"},
        {"Bitmap (*.bmp);;JPEG (*.jpg)", 2, "*.jpg", false, "photo.png", "photo.png"},
        {"Project (*.PW4);;All files (*)", 2, "PW4", false, "project", "project.PW4"},
        {"All files (*)", 1, "", false, "notes", "notes"},
        {"Lochraster-Projekt (*.PW4 *.pw4)", 1, "PW4", false, "0 x 160 mm.PWB", "0 x 160 mm.PWB.PW4", true},
        {"Lochraster-Projekt (*.PW4 *.pw4)", 1, "PW4", false, "plan.RST", "plan.RST.PW4", true},
        {"Lochraster-Projekt (*.PW4 *.pw4)", 1, "PW4", false, "plan.pw4", "plan.pw4", true},
        {"Lochraster-Projekt (*.PW4 *.pw4)", 1, "PW4", false, "aufbau", "aufbau.PW4", true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        AnswerNextDialog([&c](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(dialog);
            if (c.PickFirstFilter) {
                // The child names are those of Qt's own widget-based file dialog; the asserts fail
                // if another kind of dialog is shown.
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_TRUE(types);
                QTest::keyClick(types, Qt::Key_Home);
            }
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(name);
            name->setText(c.Typed);
            static_cast<QDialog*>(dialog)->accept();
        });
        FileDialogRequest request;
        request.Title = "Save";
        request.InitialDir = dir.path();
        request.Filter = c.Filter;
        request.FilterIndex = c.FilterIndex;
        request.DefaultExt = c.DefaultExt;
        request.OnlyDefaultExt = c.OnlyDefaultExt;
        // The name is resolved against InitialDir, and the request comes back with the filter
        // actually chosen.
        EXPECT_EQ(platformSeams().SaveFileName(request), dir.filePath(c.Expected));
        // The caller learns the filter chosen.
        EXPECT_EQ(request.FilterIndex, c.PickFirstFilter ? 1 : c.FilterIndex);
    }
    QDir::setCurrent(previousWorkDir);
}

TEST_F(SeamsTest, ColorDialogKeepsSixteenCustomColours)
{
    QList<TColor> custom{clRed, clLime};
    // Of the sixteen custom slots, the two given colours fill the first slots and the rest start
    // white. A colour set in the dialog comes back in its slot.
    AnswerNextDialog([](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::red));
        EXPECT_EQ(QColorDialog::customColor(2), QColor(Qt::white));
        QColorDialog::setCustomColor(15, QColor(1, 2, 3));
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    TColor color = clBlue;
    ASSERT_TRUE(platformSeams().ChooseColor(color, custom));
    EXPECT_EQ(color, RGBColor(10, 20, 30));
    ASSERT_EQ(custom.size(), 16);
    EXPECT_EQ(custom[0], clRed);
    EXPECT_EQ(custom[1], clLime);
    EXPECT_EQ(custom[2], clWhite);
    EXPECT_EQ(custom[15], RGBColor(1, 2, 3));
}

TEST_F(SeamsTest, FontDialogReturnsFontAndColour)
{
    AnswerNextDialog([](QWidget* w) {
        // The font dialog is a wrapper holding a QFontDialog and a direct-child colour combo. The
        // combo lists the sixteen colours plus the given one, which is preselected at index 16.
        auto* fonts = w->findChild<QFontDialog*>();
        auto* colors = w->findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(fonts && colors);
        EXPECT_EQ(colors->count(), 17);  // the sixteen and the given colour
        EXPECT_EQ(colors->currentIndex(), 16);
        QFont chosen = fonts->currentFont();
        chosen.setStrikeOut(true);
        fonts->setCurrentFont(chosen);
        // In this combo, index 9 comes back as clRed. The point size set before the call survives
        // as 14.
        colors->setCurrentIndex(9);
        static_cast<QDialog*>(w)->accept();
    });
    QFont font;
    font.setPointSize(14);
    TColor color = RGBColor(1, 2, 3);
    ASSERT_TRUE(platformSeams().ChooseFont(font, color));
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(color, clRed);
}

TEST_F(SeamsTest, InputQueryHasGermanButtonsAndReturnsText)
{
    for (bool confirm : {true, false}) {
        AnswerNextDialog([confirm](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->labelText(), "Wert:");
            EXPECT_EQ(dialog->textValue(), "?");
            EXPECT_EQ(dialog->okButtonText(), "OK");
            EXPECT_EQ(dialog->cancelButtonText(), "Abbrechen");
            dialog->setTextValue("100n");
            // On reject, the value passed in stays as it was.
            confirm ? dialog->accept() : dialog->reject();
        });
        QString value = "?";
        EXPECT_EQ(platformSeams().InputQuery("Bauteil", "Wert:", value), confirm);
        EXPECT_EQ(value, confirm ? "100n" : "?");
    }
}

TEST_F(SeamsTest, ClipCursorKeepsRectangleForClamping)
{
    const TRect area(100, 50, 300, 250);
    seams().ClipCursor(&area);
    ASSERT_TRUE(CursorClipRect());
    EXPECT_EQ(*CursorClipRect(), area);
    // The right and bottom edges are exclusive: in the rectangle 100,50 to 300,250, x clamps to
    // 100..299 and y to 50..249.
    EXPECT_EQ(ClampToCursorClip({10, 400}), QPoint(100, 249));
    EXPECT_EQ(ClampToCursorClip({500, 60}), QPoint(299, 60));
    EXPECT_EQ(ClampToCursorClip({150, 150}), QPoint(150, 150));
    const QPoint pos = seams().GetCursorPos();
    // The position reported while the cursor is confined already lies inside the rectangle.
    EXPECT_EQ(ClampToCursorClip(pos), pos);

    seams().ClipCursor(nullptr);
    EXPECT_FALSE(CursorClipRect());
    EXPECT_EQ(ClampToCursorClip({10, 400}), QPoint(10, 400));
    // Confinement is done by clamping only; no widget grabs the mouse.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(SeamsTest, ResetReleasesConfinement)
{
    const TRect area(0, 0, 10, 10);
    seams().ClipCursor(&area);
    // resetSeams drops any confinement a test set.
    resetSeams();
    EXPECT_FALSE(CursorClipRect());
}

} // namespace
