// The layout editor's tool windows keep where the user left them: closing
// the editor writes their places, docking and visibility into LAYOUT.INI,
// and the next opening, in this run or after a new start, puts them back.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "app/DLG_Toolfenster.h"
#include "platform/IniFile.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <functional>

namespace {

// Where a tool window stands.
struct TPlatz {
    QPoint Ort;
    QToolBar* Bar;
    bool Sichtbar;
};

TPlatz Platz(const TToolform& f) { return {QPoint(f.Left(), f.Top()), f.DockParent(), !f.isHidden()}; }

class LayoutEditorIniTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Starten();
    }
    void TearDown() override
    {
        Beenden();
        MainWindowTest::TearDown();
    }
    void Starten()
    {
        Form = Starte();
        Editor = std::make_unique<TBrdEditor>();
        Editor->initialize();
        Form->show();
    }
    void Beenden()
    {
        Editor.reset();
        Form.reset();
    }
    // Opens the editor with the main window's button; `drin` acts in it,
    // then the layout is accepted with the editor's OK button.
    void Bearbeiten(const std::function<void(TBrdEditor&)>& drin)
    {
        bool gelaufen = false;
        int warten = 100;
        std::function<void()> schritt = [&] {
            if (!Editor->isVisible() && --warten > 0) {
                QTimer::singleShot(0, Editor.get(), schritt);
                return;
            }
            gelaufen = true;
            QApplication::processEvents();
            drin(*Editor);
            QTest::mouseClick(Editor->OKBtn, Qt::LeftButton);
        };
        QTimer::singleShot(0, Editor.get(), schritt);
        QTest::mouseClick(qobject_cast<QToolButton*>(Form->Controls.value("BoardEditBtn")), Qt::LeftButton);
        ASSERT_TRUE(gelaufen);
        ASSERT_FALSE(Editor->isVisible());
    }
    QString LayoutIni() const { return DataFolder + QStringLiteral("Settings/LAYOUT.INI"); }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrdEditor> Editor;
};

}  // namespace

TEST_F(LayoutEditorIniTest, ToolWindowsComeBackWhereTheyWereLeft)
{
    // Zoom floats at a place of its own, File floats hidden, View moves to
    // the bottom bar.
    const QPoint ort(321, 234);
    Bearbeiten([&](TBrdEditor& e) {
        TToolform& zoom = *e.Toolfenster[9];
        zoom.Andocken(nullptr);
        zoom.move(ort);
        e.Toolfenster[10]->Andocken(nullptr);
        e.Toolfenster[10]->hide();
        e.Toolfenster[2]->Andocken(e.Bottom_ControlBar);
    });
    const TIniFile ini(LayoutIni());
    EXPECT_EQ(ini.ReadInteger("Zoom", "left", -1), ort.x());
    EXPECT_EQ(ini.ReadInteger("Zoom", "top", -1), ort.y());
    EXPECT_EQ(ini.ReadString("Zoom", "parent", ""), QStringLiteral("none"));
    EXPECT_FALSE(ini.ReadBool("Datei", "Visible", true));
    EXPECT_EQ(ini.ReadString("Ansicht", "parent", ""), QStringLiteral("Bottom_ControlBar"));
    EXPECT_EQ(ini.ReadString("Farben", "parent", ""), QStringLiteral("Bottom_ControlBar"));
    EXPECT_TRUE(ini.ReadBool("Farben", "Visible", false));

    auto pruefe = [&](TBrdEditor& e) {
        const TPlatz zoom = Platz(*e.Toolfenster[9]);
        EXPECT_EQ(zoom.Ort, ort);
        EXPECT_EQ(zoom.Bar, nullptr);
        EXPECT_TRUE(zoom.Sichtbar);
        EXPECT_FALSE(Platz(*e.Toolfenster[10]).Sichtbar);
        EXPECT_EQ(Platz(*e.Toolfenster[2]).Bar, e.Bottom_ControlBar);
        EXPECT_EQ(Platz(*e.Toolfenster[1]).Bar, e.Top_ControlBar);
    };
    Bearbeiten(pruefe);
    // A new start reads them from the file.
    Beenden();
    Starten();
    Bearbeiten(pruefe);
}
