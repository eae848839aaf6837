/*
 * Runs the generic property dialog: a TPropScrollbox of property rows above a panel holding the
 * pin, Help, OK and Cancel buttons. Callers fill PropScrollBox, then call ShowModal. At show,
 * FormShow fits the size, fills the font and hotkey combos, opens the first caption when captions
 * are exclusive, focuses the first control and places the dialog at the cursor. OK commits every
 * property and ends with 1; Cancel ends with 2. Every close runs OnClose, whose FormClose resets
 * the box unless NoFreeOnClose is set.
 */
#include "foundation/Dlg_Default.h"

#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {
// Height of the bottom panel; the scroll box gets the rest of the height.
constexpr int PanelHeight = 34;
// Extra width added when the rows do not fit the height.
constexpr int ScrollBarAllowance = 18;
}

TDefault_Dlg::TDefault_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      PropScrollBox(new TPropScrollbox(this)), Panel1(new TPanel(this)), PinBtn(new QToolButton(Panel1)),
      OKBtn(new QPushButton(QStringLiteral("&OK"), Panel1)),
      CancelBtn(new QPushButton(QStringLiteral("&Abbrechen"), Panel1)),
      HelpBtn(new QPushButton(QStringLiteral("?"), Panel1))
{
    setWindowTitle(QStringLiteral("Default_Dlg"));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    // Records the point size of the 9-point font set just above.
    DefaultFontSize = font().pointSize();
    setMinimumWidth(171);
    resize(226, 205);

    PinBtn->setGeometry(3, 5, 22, 24);
    PinBtn->setToolTip(QStringLiteral("Anschlüsse..."));
    // Hidden here and again in FormClose, so code that wants the pin button must show it before
    // each show.
    PinBtn->hide();
    OKBtn->resize(76, 24);
    OKBtn->setDefault(true);
    CancelBtn->resize(75, 24);
    CancelBtn->setAutoDefault(false);
    HelpBtn->resize(22, 24);
    HelpBtn->setAutoDefault(false);
    // Hidden until UpdateHelpButton finds a HelpContext.
    HelpBtn->hide();
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Commits first, because done runs OnClose, and FormClose may reset the box.
        OKBtnClick();
        done(1);
    });
    connect(CancelBtn, &QPushButton::clicked, this, &TDefault_Dlg::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpContext); });

    PropScrollBox->OnHeightChange = [this](QObject*) {
        // Runs twice in a row; the second pass starts from the size the first one set.
        RecalcHeight();
        RecalcHeight();
    };
    // These hooks can be replaced, but a replacement loses FormShow's or FormClose's work unless
    // it calls them.
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnClose = [this](QObject* sender) { FormClose(sender); };

    SetLanguageTexts();
    // With scaling on, the start size of 226 by 205 is scaled before the first layout.
    if (ScalingActive) {
        int w = width(), h = height();
        ScaleInPlace(w);
        ScaleInPlace(h);
        resize(w, h);
    }
    LayoutClient();
}

void TDefault_Dlg::SetLanguageTexts()
{
    static const char* const cancel[] = {"&Abbrechen", "&Cancel", "&Annuler"};
    static const char* const pin[] = {"Anschlüsse...", "Pins connections...", "Raccordements..."};
    static const char* const help[] = {"Hilfe", "Help", "Aide"};
    // Any index above 2 uses German.
    const int language = LanguageIndex <= 2 ? LanguageIndex : 0;
    CancelBtn->setText(QString::fromUtf8(cancel[language]));
    PinBtn->setToolTip(QString::fromUtf8(pin[language]));
    HelpBtn->setToolTip(QString::fromUtf8(help[language]));
}

int TDefault_Dlg::ShowModal()
{
    return ShowModalFor(*this);
}

void TDefault_Dlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (OnShow)
        OnShow(this);
}

void TDefault_Dlg::FormShow(QObject*)
{
    LastShownPropDialog = this;
    const int screenHeight = screen()->geometry().height();
    // Caps the height at three quarters of the screen; for example, 1080 gives 810, which
    // RecalcHeight then respects.
    setMaximumHeight(screenHeight - screenHeight / 4);
    QString caption = windowTitle();
    // Only the first carriage return in the title becomes a space.
    const qsizetype cr = caption.indexOf(QLatin1Char('\r'));
    if (cr >= 0) {
        caption[cr] = QLatin1Char(' ');
        setWindowTitle(caption);
    }
    RecalcHeight();
    // Font and hotkey rows fill their combo boxes at each show.
    for (int i = 0; i < PropScrollBox->PropList.Count(); ++i) {
        TPropEditor* editor = PropScrollBox->PropList[i]->Editor;
        if (auto* fontRow = qobject_cast<TFontNamePropEditor*>(editor))
            fontRow->InitCombos();
        else if (auto* hotkeyRow = qobject_cast<THotkeyPropEditor*>(editor))
            hotkeyRow->InitCombos();
    }
    // With CaptionExclusive set, only the first caption row is clicked.
    if (PropScrollBox->CaptionExclusive)
        for (int i = 0; i < PropScrollBox->PropList.Count(); ++i)
            if (auto* heading = qobject_cast<TCaptionPropEditor*>(PropScrollBox->PropList[i]->Editor.data())) {
                PropScrollBox->CaptionPropClick(heading->PropPanel);
                break;
            }
    FocusFirstControl();
    PlaceAtCursor();
    UpdateHelpButton();
}

