// The board-layout editor driven as a user drives it: the layer of the
// current board handed over and back, layouts opened, edited and saved,
// the accept question, and what the editor's window shows.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "app/Main_Projekt.h"
#include "app/Programmstart.h"
#include "board/Board.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Leiterbahn.h"
#include "objects/PropDialogRun.h"
#include "objects/Trenner.h"
#include "platform/KnownFolders.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

QByteArray Lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A layer's or board's block as a copy holds it.
QByteArray Block(TPlatine& b)
{
    TCopyStream s;
    TWriter w(s);
    b.WriteToStream(w, false);
    return s.Bytes();
}

// The user's objects, record after record.
QByteArray Objekte(TPlatine& b)
{
    TCopyStream s;
    TWriter w(s);
    for (auto& o : b.BauteilListe) {
        w.WriteString(o->ClassName());
        o->WriteToStream(w);
    }
    return s.Bytes();
}

// Every board-layout file the program ships, in each language's folder.
QStringList MitgelieferteLayouts()
{
    QStringList dateien;
    const QString daten = KnownFolderPath(KnownFolder::ShippedData);
    for (const char* ordner : {"/DE/", "/UK/", "/"})
        for (const QString& name : QDir(daten + ordner + "Board Layouts").entryList({"*.PWB"}, QDir::Files, QDir::Name))
            dateien << daten + ordner + "Board Layouts/" + name;
    return dateien;
}

class LayoutEditorTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        seams().ClipCursor = [](const TRect*) {};
        seams().GetCursorPos = [this] { return Zeigerort; };
        seams().SetCursorPos = [this](QPoint p) { Zeigerort = p; };
        seams().OpenUrl = [this](const QString& url) {
            Geoeffnet << url;
            return true;
        };
        Form = Starte();
        Editor = std::make_unique<TBrdEditor>();
        Editor->initialize();
        Form->show();
    }
    void TearDown() override
    {
        Editor.reset();
        Form.reset();
        MainWindowTest::TearDown();
    }
    TPlatine& B() { return *Form->Platine; }
    TPlatine& E() { return *Editor->Platine; }

    // A shipped layout copied into the documents, under its own name.
    QString Kopie(const QString& datei)
    {
        const QString ziel = Datei(QFileInfo(datei).fileName());
        QFile::remove(ziel);
        EXPECT_TRUE(QFile::copy(datei, ziel));
        return ziel;
    }
    QString SubD() { return Kopie(MitgelieferteLayouts().filter("Sub-D 25").value(0)); }

    // Runs the layout editor from the main window's button; `drin` acts in
    // it while it is shown and must close it.
    void Bearbeiten(const std::function<void(TBrdEditor&)>& drin)
    {
        bool gelaufen = false;
        int warten = 100;
        std::function<void()> schritt = [&] {
            // Events may be handled before the editor is up: wait for it.
            if (!Editor->isVisible() && --warten > 0) {
                QTimer::singleShot(0, Editor.get(), schritt);
                return;
            }
            gelaufen = true;
            drin(*Editor);
            if (Editor->isVisible()) {
                ADD_FAILURE() << "the layout editor stayed open";
                Antwort = IDNO;
                Editor->CancelBtnClick();
            }
        };
        QTimer::singleShot(0, Editor.get(), schritt);
        QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value("BoardEditBtn")), Qt::LeftButton);
        EXPECT_TRUE(gelaufen);
    }

    // Real clicks on the editor's board at a board point.
    void Klick(TPoint p, Qt::MouseButton knopf = Qt::LeftButton)
    {
        const QPoint pixel(E().BildSchirmPos(p).X, E().BildSchirmPos(p).Y);
        Zeigerort = E().mapToGlobal(pixel);
        QTest::mouseClick(&E(), knopf, {}, pixel);
    }
    void Bewegen(TPoint p)
    {
        const QPoint pixel(E().BildSchirmPos(p).X, E().BildSchirmPos(p).Y);
        Zeigerort = E().mapToGlobal(pixel);
        QMouseEvent e(QEvent::MouseMove, QPointF(pixel), QPointF(Zeigerort), Qt::NoButton, {}, {});
        QApplication::sendEvent(&E(), &e);
    }
    // A tool of the editor whose size question is answered with OK.
    void Werkzeug(QToolButton* knopf, const QString& zeile = {}, const QString& wert = {})
    {
        Lauf.Arm([&] {
            if (!zeile.isEmpty())
                Lauf.Text(zeile, wert, 0);
        });
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    // A pad of 3 mm at p, as the user places one.
    void Auge(TPoint p)
    {
        Werkzeug(Editor->AugeBtn, Translate("Durchmesser"), "3");
        Klick(p);
        Klick(p, Qt::RightButton);
    }

    TPropDialogRun Lauf;
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrdEditor> Editor;
    QPoint Zeigerort{5, 5};
    QStringList Geoeffnet;
};

