#pragma once
// Holding the pointer inside a screen rectangle, where the display server
// lets a program do it: on X11 an active pointer grab confined to a window
// of that rectangle. Other servers (Wayland, offscreen) cannot; there
// nothing is grabbed at all, so presses beside the rectangle reach what lies
// under them.
#include "platform/Types.h"

#include <QtCore/QPoint>

// True when the pointer is now held inside the rectangle (screen pixels as
// Qt counts them, right and bottom exclusive); false where it cannot be, or
// when the server refused the grab.
bool ConfinePointer(const TRect& screenRect);
// Lets the pointer go again; nothing when it is not held.
void ReleasePointer();
// Puts the pointer there (screen pixels as Qt counts them). On X11 the
// server has done it once this returns: a warp left in the connection's
// buffer would land after whatever the user does next.
void MovePointer(QPoint screenPos);
