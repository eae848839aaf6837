#include "board/PlatineScrollbox.h"

#include "board/platine.h"

#include <QtCore/QEvent>
#include <QtWidgets/QScrollBar>

namespace {

// Only direct children of the viewport count, which is where Aufnehmen puts each board.
std::vector<TPlatine*> Platinen(const QWidget* view)
{
    std::vector<TPlatine*> boards;
    for (QObject* c : view->children())
        if (auto* b = qobject_cast<TPlatine*>(c))
            boards.push_back(b);
    return boards;
}

} // namespace

TPlatineScrollbox::TPlatineScrollbox(QWidget* parent) : TScrollBoxEx(parent), Umfang(new QWidget(Content()))
{
    Umfang->setAttribute(Qt::WA_TransparentForMouseEvents);
    Umfang->resize(0, 0);
    Umfang->show();
    // Watching the viewport catches ChildRemoved, so the range shrinks when a board leaves it.
    viewport()->installEventFilter(this);
    // What the user scrolls to counts at once, not from the next paint on:
    // a step before that paint must not put the bars back.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, &TPlatineScrollbox::OffsetUebernehmen);
}

void TPlatineScrollbox::Aufnehmen(TPlatine* board)
{
    board->setParent(viewport());
    board->move(0, 0);
    board->installEventFilter(this);
    board->raise();
    board->show();
    UmfangAnpassen();
}

void TPlatineScrollbox::OffsetAbgleichen(TPlatine* board)
{
    horizontalScrollBar()->setValue(board->ooffset.X);
    verticalScrollBar()->setValue(board->ooffset.Y);
    // The bars clamp to their range. An offset of 5000 against a maximum of 3000 leaves 3000,
    // which the board takes back as its offset before it redraws.
    board->ooffset = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    board->Neuzeichnen();
}

// The base class has already put the bar where the action took it.
void TPlatineScrollbox::OffsetUebernehmen()
{
    for (TPlatine* b : Platinen(viewport()))
        if (!b->isHidden())
            b->ooffset = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The stand-in moves with the bars; the boards stay and draw themselves anew.
void TPlatineScrollbox::scrollContentsBy(int dx, int dy)
{
    TScrollBoxEx::scrollContentsBy(dx, dy);
    for (TPlatine* b : Platinen(viewport()))
        b->Neuzeichnen();
}

bool TPlatineScrollbox::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    const bool board = qobject_cast<TPlatine*>(watched)
                       && (t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide);
    if (board || (watched == viewport() && t == QEvent::ChildRemoved))
        UmfangAnpassen();
    return TScrollBoxEx::eventFilter(watched, e);
}

void TPlatineScrollbox::UmfangAnpassen()
{
    QSize groesse(0, 0);
    for (const TPlatine* b : Platinen(viewport()))
        if (!b->isHidden())
            groesse = groesse.expandedTo(b->size());
    // expandedTo takes the largest width and the largest height separately: boards of 800x200 and
    // 300x600 give 800x600. With no shown board the size stays 0x0.
    Umfang->resize(groesse);
    UpdateScrollRange();
}

QAbstractScrollArea* ScrollboxVon(const QWidget* board)
{
    QWidget* p = board->parentWidget();
    if (!p)
        return nullptr;
    if (auto* box = qobject_cast<QAbstractScrollArea*>(p))
        return box;
    auto* box = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
    // A grandparent counts only when the parent is that scroll area's viewport; otherwise the
    // result is nullptr.
    return box && box->viewport() == p ? box : nullptr;
}
