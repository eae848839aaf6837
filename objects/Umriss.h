#pragma once
// An object that draws and is hit through an owned outline polygon (circles
// and tracks). What is set on the object goes on to the outline, and the
// outline answers for its region, its hits and its picture.
#include "objects/Draht.h"

#include <memory>

template <class Basis>
class TMitUmriss : public Basis {
public:
    // The outline (kind btPolygon).
    std::unique_ptr<TDraht> Spline = std::make_unique<TDraht>();

    void SetUmrissFlag(bool value) override
    {
        Basis::SetUmrissFlag(value);
        Spline->SetUmrissFlag(value);
    }
    void SetFuellenFlag(bool value) override
    {
        Basis::SetFuellenFlag(value);
        Spline->SetFuellenFlag(value);
    }
    void SetSpiegelnFlag(bool value) override
    {
        Basis::SetSpiegelnFlag(value);
        Spline->SetSpiegelnFlag(value);
    }
    void SetStiftfarbe(TColor value) override
    {
        Basis::SetStiftfarbe(value);
        Spline->SetStiftfarbe(value);
    }
    void SetBrushfarbe(TColor value) override
    {
        Basis::SetBrushfarbe(value);
        Spline->SetBrushfarbe(value);
    }
    // The outline keeps the flag.
    void SetFraesenFlag(bool value) override
    {
        Spline->SetFraesenFlag(value);
        Basis::SetFraesenFlag(value);
    }
    void SetKupferFlag(bool value) override
    {
        Basis::SetKupferFlag(value);
        Spline->SetKupferFlag(value);
    }
    void SetGlaettenBetrag(Extended value) override
    {
        Basis::SetGlaettenBetrag(value);
        Spline->SetGlaettenBetrag(value);
    }
    void SetParent(QWidget* value) override
    {
        Basis::SetParent(value);
        Spline->SetParent(value);
    }
    void setLoetSeite(bool aFlag) override
    {
        Basis::setLoetSeite(aFlag);
        Spline->setLoetSeite(aFlag);
    }
    void SetPotentialFarbe(TColor aColor) override
    {
        Basis::SetPotentialFarbe(aColor);
        Spline->SetPotentialFarbe(aColor);
    }
    void SetHatPotential(bool aFlag) override
    {
        Basis::SetHatPotential(aFlag);
        Spline->SetHatPotential(aFlag);
    }
    void SetHatNeuesPotentialBekommen(bool aFlag) override
    {
        Basis::SetHatNeuesPotentialBekommen(aFlag);
        Spline->SetHatNeuesPotentialBekommen(aFlag);
    }

    QRegion Region(TCanvas* aCanvas) override { return Spline->Region(aCanvas); }
    bool angeklickt(TPoint p, TCanvas* aCanvas) override { return Spline->angeklickt(p, aCanvas); }
    bool KreuztRect(TRect R, TCanvas* aCanvas) override { return Spline->KreuztRect(R, aCanvas); }
    // The picture is the outline's: one share, turned once.
    bool getHasteBitmap() override { return Spline->getHasteBitmap(); }
    void SetBtmap(TBitmap* value) override { Spline->SetBtmap(value); }
    TBitmap* GetBtmap() override { return Spline->GetBtmap(); }
    void setBMU(TBitmapShare value) override { Spline->setBMU(std::move(value)); }
    TBitmapShare getBMU() override { return Spline->getBMU(); }
};
