#pragma once
// TPlotjob: the objects one tool machines, in plotting order, and the names
// the export gives its jobs. A job does not own its objects.
#include "platform/Types.h"

#include <QtCore/QString>
#include <vector>

class TBauteil;
class TPlotFile;

// Set by every rebuild of the export's jobs, read when a job runs: drill
// holes are milled out with a tool of MillDiameter millimetres.
inline bool MillHoles = false;
inline Extended MillDiameter = 1.0;

class TPlotjob {
public:
    std::vector<TBauteil*> Items;
    QString Beschreibung;
    Extended Werkzeugbreite = 0;  // 0.01 mm; -1 for strip cuts
    bool Layer2 = false;

    // Each object plots itself into PF; with MillHoles a drill hole is
    // milled along a circle of radius (d - MillDiameter) / 2 about its centre.
    void plot(TPlotFile& PF);
};

// Job names in the current language: d a hole's diameter, w a pen width,
// both in millimetres, D the milling tool's diameter.
QString BohrJobName(Extended d);
QString BohrungenFraesenJobName(Extended D);
QString FraesJobName(Extended w);
QString TrennJobName();
QString AussenJobName(Extended w);
// The contour rectangle's object name.
QString AussenRechteckName();
