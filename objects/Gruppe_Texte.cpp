// Names, status texts and the placeholders a component fills in its labels.
#include "objects/Gruppe.h"

#include "foundation/Publics.h"
#include "foundation/SprachLocale.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtCore/QDateTime>

namespace {

// French has no texts of its own here and shows the English ones.
bool Deutsch() { return LanguageIndex == 0; }

} // namespace

// Cuts the identifier at its first "#" and appends the number. "R#" with 12 gives "R12", "C#x"
// gives "C12", and an identifier without "#" comes back unchanged.
QString MitNummer(const QString& kennung, int32_t nr)
{
    const qsizetype raute = kennung.indexOf(QLatin1Char('#'));
    return raute < 0 ? kennung : kennung.left(raute) + QString::number(nr);
}

QString TGruppe::KennungString() const { return istBauteil ? MitNummer(Kennung, KennNr) : Kennung; }

QString TGruppe::InfoString1()
{
    if (istBauteil)
        return KennungString() + ": " + BeschreibungW;
    // The stored name is used unless it is empty or one of the two placeholder names. Otherwise
    // the generic word is returned, with its trailing space.
    if (!fName.isEmpty() && fName != QLatin1String("unbekannt") && fName != QLatin1String("unknown"))
        return fName;
    return Deutsch() ? QStringLiteral("Gruppe ") : QStringLiteral("Group ");
}

QString TGruppe::InfoString2()
{
    // A component shows its value or type, and a plain group shows its member count, e.g. "(3
    // Objects)". The pin from the last hit test is appended in brackets.
    QString s = istBauteil ? Typ
                           : "(" + QString::number(GruppenListe.size())
                                 + (Deutsch() ? QStringLiteral(" Objekte)") : QStringLiteral(" Objects)"));
    if (!InfoPin.isEmpty())
        s += " [" + InfoPin + "]";
    return s;
}

QString TGruppe::GetName()
{
    // The own name comes first, then a component's description, and otherwise both status texts
    // joined by "; ".
    if (!fName.isEmpty())
        return fName;
    if (istBauteil)
        return BeschreibungW;
    QString name = InfoString1();
    const QString zwei = InfoString2();
    if (!zwei.isEmpty()) {
        if (!name.isEmpty())
            name += "; ";
        name += zwei;
    }
    return name;
}

TLabelIdentity TGruppe::LabelIdentity(const QString& BordName)
{
    TLabelIdentity id;
    id.BtTyp = Typ;
    id.BtBeschreibungW = BeschreibungW;
    id.BtKennung = MitNummer(Kennung, KennNr);
    id.BtName = fName;

    const QDateTime now = seams().Now();
    // Splits the project file name at its last slash. "a/b/p.x" gives the name "p.x" and the path
    // "a/b/". Without a slash the index is -1, so the name is whole and the path is empty.
    const qsizetype slash = ProjectFileName.lastIndexOf(QLatin1Char('/'));
    // Each content under both of its names, in this order.
    const struct {
        const char* A;
        const char* B;
        QString Inhalt;
    } vars[] = {
        {"Time", "Zeit", SprachZeit(now.time(), QLocale::ShortFormat)},
        {"Date", "Datum", SprachDatum(now.date())},
        {"ProjectName", "ProjektName", ProjectFileName.mid(slash + 1)},
        {"ProjectPath", "ProjektOrdner", ProjectFileName.left(slash + 1)},
        {"BoardName", "BordName", BordName},
        {"BauteilKennung", "ComponentID", id.BtKennung},
        {"BauteilWertTyp", "ComponentValueType", Typ},
        {"BauteilName", "ComponentName", GetName()},
        {"BauteilBeschreibung", "ComponentDescription", BeschreibungW},
    };
    // Each content goes in under both of its names, so labels written with either spelling are
    // filled. The extra fields follow under their own names.
    for (const auto& v : vars) {
        id.Vars.emplace_back(QLatin1String(v.A), v.Inhalt);
        id.Vars.emplace_back(QLatin1String(v.B), v.Inhalt);
    }
    for (const auto& ef : ExtraFields)
        id.Vars.emplace_back(ef->Name, ef->Value);
    return id;
}

void TGruppe::SetzeTextLabel(TCanvas* aCanvas, const QString& BordName)
{
    // The identity is built at most once per call, and only when a text label is met and the fill
    // function is set. Nested plain groups fill their own labels, and nested components are left
    // alone.
    std::optional<TLabelIdentity> id;
    for (auto& m : GruppenListe) {
        if (m->BauteilTyp() == btGruppe) {
            // A nested component keeps its own identity.
            TGruppe* g = AsGruppe(m.get());
            if (g && !g->istBauteil)
                g->SetzeTextLabel(aCanvas, BordName);
        } else if (m->BauteilTyp() == btText && MemberAccess.FuelleTextLabel) {
            if (!id)
                id = LabelIdentity(BordName);
            MemberAccess.FuelleTextLabel(*m, aCanvas, *id);
        }
    }
}