// A standard layout opened in the editor, a pad and a track added with the
// mouse and accepted: the board's layer is that layout with both, the board
// takes its size, the user's objects stay as they were, and one undo brings
// the old layer back.
TEST_F(LayoutEditorTest, AnAcceptedLayoutReplacesTheLayerAsOneUndoStep)
{
    auto draht = std::make_unique<TDraht>();
    draht->PunktListe.Add({1016, 1143});
    draht->PunktListe.Add({3048, 1143});
    draht->AnschlussListe.Add({-1, -1});
    draht->AnschlussListe.Add({-1, -1});
    B().BauteilListe.push_back(std::move(draht));
    auto schnitt = std::make_unique<TTrenner>();
    schnitt->SetTrennRect({1200, 1000, 1300, 1300});
    B().BauteilListe.push_back(std::move(schnitt));
    Form->LayoutLaden(Kopie(MitgelieferteLayouts().value(0)));
    const QByteArray objekte = Objekte(B());
    const QByteArray alteSchicht = Objekte(*B().aBoard);
    const QString alterName = B().aBoard->BeschreibungW;
    const auto alteGroesse = std::pair(B().Breite, B().Hoehe);
    const size_t schritte = B().Undoliste.size();
    const QString datei = SubD();
    TBoard gelesen;
    {
        const auto s = DateiLesen(datei);
        TReader r(*s);
        gelesen.ReadFromStream(r, true);
    }
    const TPoint auge{5080, 2667}, von{2540, 5207}, bis{7620, 5207};

    Bearbeiten([&](TBrdEditor& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Board Layout"));
        OeffnenNamen = {datei};
        QTest::mouseClick(qobject_cast<QToolButton*>(e.Controls.value("sb_load")), Qt::LeftButton);
        EXPECT_EQ(LayoutFileName, datei);
        // The track tool puts the board on the hole grid, where the pad goes too.
        Werkzeug(e.LbBtn, Translate("Breite"), "1");
        Klick(von);
        Bewegen(bis);
        Klick(bis);
        Klick(bis, Qt::RightButton);
        Auge(auge);
        QTest::mouseClick(e.OKBtn, Qt::LeftButton);
    });

    EXPECT_FALSE(Editor->isVisible());
    TPlatine& schicht = *B().aBoard;
    ASSERT_EQ(schicht.BauteilListe.size(), gelesen.BauteilListe.size() + 2);
    auto* a = dynamic_cast<TAuge*>(schicht.BauteilListe.back().get());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->M, auge);
    EXPECT_DOUBLE_EQ(a->DM, 3.0);
    auto* l = dynamic_cast<TLeiterbahn*>(schicht.BauteilListe[gelesen.BauteilListe.size()].get());
    ASSERT_TRUE(l);
    EXPECT_EQ(*l->PunktListe.First(), von);
    EXPECT_EQ(*l->PunktListe.Last(), bis);
    EXPECT_EQ(schicht.BeschreibungW, gelesen.BeschreibungW);
    EXPECT_EQ(std::pair(B().Breite, B().Hoehe), std::pair(gelesen.Breite, gelesen.Hoehe));
    EXPECT_EQ(std::pair(schicht.Breite, schicht.Hoehe), std::pair(gelesen.Breite, gelesen.Hoehe));
    EXPECT_EQ(Objekte(B()), objekte);
    EXPECT_TRUE(B().geaendert);
    EXPECT_TRUE(B().isVisible());
    EXPECT_EQ(CurrentView, B().Ansicht);
    EXPECT_FALSE(AblageGefuellt);
    ASSERT_EQ(B().Undoliste.size(), schritte + 1);

    QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value("UndoBtn")), Qt::LeftButton);
    EXPECT_EQ(Objekte(*B().aBoard), alteSchicht);
    ASSERT_NE(alterName, gelesen.BeschreibungW);
    EXPECT_EQ(B().aBoard->BeschreibungW, alterName);
    EXPECT_EQ(std::pair(B().Breite, B().Hoehe), alteGroesse);
    EXPECT_EQ(std::pair(B().aBoard->Breite, B().aBoard->Hoehe), alteGroesse);
    EXPECT_EQ(Objekte(B()), objekte);
    // Redone, the layer is the accepted one again, name and all.
    B().Redo();
    EXPECT_EQ(B().aBoard->BeschreibungW, gelesen.BeschreibungW);
}

