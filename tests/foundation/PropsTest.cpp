// Property rows and the sheet that stacks them, with real widgets.
#include "foundation/Props.h"

#include "foundation/ColorDefs.h"
#include "foundation/DLG_Format.h"
#include "foundation/DLG_Fram.h"
#include "foundation/DLG_Sync.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace {

// Turns scaling off so that sizes are plain pixels, and gives the sheet a fixed size. TearDown
// resets the seams so that hooks set by one test do not reach the next.
class PropSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScalingActive = false;
        Sheet.resize(400, 300);
    }
    void TearDown() override { resetSeams(); }

    // i must be a valid index into PropList.
    TPropEditor* Row(int i) const { return Sheet.PropList[i]->Editor; }
    void AddChecks(const QStringList& names)
    {
        for (const QString& name : names)
            Sheet.AddCheckProp(name, &Flag);
    }
    // Pixel width of the label's text in the label's own font.
    static int TextWidth(const QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()); }

    TPropScrollbox Sheet;
    // Every check row added by AddChecks is bound to this one flag.
    bool Flag = false;
};

TEST_F(PropSheetTest, NameColumnFitsTheLongestName)
{
    const QStringList cases[] = {{"ab", "x"}, {"ab", "A much longer property name here"}};
    for (const QStringList& names : cases) {
        Sheet.ClearProps();
        AddChecks(names);
        Sheet.OptimizeNameLabelWidth();
        const int widest = std::max(TextWidth(Row(0)->NameLabel), TextWidth(Row(1)->NameLabel));
        // Names narrower than 90 px give a 100 px column, otherwise the widest plus 10. For
        // example, "ab" and "x" give 100, while a 200 px name gives 210.
        const int expected = widest < 90 ? 100 : widest + 10;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Row(i)->NamePanel->width(), expected) << names.join(',').toStdString();
    }
    // Confirms that the second case really took the wide branch.
    EXPECT_GE(TextWidth(Row(1)->NameLabel), 90);  // the second case did test the long branch
}

TEST_F(PropSheetTest, ValueColumnTakesTheMinimumAndRowsTheirMinimumWidth)
{
    AddChecks({"a", "b"});
    Sheet.OptimizeNameLabelWidth();
    // With 151, each row becomes its name panel plus 161, that is, the value plus 10.
    Sheet.OptimizePropPanelWidth(151);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Row(i)->width(), Row(i)->NamePanel->width() + 161);

    Sheet.ClearProps();
    Sheet.AddCaptionProp("X");
    AddChecks({"a"});
    Sheet.OptimizeNameLabelWidth();
    // The value column is 110, so the check row is 100 + 110 = 210. The heading needs at least
    // 250, so its name panel widens to 250 - 110 = 140.
    Sheet.OptimizePropPanelWidth(100);  // a = 110
    EXPECT_EQ(Row(1)->NamePanel->width(), 100);
    EXPECT_EQ(Row(1)->width(), 210);
    EXPECT_EQ(Row(0)->NamePanel->width(), 140);  // widened to the heading's minimum 250
    EXPECT_EQ(Row(0)->width(), 250);

    // With 0, the name panel plus value column falls below the row minimum, and 180 is kept.
    Sheet.OptimizePropPanelWidth(0);  // check box right edge 4 + 25: the row minimum 180 wins
    EXPECT_EQ(Row(1)->width(), 180);
}

TEST_F(PropSheetTest, RowsStackAndHiddenRowsTakeNoRoom)
{
    AddChecks({"a", "b", "c"});
    // Unscaled rows are 30 px high and stack from y 0; TopPos is the next free y.
    EXPECT_EQ(Row(0)->y(), 0);
    EXPECT_EQ(Row(1)->y(), 30);
    EXPECT_EQ(Row(2)->y(), 60);
    EXPECT_EQ(Sheet.TopPos, 90);
    Row(1)->hide();
    // OptimizeHeight restacks only the visible rows, so row 2 moves up into the hidden row's
    // place.
    Sheet.OptimizeHeight();
    EXPECT_EQ(Row(2)->y(), 30);
    EXPECT_EQ(Sheet.TopPos, 60);
}

