// The extra-field names dialog and its add-field command.
#include "foundation/DLG_Extrafelder.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

class DlgExtrafelderTest : public ::testing::Test {
protected:
    // Scaling is off so the dialogs keep their plain pixel sizes; TearDown restores the language
    // and the seams.
    void SetUp() override { ScalingActive = false; }
    void TearDown() override
    {
        LanguageIndex = 0;
        resetSeams();
    }

    // Clicks the add command; the name dialog it opens gets the text and is
    // closed with OK (or Cancel). Returns the name dialog's caption and row.
    std::pair<QString, QString> AddField(const QString& name, bool ok = true)
    {
        std::pair<QString, QString> seen;
        // The timer fires inside the name dialog's modal loop opened by AddBtnClick, so the active
        // modal widget is that dialog. The name is typed only when it has exactly one row, and OK
        // or Cancel is clicked either way.
        QTimer::singleShot(0, &Dlg, [&] {
            auto* nameDlg = qobject_cast<TDefault_Dlg*>(QApplication::activeModalWidget());
            if (!nameDlg)
                return;
            seen.first = nameDlg->windowTitle();
            if (nameDlg->PropScrollBox->PropList.Count() == 1) {
                auto* row = static_cast<TEditPropEditor*>(nameDlg->PropScrollBox->PropList[0]->Editor.data());
                seen.second = row->NameLabel->text();
                QTest::keyClicks(row->Edit, name);
            }
            QTest::mouseClick(ok ? nameDlg->OKBtn : nameDlg->CancelBtn, Qt::LeftButton);
        });
        // Blocks until the name dialog closes, so seen is filled by the time it is returned.
        Dlg.AddBtnClick();
        return seen;
    }
    // Collects, in list order, the names of the items in the given check state.
    QStringList Items(Qt::CheckState state) const
    {
        QStringList names;
        for (int i = 0; i < Dlg.Extrafelder->count(); ++i)
            if (Dlg.Extrafelder->item(i)->checkState() == state)
                names << Dlg.Extrafelder->item(i)->text();
        return names;
    }

    TDlgExtrafelder Dlg;
};

TEST_F(DlgExtrafelderTest, AddedNamesAreAppendedTickedInEveryLanguage)
{
    struct Case {
        uint8_t Language;
        const char* Caption;
        const char* Row;
    };
    const Case cases[] = {
        {0, "Feld hinzufügen", "Neuer Feldname"},
        {1, "Add new field", "New fieldname"},
        {2, "Add new field", "New fieldname"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        // Language 2 gets the English caption and row label in this dialog.
        LanguageIndex = c.Language;
        const QString name = "Feld" + QString::number(c.Language);
        const auto seen = AddField(name);
        EXPECT_EQ(seen.first, QString::fromUtf8(c.Caption));
        EXPECT_EQ(seen.second, c.Row);
        expected << name;
    }
    AddField("Feld0");  // a name already there is added again
    expected << "Feld0";
    EXPECT_EQ(Items(Qt::Checked), expected);
}

TEST_F(DlgExtrafelderTest, EmptyOrCancelledNamesAddNothing)
{
    // An empty name confirmed with OK adds nothing, and neither does a name typed and then
    // cancelled.
    AddField("");
    AddField("Wert", false);
    EXPECT_EQ(Dlg.Extrafelder->count(), 0);
}

TEST_F(DlgExtrafelderTest, NameDialogsLiveForOneClickOnly)
{
    // After 100 cancelled clicks no TDefault_Dlg child remains, so each name dialog is deleted
    // after its click.
    for (int i = 0; i < 100; ++i)
        AddField("", false);
    EXPECT_TRUE(Dlg.findChildren<TDefault_Dlg*>().isEmpty());
}

TEST_F(DlgExtrafelderTest, AllBoxTicksAndUnticksEveryItem)
{
    for (const char* name : {"a", "b"}) {
        auto* item = new QListWidgetItem(name, Dlg.Extrafelder);
        item->setCheckState(Qt::Unchecked);
    }
    // The box starts ticked even though both items are unticked. The first click unticks
    // everything and the second ticks everything.
    EXPECT_TRUE(Dlg.cb_Alle->isChecked());
    // Shown so the mouse clicks reach the box; x=5 at mid height hits the indicator at its left
    // edge.
    Dlg.show();
    QTest::mouseClick(Dlg.cb_Alle, Qt::LeftButton, {}, QPoint(5, Dlg.cb_Alle->height() / 2));
    EXPECT_EQ(Items(Qt::Unchecked), (QStringList{"a", "b"}));
    QTest::mouseClick(Dlg.cb_Alle, Qt::LeftButton, {}, QPoint(5, Dlg.cb_Alle->height() / 2));
    EXPECT_EQ(Items(Qt::Checked), (QStringList{"a", "b"}));
}

TEST_F(DlgExtrafelderTest, ShowingSetsTextsAsksTheCallerAndOffersHelp)
{
    struct Case {
        uint8_t Language;
        const char* Caption;
        const char* Cancel;
        const char* Add;
        const char* All;
    };
    // Language 2 gets the German texts in this dialog, and the cases run in the order 1, 2, 0.
    const Case cases[] = {
        {1, "Extra fields", "&Cancel", "&Add new field...", "Check/Uncheck all fields"},
        {2, "Extrafelder", "&Abbrechen", "&Neues Feld hinzufügen...", "Alle Felder markieren/demarkieren"},
        {0, "Extrafelder", "&Abbrechen", "&Neues Feld hinzufügen...", "Alle Felder markieren/demarkieren"},
    };
    // Used here only as a pointer value to compare with what BeforeShow receives.
    TBauteil* const caller = reinterpret_cast<TBauteil*>(&Dlg);
    Dlg.Caller = caller;
    std::vector<TBauteil*> senders;
    Dlg.BeforeShow = [&](TBauteil* sender) { senders.push_back(sender); };
    QStringList help;
    seams().MessageBox = [&](const QString& text, const QString&, unsigned) {
        help << text;
        return IDOK;
    };
    seams().OpenUrl = [&](const QString& url) {
        help << url;
        return true;
    };
    for (const Case& c : cases) {
        LanguageIndex = c.Language;
        bool helpShown = false;
        // While the dialog is shown: note whether help is visible, click it, then close with OK,
        // which makes ShowModal return 1.
        QTimer::singleShot(0, &Dlg, [&] {
            helpShown = Dlg.HelpBtn->isVisible();
            QTest::mouseClick(Dlg.HelpBtn, Qt::LeftButton);
            QTest::mouseClick(Dlg.OKBtn, Qt::LeftButton);
        });
        EXPECT_EQ(Dlg.ShowModal(), 1);
        EXPECT_EQ(Dlg.windowTitle(), c.Caption);
        EXPECT_EQ(Dlg.CancelBtn->text(), c.Cancel);
        EXPECT_EQ(Dlg.AddBtn->text(), QString::fromUtf8(c.Add));
        EXPECT_EQ(Dlg.cb_Alle->text(), c.All);
        EXPECT_TRUE(helpShown);
    }
    // BeforeShow is called once per show, each time with the caller that was set.
    EXPECT_EQ(senders, std::vector<TBauteil*>(3, caller));
    // One help request per show, and the first one names topic 13020.
    ASSERT_EQ(help.size(), 3);
    EXPECT_TRUE(help[0].contains("13020"));
}

}  // namespace
