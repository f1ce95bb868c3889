#pragma once
// The main window's pictures: splash, welcome picture, the institute's
// picture beside the menu, the desktop icon, and the seven menu buttons with their labels.

#include <QString>

void generarPrincipal(const QString& carpeta);