TEST_F(PropSheetTest, RowPanelsFollowTheirKind)
{
    QString text;
    QStringList lines{"a"};
    int32_t index = 0;
    TEditPropEditor* narrow = Sheet.AddEditProp("w0", &text, 0, 0);
    TEditPropEditor* wide = Sheet.AddEditProp("w200", &text, 5, 200);
    TComboPropEditor* combo = Sheet.AddComboProp("c", &index, {"x", "y"}, 90);
    TMemoPropEditor* memo = Sheet.AddMemoProp("m", &lines, 120, 60);
    EXPECT_EQ(narrow->height(), 30);
    EXPECT_EQ(narrow->MinWidth, 180);
    // An edit width of 0 is replaced by 64 px, while an explicit 200 is kept.
    EXPECT_EQ(narrow->Edit->width(), 64);  // width 0 keeps the edit usable
    EXPECT_EQ(wide->Edit->width(), 200);
    EXPECT_EQ(wide->Edit->maxLength(), 5);
    // The change button sits on the name panel and stays hidden while the text is not a link, as
    // it is here while empty.
    EXPECT_EQ(narrow->ChangeBtn->parentWidget(), narrow->NamePanel);
    EXPECT_TRUE(narrow->ChangeBtn->isHidden());
    // A combo row is its combo's height plus 1 px above and 4 px below.
    EXPECT_EQ(combo->height(), combo->Combo->height() + 1 + 4);
    EXPECT_EQ(combo->Combo->width(), 90);
    EXPECT_EQ(memo->height(), 65);
    // The memo sits at x 4, y 1 with the requested size, making the row 60 + 5 = 65 high.
    EXPECT_EQ(memo->Memo->geometry(), QRect(4, 1, 120, 60));
    EXPECT_EQ(Sheet.TopPos, 30 + 30 + combo->height() + 65);
}

TEST_F(PropSheetTest, SizesGrowWithTheScreenWhenScaling)
{
    const int32_t designBefore = DesignPPI;
    // The factor is 144 / 125 = 1.152. The row height 30 becomes 34.56, rounded to 35; the minimum
    // width 180 becomes 207.36, rounded to 207; and the edit width 150 becomes 172.8, rounded to
    // 173.
    DesignPPI = 125;
    PinScreenPixelsPerInch(144);
    ScalingActive = true;
    QString text;
    TEditPropEditor* row = Sheet.AddEditProp("Name", &text, 0, 150);
    EXPECT_EQ(row->height(), 35);
    EXPECT_EQ(row->MinWidth, 207);
    EXPECT_EQ(row->Edit->width(), 173);
    EXPECT_EQ(Sheet.TopPos, 35);
    ScalingActive = false;
    PinScreenPixelsPerInch(0);
    DesignPPI = designBefore;
}

TEST_F(PropSheetTest, HeadingsCloseWithDotsAndAClickReopensAndScrollsUp)
{
    Sheet.AddCaptionProp("Allgemein");
    AddChecks({"a"});
    Sheet.AddCaptionProp("Position");
    AddChecks({"x", "y"});
    Sheet.AddCaptionProp("Extra");
    // Twenty extra rows make the sheet tall enough to scroll.
    AddChecks(QStringList(20, "e"));
    Sheet.show();
    auto* position = qobject_cast<TCaptionPropEditor*>(Row(2));
    auto* first = qobject_cast<TCaptionPropEditor*>(Row(0));
    // The closed state and the hidden rows are set by hand; OptimizeHeight then appends "..." to
    // closed headings, except on the very first row.
    position->Geschlossen = true;
    first->Geschlossen = true;
    Row(3)->hide();
    Row(4)->hide();
    Sheet.OptimizeHeight();
    EXPECT_EQ(position->PropPanel->Caption(), "Position...");
    EXPECT_EQ(first->PropPanel->Caption(), "Allgemein");  // the first row keeps its text

    int heightChanges = 0;
    Sheet.OnHeightChange = [&](QObject*) { ++heightChanges; };
    // The sheet is scrolled down first so that the click's scroll back to 0 can be seen.
    Sheet.verticalScrollBar()->setValue(50);
    // One click reopens the heading, shows its rows, scrolls to the top and reports a single
    // height change.
    QTest::mouseClick(position->PropPanel, Qt::LeftButton);
    EXPECT_EQ(position->PropPanel->Caption(), "Position");
    EXPECT_FALSE(position->Geschlossen);
    EXPECT_FALSE(Row(3)->isHidden());
    EXPECT_FALSE(Row(4)->isHidden());
    EXPECT_EQ(Sheet.verticalScrollBar()->value(), 0);
    EXPECT_EQ(heightChanges, 1);
}

