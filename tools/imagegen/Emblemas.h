#pragma once
// Party and coalition emblems in every size and folder the screens and the
// printed pages look them up in.

#include <QString>

void generarEmblemas(const QString& carpeta);