// Pads and pads with holes placed with the mouse: each press one object,
// one undo step; the right button ends the tool.
TEST_F(LayoutEditorTest, PadsAndPadsWithHolesArePlacedByPresses)
{
    Bearbeiten([&](TBrdEditor& e) {
        const size_t n = E().BauteilListe.size();
        const size_t schritte = E().Undoliste.size();
        const TPoint a{5080, 5207}, b{7620, 5207};
        Auge(a);
        Werkzeug(e.BohrAugeBtn);
        EXPECT_EQ(E().EditMode(), emBohrAuge);
        Klick(b);
        Klick(b, Qt::RightButton);
        EXPECT_EQ(E().EditMode(), emStandard);
        ASSERT_EQ(E().BauteilListe.size(), n + 2);
        EXPECT_EQ(E().Undoliste.size(), schritte + 2);
        auto* auge = dynamic_cast<TAuge*>(E().BauteilListe[n].get());
        ASSERT_TRUE(auge);
        EXPECT_DOUBLE_EQ(auge->DM, 3.0);
        auto* g = dynamic_cast<TGruppe*>(E().BauteilListe[n + 1].get());
        ASSERT_TRUE(g && g->BisteBohrAuge());
        ASSERT_EQ(g->GruppenListe.size(), 2u);
        auto* ring = dynamic_cast<TAuge*>(g->GruppenListe[0].get());
        auto* loch = dynamic_cast<TBohrung*>(g->GruppenListe[1].get());
        ASSERT_TRUE(ring && loch);
        EXPECT_EQ(ring->M, loch->M);
        EXPECT_LE(std::abs(ring->M.X - b.X) + std::abs(ring->M.Y - b.Y), 254);
        EXPECT_LT(loch->DM, ring->DM);
        E().Undo();
        EXPECT_EQ(E().BauteilListe.size(), n + 1);
        QTest::mouseClick(e.OKBtn, Qt::LeftButton);
    });
}

// F1 pressed in the editor opens its help page once.
TEST_F(LayoutEditorTest, F1OpensTheEditorsHelpOnce)
{
    Bearbeiten([&](TBrdEditor& e) {
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        Geoeffnet.clear();
        E().setFocus();
        QTest::keyClick(&E(), Qt::Key_F1);
        ASSERT_EQ(Geoeffnet.size(), 1) << Geoeffnet.join(' ').toStdString();
        EXPECT_TRUE(Geoeffnet[0].endsWith("/Help/de/18000.html")) << Geoeffnet[0].toStdString();
        QTest::mouseClick(e.OKBtn, Qt::LeftButton);
    });
}

