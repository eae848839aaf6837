// The origin tool: a press sets the origin of the hole grid where it snaps,
// and either button returns to the standard mode.
#include "board/platine.h"

void UrsprungSetzen(TPlatine& b, int mx, int my, Qt::MouseButton mb)
{
    if (mb == Qt::LeftButton) {
        b.Backup();
        b.LochUrsprung = b.Gerastert(mx, my);
        b.Neuzeichnen();
    }
    b.ModusVerlassen();
}
