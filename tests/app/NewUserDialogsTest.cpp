// What a new user meets first: the tool buttons can be seen and named, the
// dialogs the layout editor opens stay in front of it, the text dialog shows
// every style toggle, the object assistant shows both of its columns, the
// extra button names itself, and windows open wholly on the screen.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "board/DLG_Board_Vorschau.h"
#include "board/DLG_KompoMan.h"
#include "board/platine.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "objects/Gruppe.h"
#include "objects/TextLabel.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

class NewUserDialogsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
    }
    void TearDown() override
    {
        Default_Dlg = nullptr;
        Editor.reset();
        Form.reset();
        MainWindowTest::TearDown();
    }
    // The main window in a language, as the program starts it, with the
    // shared dialogs it owns.
    void Starten(int sprache = 0)
    {
        QFile datei(Home.File(QStringLiteral("data/SPRACHE.INI")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("[Sprache]\r\nSprache=" + QByteArray::number(sprache) + "\r\n");
        datei.close();
        Form = Starte();
        Editor = std::make_unique<TBrdEditor>();
        Editor->initialize();
        Default_Dlg = new TDefault_Dlg(Form.get());
        KompoManDlg = new TKompoManDlg(Form.get());
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    // Runs when the next modal window is up; it must close that window.
    static void Sobald(QObject* kontext, std::function<void(QWidget&)> tun)
    {
        QWidget* vorher = QApplication::activeModalWidget();
        auto* uhr = new QTimer(kontext);
        uhr->setInterval(5);
        QObject::connect(uhr, &QTimer::timeout, kontext, [uhr, vorher, tun, rest = 200]() mutable {
            QWidget* w = QApplication::activeModalWidget();
            if ((!w || w == vorher) && --rest > 0)
                return;
            uhr->stop();
            uhr->deleteLater();
            if (w && w != vorher)
                tun(*w);
        });
        uhr->start();
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrdEditor> Editor;
};

// Pixels of a widget that differ from its background colour.
int Gezeichnet(QWidget& w)
{
    const QImage bild = w.grab().toImage();
    const QRgb grund = bild.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += bild.pixel(x, y) != grund;
    return n;
}

// The layout editor, the assistant and the free areas have no other sign
// than their buttons: each shows a picture and names itself.
TEST_F(NewUserDialogsTest, TheToolButtonsBelowTheOriginShowAPictureAndAHint)
{
    struct Zeile {
        const char* Knopf;
        const char* Deutsch;
        const char* Englisch;
    };
    const Zeile zeilen[] = {
        {"BoardEditBtn", "Layout bearbeiten", "Edit board layout"},
        {"AutoBtBtn", "Bauteilassistent", "Component wizard"},
        {"FreiBtn", "Freie Bereiche anzeigen", "Show free areas"},
    };
    for (const int sprache : {0, 1}) {
        Starten(sprache);
        for (const Zeile& z : zeilen) {
            SCOPED_TRACE(z.Knopf);
            auto* knopf = qobject_cast<QToolButton*>(Form->Controls.value(z.Knopf));
            ASSERT_TRUE(knopf);
            EXPECT_TRUE(knopf->isVisible());
            EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(sprache == 0 ? z.Deutsch : z.Englisch));
            EXPECT_FALSE(knopf->icon().isNull());
            EXPECT_GE(knopf->width(), 16);
            EXPECT_GT(Gezeichnet(*knopf), 40);
        }
        Default_Dlg = nullptr;
        Editor.reset();
        Form.reset();
    }
}

// Each tool of the layout editor that asks first asks in front of the
// editor: its dialog is the editor's child and modal to it; afterwards the
// dialog is gone and the editor takes clicks again.
TEST_F(NewUserDialogsTest, DialogsOfTheLayoutEditorBelongToIt)
{
    Starten();
    bool gelaufen = false;
    Sobald(Editor.get(), [&](QWidget& e) {
        ASSERT_EQ(&e, Editor.get());
        gelaufen = true;
        for (QToolButton* werkzeug : {Editor->BohrAugeBtn, Editor->AugeBtn, Editor->LbBtn}) {
            SCOPED_TRACE(werkzeug->objectName().toStdString());
            bool gefragt = false;
            Sobald(Editor.get(), [&](QWidget& dialog) {
                gefragt = &dialog == Default_Dlg;
                EXPECT_TRUE(gefragt);
                EXPECT_EQ(dialog.parentWidget(), Editor.get());
                EXPECT_TRUE(dialog.isModal());
                ASSERT_TRUE(dialog.windowHandle());
                EXPECT_EQ(dialog.windowHandle()->transientParent(), Editor->windowHandle());
                QTest::mouseClick(Default_Dlg->CancelBtn, Qt::LeftButton);
            });
            QTest::mouseClick(werkzeug, Qt::LeftButton);
            EXPECT_TRUE(gefragt);
            EXPECT_FALSE(Default_Dlg->isVisible());
            EXPECT_EQ(Default_Dlg->parentWidget(), Form.get());
            EXPECT_EQ(QApplication::activeModalWidget(), Editor.get());
            // A click reaches the editor: the zoom tool takes it.
            QTest::mouseClick(Editor->ZoomBtn, Qt::LeftButton);
            EXPECT_EQ(Editor->Platine->EditMode(), emZoom);
        }
        Antwort = IDNO;
        Editor->CancelBtnClick();
    });
    QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value("BoardEditBtn")), Qt::LeftButton);
    EXPECT_TRUE(gelaufen);
    EXPECT_FALSE(Editor->isVisible());
}

