// The main window's update check, news check, about box and splash.
#include "app/Main.h"

#include "app/InternetUpdater.h"
#include "app/News_Dlg.h"
#include "app/info_dlg.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "platform/IniFile.h"

namespace {

// Passed by both the menu command and the automatic check.
const QString UpdateDatei = QStringLiteral("Perfwright40(Update).exe");
const QString NewsDatei = QStringLiteral("perfwright40.txt");

// Read anew from the program folder on each call, so the about box and the splash each load the
// picture themselves.
QImage TitelBild() { return QImage(ProgramFolder + QStringLiteral("TITEL.BMP")); }

}  // namespace

// Logical DPI rescaled against the design PPI: 144 DPI with a DesignPPI of 96 gives 144. A
// DesignPPI of zero or less counts as 96, so the division never sees zero.
int TForm1::UpdateDichte() const { return logicalDpiX() * 96 / (DesignPPI > 0 ? DesignPPI : 96); }

void TForm1::InternetUpdate1Click()
{
    ShowTools(false);
    // The menu command passes true where the timed UpdateCheck passes false; the tools stay hidden
    // until the check returns.
    StartUpdateCheck(UpdateDatei, true, *PWrightIniFile, UpdateDichte(), this);
    ShowTools(true);
}

void TForm1::UpdateCheck() { StartUpdateCheck(UpdateDatei, false, *PWrightIniFile, UpdateDichte(), this); }

void TForm1::NewsCheck() { StartNewsCheck(NewsDatei, *PWrightIniFile, UpdateDichte(), this); }

void TForm1::Info1Click()
{
    ShowTools(false);
    {
        TInfoDlg info(this);
        ScaleControl(&info);
        info.SetzeBild(TitelBild());
        info.exec();
    }
    ShowTools(true);
}

std::unique_ptr<TInfoDlg> TForm1::ZeigeSplash()
{
    // Shown without a modal loop and repainted at once, so it appears before the caller's work
    // holds up events. The caller ends it by dropping the pointer.
    auto splash = std::make_unique<TInfoDlg>(this);
    ScaleControl(splash.get());
    splash->MachKlein(false);
    splash->SetzeBild(TitelBild());
    splash->show();
    splash->repaint();
    return splash;
}
