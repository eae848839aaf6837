#pragma once
// Program-wide globals, folders and small helpers shared by every subsystem.
#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Canvas.h"
#include "platform/Types.h"

class QDialog;
class QWidget;

// The hidden surface texts are measured and glyph outlines taken on: a
// canvas on a small picture at the screen's resolution.
class TMeasurePaintBox {
public:
    TMeasurePaintBox();

private:
    QImage Image;  // declared first: the canvas paints on it

public:
    TCanvas Canvas;
};

// ---- Program-wide state -----------------------------------------------------
// Folders always end in "/".

inline QString DataFolder;               // data folder with its language subfolder
inline QString ProgramFolder;            // folder of the running program file
inline QString ColorsFolder;             // keeps Settings/Colors.dat
inline QString PersonalDocumentsFolder;  // the user's projects and exports
inline QString SharedDocumentsFolder;
inline QString BitmapsFolder;            // fill bitmaps
inline QString DefaultLibFolder;
inline QString LibFolder;                // the library folder in use
inline QString ProjectFileName;          // open project, empty when none
inline QString LayoutFileName;           // file open in the board-layout editor
inline int32_t UndoDepth = 10;
inline QStringList LengthUnitNames;      // offered by every length row
inline QStringList LengthUnitFactors;    // millimetres per unit, written with "."
inline uint8_t DefaultLengthUnit = 0;
inline TMeasurePaintBox* MeasurePaintBox = nullptr;  // owned by the main window
inline QStringList ExtraFieldNames;      // extra-field names of the current board
inline TPoint HPGLOrigin;                // added by BoardToHPGL
inline TPoint PositionOrigin;            // origin of positions shown in property dialogs

// Back to the state before start-up (for tests).
void resetGlobals();

// ---- Folders ---------------------------------------------------------------

// The per-user data folder with the language subfolder; created (and seeded
// from the shipped data on the first run) when missing, with its Settings/.
QString GetDataFolder();
// Documents/Perfwright40/ when it exists, else the data folder.
QString GetPersonalDocumentsFolder();
QString GetSharedDocumentsFolder();
// The temporary folder; throws when the platform names none.
QString GetTempFolder();
// Appends the path separator to a non-empty path that lacks one.
QString IncludeBackslash(const QString& path);

// Fills the folder globals in start-up order; LibFolder starts as the default.
void InitFolders();
// The library folder a stored setting names, or the default when that folder
// does not exist.
QString LibFolderFromSetting(const QString& setting);
// Fills the length-unit lists of the length rows.
void InitLengthUnits();

// Folder of the program's help pages, one page per context id.
QString HelpFolder();
// The page of a help context in the program's language.
QString HelpPage(int32_t contextId);
// Opens the help page of a context id; a missing page is reported.
void ShowHelpTopic(int32_t contextId);

// ---- Small routines --------------------------------------------------------

// Board units (0.01 mm) plus HPGLOrigin to HPGL units (0.025 mm).
TPoint BoardToHPGL(const TPoint& p);
// 16.16 fixed point: high word signed integer part, low word fraction.
double FixedToFloat(int32_t value);
int32_t FloatToFixed(double value);
// Width of a text in the canvas's font and units.
int32_t DCTextWidth(TCanvas& canvas, const QString& text);
void FocusIfPossible(QWidget* control);
// Shows the form modally, centred over the owner when there is one; 0 without a form.
int ShowModalCentered(QDialog* form, QWidget* owner);
// A dialog several windows share, shown modally by the window it is opened
// from: a child of that window while it is shown, so it stays in front of
// it; then back with its own parent.
int ShowModalFor(QDialog& form);
// The work area of the screen that holds the point (the first screen when none does).
QRect WorkAreaAt(QPoint point);
// The top-left corner nearest to `wanted` that keeps a window of `size` inside
// the work area; a window larger than the area keeps its top-left corner in it.
QPoint InsideWorkArea(QPoint wanted, QSize size, const QRect& workArea);
// A window of at most `size` beside `beside`, on the side with the most room
// in the work area, shrunk to that room, so it covers nothing of `beside`.
QRect BesideInWorkArea(const QRect& beside, QSize size, const QRect& workArea);
// The frame around a window's client area: its own, or, before the window
// manager has framed it, that of a window of the program it has framed.
QMargins FrameMargins(const QWidget& window);
// Moves a top-level window so that it lies whole, frame included, in the
// work area of the screen holding `wanted`, its frame's corner as near to
// `wanted` as that allows.
void PlaceInWorkArea(QWidget& window, QPoint wanted);
// The same, centred on its screen's work area.
void CentreInWorkArea(QWidget& window);

// ---- The range of coordinates -------------------------------------------------
// Board units are 0.01 mm.

// The largest side of a board.
constexpr int32_t MaxPlatinenMass = 100000;
// Every coordinate, size and pen width taken from a file, a library page,
// the clipboard or a dialog lies within -MaxKoordinate..MaxKoordinate: ten
// times the largest board, so that sums of a few of them, turns, mirrored
// sides and the mappings to pixels, printer dots and plotter units stay far
// inside 32 bits.
constexpr int32_t MaxKoordinate = 10 * MaxPlatinenMass;
// NaN and the infinities lie outside.
constexpr bool imKoordinatenbereich(Extended v) { return v >= -MaxKoordinate && v <= MaxKoordinate; }
// A sum or difference of coordinates taken in 64 bits, brought back into
// 32 bits at the nearer limit: arithmetic on values that may still reach
// the limits (moved far, grown by a pen) goes through it.
constexpr int32_t Gesaettigt(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---- Geometry, units and numbers -------------------------------------------

// The unit lengths are shown, entered and snapped in.
enum TLaengenmass : uint8_t { lmMM = 0, lmInch = 1, lmGrid = 2 };

// 0 for equal points, else the Euclidean distance rounded to a whole number.
double PointDistance(const TPoint& p1, const TPoint& p2);
// Direction of p2 seen from p1 in [0, 2pi), counterclockwise on the screen.
double PointAngle(const TPoint& p1, const TPoint& p2);
// PointAngle folded into (0, pi].
double LineAngle(const TPoint& p1, const TPoint& p2);
// Angle from the direction p1->p2 to the direction p3->p4, in [0, 2pi).
double AngleBetween(const TPoint& p1, const TPoint& p2, const TPoint& p3, const TPoint& p4);
// Turns point about centre; a positive angle turns counterclockwise on screen.
void RotatePoint(const TPoint& point, const TPoint& centre, TPoint& out, double angle);
void ScalePointAbout(const TPoint& point, const TPoint& centre, TPoint& out, Extended factorX,
                     Extended factorY);
void MidPoint(const TPoint& p1, const TPoint& p2, TPoint& out);
bool SamePoint(const TPoint& p1, const TPoint& p2);
// Orders the sides and widens a zero-length side to 2.
void NormalizeRect(TRect& r);
void InflatedRect(const TRect& r, int32_t n, TRect& out);
// Widens r to take in p and the square of half side n around it.
void IncludePoint(TRect& r, const TPoint& p, int32_t n = 0);

Extended DegreesToRadians(Extended x);
Extended InchToMM(Extended x);
Extended MMToInch(Extended x);
Extended GridToMM(Extended x, Extended pitch);
Extended MMToGrid(Extended x, Extended pitch);

// Reads the leading number of a text ("4,07" -> 4.07, "12,5 mm" -> 12.5);
// never throws.
Extended StrToFloatLenient(const QString& text);
// A text without any digit is no number at all: the value it was typed
// over stays.
bool HatZiffer(const QString& text);