// The text dialog shows its four style toggles whole, and an underlined
// label is drawn with its line.
TEST_F(NewUserDialogsTest, TheTextDialogShowsEveryStyleAndUnderlines)
{
    Starten();
    TTextLabel label;
    label.DefinitionString = QStringLiteral("Text");
    label.TextFont.Name = QStringLiteral("Liberation Sans");
    label.TextPunkt = {TPoint{1000, 1000}, TPoint{1000, 1000}, TPoint{1000, 1000}, TPoint{1000, 1000}};
    bool gezeigt = false;
    Sobald(Form.get(), [&](QWidget&) {
        gezeigt = true;
        ASSERT_TRUE(label.FontStyleEditor);
        TFontStylePropEditor& stil = *label.FontStyleEditor;
        const QRect sichtbar = stil.PropPanel->rect();
        for (QToolButton* k : {stil.BoldBtn, stil.ItalicBtn, stil.StrikeoutBtn, stil.UnderlineBtn}) {
            SCOPED_TRACE(k->text().toStdString());
            EXPECT_TRUE(k->isVisible());
            EXPECT_TRUE(sichtbar.contains(k->geometry())) << k->geometry().x() << "+" << k->geometry().width();
            EXPECT_GE(k->width(), k->fontMetrics().horizontalAdvance(k->text()));
        }
        QTest::mouseClick(stil.UnderlineBtn, Qt::LeftButton);
        QTest::mouseClick(Default_Dlg->OKBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(label.DoEigenschaftenDlg());
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(label.TextFont.Style & fsUnderline);

    // Drawn on a board: the underline runs along the text.
    TPlatine& b = *Form->Platine;
    auto eigen = std::make_unique<TTextLabel>();
    TTextLabel* t = eigen.get();
    t->DefinitionString = QStringLiteral("mmmm");
    t->TextFont = label.TextFont;
    t->SetFuellenFlag(false);
    t->fTextHoehe = 800;
    t->TextPunkt = {TPoint{2000, 2000}, TPoint{2000, 2000}, TPoint{2000, 2000}, TPoint{2000, 2000}};
    b.BauteilListe.push_back(std::move(eigen));
    const auto bild = [&] {
        b.Paint();
        return static_cast<const QImage*>(b.Canvas()->Device())->copy();
    };
    const QImage mit = bild();
    t->TextFont.Style &= ~fsUnderline;
    const QImage ohne = bild();
    const TPoint l = b.BildSchirmPos(t->TextPunkt[0]), r = b.BildSchirmPos(t->TextPunkt[2]);
    int anders = 0;
    for (int y = std::min(l.Y, r.Y); y <= std::max(l.Y, r.Y); ++y)
        for (int x = std::min(l.X, r.X); x <= std::max(l.X, r.X); ++x)
            anders += mit.valid(x, y) && mit.pixel(x, y) != ohne.pixel(x, y);
    // A line as long as the text is wide.
    EXPECT_GE(anders, (r.X - l.X) * 3 / 4);
    EXPECT_GT(r.X - l.X, 30);
}

// The assistant opens with the names in view and the values readable, at
// its design size and larger.
TEST_F(NewUserDialogsTest, TheAssistantShowsBothColumns)
{
    Starten();
    for (const QSize groesse : {QSize(547, 336), QSize(900, 600)}) {
        SCOPED_TRACE(groesse.width());
        bool gezeigt = false;
        Sobald(Form.get(), [&](QWidget& w) {
            gezeigt = &w == KompoManDlg;
            ASSERT_TRUE(gezeigt);
            TKompoManDlg& d = *KompoManDlg;
            d.resize(groesse);
            QCoreApplication::processEvents();
            QTableWidget& grid = *d.ParamGrid;
            EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
            EXPECT_GE(grid.width(), groesse.width() - 280);
            const int rechts = grid.viewport()->width();
            for (int zeile = 0; zeile < grid.rowCount(); ++zeile)
                for (int spalte = 0; spalte < 2; ++spalte) {
                    const QTableWidgetItem* item = grid.item(zeile, spalte);
                    const QRect r = grid.visualItemRect(item);
                    EXPECT_GE(r.left(), 0);
                    EXPECT_LE(r.right(), rechts);
                    EXPECT_GE(r.width(), grid.fontMetrics().horizontalAdvance(item->text()))
                        << item->text().toStdString();
                }
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value("AutoBtBtn")), Qt::LeftButton);
        EXPECT_TRUE(gezeigt);
    }
}

// The shared dialog's bottom-left button names itself in the object,
// board and library-page dialogs.
TEST_F(NewUserDialogsTest, TheExtraButtonShowsItsCaption)
{
    Starten();
    const auto pruefe = [this](bool& gezeigt) {
        Sobald(Form.get(), [&gezeigt](QWidget&) {
            gezeigt = true;
            QToolButton* extra = Default_Dlg->PinBtn;
            EXPECT_TRUE(extra->isVisible());
            EXPECT_EQ(extra->text(), QStringLiteral("E&xtra"));
            EXPECT_GE(extra->width(), extra->sizeHint().width());
            QTest::mouseClick(Default_Dlg->CancelBtn, Qt::LeftButton);
        });
    };
    TGruppe bauteil;
    bauteil.istBauteil = true;
    bauteil.Kennung = QStringLiteral("R#");
    bool gezeigt = false;
    pruefe(gezeigt);
    bauteil.DoEigenschaftenDlg();
    EXPECT_TRUE(gezeigt);
    for (const char* befehl : {"Eigenschaften1", "Eigenschaften"}) {
        SCOPED_TRACE(befehl);
        gezeigt = false;
        pruefe(gezeigt);
        qobject_cast<QAction*>(Form->Controls.value(QLatin1String(befehl)))->trigger();
        EXPECT_TRUE(gezeigt);
    }
}

// Dialogs open at the click, the layout preview beside its file dialog:
// each wholly on the screen, frame included, also when the window manager
// has not framed it yet where it is placed (its frame is taken to be like
// the main window's).
TEST_F(NewUserDialogsTest, WindowsOpenWhollyOnTheScreen)
{
    Starten();
    const QRect bereich = WorkAreaAt(Form->frameGeometry().center());
    ASSERT_NE(Form->frameGeometry(), Form->geometry());

    // A label's dialog, opened by a click near the screen's bottom right.
    Zeiger = bereich.bottomRight() - QPoint(5, 5);
    TTextLabel label;
    label.DefinitionString = QStringLiteral("Text");
    bool gezeigt = false;
    Sobald(Form.get(), [&](QWidget& dialog) {
        gezeigt = true;
        EXPECT_TRUE(bereich.contains(dialog.frameGeometry()))
            << dialog.frameGeometry().bottom() << " below " << bereich.bottom();
        QTest::mouseClick(Default_Dlg->CancelBtn, Qt::LeftButton);
    });
    label.DoEigenschaftenDlg();
    EXPECT_TRUE(gezeigt);

    // The layout preview, placed beside a file dialog before it is shown,
    // takes the room up to the screen's edge.
    QDialog datei(Form.get());
    datei.setGeometry(bereich.left() + 30, bereich.top() + 30, bereich.width() / 2, bereich.height() / 2);
    datei.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&datei));
    TBoardVorschau vorschau(Form.get());
    vorschau.Neben(datei);
    vorschau.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vorschau));
    EXPECT_TRUE(bereich.contains(vorschau.frameGeometry()))
        << vorschau.frameGeometry().right() << " right of " << bereich.right();
    EXPECT_FALSE(vorschau.frameGeometry().intersects(datei.frameGeometry()));
}

}  // namespace
