// The shared property dialog, shown modally under the offscreen platform and
// driven from the event loop it runs.
#include "foundation/Dlg_Default.h"

#include "foundation/Props.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the dialog modally; whileShown runs inside its loop, then OK or
// Cancel is clicked. A dialog that stayed open is ended with 99.
int RunModal(TDefault_Dlg& dlg, const std::function<void()>& whileShown, QPushButton* closeWith)
{
    // A zero timer fires once the modal loop in ShowModal is running, so whileShown sees the
    // dialog on screen. If the click leaves the dialog open, done(99) ends the loop so the test
    // cannot hang and the result exposes it.
    QTimer::singleShot(0, &dlg, [&] {
        whileShown();
        QTest::mouseClick(closeWith, Qt::LeftButton);
        if (dlg.isVisible())
            dlg.done(99);
    });
    // Blocks until the dialog closes; the lambda's references stay valid because it runs before
    // this returns.
    return dlg.ShowModal();
}

class DefaultDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Scaling is switched off so sizes and positions can be compared as plain pixel numbers.
        ScalingActive = false;
        LanguageIndex = 0;
        seams().MessageBox = [this](const QString& text, const QString&, unsigned) {
            Messages << text;
            return IDOK;
        };
        // Help requests may go to a message or to a URL; both are recorded instead of shown or
        // opened.
        seams().OpenUrl = [this](const QString& url) {
            Opened << url;
            return true;
        };
    }
    void TearDown() override
    {
        resetSeams();
        LanguageIndex = 0;
    }

    QStringList Messages, Opened;
};

// Every bound variable of the kinds in use, with values the changes below
// move away from.
struct Vars {
    QString Text = "alt";
    QString WideText = "wide";
    bool Check = false;
    TColor Color = clWhite;
    QFont NameFont{"DejaVu Sans", 10};
    QFont StyleFont{"DejaVu Sans", 10};
    int32_t Combo = 0;
    int32_t ComboW = 0;
    QStringList Memo{"eins", "zwei"};
    int32_t Spin = 5;
    // 25.4 mm is one inch, so switching the unit combo to inch describes the same length and
    // leaves the variable unchanged.
    Extended Length = 25.4L;
};

// Adders that return an editor instead of a row fetch the row with Last. Kind labels the trace and
// singles out the length case.
struct RowCase {
    const char* Kind;
    std::function<TProp*(TPropScrollbox&, Vars&)> Add;
    std::function<void(TPropEditor*)> Change;
    // The variable as the change leaves it; false when it is as it started.
    std::function<bool(const Vars&)> Changed;
};

// Takes the newest row, so it is only meaningful straight after an Add on that sheet; the list
// must not be empty.
template <class P>
P* Last(TPropScrollbox& sheet)
{
    return static_cast<P*>(sheet.PropList[sheet.PropList.Count() - 1]);
}