TEST_F(PropSheetTest, ExclusiveHeadingsToggleTheirGroupAndCloseTheOthers)
{
    // In exclusive mode, clicking a heading toggles it and closes every other heading. The row
    // above the first heading belongs to no group and stays visible.
    Sheet.CaptionExclusive = true;
    AddChecks({"top"});
    Sheet.AddCaptionProp("A");
    AddChecks({"a1"});
    Sheet.AddCaptionProp("B");
    AddChecks({"b1"});
    // Row 3 is heading B; row 1 is heading A.
    Sheet.CaptionPropClick(Row(3)->PropPanel);  // B was open: closes, and A too
    EXPECT_TRUE(qobject_cast<TCaptionPropEditor*>(Row(1))->Geschlossen);
    EXPECT_TRUE(qobject_cast<TCaptionPropEditor*>(Row(3))->Geschlossen);
    EXPECT_TRUE(Row(2)->isHidden());
    EXPECT_TRUE(Row(4)->isHidden());
    EXPECT_FALSE(Row(0)->isHidden());
    // Reopening B leaves A closed, and A's caption gets the dots because A is not the first row.
    Sheet.CaptionPropClick(Row(3)->PropPanel);
    EXPECT_FALSE(qobject_cast<TCaptionPropEditor*>(Row(3))->Geschlossen);
    EXPECT_FALSE(Row(4)->isHidden());
    EXPECT_TRUE(Row(2)->isHidden());
    EXPECT_EQ(qobject_cast<TCaptionPropEditor*>(Row(1))->PropPanel->Caption(), "A...");
}

TEST_F(PropSheetTest, RowsAreFoundByTheirFirstName)
{
    AddChecks({"a", "b"});
    Sheet.AddCaptionProp("Kopf");
    AddChecks({"b"});
    // The lookup returns the first match, includes heading rows and is case-sensitive; a miss
    // gives -1 or nullptr.
    EXPECT_EQ(Sheet.PropIndexByName("b"), 1);
    EXPECT_EQ(Sheet.PropIndexByName("Kopf"), 2);
    EXPECT_EQ(Sheet.PropIndexByName("B"), -1);
    EXPECT_EQ(Sheet.PropByName("a"), Sheet.PropList[0]);
    EXPECT_EQ(Sheet.PropByName("none"), nullptr);
}

TEST_F(PropSheetTest, DeletingARowFreesItsPanel)
{
    AddChecks({"a", "b"});
    QPointer<TPropEditor> panel = Row(0);
    // Deleting an entry also frees its editor widget, which the guarded pointer observes.
    Sheet.PropList.Delete(0);
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(Sheet.PropList.Count(), 1);
    bool other = true;
    auto* row = static_cast<TCheckProp*>(Sheet.PropList[0]);
    TCheckProp* second = Sheet.AddCheckProp("c", &other);
    // Here assign writes the other row's value straight through to Flag, without any Commit.
    row->assign(*second);  // same kind: the value is copied
    EXPECT_TRUE(Flag);
}

// ---- Length rows ------------------------------------------------------------

TEST_F(PropSheetTest, LengthRowsConvertBetweenUnits)
{
    // The value is in the first unit; the factor strings give each unit in that unit, and the
    // "25,4" factor is written with a comma.
    Extended value = 25.4L;
    TLaengenmassProp* row = Sheet.AddLaengenmassProp("Breite", &value, {"mm", "inch"}, {"1", "25,4"}, 0, 220);
    TLaengenmassEditor* e = row->Edt();
    EXPECT_EQ(e->Edit->text(), "25.4");
    // Switching units converts the shown text: 25.4 / 25.4 = 1 inch.
    e->Combo->setCurrentIndex(1);
    EXPECT_EQ(e->Edit->text(), "1");
    e->Edit->setText("2");
    // PropValue always returns the first unit: 2 inch × 25.4 = 50.8.
    EXPECT_DOUBLE_EQ(double(row->PropValue()), 50.8);
    e->Combo->setCurrentIndex(0);
    EXPECT_EQ(e->Edit->text(), "50.8");
    // A comma is accepted as the decimal separator as well.
    e->Edit->setText("12,5");
    EXPECT_DOUBLE_EQ(double(row->PropValue()), 12.5);
    e->Edit->setText("abc");
    Extended read = 0;
    // Text that is not a number is rejected, and a unit switch then leaves it unchanged.
    EXPECT_FALSE(e->TryPropValue(read));
    e->Combo->setCurrentIndex(1);
    EXPECT_EQ(e->Edit->text(), "abc");  // nothing to convert
}