void TDefault_Dlg::FocusFirstControl()
{
    try {
        for (int i = 0; i < PropScrollBox->PropList.Count(); ++i)
            for (QObject* child : PropScrollBox->PropList[i]->Editor->PropPanel->children()) {
                auto* control = qobject_cast<QWidget*>(child);
                // Takes the first child widget, in row order, that accepts Tab focus, is enabled
                // and is not hidden.
                if (control && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
                    !control->isHidden()) {
                    control->setFocus(Qt::OtherFocusReason);
                    return;
                }
            }
    } catch (...) {
        // Focusing is a convenience; a row that refuses it changes nothing.
    }
}

// Right edge at the cursor when there is room to its left, else the left
// edge; always inside the work area.
void TDefault_Dlg::PlaceAtCursor()
{
    const QPoint cursor = seams().GetCursorPos();
    const QMargins rahmen = FrameMargins(*this);
    // Frame included; for example, width 226 with 8-pixel sides gives 242, so a cursor at x 500
    // puts the left edge at 258, while a cursor at x 100 keeps x 100.
    const int breite = width() + rahmen.left() + rahmen.right();
    PlaceInWorkArea(*this, QPoint(breite < cursor.x() ? cursor.x() - breite : cursor.x(), cursor.y()));
}

void TDefault_Dlg::RecalcHeight()
{
    PropScrollBox->OptimizeHeight();
    PropScrollBox->OptimizeNameLabelWidth();
    // The panel row must be wide enough for OK and Cancel side by side.
    PropScrollBox->OptimizePropPanelWidth(CancelBtn->width() + OKBtn->width());
    int w = width();
    // The width follows the first row's editor; an empty list keeps the current width.
    if (PropScrollBox->PropList.Count() > 0)
        w = PropScrollBox->PropList[0]->Editor->width();
    // For TopPos 400: 400 + 34 + 1 = 435; with a maximum of 300, h is 300.
    const int h = std::min(PropScrollBox->TopPos + Panel1->height() + 1, maximumHeight());
    // In that example 400 > 300 - 34, so 18 pixels are added for the scroll bar.
    if (PropScrollBox->TopPos > h - Panel1->height())
        w += ScrollBarAllowance;
    resize(w, h);
    // Called directly because resize to an unchanged size sends no resize event.
    LayoutClient();
}

void TDefault_Dlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    LayoutClient();
}

void TDefault_Dlg::LayoutClient()
{
    const int w = width(), h = height();
    Panel1->setGeometry(0, h - PanelHeight, w, PanelHeight);
    // Never negative, even when the dialog is shorter than the panel.
    PropScrollBox->setGeometry(0, 0, w, std::max(0, h - PanelHeight));
    // OK and Cancel keep their distance from the right edge.
    OKBtn->move(w - 162, 5);
    // With widths 76 and 75, OK ends at w - 86, Cancel starts 4 pixels later and ends 7 from the
    // edge.
    CancelBtn->move(w - 82, 5);
    // Help sits 4 pixels left of OK.
    HelpBtn->move(OKBtn->x() - HelpBtn->width() - 4, 5);
}

void TDefault_Dlg::UpdateHelpButton()
{
    HelpBtn->setVisible(HelpContext != 0);
}

void TDefault_Dlg::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Refreshed at each activation, so a HelpContext set while the dialog is open shows up.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateHelpButton();
}

void TDefault_Dlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && HelpContext != 0) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDefault_Dlg::OKBtnClick()
{
    for (int i = 0; i < PropScrollBox->PropList.Count(); ++i) {
        TProp* prop = PropScrollBox->PropList[i];
        // A property not changed by a click loses its modified flag before it is committed.
        if (!prop->ModifiedByClick())
            prop->PropModified = false;
        prop->Commit();
    }
}

void TDefault_Dlg::done(int r)
{
    // OK, Cancel and reject all pass through here, so OnClose runs once per close.
    if (OnClose)
        OnClose(this);
    QDialog::done(r);
}

void TDefault_Dlg::reject()
{
    // 2 instead of QDialog's Rejected (0).
    done(2);
}

void TDefault_Dlg::FormClose(QObject*)
{
    // With NoFreeOnClose set, the rows and scroll position stay for the next show; otherwise the
    // box is finished and scrolled back to the top.
    if (!NoFreeOnClose) {
        PropScrollBox->FillingDone();
        PropScrollBox->TopPos = 0;
    }
    PinBtn->hide();
}