// Every way of leaving the editor: OK takes the layout; the cancel button
// and the close box ask whether to take it (in French in English); Cancel
// in the question keeps the editor open. What is not taken leaves the
// board, its view and its undo list as they were.
TEST_F(LayoutEditorTest, TheLayoutIsTakenOnlyWhenAccepted)
{
    struct Fall {
        const char* Name;
        int Sprache;
        bool Schliessfeld;  // else the cancel button, unless OK
        bool OK;
        int Antwort;
        const char* Frage;  // expected question, empty: none
        bool Uebernommen;
    };
    const Fall faelle[] = {
        {"OK", 0, false, true, IDNO, "", true},
        {"cancel, no", 0, false, false, IDNO, "Layout schliessen|Layout für Platine übernehmen?", false},
        {"cancel, yes", 0, false, false, IDYES, "Layout schliessen|Layout für Platine übernehmen?", true},
        {"close box, no", 0, true, false, IDNO, "Layout schliessen|Layout für Platine übernehmen?", false},
        {"close box, English, yes", 1, true, false, IDYES, "Board layout|Accept layout for your board?", true},
        {"close box, French, no", 2, true, false, IDNO, "Board layout|Accept layout for your board?", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        LanguageIndex = f.Sprache;
        B().SetZoom(2.0);
        B().ooffset = {40, 30};
        Form->PlatineChange(&B());
        B().Ansicht->pa_LoetSeite = true;
        B().Ansicht->pa_Durchsicht = false;
        B().geaendert = false;
        const QByteArray vorher = Block(B());
        const size_t schritte = B().Undoliste.size();
        const TPoint offset = B().ooffset;
        Boxen.clear();
        Antwort = f.Antwort;

        Bearbeiten([&](TBrdEditor& e) {
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(e.PlatinenListe.size(), 1u);
            Auge({5080, 2667});
            if (f.OK)
                QTest::mouseClick(e.OKBtn, Qt::LeftButton);
            else if (f.Schliessfeld)
                e.close();
            else
                QTest::mouseClick(e.CancelBtn, Qt::LeftButton);
        });

        EXPECT_EQ(Boxen.join("/"), QString::fromUtf8(f.Frage));
        EXPECT_TRUE(Editor->PlatinenListe.empty());
        EXPECT_EQ(Editor->Platine, nullptr);
        EXPECT_EQ(CurrentView, B().Ansicht);
        EXPECT_TRUE(B().Ansicht->pa_LoetSeite);
        EXPECT_FALSE(B().Ansicht->pa_Durchsicht);
        EXPECT_DOUBLE_EQ(B().Zoom(), 2.0);
        EXPECT_EQ(B().ooffset, offset);
        EXPECT_EQ(B().geaendert, f.Uebernommen);
        EXPECT_EQ(B().Undoliste.size(), schritte + (f.Uebernommen ? 1 : 0));
        if (!f.Uebernommen)
            EXPECT_EQ(Block(B()), vorher);
        else
            EXPECT_TRUE(dynamic_cast<TAuge*>(B().aBoard->BauteilListe.back().get()));
    }
}

TEST_F(LayoutEditorTest, CancelInTheQuestionKeepsTheEditorOpen)
{
    Antwort = IDCANCEL;
    int offen = 0;
    Bearbeiten([&](TBrdEditor& e) {
        QTest::mouseClick(e.CancelBtn, Qt::LeftButton);
        offen += e.isVisible();
        e.close();
        offen += e.isVisible();
        QTest::mouseClick(e.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(offen, 2);
    EXPECT_EQ(Boxen.size(), 2);
    EXPECT_TRUE(B().geaendert);
}

// Every shipped layout opens in the editor, and saving it unchanged under
// its name writes the same bytes.
TEST_F(LayoutEditorTest, EveryShippedLayoutSavesAsItWasRead)
{
    const QStringList dateien = MitgelieferteLayouts();
    ASSERT_EQ(dateien.size(), 63);
    QDir().mkpath(Datei("aus"));
    for (const QString& datei : dateien) {
        SCOPED_TRACE(datei.toStdString());
        OeffnenNamen = {Kopie(datei)};
        Editor->ffnen2Click();
        EXPECT_EQ(LayoutFileName, OeffnenNamen[0]);
        EXPECT_FALSE(E().BauteilListe.empty());
        SpeicherName = Datei("aus/" + QFileInfo(datei).fileName());
        Editor->Speichern1Click();
        EXPECT_EQ(Lesen(SpeicherName), Lesen(datei));
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
}

// A layout file without a board name names the board after the file; New
// asks to save a changed layout and keeps it on Cancel; Save always asks
// for the name, with the layout's own as the start and .PWB added.
TEST_F(LayoutEditorTest, OpenNewAndSaveInTheEditor)
{
    const QString ohneName = Datei("Strip100.PWB");
    {
        TBoard leer;
        leer.BeschreibungW.clear();
        TFileStream s(ohneName, FileMode::Create);
        ProjektSchreiben(s, {&leer});
    }
    OeffnenNamen = {ohneName};
    Editor->ffnen2Click();
    EXPECT_EQ(E().BeschreibungW, QStringLiteral("Strip100"));
    EXPECT_EQ(Editor->windowTitle(), "Board Layout - [" + ohneName + "]");

    E().geaendert = true;
    Antwort = IDCANCEL;
    Editor->DateiNeuBtnClick();
    EXPECT_EQ(E().BeschreibungW, QStringLiteral("Strip100"));
    EXPECT_EQ(Boxen.size(), 1);
    Antwort = IDNO;
    Editor->DateiNeuBtnClick();
    EXPECT_NE(E().BeschreibungW, QStringLiteral("Strip100"));
    EXPECT_EQ(Editor->PlatinenListe.size(), 1u);
    EXPECT_TRUE(LayoutFileName.isEmpty());

    FileDialogRequest gefragt;
    seams().SaveFileName = [&](const FileDialogRequest& r) {
        gefragt = r;
        return Datei("strip.PWB");
    };
    LayoutFileName = ohneName;
    Editor->Speichern1Click();
    EXPECT_EQ(gefragt.FileName, ohneName);
    EXPECT_EQ(gefragt.DefaultExt, QStringLiteral("PWB"));
    EXPECT_EQ(gefragt.Filter, QStringLiteral("Perfwright Board (*.PWB *.pwb)"));
    EXPECT_EQ(LayoutFileName, Datei("strip.PWB"));
    EXPECT_TRUE(QFileInfo(Datei("strip.PWB")).isFile());
    EXPECT_EQ(E().BeschreibungW, QStringLiteral("strip.PWB"));
}

// What the editor's window leaves out, adds and says, by language.
TEST_F(LayoutEditorTest, TheEditorsWindowAndTexts)
{
    EXPECT_FALSE(Editor->Tabset->isVisible());
    EXPECT_FALSE(Editor->EditPanel->isVisible());
    EXPECT_TRUE(Form->Tabset->isVisible());
    EXPECT_TRUE(Form->EditPanel->isVisible());
    const char* const versteckt[] = {"LinieBtn", "KreisBtn", "DrahtBtn", "PinBtn",
                                     "AnschlussBtn", "LoetstelleBtn", "TrennBtn", "PotentialBtn", "TestBtn",
                                     "UmrissBtn", "RoentgenBtn", "BitmapBtn", "sb_print", "ShowPotentialBtn"};
    const char* const ausgeblendet[] = {"AufanderePlatinenseitesetzen1", "Objektliste1", "Drehen2", "Info1",
                                        "zurBibliothekhinzufgen2", "InternetUpdate1", "Hinzufgen1", "Duplizieren2",
                                        "Lschen3", "Dateihinzufgen2", "Reihenfolgendern1", "Layoutbearbeiten1"};
    Editor->show();
    for (const char* name : versteckt) {
        auto* w = qobject_cast<QWidget*>(Editor->Controls.value(name));
        ASSERT_TRUE(w) << name;
        EXPECT_FALSE(w->isVisible()) << name;
        EXPECT_TRUE(qobject_cast<QWidget*>(Form->Controls.value(name))->isVisibleTo(Form.get())) << name;
    }
    for (const char* name : ausgeblendet)
        EXPECT_FALSE(qobject_cast<QAction*>(Editor->Controls.value(name))->isVisible()) << name;
    for (QMenu* m : {Editor->Datei1, Editor->Bauuteil, Editor->Bibliothek1, Editor->Ansicht1})
        EXPECT_FALSE(m->menuAction()->isVisible()) << m->objectName().toStdString();
    EXPECT_TRUE(Editor->Platine2->menuAction()->isVisible());
    for (QToolButton* k : {Editor->AugeBtn, Editor->BohrAugeBtn, Editor->LbBtn, Editor->OKBtn, Editor->CancelBtn})
        EXPECT_TRUE(k->isVisible()) << k->objectName().toStdString();
    EXPECT_EQ(Editor->OKBtn->parentWidget(), static_cast<QWidget*>(Editor->Toolbar_Ansicht));
    EXPECT_EQ(Editor->AugeBtn->parentWidget(), static_cast<QWidget*>(Editor->ToolPanel));
    EXPECT_FALSE(Editor->BackupTimer->isActive());
    EXPECT_TRUE(Editor->isMaximized());
    EXPECT_TRUE(Form->Controls.value("BoardEditBtn")->property("enabled").toBool());
    EXPECT_TRUE(qobject_cast<QAction*>(Form->Controls.value("Layoutbearbeiten1"))->isEnabled());

    struct Hinweis {
        const char* Name;
        const char* De;
        const char* En;
    };
    const Hinweis hinweise[] = {
        {"BohrAugeBtn", "Rundes Lötauge mit Bohrung zeichnen", "Add pad with drilling"},
        {"AugeBtn", "Rundes Lötauge zeichnen", "Add pad"},
        {"LbBtn", "Leiterbahn zeichnen", "Add track"},
        {"OKBtn", "Layout übernehmen", "Accept board layout"},
        {"CancelBtn", "Layout verwerfen", "Reject board layout"},
        {"RectBtn", "Rechteckige Kupferfläche", nullptr},
        {"PolygonBtn", "Geschlossene Kupferfläche (Polygon)", nullptr},
    };
    for (int sprache : {0, 1, 2}) {
        LanguageIndex = sprache;
        TBrdEditor e;
        e.initialize();
        for (const Hinweis& h : hinweise) {
            if (sprache == 1 && !h.En)
                continue;  // the main window's English hint
            EXPECT_EQ(e.Controls.value(h.Name)->property("toolTip").toString(),
                      QString::fromUtf8(sprache == 1 ? h.En : h.De))
                << h.Name << " " << sprache;
        }
        const QString filter = sprache == 1 ? "Perfwright board layouts (*.pwb *.PWB)" : "Perfwright Board (*.PWB *.pwb)";
        EXPECT_EQ(e.OpenDialog1Filter, filter);
        EXPECT_EQ(e.SaveDialog1Filter, filter);
    }
    LanguageIndex = 0;

    Geoeffnet.clear();
    QTest::keyRelease(Editor.get(), Qt::Key_F1);
    ASSERT_EQ(Geoeffnet.size(), 1);
    EXPECT_TRUE(Geoeffnet[0].endsWith("/Help/de/18000.html")) << Geoeffnet[0].toStdString();
}

// The main window as the program starts it: the layout editor comes only
// after the window's first picture.
class LayoutEditorStartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
        Form = std::make_unique<TForm1>();
        Fenster = StarteFenster(*Form);
    }
    void TearDown() override
    {
        Fenster.reset();
        Form.reset();
        VergissFenster();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<QObject> Fenster;
};

TEST_F(LayoutEditorStartTest, TheEditorIsMadeHiddenOnceTheWindowIsDrawn)
{
    EXPECT_EQ(BrdEditor, nullptr);
    const QDeadlineTimer grenze(10000);
    while (!BrdEditor && !grenze.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(BrdEditor, nullptr);
    EXPECT_FALSE(BrdEditor->isVisible());
    Fenster.reset();
    EXPECT_EQ(BrdEditor, nullptr);
}

// A click on the button before the loop turned still opens the editor.
TEST_F(LayoutEditorStartTest, EditLayoutAtOnceOpensTheEditor)
{
    bool gezeigt = false;
    int warten = 100;
    std::function<void()> schritt = [&] {
        if ((!BrdEditor || !BrdEditor->isVisible()) && --warten > 0) {
            QTimer::singleShot(0, Form.get(), schritt);
            return;
        }
        gezeigt = BrdEditor && BrdEditor->isVisible();
        if (BrdEditor)
            BrdEditor->CancelBtnClick();
    };
    QTimer::singleShot(0, Form.get(), schritt);
    QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value("BoardEditBtn")), Qt::LeftButton);
    EXPECT_TRUE(gezeigt);
    ASSERT_NE(BrdEditor, nullptr);
    EXPECT_FALSE(BrdEditor->isVisible());
}

}  // namespace