TEST_F(PropSheetTest, LengthRowsShowTheDefaultUnitAndReadTheLocalSeparator)
{
    const QLocale before;
    // This locale's decimal separator is U+066B; the test shows that the display uses it and that
    // reading back accepts it. The default locale is restored at the end.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    Extended value = 25.4L;
    TLaengenmassProp* row = Sheet.AddLaengenmassProp("Breite", &value, {"mm", "inch"}, {"1", "25.4"}, 1, 220);
    TLaengenmassEditor* e = row->Edt();
    // Default unit index 1 shows 25.4 mm as 1.
    EXPECT_EQ(e->Edit->text(), "1");
    e->Combo->setCurrentIndex(0);
    EXPECT_EQ(e->Edit->text(), QString("25") + QChar(0x066B) + "4");
    EXPECT_DOUBLE_EQ(double(row->PropValue()), 25.4);
    e->Combo->setCurrentIndex(1);
    EXPECT_EQ(e->Edit->text(), "1");
    QLocale::setDefault(before);
}

// ---- Text rows and links ----------------------------------------------------

TEST(LinkTest, TheButtonShowsForLinksOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("datasheet.pdf");
    QFile(file).open(QIODevice::WriteOnly);
    // Each text is paired with whether it counts as a link; the file exists on disk, so its path
    // counts.
    const std::pair<QString, bool> cases[] = {
        {"www.example.org", true}, {"see HTTP://x.org", true}, {"a@bc.de", true}, {"a@b.c", true},
        {file, true},              {"@b.cd", false},           {"a@.bc", false},  {"https://x.org", false},
        {"plain", false},          {"", false},
    };
    ScalingActive = false;
    TPropScrollbox sheet;
    QString text;
    TEditPropEditor* row = sheet.AddEditProp("Link", &text, 0, 100);
    for (const auto& [t, shown] : cases) {
        EXPECT_EQ(LooksLikeLink(t), shown) << t.toStdString();
        // Setting the text updates the change button's visibility at once, so its shown state must
        // match the link check.
        row->Edit->setText(t);
        EXPECT_EQ(!row->ChangeBtn->isHidden(), shown) << t.toStdString();
    }
}

TEST(LinkTest, LinksOpenOnlyAsWebMailOrHarmlessFiles)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("notes.txt");
    const QString program = dir.filePath("run.sh");
    const QString launcher = dir.filePath("start.desktop");
    for (const QString& name : {doc, program, launcher})
        QFile(name).open(QIODevice::WriteOnly);
    // The script is made executable so that it counts as a program.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Programs and launcher files open their containing folder instead of themselves.
    const QString folderUrl = QUrl::fromLocalFile(dir.path()).toString();
    // The cases show that a mail query is cut off, spaces are trimmed, a bare www gets http, and
    // an upper-case scheme is lowered and cut at the first space. An empty expectation means
    // nothing is opened.
    const std::pair<QString, QString> cases[] = {
        {"a@b.de?attach=x", "mailto:a@b.de"},
        {" a@bc.de ", "mailto:a@bc.de"},
        {"www.example.org/x", "http://www.example.org/x"},
        {"see HTTP://x.org/a b", "http://x.org/a"},
        {"https://x.org", "https://x.org"},
        {doc, QUrl::fromLocalFile(doc).toString()},
        {program, folderUrl},
        {launcher, folderUrl},
        {"javascript:alert(1)", ""},
        {"plain text", ""},
    };
    QStringList opened;
    // The hook records each URL instead of launching it.
    seams().OpenUrl = [&](const QString& url) {
        opened << url;
        return true;
    };
    for (const auto& [text, url] : cases) {
        opened.clear();
        OpenLink(text);
        EXPECT_EQ(opened, url.isEmpty() ? QStringList() : QStringList{url}) << text.toStdString();
    }
    resetSeams();
}

// ---- Colour rows ------------------------------------------------------------

TEST_F(PropSheetTest, ColourRowOpensTheChooserFromSwatchPanelAndButton)
{
    TempHome home;
    // The colour settings are read from the temporary home; the global is cleared at the end.
    ColorsFolder = home.Path() + "/";
    QDir(home.Path()).mkpath("Settings");
    TColor color = clWhite;
    int chooserCalls = 0, selects = 0;
    // The stub chooser flips between white and red and reports OK, so every opening is counted.
    seams().ChooseColor = [&](TColor& c, QList<TColor>&) {
        ++chooserCalls;
        c = c == clWhite ? clRed : clWhite;
        return true;
    };
    TColorProp* row = Sheet.AddColorProp("Farbe", &color);
    // Each of the three ways of opening the chooser reports the swatch as the sender.
    row->onColSelect = [&](QObject* sender) {
        ++selects;
        EXPECT_EQ(sender, row->Edt()->ColorShape);
    };
    Sheet.show();
    QTest::mouseClick(row->Edt()->ColorShape, Qt::LeftButton);
    EXPECT_EQ(row->Edt()->ColorShape->Color(), clRed);
    EXPECT_TRUE(row->PropModified);
    // The click lands 30 px from the panel's right edge.
    QTest::mouseClick(row->Edt()->PropPanel, Qt::LeftButton, {}, QPoint(row->Edt()->PropPanel->width() - 30, 5));
    row->Edt()->ChangeBtn->click();
    EXPECT_EQ(chooserCalls, 3);
    EXPECT_EQ(selects, 3);
    // The chooser changes only the row; the bound colour waits for Commit.
    EXPECT_EQ(color, clWhite);  // nothing written before OK
    ColorsFolder.clear();
}

