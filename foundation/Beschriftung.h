#pragma once
// Captions as a window shows them.
#include <QtCore/QString>

// Without the mnemonic marks ("&&" stays one "&") and without a key written
// after a tab, blanks folded.
QString GezeigteBeschriftung(QString caption);
