// The ways a board leaves the program as files: a picture of it (bitmap,
// JPEG, enhanced metafile) and the HPGL machine files of its drill holes,
// milled outlines and strip cuts; and the buttons that mark objects for
// milling.
#include "app/Main.h"

#include "foundation/Plotfile.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Draht.h"
#include "objects/TextLabel.h"
#include "output/Dlg_ExportFraesen.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <optional>

namespace {

// A name from a file (a board's) as one component of a path: it can neither
// climb out of the folder it is joined to nor name a folder below it.
QString EinPfadteil(const QString& name)
{
    QString teil;
    for (QChar c : name)
        teil += c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'_') : c;
    while (teil.startsWith(u'.'))
        teil.remove(0, 1);
    return teil.isEmpty() ? QStringLiteral("_") : teil;
}

QString MitSchraegstrich(const QString& pfad) { return pfad.endsWith(u'/') ? pfad : pfad + u'/'; }

enum class TBildformat { Bitmap, Jpeg, Metafile };

// The typed extension decides the format; without one of ours the chosen
// filter's extension (JPEG when it has none) is appended and decides.
TBildformat Bildformat(QString& fileName, const QString& filterEndung)
{
    const auto format = [](const QString& ext) {
        if (ext == QLatin1String("bmp"))
            return std::optional(TBildformat::Bitmap);
        if (ext == QLatin1String("emf"))
            return std::optional(TBildformat::Metafile);
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
            return std::optional(TBildformat::Jpeg);
        return std::optional<TBildformat>();
    };
    if (const auto getippt = format(QFileInfo(fileName).suffix().toLower()))
        return *getippt;
    const QString ext = format(filterEndung.toLower()) ? filterEndung.toLower() : QStringLiteral("jpg");
    fileName += u'.' + ext;
    return *format(ext);
}

// Board size at 300 dots per inch.
int32_t Bildpunkte(int32_t laenge) { return Round(Extended(laenge) / 50 * 150 / 25.4L); }

// What a bitmap file and a JPEG file can hold: sides of at most 65500
// pixels, and pixels of 24 bits within the signed 32-bit sizes of the BMP
// header. Checked before the memory is taken: a board of a metre would
// otherwise ask for gigabytes first and fail after.
bool BildMoeglich(int32_t breite, int32_t hoehe)
{
    constexpr int64_t MaxSeite = 65500;
    const int64_t zeile = (int64_t(breite) * 3 + 3) / 4 * 4;
    return breite > 0 && hoehe > 0 && breite <= MaxSeite && hoehe <= MaxSeite && zeile * hoehe + 54 <= INT32_MAX;
}

// The board as printed, drawn onto the canvas with the export's mapping
// already set; the selection and its handles stay out of the picture.
void ZeichneExport(TPlatine& Platine, TCanvas& canvas)
{
    Platine.AllesMarkieren(false);
    Platine.KillSizer();
    Platine.ZeichnePlatine(&canvas, true);
}

void BildExportieren(TPlatine& Platine, const QString& fileName, bool jpeg)
{
    const int32_t breite = Bildpunkte(Platine.Breite), hoehe = Bildpunkte(Platine.Hoehe);
    TBitmap bild;
    if (BildMoeglich(breite, hoehe))
        bild = TBitmap(breite, hoehe, pf24bit);
    if (bild.Empty())
        throw EFCreateError(FileWriteErrorText(fileName, SprachText(QStringLiteral("Das Bild ist zu gross."),
                                                                    QStringLiteral("The picture is too large."),
                                                                    QStringLiteral("L'image est trop grande."))));
    {
        TCanvas canvas(&bild.Image(), cdRaster);
        GdiMapping& m = canvas.Mapping;
        m.SetMapMode(MM_ISOTROPIC);
        m.SetWindowOrg(Platine.RasterOffset.X, Platine.RasterOffset.Y);
        m.SetWindowExt(Platine.Breite, Platine.Hoehe);
        const bool loetseite = Platine.Ansicht->pa_LoetSeite;
        m.SetViewportOrg(0, loetseite ? hoehe : 0);
        m.SetViewportExt(breite, loetseite ? -hoehe : hoehe);
        ZeichneExport(Platine, canvas);
    }
    if (!jpeg) {
        bild.SaveToFile(fileName);
        return;
    }
    TJPEGImage jpg;
    jpg.Assign(bild);
    jpg.Compress();
    jpg.SaveToFile(fileName);
}