// ---- Rows nothing in the program makes yet -----------------------------------

TEST_F(PropSheetTest, SpareRowKindsEditAndCommit)
{
    // These variables are the bound targets of the nine rows below.
    QString file = "a.txt", saveFile, combo = "x", from = "1", to = "9", folder = "/old";
    int32_t integer = 50, image = 0, result = 0;
    QTime time(1, 2, 3);
    Sheet.AddFileProp("f", &file, 0, 80, "Text (*.txt)", "txt");
    Sheet.AddSaveFileProp("s", &saveFile, 0, 80, "", "pw4");
    TEditComboProp* editCombo = Sheet.AddEditComboProp("ec", &combo, {"x", "y"}, 80);
    Sheet.AddIntegerProp("i", &integer, 0, 10, 80);
    Sheet.AddImageComboProp("ic", &image, {"p", "q"}, 80, {QPixmap(16, 16), QPixmap(16, 16)});
    Sheet.AddRangeProp("r", &from, &to, 0);
    Sheet.AddDayTimeProp("t", &time);
    TDirectoryProp* dir = Sheet.AddDirectoryProp("d", &folder);
    QDialog form;
    TDialogProp* dialog = Sheet.AddDialogProp("Form", &result, &form);
    EXPECT_EQ(Sheet.PropList.Count(), 9);

    FileDialogRequest asked;
    // The file-dialog seams return fixed answers; the request sent to the open dialog is kept for
    // checking.
    seams().OpenFileNames = [&](const FileDialogRequest& r, bool) {
        asked = r;
        return QStringList{"/tmp/b.txt"};
    };
    seams().SaveFileName = [](const FileDialogRequest&) { return QString("/tmp/c.pw4"); };
    seams().BrowseFolder = [](const QString& title, const QString& start) {
        EXPECT_EQ(title, "d");
        EXPECT_EQ(start, "/old");
        return QString("/new");
    };
    static_cast<TFilePropEditor*>(Sheet.PropList[0]->Editor.data())->BrowseClick();
    EXPECT_EQ(asked.DefaultExt, "txt");
    EXPECT_EQ(asked.FileName, "a.txt");
    static_cast<TFilePropEditor*>(Sheet.PropList[1]->Editor.data())->BrowseClick();
    editCombo->Edt()->Combo->setEditText("z");
    auto* integerEdit = static_cast<TIntegerPropEditor*>(Sheet.PropList[3]->Editor.data())->Edit;
    // The starting value 50 is shown clamped to the range 0..10.
    EXPECT_EQ(integerEdit->text(), "10");  // shown clamped
    integerEdit->setText("abc");
    // Text that is not an integer is replaced at once by the minimum.
    EXPECT_EQ(integerEdit->text(), "0");  // not an integer: the minimum
    integerEdit->setText("7");
    static_cast<TImageComboPropEditor*>(Sheet.PropList[4]->Editor.data())->Combo->setCurrentIndex(1);
    static_cast<TRangePropEditor*>(Sheet.PropList[5]->Editor.data())->bisEdit->setText("8");
    static_cast<TDayTimePropEditor*>(Sheet.PropList[6]->Editor.data())->SSpin->setValue(4);
    dir->ChangeClick(nullptr);
    int shows = 0, closes = 0;
    dialog->OnDialogShow = [&](TProp* sender) { shows += sender == dialog; };
    dialog->OnDialogClose = [&](TProp* sender) { closes += sender == dialog; };
    // The timer fires once the form's modal loop runs, and closes it with result 1.
    QTimer::singleShot(0, &form, [&form] { form.done(1); });
    dialog->ChangeClick(nullptr);
    EXPECT_EQ(form.windowTitle(), "Form");
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(dialog->PropModified);
    // Opening shows the dialog once and closes it once, each time with this row as sender.
    EXPECT_EQ(shows + closes, 2);
    EXPECT_EQ(folder, "/old");  // the chosen folder waits for OK

    // Commit writes every row's pending editor value into its bound variable; the range keeps its
    // untouched start and the time gains the changed second.
    for (int i = 0; i < Sheet.PropList.Count(); ++i)
        Sheet.PropList[i]->Commit();
    EXPECT_EQ(file, "/tmp/b.txt");
    EXPECT_EQ(saveFile, "/tmp/c.pw4");
    EXPECT_EQ(combo, "z");
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(from, "1");
    EXPECT_EQ(to, "8");
    EXPECT_EQ(time, QTime(1, 2, 4));
    EXPECT_EQ(folder, "/new");
    for (int i = 0; i < Sheet.PropList.Count(); ++i)
        EXPECT_TRUE(Sheet.PropList[i]->PropModified) << i;
}

}  // namespace

