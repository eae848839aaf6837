// The text variables follow what they show when it changes, not when the
// board is drawn next.
#include "app/MainWindowSupport.h"
#include "board/PlatineTestSupport.h"

#include "foundation/Dlg_Default.h"
#include "objects/Gruppe.h"
#include "objects/TextLabel.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

class TextVariablenTest : public MainWindowTest {};

TTextLabel* Label(const QString& text)
{
    auto t = std::make_unique<TTextLabel>();
    t->DefinitionString = text;
    return t.release();
}

} // namespace

// A renamed board's labels, its own and its components', show the new name
// at once.
TEST_F(TextVariablenTest, ARenamedBoardsLabelsShowTheNewName)
{
    auto form = Starte();
    Default_Dlg = new TDefault_Dlg(form.get());
    TPlatine& b = *form->Platine;
    TTextLabel* frei = Label(QStringLiteral("<BordName>"));
    Lege(b, std::unique_ptr<TTextLabel>(frei));
    auto bauteil = std::make_unique<TGruppe>();
    bauteil->istBauteil = true;
    TTextLabel* imBauteil = Label(QStringLiteral("<BoardName>"));
    bauteil->add(std::unique_ptr<TBauteil>(imBauteil));
    Lege(b, std::move(bauteil));
    QTimer::singleShot(0, Default_Dlg, [] {
        Default_Dlg->findChild<QLineEdit*>()->setText(QStringLiteral("Netzteil"));
        QTest::mouseClick(Default_Dlg->OKBtn, Qt::LeftButton);
    });
    form->Platineumbenennen1Click();
    EXPECT_EQ(frei->TextString(), QStringLiteral("Netzteil"));
    EXPECT_EQ(imBauteil->TextString(), QStringLiteral("Netzteil"));
    Default_Dlg = nullptr;
}