const std::vector<RowCase>& RowCases()
{
    // Built once and shared by every test that asks for it.
    static const std::vector<RowCase> cases = {
        {"text",
         [](TPropScrollbox& s, Vars& v) { s.AddEditProp("Text", &v.Text, 0, 100); return Last<TProp>(s); },
         [](TPropEditor* e) { QTest::keyClicks(static_cast<TEditPropEditor*>(e)->Edit, "X"); },
         [](const Vars& v) { return v.Text != "alt"; }},
        {"wide text",
         [](TPropScrollbox& s, Vars& v) { s.AddEditPropW("Wide", &v.WideText, 0, 100); return Last<TProp>(s); },
         [](TPropEditor* e) { static_cast<TEditPropEditor*>(e)->Edit->setText("neu"); },
         [](const Vars& v) { return v.WideText != "wide"; }},
        {"check", [](TPropScrollbox& s, Vars& v) { return s.AddCheckProp("Check", &v.Check); },
         [](TPropEditor* e) { static_cast<TCheckPropEditor*>(e)->Check->click(); },
         [](const Vars& v) { return v.Check; }},
        {"colour", [](TPropScrollbox& s, Vars& v) { return s.AddColorProp("Farbe", &v.Color); },
         [](TPropEditor* e) { static_cast<TColorPropEditor*>(e)->ColorShape->SetColor(clBlue); },
         [](const Vars& v) { return v.Color != clWhite; }},
        {"font name",
         [](TPropScrollbox& s, Vars& v) { s.AddFontNameProp("Font", &v.NameFont); return Last<TProp>(s); },
         [](TPropEditor* e) { static_cast<TFontNamePropEditor*>(e)->FontSizeCombo->setEditText("14"); },
         [](const Vars& v) { return v.NameFont.pointSize() != 10; }},
        {"font style",
         [](TPropScrollbox& s, Vars& v) { s.AddFontStyleProp("Stil", &v.StyleFont); return Last<TProp>(s); },
         [](TPropEditor* e) {
             auto* style = static_cast<TFontStylePropEditor*>(e);
             // Two flags are toggled, and the check accepts either one.
             style->BoldBtn->click();
             style->StrikeoutBtn->click();
         },
         [](const Vars& v) { return v.StyleFont.bold() || v.StyleFont.strikeOut(); }},
        {"combo",
         [](TPropScrollbox& s, Vars& v) { s.AddComboProp("Combo", &v.Combo, {"a", "b"}, 80); return Last<TProp>(s); },
         [](TPropEditor* e) { static_cast<TComboPropEditor*>(e)->Combo->setCurrentIndex(1); },
         [](const Vars& v) { return v.Combo != 0; }},
        {"memo",
         [](TPropScrollbox& s, Vars& v) { s.AddMemoProp("Memo", &v.Memo, 100, 40); return Last<TProp>(s); },
         [](TPropEditor* e) { static_cast<TMemoPropEditor*>(e)->Memo->appendPlainText("drei"); },
         [](const Vars& v) { return v.Memo.size() != 2; }},
        {"spin",
         [](TPropScrollbox& s, Vars& v) { s.AddSpinProp("Spin", &v.Spin, 1, 60, 60); return Last<TProp>(s); },
         [](TPropEditor* e) { static_cast<TSpinPropEditor*>(e)->Spin->stepUp(); },
         [](const Vars& v) { return v.Spin != 5; }},
        {"length",
         [](TPropScrollbox& s, Vars& v) {
             // Unit factors mm=1 and inch=25.4, with the length limited to 0..220.
             return s.AddLaengenmassProp("Breite", &v.Length, {"mm", "inch"}, {"1", "25.4"}, 0, 220);
         },
         [](TPropEditor* e) { static_cast<TLaengenmassEditor*>(e)->Combo->setCurrentIndex(1); },  // same length
         [](const Vars& v) { return v.Length != 25.4L; }},
    };
    return cases;
}

// For every kind: OK after a change writes and flags, OK without one writes
// nothing and leaves the flag clear, Cancel never writes.
TEST_F(DefaultDlgTest, OkCommitsChangedRowsAndCancelWritesNothing)
{
    // One dialog serves every kind and mode; each Add starts a new filling, which frees the rows
    // of the previous run.
    TDefault_Dlg dlg;
    enum Mode { ChangeOk, KeepOk, ChangeCancel };
    for (const RowCase& c : RowCases())
        for (Mode mode : {ChangeOk, KeepOk, ChangeCancel}) {
            Vars vars;
            TProp* row = c.Add(*dlg.PropScrollBox, vars);
            const int result = RunModal(
                dlg, [&] { if (mode != KeepOk) c.Change(row->Editor); },
                mode == ChangeCancel ? dlg.CancelBtn : dlg.OKBtn);
            // Only OK after a change writes. The length case is the exception, because its change
            // is a unit switch that keeps the value at 25.4.
            const bool written = mode == ChangeOk && std::string(c.Kind) != "length";
            SCOPED_TRACE(std::string(c.Kind) + " mode " + std::to_string(mode));
            // ShowModal gives 1 for OK and 2 for Cancel.
            EXPECT_EQ(result, mode == ChangeCancel ? 2 : 1);
            EXPECT_EQ(c.Changed(vars), written);
            EXPECT_EQ(row->PropModified, written);  // the row is still there after the dialog
        }
}

