#pragma once
// TDraht: every object that is a list of vertices: wire, line, rectangle,
// polygon, component lead and pin, net marker and solder joint. Its kind
// decides how it is drawn, hit-tested, filled, named and edited. Circles and
// tracks draw through an owned TDraht; fixed wires and tracks derive from it.
#include "objects/Bauteil.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

// Vertices on the heap, so a pointer to one (a handle being dragged) stays
// valid while others are added or removed.
class TPunktListe {
public:
    int Count() const { return int(Items.size()); }
    TPoint* operator[](int i) const { return Items[size_t(i)].get(); }
    TPoint* First() const { return Items.front().get(); }
    TPoint* Last() const { return Items.back().get(); }
    int IndexOf(const TPoint* p) const;
    TPoint* Add(const TPoint& p);
    TPoint* Insert(int i, const TPoint& p);
    void Delete(int i);
    void Clear() { Items.clear(); }
    // The vertices by value, in order.
    std::vector<TPoint> Punkte() const;

private:
    std::vector<std::unique_ptr<TPoint>> Items;
};

class TDraht : public TBauteil {
public:
    TDraht();
    ~TDraht() override;
    QString ClassName() const override { return QStringLiteral("TDraht"); }

    // ---- Fields ----
    TPunktListe PunktListe;                     // the vertices (board units)
    std::unique_ptr<TPunktListe> OriginalListe;  // kept by OriginalMerken, or none
    std::array<TPoint, 7> TP{};                  // hit area of one segment
    // A solder joint on the solder side is joined to the copper below it.
    bool Ende1Verloetet = false;
    bool Ende2Verloetet = false;

    // ---- Operations replaced ----
    void Paint(TCanvas* aCanvas) override;
    QRegion Region(TCanvas* aCanvas) override;
    bool angeklickt(TPoint p, TCanvas* aCanvas) override;
    TPoint* ChangerAngeklickt(TPoint p, TCanvas* aCanvas) override;
    uint64_t TrifftPunkte(std::span<const TPoint> pixel, TCanvas* aCanvas) override;
    uint64_t ChangerPunkte(std::span<const TPoint> pixel, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void GespeichertePunkte(TRect& r) override;
    void BewegtePunkte(TRect& r) override;
    TRect MaxRect() override;
    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;
    TBauteil* findeBauteil(TPoint p) override;
    void DoTempDraw(TCanvas* aCanvas, TPoint p) override;
    void DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w) override;
    void OriginalMerken() override;
    void OriginalVergessen() override;
    bool DoEigenschaftenDlg() override;
    void Rotieren(TPoint dp, TPoint adp) override;
    QString InfoString1() override;
    QString InfoString2() override;
    using TBauteil::istSichtbar;
    bool istSichtbar(const TZeichenKontext& k) override;
    void SetFuellenFlag(bool value) override;
    void SetStiftBreite(int16_t value) override;
    void SetFraesenFlag(bool value) override;
    bool KreuztRect(TRect R, TCanvas* aCanvas) override;
    void LoadFuellBitmap(const QString& F) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    int AnschlussCount() override;
    void getAnschluesse(std::vector<TPoint*>& aList) override;
    void DreheUm(TPoint dp, Extended w) override;
    void GetLoetstellen() override;
    void SwapXY() override;
    void ZeichneKnoten(TCanvas* aCanvas) override;
    using TBauteil::invalidateKnoten;
    void invalidateKnoten(TNeuZeichnen& z, TCanvas* aCanvas) override;
    void ZeichneSplines(TCanvas* aCanvas) override;
    void Plot(TPlotFile& PF) override;
    QString PinInfo() override;

    // ---- Building the vertex list ----
    void neuerEndPunkt(TPoint Punkt);
    void neuerAnfangsPunkt(TPoint Punkt);
    void loescheErstenPunkt();
    void loescheLetztenPunkt();
    void loescheAllePunkte();

    // Device region of segment s (vertex s to s + 1) with squares of
    // half-size 55 units around both ends; empty when s has no next vertex.
    QRegion SegmentRegion(TCanvas* aCanvas, int s);
    // 1 for the last end of a wire within 127 units of p, 0 for the first
    // end, -1 for none (leads: only the first end; other kinds: -1).
    int findeAnschluss(TPoint p);

    // ---- Flattening and segment hit areas ----
    // The hexagon around the segment Start-Stop into TP.
    void BerechneSegmentPunkte(TPoint Start, TPoint Stop);
    // Flattens the vertices with the corner smoothing into the buffers,
    // unless they hold that sequence already.
    void ErzeugePolyPolygon();
    void DrawFase(int PIndex);
    void DrawRundung(int PIndex);
    // i modulo the vertex count.
    int g(int i) const;
    // The flattened sequence of the last ErzeugePolyPolygon.
    std::span<const TPoint> PolyPunkte() const;
    // The same as an outline: unsmoothed closed kinds end at their first
    // vertex again, so their last edge is drawn, hit and milled.
    std::vector<TPoint> UmrissPunkte() const;

    // A four-vertex axis-parallel outline.
    bool BisteRect() const;
    TRect MaxRectOriginal();

    // ---- Drawing by kind ----
    void ZeichneDraht(TCanvas* aCanvas);
    void ZeichneLinien(TCanvas* aCanvas);
    void ZeichnePolygon(TCanvas* aCanvas);
    void ZeichnePin(TCanvas* aCanvas);
    void ZeichnePotential(TCanvas* aCanvas);
    void ZeichneVerloetung(TCanvas* aCanvas);

private:
    // Widens r by the vertices and the kept ones.
    void PunkteEinschliessen(TRect& r);
    bool IstGeschlossen() const { return Art(fBauteilTyp).Geschlossen; }
    // Re-derives btRect or btPolygon from the vertices.
    void RectOderPolygon();
    void FlacheFolge();
    bool FlachGueltig() const;
    void ZeichneUmriss(TCanvas* aCanvas, bool mitFuellung);
    void ZeichneAuswahl(TCanvas* aCanvas);
    void ZeichneAnschlussEnde(TCanvas* aCanvas);
    // The hexagon around the segment Start-Stop on the device.
    std::array<TPoint, 7> GeraeteSegment(TCanvas* aCanvas, TPoint Start, TPoint Stop);
    // The bits of offen whose pixels lie on a segment of the sequence punkte.
    uint64_t TrifftSegmente(std::span<const TPoint> punkte, TCanvas* aCanvas, std::span<const TPoint> pixel,
                            uint64_t offen);
    // Its vertices show handles that a press can take.
    bool HatChanger();
    bool SchneidetSegmente(std::span<const TPoint> punkte, TCanvas* aCanvas, const TRect& R);
    QRegion SegmentPolygonRgn(TCanvas* aCanvas, TPoint Start, TPoint Stop);
    bool DrahtDlg();
    bool PotentialDlg();
    bool VerloetungDlg();
    void AufInnenmassStrecken(int32_t breiteVorher, Extended fW, Extended fH);
};