void MetadateiExportieren(TPlatine& Platine, const QString& fileName)
{
    // Smooth text is drawn as pictures on the screen; the metafile keeps outlines.
    const bool glatt = SmoothFonts;
    const auto zurueck = qScopeGuard([glatt] { SmoothFonts = glatt; });
    SmoothFonts = false;
    TMetafile datei(Platine.Breite, Platine.Hoehe);
    {
        TCanvas canvas(&datei, cdMetafile);
        GdiMapping& m = canvas.Mapping;
        m.SetMapMode(MM_ISOTROPIC);
        const TPoint w = m.WindowExt(), v = m.ViewportExt();
        const bool loetseite = Platine.Ansicht->pa_LoetSeite;
        const TPoint rand = Platine.RasterOffset;
        m.SetWindowOrg(rand.X, loetseite ? Platine.Hoehe + rand.Y : rand.Y);
        m.SetViewportOrg(0, 0);
        m.SetWindowExt(Round(Extended(w.X) * 2500 / v.X), Round(-Extended(w.Y) * 2500 / v.Y));
        m.SetViewportExt(250, loetseite ? -250 : 250);
        ZeichneExport(Platine, canvas);
    }
    datei.SaveToFile(fileName);
}

// One file per job; files that could not be written are named afterwards,
// and the folder is shown only when something is in it.
void PlotdateienSchreiben(TExportFraesenDlg& dlg, const QString& ziel, QObject* owner)
{
    QStringList fehler;
    bool geschrieben = false;
    for (const auto& job : dlg.PlotJobs) {
        TPlotFile datei(owner);
        datei.Filename = ziel + EinPfadteil(job->Beschreibung) + QStringLiteral(".PLT");
        datei.Layer2 = job->Layer2;
        if (dlg.cb_Ursprung->isChecked()) {
            int32_t u = 0;
            if (dlg.cb_Aussen->isChecked() && dlg.AussenRect) {
                const Extended halb = Extended(dlg.AussenRect->Stiftbreite()) / 2;
                u = BoardToHPGL({Round(halb), Round(halb)}).X;
            }
            datei.MoveTo(-u, -u);
            datei.PenDown();
            datei.PenUp();
        }
        job->plot(datei);
        datei.Close();
        if (datei.Error().isEmpty())
            geschrieben = true;
        else
            fehler << datei.Error();
    }
    if (!fehler.isEmpty())
        seams().MessageBox(fehler.join(u'\r'), QStringLiteral("HPGL"), MB_OK | MB_ICONERROR);
    if (geschrieben)
        seams().OpenUrl(ziel);
}

} // namespace

void TForm1::VerbindeExport()
{
    for (const auto& [e, tag] : {std::pair{Elem::sb_Normal, 0}, std::pair{Elem::sb_Fraesen, 1}}) {
        QToolButton* knopf = Element(e);
        knopf->setProperty("Tag", tag);
        knopf->setEnabled(true);
        connect(knopf, &QToolButton::clicked, this, [this, knopf] { sb_FraesenClick(knopf); });
    }
}

void TForm1::sb_FraesenClick(QToolButton* Sender)
{
    if (!Platine)
        return;
    const bool fraesen = Sender->property("Tag").toInt() == 1;
    Platine->BackupVon(Platine->SelectedObjects);
    Platine->setzeMasstab(Platine->Canvas());
    Platine->KillSizer();
    for (TBauteil* b : Platine->SelectedObjects) {
        b->SetFraesenFlag(fraesen);
        TRect r = b->MaxRect();
        NormalizeRect(r);
        InflateRect(r, 20, 20);
        TRect d = Platine->Canvas()->Mapping.LPtoDP(r);
        NormalizeRect(d);
        Platine->Neuzeichnen(QRect(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top));
    }
    Platine->UpdateSizer();
}

// ---- Pictures -----------------------------------------------------------------

void TForm1::Grafikbmpjpg1Click() { GrafikExportieren(); }