TEST_F(DefaultDlgTest, ComboWNeverWritesAndMemoCopiesItsLinesBack)
{
    TDefault_Dlg dlg;
    int32_t index = 0;
    QStringList lines{"a", "b"};
    TComboPropEditorW* combo = dlg.PropScrollBox->AddComboPropW("W", &index, {"x", "y"}, 80);
    dlg.PropScrollBox->AddMemoProp("M", &lines, 100, 40);
    // The memo is the second row added, so it sits at index 1.
    TProp* memoRow = dlg.PropScrollBox->PropList[1];
    const QStringList* before = &lines;
    RunModal(dlg, [&] { combo->Combo->setCurrentIndex(1); }, dlg.OKBtn);
    // Even with the index changed and OK clicked, the W combo leaves its variable and its flag
    // untouched.
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(dlg.PropScrollBox->PropList[0]->PropModified);
    EXPECT_EQ(lines, (QStringList{"a", "b"}));
    EXPECT_EQ(&lines, before);
    EXPECT_FALSE(memoRow->PropModified);
}

TEST_F(DefaultDlgTest, LengthRowKeepsItsValueOnTextThatIsNoNumber)
{
    TDefault_Dlg dlg;
    Extended x = 10, y = 20;
    TLaengenmassProp* rowX = dlg.PropScrollBox->AddLaengenmassProp("Mitte X", &x, {"mm"}, {"1"}, 0, 220);
    TLaengenmassProp* rowY = dlg.PropScrollBox->AddLaengenmassProp("Mitte Y", &y, {"mm"}, {"1"}, 0, 220);
    RunModal(dlg, [&] {
        // "abc" is no number, so X keeps 10 and one message names the row and the text. "12,5"
        // with a comma is accepted as 12.5.
        rowX->Edt()->Edit->setText("abc");
        rowY->Edt()->Edit->setText("12,5");
    }, dlg.OKBtn);
    EXPECT_EQ(x, 10);
    EXPECT_FALSE(rowX->PropModified);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains("Mitte X"));
    EXPECT_TRUE(Messages[0].contains("abc"));
    EXPECT_EQ(y, 12.5L);
    EXPECT_TRUE(rowY->PropModified);
}

TEST_F(DefaultDlgTest, OnlyTheEditedRowIsFlaggedAndRowsLiveUntilTheNextFilling)
{
    TDefault_Dlg dlg;
    QString a = "a", b = "b";
    dlg.PropScrollBox->AddEditProp("A", &a, 0, 100);
    TEditPropEditor* second = dlg.PropScrollBox->AddEditProp("B", &b, 0, 100);
    // Shown here to prove that a run hides the pin button again by the time the dialog has closed.
    dlg.PinBtn->show();
    RunModal(dlg, [&] { second->Edit->setText("bb"); }, dlg.OKBtn);
    EXPECT_FALSE(dlg.PropScrollBox->PropList[0]->PropModified);
    EXPECT_TRUE(dlg.PropScrollBox->PropList[1]->PropModified);
    EXPECT_TRUE(dlg.PinBtn->isHidden());
    // The scroll position is back at the top after the run.
    EXPECT_EQ(dlg.PropScrollBox->TopPos, 0);
    // QPointer turns null once the editor is deleted, which shows that the new Add freed the
    // previous rows.
    QPointer<TPropEditor> old = second;
    bool flag = false;
    dlg.PropScrollBox->AddCheckProp("C", &flag);  // a new filling frees the old rows first
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(dlg.PropScrollBox->PropList.Count(), 1);
    // The new filling starts again at the top, with its single row at y 0.
    EXPECT_EQ(dlg.PropScrollBox->PropList[0]->Editor->y(), 0);
}