// ---- Rows that edit in a dialog of their own: format, sync, frame -----------

namespace {

// Answers the next modal dialog of type D: acts on it, then closes it. Events
// may run before it opens, so it looks again until one is open.
template <class D>
void Answer(const std::function<void(D&)>& act, int result, int tries = 100)
{
    // The search is retried through fresh zero-delay timers, up to tries times. After the last try
    // a failure is recorded, and any modal still open is closed with 0 so that the test cannot
    // hang.
    QTimer::singleShot(0, [act, result, tries] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal is open and when it is of another type.
        auto* dlg = qobject_cast<D*>(modal);
        if (dlg) {
            act(*dlg);
            dlg->done(result);
        } else if (tries > 0) {
            Answer<D>(act, result, tries - 1);
        } else {
            ADD_FAILURE() << "no dialog opened";
            if (modal)
                modal->done(0);
        }
    });
}

// The cursor position is pinned, so the dialogs open at 300,200.
class DialogRowTest : public PropSheetTest {
protected:
    void SetUp() override
    {
        PropSheetTest::SetUp();
        seams().GetCursorPos = [] { return QPoint(300, 200); };
    }
};

TEST_F(DialogRowTest, FormatRowEditsTheFormatInTheFormatDialog)
{
    TFormat format;
    format.Prefix = "U=";
    TFormatProp* row = Sheet.AddFormatProp("Anzeige", &format);
    TFormatPropEditor* e = row->Edt();
    EXPECT_EQ(e->FormatLabel->text(), FormatKindName({TFormatOption::Float}));
    EXPECT_FALSE(e->ChangeBtn->isHidden());
    // A click on this row counts as a modification by itself.
    EXPECT_TRUE(row->ModifiedByClick());
    int assigned = 0;
    // Counts only calls that pass the row's own format object.
    row->OnAssignToAllChannels = [&](const TFormat& f) { assigned += &f == &format; };

    // Result 2 cancels: the prefix typed in the dialog is discarded and the row stays unmodified.
    Answer<TFormatDlg>([](TFormatDlg& dlg) { EXPECT_EQ(dlg.PrefixEdit->text(), "U="); dlg.PrefixEdit->setText("x"); },
                       2);
    e->ChangeBtn->click();
    EXPECT_EQ(format.Prefix, "U=");
    EXPECT_FALSE(row->PropModified);

    QPoint shownAt;
    QString caption;
    // Result 1 accepts: hexadecimal with 6 digits, plus the all-channels box, which must fire
    // OnAssignToAllChannels exactly once.
    Answer<TFormatDlg>(
        [&](TFormatDlg& dlg) {
            shownAt = dlg.pos();
            caption = dlg.windowTitle();
            EXPECT_TRUE(dlg.FloatBtn->isChecked());
            dlg.HexBtn->click();
            dlg.fStellen->setValue(6);
            dlg.cb_AllChannels->setChecked(true);
        },
        1);
    Sheet.show();
    // Clicking the label opens the dialog, just like the button does.
    QTest::mouseClick(e->FormatLabel, Qt::LeftButton);
    EXPECT_EQ(shownAt, QPoint(300, 200));
    EXPECT_EQ(caption, "Anzeige");
    EXPECT_EQ(format.Options, TFormatOptions{TFormatOption::Hexadecimal});
    EXPECT_EQ(format.VK, 6);
    EXPECT_EQ(format.Prefix, "U=");
    EXPECT_TRUE(row->PropModified);
    EXPECT_EQ(e->FormatLabel->text(), FormatKindName({TFormatOption::Hexadecimal}));
    EXPECT_EQ(assigned, 1);
}

