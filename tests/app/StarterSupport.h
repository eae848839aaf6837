#pragma once
// A main window with the pages and examples a fresh installation brings,
// driven with real mouse events on its board and its library strip.
#include "app/MainWindowSupport.h"

#include "board/Bibo.h"
#include "board/platine.h"
#include "foundation/SBEx.h"
#include "objects/Gruppe.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <algorithm>

class StarterTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ZeigerNachbilden();
    }
    // A click at the control's pixel of a board point.
    void KlickeAuf(TPlatine& b, TPoint punkt)
    {
        const TPoint p = b.BildSchirmPos(punkt);
        Klicke(b, QPoint(p.X, p.Y));
    }
    // Scrolls the entry into the strip and clicks it.
    void Waehle(TForm1& f, TGruppe& eintrag)
    {
        TBibo& seite = *f.LibSeite;
        const TRect band = seite.Band(eintrag);
        f.LibScrollBox->verticalScrollBar()->setValue(std::max(0, int(band.Top) - 5));
        seite.repaint();
        QTest::mouseClick(&seite, Qt::LeftButton, {}, QPoint(40, band.Top + 10 - seite.ooffset.Y));
    }
    static QStringList Seiten(const TForm1& f)
    {
        QStringList namen;
        for (int i = 0; i < f.LibCombo->count(); ++i)
            namen << f.LibCombo->itemText(i);
        return namen;
    }
};