TEST_F(DefaultDlgTest, FilledShownAndClosedManyTimes)
{
    TDefault_Dlg dlg;
    QString text;
    // Thirty runs alternate Cancel (even i, text stays "t") and OK (odd i, text becomes the
    // number). Each run starts from a fresh filling, so exactly one row exists each time.
    for (int i = 0; i < 30; ++i) {
        text = "t";
        TEditPropEditor* row = dlg.PropScrollBox->AddEditProp("Name", &text, 0, 100);
        RunModal(dlg, [&] { row->Edit->setText(QString::number(i)); }, i % 2 ? dlg.OKBtn : dlg.CancelBtn);
        EXPECT_EQ(text, i % 2 ? QString::number(i) : "t");
        EXPECT_EQ(dlg.PropScrollBox->PropList.Count(), 1);
    }
    // Only one editor widget remains in the content, so repeated fillings do not pile up hidden
    // widgets.
    EXPECT_EQ(dlg.PropScrollBox->Content()->findChildren<TPropEditor*>().size(), 1);
}

TEST_F(DefaultDlgTest, ShowingSizesToTheRowsFocusesAndFindsTheCursor)
{
    TDefault_Dlg dlg;
    QString text;
    bool flag = false;
    // Per the expectation at 541, the first carriage return in the title becomes a space and the
    // second is kept.
    dlg.setWindowTitle("Eins\rZwei\rDrei");
    TEditPropEditor* edit = dlg.PropScrollBox->AddEditProp("Name", &text, 0, 100);
    dlg.PropScrollBox->AddCheckProp("Check", &flag);
    seams().GetCursorPos = [] { return QPoint(700, 100); };
    QRect shown, frame;
    QWidget* focused = nullptr;
    RunModal(dlg, [&] {
        shown = dlg.geometry();
        frame = dlg.frameGeometry();
        focused = dlg.focusWidget();
    }, dlg.OKBtn);
    EXPECT_EQ(dlg.windowTitle(), "Eins Zwei\rDrei");
    EXPECT_EQ(shown.width(), edit->width());
    // Two rows: from the single-row case below, each row adds 30 to a fixed 34 + 1, so 30 + 30 +
    // 34 + 1 = 95.
    EXPECT_EQ(shown.height(), 60 + 34 + 1);
    // With room to the left, the frame's right edge sits at the pointer's x of 700 and its top at
    // the pointer's y of 100.
    EXPECT_EQ(frame.topLeft(), QPoint(700 - frame.width(), 100));
    // Focus starts in the first row's edit field.
    EXPECT_EQ(focused, edit->Edit);
    EXPECT_EQ(LastShownPropDialog.data(), &dlg);

    const QRect workArea = dlg.screen()->availableGeometry();
    seams().GetCursorPos = [workArea] { return QPoint(10, workArea.bottom() - 5); };
    dlg.PropScrollBox->AddEditProp("Name", &text, 0, 100);
    RunModal(dlg, [&] { frame = dlg.frameGeometry(); }, dlg.OKBtn);
    // Near the bottom the frame is pushed up until its bottom meets the work area's bottom. With
    // no room left of x=10, it starts at the pointer's x instead.
    EXPECT_EQ(frame.topLeft(), QPoint(10, workArea.top() + workArea.height() - frame.height()));
}

