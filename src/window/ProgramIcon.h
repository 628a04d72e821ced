#pragma once

#include <QIcon>

// The program's icon, red, green and blue light mixing on a dark tile, the
// picture of dist/icons/tintora.svg. It is drawn rather than decoded, so that
// start-up loads no image decoder for it.
QIcon ProgramIcon();
