#pragma once
// The placing tools that hold the pointer on the board, in the main window
// and in the layout editor, with the platform's own confinement in force.
// Every property dialog a placement opens is confirmed and counted, so a
// press that places something shows in the board's list and never blocks.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"
#include "board/platine.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>
#include <memory>
#include <string>

class PlacingTrapTest : public MainWindowTest {
protected:
    // The tools that hold the pointer while they place: the main window's,
    // then the layout editor's drill.
    struct Werkzeug {
        const char* Knopf;
        TEditMode Modus;
        bool ImLayout;
    };
    static constexpr Werkzeug Halter[] = {{"DrahtBtn", emDraht, false},  {"AnschlussBtn", emAnschluss, false},
                                          {"PinBtn", emPin, false},      {"BohrBtn", emBohren, false},
                                          {"PotentialBtn", emPotential, false}, {"BohrBtn", emBohren, true}};

    void SetUp() override
    {
        MainWindowTest::SetUp();
        Dialogwache.setInterval(20);
        QObject::connect(&Dialogwache, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++Dialoge;
                d->accept();
            }
        });
        Dialogwache.start();
        Form = Starte();
        Form->show();
        Aktiv(*Form);
    }
    void TearDown() override
    {
        Dialogwache.stop();
        Editor.reset();
        Form.reset();
        MainWindowTest::TearDown();
    }

    // The layout editor of the main board, shown beside the main window.
    void LayoutEditorZeigen()
    {
        Editor = std::make_unique<TBrdEditor>();
        Editor->initialize();
        Editor->LayoutAufnehmen(*Form->Platine);
        Editor->show();
        Aktiv(*Editor);
    }
    // The window a tool belongs to, shown; the tool's name for the trace.
    std::string Zeige(const Werkzeug& w)
    {
        if (w.ImLayout && !Editor)
            LayoutEditorZeigen();
        return std::string(w.Knopf) + (w.ImLayout ? " (layout editor)" : "");
    }
    static void Aktiv(QWidget& fenster)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &fenster; }));
    }
    TForm1& F() { return Editor ? *Editor : *Form; }
    TPlatine& B() { return *F().Platine; }
    QToolButton* Knopf(const char* name) { return qobject_cast<QToolButton*>(F().Controls.value(name)); }
    // The middle of a control, on the screen.
    static QPoint Mitte(const QWidget& w) { return w.mapToGlobal(w.rect().center()); }
    // The visible board area on the screen.
    QRect Sichtbar()
    {
        const TRect r = B().SichtbarerBereich();
        return {B().mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrdEditor> Editor;
    QTimer Dialogwache;
    int Dialoge = 0;
};