void TForm1::GrafikExportieren()
{
    if (!Platine)
        return;
    ShowTools(false);
    const auto werkzeuge = qScopeGuard([this] { ShowTools(true); });
    FileDialogRequest anfrage;
    anfrage.Title = QStringLiteral("Export");
    anfrage.Filter = SaveExportDlgFilter;
    anfrage.FilterIndex = 2;
    anfrage.DefaultExt = QStringLiteral("jpg");
    anfrage.OverwritePrompt = true;
    if (QDir(ExportDir).exists() && !ExportDir.isEmpty()) {
        anfrage.InitialDir = ExportDir;
    } else {
        anfrage.InitialDir = PersonalDocumentsFolder + QStringLiteral("Exports/");
        QDir().mkpath(anfrage.InitialDir);
    }
    QString name = seams().SaveFileName(anfrage);
    if (name.isEmpty())
        return;
    ExportDir = MitSchraegstrich(QFileInfo(name).absolutePath());
    try {
        const TBildformat format = Bildformat(name, FilterExtension(anfrage.Filter, anfrage.FilterIndex));
        if (format == TBildformat::Metafile)
            MetadateiExportieren(*Platine, name);
        else
            BildExportieren(*Platine, name, format == TBildformat::Jpeg);
    } catch (const std::exception& e) {
        TApplication::ShowException(e);
    }
}

// ---- HPGL -----------------------------------------------------------------------

void TForm1::HPGL1Click()
{
    TExportFraesenDlg* dlg = ExportFraesenDlg;
    if (!Platine || !dlg)
        return;
    TBackupStream kopie;
    const TFillBitmapTable bitmaps = Platine->BackupTo(kopie);
    dlg->Vorschau->RestoreFrom(kopie, bitmaps);
    dlg->Vorschau->Bildschirmansicht.pa_LoetSeite = true;
    dlg->OrdnerVorschlag = SprachText(QStringLiteral("Plotdateien_"), QStringLiteral("Plotfiles_"),
                                      QStringLiteral("Plotfiles_")) +
                           EinPfadteil(Platine->BeschreibungW);
    const QString ordner = ProjectFileName.isEmpty() ? PersonalDocumentsFolder + QStringLiteral("Exports/")
                                                     : QFileInfo(ProjectFileName).absolutePath();
    dlg->OutputPath->setText(MitSchraegstrich(ordner) + dlg->OrdnerVorschlag + u'/');
    if (ShowModalCentered(dlg, this) != QDialog::Accepted)
        return;
    const QString ziel = MitSchraegstrich(dlg->OutputPath->text());
    if (!ZielordnerPruefen(ziel))
        return;
    HPGLOrigin = {-dlg->Vorschau->LochUrsprung.X, -dlg->Vorschau->LochUrsprung.Y};
    PlotdateienSchreiben(*dlg, ziel, this);
}

bool TForm1::ZielordnerPruefen(const QString& folder)
{
    if (QFileInfo(folder).isDir()) {
        const QString text =
            SprachText(QStringLiteral("Das Zielverzeichnis existiert schon. Darin enthaltene Dateien werden überschrieben."),
                       QStringLiteral("The destination directory already exists! Existing files will be overwritten."),
                       QStringLiteral("Le dossier de destination existe déjà ! Les fichiers existants seront écrasés.")) +
            QStringLiteral("\r\r") + folder + QStringLiteral("\r\r") +
            SprachText(QStringLiteral("Möchten Sie das Projekt trotzdem exportieren?"), QStringLiteral("Continue?"),
                       QStringLiteral("Continuer?"));
        return seams().MessageBox(text, QStringLiteral("HPGL"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (QDir().mkpath(folder))
        return true;
    seams().MessageBox(SprachText(QStringLiteral("Zielverzeichnis konnte nicht angelegt werden."),
                                  QStringLiteral("Error in creation of destination directory."),
                                  QStringLiteral("Erreur dans la création du dossier de destination.")),
                       SprachText(QStringLiteral("Compiler"), QStringLiteral("Compiler"), QStringLiteral("Compilateur")),
                       MB_OK | MB_ICONERROR);
    return false;
}
