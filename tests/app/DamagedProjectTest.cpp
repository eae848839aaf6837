// A damaged project opened in the main window: what could be read is shown,
// and nothing is ever written over the damaged file by a save.
#include "app/MainWindowSupport.h"

#include "board/GoldenBlocks.h"
#include "board/PlatineTestSupport.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

namespace {

QByteArray Inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DamagedProjectTest : public MainWindowTest {
protected:
    static void Befehl(TForm1& form, const char* name)
    {
        auto* a = qobject_cast<QAction*>(form.Controls.value(QLatin1String(name)));
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
};

}  // namespace

TEST_F(DamagedProjectTest, BoardsReadStayUntitledAndSaveAsksForAName)
{
    // Three boards with two objects each, saved.
    int blockEins = 0;
    int blockZwei = 0;
    {
        auto form = Starte();
        form->Platineduplizieren1Click();
        form->Platineduplizieren1Click();
        const char* namen[] = {"Eins", "Zwei", "Drei"};
        for (size_t i = 0; i < 3; ++i) {
            TPlatine* p = form->PlatinenListe[i];
            p->BeschreibungW = namen[i];
            p->BauteilListe.push_back(ObjectOf("TBauteil", 1));
            p->BauteilListe.push_back(ObjectOf("TBauteil", 2));
        }
        blockEins = int(BlockBytes(*form->PlatinenListe[0], StreamKind::File).size());
        blockZwei = int(BlockBytes(*form->PlatinenListe[1], StreamKind::File).size());
        SpeicherName = Datei("Drei.pw4");
        Befehl(*form, "Speichern1");
        Antwort = IDNO;
        form->close();
    }
    // Cut inside the second board's second object.
    QByteArray bytes = Inhalt(Datei("Drei.pw4"));
    const qsizetype zweites = bytes.indexOf(Str("TBauteil"), bytes.indexOf(Str("TBauteil"), blockEins) + 1);
    ASSERT_GT(zweites, blockEins);
    ASSERT_LT(zweites, blockEins + blockZwei);
    bytes.truncate(zweites + 12);
    {
        QFile f(Datei("Drei.pw4"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Opened as the last file at start, then by the open command.
    auto form = Starte();
    form->show();
    Boxen.clear();
    OeffnenNamen = {Datei("Drei.pw4")};
    Befehl(*form, "ffnen2");
    ASSERT_EQ(Boxen.size(), 1) << Boxen.join("\n").toStdString();
    EXPECT_TRUE(Boxen[0].startsWith("Dateifehler|" + Datei("Drei.pw4") + "\r")) << Boxen[0].toStdString();
    EXPECT_GT(Boxen[0].size(), QString("Dateifehler|" + Datei("Drei.pw4") + "\r").size());
    ASSERT_EQ(form->PlatinenListe.size(), 2u);
    EXPECT_EQ(form->PlatinenListe[0]->BeschreibungW, "Eins");
    EXPECT_EQ(form->PlatinenListe[0]->BauteilListe.size(), 2u);
    EXPECT_EQ(form->PlatinenListe[1]->BeschreibungW, "Zwei");
    EXPECT_EQ(form->PlatinenListe[1]->BauteilListe.size(), 1u);
    EXPECT_EQ(form->Tabset->count(), 2);
    EXPECT_EQ(form->windowTitle(), "Perfwright 4.0");
    EXPECT_TRUE(ProjectFileName.isEmpty());
    for (TPlatine* p : form->PlatinenListe)
        EXPECT_TRUE(p->geaendert);

    // Save asks for a name; cancelled, nothing is written.
    int gefragt = 0;
    seams().SaveFileName = [&](const FileDialogRequest& r) {
        ++gefragt;
        EXPECT_TRUE(r.FileName.isEmpty());
        return QString();
    };
    Befehl(*form, "Speichern1");
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(Inhalt(Datei("Drei.pw4")), bytes);
    // Saved under a new name, the readable part is a project of its own.
    seams().SaveFileName = [this](const FileDialogRequest&) { return Datei("Gerettet.pw4"); };
    Befehl(*form, "Speichern1");
    EXPECT_EQ(ProjectFileName, Datei("Gerettet.pw4"));
    EXPECT_EQ(Inhalt(Datei("Drei.pw4")), bytes);
    EXPECT_FALSE(form->PlatinenListe[0]->geaendert);
    Antwort = IDNO;
    form->close();
}