// A sheet wider than the room left of the pointer, and a pointer above the
// work area: the dialog still lies inside it.
TEST_F(DefaultDlgTest, ADialogAtThePointerStaysInsideTheWorkArea)
{
    TDefault_Dlg dlg;
    QString text;
    const QRect workArea = dlg.screen()->availableGeometry();
    // The sheet is 60% of the work area wide. A pointer at half width leaves only 50% to its left,
    // and the second pointer lies 50 px above the work area.
    dlg.PropScrollBox->AddEditProp("Name", &text, 0, workArea.width() * 6 / 10);
    for (const QPoint cursor : {QPoint(workArea.width() / 2, 100), QPoint(workArea.width() - 3, workArea.top() - 50)}) {
        seams().GetCursorPos = [cursor] { return cursor; };
        QRect frame;
        RunModal(dlg, [&] { frame = dlg.frameGeometry(); }, dlg.OKBtn);
        EXPECT_TRUE(workArea.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width();
    }
}

TEST_F(DefaultDlgTest, TallSheetsScrollInAWiderDialog)
{
    TDefault_Dlg dlg;
    std::vector<char> flags(60);
    for (char& f : flags)
        dlg.PropScrollBox->AddCheckProp("Check", reinterpret_cast<bool*>(&f));
    // Sixty rows are taller than the cap: the dialog is limited to the screen height minus a
    // quarter, and it becomes 18 px wider than a row.
    const int screenHeight = dlg.screen()->geometry().height();
    QRect shown;
    RunModal(dlg, [&] { shown = dlg.geometry(); }, dlg.OKBtn);
    EXPECT_EQ(shown.height(), screenHeight - screenHeight / 4);
    EXPECT_EQ(shown.width(), dlg.PropScrollBox->PropList[0]->Editor->width() + 18);
}

TEST_F(DefaultDlgTest, HelpButtonAndF1OnlyWithATopic)
{
    TDefault_Dlg dlg;
    // Starting true means the false result proves the lambda ran and saw no button.
    bool helpShown = true;
    RunModal(dlg, [&] { helpShown = dlg.HelpBtn->isVisible(); }, dlg.OKBtn);
    EXPECT_FALSE(helpShown);
    // With HelpContext at 0, F1 produces neither a message nor a URL.
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_TRUE(Messages.isEmpty() && Opened.isEmpty());

    dlg.HelpContext = 10000;
    RunModal(dlg, [&] {
        helpShown = dlg.HelpBtn->isVisible();
        QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
        QTest::keyClick(&dlg, Qt::Key_F1);
    }, dlg.OKBtn);
    EXPECT_TRUE(helpShown);
    const QStringList asked = Messages + Opened;
    // Once a topic is set, the button click and F1 each produce one request, carrying the topic
    // number, either as a message or as a URL.
    ASSERT_EQ(asked.size(), 2);
    for (const QString& a : asked)
        EXPECT_TRUE(a.contains("10000")) << a.toStdString();
}

TEST_F(DefaultDlgTest, TextsFollowTheLanguageAndEscapeCancels)
{
    const char* cancel[] = {"&Abbrechen", "&Cancel", "&Annuler"};
    const char* pin[] = {"Anschlüsse...", "Pins connections...", "Raccordements..."};
    for (uint8_t language = 0; language < 3; ++language) {
        LanguageIndex = language;
        // Each dialog is built after LanguageIndex is set, since its texts are taken when it is
        // constructed.
        TDefault_Dlg dlg;
        EXPECT_EQ(dlg.CancelBtn->text(), QString::fromUtf8(cancel[language]));
        EXPECT_EQ(dlg.PinBtn->toolTip(), QString::fromUtf8(pin[language]));
        EXPECT_EQ(dlg.OKBtn->text(), "&OK");
        EXPECT_EQ(dlg.windowTitle(), "Default_Dlg");
    }
    TDefault_Dlg dlg;
    // Escape closes the dialog with the same result as Cancel.
    QTimer::singleShot(0, &dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg.ShowModal(), 2);
}

TEST_F(DefaultDlgTest, ReplacedShowAndCloseHandlersStillReachTheDialog)
{
    TDefault_Dlg dlg;
    QStringList calls;
    // The replacement handlers forward to FormShow and FormClose. The height of one row, 30 + 34 +
    // 1, shows that the sizing in FormShow still ran.
    dlg.OnShow = [&](QObject* sender) {
        calls << "show";
        dlg.FormShow(sender);
    };
    dlg.OnClose = [&](QObject* sender) {
        calls << "close";
        dlg.FormClose(sender);
    };
    QString text;
    dlg.PropScrollBox->AddEditProp("Name", &text, 0, 100);
    int height = 0;
    RunModal(dlg, [&] { height = dlg.height(); }, dlg.CancelBtn);
    EXPECT_EQ(calls, (QStringList{"show", "close"}));
    EXPECT_EQ(height, 30 + 34 + 1);
}

}  // namespace
