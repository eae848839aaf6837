#pragma once
// The three ways a board is drawn: on the screen, printed and exported as a
// picture, for tests that check what drawing leaves behind.
#include "board/platine.h"

#include <QtGui/QImage>
#include <functional>
#include <vector>

struct TZeichenWeg {
    const char* name;
    std::function<void()> zeichne;
};

inline std::vector<TZeichenWeg> ZeichenWege(TPlatine& b)
{
    return {
        {"screen", [&b] { b.Paint(); }},
        {"print",
         [&b] {
             b.Ansicht = &b.PrintAnsicht[0];
             QImage bild(800, 600, QImage::Format_RGB32);
             TCanvas c(&bild, cdPrinter);
             b.setzeMasstab(&c);
             b.DruckePlatine(&c);
             b.Ansicht = &b.Bildschirmansicht;
         }},
        {"picture export",
         [&b] {
             QImage bild(800, 600, QImage::Format_RGB32);
             TCanvas c(&bild, cdRaster);
             b.setzeMasstab(&c);
             b.ZeichnePlatine(&c, true);
         }},
    };
}