// Opened at a pointer in the screen's corner, the dialog still shows whole.
TEST_F(DialogRowTest, DialogsAtThePointerStayInsideTheWorkArea)
{
    const QRect workArea = WorkAreaAt(QPoint(0, 0));
    ASSERT_FALSE(workArea.isEmpty());
    // The pointer is placed 2 px inside the work area's bottom-right corner, where a dialog placed
    // at the pointer would overhang.
    seams().GetCursorPos = [workArea] { return workArea.bottomRight() - QPoint(2, 2); };
    TFormat format;
    TFormatProp* row = Sheet.AddFormatProp("Anzeige", &format);
    QRect frame;
    Answer<TFormatDlg>([&](TFormatDlg& dlg) { frame = dlg.frameGeometry(); }, 2);
    row->Edt()->ChangeBtn->click();
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_TRUE(workArea.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST_F(DialogRowTest, SyncRowKeepsItsBytesUntilOk)
{
    QByteArray sync = Hex("E4 41");
    Sheet.AddSyncProp("Sync", &sync);
    auto* row = static_cast<TSyncProp*>(Sheet.PropList[0]);
    TSyncPropEditor* e = row->Edt();
    // The label shows the bytes as text, as the expected string gives them.
    EXPECT_EQ(e->SyncLabel->text(), QString::fromUtf8("äA"));
    EXPECT_FALSE(e->ChangeBtn->isHidden());

    QString shown;
    // After OK the label shows the new text, but the bound bytes change only at Commit.
    Answer<TSync_Dlg>([&](TSync_Dlg& dlg) { shown = dlg.SynchronEdit->text(); dlg.SynchronEdit->setText("$0D"); }, 1);
    Sheet.show();
    QTest::mouseClick(e->SyncLabel, Qt::LeftButton);
    EXPECT_EQ(shown, QString::fromUtf8("äA"));
    EXPECT_EQ(e->SyncLabel->text(), "$0D");
    EXPECT_EQ(sync, Hex("E4 41"));  // written at OK only
    row->Commit();
    EXPECT_EQ(sync, QByteArray("$0D"));
    EXPECT_TRUE(row->PropModified);

    // After a cancel, Commit keeps the last accepted value and sets no modified flag.
    Answer<TSync_Dlg>([](TSync_Dlg& dlg) { dlg.SynchronEdit->setText("1"); }, 2);
    e->ChangeBtn->click();
    row->PropModified = false;
    row->Commit();
    EXPECT_EQ(sync, QByteArray("$0D"));
    EXPECT_FALSE(row->PropModified);
}

TEST_F(DialogRowTest, FrameRowKeepsPrefixAndSuffixUntilOk)
{
    QString prefix = "$02", suffix = "$03";
    Sheet.AddFrameProp("Rahmen", &prefix, &suffix);
    auto* row = static_cast<TFrameProp*>(Sheet.PropList[0]);
    TSyncPropEditor* e = row->Edt();
    // The label joins the prefix and suffix with " // ".
    EXPECT_EQ(e->SyncLabel->text(), "$02 // $03");

    Answer<TFrame_Dlg>(
        [](TFrame_Dlg& dlg) {
            EXPECT_EQ(dlg.PrefixEdit->text() + dlg.SuffixEdit->text(), "$02$03");
            dlg.SuffixEdit->setText("13 10");
        },
        1);
    Sheet.show();
    // A click 30 px from the panel's right edge opens the frame dialog.
    QTest::mouseClick(e->PropPanel, Qt::LeftButton, {}, QPoint(e->PropPanel->width() - 30, 5));
    EXPECT_EQ(e->SyncLabel->text(), "$02 // 13 10");
    EXPECT_EQ(suffix, "$03");
    row->Commit();
    EXPECT_EQ(prefix, "$02");
    EXPECT_EQ(suffix, "13 10");
    EXPECT_TRUE(row->PropModified);

    QString otherPrefix = "p", otherSuffix = "s";
    Sheet.AddFrameProp("Andere", &otherPrefix, &otherSuffix);
    // assign copies the other row's prefix and suffix straight into this row's bound strings.
    row->assign(*Sheet.PropList[1]);
    EXPECT_EQ(prefix + suffix, "ps");
}

// ---- Hot-key rows -------------------------------------------------------------

TEST_F(PropSheetTest, HotKeyRowsShowAndStoreKeyShiftAndAction)
{
    THotkey hotkey;
    hotkey.TheKey = 65;
    hotkey.TheShift = ssCtrl;
    hotkey.Action = 1;
    const QStringList actions{"Start", "Stop", "Pause"};
    Sheet.AddHotKeyProp("Taste", &hotkey, &actions);
    THotkey plain;
    // No entry in the key list holds 112.
    plain.TheKey = 112;  // a key the list cannot show
    plain.TheShift = ssShift;
    Sheet.AddHotKeyProp("Ohne", &plain, nullptr);
    auto* row = static_cast<THotkeyProp*>(Sheet.PropList[0]);
    auto* plainRow = static_cast<THotkeyProp*>(Sheet.PropList[1]);
    THotkeyPropEditor* e = row->Edt();
    // The key combo sits at 4,1 and is 80 px wide; the shift buttons are 35 px wide with 1 px
    // gaps, and the action combo follows 2 px after the last button.
    EXPECT_EQ(e->KeyCombo->geometry().topLeft(), QPoint(4, 1));
    EXPECT_EQ(e->KeyCombo->width(), 80);
    EXPECT_EQ(e->CtrlBtn->x(), e->KeyCombo->x() + 80 + 1);
    EXPECT_EQ(e->AltBtn->x(), e->CtrlBtn->x() + 35 + 1);
    EXPECT_EQ(e->ActionCombo->x(), e->ShiftBtn->x() + 35 + 2);
    EXPECT_EQ(e->CtrlBtn->height(), e->KeyCombo->height());
    EXPECT_TRUE(e->CtrlBtn->isChecked());
    EXPECT_FALSE(e->AltBtn->isChecked() || e->ShiftBtn->isChecked());
    EXPECT_FALSE(e->ActionCombo->isHidden());
    EXPECT_TRUE(plainRow->Edt()->ActionCombo->isHidden());
    EXPECT_TRUE(plainRow->Edt()->ShiftBtn->isChecked());

    // Before InitCombos the combos are empty, so Commit stores nothing.
    row->Commit();  // combos not filled yet: nothing to store
    EXPECT_FALSE(row->PropModified);
    for (int i = 0; i < 2; ++i)
        static_cast<THotkeyPropEditor*>(Sheet.PropList[i]->Editor.data())->InitCombos();
    EXPECT_EQ(e->KeyCombo->count(), 38);
    EXPECT_EQ(e->KeyCombo->currentIndex(), 11);
    EXPECT_EQ(e->ActionCombo->currentText(), "Stop");

    row->Commit();
    plainRow->Commit();
    EXPECT_FALSE(row->PropModified || plainRow->PropModified);
    // A key missing from the list survives while its combo is left unchanged.
    EXPECT_EQ(plain.TheKey, 112);  // kept while its combo stays untouched

    e->KeyCombo->setCurrentIndex(1);
    e->AltBtn->click();
    e->ActionCombo->setCurrentIndex(2);
    plainRow->Edt()->KeyCombo->setCurrentIndex(37);
    row->Commit();
    plainRow->Commit();
    // Index 1 stands for key 48 and index 37 for key 32; the Alt click adds to the stored Ctrl.
    EXPECT_EQ(hotkey.TheKey, 48);
    EXPECT_EQ(hotkey.TheShift, ssCtrl | ssAlt);
    EXPECT_EQ(hotkey.Action, 2);
    EXPECT_TRUE(row->PropModified);
    EXPECT_EQ(plain.TheKey, 32);
    // Without an action list, the stored action is left as it was.
    EXPECT_EQ(plain.Action, 0);  // no action list: the action stays
}

TEST_F(DialogRowTest, SharedDialogFillsHotKeyRowsAndKeepsTheFormatRowsFlag)
{
    TDefault_Dlg dlg;
    THotkey hotkey;
    hotkey.TheKey = 'B';
    TFormat format;
    dlg.PropScrollBox->AddHotKeyProp("Taste", &hotkey, nullptr);
    TFormatProp* formatRow = dlg.PropScrollBox->AddFormatProp("Format", &format);
    auto* hotkeyRow = static_cast<THotkeyProp*>(dlg.PropScrollBox->PropList[0]);
    int keys = 0, selected = -1;
    // This runs once the dialog's modal loop is going, by which time the hot-key combos are filled
    // and 'B' sits at index 12.
    QTimer::singleShot(0, &dlg, [&] {
        keys = hotkeyRow->Edt()->KeyCombo->count();
        selected = hotkeyRow->Edt()->KeyCombo->currentIndex();
        Answer<TFormatDlg>([](TFormatDlg& f) { f.BinBtn->click(); }, 1);
        formatRow->Edt()->ChangeBtn->click();
        // OK leaves the hot key unchanged, so its row stays unmodified, while the format row keeps
        // the flag its own dialog set.
        dlg.OKBtn->click();
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(keys, 38);
    EXPECT_EQ(selected, 12);
    EXPECT_FALSE(hotkeyRow->PropModified);
    EXPECT_TRUE(formatRow->PropModified);  // set by its own dialog, kept by OK
    EXPECT_EQ(format.Options, TFormatOptions{TFormatOption::Binary});
}

}  // namespace
